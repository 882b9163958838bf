#include "lib/input/question_record.h"

#include "lib/base/decimal.h"
#include "lib/input/line_fields.h"

#include <cstddef>
#include <cstdint>

namespace velmora {
namespace {

constexpr auto kBase = static_cast<std::uint32_t>(kDecimalBase);
// The magnitudes that fit a signed 32-bit number, by sign.
constexpr std::uint64_t kLargestPositive = INT32_MAX;
constexpr std::uint64_t kLargestNegative = kLargestPositive + 1;

// Reads the unsigned value's bits as a two's complement 32-bit number
// without relying on implementation-defined narrowing.
std::int32_t as_signed(std::uint32_t value) {
  if (value <= INT32_MAX) return static_cast<std::int32_t>(value);
  return -static_cast<std::int32_t>(~value) - 1;
}

// Whether the digits from digits to end name a magnitude that a signed
// 32-bit number of that sign cannot hold. A question's number has fewer
// digits than always fit, so only a longer run is read again.
bool beyond_range(const char* digits, const char* end, bool negative) {
  if (static_cast<std::size_t>(end - digits) <= kDigitsThatFit) return false;
  const std::uint64_t largest = negative ? kLargestNegative : kLargestPositive;
  std::uint64_t magnitude = 0;
  for (; digits != end; ++digits) {
    magnitude = magnitude * kBase + static_cast<std::uint64_t>(*digits - '0');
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

NumberReading read_number(std::string_view text) {
  NumberReading reading;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && is_blank(*p)) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  reading.digits = p;
  std::uint32_t value = 0;  // unsigned, so that long numbers wrap modulo 2^32
  for (; p != end && is_ascii_digit(*p); ++p) value = value * kBase + static_cast<std::uint32_t>(*p - '0');
  reading.end = p;
  reading.wrapped = beyond_range(reading.digits, reading.end, negative);
  reading.value = as_signed(negative ? 0U - value : value);
  return reading;
}

std::size_t read_leading_digits(std::string_view text, std::int32_t* value) {
  const std::size_t most = text.size() < kDigitsThatFit ? text.size() : kDigitsThatFit;
  std::uint32_t number = 0;
  std::size_t count = 0;
  for (; count != most && is_ascii_digit(text[count]); ++count)
    number = number * kBase + static_cast<std::uint32_t>(text[count] - '0');
  *value = static_cast<std::int32_t>(number);
  return count;
}

std::int32_t parse_number(std::string_view text) {
  // A question's number is most often a few digits that start its field and
  // fit any 32-bit number; they are read here, and the rest by read_number.
  std::int32_t value = 0;
  const std::size_t digits = read_leading_digits(text, &value);
  if (digits != 0 && (digits == text.size() || !is_ascii_digit(text[digits]))) return value;
  return read_number(text).value;
}

std::int32_t piece_number(std::string_view piece) {
  // The conversion stops at the first slash or zero, as the first field
  // does, so it reads the first field from where the leading slashes end.
  const std::size_t first = piece.find_first_not_of(kFieldSeparator);
  return first == std::string_view::npos ? 0 : parse_number(piece.substr(first));
}

std::string_view record_choice(const QuestionRecord& record, int choice) {
  switch (choice) {
    case 0: return record.choice_a;
    case 1: return record.choice_b;
    case 2: return record.choice_c;
    default: return record.choice_d;
  }
}

QuestionRecord split_record(std::string_view piece) { return record_of(check::scan_fields(piece.data(), piece.size())); }

void record_of(const check::FieldScan& scan, QuestionRecord& record) {
  // A piece with no first field (nothing but slashes) is numbered 0.
  record.q_number = parse_number(scan.fields[kNumberField]);
  record.q_text = scan.fields[kQuestionField];
  record.choice_a = scan.fields[kFirstChoiceField];
  record.choice_b = scan.fields[kFirstChoiceField + 1];
  record.choice_c = scan.fields[kFirstChoiceField + 2];
  record.choice_d = scan.fields[kFirstChoiceField + 3];
  record.answer_text = scan.fields[kAnswerField];
  record.q_note = scan.fields[kNoteField];
  record.explanation = scan.fields[kExplanationField];
}

QuestionRecord record_of(const check::FieldScan& scan) {
  QuestionRecord record;
  record_of(scan, record);
  return record;
}

}  // namespace velmora
