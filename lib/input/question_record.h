// One question of the question file: the fields of one piece of a line.
#ifndef VELMORA_LIB_INPUT_QUESTION_RECORD_H_
#define VELMORA_LIB_INPUT_QUESTION_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/base/question_file.h"
#include "lib/input/line_fields.h"

namespace velmora {

// The number and the eight text fields of one record, in file order: the
// seven that every line has and the explanation, which a line may add after
// its note (study pages show it; the usual pages leave it out). The text
// fields look into the text that was split and are valid as long as it is;
// a field is never empty, and an absent one is an empty view whose data()
// is nullptr.
struct QuestionRecord {
  std::int32_t q_number = 0;
  std::string_view q_text;
  std::string_view choice_a;
  std::string_view choice_b;
  std::string_view choice_c;
  std::string_view choice_d;
  std::string_view answer_text;
  std::string_view q_note;       // normally ends with the line end, unless an explanation follows
  std::string_view explanation;  // the ninth field; absent on a line of eight
};

// choice_a to choice_d of record, for choice 0 to kChoices - 1.
std::string_view record_choice(const QuestionRecord& record, int choice);

// Splits piece into nine fields without changing it. Any run of slashes is
// one separator and never yields an empty field; leading slashes are
// skipped; blanks and the line end belong to the fields. The piece ends at
// its first zero byte, if it holds one. Fields past the end of the piece
// are absent, and whatever follows the ninth field is ignored. The eighth
// field's bytes are the same whether a ninth follows or not. The fields
// are those of check::scan_fields (lib/input/line_fields.h), the one
// splitter that velmora-check reads lines with too.
QuestionRecord split_record(std::string_view piece);

// The record of a piece whose fields scan_fields has found already: the same
// as split_record of that piece.
QuestionRecord record_of(const check::FieldScan& scan);

// The same record into record, which it fills whole.
void record_of(const check::FieldScan& scan, QuestionRecord& record);

// The number of a piece as split_record gives it: its first field read by
// parse_number, or 0 when it has none. Reads no further than the number.
std::int32_t piece_number(std::string_view piece);

// Reads text as a decimal number the way the standard conversion does:
// leading white space, one optional sign, then digits up to the first
// non-digit or the end of text; no digit gives 0. The digits wrap modulo
// 2^32 and the result is read as a signed 32-bit number, so any input has a
// defined value.
std::int32_t parse_number(std::string_view text);

// True for the white space that parse_number skips before a number: space,
// tab, line feed, vertical tab, form feed and carriage return.
bool is_blank(char c);

// The decimal digits that always fit a signed 32-bit number: a run no
// longer than this never wraps.
constexpr std::size_t kDigitsThatFit = 9;

// Reads the ASCII digits that text begins with, at most kDigitsThatFit of
// them, into *value, and returns how many they are (0: none, *value 0).
std::size_t read_leading_digits(std::string_view text, std::int32_t* value);

// parse_number's reading of text, and where in text its digits are.
struct NumberReading {
  std::int32_t value = 0;        // what parse_number gives
  const char* digits = nullptr;  // the first digit, after the blanks and the sign
  const char* end = nullptr;     // just past the last digit; digits when there is none
  bool wrapped = false;          // the digits name a number outside the 32-bit range
};
NumberReading read_number(std::string_view text);

}  // namespace velmora

#endif  // VELMORA_LIB_INPUT_QUESTION_RECORD_H_
