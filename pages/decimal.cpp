/*
 * Formats an int as zero-filled decimal text by building it backwards in a local buffer, then
 * copying the finished characters to the caller's array.
 */
#include "pages/decimal.h"

#include <cstring>

namespace velmora {
namespace {

constexpr unsigned kDecimalBase = 10;

}  // namespace

std::size_t format_decimal(int number, int width, char (&text)[kDecimalSize]) {
  char digits[kDecimalSize];
  char* const end = digits + kDecimalSize;
  char* start = end;
  const bool negative = number < 0;
  // Unsigned, so that the smallest int has a magnitude too.
  unsigned magnitude = negative ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
  // Runs at least once, so that 0 still yields a digit.
  do {
    *--start = static_cast<char>('0' + magnitude % kDecimalBase);
    magnitude /= kDecimalBase;
  } while (magnitude != 0);
  while (end - start + (negative ? 1 : 0) < width) *--start = '0';
  // The fill above left room for the sign: -5 at width 3 becomes 5, 05, then -05.
  if (negative) *--start = '-';
  const auto length = static_cast<std::size_t>(end - start);
  std::memcpy(text, start, length);
  return length;
}

}  // namespace velmora
