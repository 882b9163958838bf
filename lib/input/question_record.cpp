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

// The field that starts at or after *cursor, before end: past any run of
// separators, up to the next separator or end. Leaves *cursor at that
// separator or end. An absent field (none is left) is an empty view.
std::string_view take_field(const char** cursor, const char* end) {
  const char* start = *cursor;
  while (start != end && *start == kFieldSeparator) ++start;
  if (start == end) {
    *cursor = end;
    return {};
  }
  const void* const separator = std::memchr(start, kFieldSeparator, static_cast<std::size_t>(end - start));
  *cursor = separator == nullptr ? end : static_cast<const char*>(separator);
  return {start, static_cast<std::size_t>(*cursor - start)};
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

// piece up to its first zero byte, where the splitter stops.
std::string_view before_zero(std::string_view piece) {
  const void* const zero = std::memchr(piece.data(), '\0', piece.size());
  if (zero == nullptr) return piece;
  return piece.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - piece.data()));
}

}  // namespace

bool is_blank(char c) {
  // Tab, line feed, vertical tab, form feed and carriage return are the
  // codes 9 to 13 in a row.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

NumberReading read_number(std::string_view text) {
  NumberReading reading;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && is_blank(*p)) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  reading.digits = p;
  std::uint32_t value = 0;  // unsigned, so that long numbers wrap modulo 2^32
  for (; p != end && is_digit(*p); ++p) value = value * kDecimalBase + static_cast<std::uint32_t>(*p - '0');
  reading.end = p;
  reading.wrapped = beyond_range(reading.digits, reading.end, negative);
  reading.value = as_signed(negative ? 0U - value : value);
  return reading;
}

std::int32_t parse_number(std::string_view text) { return read_number(text).value; }

std::int32_t piece_number(std::string_view piece) {
  piece = before_zero(piece);
  const char* cursor = piece.data();
  const std::string_view first = take_field(&cursor, piece.data() + piece.size());
  return parse_number(first);
}

std::string_view record_choice(const QuestionRecord& record, int choice) {
  switch (choice) {
    case 0: return record.choice_a;
    case 1: return record.choice_b;
    case 2: return record.choice_c;
    default: return record.choice_d;
  }
}

QuestionRecord split_record(std::string_view piece, bool may_hold_zero) {
  if (may_hold_zero) piece = before_zero(piece);
  const char* cursor = piece.data();
  const char* const end = cursor + piece.size();
  QuestionRecord record;
  // A piece with no first field (nothing but slashes) is numbered 0.
  record.q_number = parse_number(take_field(&cursor, end));
  record.q_text = take_field(&cursor, end);
  record.choice_a = take_field(&cursor, end);
  record.choice_b = take_field(&cursor, end);
  record.choice_c = take_field(&cursor, end);
  record.choice_d = take_field(&cursor, end);
  record.answer_text = take_field(&cursor, end);
  record.q_note = take_field(&cursor, end);
  record.explanation = take_field(&cursor, end);
  return record;
}

}  // namespace velmora
