// Numbers as the pages show them, without the cost of a printf; usable by
// the compiler too, for the numbers that page lines hold as constants.
#ifndef VELMORA_LIB_BASE_DECIMAL_H_
#define VELMORA_LIB_BASE_DECIMAL_H_

#include <cstddef>

namespace velmora {

// Room for any int: "-2147483648" is 11 characters.
constexpr std::size_t kDecimalSize = 12;

// The width of a question number wherever a page or a page name shows it:
// "%03d", so that 7 shows as 007.
constexpr int kZeroFilledWidth = 3;

constexpr int kDecimalBase = 10;

// True for the ASCII digits 0 to 9, the only ones a number is read from.
constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Whether number is written as "%03d" in exactly three digits (0 to 999),
// as the numbers of almost every question file are.
constexpr bool has_three_digits(int number) {
  constexpr int kThreeDigits = 1000;
  return number >= 0 && number < kThreeDigits;
}

// The two digits of 00 to 99, one pair after the other, so that writing a
// number costs one division by a hundred rather than one by ten a digit.
struct DigitPairs {
  static constexpr std::size_t kPairs = 100;
  char text[2 * kPairs] = {};
};
constexpr DigitPairs make_digit_pairs() {
  constexpr auto kBase = static_cast<std::size_t>(kDecimalBase);
  DigitPairs pairs;
  for (std::size_t n = 0; n < DigitPairs::kPairs; ++n) {
    pairs.text[2 * n] = static_cast<char>('0' + n / kBase);
    pairs.text[2 * n + 1] = static_cast<char>('0' + n % kBase);
  }
  return pairs;
}
inline constexpr DigitPairs kDigitPairs = make_digit_pairs();

// Writes the three digits of such a number at text, without the general
// loop of format_decimal.
constexpr void write_three_digits(int number, char* text) {
  const auto n = static_cast<std::size_t>(number);
  const std::size_t hundreds = n / DigitPairs::kPairs;
  const std::size_t rest = n % DigitPairs::kPairs;
  text[0] = static_cast<char>('0' + hundreds);
  text[1] = kDigitPairs.text[2 * rest];
  text[2] = kDigitPairs.text[2 * rest + 1];
}

// Writes number into text as "%0*d" with the given width does: zero-filled
// to at least width characters, a minus sign counted in the width (width 3:
// 7 gives 007, -5 gives -05, 1234 gives 1234; width 1: as "%d"). Returns the
// length; no terminating zero is written. width is at most kDecimalSize - 1.
constexpr std::size_t format_decimal(int number, int width, char (&text)[kDecimalSize]) {
  constexpr auto kBase = static_cast<unsigned>(kDecimalBase);
  if (width == kZeroFilledWidth && has_three_digits(number)) {
    write_three_digits(number, text);
    return kZeroFilledWidth;
  }
  char digits[kDecimalSize] = {};
  std::size_t start = kDecimalSize;
  const bool negative = number < 0;
  // Unsigned, so that the smallest int has a magnitude too.
  unsigned magnitude = negative ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
  do {
    digits[--start] = static_cast<char>('0' + magnitude % kBase);
    magnitude /= kBase;
  } while (magnitude != 0);
  const std::size_t sign = negative ? 1 : 0;
  while (kDecimalSize - start + sign < static_cast<std::size_t>(width)) digits[--start] = '0';
  if (negative) digits[--start] = '-';
  const std::size_t length = kDecimalSize - start;
  for (std::size_t k = 0; k < length; ++k) text[k] = digits[start + k];
  return length;
}

}  // namespace velmora

#endif  // VELMORA_LIB_BASE_DECIMAL_H_
