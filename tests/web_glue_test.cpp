// The web page's glue, natively: one file in, and one JSON document out with
// the checker's findings, the run's console lines and the site's files,
// which stay in memory.
#include "web/glue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "tests/scratch_dir.h"
#include "web/json_text.h"

namespace velmora::web {
namespace {

namespace fs = std::filesystem;

// The helpers pick values out of the document by plain text search instead of parsing it. That is
// enough for numbers, true, false, null and short strings, but a value with a comma or a brace in
// it would be cut there.
class WebGlueTest : public testing::ScratchDirTest {
 protected:
  // Runs the glue on bytes as the question file name, as the page does.
  static std::string process(const char* name, const std::string& bytes, bool phone = false, bool cut_short = false) {
    // The glue reads from its own buffer, so the bytes go there first. Nothing here checks the
    // length; the tests pass at most question_file_capacity() + 1 bytes.
    std::memcpy(question_file_buffer(), bytes.data(), bytes.size());
    RunRequest request{name, bytes.size()};
    request.phone = phone;
    request.cut_short = cut_short;
    // Copies the document. The site's files are not in it, only their address and sizes, so
    // files() should read them before the next run; the tests here keep to that.
    return std::string(process_question_file(request));
  }

  // The value of "key": in document, up to the next comma or brace.
  static std::string value(const std::string& document, const std::string& key) {
    // The first match wins, so a key that occurs more than once gives its earliest value.
    const std::size_t at = document.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    // The 3 stands for the two quotes and the colon around the key: after "status": the value
    // starts right behind the colon.
    const std::size_t start = at + key.size() + 3;
    // Quotes around a string are kept, which is why the tests compare with "\"UTF-8\"" and not
    // with the bare name.
    return document.substr(start, document.find_first_of(",}", start) - start);
  }

  // The site's files that document lists, by name, with their bytes.
  static std::map<std::string, std::string> files(const std::string& document) {
    // The document gives the site's place in memory as a decimal number. It can be turned back
    // into a pointer because glue and test share one process.
    const char* const site = reinterpret_cast<const char*>(std::strtoull(value(document, "at").c_str(), nullptr, 10));
    std::map<std::string, std::string> files;
    const std::size_t list = document.find("\"files\":[");
    // Each file is ["NAME",START,SIZE].
    for (std::size_t at = document.find("[\"", list); at != std::string::npos; at = document.find("[\"", at + 1)) {
      // In ["index.html",0,120] the name runs from two places after the bracket to the closing
      // quote. Two places past that quote the start is read; end then points at the comma, and the
      // size follows it.
      const std::size_t name_end = document.find('"', at + 2);
      char* end = nullptr;
      const std::size_t start = std::strtoull(document.c_str() + name_end + 2, &end, 10);
      const std::size_t size = std::strtoull(end + 1, nullptr, 10);
      // A name listed twice would keep its last entry, since the later assignment replaces the
      // earlier one.
      files[document.substr(at + 2, name_end - at - 2)] = std::string(site + start, size);
    }
    return files;
  }

