#include "lib/input/number_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lib/input/question_table.h"

namespace velmora {
namespace {

// The bytes of a question file made text and split, as a run does; large,
// so kept off the stack.
std::string text;
QuestionTable table;

SplitFault split(const std::string& bytes, bool study = false) {
  text = bytes;
  text.resize(to_text_mode(text.data(), text.size()));
  return split_questions(text, study, table);
}

// Runs the number pass over bytes; false when it refuses them as too many.
bool collect(const std::string& bytes, LookAhead& look_ahead) {
  const SplitFault fault = split(bytes);
  look_ahead = table.look_ahead;
  return !fault.too_many;
}

TEST(ToTextModeTest, MakesCrLfOneLineEndAndEndsAtCtrlZ) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\nb\rc\r", "a\nb\rc\r"},            // a lone LF or CR stays
      {"\r\r\n\r\n\r", "\r\n\n\r"},          // a CR before a CR LF is alone
      {"a\r\nb\x1A\r\nc", "a\nb"},            // nothing counts after a Ctrl-Z
      {"\r\x1A\n", "\r"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string bytes = c.bytes;
    bytes.resize(to_text_mode(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, c.text) << testing::PrintToString(c.bytes);
  }
}

TEST(SplitQuestionsTest, RecordsLookIntoTheTextAsThePagePassCutsIt) {
  ASSERT_FALSE(split("1//q//a//b//c//d//(A)//n\r\n2//" + std::string(300, 'x') + "//e\r\n").any());
  ASSERT_EQ(table.count, 3);
  EXPECT_EQ(table.records[0].q_note, "n\n");
  EXPECT_EQ(table.records[0].q_note.data(), text.data() + 23);
  EXPECT_EQ(table.records[1].q_number, 2);
  EXPECT_EQ(table.records[1].q_text.size(), 296U) << "cut with the piece, 299 characters";
  EXPECT_EQ(table.records[2].q_number, 0);
  EXPECT_EQ(table.records[2].q_text, "e\n");
}

// A zero byte anywhere in the text ends the text of its own piece only, in
// both kinds of site: the split looks for zeros in the whole text at once.
TEST(SplitQuestionsTest, AZeroByteEndsItsPieceOnly) {
  using std::string_literals::operator""s;
  for (const bool study : {false, true}) {
    ASSERT_FALSE(split("1//q//a\r\n2//x\0y//z\r\n3//r\r\n"s, study).any());
    ASSERT_EQ(table.count, 3);
    EXPECT_EQ(table.records[0].choice_a, "a\n");
    EXPECT_EQ(table.records[1].q_text, "x");
    EXPECT_EQ(table.records[1].choice_a.data(), nullptr);
    EXPECT_EQ(table.scans[1].count, 2);
    EXPECT_EQ(table.scans[1].end, table.records[1].q_text.data() + 1);
    EXPECT_EQ(table.records[2].q_text, "r\n");
  }
}

TEST(SplitQuestionsTest, AStudySiteTakesALineEachAndStopsAtALongOne) {
  const std::string long_line = "2//" + std::string(2000, 'x') + "\r\n";
  ASSERT_FALSE(split("1//q\r\n" + std::string(1000, 'y') + "\r\n", true).any());
  EXPECT_EQ(table.count, 2);
  const SplitFault fault = split("1//q\r\n" + long_line + long_line, true);
  EXPECT_EQ(fault.long_line, 2);
  EXPECT_FALSE(fault.too_many);
  std::string many;
  for (int i = 0; i <= kMostQuestions; ++i) many += "1//q\n";
  EXPECT_TRUE(split(many, true).too_many);
}

std::vector<std::int32_t> entries_of(const LookAhead& look_ahead) {
  const NumberList& numbers = look_ahead.chk_q_number;
  return std::vector<std::int32_t>(numbers.entries, numbers.entries + numbers.count);
}

TEST(CollectNumbersTest, TakesTheFirstFieldOfEveryPiece) {
  LookAhead look_ahead;
  look_ahead.chk_q_number.count = 3;  // the pass starts from an empty list
  ASSERT_TRUE(collect("5//q//a\r\n//3//q\n\r\n-1x//q\r\n" + std::string(398, '9') + "\r\n7", look_ahead));
  EXPECT_EQ(entries_of(look_ahead), (std::vector<std::int32_t>{5, 3, 0, -1, -1, 7}));
}

TEST(CollectNumbersTest, CutsLongLinesAtItsOwnBufferAndMarksNumbersWithoutAPage) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::int32_t> numbers;
    std::vector<bool> has_page;
  };
  const Case cases[] = {
      {"298 characters and the line end fit a page-pass piece", "1//" + std::string(295, 'x') + "\n2//y\n",
       {1, 2}, {true, true}},
      {"299 before the line end: one piece here, two in the page pass, same number first",
       "1//q\n2//" + std::string(296, 'x') + "\n3//y\n", {1, 2, 3}, {true, true, true}},
      {"399 before the line end: cut here too; the rest names no page",
       "1//" + std::string(396, 'x') + "55//y\n2//y\n", {1, 55, 2}, {true, false, true}},
      {"a number that the page pass cuts short", std::string(297, '/') + "1234//q\n", {1234}, {false}},
      {"a last line of 299 without a line end is one piece in both passes",
       "1//q\n2//" + std::string(296, 'x'), {1, 2}, {true, true}},
  };
  for (const Case& c : cases) {
    LookAhead look_ahead;
    ASSERT_TRUE(collect(c.file, look_ahead)) << c.name;
    EXPECT_EQ(entries_of(look_ahead), c.numbers) << c.name;
    std::vector<bool> has_page(look_ahead.has_page, look_ahead.has_page + look_ahead.chk_q_number.count);
    EXPECT_EQ(has_page, c.has_page) << c.name;
  }
}

