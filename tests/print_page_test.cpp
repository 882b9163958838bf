#include <gtest/gtest.h>

#include <string>

#include "lib/input/question_record.h"
#include "lib/pages/print_page.h"
#include "lib/pages/text_out.h"
#include "tests/memory_file.h"

namespace velmora {
namespace {

using testing::WrittenFile;

// Without --title, print.html is named after the question file, as the
// teacher sees its name.
TEST(FileNameTitleTest, IsTheNameWithoutFolderAndExtensionMadeFitForThePage) {
  struct Case {
    const char* name;
    const char* title;
  };
  const Case cases[] = {
      {"questions.txt", "questions"},
      {"units/week3.txt", "week3"},
      {"C:\\Users\\t\\drill.v2.txt", "drill.v2"},  // only the last extension goes
      {"no extension", "no extension"},
      {".txt", ".txt"},  // a name that is all extension stays whole
      {"R&D <1> \"b\".txt", "R&amp;D &lt;1&gt; &quot;b&quot;"},
      {"\xE5\x95\x8F\xE9\xA1\x8C.txt", "\x96\xE2\x91\xE8"},  // "問題" in UTF-8 becomes Shift_JIS
      {"\x96\xE2\x91\xE8.txt", "\x96\xE2\x91\xE8"},          // and in Shift_JIS stays
      {"a\xF0\x9F\x98\x80.txt", kUsualTitle},  // an emoji has no Shift_JIS form
      {"tab\there.txt", kUsualTitle},
  };
  for (const Case& c : cases) {
    SiteTitle title;
    file_name_title(c.name, &title);
    EXPECT_EQ(std::string(title.text, title.length), c.title) << c.name;
  }
}

// Four short choices share a row; up to half a row, two; else one each.
// The widest choice decides, counted as it prints.
TEST(ChoicesPerRowTest, FollowsTheWidestChoiceAsPrinted) {
  struct Case {
    const char* piece;
    int per_row;
  };
  const Case cases[] = {
      {"1//q//see//seeing//saw//seen//(B) seeing//n\n", 4},
      {"1//q//a//b//c//abcdefghijklmn\n", 4},   // 14 columns
      {"1//q//a//b//c//abcdefghijklmno\n", 2},  // 15
      {"1//q//abcdefghijklmnopqrstuvwxyz012345678//b//c//d\n", 1},  // 35 columns
      {"1//q//abcdefghijklmnopqrstuvwxyz01234567//b//c//d\n", 2},   // 34
      {"1//q//<b>abcdefghijklmn</b>//b//c//d\n", 4},              // markup takes no room
      {"1//q//&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;//b//c//d\n", 4},
      {"1//q//a & b & c & d & e//b//c//d\n", 2},  // a lone ampersand is one column
      // Seven Japanese characters are fourteen columns, eight sixteen.
      {"1//q//\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0//b//c//d\n", 4},
      {"1//q//\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0//b//c//d\n", 2},
      {"1//q\n", 4},  // absent choices print as "(null)"
      {"1//q//abc<b this is never closed and hides the rest of the field//b//c//d\n", 4},
  };
  for (const Case& c : cases) {
    std::string piece = c.piece;
    EXPECT_EQ(choices_per_row(split_record(piece.data())), c.per_row) << c.piece;
  }
}

// A question whose choices take two to a row, with its key row: the line
// end that ends the piece stays out of the markup, and absent fields print
// as on the site.
TEST(PrintQuestionTest, WritesNumberSentenceLabelledChoicesBoxAndKeyRow) {
  char piece[] = "12//Pick one.//to put off until later//to refuse//to agree//to wait\n";
  const QuestionRecord record = split_record(piece);
  WrittenFile memory;
  TextOut out(memory.descriptor());
  write_print_question(out, record);
  write_print_key_row(out, record, false);
  ASSERT_TRUE(out.close());
  EXPECT_EQ(memory.bytes(),
            "<div class=\"q\">\r\n"
            "<span class=\"n\">12.</span>\r\n"
            "<span class=\"box\"></span>\r\n"
            "<p>Pick one.</p>\r\n"
            "<ol class=\"c c2\">\r\n"
            "<li>(A) to put off until later</li>\r\n"
            "<li>(B) to refuse</li>\r\n"
            "<li>(C) to agree</li>\r\n"
            "<li>(D) to wait</li>\r\n"
            "</ol>\r\n"
            "</div>\r\n"
            "<tr><td>12</td><td>(null)</td><td>(null)</td></tr>\r\n");
}

// A key with the explanations' column: a record with one fills it, a
// record without has an empty cell.
TEST(PrintKeyTest, HasTheExplanationsColumnOnlyWhenAsked) {
  char with[] = "3//q//a//b//c//d//(A) a//note//since: from then on\n";
  char without[] = "4//q//a//b//c//d//(B) b//note\n";
  WrittenFile memory;
  TextOut out(memory.descriptor());
  write_print_key_start(out, {"T", 1}, true);
  write_print_key_row(out, split_record(with), true);
  write_print_key_row(out, split_record(without), true);
  write_print_key_start(out, {"T", 1}, false);
  ASSERT_TRUE(out.close());
  EXPECT_EQ(memory.bytes(),
            "<section class=\"key\">\r\n"
            "<h2>T\x81\x40\x89\xF0\x93\x9A</h2>\r\n"
            "<table>\r\n"
            "<thead>\r\n"
            "<tr><th>\x94\xD4\x8D\x86</th><th>\x93\x9A\x82\xA6</th><th>\x83\x7C\x83\x43\x83\x93\x83\x67</th>"
            "<th>\x89\xF0\x90\xE0</th></tr>\r\n"
            "</thead>\r\n"
            "<tbody>\r\n"
            "<tr><td>3</td><td>(A) a</td><td>note</td><td>since: from then on</td></tr>\r\n"
            "<tr><td>4</td><td>(B) b</td><td>note</td><td></td></tr>\r\n"
            "<section class=\"key\">\r\n"
            "<h2>T\x81\x40\x89\xF0\x93\x9A</h2>\r\n"
            "<table>\r\n"
            "<thead>\r\n"
            "<tr><th>\x94\xD4\x8D\x86</th><th>\x93\x9A\x82\xA6</th><th>\x83\x7C\x83\x43\x83\x93\x83\x67</th>"
            "</tr>\r\n"
            "</thead>\r\n"
            "<tbody>\r\n");
}

}  // namespace
}  // namespace velmora
