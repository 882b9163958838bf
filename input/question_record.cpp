#include "input/question_record.h"

#include <cstdint>
#include <cstring>

namespace velmora {
namespace {

constexpr char kSeparator = '/';
constexpr std::uint32_t kDecimalBase = 10;

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The start of the field at text, past any run of separators, or nullptr
// when the piece ends first.
template <typename Char>
Char* field_start(Char* text) {
  while (*text == kSeparator) ++text;
  return *text == '\0' ? nullptr : text;
}

// Takes the field that starts at *cursor: ends it at its separator and
// leaves *cursor after that, or at the piece's end. Returns nullptr when no
// field is left.
const char* take_field(char** cursor) {
  char* start = field_start(*cursor);
  if (start == nullptr) return nullptr;
  char* end = std::strchr(start, kSeparator);
  if (end == nullptr) {
    *cursor = start + std::strlen(start);
  } else {
    *end = '\0';
    *cursor = end + 1;
  }
  return start;
}

// Reads the unsigned value's bits as a two's complement 32-bit number
// without relying on implementation-defined narrowing.
std::int32_t as_signed(std::uint32_t value) {
  if (value <= INT32_MAX) return static_cast<std::int32_t>(value);
  return -static_cast<std::int32_t>(~value) - 1;
}

}  // namespace

std::int32_t parse_number(const char* text) {
  while (is_blank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  std::uint32_t value = 0;  // unsigned, so that long numbers wrap modulo 2^32
  for (; is_digit(*text); ++text) value = value * kDecimalBase + static_cast<std::uint32_t>(*text - '0');
  return as_signed(negative ? 0u - value : value);
}

std::int32_t piece_number(const char* piece) {
  const char* first = field_start(piece);
  return first == nullptr ? 0 : parse_number(first);
}

QuestionRecord split_record(char* piece) {
  QuestionRecord record;
  char* cursor = piece;
  const char* number = take_field(&cursor);
  // A piece with no first field (nothing but slashes) is numbered 0.
  record.q_number = number == nullptr ? 0 : parse_number(number);
  record.q_text = take_field(&cursor);
  record.choice_a = take_field(&cursor);
  record.choice_b = take_field(&cursor);
  record.choice_c = take_field(&cursor);
  record.choice_d = take_field(&cursor);
  record.answer_text = take_field(&cursor);
  record.q_note = take_field(&cursor);
  return record;
}

}  // namespace velmora
