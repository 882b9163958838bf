/*
 * Checks how a question's text is cut into a number and up to eight text fields, how that number
 * is read, and how the label of an answer becomes a choice index. Tables of inputs drive the
 * larger tests, and a failing row prints its name or input. The two helpers turn a record's views
 * into strings, with absent fields marked, so that a whole record compares in one step. The tests
 * share no state and can run in any order.
 */
#include "lib/input/question_record.h"

#include "lib/input/answer_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {
namespace {

// A field's text; an absent one is marked, and must have no length.
std::string text_of(std::string_view field) {
  // A null data pointer, not a zero length, is what marks a field as absent. A null view with a
  // length gets a text that no row expects, so it fails the comparison.
  if (field.data() == nullptr) return field.empty() ? "<absent>" : "<absent, yet of some length>";
  return std::string(field);
}

// The eight text fields of a record, in file order, absent ones marked.
std::array<std::string, 8> fields_of(const QuestionRecord& r) {
  // Rows are compared by position, so this order must stay that of the expected arrays: index 5 is
  // the answer, 6 the note, 7 the explanation.
  return {text_of(r.q_text),   text_of(r.choice_a),    text_of(r.choice_b), text_of(r.choice_c),
          text_of(r.choice_d), text_of(r.answer_text), text_of(r.q_note),   text_of(r.explanation)};
}

// A run of slashes counts as one separator, so "///8/q" gives number 8 and then "q". The line end
// stays with the last field, and fields that are never reached stay absent rather than empty.
TEST(SplitRecordTest, SplitsFieldsAtRunsOfSlashes) {
  struct Case {
    const char* name;
    const char* piece;
    std::int32_t number;
    std::array<std::string, 8> fields;
  };
  const std::string none = text_of({});
  const Case cases[] = {
      {"double slashes", "7//Gap ___.//a//b//c//d//(B) b//note\n", 7,
       {"Gap ___.", "a", "b", "c", "d", "(B) b", "note\n", none}},
      {"single slashes and leading slashes", "///8/q/a/b/c/d/ans/n\n", 8,
       {"q", "a", "b", "c", "d", "ans", "n\n", none}},
      {"a slash inside a sentence moves every later field up", "9//either/or//a//b//c//d//n\n", 9,
       {"either", "or", "a", "b", "c", "d", "n\n", none}},
      {"six fields", "3//q//a//b//c//d\n", 3, {"q", "a", "b", "c", "d\n", none, none, none}},
      {"only a line end", "\n", 0, {none, none, none, none, none, none, none, none}},
      {"blanks around separators stay", "7 // q // a//b//c//d//e//f\n", 7,
       {" q ", " a", "b", "c", "d", "e", "f\n", none}},
      {"a ninth field is the explanation, with the line end", "1//q//a//b//c//d//e//f//since \x82\xCD\n", 1,
       {"q", "a", "b", "c", "d", "e", "f", "since \x82\xCD\n"}},
      {"text after the ninth field is ignored", "1//q//a//b//c//d//e//f//why//more\n", 1,
       {"q", "a", "b", "c", "d", "e", "f", "why"}},
      {"a slash after the note and nothing more", "1//q//a//b//c//d//e//f//\n", 1,
       {"q", "a", "b", "c", "d", "e", "f", "\n"}},
      {"trailing slashes leave no empty field", "2//q//", 2, {"q", none, none, none, none, none, none, none}},
      {"nothing but slashes", "////", 0, {none, none, none, none, none, none, none, none}},
      {"markup passes unchanged", "4//<b>A &amp; B<br>//a//b//c//d//e//f", 4,
       {"<b>A &amp; B<br>", "a", "b", "c", "d", "e", "f", none}},
      {"a closing tag's slash splits like any other", "4//<b>A</b>//a", 4,
       {"<b>A<", "b>", "a", none, none, none, none, none}},
  };
  for (const Case& c : cases) {
    QuestionRecord record = split_record(c.piece);
    EXPECT_EQ(record.q_number, c.number) << c.name;
    EXPECT_EQ(fields_of(record), c.fields) << c.name;
  }
}

// The zero byte ends "q", and the "a" and "b" behind it are not taken as fields.
TEST(SplitRecordTest, AZeroByteEndsThePieceForSplitting) {
  // The length 12 is needed: without it the string would stop at the zero byte and the test would
  // lose its point.
  const std::string piece("5//q\0//a//b\n", 12);
  QuestionRecord record = split_record(piece);
  EXPECT_EQ(record.q_number, 5);
  EXPECT_EQ(text_of(record.q_text), "q");
  EXPECT_EQ(record.choice_a.data(), nullptr);
}

// Compares addresses, not text: the fields are views into the piece, so the piece must outlive the
// record. In this one "q" stands at offset 3 and "f" at 21.
TEST(SplitRecordTest, FieldsPointIntoThePiece) {
  const std::string_view piece = "1//q//a//b//c//d//e//f\n";
  QuestionRecord record = split_record(piece);
  EXPECT_EQ(record.q_text.data(), piece.data() + 3);
  EXPECT_EQ(record.q_note.data(), piece.data() + 21);
}

// Numbers out of range wrap modulo 2^32: 4294967303 - 4294967296 gives 7, and -2147483649 +
// 4294967296 gives 2147483647. Text without leading digits gives 0.
TEST(ParseNumberTest, ReadsLikeTheStandardConversionAndWraps) {
  struct Case {
    const char* text;
    std::int32_t number;
  };
  const Case cases[] = {
      {"12", 12},
      {"+12", 12},
      {"-5", -5},
      {" \t\v\f\r\n42", 42},
      {"12 next", 12},
      {"12abc", 12},
      {"007", 7},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"+-3", 0},
      {"- 3", 0},
      {"2147483647", 2147483647},
      {"2147483648", INT32_MIN},
      {"-2147483648", INT32_MIN},
      {"-2147483649", 2147483647},
      {"4294967296", 0},
      {"4294967303", 7},
      {"99999999999", 1215752191},
      {"-4294967295", 1},
      {"999999999", 999999999},     // the most digits that always fit
      {"123456789/", 123456789},
      {"1234567890", 1234567890},   // one more, which may not
      {"0000000000012", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_number(c.text), c.number) << '"' << c.text << '"';
}

// The sign counts: 2147483648 wraps, while -2147483648 is the lowest value that fits.
TEST(ReadNumberTest, TellsADigitsRunBeyondTheSignedRange) {
  const struct {
    const char* text;
    bool wrapped;
  } cases[] = {
      {"999999999", false},     {"2147483647", false},  {"2147483648", true},
      {"-2147483648", false},   {"-2147483649", true},  {"+2147483648", true},
      {"00000000000012", false},  // leading zeros count for nothing
      {"99999999999", true},    {"12//q", false},
  };
  // A view ends the number where it ends, whatever follows in memory.
  EXPECT_EQ(parse_number(std::string_view("1234", 2)), 12);
  for (const auto& c : cases) EXPECT_EQ(read_number(c.text).wrapped, c.wrapped) << '"' << c.text << '"';
}

// piece_number reads no further than the number, where the first field
// ends at a slash or a zero byte, or has none.
TEST(PieceNumberTest, MatchesTheSplit) {
  using std::string_view_literals::operator""sv;
  // The sv suffix keeps the bytes after a zero byte. An octal escape takes at most three digits,
  // so "12\0003" is "12", a zero byte and "3", and its number is 12.
  const std::string_view pieces[] = {"//12//q//a\n", "-7 //q", "\n", "////",  "x//1", " 3/4//", "-//5",
                                     " //5",          "12\0003"sv, "/\0/7"sv, "+\0005"sv, "\t\n7//8"};
  // The expected value comes from split_record, so a change to how either function finds the
  // number must be made in both.
  for (const std::string_view text : pieces)
    EXPECT_EQ(piece_number(text), split_record(text).q_number) << '"' << text << '"';
}

// The result is 0 for A up to 3 for D, and -1 where no label is found. An opening bracket needs
// its closing one, so "(B since" gives -1 although "B since" gives 1.
TEST(AnswerChoiceTest, ReadsTheLabelInEveryFormATeacherWrites) {
  struct Case {
    std::string answer;
    int choice;
  };
  const Case cases[] = {
      {"(B) since", 1},
      {"(b) since", 1},
      {"(D)", 3},
      {"B) since", 1},
      {"B. since", 1},
      {"B since", 1},
      {"C", 2},
      {"\x82\x61", 1},                  // Ｂ
      {"\x82\x61 since", 1},            // Ｂ and a blank
      {"\x82\x61\x81\x40since", 1},     // Ｂ and an ideographic space
      {"\x81\x69\x82\x62\x81\x6A", 2},  // （Ｃ）
      {"(\x82\x63)", 3},                // (Ｄ)
      {"\x81\x69\x82\x81\x81\x6A", 0},  // （ａ）
      {"(E) since", -1},
      {"(B since", -1},
      {"b) since", -1},       // a small letter only in brackets
      {"Because", -1},        // a capital that begins a word
      {"Ball", -1},
      {"since", -1},
      {"\x82\x64", -1},       // Ｅ
      {"\x82\x82", -1},       // ｂ alone is not a label
      {"", -1},
      {"(", -1},
      {"\x82", -1},            // a lead byte alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The end pointer is one past the last byte. For the lone lead byte 0x82 the second half of
    // the character would lie at that end, outside the answer, and the result is -1.
    EXPECT_EQ(answer_choice(c.answer.data(), c.answer.data() + c.answer.size()), c.choice);
  }
}

}  // namespace
}  // namespace velmora
