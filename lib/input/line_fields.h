// Read-only looks at one piece of a question file: its fields as velmora's
// splitter finds them, its number field and its answer's label.
#ifndef VELMORA_LIB_INPUT_LINE_FIELDS_H_
#define VELMORA_LIB_INPUT_LINE_FIELDS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/base/question_file.h"

namespace velmora::check {

// The bytes [begin, end) of a piece as a view, and where a view ends.
inline std::string_view between(const char* begin, const char* end) {
  return {begin, static_cast<std::size_t>(end - begin)};
}
inline const char* end_of(std::string_view view) { return view.data() + view.size(); }

// The fields of a piece of length bytes, by the rules of the one splitter
// that velmora and velmora-check share (split_record takes its fields from
// here): a run of slashes is one separator, leading slashes are skipped, the
// line end belongs to the last field. The scan ends at the piece's end or at
// its first zero byte, whichever comes first; the piece is not changed.
struct FieldScan {
  static constexpr int kKept = kStudyFieldsPerLine + 1;  // the nine and the first one past them

  int count = 0;              // every field, however many there are
  std::string_view fields[kKept];         // the first kKept fields, in order
  int separator[kKept] = {};  // slashes after each kept field; 0 at the piece's end
  bool extra_text = false;    // some field past the eighth holds more than blanks
  bool study_extra_text = false;  // some field past the ninth does
  const char* end = nullptr;  // where the piece's text ends: its first zero, else its end
};
FieldScan scan_fields(const char* piece, std::size_t length);

// The same scan into scan, every member of which it sets: for a table of
// scans, each made where it stays. A caller that knows the piece to hold no
// zero byte (it has looked at the whole text at once) says so by
// without_zeros, and the piece is not searched for one.
void scan_fields(const char* piece, std::size_t length, FieldScan& scan, bool without_zeros = false);

// True when span holds nothing but blanks.
bool only_blanks(std::string_view span);

// span without the blanks at either end.
std::string_view trimmed(std::string_view span);

// The separator length most fields of scan end with (the shorter on a tie),
// or 0 when no field is followed by one.
int usual_separator(const FieldScan& scan);

// What may be wrong with a number field, in the order it is looked for.
enum class NumberFault {
  kNone,
  kNoDigits,         // velmora reads it as 0
  kTextBeforeDigits, // velmora reads it as 0 too, though digits follow some text, as in "Q1"
  kFullWidthDigits,  // no digits either, but written in full-width digits
  kTextAfterDigits,  // velmora drops the text after the digits; only punctuation there is sound
  kOutOfRange,       // beyond 32 bits; velmora's value wraps around
};

// Looks at the number field span as velmora's conversion reads it, and sets
// *value to what that conversion gives. When the fault is kTextAfterDigits,
// *text holds the text that is dropped; when it is kTextBeforeDigits, the
// text before the first digit, and *digits the digits that were meant as the
// number.
NumberFault check_number_field(std::string_view field, std::int32_t* value, std::string_view* text,
                               std::string_view* digits);

// For an answer, given without blanks at either end, that starts with a
// label (A) to (D): the label's choice (0 for (A)) and in *text the rest of
// the answer, as past_leading_spaces gives it; -1 when it starts otherwise.
int answer_label(std::string_view answer, std::string_view* text);

// True when answer, given without blanks at either end, begins with a label
// in any of the forms a teacher may write one (lib/input/answer_choice.h).
bool starts_with_any_label(std::string_view answer);

// span without the blanks at either end, nor the character references of a
// blank (such as &nbsp;) at its start: a teacher may keep an answer's text
// apart from its label so, which the browser shows as the blank it is.
std::string_view past_leading_spaces(std::string_view span);

// True when text and field hold the same bytes, each taken without blanks
// at either end nor references of a blank at its start.
bool same_text(std::string_view text, std::string_view field);

// The "<" in field that starts markup (a letter, "!", "?" or "/" follows it)
// with no ">" after it in the field, so that a browser takes the rest of the
// field and the page after it for a tag; nullptr when there is none.
const char* unclosed_markup(std::string_view field);

// True for the bytes that Windows-1252 gives to the curly quotes.
bool is_curly_quote(unsigned char c);

// Where field seems to hold a curly quote pasted from Word as a Windows-1252
// byte (0x91 to 0x94): the first such byte, in a field whose other bytes
// are all ASCII, each such byte between letters, blanks, digits or
// punctuation (or at the field's edge). Shift_JIS reads each as the first
// byte of a kanji. nullptr when there is none.
const char* curly_quote(std::string_view field);

// True when field, without blanks at either end, is two or more question
// marks and nothing else: the trace of Japanese text saved in a character
// set that has no Japanese, which writes "?" for each character.
bool only_question_marks(std::string_view field);

// The full-width slashes (Shift_JIS 0x81 0x5E) in span, read character by
// character from its start.
int full_width_slashes(std::string_view span);

// Where span holds two full-width slashes in a row, "／／", typed for the
// separator "//": the first of them, when they are the only full-width
// slashes in span; nullptr otherwise.
const char* full_width_separator(std::string_view span);

}  // namespace velmora::check

#endif  // VELMORA_LIB_INPUT_LINE_FIELDS_H_
