// Numbers as the pages show them, without the cost of a printf.
#ifndef VELMORA_PAGES_DECIMAL_H_
#define VELMORA_PAGES_DECIMAL_H_

#include <cstddef>

namespace velmora {

// Room for any int: "-2147483648" is 11 characters.
constexpr std::size_t kDecimalSize = 12;

// Writes number into text as "%0*d" with the given width does: zero-filled
// to at least width characters, a minus sign counted in the width (width 3:
// 7 gives 007, -5 gives -05, 1234 gives 1234). Returns the length; no
// terminating zero is written. width is at most kDecimalSize - 1.
std::size_t format_decimal(int number, int width, char (&text)[kDecimalSize]);

}  // namespace velmora

#endif  // VELMORA_PAGES_DECIMAL_H_
