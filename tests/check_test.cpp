// velmora-check on small question files, one mistake each, with the
// diagnostics it must print; and on sound files, which must give none.
#include "check/check_main.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "lib/check/console_style.h"
#include "lib/check/file_check.h"
#include "lib/input/line_fields.h"
#include "lib/check/messages.h"
#include "lib/check/report.h"
#include "lib/base/title.h"
#include "lib/encoding/line_encoding.h"
#include "lib/encoding/shift_jis.h"
#include "lib/input/question_table.h"
#include "lib/input/question_text.h"
#include "lib/input/text_reader.h"
#include "tests/memory_file.h"
#include "tests/scratch_dir.h"

namespace velmora::check {
namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;

// A sound question line numbered n.
std::string line(int n) { return std::to_string(n) + "//I ______ here.//go//goes//went//gone//(B) goes//note\r\n"; }

// Sound lines numbered 1 to count.
std::string lines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += line(n);
  return text;
}

// Runs check_main inside the test's own process, with what it prints caught in memory instead of
// going to a console. The tests name their files without a directory, as in q.txt, so that the
// expected texts can hold the bare name, which the checker puts in front of every diagnostic.
class CheckTest : public testing::ScratchDirTest {
 protected:
  // Runs the checker on the named files; returns the exit status and leaves
  // what it printed in output_.
  int check(std::vector<const char*> names, const ReportStyle& style = ReportStyle()) {
    // check_main takes its arguments as a program does, with the program's own name first. names
    // is a copy, so the insertion leaves a caller's vector as it was. No null pointer follows the
    // last name, as it would in the argv of a real program, so the count passed along is what
    // bounds the array.
    names.insert(names.begin(), "velmora-check");
    testing::OutputBytes out;
    const int status = check_main(static_cast<int>(names.size()), names.data(), out.stream(), style);
    // Closing flushes whatever stdio still holds for the stream, so the bytes are taken only after
    // it. Taken earlier, the last lines of a report could be absent from output_.
    std::fclose(out.stream());
    output_ = out.bytes();
    return status;
  }

  // Replaced by each call of check(), so a test that runs the checker several times must compare
  // it before the next run.
  std::string output_;
};

// One file and the whole output expected for it, compared byte for byte. file is a std::string
// because some cases hold zero bytes: their literals carry the s suffix, which keeps the full
// length, where a plain literal turned into a string would end at its first zero.
struct FaultCase {
  const char* name;
  std::string file;
  std::string expected;  // every line printed for q.txt
};

// What a check of file as velmora's run makes it, from the bytes it holds
// in memory, prints for q.txt: the diagnostics and the summary. The run
// checks the text once translated, where it lies: that check must print the
// same, and is given a buffer of the text's exact size, so that the
// sanitizers see any look past its end.
std::string report_of_text(const std::string& file) {
  const auto report_with = [](auto check) {
    // Every run gets a stream and a Report of its own, so neither text nor counts of one check can
    // reach the next. The summary is printed from the number of questions that the check returns,
    // and the stream is closed before its bytes are read, as in CheckTest::check.
    testing::OutputBytes out;
    Report report(out.stream(), "q.txt");
    report.summary(check(report).questions);
    std::fclose(out.stream());
    return out.bytes();
  };
  // The text printed here, from the bytes as they stand in the file, is what both later runs are
  // held against and what the caller compares with its expected text. A difference between the
  // ways of checking therefore shows up here, and a wrong message shows up in the caller.
  const std::string printed =
      report_with([&file](Report& report) { return check_question_text(file.data(), file.size(), report); });
  std::vector<char> bytes(file.begin(), file.end());
  TextModeFile translated;
  // The translation works inside bytes and returns the length that is left, to which the vector is
  // then cut. The next step may move the data to a smaller buffer, so translated.text has to be
  // set after it: a view taken before would point into the buffer that was given up.
  bytes.resize(to_text_mode(bytes.data(), bytes.size(), &translated.more_after_ctrl_z));
  bytes.shrink_to_fit();
  translated.text = {bytes.data(), bytes.size()};
  const auto in_place = [&translated](Report& report) { return check_text_mode_file(translated, report); };
  // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function that returns a value;
  // the run goes on and the caller still gets the reference text.
  EXPECT_EQ(report_with(in_place), printed);
  // ... also when it takes the fields of each piece from the run's split.
  static QuestionTable table;
  // The table is kept from one call to the next, so each split starts with whatever the file of
  // the case before left in it. A split that did not replace all it should would show as a
  // difference in a later case.
  split_questions(translated.text, false, table);
  // in_place holds translated by reference, so setting the table here changes what the same lambda
  // checks. Without this line the last comparison would only repeat the one before.
  translated.table = &table;
  EXPECT_EQ(report_with(in_place), printed);
  return printed;
}

