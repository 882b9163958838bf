#ifndef VELMORA_LIB_RUN_BANNER_H_
#define VELMORA_LIB_RUN_BANNER_H_

#include <cstdio>

namespace velmora {

// Prints the nine-line framed banner, each line 59 columns wide before its
// line end, with the title text and the makers' credits.
void print_banner(std::FILE* console);

}  // namespace velmora

#endif  // VELMORA_LIB_RUN_BANNER_H_
