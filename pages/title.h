// The product's name, its version and the title text that the console banner
// and every page show.
#ifndef VELMORA_PAGES_TITLE_H_
#define VELMORA_PAGES_TITLE_H_

#include "velmora_version.h"

namespace velmora {

constexpr const char kProductName[] = "Velmora";
constexpr double kVersion = VELMORA_VERSION_NUMBER;

// "Velmora version 1.00": the name, " version " and the version as "%4.2f",
// put together by the compiler.
constexpr const char kTitleText[] = "Velmora version " VELMORA_VERSION_TWO_DECIMALS;

}  // namespace velmora

#endif  // VELMORA_PAGES_TITLE_H_