// Each case goes through check_main as a file on disk and through report_of_text as bytes in
// memory, and both must give the same text. A case normally holds one kind of mistake, and the
// exact comparison also catches a second diagnostic that the same mistake sets off by accident.
TEST_F(CheckTest, NamesEachMistakeAtItsLine) {
  // Literals are split after a hex escape when the next character is itself a hex digit, because
  // such an escape takes all the hex digits that follow: 5E and a letter b written together would
  // be one escape. The lengths are exact too. The fields before a note take 25 bytes, so 274
  // letters make 299; with its LF the line no longer fits a piece of 299 bytes, and the LF becomes
  // a question. In the 320-byte case 3 + 295 bytes and one slash make 299, so the rest begins with
  // the second slash.
  const FaultCase cases[] = {
      {"no Shift_JIS character: a lead byte without its second byte",
       line(1) + "2//q//go//goes//went//gone//(A) go//\x90\r\n",
       "q.txt:2: error: byte 0x90 after \"...went//gone//(A) go//\" is no Shift_JIS character: the pages show a wrong "
       "character there; retype that text, or check that the file is saved as Shift_JIS\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"closing tag",
       "1//I <b>have</b> been.//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: 9 fields instead of 8: the slash in \"I <b>have</b> bee\" splits the question, so every "
       "later field moves one place on; leave the closing tag out (the markup then runs to the end of the "
       "field)\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"slash in a sentence",
       "1//black and/or white//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: 9 fields instead of 8: the slash in \"black and/or whi\" splits the question, so every "
       "later field moves one place on; write a slash inside a field as &#47;\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"a ninth field",
       "1//q//a//b//c//d//(A) a//n//see page 4\r\n",
       "q.txt:1: error: 9 fields instead of 8: \"see page 4\" after the note is on no page; remove it, or write "
       "a slash inside a field as &#47;\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"fewer fields",
       "1//q//a//b//c//d\r\n",
       "q.txt:1: error: 6 fields instead of 8: the answer and the note show \"(null)\"; separate the fields with "
       "\"//\"\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"tab-separated, as a spreadsheet saves it",
       "1\tq\ta\tb\tc\td\t(A) a\tn\r\n",
       "q.txt:1: error: the fields are separated by tabs, not slashes, so the whole line is one field and the "
       "pages show \"(null)\" for the question and everything after it; separate the fields with \"//\"\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"full-width slashes",
       "1\x81\x5E\x81\x5Eq\x81\x5E\x81\x5E" "a\x81\x5E\x81\x5E" "b\x81\x5E\x81\x5E" "c\x81\x5E\x81\x5E"
       "d\x81\x5E\x81\x5E(A) a\x81\x5E\x81\x5En\r\n",
       "q.txt:1: error: the fields are separated by full-width slashes, not slashes, so the whole line is one "
       "field and the pages show \"(null)\" for the question and everything after it; separate the fields with "
       "\"//\"\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"a single pair of full-width slashes among the others",
       "1//q//a//b\x81\x5E\x81\x5E" "c//d//(A) a//n\r\n2//q//a//b//c//d//(A) a \x81\x5E\x81\x5E n\r\n"
       "3//q//a\x81\x5E\x81\x5E\x81\x5E" "b//c//d//(A) a//n\r\n4//q//a\x81\x5E\x81\x5E" "b//c//d//(A) a\x81\x5E\x81\x5En\r\n",
       "q.txt:1: error: 7 fields instead of 8: the full-width slashes in \"b\x81\x5E\x81\x5E" "c\" are no separator for "
       "velmora, so choice (B) runs on into the next field and every later field comes one place early; type them "
       "as \"//\"\n"
       "q.txt:2: error: 7 fields instead of 8: the full-width slashes in \"(A) a \x81\x5E\x81\x5E n\" are no separator "
       "for velmora, so the answer runs on into the next field and every later field comes one place early; type "
       "them as \"//\"\n"
       "q.txt:3: error: 7 fields instead of 8: the note shows \"(null)\"; separate the fields with \"//\"\n"
       "q.txt:4: error: 6 fields instead of 8: the answer and the note show \"(null)\"; separate the fields with "
       "\"//\"\n"
       "q.txt: 4 questions, 4 errors, 0 warnings\n"},
      {"an empty field",
       "1//q//a//b////d//(A) a//n\r\n",
       "q.txt:1: error: 7 fields instead of 8: the 4 slashes after \"b\" are one separator, not an empty "
       "field, so every later field comes one place early and the note shows \"(null)\"; put a blank between "
       "the slashes for an empty field\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"no separator at all",
       "1 I have lived here since 2010.\r\n",
       "q.txt:1: error: the line has no slash: velmora still makes a question of it, 001 (lexon-001q.html), with "
       "the whole line as its number and \"(null)\" for the question and everything after it; delete the line if "
       "it is a heading, or separate the fields with \"//\"\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"a heading line",
       line(1) + "\x91\xE6" "3\x89\xDB \x95\xB6\x96\x40\r\n" + line(2),
       "q.txt:2: error: the line has no slash: velmora still makes a question of it, 000 (lexon-000q.html), with "
       "the whole line as its number and \"(null)\" for the question and everything after it; delete the line if "
       "it is a heading, or separate the fields with \"//\"\n"
       "q.txt: 3 questions, 1 error, 0 warnings\n"},
      {"number without digits",
       "A//q//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: the number field \"A\" has no digits, so the question becomes 000 (lexon-000q.html); "
       "begin the line with its number\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"text before the number",
       "Q1//q//a//b//c//d//(A) a//n\r\nNo. 12//q//a//b//c//d//(A) a//n\r\n\x96\xE2" "3//q//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: the number field \"Q1\" has \"Q\" before its digits, and velmora reads a number only at the "
       "start of the field: the question becomes 000 (lexon-000q.html); the number must come first: write \"1\" "
       "alone\n"
       "q.txt:2: error: the number field \"No. 12\" has \"No.\" before its digits, and velmora reads a number only "
       "at the start of the field: the question becomes 000 (lexon-000q.html); the number must come first: write "
       "\"12\" alone\n"
       "q.txt:3: error: the number field \"\x96\xE2" "3\" has \"\x96\xE2\" before its digits, and velmora reads a "
       "number only at the start of the field: the question becomes 000 (lexon-000q.html); the number must come "
       "first: write \"3\" alone\n"
       "q.txt: 3 questions, 3 errors, 0 warnings\n"},
      {"number in full-width digits",
       "\x82\x50\x82\x51//q//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: the number \"\x82\x50\x82\x51\" is in full-width digits, which velmora does not read: "
       "the question becomes 000 (lexon-000q.html); write it in ASCII digits\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"letters after the digits",
       "12a//q//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: the number field \"12a\" has \"a\" after its digits, which velmora drops: the pages show "
       "012 (lexon-012q.html); write the number alone\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"number beyond 32 bits",
       "4294967303//q//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: the number \"4294967303\" is beyond the 32-bit range and wraps around: the pages show "
       "007 (lexon-007q.html); use a number below 2147483648\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"number used twice",
       lines(3) + line(2),
       "q.txt:4: error: question 002 is already on line 2: this line's pages replace that line's "
       "(lexon-002q.html); give one of them another number\n"
       "q.txt: 4 questions, 1 error, 0 warnings\n"},
      {"blank last line",
       lines(2) + "\r\n",
       "q.txt:3: error: blank line: it becomes question 000 (lexon-000q.html), a page of \"(null)\" fields, and "
       "the NEXT of line 2 leads to it; delete the line\n"
       "q.txt: 3 questions, 1 error, 0 warnings\n"},
      {"blank first line",
       "  \r\n" + line(1),
       "q.txt:1: error: blank line: it becomes question 000 (lexon-000q.html), a page of \"(null)\" fields; "
       "delete the line\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"a line of 299 bytes",
       "1//q//a//b//c//d//(A) a//" + std::string(274, 'n') + "\r\n" + line(2),
       "q.txt:1: error: the line is 299 bytes long, more than 298: velmora cuts off its line end, which becomes "
       "question 000 of its own, a page of \"(null)\" fields; shorten the line\n"
       "q.txt: 3 questions, 1 error, 0 warnings\n"},
      {"a line of 320 bytes",
       "1//" + std::string(295, 'x') + "//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: the line is 320 bytes long, more than 298: velmora cuts it after byte 299, and the "
       "rest, from \"/a//b//c//d//(A) a//...\" on, becomes question 000 of its own (lexon-000q.html); shorten the "
       "line\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"answer text that is no choice",
       "1//q//go//goes//went//gone//(B) gose//n\r\n",
       "q.txt:1: warning: the answer \"(B) gose\" names (B), but (B) is \"goes\"; make the label and the text "
       "agree\n"
       "q.txt: 1 question, 0 errors, 1 warning\n"},
      {"answer text of another choice",
       "1//q//go//goes//went//gone//(B) went//n\r\n2//q//go//goes//went//gone//(B)&nbsp;went//n\r\n"
       "3//q//go//goes//went//gone//(B)&amp;goes//n\r\n",
       "q.txt:1: warning: the answer \"(B) went\" names (B), but its text is choice (C); make the label and the "
       "text agree\n"
       "q.txt:2: warning: the answer \"(B)&nbsp;went\" names (B), but its text is choice (C); make the label and "
       "the text agree\n"
       "q.txt:3: warning: the answer \"(B)&amp;goes\" names (B), but (B) is \"goes\"; make the label and the text "
       "agree\n"
       "q.txt: 3 questions, 0 errors, 3 warnings\n"},
      {"answers that name no choice",
       "1//q//go//goes//went//gone//E//n\r\n2//q//go//goes//went//gone//kiwi//n\r\n"
       "3//q//go//goes//went//gone//(E) goes//n\r\n",
       "q.txt:1: warning: the answer \"E\" names no choice: it has no label (A) to (D) and is none of the four "
       "choices; begin it with the right choice's label, as in \"(B) goes\"\n"
       "q.txt:2: warning: the answer \"kiwi\" names no choice: it has no label (A) to (D) and is none of the four "
       "choices; begin it with the right choice's label, as in \"(B) goes\"\n"
       "q.txt:3: warning: the answer \"(E) goes\" names no choice: it has no label (A) to (D) and is none of the "
       "four choices; begin it with the right choice's label, as in \"(B) goes\"\n"
       "q.txt: 3 questions, 0 errors, 3 warnings\n"},
      {"curly quotes from Word",
       "1//My grandfather\x92s old car//a//b//c//d//(A) a//n\r\n"
       "2//He said, \x93Hello.\x94//a//b//c//d//(A) a//n\r\n"
       "3//I\x92m here.//a//b\x92s//c//d//(A) a//n\r\n",
       "q.txt:1: error: the question \"...randfather\\x92s old car\" holds byte 0x92, a curly quote from Word, which "
       "the pages show as a wrong character: type ' or \" instead\n"
       "q.txt:2: error: the question \"He said, \\x93Hello.\\x94\" holds byte 0x93, a curly quote from Word, which the "
       "pages show as a wrong character: type ' or \" instead\n"
       "q.txt:2: error: the question \"...d, \\x93Hello.\\x94\" holds byte 0x94, a curly quote from Word, which the "
       "pages show as a wrong character: type ' or \" instead\n"
       "q.txt:3: error: the question \"I\\x92m here.\" holds byte 0x92, a curly quote from Word, which the pages show "
       "as a wrong character: type ' or \" instead\n"
       "q.txt:3: error: choice (B) \"b\\x92s\" holds byte 0x92, a curly quote from Word, which the pages show as a "
       "wrong character: type ' or \" instead\n"
       "q.txt: 3 questions, 5 errors, 0 warnings\n"},
      {"Japanese that became question marks",
       "1//q//a//b//c//d//(A) a//???? ??\r\n",
       "q.txt:1: warning: the note is only question marks, \"???? ??\": Japanese text saved as \"ANSI\" on a "
       "Windows that is not Japanese turns into \"?\"; type the text again and save the file as Shift_JIS\n"
       "q.txt: 1 question, 0 errors, 1 warning\n"},
      {"zero byte",
       "1//q//a//b//c//d//(A) a//no\0te\r\n"s,
       "q.txt:1: error: a zero byte after \"...//b//c//d//(A) a//no\" ends the line for velmora: the rest of the line "
       "is on no page; delete the byte\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"Ctrl-Z before the end",
       line(1) + "2//q//a//b\x1A//c//d//(A) a//n\r\n" + line(3),
       "q.txt:2: error: a Ctrl-Z byte (0x1A) in this line ends the data for velmora: nothing after it reaches a "
       "page; delete it\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"lone CR",
       "1//q//a//b//c//d//(A) a//n\r2//q//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: a CR without LF after \"...a//b//c//d//(A) a//n\" does not end the line for velmora: "
       "\"2//q//a//b//c//d//(A...\" stays part of this question; end every line with CR LF or LF\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"no Shift_JIS character: a row without characters",
       "1//q//a//b//c//d//(A) a//\x85\x40\r\n",
       "q.txt:1: error: byte 0x85 after \".../a//b//c//d//(A) a//\" is no Shift_JIS character: the pages show a "
       "wrong character there; retype that text, or check that the file is saved as Shift_JIS\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"markup never closed",
       "1//Is x<y here?//a//b//c//d//(A) a//n\r\n",
       "q.txt:1: error: the question has a \"<\" that opens markup with no \">\" after it, so the browser shows "
       "nothing of \"<y here?\"; write a \"<\" in text as &lt;\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"empty file",
       "",
       "q.txt:1: warning: the file holds no question: velmora would write an index.html without any; check "
       "that this is the file meant\n"
       "q.txt: 0 questions, 0 errors, 1 warning\n"},
      {"501 questions",
       lines(501),
       "q.txt:501: error: question 501 begins on this line: velmora takes at most 500 questions and refuses the "
       "whole file; split it into files of at most 500 lines\n"
       "q.txt: 501 questions, 1 error, 0 warnings\n"},
  };
  // The same file name is written anew for each case, so the cases do not depend on each other or
  // on their order.
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("q.txt", c.file);
    // The status is the same for errors and for warnings alone: the empty file, with 0 errors and
    // 1 warning, must give kProblemsFound as well. The number 4294967303 is 2^32 + 7, which is why
    // its case expects the page number 007.
    EXPECT_EQ(check({"q.txt"}), kProblemsFound);
    EXPECT_EQ(output_, c.expected);
    // velmora's run reads the file whole first, and takes some looks at the
    // whole file at once; it must find the same.
    EXPECT_EQ(report_of_text(c.file), c.expected);
  }
}

