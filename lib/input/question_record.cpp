#include "lib/input/question_record.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velmora {
namespace {

constexpr std::uint32_t kDecimalBase = 10;
// The magnitudes that fit a signed 32-bit number, by sign.
constexpr std::uint64_t kLargestPositive = INT32_MAX;
constexpr std::uint64_t kLargestNegative = kLargestPositive + 1;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Takes the field that starts at *cursor: ends it at its separator and
// leaves *cursor after that, or at the piece's end, and sets *length to its
// length. Returns nullptr, with *length 0, when no field is left.
const char* take_field(char** cursor, std::size_t* length) {
  *length = 0;
  char* start = field_start(*cursor);
  if (start == nullptr) return nullptr;
  char* end = std::strchr(start, kFieldSeparator);
  if (end == nullptr) {
    end = start + std::strlen(start);
    *cursor = end;
  } else {
    *end = '\0';
    *cursor = end + 1;
  }
  *length = static_cast<std::size_t>(end - start);
  return start;
}

// Reads the unsigned value's bits as a two's complement 32-bit number
// without relying on implementation-defined narrowing.
std::int32_t as_signed(std::uint32_t value) {
  if (value <= INT32_MAX) return static_cast<std::int32_t>(value);
  return -static_cast<std::int32_t>(~value) - 1;
}

// Whether the digits from digits to end name a magnitude that a signed
// 32-bit number of that sign cannot hold. Nine digits always fit, and a
// question's number has fewer, so only a longer run is read again.
bool beyond_range(const char* digits, const char* end, bool negative) {
  constexpr std::ptrdiff_t kDigitsThatFit = 9;
  if (end - digits <= kDigitsThatFit) return false;
  const std::uint64_t largest = negative ? kLargestNegative : kLargestPositive;
  std::uint64_t magnitude = 0;
  for (; digits != end; ++digits) {
    magnitude = magnitude * kDecimalBase + static_cast<std::uint64_t>(*digits - '0');
    if (magnitude > largest) return true;
  }
  return false;
}

}  // namespace

bool is_blank(char c) {
  // Tab, line feed, vertical tab, form feed and carriage return are the
  // codes 9 to 13 in a row.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

NumberReading read_number(const char* text) {
  NumberReading reading;
  while (is_blank(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  reading.digits = text;
  std::uint32_t value = 0;  // unsigned, so that long numbers wrap modulo 2^32
  for (; is_digit(*text); ++text) value = value * kDecimalBase + static_cast<std::uint32_t>(*text - '0');
  reading.end = text;
  reading.wrapped = beyond_range(reading.digits, reading.end, negative);
  reading.value = as_signed(negative ? 0U - value : value);
  return reading;
}

std::int32_t parse_number(const char* text) { return read_number(text).value; }

std::int32_t piece_number(const char* piece) {
  const char* first = field_start(piece);
  return first == nullptr ? 0 : parse_number(first);
}

QuestionRecord split_record(char* piece) {
  QuestionRecord record;
  char* cursor = piece;
  std::size_t number_length = 0;
  const char* number = take_field(&cursor, &number_length);
  // A piece with no first field (nothing but slashes) is numbered 0.
  record.q_number = number == nullptr ? 0 : parse_number(number);
  record.q_text = take_field(&cursor, &record.q_text_length);
  record.choice_a = take_field(&cursor, &record.choice_a_length);
  record.choice_b = take_field(&cursor, &record.choice_b_length);
  record.choice_c = take_field(&cursor, &record.choice_c_length);
  record.choice_d = take_field(&cursor, &record.choice_d_length);
  record.answer_text = take_field(&cursor, &record.answer_text_length);
  record.q_note = take_field(&cursor, &record.q_note_length);
  record.explanation = take_field(&cursor, &record.explanation_length);
  return record;
}

}  // namespace velmora