TEST(CollectNumbersTest, RefusesMoreThanTheListHolds) {
  std::string file;
  for (int i = 1; i <= NumberList::kCapacity; ++i) file += std::to_string(i) + "//q\r\n";
  LookAhead look_ahead;
  EXPECT_TRUE(collect(file, look_ahead));
  EXPECT_EQ(look_ahead.chk_q_number.count, NumberList::kCapacity);
  EXPECT_FALSE(collect(file + "501//q\r\n", look_ahead));
  EXPECT_EQ(look_ahead.chk_q_number.count, NumberList::kCapacity);
}

TEST(CollectNumbersTest, RefusesAFileThatThePagePassCutsIntoTooManyPieces) {
  // The page pass takes 299 characters at a time, its line end included;
  // 499 short lines leave room for one more piece there.
  std::string short_lines;
  for (int i = 1; i < NumberList::kCapacity; ++i) short_lines += std::to_string(i) + "//q\r\n";
  const std::string page_pass_piece(299, 'x');
  struct Case {
    const char* name;
    std::string file;
    bool fits;
  };
  const Case cases[] = {
      {"a last line of 298 and its line end is one piece", short_lines + "500//" + std::string(293, 'x') + "\r\n",
       true},
      {"a last line of 299 and its line end is two pieces", short_lines + "500//" + std::string(294, 'x') + "\r\n",
       false},
      {"a last line of 350: one piece here, two there", short_lines + "500//" + std::string(345, 'x') + "\r\n",
       false},
      {"a last line of 299 without a line end is one piece", short_lines + "500//" + std::string(294, 'x'), true},
      {"a last line of 300 without a line end is two pieces", short_lines + "500//" + std::string(295, 'x'), false},
      {"lone CRs are characters, CR LF is one: 300 in all", short_lines + "500//" + std::string(294, '\r') + "\r\n",
       false},
  };
  for (const Case& c : cases) {
    LookAhead look_ahead;
    EXPECT_EQ(collect(c.file, look_ahead), c.fits) << c.name;
  }

  // One line of 500 page-pass pieces is only 375 pieces here.
  std::string one_line;
  for (int i = 0; i < NumberList::kCapacity; ++i) one_line += page_pass_piece;
  LookAhead look_ahead;
  EXPECT_TRUE(collect(one_line, look_ahead));
  EXPECT_EQ(look_ahead.chk_q_number.count, 375);
  EXPECT_FALSE(collect(one_line + "\n", look_ahead)) << "the line end is a 501st piece";
}

// A look-ahead list of values, each with its page.
LookAhead list_of(std::vector<std::int32_t> values) {
  LookAhead look_ahead;
  for (std::int32_t v : values) {
    look_ahead.has_page[look_ahead.chk_q_number.count] = true;
    look_ahead.chk_q_number.append(v);
  }
  return look_ahead;
}

QuestionRecord record_numbered(std::int32_t number) {
  QuestionRecord record;
  record.q_number = number;
  return record;
}

TEST(LookAheadTest, NextFollowsFileOrderAndLastComparesNumbers) {
  struct Case {
    std::vector<std::int32_t> numbers;
    std::vector<bool> last;  // is_last_question for the record at each position
  };
  const Case cases[] = {
      {{1, 2, 3}, {false, false, true}},
      {{5, 3, 5}, {true, false, true}},  // the first 5 counts as the last question too
      {{10, 20, 30}, {false, false, true}},
      {{4}, {true}},
  };
  for (const Case& c : cases) {
    LookAhead numbers = list_of(c.numbers);
    // Counted from the case, not from the list, so that a list that kept
    // fewer numbers fails here instead of checking less.
    const int count = static_cast<int>(c.numbers.size());
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(is_last_question(record_numbered(c.numbers[i]), numbers), c.last[i]) << "position " << i;
      std::optional<std::int32_t> next = next_number(numbers, i);
      if (i + 1 < count) {
        EXPECT_EQ(next, c.numbers[i + 1]) << "position " << i;
      } else {
        EXPECT_FALSE(next.has_value()) << "position " << i;
      }
    }
  }
}

TEST(LookAheadTest, NoNextBeyondTheFilledEntriesOrForANumberWithoutAPage) {
  LookAhead numbers = list_of({1, 2, 3, 4});
  EXPECT_FALSE(next_number(numbers, 3).has_value());
  EXPECT_FALSE(next_number(numbers, 7).has_value());
  numbers.has_page[2] = false;  // taken from the middle of a long line
  EXPECT_EQ(next_number(numbers, 0), 2);
  EXPECT_FALSE(next_number(numbers, 1).has_value());
  EXPECT_EQ(next_number(numbers, 2), 4);
  EXPECT_TRUE(is_last_question(record_numbered(9), LookAhead{}));
}

// What the run hands the answer page: the next number unless the record is
// the last question by its number, or no next number is known.
TEST(LookAheadTest, NextPageNumberIsPlainOnTheLastQuestionOrWithoutANext) {
  LookAhead numbers = list_of({5, 3, 5, 6, 7});
  numbers.has_page[4] = false;
  EXPECT_EQ(next_page_number(numbers, record_numbered(3), 1), 5);
  EXPECT_FALSE(next_page_number(numbers, record_numbered(7), 3).has_value()) << "7 is the last number";
  EXPECT_FALSE(next_page_number(numbers, record_numbered(6), 3).has_value()) << "the next number has no page";
  EXPECT_FALSE(next_page_number(numbers, record_numbered(8), 5).has_value()) << "beyond the list";
  EXPECT_FALSE(next_page_number(LookAhead{}, record_numbered(1), 0).has_value());
}

}  // namespace
}  // namespace velmora