// velmora's run checks the bytes of a file as it reads them; told to read a
// UTF-8 or UTF-16 file as it is (--from shift_jis), it says what that does.
TEST(TextCheckTest, NamesUnconvertedUtfText) {
  // These go through report_of_text alone, because check_main converts such files first: the same
  // two lines after a UTF-8 byte order mark are sound in ChecksAConvertedFileAsVelmoraReadsIt. The
  // UTF-16 cases hold one line but expect 2 questions, since the line feed there is the bytes 0A
  // 00: read byte by byte, the line ends after the 0A, and the zero left over counts as one more
  // line.
  const FaultCase cases[] = {
      {"utf-8",
       line(1) + "2//\xE6\x8E\xA5\xE7\xB6\x9A\xE8\xA9\x9E//a//b//c//d//(A) a//n\r\n",
       "q.txt:2: error: the file is UTF-8, not Shift_JIS: read as it is (--from shift_jis), "
       "\"\xE6\x8E\xA5\xE7\xB6\x9A\xE8\xA9\x9E\" and all other non-ASCII text show as garbage on the pages; leave "
       "--from out, and velmora converts it, or convert it with iconv -f UTF-8 -t CP932, or save it in Notepad as "
       "\"ANSI\"\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"utf-8 byte order mark",
       "\xEF\xBB\xBF" + lines(2),
       "q.txt:1: error: the file begins with a UTF-8 byte order mark, which velmora reads as part of the first "
       "number when it reads the file as it is (--from shift_jis): that question becomes 000 (lexon-000q.html); "
       "leave --from out, and velmora drops the mark as it converts the file, or save the file as Shift_JIS "
       "(Notepad: \"ANSI\")\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"utf-16",
       "\xFF\xFE" "1\0/\0/\0q\0\r\0\n\0"s,
       "q.txt:1: error: the file is UTF-16 (\"Unicode\"), not Shift_JIS: read as it is (--from shift_jis), every "
       "page shows garbage; leave --from out, and velmora converts it, or convert it with iconv -f UTF-16 -t CP932, "
       "or save it in Notepad as \"ANSI\"\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"utf-16 without byte order mark",
       "1\0/\0/\0q\0\r\0\n\0"s,
       "q.txt:1: error: the file is UTF-16 (\"Unicode\"), not Shift_JIS: read as it is (--from shift_jis), every "
       "page shows garbage; leave --from out, and velmora converts it, or convert it with iconv -f UTF-16LE -t "
       "CP932, or save it in Notepad as \"ANSI\"\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(report_of_text(c.file), c.expected);
  }
}

// A sound line in half-width katakana, saved as UTF-8: each letter takes
// three bytes there and one in Shift_JIS, so that the line is longer than
// velmora's pieces as saved (315 bytes), and well within them as converted
// (123 bytes).
std::string katakana_line(int n) {
  // The 90 letters of the note take 270 of the 315 bytes in UTF-8 and 90 of the 123 once
  // converted. The other 45 bytes hold six more letters, which shrink by two bytes each and leave
  // 33.
  std::string note;
  for (int k = 0; k < 90; ++k) note += "\xEF\xBE\x92";
  return std::to_string(n) + "//\xEF\xBD\xB1 ______.//\xEF\xBD\xB2//\xEF\xBD\xB3//\xEF\xBD\xB4//"
         "\xEF\xBD\xB5//(A) \xEF\xBD\xB2//" + note + "\r\n";
}

// A note is no problem: the status must be kAllSound and the summary must say so. The katakana
// lines, 315 bytes each as saved, would be reported as longer than 298 if the limit were applied
// before the conversion, so the case fails when the two steps change places.
TEST_F(CheckTest, ChecksAConvertedFileAsVelmoraReadsIt) {
  const FaultCase cases[] = {
      {"half-width katakana in UTF-8",
       katakana_line(1) + katakana_line(2) + katakana_line(3),
       "q.txt:1: note: the file is UTF-8, which velmora converts to Shift_JIS before it makes the pages: it can "
       "stay as it is, and its lines are checked as converted\n"
       "q.txt: 3 questions, no problems\n"},
      {"UTF-8 with a byte order mark",
       "\xEF\xBB\xBF" + lines(2),
       "q.txt:1: note: the file is UTF-8, which velmora converts to Shift_JIS before it makes the pages: it can "
       "stay as it is, and its lines are checked as converted\n"
       "q.txt: 2 questions, no problems\n"},
      {"UTF-16 with a byte order mark",
       "\xFF\xFE" "1\0/\0/\0q\0/\0a\0/\0b\0/\0c\0/\0d\0/\0(\0A\0)\0 \0a\0/\0n\0\r\0\n\0"s,
       "q.txt:1: note: the file is UTF-16, which velmora converts to Shift_JIS before it makes the pages: it can "
       "stay as it is, and its lines are checked as converted\n"
       "q.txt: 1 question, no problems\n"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("q.txt", c.file);
    EXPECT_EQ(check({"q.txt"}), kAllSound);
    EXPECT_EQ(output_, c.expected);
  }
}

TEST_F(CheckTest, NamesTheSlipsOfAConvertedFileInItsShiftJis) {
  // 問 before the number, in UTF-8; the quotes show the Shift_JIS velmora
  // makes of it, 0x96 0xE2.
  write_file("q.txt", line(1) + "\xE5\x95\x8F" "2//q//a//b//c//d//(A) a//n\r\n" + line(3) + line(3));
  EXPECT_EQ(check({"q.txt"}), kProblemsFound);
  EXPECT_EQ(output_,
            "q.txt:1: note: the file is UTF-8, which velmora converts to Shift_JIS before it makes the pages: it "
            "can stay as it is, and its lines are checked as converted\n"
            "q.txt:2: error: the number field \"\x96\xE2" "2\" has \"\x96\xE2\" before its digits, and velmora "
            "reads a number only at the start of the field: the question becomes 000 (lexon-000q.html); the number "
            "must come first: write \"2\" alone\n"
            "q.txt:4: error: question 003 is already on line 3: this line's pages replace that line's "
            "(lexon-003q.html); give one of them another number\n"
            "q.txt: 4 questions, 2 errors, 0 warnings\n");
}

// The four bytes F0 9F 98 80 carry the bits of 0x1F000 + 0x600, hence the U+1F600 in the message.
// The character is quoted as its UTF-8 bytes, as there is no Shift_JIS form to quote. The refusal
// concerns the whole file, so the sound first line is not counted either and the summary says 0
// questions.
TEST_F(CheckTest, GivesTheRefusalOfAFileThatCannotBeConverted) {
  write_file("q.txt", line(1) + "2//q//a//b//c//d//(A) a//\xF0\x9F\x98\x80\r\n");
  EXPECT_EQ(check({"q.txt"}), kProblemsFound);
  EXPECT_EQ(output_,
            "q.txt:1: note: the file is UTF-8, which velmora converts to Shift_JIS before it makes the pages: it "
            "can stay as it is, and its lines are checked as converted\n"
            "q.txt:2: error: \"\xF0\x9F\x98\x80\" (U+1F600) is a character that Shift_JIS cannot hold, so no page "
            "can show it as it is: type &#x1F600; in its place, which the browser shows as that very character, or "
            "choose another character\n"
            "q.txt: 0 questions, 1 error, 0 warnings\n");
}

TEST_F(CheckTest, ReadsAFileThatIsNotUtf8ThroughoutAsShiftJisAsVelmoraDoes) {
  // Line 1 is UTF-8, line 2 Shift_JIS: velmora converts nothing and says
  // where the UTF-8 breaks off; that is all there is to say of the bytes.
  write_file("q.txt", "1//\xE6\x99\x82//a//b//c//d//(A) a//n\r\n2//\x8E\x9E//a//b//c//d//(A) a//n\r\n");
  EXPECT_EQ(check({"q.txt"}), kProblemsFound);
  EXPECT_EQ(output_,
            "q.txt:2: warning: byte 0x8E is no part of a UTF-8 character, though the file began as UTF-8: velmora "
            "reads the whole file as Shift_JIS, as it is, so its UTF-8 text shows as garbage on the pages; save "
            "the whole file again in one character set, UTF-8 or Shift_JIS (Notepad: \"ANSI\")\n"
            "q.txt: 2 questions, 0 errors, 1 warning\n");
}

// start is a std::string, since several signatures hold zero bytes. looks_like brings its own
// article, because it is set into the middle of the message as it stands.
struct SignatureCase {
  const char* name;
  std::string start;  // the file's first bytes
  const char* looks_like;
};

TEST_F(CheckTest, NamesAFileThatIsNoTextOnce) {
  // The newer Office files are zip archives and are told apart by the folder names inside: xl/,
  // word/ or ppt/. In the xlsx case that name comes only with the second entry, so a look at the
  // first entry alone would call it a plain zip archive. The old Office files share one eight-byte
  // signature and are told apart by a name in two-byte characters further on; a file with neither
  // of the two known names gets the general wording.
  const SignatureCase cases[] = {
      {"xlsx", "PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0[Content_Types].xml...PK\x03\x04xl/workbook.xml"s,
       "an Excel workbook (.xlsx)"},
      {"docx", "PK\x03\x04\x14\0\x06\0word/document.xml"s, "a Word document (.docx)"},
      {"pptx", "PK\x03\x04\x14\0\x06\0ppt/presentation.xml"s, "a PowerPoint presentation (.pptx)"},
      {"zip", "PK\x03\x04\x0A\0\0\0\0\0notes.txt"s, "a zip archive"},
      {"empty zip", "PK\x05\x06\0\0\0\0"s, "a zip archive"},
      {"pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n", "a PDF document"},
      {"png", "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR"s, "a PNG picture"},
      {"jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s, "a JPEG picture"},
      {"gif 87", "GIF87a\x01\0\x01\0"s, "a GIF picture"},
      {"gif 89", "GIF89a\x01\0\x01\0"s, "a GIF picture"},
      {"xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0R\0o\0o\0t\0W\0o\0r\0k\0b\0o\0o\0k\0"s,
       "an Excel 97-2003 workbook (.xls)"},
      {"doc", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0"s,
       "a Word 97-2003 document (.doc)"},
      {"ppt", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0P\0o\0w\0e\0r\0"s, "an old Office file (.xls, .doc or .ppt)"},
  };
  for (const SignatureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines after the signature would each be a finding if it were text.
    write_file("q.txt", c.start + "\r\n\0\r\n1//q\r\n"s);
    // The line appended to each signature has a zero byte, a blank line and too few fields to
    // offer, yet the output must hold one error and 0 questions: once the file is known to be no
    // text, its lines are not looked at.
    EXPECT_EQ(check({"q.txt"}), kProblemsFound);
    EXPECT_EQ(output_, std::string("q.txt:1: error: the file is not text: it looks like ") + c.looks_like +
                           ", of which velmora makes no page; open it in the program that made it and save the "
                           "questions as a text file, one question a line\n"
                           "q.txt: 0 questions, 1 error, 0 warnings\n");
  }
  // One larger than velmora reads, as a PDF with pictures is, is named all the same.
  write_file("q.txt", "%PDF-1.7\n" + std::string(QuestionText::kFileCapacity, '\n'));
  // The first line takes nine bytes, so the file is nine bytes larger than kFileCapacity. The
  // signature has to be recognised before the size is held against the file, or the message would
  // be about the size.
  EXPECT_EQ(check({"q.txt"}), kProblemsFound);
  EXPECT_EQ(output_,
            "q.txt:1: error: the file is not text: it looks like a PDF document, of which velmora makes no page; open "
            "it in the program that made it and save the questions as a text file, one question a line\n"
            "q.txt: 0 questions, 1 error, 0 warnings\n");
}

TEST_F(CheckTest, ReadsTextThatOnlyBeginsLikeASignatureAsText) {
  // Each is one byte short of its signature, or has it after the start.
  write_file("q.txt", "GIF8//q//a//b//c//d//(A) a//n\r\n1//PK\x03\x04 %PDF-//a//b//c//d//(A) a//n\r\n"s);
  EXPECT_EQ(check({"q.txt"}), kProblemsFound);
  EXPECT_EQ(output_,
            "q.txt:1: error: the number field \"GIF8\" has \"GIF\" before its digits, and velmora reads a number "
            "only at the start of the field: the question becomes 000 (lexon-000q.html); the number must come "
            "first: write \"8\" alone\n"
            "q.txt: 2 questions, 1 error, 0 warnings\n");
}

// A file that must pass, with the number of questions that the summary has to give. The count
// matters: a line wrongly dropped or cut would still print no problem.
struct SoundCase {
  const char* name;
  std::string file;
  int questions;
};

// The counterpart of NamesEachMistakeAtItsLine: many of these files stand just on the other side
// of a rule tested there, so that a rule made stricter by mistake is noticed here.
TEST_F(CheckTest, SaysNothingAboutSoundFiles) {
  // Some pairs with the faulty cases: 500 questions against 501; 25 + 273 = 298 bytes against 299;
  // a Ctrl-Z as the last byte against one with text after it; bytes 93 and 92 that begin two-byte
  // characters against the same bytes as lone curly quotes. The bytes C3 BD are two half-width
  // katakana in Shift_JIS and one letter in UTF-8, and the file must be taken as Shift_JIS,
  // without the note that a conversion would print.
  const SoundCase cases[] = {
      {"CR LF", lines(3), 3},
      {"LF", "1//q//a//b//c//d//(A) a//n\n2//q//a//b//c//d//(A) a//n\n", 2},
      {"last line without line end", "1//q//a//b//c//d//(A) a//n\r\n2//q//a//b//c//d//(A) a//n", 2},
      {"single slashes", "1/q/a/b/c/d/(A) a/n\r\n", 1},
      {"blanks beside separators", " 7 // q // a // b // c // d // (A) a // n \r\n", 1},
      {"numbers with gaps, in any order", line(30) + line(10) + line(20), 3},
      {"markup without a slash", "1//Line one<br>line <u>two//a &amp; b//b//c//d//(A) a &amp; b//n\r\n", 1},
      {"punctuation after a number", "1.//q//a//b//c//d//(A) a//n\r\n2)//q//a//b//c//d//(A) a//n\r\n", 2},
      {"a less-than sign before a blank", "1//Is 2 < 3?//a//b//c//d//(A) a//n\r\n", 1},
      {"Shift_JIS text", "1//q//a//b//c//d//(A) a//\x90\xDA\x91\xB1\x8E\x8C \xB6\xC5\r\n", 1},
      {"half-width katakana that read as UTF-8 too", "1//q//a//b//c//d//(A) a//\xC3\xBD\r\n", 1},
      {"exactly 500 questions", lines(500), 500},
      {"an answer that is a label alone", "1//q//a//b//c//d//(C)//n\r\n", 1},
      {"a line of 298 bytes", "1//q//a//b//c//d//(A) a//" + std::string(273, 'n') + "\r\n", 1},
      {"a separator after the note", "1//q//a//b//c//d//(A) a//n//\r\n", 1},
      {"Ctrl-Z as the last byte", lines(2) + "\x1A", 2},
      {"answers named by text, by a letter or a lower-case label",
       "1//q//go//goes//went//gone//goes//n\r\n2//q//go//goes//went//gone//B//n\r\n"
       "3//q//go//goes//went//gone//(b) goes//n\r\n4//q//go//goes//went//gone//C. went//n\r\n", 4},
      {"kanji whose first bytes are those of curly quotes", "1//q//a//b//c//d//(A) a//\x93|\x92u\r\n", 1},
      {"one question mark as a choice", "1//Which ends a question?//.//,//?//!//(C) ?//n\r\n", 1},
      {"the label kept apart from the text by references of a blank",
       "1//q//go//goes//went//gone//(B)&nbsp;goes//n\r\n2//q//go//goes//went//gone//(C)&#160;went//n\r\n"
       "3//q//go//goes//went//gone//(D) &ensp; &#x3000;gone//n\r\n4//q//go//goes//went//gone//(A)&nbsp;&nbsp;go//n\r\n",
       4},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("q.txt", c.file);
    EXPECT_EQ(check({"q.txt"}), kAllSound);
    // The checker writes the noun in the singular for a count of 1, so the expected line has to do
    // the same.
    const char* noun = c.questions == 1 ? " question" : " questions";
    EXPECT_EQ(output_, "q.txt: " + std::to_string(c.questions) + noun + ", no problems\n");
  }
}

// velmora-check --study checks by a study site's rules: a ninth field is
// the explanation, a line up to 2000 bytes with its line end is one
// question, and a longer one makes velmora refuse the file; the usual rules
// still name a ninth field as text on no page.
TEST_F(CheckTest, StudyRulesTakeTheExplanationAndLongLines) {
  // The same bytes serve two cases, with --study and without, so that the difference in the output
  // can come from the option alone.
  const std::string explained = "1//q//go//goes//went//gone//(B) goes//n//goes \x82\xCD\x8E\x4F\x92\x50\x8C\xBB\r\n";
  // 1//q//a//b//c//d//(A) a// is 24 bytes; the line end makes one more.
  const std::string longest = "1//q//a//b//c//d//(A) a//" + std::string(kStudyLineLimit - 25 - 1, 'n') + "\r\n";
  // One letter more than in longest, which makes 2001 with the line end: the shortest line that is
  // refused.
  const std::string too_long = "1//q//a//b//c//d//(A) a//" + std::string(kStudyLineLimit - 25, 'n') + "\r\n";
  // Options are kept apart from the file name, which the loop below adds after them. An empty list
  // means a check by the usual rules.
  struct Case {
    const char* name;
    std::string file;
    std::vector<const char*> options;
    std::string expected;
  };
  // The last line without a line end is built from too_long, which is 2002 bytes long: substr
  // leaves out the first digit and the CR LF, 1999 bytes remain, and the new digit and one more
  // letter bring it to 2001. With no line end to count, the text alone passes the limit. In the
  // case with 5000 letters, 25 + 5000 + 1 gives the 5026 of the message, and the line still counts
  // as one question, so the summary says 2.
  const Case cases[] = {
      {"an explanation", explained, {"--study"}, "q.txt: 1 question, no problems\n"},
      {"an explanation by the usual rules", explained, {},
       "q.txt:1: error: 9 fields instead of 8: \"goes \x82\xCD\x8E\x4F\x92\x50\x8C\xBB\" after the note is on no "
       "page; remove it, or write a slash inside a field as &#47;\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"eight fields", line(1), {"--study"}, "q.txt: 1 question, no problems\n"},
      {"text after the explanation", "1//q//a//b//c//d//(A) a//n//why//more\r\n", {"--study"},
       "q.txt:1: error: 10 fields instead of 9: \"more\" after the explanation is on no page; remove it, or write "
       "a slash inside a field as &#47;\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
      {"a line of 2000 bytes with its line end", longest + line(2), {"--study"},
       "q.txt: 2 questions, no problems\n"},
      {"a line of 2001 bytes with its line end", too_long + line(2), {"--study"},
       "q.txt:1: error: the line is 2001 bytes long with its line end, more than 2000: velmora --study refuses "
       "the whole file; shorten the line or split the question\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"a last line of 2001 bytes without a line end", line(1) + "2" + too_long.substr(1, too_long.size() - 3) + "n",
       {"--study"},
       "q.txt:2: error: the line is 2001 bytes long with its line end, more than 2000: velmora --study refuses "
       "the whole file; shorten the line or split the question\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"a line longer than the pieces velmora reads is still one question",
       "1//q//a//b//c//d//(A) a//" + std::string(5000, 'n') + "\r\n" + line(2), {"--study"},
       "q.txt:1: error: the line is 5026 bytes long with its line end, more than 2000: velmora --study refuses "
       "the whole file; shorten the line or split the question\n"
       "q.txt: 2 questions, 1 error, 0 warnings\n"},
      {"a full-width label", "1//q//go//goes//went//gone//\x82\x61//n\r\n", {"--study"},
       "q.txt: 1 question, no problems\n"},
      {"a curly quote in the explanation", "1//q//a//b//c//d//(A) a//n//Tom\x92s car\r\n", {"--study"},
       "q.txt:1: error: the explanation \"Tom\\x92s car\" holds byte 0x92, a curly quote from Word, which the pages "
       "show as a wrong character: type ' or \" instead\n"
       "q.txt: 1 question, 1 error, 0 warnings\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file("q.txt", c.file);
    std::vector<const char*> arguments = c.options;
    arguments.push_back("q.txt");
    // Sound and faulty files share this loop, so what is compared is the printed text, whose
    // summary tells them apart.
    check(arguments);
    EXPECT_EQ(output_, c.expected);
  }
}

TEST_F(CheckTest, CountsALineThatVelmoraCutsAsOneLine) {
  write_file("q.txt", "1//q//a//b//c//d//(A) a//" + std::string(700, 'n') + "\r\n" + line(2) + "\r\n");
  EXPECT_EQ(check({"q.txt"}), kProblemsFound);
  EXPECT_EQ(output_,
            "q.txt:1: error: the line is 725 bytes long, more than 298: velmora cuts it every 299 bytes, and the "
            "rest, from \"nnnnnnnnnnnnnnnnnnnn...\" on, becomes 2 questions of their own; shorten the line\n"
            "q.txt:3: error: blank line: it becomes question 000 (lexon-000q.html), a page of \"(null)\" fields, "
            "and the NEXT of line 2 leads to it; delete the line\n"
            "q.txt: 5 questions, 2 errors, 0 warnings\n");
}

// Ties the sample to the rules of the checker. A question added to or removed from
// examples/questions.txt needs the 30 below changed with it. The path is expected in the output
// just as it was given, directory and all.
TEST_F(CheckTest, TheBundledSampleIsClean) {
  const std::string sample = VELMORA_SOURCE_DIR "/examples/questions.txt";
  EXPECT_EQ(check({sample.c_str()}), kAllSound);
  EXPECT_EQ(output_, sample + ": 30 questions, no problems\n");
}

// The unreadable names stand between two readable ones, so the test fails if the run stops at the
// first of them. bad.txt alone would give kProblemsFound; kNotChecked has to win over it, since
// part of what was asked for was not looked at.
TEST_F(CheckTest, ChecksTheOtherFilesWhenOneCannotBeRead) {
  write_file("good.txt", lines(2));
  write_file("bad.txt", "1//q\r\n");
  fs::create_directory("folder");
  // Opening a pipe for reading normally waits until something opens it for writing, which nothing
  // here does. The checker therefore has to find out what kind of file it is without getting
  // stuck, or the test would hang. ASSERT stops the test when the pipe cannot be made, as the
  // expected text would then be wrong.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  EXPECT_EQ(check({"good.txt", "missing.txt", "folder", "pipe", "bad.txt"}), kNotChecked);
  EXPECT_EQ(output_,
            "good.txt: 2 questions, no problems\n"
            "missing.txt: cannot be opened: No such file or directory\n"
            "folder: cannot be read: it is a directory\n"
            "pipe: cannot be read: not a regular file, which velmora refuses\n"
            "bad.txt:1: error: 2 fields instead of 8: choice (A) to the note show \"(null)\"; separate the fields "
            "with \"//\"\n"
            "bad.txt: 1 question, 1 error, 0 warnings\n");
}

// The sound file after the faulty one shows that the status is the worst of all files and not that
// of the last. It is the same file as the first, and a name given twice is checked and reported
// twice.
TEST_F(CheckTest, ReportsEveryFileAndTheWorstStatus) {
  write_file("good.txt", lines(1));
  write_file("slip.txt", "1//q//go//goes//went//gone//(A) goes//n\r\n");
  EXPECT_EQ(check({"good.txt", "slip.txt", "good.txt"}), kProblemsFound);
  EXPECT_EQ(output_,
            "good.txt: 1 question, no problems\n"
            "slip.txt:1: warning: the answer \"(A) goes\" names (A), but its text is choice (B); make the label "
            "and the text agree\n"
            "slip.txt: 1 question, 0 errors, 1 warning\n"
            "good.txt: 1 question, no problems\n");
}

// Covers the arguments that are no file names. --version and --help count as success, a command
// line without a file or with an unknown option as kNotChecked, and the files are not looked at in
// any of these cases.
TEST_F(CheckTest, CommandLine) {
  EXPECT_EQ(check({"--version"}), kAllSound);
  EXPECT_EQ(output_, std::string("velmora-check (") + kTitleText + ")\n");
  EXPECT_EQ(check({"--help"}), kAllSound);
  // Asks whether the output begins with this line: rfind with position 0 can match only at the
  // very start and returns 0 when it does. The rest of the help text can change without touching
  // the test.
  EXPECT_EQ(output_.rfind("Usage: velmora-check FILE...\n", 0), 0u);
  EXPECT_EQ(check({}), kNotChecked);
  EXPECT_EQ(output_, "Usage: velmora-check FILE...  (velmora-check --help tells more)\n");
  EXPECT_EQ(check({"-x", "q.txt"}), kNotChecked);
  EXPECT_EQ(output_, "Unknown option -x\nUsage: velmora-check FILE...  (velmora-check --help tells more)\n");
  write_file("-q.txt", lines(1));
  // After a bare -- every argument is a file name, so one that begins with a dash can be checked.
  // Without it the name would be taken for an unknown option, as -x is above.
  EXPECT_EQ(check({"--", "-q.txt"}), kAllSound);
  EXPECT_EQ(output_, "-q.txt: 1 question, no problems\n");
  // The option is found although it stands after a file name. The file does not exist, yet the
  // status is kAllSound and nothing is said about it, so the options are dealt with before any
  // file is opened.
  EXPECT_EQ(check({"missing.txt", "--version"}), kAllSound) << "an option after a file";
  EXPECT_EQ(output_, std::string("velmora-check (") + kTitleText + ")\n");
  // The -- itself is no file, so nothing is left to check and the usage line is printed as for an
  // empty command line.
  EXPECT_EQ(check({"--"}), kNotChecked);
  EXPECT_EQ(output_, "Usage: velmora-check FILE...  (velmora-check --help tells more)\n");
  EXPECT_EQ(check({"--version", "-x"}), kNotChecked) << "an unknown option wins, wherever it stands";
  EXPECT_EQ(output_, "Unknown option -x\nUsage: velmora-check FILE...  (velmora-check --help tells more)\n");
}

// The printf conversions of text, in order: "%03d", "%s", ...
std::vector<std::string> conversions(const char* text) {
  std::vector<std::string> found;
  // Each round starts at the next percent sign after the conversion just taken. Since both
  // characters of a doubled percent sign are consumed together, the second is not mistaken for the
  // start of another conversion.
  for (const char* p = std::strchr(text, '%'); p != nullptr; p = std::strchr(p, '%')) {
    // Counts the percent sign and the digits and l's after it; the conversion letter is the one
    // character more taken below. For %03d, strspn gives 2, length is 3 and four characters are
    // copied. A text must therefore not end in a lone percent sign, as there would be no letter to
    // take.
    const std::size_t length = 1 + std::strspn(p + 1, "0123456789l");
    found.emplace_back(p, length + 1);
    p += length + 1;
  }
  return found;
}

// printf matches values to conversions by position alone and cannot tell when a type is wrong. A
// translation that swaps a %s and a %d, or leaves one out, would read the wrong arguments, and
// only for readers of that language.
TEST(CatalogueTest, BothLanguagesOfAnEntryTakeTheSameConversions) {
  // Runs up to kCount, so an entry added before it is covered without a change here. SCOPED_TRACE
  // prints the number of the entry, which the comparison alone would not tell.
  for (int k = 0; k < static_cast<int>(Message::kCount); ++k) {
    SCOPED_TRACE(k);
    const auto message = static_cast<Message>(k);
    EXPECT_EQ(conversions(message_text(message, Language::kJapanese)),
              conversions(message_text(message, Language::kEnglish)));
  }
}

TEST_F(CheckTest, ReportsInJapanese) {
  write_file("q.txt", "1//q//go//goes//went//gone//(B) went//n\r\n1//q//a//b//c//d//(A) a//n\r\n");
  write_file("good.txt", lines(1));
  // Written as UTF-8, which is also how the Japanese in the expected text of this source is
  // stored, so the two can be compared directly.
  const ReportStyle japanese{Language::kJapanese, Charset::kUtf8};
  EXPECT_EQ(check({"q.txt", "good.txt", "missing.txt"}, japanese), kNotChecked);
  // Only the messages are translated. The file name, the line number and the words error and
  // warning keep their form, as does the reason the system gives for missing.txt. That file also
  // decides the status, although q.txt has an error.
  EXPECT_EQ(output_,
            "q.txt:1: warning: 答え \"(B) went\" は (B) を指していますが、その語句は選択肢 (C) のものです。記号と"
            "語句を合わせてください\n"
            "q.txt:2: error: 問題 001 は 1 行目にもあります。この行のページがその行のページ (lexon-001q.html) を"
            "上書きします。どちらかの番号を変えてください\n"
            "q.txt: 2 問、エラー 1 件、警告 1 件\n"
            "good.txt: 1 問、誤りはありません\n"
            "missing.txt: 開けません: No such file or directory\n");
}

TEST_F(CheckTest, ReportsInJapaneseOnAUtf8Console) {
  // The quoted Shift_JIS of the file reads as UTF-8 like the rest of the line.
  write_file("q.txt", "\x96\xE2" "4//q//a//b//c//d//(A) a//\x8E\x9E\x90\xA7\r\n");
  // With the default style the quoted bytes come out as they are in the file, as
  // NamesEachMistakeAtItsLine expects. Here they have to be converted from 96 E2 to the UTF-8 of
  // the same character, or one line of output would mix two encodings.
  EXPECT_EQ(check({"q.txt"}, {Language::kJapanese, Charset::kUtf8}), kProblemsFound);
  EXPECT_EQ(output_,
            "q.txt:1: error: 番号の欄 \"問4\" では、数字の前に \"問\" があります。velmora は欄の先頭の数字しか番号として"
            "読まないため、この問題は 000 (lexon-000q.html) になります。番号は先頭に書く必要があります。\"4\" だけを"
            "書いてください\n"
            "q.txt: 1 問、エラー 1 件、警告 0 件\n");
}

TEST_F(CheckTest, ReportsInJapaneseOnAShiftJisConsole) {
  write_file("q.txt", lines(1));
  EXPECT_EQ(check({"q.txt"}, {Language::kJapanese, Charset::kShiftJis}), kAllSound);
  // "q.txt: 1 問、誤りはありません", typed as its Shift_JIS bytes.
  EXPECT_EQ(output_, "q.txt: 1 \x96\xE2\x81\x41\x8C\xEB\x82\xE8\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\n");
}

// The catalogue is kept in UTF-8, so a character outside Shift_JIS would go unnoticed until a
// message was shown on a Shift_JIS console. This finds it for every entry, including those no
// other test prints.
TEST(CatalogueTest, EveryJapaneseEntryHasAShiftJisForm) {
  for (int k = 0; k < static_cast<int>(Message::kCount); ++k) {
    SCOPED_TRACE(k);
    const char* text = message_text(static_cast<Message>(k), Language::kJapanese);
    char converted[CatalogueText::kCapacity];
    // One byte of the buffer is held back, which leaves room for a terminating zero, so an entry
    // that would fill CatalogueText::kCapacity completely fails as well.
    const ShiftJisConversion conversion =
        convert_to_shift_jis(TextEncoding::kUtf8, text, std::strlen(text), converted, sizeof converted - 1);
    // On a failure the message adds conversion.utf8, to help find the character in a long text.
    EXPECT_EQ(conversion.fault, ConversionFault::kNone) << conversion.utf8;
  }
  // The names of the fields are looked up apart from the messages they are set into, so the loop
  // above does not reach them.
  for (int field = 0; field < kFieldsPerLine; ++field) {
    const char* name = field_name(field, Language::kJapanese);
    char converted[CatalogueText::kCapacity];
    EXPECT_EQ(convert_to_shift_jis(TextEncoding::kUtf8, name, std::strlen(name), converted, sizeof converted).fault,
              ConversionFault::kNone);
  }
}

// A locale name as the environment may give it, null when there is none, and the style that has to
// follow from it.
struct LocaleCase {
  const char* locale;
  Language language;
  Charset charset;
};

TEST(ConsoleStyleTest, JapaneseOnlyUnderAJapaneseLocaleItCanWrite) {
  // A Japanese locale gives Japanese only when its character set is one the checker can write:
  // eucJP is not, and a bare ja_JP names none, so both fall back to English. The spellings UTF-8
  // and utf8 count alike, and a modifier after the @ changes nothing. English goes with kShiftJis
  // even under en_US.UTF-8, so the charset has to be compared in the English cases too.
  const LocaleCase cases[] = {
      {"ja_JP.UTF-8", Language::kJapanese, Charset::kUtf8},
      {"ja_JP.utf8", Language::kJapanese, Charset::kUtf8},
      {"ja_JP.UTF-8@cjknarrow", Language::kJapanese, Charset::kUtf8},
      {"ja_JP.SJIS", Language::kJapanese, Charset::kShiftJis},
      {"ja_JP.PCK", Language::kJapanese, Charset::kShiftJis},
      {"ja_JP.eucJP", Language::kEnglish, Charset::kShiftJis},
      {"ja_JP", Language::kEnglish, Charset::kShiftJis},
      {"en_US.UTF-8", Language::kEnglish, Charset::kShiftJis},
      {"C.UTF-8", Language::kEnglish, Charset::kShiftJis},
      {"", Language::kEnglish, Charset::kShiftJis},
      {nullptr, Language::kEnglish, Charset::kShiftJis},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.locale == nullptr ? "(none)" : c.locale);
    const ReportStyle style = style_of_locale(c.locale);
    EXPECT_EQ(style.language, c.language);
    EXPECT_EQ(style.charset, c.charset);
  }
}

// reads_as_utf8 is asked once, after the last piece, while a fault belongs to the piece in which
// it was found. That is why the fault is given as two numbers, the piece and the offset within
// that piece.
struct EncodingCase {
  const char* name;
  std::vector<std::string> pieces;  // one line, fed piece by piece
  std::size_t fault_piece;          // the piece with the first fault, or kNone
  // Counted from the start of the faulty piece and not of the line; it has no meaning when
  // fault_piece is kNone.
  std::size_t fault_offset;
  bool utf8;
};

TEST(LineEncodingTest, FindsTheFirstByteThatIsNoShiftJisCharacter) {
  constexpr std::size_t kNone = LineEncoding::kNone;
  // Offsets name the first byte of the bad character. In the lead byte case 3 + 21 bytes come
  // before it, so it is 24, and in the second piece twelve letters give 12. The six UTF-8 bytes
  // after 1// read as a pair, a katakana, a pair and then a lead byte with the line end after it:
  // 3 + 5 = 8. C3 BD reads well as Shift_JIS and is not called UTF-8, while the three bytes E6 8E
  // A5 are, although they hold no fault.
  const EncodingCase cases[] = {
      {"ASCII", {"1//plain text, long enough for whole words\n"}, kNone, 0, false},
      {"kanji and half-width katakana", {"1//\x90\xDA\x91\xB1\x8E\x8C \xB6\xC5\n"}, kNone, 0, false},
      {"half-width katakana that read as two-byte UTF-8 too", {"1//\xC3\xBD\n"}, kNone, 0, false},
      {"two-byte UTF-8 that is no Shift_JIS", {"1//\xC3\xA9\xC3\x80\n"}, 0, 6, true},
      {"a character across two pieces", {"1//abc\x90", "\xDA\n"}, kNone, 0, false},
      {"a lead byte before the line end", {"1//more than eight bytes\x90\n"}, 0, 24, false},
      {"a lead byte before a slash", {"1//\x90/x\n"}, 0, 3, false},
      {"a byte no character begins with", {"1//ab", "cdefghijklmn\xFD\n"}, 1, 12, false},
      {"a row without characters", {"1//\x85\x40\n"}, 0, 3, false},
      {"UTF-8, which breaks as Shift_JIS at its last byte", {"1//\xE6\x8E\xA5\xE7\xB6\x9A\n"}, 0, 8, true},
      {"UTF-8 across two pieces", {"1//\xE6\x8E", "\xA5\n"}, kNone, 0, true},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    LineEncoding encoding;
    // Called once for each line and not for each piece: a character cut in two by the end of a
    // piece must be put together from what the object remembers.
    encoding.start_line();
    std::size_t fault_piece = kNone;
    std::size_t fault_offset = 0;
    for (std::size_t k = 0; k < c.pieces.size(); ++k) {
      // The pieces after a fault are still fed, because the answer of reads_as_utf8 below is about
      // the whole line. The condition that follows keeps the first fault from being overwritten by
      // a later one.
      const std::size_t fault = encoding.feed(c.pieces[k].data(), c.pieces[k].size());
      if (fault != kNone && fault_piece == kNone) {
        fault_piece = k;
        fault_offset = fault;
      }
    }
    EXPECT_EQ(fault_piece, c.fault_piece);
    // Without an expected fault the offset is 0 on both sides and says nothing, so it is left out.
    if (c.fault_piece != kNone) {
      EXPECT_EQ(fault_offset, c.fault_offset);
    }
    EXPECT_EQ(encoding.reads_as_utf8(), c.utf8);
  }
}

// ascii_run tests many bytes at a time and the last ones as a chunk that
// overlaps those before, so the first byte past ASCII is put at every place
// of texts of every length around the sizes it steps by. Each text is a
// buffer of its own length, so that the sanitizer build sees a read past it.
TEST(AsciiRunTest, StopsAtTheFirstBytePastAsciiWhereverItIs) {
  constexpr std::size_t kLongest = 140;  // two blocks of 64 bytes, and part of a third
  for (std::size_t n = 0; n <= kLongest; ++n) {
    // at runs up to n itself, which stands for a text of ASCII alone: no byte is replaced and the
    // whole length must be returned. With n = 0 that is the single case tried, a call with no
    // bytes at all.
    for (std::size_t at = 0; at <= n; ++at) {
      std::vector<char> text(n, 'a');
      // 80 and FF are the lowest and the highest byte past ASCII. Taking turns by the place, they
      // catch a test that looks at another bit than the top one. The bytes behind the replaced one
      // stay ASCII, so nothing later in the text can stop the run instead.
      if (at < n) text[at] = static_cast<char>(at % 2 == 0 ? 0x80 : 0xFF);
      // ASSERT, because there are about ten thousand combinations (141 * 142 / 2 = 10011), and one
      // mistake would otherwise fill the log with its repetitions.
      ASSERT_EQ(ascii_run(text.data(), n), at) << "length " << n << ", first byte past ASCII at " << at;
    }
  }
}

// The splitter's rules a byte at a time, for the n bytes at piece: the text
// ends at the first zero; a field is a run of other bytes than slashes, and
// the slashes after it are its separator; a field past the eighth (or the
// ninth) that holds more than blanks is extra text.
struct ExpectedField {
  // Offsets from the start of the piece, with end one past the last byte. slashes is the length of
  // the run right after the field and stays 0 when the text ends there.
  std::size_t begin;
  std::size_t end;
  int slashes;
};
// Holds all fields however many there are, while a FieldScan keeps the first kKept and merely
// counts the rest. end is where the text stops: at the first zero, or at the piece's length when
// it has none.
struct ExpectedScan {
  std::vector<ExpectedField> fields;
  std::size_t end = 0;
  bool extra_text = false;
  bool study_extra_text = false;
};
ExpectedScan scan_of(const char* piece, std::size_t n) {
  // The bytes that do not count as text when a field past the eighth is judged. The CR and LF of a
  // line end are among them, so a separator after the last field, with the line end behind it,
  // makes a further field but no extra text.
  const std::string_view blanks(" \t\n\v\f\r");
  ExpectedScan scan;
  // For /a//b the first slash is skipped, a becomes [1, 2) and collects two slashes, b becomes [4,
  // 5) with none, and the end is 5. Each round moves i on, since a byte that is neither a zero nor
  // a slash makes a field of at least one byte. The expected results come from this loop, so a
  // change in the splitting rules has to be made here as well.
  std::size_t i = 0;
  while (i < n && piece[i] != '\0') {
    if (piece[i] == '/') {
      if (!scan.fields.empty()) ++scan.fields.back().slashes;  // leading slashes belong to no field
      ++i;
      continue;
    }
    std::size_t end = i;
    bool blank = true;
    for (; end < n && piece[end] != '\0' && piece[end] != '/'; ++end)
      if (blanks.find(piece[end]) == std::string_view::npos) blank = false;
    // The index that this field is about to get, so k >= 8 means the ninth field or a later one,
    // and k >= 9 the tenth or later. Under study rules the ninth is the explanation, which is why
    // there are two flags. Once set, neither is taken back by a blank field that follows.
    const std::size_t k = scan.fields.size();
    if (k >= 8 && !blank) scan.extra_text = true;
    if (k >= 9 && !blank) scan.study_extra_text = true;
    scan.fields.push_back({i, end, 0});
    i = end;
  }
  scan.end = i;
  return scan;
}
std::vector<ExpectedField> fields_of(const char* piece, std::size_t n) { return scan_of(piece, n).fields; }

// Where scan, made of the n bytes at piece, differs from what scan_of
// expects, down to the members past the last field; empty when it does not.
std::string difference(const FieldScan& scan, const char* piece, std::size_t n) {
  const ExpectedScan expected = scan_of(piece, n);
  // Turns a pointer into an offset for the message. Null is handled apart, because it is what an
  // absent field holds and no distance can be taken from it.
  const auto offset = [piece](const char* p) { return p == nullptr ? std::string("null") : std::to_string(p - piece); };
  // The coarse results come first: with a wrong end or count, the differences in single fields
  // would only be consequences. For an empty text piece is null and expected.end is 0, so end has
  // to be null too.
  if (scan.end != piece + expected.end) return "end at " + offset(scan.end);
  if (scan.count != static_cast<int>(expected.fields.size())) return "count " + std::to_string(scan.count);
  if (scan.extra_text != expected.extra_text) return "extra_text";
  if (scan.study_extra_text != expected.study_extra_text) return "study_extra_text";
  // Goes through all the places a FieldScan has and not just those in use, so that what an earlier
  // scan left behind the last field is found. Fields beyond kKept are covered by the count and the
  // two flags alone.
  for (std::size_t k = 0; k < static_cast<std::size_t>(FieldScan::kKept); ++k) {
    const std::string_view field = scan.fields[k];
    const std::string at = "field " + std::to_string(k) + ": ";
    if (k >= expected.fields.size()) {
      // An absent field must have a null pointer and not just no length, since callers can tell by
      // it that the field is not there; its separator must be 0.
      if (field.data() != nullptr || !field.empty() || scan.separator[k] != 0) return at + "not absent";
      continue;
    }
    const ExpectedField& want = expected.fields[k];
    // Compares the address and the length, not the characters: the field has to be a view into the
    // piece itself, and the same letters found elsewhere in it would be wrong.
    if (field.data() != piece + want.begin || field.size() != want.end - want.begin)
      return at + offset(field.data()) + " to " + offset(end_of(field));
    if (scan.separator[k] != want.slashes) return at + std::to_string(scan.separator[k]) + " slashes after it";
  }
  return "";
}

// Where scan_fields of text, copied into a buffer of its own length so that
// the sanitizer build sees any read past it, differs from scan_of; an
// empty text has no buffer at all. The scans made in place are made over
// one that every member of has set otherwise, so that none may be left
// over, and a text without zeros is scanned once more as one.
std::string difference_in_copy(const std::string& text, std::vector<char>& copy) {
  // The vector belongs to the caller, so that thousands of pieces do not each need a new one. It
  // is then asked to give up spare capacity, since a read into spare room would still lie within
  // the allocation and go unseen.
  copy.assign(text.begin(), text.end());
  copy.shrink_to_fit();
  const char* const piece = copy.empty() ? nullptr : copy.data();
  const std::string returned = difference(scan_fields(piece, copy.size()), piece, copy.size());
  if (!returned.empty()) return returned;
  static const char kFull[] = "1//2//3//4//5//6//7//8//9//10//11";
  // Eleven filled fields set the count to 11 and both flags to true, and leave text in the kept
  // places. Whatever the scan under test fails to write therefore differs from what a short piece
  // expects, where a fresh and empty FieldScan would hide the omission.
  FieldScan in_place = scan_fields(kFull, std::strlen(kFull));
  scan_fields(piece, copy.size(), in_place);
  const std::string made_in_place = difference(in_place, piece, copy.size());
  if (!made_in_place.empty()) return "in place: " + made_in_place;
  // A piece without zeros may be scanned as such.
  if (std::find(copy.begin(), copy.end(), '\0') != copy.end()) return "";
  // A new scan of kFull rather than in_place again: that one already holds the right answer for
  // this piece, and a member left unwritten would pass unnoticed. The true below promises that the
  // piece has no zero, which the search above has made sure of.
  FieldScan told = scan_fields(kFull, std::strlen(kFull));
  scan_fields(piece, copy.size(), told, true);
  const std::string without_zeros = difference(told, piece, copy.size());
  return without_zeros.empty() ? "" : "without zeros: " + without_zeros;
}

// scan_fields looks at many bytes at once and copies out or shifts the last
// ones, so pieces are made to put the edges of fields, runs of slashes and
// zeros at the places where that changes: the ends of pieces of those
// lengths, runs that cross the steps it takes, fields past the tenth.
TEST(FieldScanTest, SplitsAsAByteLoopDoes) {
  // The cases with zeros carry the s suffix, as the std::string would otherwise end at the zero
  // and the bytes after it would not be tested. The digits stand for fields by their number, so it
  // can be read off which of them are past the eighth or the ninth.
  std::vector<std::string> pieces = {
      "", "/", "//////", "/a", "a/", "/a/", "a", "a//b", "//a//b//",
      "1//q//a//b//c//d//(A) a//n\n", "\n",
      "\0"s, "a\0b"s, "/\0a"s, "a//\0"s, "a/\0/b"s, "a\0/b/c"s, "\0/a/b"s, "//a//b\0"s,
      "1/2/3/4/5/6/7/8/9/10/11/12",
      "1/2/3/4/5/6/7/8/ \t/ /\r\n",   // blanks past the eighth: no extra text
      "1/2/3/4/5/6/7/8/9/ \n",          // text in the ninth only
      "1/2/3/4/5/6/7/8/ /x\n",          // text in the tenth only
      "1/2/3/4/5/6/7/8/ / /x",          // text in the twelfth only, past the kept ones
      "1/2/3/4/5/6/7/8/ /\0x"s,        // ... but after the text's end
      "1//2//3//4//5//6//7//8//9//10//11//12//13//14//15//16//17//18//19//20//21//22//23//24//25//26",
  };
  // The lengths lie on both sides of 16, 32, 64 and 128. Where a mark is added at one end, a
  // letter is taken away first, so that the piece keeps exactly n bytes and the mark is its first
  // or its last.
  for (const std::size_t n : {1, 2, 14, 15, 16, 17, 30, 31, 32, 33, 62, 63, 64, 65, 66, 127, 128, 129}) {
    const std::string run(n, 'x');
    pieces.push_back(run);
    pieces.push_back(run.substr(1) + "/");
    pieces.push_back("/" + run.substr(1));
    // The zero is the last byte inside the piece, so the text must end one byte before the piece
    // does.
    pieces.push_back(run.substr(1) + '\0');
    pieces.push_back(std::string(n, '/'));
  }
  // Runs of up to 40 slashes started close to 16, 32 and 64 cross those places at many different
  // points, and a run longer than 32 can fill a whole step. The four forms put a field, nothing, a
  // zero or another field after the run.
  for (std::size_t slashes = 1; slashes <= 40; ++slashes) {
    for (const std::size_t before : {0, 1, 14, 15, 16, 30, 31, 32, 62, 63, 64}) {
      const std::string run(slashes, '/');
      pieces.push_back(std::string(before, 'a') + run + "b");
      pieces.push_back(std::string(before, 'a') + run);
      pieces.push_back(std::string(before, 'a') + run + '\0' + "b/c");
      // The number of letters evens out the first field: for before up to 63 the two add up to 70,
      // so the second run begins at 70 + slashes whatever came first. With 64 before it, 70
      // letters follow and it begins 64 later, at the same place of the next block. Both runs must
      // be counted in full and apart from each other.
      pieces.push_back(std::string(before, 'a') + run + std::string(70 - before % 64, 'b') + run + "c");
    }
  }
  std::vector<char> copy;
  for (const std::string& piece : pieces) {
    // The size is printed as well, since a run of sixty-odd slashes cannot be counted by eye and a
    // zero may not show.
    ASSERT_EQ(difference_in_copy(piece, copy), "") << '"' << piece << "\" of " << piece.size() << " bytes";
  }
}

// And pieces made at random from a fixed seed, of the bytes that matter to
// the splitter and a few others, up to the longest a study site reads.
TEST(FieldScanTest, SplitsRandomPiecesAsAByteLoopDoes) {
  // An array of characters and not a string, so sizeof gives its 15 elements without a terminating
  // zero added. Repetition sets the weights: a slash comes up about 4 times in 15, which makes
  // short fields and many runs of more than one slash.
  constexpr char kBytes[] = {'/', '/', '/', '/', 'a', 'a', 'a', ' ', '\t', '\n', '\r', '1', '\0', '\x81', '\xFF'};
  constexpr int kPieces = 4000;
  // The output of mt19937 for a given seed is laid down by the standard, and the numbers are used
  // through the remainder and not through a distribution, whose results may differ between
  // libraries. A failing piece number thus means the same piece everywhere.
  std::mt19937 random(20261225);
  std::vector<char> copy;
  std::string piece;
  for (int i = 0; i < kPieces; ++i) {
    // Most pieces are as long as a line, some as long as a study site takes;
    // zeros are rarer than the other bytes, so that most pieces go on past them.
    const std::size_t longest = i % 10 == 0 ? kStudyBufferSize : 300;
    const std::size_t length = random() % (longest + 1);
    // One piece in four may hold zeros. With one chance in 15 for each byte, its text ends after
    // about fifteen bytes on average, so the other three quarters are what tests long texts. They
    // also reach the last scan of difference_in_copy, which is left out when there is a zero.
    const bool zeros = i % 4 == 0;
    piece.clear();
    while (piece.size() < length) {
      char byte = kBytes[random() % sizeof kBytes];
      // A zero is replaced rather than drawn again, so each byte still takes exactly one random
      // number.
      if (byte == '\0' && !zeros) byte = 'b';
      piece.push_back(byte);
    }
    ASSERT_EQ(difference_in_copy(piece, copy), "") << "piece " << i << " of " << length << " bytes";
  }
}

// scan_fields looks for a field's end sixteen bytes at a time, and at the
// last bytes of a piece as the sixteen that end with them, so a slash, and
// after it another slash or a zero, are put at every place of pieces of
// every length around that size. Each piece is a buffer of its own length
// and its zero, so that the sanitizer build sees a read past it.
TEST(FieldScanTest, FindsAFieldsEndWhereverItIs) {
  // More than twice sixteen, so that pieces with two full steps and a shorter rest are among those
  // tried.
  constexpr std::size_t kLongest = 40;
  for (std::size_t n = 1; n <= kLongest; ++n) {
    // Starts at 1, so that there is a field in front of the slash in every piece.
    for (std::size_t first = 1; first < n; ++first) {
      // Begins at first itself, where the mark takes the place of the slash: a slash changes
      // nothing, and a zero leaves one field without a separator. One place further on, the mark
      // makes a run of two slashes or a zero right behind one.
      for (std::size_t at = first; at < n; ++at) {
        for (const char mark : {'/', '\0'}) {
          std::vector<char> piece(n + 1, 'a');
          // Lies outside the n bytes that are scanned. It ends the piece as a line in memory would
          // be ended, and must not be counted as part of the text.
          piece[n] = '\0';
          piece[first] = '/';
          piece[at] = mark;
          const FieldScan scan = scan_fields(piece.data(), n);
          const std::vector<ExpectedField> expected = fields_of(piece.data(), n);
          const std::string where = "length " + std::to_string(n) + ", slash at " + std::to_string(first) +
                                    ", " + (mark == '/' ? "slash" : "zero") + " at " + std::to_string(at);
          // The search stops short of the last element, the zero that does not belong to the
          // piece. When no zero is found, it returns that place, whose offset is n, so the one
          // expression gives the expected end in both cases.
          ASSERT_EQ(scan.end - piece.data(), std::find(piece.begin(), piece.end() - 1, '\0') - piece.begin())
              << where;
          // Has to hold before the fields are compared one by one, since the loop goes by the
          // expected number. With two marks at most, there are no more than three.
          ASSERT_EQ(scan.count, static_cast<int>(expected.size())) << where;
          for (std::size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(scan.fields[k].data() - piece.data(), static_cast<std::ptrdiff_t>(expected[k].begin)) << where;
            ASSERT_EQ(end_of(scan.fields[k]) - piece.data(), static_cast<std::ptrdiff_t>(expected[k].end)) << where;
            ASSERT_EQ(scan.separator[k], expected[k].slashes) << where;
          }
        }
      }
    }
  }
}

// The separator a line is taken to use decides which slash run is named as
// the one that split a field or made an empty one, so a tie must not be
// settled by the order of the runs.
TEST(UsualSeparatorTest, IsTheCommonestRunAndTheShorterOnATie) {
  // The last field has no slashes after it, and that 0 does not count as a run. In 1/q/a//b//c
  // there are two runs of one and two of two, so the shorter, 1, is taken. A single slash among
  // five or more double ones does not change the result, and a piece without a slash gives 0.
  const struct {
    const char* piece;
    int usual;
  } cases[] = {
      {"1//q//a//b//c//d//(A) a//n", 2},
      {"1//q//a/b//c//d//(A) a//n", 2},
      {"1/q/a//b//c", 1},      // two of one, two of two
      {"1//q//a///b///c", 2},  // two of two, two of three
      {"1///q///a//b//c", 2},  // the same runs in the other order
      {"1 q a", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    EXPECT_EQ(usual_separator(scan_fields(c.piece, std::strlen(c.piece))), c.usual);
  }
}

}  // namespace
}  // namespace velmora::check
