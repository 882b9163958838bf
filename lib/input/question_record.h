// One question of the question file, split out of one piece of a line.
#ifndef VELMORA_LIB_INPUT_QUESTION_RECORD_H_
#define VELMORA_LIB_INPUT_QUESTION_RECORD_H_

#include <cstddef>
#include <cstdint>

namespace velmora {

// The number and the eight text fields of one record, in file order: the
// seven that every line has and the explanation, which a line may add after
// its note (study pages show it; the usual pages leave it out). The text
// fields point into the line buffer that was split and are valid until
// the next piece is read into it; an absent field is nullptr.
struct QuestionRecord {
  std::int32_t q_number = 0;
  const char* q_text = nullptr;
  const char* choice_a = nullptr;
  const char* choice_b = nullptr;
  const char* choice_c = nullptr;
  const char* choice_d = nullptr;
  const char* answer_text = nullptr;
  const char* q_note = nullptr;  // normally ends with the line end, unless an explanation follows
  const char* explanation = nullptr;  // the ninth field; nullptr on a line of eight
  // The length of each text field, the terminating zero not counted; 0 for
  // an absent one. The splitter finds every field's end anyway, so the
  // pages copy the fields without measuring them again.
  std::size_t q_text_length = 0;
  std::size_t choice_a_length = 0;
  std::size_t choice_b_length = 0;
  std::size_t choice_c_length = 0;
  std::size_t choice_d_length = 0;
  std::size_t answer_text_length = 0;
  std::size_t q_note_length = 0;
  std::size_t explanation_length = 0;
};

// Splits the zero-terminated piece in place into nine fields. Any run of
// slashes is one separator and never yields an empty field; leading slashes
// are skipped; the slash that ends a field becomes a zero; blanks and the
// line end belong to the fields. Fields past the end of the piece are
// absent, and whatever follows the ninth field is ignored. The eighth
// field's bytes are the same whether a ninth follows or not. Each field's
// length is set beside it.
QuestionRecord split_record(char* piece);

// The number of a piece as split_record gives it, without changing the
// piece: its first field read by parse_number, or 0 when it has none.
std::int32_t piece_number(const char* piece);

// Reads text as a decimal number the way the standard conversion does:
// leading white space, one optional sign, then digits up to the first
// non-digit; no digit gives 0. The digits wrap modulo 2^32 and the result
// is read as a signed 32-bit number, so any input has a defined value.
std::int32_t parse_number(const char* text);

// The pieces of the splitter and of parse_number that velmora-check uses to
// say what velmora will make of a line.

// The one separator character; any run of it separates two fields.
constexpr char kFieldSeparator = '/';

// True for the white space that parse_number skips before a number: space,
// tab, line feed, vertical tab, form feed and carriage return.
bool is_blank(char c);

// The start of the field at text, past any run of separators, or nullptr
// when the piece ends first: where split_record finds each field.
template <typename Char>
Char* field_start(Char* text) {
  while (*text == kFieldSeparator) ++text;
  return *text == '\0' ? nullptr : text;
}

// parse_number's reading of text, and where in text its digits are.
struct NumberReading {
  std::int32_t value = 0;        // what parse_number gives
  const char* digits = nullptr;  // the first digit, after the blanks and the sign
  const char* end = nullptr;     // just past the last digit; digits when there is none
  bool wrapped = false;          // the digits name a number outside the 32-bit range
};
NumberReading read_number(const char* text);

}  // namespace velmora

#endif  // VELMORA_LIB_INPUT_QUESTION_RECORD_H_
