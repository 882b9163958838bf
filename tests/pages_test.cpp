/*
 * Checks the site's output byte by byte, from file names and the title through the line writer to
 * whole pages and the stylesheet. The page tests build a record or a list of numbers, write it
 * through a TextOut into a WrittenFile, close the TextOut and then read the bytes. That order
 * matters: output may wait until the close, and the waiting bytes can point into the values
 * printed, so these have to live until then. Expected texts spell out CR LF, since the writer
 * turns each line end into that pair.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/base/title.h"
#include "lib/input/number_list.h"
#include "lib/pages/answer_page.h"
#include "lib/pages/index_page.h"
#include "lib/base/page_name.h"
#include "lib/pages/page_options.h"
#include "lib/pages/question_page.h"
#include "lib/pages/site_title.h"
#include "lib/pages/stylesheet.h"
#include "lib/pages/text_out.h"
#include "tests/memory_file.h"

namespace velmora {
namespace {

using testing::WrittenFile;

TEST(PageFileNameTest, ZeroFillsToThreeDigitsWithTheSignCounted) {
  struct Case {
    std::int32_t number;
    char kind;
    const char* name;
  };
  const Case cases[] = {
      {7, kQuestionPage, "lexon-007q.html"},   {7, kAnswerPage, "lexon-007a.html"},
      {0, kQuestionPage, "lexon-000q.html"},   {1234, kQuestionPage, "lexon-1234q.html"},
      {100, kAnswerPage, "lexon-100a.html"},   {999, kQuestionPage, "lexon-999q.html"},
      {1000, kAnswerPage, "lexon-1000a.html"},
      {-5, kQuestionPage, "lexon--05q.html"},  {-123, kAnswerPage, "lexon--123a.html"},
      {INT32_MIN, kAnswerPage, "lexon--2147483648a.html"},
  };
  for (const Case& c : cases) {
    // INT32_MIN gives the longest name: 6 characters for lexon-, 11 for the number, 1 for the kind
    // and 5 for .html make 23, so kFileNameSize has to be at least 24 with the closing null.
    char name[kFileNameSize];
    page_file_name(c.number, c.kind, name);
    EXPECT_STREQ(name, c.name);
  }
}

// A given title reaches the pages as Shift_JIS, its markup characters as
// references; one that cannot is refused with its fault and leaves nothing.
TEST(SiteTitleTest, WritesShiftJisWithMarkupCharactersAsReferences) {
  struct Case {
    std::string given;
    TitleFault fault;
    std::string shown;
  };
  // The rows at 200 and 201 letters mark the limit. A tab or a line end is refused as a control
  // character, and a character that Shift_JIS lacks has a fault of its own.
  const Case cases[] = {
      {"Grammar 1", TitleFault::kNone, "Grammar 1"},
      {"Q&A <1> \"x\"", TitleFault::kNone, "Q&amp;A &lt;1&gt; &quot;x&quot;"},
      {"\xE8\x8B\xB1\xE8\xAA\x9E", TitleFault::kNone, "\x89\x70\x8C\xEA"},  // UTF-8 英語 becomes Shift_JIS
      {"\x89\x70\x8C\xEA", TitleFault::kNone, "\x89\x70\x8C\xEA"},           // Shift_JIS stays as it is
      {"\x83\x5C", TitleFault::kNone, "\x83\x5C"},  // ソ: its second byte is a backslash, and stays
      {std::string(200, 'a'), TitleFault::kNone, std::string(200, 'a')},
      {std::string(200, '&'), TitleFault::kNone, [] {
         // The limit applies to the title as given: 200 ampersands are accepted although they grow
         // to 1000 characters. The title's buffer has to leave room for this, and a quotation mark
         // takes even six characters.
         std::string all;
         for (int k = 0; k < 200; ++k) all += "&amp;";
         return all;
       }()},
      {std::string(201, 'a'), TitleFault::kTooLong, ""},
      {std::string(601, '\x81'), TitleFault::kTooLong, ""},
      {"smile \xF0\x9F\x98\x80", TitleFault::kNoShiftJisForm, ""},
      {"one\ttwo", TitleFault::kControl, ""},
      {"one\ntwo", TitleFault::kControl, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    SiteTitle title;
    EXPECT_EQ(make_site_title(c.given.c_str(), &title), c.fault);
    // Reads by length, so a refused title has to leave a length of 0.
    EXPECT_EQ(std::string(title.text, title.length), c.shown);
  }
}

// The build turns project()'s version into the title's two decimals.
TEST(TitleTextTest, ShowsTheProjectVersionAsFourTwoF) {
  char expected[32];
  // strtod stops at a second point, so a version 1.20.3 would show as 1.20, and 1.5 as 1.50.
  std::snprintf(expected, sizeof expected, "Velmora version %4.2f", std::strtod(VELMORA_PROJECT_VERSION, nullptr));
  EXPECT_STREQ(kTitleText, expected);
}

TEST(TextOutTest, WritesEveryLineEndAsCrLf) {
  WrittenFile memory;
  TextOut out(memory.descriptor());
  out.print(PAGE_LINE("a\n"));
  // Line ends inside values are turned as well. The text becomes x, CR LF, y, a lone CR, z, CR LF;
  // the '\n' given for %c makes one more CR LF, and the line's own two follow it.
  out.print(PAGE_LINE("%s|%03d|%c\n\n"), "x\ny\rz\n", -5, '\n');
  out.print(PAGE_LINE("no end"));
  ASSERT_TRUE(out.close());
  EXPECT_EQ(memory.bytes(), "a\r\nx\r\ny\rz\r\n|-05|\r\n\r\n\r\nno end");
}

// A field's only line end can be its last character; what comes before it
// is copied as it stands, a lone CR too.
TEST(TextOutTest, WritesAFieldWithItsLineEndAsCrLf) {
  struct Case {
    std::string_view text;
    const char* written;
  };
  // A string_view is read by its length, not up to a null: {"cut here", 3} writes cut.
  const Case cases[] = {{{"note\n", 5}, "<note\r\n>"}, {{"a\rb", 3}, "<a\rb>"}, {{"\n", 1}, "<\r\n>"},
                        {{"", 0}, "<>"},                 {{"cut here", 3}, "<cut>"}};
  for (const Case& c : cases) {
    WrittenFile memory;
    TextOut out(memory.descriptor());
    out.print(PAGE_LINE("<%s>"), c.text);
    ASSERT_TRUE(out.close());
    EXPECT_EQ(memory.bytes(), c.written) << c.written;
  }
}

TEST(TextOutTest, WritesAFieldLongerThanItsBufferInFull) {
  // One value of 40001 characters with a line end in its middle. It is passed as a C string, where
  // a line end may stand anywhere, not just last as in a field.
  const std::string field = std::string(20000, 'x') + "\n" + std::string(20000, 'y');
  WrittenFile memory;
  TextOut out(memory.descriptor());
  out.print(PAGE_LINE("<%s>\n"), field.c_str());
  ASSERT_TRUE(out.close());
  EXPECT_EQ(memory.bytes(), "<" + std::string(20000, 'x') + "\r\n" + std::string(20000, 'y') + ">\r\n");
}

TEST(TextOutTest, FormatsNumbersZeroFilledWithTheSignCounted) {
  struct Case {
    int number;
    const char* text;
  };
  // The width of three is a minimum and includes the sign: -5 becomes -05, -99 just fills it and
  // -123 goes beyond. INT32_MIN is here because its positive counterpart does not fit an int, so a
  // formatter that first negates the number would overflow.
  const Case cases[] = {{0, "000"},     {7, "007"},         {42, "042"},           {999, "999"},  {1000, "1000"},
                        {1234, "1234"}, {-5, "-05"},        {-99, "-99"},          {-123, "-123"},
                        {INT32_MAX, "2147483647"},          {INT32_MIN, "-2147483648"}};
  for (const Case& c : cases) {
    WrittenFile memory;
    TextOut out(memory.descriptor());
    out.print(PAGE_LINE("%03d"), c.number);
    ASSERT_TRUE(out.close());
    EXPECT_EQ(memory.bytes(), c.text) << c.number;
  }
}

// A constant expression, so the same name can serve inside PAGE_LINE and as a value for print.
constexpr int kSmallest = INT32_MIN;

// Has a line end, which must become CR LF, and a %s, which must stay text and not ask for another
// value.
constexpr const char kConstantText[] = "a\nb%s";

// Constants are written in by the compiler as the values would be at run time.
TEST(TextOutTest, WritesConstantsAsItWritesValues) {
  WrittenFile memory;
  TextOut out(memory.descriptor());
  // The same conversions twice, first with constants inside the line, then with values given to
  // print. Both have to give the same bytes.
  out.print(PAGE_LINE("%d|%d|%d|%d|%03d|%03d|%s\n", 0, 600, -5, kSmallest, 7, -5, kConstantText));
  out.print(PAGE_LINE("%d|%d|%d|%d|%03d|%03d|%s\n"), 0, 600, -5, kSmallest, 7, -5, kConstantText);
  ASSERT_TRUE(out.close());
  EXPECT_EQ(memory.bytes(), "0|600|-5|-2147483648|007|-05|a\r\nb%s\r\n0|600|-5|-2147483648|007|-05|a\r\nb%s\r\n");
}

// Joined lines are the lines one after the other: a value still goes where
// its own line has it, and the constants of each line stay with that line.
TEST(TextOutTest, WritesJoinedLinesAsTheLinesOneByOne) {
  WrittenFile memory;
  TextOut out(memory.descriptor());
  // Being constexpr, this shows that lines are joined at compile time. It is joined again below,
  // so a joined line has to be usable as a part, and an empty line has to add nothing.
  constexpr auto kJoinedBefore = page_lines(PAGE_LINE("<%d>\n", 600), PAGE_LINE(""));
  // 600 and -5 are already in their lines. The four values fill what is left, in order: the field
  // goes to the first %s, 7 to %03d, 'B' to %c and the last text to the closing %s.
  out.print(page_lines(kJoinedBefore, PAGE_LINE("%s|%03d\n"), PAGE_LINE("[%d%%]", -5), PAGE_LINE("%c"),
                       PAGE_LINE("%s\n")),
            std::string_view{"note\n", 5}, 7, 'B', "a\nb");
  out.print(page_lines(PAGE_LINE("end\n")));
  ASSERT_TRUE(out.close());
  EXPECT_EQ(memory.bytes(), "<600>\r\nnote\r\n|007\r\n[-5%]Ba\r\nb\r\nend\r\n");
}

TEST(TextOutTest, WritesPercentAndCharacters) {
  WrittenFile memory;
  TextOut out(memory.descriptor());
  // Percent signs count only in the line, where %% writes one. The value %s is copied as text, so
  // the part after (B) comes out as %%s%.
  out.print(PAGE_LINE("<%03d%%>(%c)%%%s%%"), 1, 'B', "%s");
  out.print(PAGE_LINE(""));
  ASSERT_TRUE(out.close());
  EXPECT_EQ(memory.bytes(), "<001%>(B)%%s%");
}

TEST(TextOutTest, CloseReportsAFailedWrite) {
  // A device is no page that port::create_regular_file would make; opened here.
  TextOut out;
  // On Linux each write to /dev/full fails as if the disk were full, while opening it succeeds.
  ASSERT_TRUE(out.open(::open("/dev/full", O_WRONLY | O_CLOEXEC)));
  out.print(PAGE_LINE("%s\n"), "lost");
  // The failure is told here and not by print, so a caller has to look at what close returns. The
  // file counts as closed even then.
  EXPECT_FALSE(out.close());
  EXPECT_FALSE(out.is_open());
}

TEST(TextOutTest, WritingToAFileNeverOpenedDoesNothing) {
  TextOut out;
  // The folder does not exist, so there is no file to take over. Printing must then be harmless,
  // and close returns true because no write has failed.
  EXPECT_FALSE(out.open(port::create_regular_file("/nonexistent-dir/x.html").file));
  out.print(PAGE_LINE("ignored\n"));
  EXPECT_TRUE(out.close());
}

// The index page of count records numbered from 1, as written.
std::string index_page_of(int count) {
  NumberList numbers;
  for (int i = 1; i <= count; ++i) numbers.append(i);
  WrittenFile memory;
  TextOut out(memory.descriptor());
  write_index_page(out, numbers, {});
  // ASSERT_TRUE can be used only in functions that return void, so helpers that return a string
  // use EXPECT_TRUE.
  EXPECT_TRUE(out.close());
  return memory.bytes();
}

// The index page's body reduced to its rows: '[' opens a row, 'c' is a
// cell, ']' closes a row, '|' is the table's end.
std::string row_shape_of(const std::string& page) {
  std::string shape;
  std::size_t pos = page.find("  </tr>\r\n");  // end of the title row
  // Steps over the title row's closing line, 7 characters and CR LF, so that its end is not taken
  // for the end of a row of cells.
  for (pos += 9; pos < page.size();) {
    std::size_t end = page.find("\r\n", pos);
    std::string line = page.substr(pos, end - pos);
    // Whole lines are compared, blanks included, so a change to the page's indentation has to be
    // made here too.
    if (line == "  <tr>") shape += '[';
    if (line == "    <td> ") shape += 'c';
    if (line == "  </tr>") shape += ']';
    if (line == "</table>") shape += '|';
    pos = end + 2;
  }
  return shape;
}

// A row is closed when its tenth cell is written, and the next one opens only when another cell
// comes. So 10 records leave no empty row, while with 11 the last row goes to the table's end
// without a closing line: [c|.
TEST(IndexPageTest, BreaksRowsAfterEveryTenthCell) {
  const std::string ten = "[cccccccccc]";
  EXPECT_EQ(row_shape_of(index_page_of(0)), "|");
  EXPECT_EQ(row_shape_of(index_page_of(10)), ten + "|");
  EXPECT_EQ(row_shape_of(index_page_of(11)), ten + "[c|");
  EXPECT_EQ(row_shape_of(index_page_of(23)), ten + ten + "[ccc|");
}

TEST(IndexPageTest, LinksEachCellToItsQuestionPage) {
  NumberList numbers;
  // Holds a repeated number, one wider than three digits and a negative one; link and visible text
  // have to show the same zero-filled form.
  for (std::int32_t n : {5, 5, 1000, -5}) numbers.append(n);
  WrittenFile memory;
  TextOut out(memory.descriptor());
  write_index_page(out, numbers, {});
  ASSERT_TRUE(out.close());
  const std::string page = memory.bytes();
  for (const char* cell : {"<a href=\"./lexon-005q.html\">005</a>", "<a href=\"./lexon-1000q.html\">1000</a>",
                           "<a href=\"./lexon--05q.html\">-05</a>"})
    EXPECT_NE(page.find(cell), std::string::npos) << cell;
  // Searching from the front and from the back meets at the same place if there is just one match,
  // so different places mean two cells.
  EXPECT_NE(page.find("005</a>"), page.rfind("005</a>")) << "a repeated number gets a cell each time";
}

// The answer page's NEXT line when the run hands it next.
std::string next_line_of(std::optional<std::int32_t> next) {
  QuestionRecord record;
  record.q_number = 3;
  WrittenFile memory;
  TextOut out(memory.descriptor());
  const RecordPages pages = record_pages(record.q_number, next);  // kept until the page is closed
  write_answer_page(out, record, pages, {});
  EXPECT_TRUE(out.close());
  const std::string page = memory.bytes();
  std::size_t at = page.find("NEXT");
  // Going back from NEXT finds the CR LF that ends the line before; adding 2 steps over it to the
  // start of this line.
  std::size_t start = page.rfind("\r\n", at) + 2;
  return page.substr(start, page.find("\r\n", at) - start);
}

// The next number is an optional because no number could stand for "none": even -5 is a number to
// link to.
TEST(AnswerPageTest, NextLinksToTheQuestionPageItIsGivenOrIsPlain) {
  EXPECT_EQ(next_line_of(5), "      <div align=\"center\"><a href=\"lexon-005q.html\">NEXT</a></div>");
  EXPECT_EQ(next_line_of(-5), "      <div align=\"center\"><a href=\"lexon--05q.html\">NEXT</a></div>");
  EXPECT_EQ(next_line_of(1234), "      <div align=\"center\"><a href=\"lexon-1234q.html\">NEXT</a></div>");
  EXPECT_EQ(next_line_of(std::nullopt), "      <div align=\"center\"><p>NEXT</p></div>");
}

TEST(QuestionPageTest, AbsentFieldsShowAsNull) {
  // Five of the eight fields that the full record in PhonePagesTest has. choice_d, the answer and
  // the note are missing, and c, now the last field, keeps the line end.
  char piece[] = "12//q//a//b//c\n";
  QuestionRecord record = split_record(piece);
  WrittenFile memory;
  TextOut out(memory.descriptor());
  const RecordPages pages = record_pages(record.q_number, std::nullopt);
  write_question_page(out, record, pages, {});
  ASSERT_TRUE(out.close());
  const std::string page = memory.bytes();
  EXPECT_NE(page.find("      <p>c\r\n</p>\r\n"), std::string::npos) << "the line end stays with choice_c";
  EXPECT_NE(page.find("      <p>(null)</p>\r\n    </td>\r\n  </tr>\r\n</table>"), std::string::npos)
      << "choice_d";
  EXPECT_NE(page.find("<p align=\"right\">(null)</p>"), std::string::npos) << "q_note";
  EXPECT_NE(page.find("<a href=\"lexon-012a.html\">(D)</a>"), std::string::npos);
}

// What write puts into a file, with or without phone pages.
std::string written(const std::function<void(TextOut&, const PageOptions&)>& write, bool phone) {
  WrittenFile memory;
  TextOut out(memory.descriptor());
  PageOptions options;
  options.phone = phone;
  write(out, options);
  EXPECT_TRUE(out.close());
  return memory.bytes();
}

// The expected phone page is made from the usual one by putting in the viewport line, so the
// comparison of whole pages also shows that nothing else has changed.
TEST(PhonePagesTest, EveryPageGainsTheViewportLineAfterItsCharsetAndNothingElse) {
  const std::string charset = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n";
  const std::string viewport = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";
  char piece[] = "7//q//a//b//c//d//(A) a//note\n";
  const QuestionRecord record = split_record(piece);
  NumberList numbers;
  for (std::int32_t n : {7, 8}) numbers.append(n);
  // The page names stay until each page is closed, as the page's bytes
  // point into them.
  const RecordPages last = record_pages(record.q_number, std::nullopt);
  const RecordPages before_8 = record_pages(record.q_number, 8);
  // The answer page comes twice, with and without a next question, since its NEXT line has two
  // forms.
  const std::function<void(TextOut&, const PageOptions&)> pages[] = {
      [&](TextOut& out, const PageOptions& options) { write_question_page(out, record, last, options); },
      [&](TextOut& out, const PageOptions& options) { write_answer_page(out, record, before_8, options); },
      [&](TextOut& out, const PageOptions& options) { write_answer_page(out, record, last, options); },
      [&](TextOut& out, const PageOptions& options) { write_index_page(out, numbers, options); },
  };
  for (const auto& write : pages) {
    std::string expected = written(write, false);
    const std::size_t at = expected.find(charset);
    // Stops the test here, because npos plus the length of the charset line would be no place to
    // insert at.
    ASSERT_NE(at, std::string::npos);
    expected.insert(at + charset.size(), viewport);
    EXPECT_EQ(written(write, true), expected);
  }
}

TEST(PhonePagesTest, TheStylesheetKeepsItsRulesAndAddsOneNarrowScreenBlock) {
  const auto write = [](TextOut& out, const PageOptions& options) { write_stylesheet(out, options); };
  const std::string usual = written(write, false);
  const std::string phone = written(write, true);
  // The order matters in CSS: between rules of equal weight the later one wins, so the
  // narrow-screen block has to follow the usual rules to override them.
  ASSERT_EQ(phone.compare(0, usual.size(), usual), 0) << "the usual rules come first, unchanged";
  const std::string block = phone.substr(usual.size());
  // rfind from position 0 can match only at the very start, which makes this a test of how the
  // block begins.
  EXPECT_EQ(block.rfind("@media screen and (max-width: 615px) {\r\n", 0), 0U) << block;
  // Starts at 1 to pass over the block's own @media.
  EXPECT_EQ(block.find("@media", 1), std::string::npos) << "one block only";
  // The size is tested first, as size() - 3 would wrap round on a shorter block.
  EXPECT_TRUE(block.size() >= 3 && block.compare(block.size() - 3, 3, "}\r\n") == 0) << block;
}

}  // namespace
}  // namespace velmora