  static std::set<std::string> names(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files) names.insert(name);
    return names;
  }
};

// Counting each run of slashes as one separator, the first line has eight fields. The second has
// nine, because the slash in its closing tag splits the question in two.
constexpr char kTwoQuestions[] =
    "1//Pick one.//a//b//c//d//(A) a//note\r\n"
    "2/He <b>is</b> here.//a//b//c//d//(B) b//note\r\n";

// The faulty second line shows that a finding does not stop the run: there is an error in the
// findings, yet the status is 0 and both questions get their pages.
TEST_F(WebGlueTest, BuildsTheSiteInMemoryAndReportsAsTheConsoleTools) {
  const std::string document = process("my questions.txt", kTwoQuestions);
  EXPECT_EQ(value(document, "status"), "0");
  EXPECT_EQ(names(files(document)), (std::set<std::string>{"english.css", "index.html", "lexon-001a.html",
                                                           "lexon-001q.html", "lexon-002a.html", "lexon-002q.html"}));
  // The run reads no file and writes none.
  EXPECT_TRUE(names_in(dir_).empty());
  EXPECT_NE(document.find("Input File = my questions.txt\\u000aQuestion Counts = 002\\u000aDone...\\u000a"), std::string::npos)
      << document;
  EXPECT_NE(document.find("\"en\":[{\"line\":2,\"kind\":\"error\",\"text\":\"9 fields instead of 8: "),
            std::string::npos)
      << document;
  // The same finding in Japanese, in UTF-8 for the page.
  EXPECT_NE(document.find("\"ja\":[{\"line\":2,\"kind\":\"error\",\"text\":\"\xE6\xAC\x84"), std::string::npos)
      << document;
  // The finding is listed once in each language but counts as one error.
  EXPECT_EQ(value(document, "errors"), "1");
  // The bytes are plain ASCII, which is taken as Shift_JIS, so nothing had to be converted.
  EXPECT_EQ(value(document, "encoding"), "\"Shift_JIS\"");
  EXPECT_EQ(value(document, "decoder"), "\"shift_jis\"");
  EXPECT_EQ(value(document, "converted"), "false");
}

TEST_F(WebGlueTest, AUtf8FileBecomesShiftJisBeforeTheCheckAndTheRun) {
  // 問題 in UTF-8 as the note; Shift_JIS has it as 96 E2 91 E8.
  const std::string document = process("q.txt", "1//Pick one.//a//b//c//d//(A) a//\xE5\x95\x8F\xE9\xA1\x8C\r\n");
  EXPECT_EQ(value(document, "status"), "0");
  const std::string converted = "1//Pick one.//a//b//c//d//(A) a//\x96\xE2\x91\xE8\r\n";
  // The converted text has replaced the UTF-8 in the glue's own buffer. It is two bytes shorter,
  // since two characters went from three bytes each to two, and the size in the document has to
  // say so.
  EXPECT_EQ(std::string(question_file_buffer(), converted.size()), converted);
  EXPECT_EQ(value(document, "size"), std::to_string(converted.size()));
  EXPECT_EQ(value(document, "converted"), "true");
  EXPECT_EQ(value(document, "encoding"), "\"UTF-8\"");
  // The page carries the note in Shift_JIS too, so the run worked on the converted bytes.
  EXPECT_NE(files(document)["lexon-001q.html"].find("\x96\xE2\x91\xE8"), std::string::npos);
  EXPECT_NE(document.find("\"findings\":{\"en\":[],\"ja\":[]}"), std::string::npos) << document;
}

// A failed conversion ends the work early: the status is kNotConverted, the console stays empty
// and there are no files.
TEST_F(WebGlueTest, ACharacterShiftJisCannotHoldIsTheOneFindingAndNoRunIsMade) {
  // U+1F600, a smiling face, on line 2; the file shows as the UTF-8 it is.
  const std::string document = process("q.txt",
                                       "1//\xE5\x95\x8F//a//b//c//d//(A) a//n\r\n"
                                       "2//Smile \xF0\x9F\x98\x80//a//b//c//d//(A) a//n\r\n");
  EXPECT_EQ(value(document, "status"), std::to_string(kNotConverted));
  EXPECT_NE(document.find("\"en\":[{\"line\":2,\"kind\":\"error\",\"text\":\"\\\"\xF0\x9F\x98\x80\\\" (U+1F600) is a "
                          "character that Shift_JIS cannot hold, so no page can show it as it is: type &#x1F600; in "
                          "its place, which the browser shows as that very character, or choose another character\"}"),
            std::string::npos)
      << document;
  EXPECT_NE(document.find("\"ja\":[{\"line\":2,\"kind\":\"error\",\"text\":\"\xE3\x80\x8C\xF0\x9F\x98\x80\xE3\x80\x8D"
                          "(U+1F600)"),
            std::string::npos)
      << document;
  // The decoder still names UTF-8, because converted is false and the file is shown in its own
  // encoding.
  EXPECT_EQ(value(document, "decoder"), "\"utf-8\"");
  EXPECT_EQ(value(document, "converted"), "false");
  EXPECT_EQ(value(document, "console"), "\"\"");
  EXPECT_TRUE(files(document).empty());
}

TEST_F(WebGlueTest, AUtf16FileIsReadInItsOwnByteOrder) {
  // "1//" with a big-endian byte order mark, then half a character: it is
  // shown as it is saved, since it cannot be converted.
  const std::string document = process("q.txt", std::string("\xFE\xFF\0001\0/\0/\xD8\x00", 10));
  // The last two bytes, D8 00, are a high surrogate with nothing after it. In the literal, \000 is
  // written with three digits so that the 1 behind it stays a character of its own.
  EXPECT_EQ(value(document, "status"), std::to_string(kNotConverted));
  EXPECT_EQ(value(document, "encoding"), "\"UTF-16\"");
  // The encoding's name is the same for both byte orders, so it is the decoder that says which one
  // to use.
  EXPECT_EQ(value(document, "decoder"), "\"utf-16be\"");
}

TEST_F(WebGlueTest, PhoneMakesThePagesOfVelmoraPhone) {
  const std::string viewport = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";
  // Each check compares "found" with phone itself, so one loop proves that the additions are there
  // when asked for and absent otherwise.
  for (const bool phone : {false, true}) {
    auto site = files(process("q.txt", kTwoQuestions, phone));
    EXPECT_EQ(site["index.html"].find(viewport) != std::string::npos, phone);
    EXPECT_EQ(site["lexon-001q.html"].find(viewport) != std::string::npos, phone);
    EXPECT_EQ(site["english.css"].find("@media") != std::string::npos, phone);
  }
}

TEST_F(WebGlueTest, ANumberGivenTwiceLeavesTheLastPageOfIt) {
  const auto site = files(process("q.txt",
                                  "1//First.//a//b//c//d//(A) a//n\r\n"
                                  "1//Second.//a//b//c//d//(A) a//n\r\n"));
  // Both lines are number 1, so there is one question page and one answer page, and the second
  // line's text is the one that stays.
  EXPECT_EQ(names(site), (std::set<std::string>{"english.css", "index.html", "lexon-001a.html", "lexon-001q.html"}));
  EXPECT_NE(site.at("lexon-001q.html").find("Second."), std::string::npos);
  EXPECT_EQ(site.at("lexon-001q.html").find("First."), std::string::npos);
}

TEST_F(WebGlueTest, ARefusedFileMakesNoSite) {
  std::string many;
  // 501 questions are one more than the limit of 500 that the message names.
  for (int i = 1; i <= 501; ++i) many += std::to_string(i) + "//q//a//b//c//d//(A) a//n\n";
  const std::string document = process("many.txt", many);
  EXPECT_EQ(value(document, "status"), "1");
  EXPECT_TRUE(files(document).empty());
  EXPECT_NE(document.find("Too many questions (the limit is 500). >> many.txt\\u000a"), std::string::npos);
}

TEST_F(WebGlueTest, ACutShortFileIsRefusedByTheRunAloneAsTooLarge) {
  // The page hands over one byte more than the run reads; in Shift_JIS, and
  // in UTF-8 with a character cut at the end.
  const char* const lines[] = {"1//q//a//b//c//d//(A) a//n\r\n", "1//caf\xC3\xA9//a//b//c//d//(A) a//n\r\n"};
  for (const char* line : lines) {
    std::string big;
    while (big.size() <= question_file_capacity()) big += line;
    // The loop has filled more than the capacity, so this only cuts and never pads: exactly one
    // byte too many is left.
    big.resize(question_file_capacity() + 1);
    const std::string document = process("big.txt", big, false, true);
    EXPECT_EQ(value(document, "status"), "1");
    // A file that is too large gets the same message as one with too many questions.
    EXPECT_NE(document.find("Input File = big.txt\\u000aToo many questions (the limit is 500). >> big.txt\\u000a"),
              std::string::npos)
        << document.substr(0, 400);
    EXPECT_TRUE(files(document).empty());
    // The findings stay empty, so this refusal shows on the console alone.
    EXPECT_NE(document.find("\"findings\":{\"en\":[],\"ja\":[]}"), std::string::npos);
    EXPECT_EQ(value(document, "source"), "null");
  }
}

// Checks that a file is judged by the bytes it starts with. For one that is no text, source is
// null and a finding says so.
TEST_F(WebGlueTest, AFileThatIsNoTextIsToldByItsFirstBytes) {
  // The sizes are given because some signatures hold zero bytes, at which a string made from the
  // pointer alone would end. The sizeof case subtracts the terminating zero.
  const struct {
    const char* bytes;
    std::size_t size;
    bool text;
  } cases[] = {
      {kTwoQuestions, sizeof kTwoQuestions - 1, true},
      {"", 0, true},
      {"PK\x03\x04\x14\x00\x06\x00", 8, false},
      {"%PDF-1.7\n", 9, false},
      {"\x89PNG\r\n\x1A\n\x00\x00", 10, false},
      // A signature further in is the text's own.
      {"1//PK\x03\x04//a//b//c//d//(A) a//n\n", 30, true},
  };
  for (const auto& c : cases) {
    const std::string document = process("q.txt", std::string(c.bytes, c.size));
    EXPECT_EQ(value(document, "source") != "null", c.text) << c.bytes;
    EXPECT_EQ(document.find("the file is not text") == std::string::npos, c.text) << c.bytes;
  }
}

// Being cut short does not hide that a file is no text. Unlike the cut-short question files above,
// this one gets a finding, and the console names it too.
TEST_F(WebGlueTest, ACutShortFileThatIsNoTextIsCheckedAndNamed) {
  std::string pdf = "%PDF-1.7\n";
  // Fills up to one byte more than the capacity, the same size as in the test for a file that is
  // too large.
  pdf.resize(question_file_capacity() + 1, 'x');
  const std::string document = process("scan.pdf", pdf, false, true);
  EXPECT_EQ(value(document, "status"), "1");
  EXPECT_NE(document.find("{\"line\":1,\"kind\":\"error\",\"text\":\"the file is not text: it looks like a PDF "
                          "document, of which velmora makes no page; open it in the program that made it and save "
                          "the questions as a text file, one question a line\"}"),
            std::string::npos)
      << document;
  EXPECT_NE(document.find("scan.pdf:1: error: the file is not text: it looks like a PDF document"), std::string::npos);
  EXPECT_TRUE(files(document).empty());
}

TEST_F(WebGlueTest, MoreBytesThanItsBufferHoldsAreItsOwnFailure) {
  // Calls the glue directly, without process(), which would copy this many bytes into the buffer.
  // The size in the request is enough to be refused, so the buffer is not touched here.
  const RunRequest request{"q.txt", question_file_capacity() + 2};
  const std::string document(process_question_file(request));
  EXPECT_EQ(value(document, "status"), std::to_string(kGlueFailed));
  EXPECT_TRUE(files(document).empty());
}

TEST(JsonTextTest, EscapesWhatWouldEndAStringOrBreakTheDocument) {
  const struct {
    std::string text;
    const char* json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"<b>hi</b>\"", "\"say \\\"<b>hi</b>\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {std::string("line\r\n\t\x01\x1F\x7F", 10), "\"line\\u000d\\u000a\\u0009\\u0001\\u001f\x7F\""},
      {std::string("\0", 1), "\"\\u0000\""},
      // UTF-8 and a broken sequence stay as they are: a decoder never makes a quote of them.
      {"\xE5\x95\x8F \xE3\"", "\"\xE5\x95\x8F \xE3\\\"\""},
  };
  // The loop does not clear out between cases, yet compares all of it, so a new JsonText has to
  // start the string afresh.
  std::string out;
  for (const auto& c : cases) {
    JsonText json(out);
    json.string(c.text);
    EXPECT_EQ(out, c.json);
  }
}

TEST(JsonTextTest, SeparatesMembersAndValues) {
  std::string out;
  JsonText json(out);
  json.begin_object();
  // The smallest 64-bit number is written as a subtraction because 9223372036854775808 without its
  // sign does not fit a long long.
  json.key("n").number(-9223372036854775807LL - 1);
  json.key("list").begin_array();
  json.number(0);
  json.boolean(true);
  json.null();
  // An empty object must be closed without a comma inside and still count as a value of the list.
  json.begin_object();
  json.end_object();
  json.end_array();
  // The parts join into one string with no comma between them, and each is escaped by itself: the
  // quote in the first part comes out as \".
  json.key("parts").begin_string();
  json.string_part("a\"");
  json.string_part("b");
  json.end_string();
  json.end_object();
  EXPECT_EQ(out, "{\"n\":-9223372036854775808,\"list\":[0,true,null,{}],\"parts\":\"a\\\"b\"}");
}

}  // namespace
}  // namespace velmora::web
