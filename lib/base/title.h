// The title text that the console banner, --version and every page show.
#ifndef VELMORA_LIB_BASE_TITLE_H_
#define VELMORA_LIB_BASE_TITLE_H_

#include "velmora_version.h"

namespace velmora {

// "Velmora version 1.00": the product's name, " version " and the version as
// "%4.2f", put together by the compiler from project() of the top
// CMakeLists.txt.
constexpr const char kTitleText[] = "Velmora version " VELMORA_VERSION_TWO_DECIMALS;

}  // namespace velmora

#endif  // VELMORA_LIB_BASE_TITLE_H_
