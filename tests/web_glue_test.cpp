// The web page's glue, natively: one file in, the checker's lines, the run's
// console and the site's files out, in the folders the page names.
#include "web/glue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/scratch_dir.h"

namespace velmora::web {
namespace {

namespace fs = std::filesystem;

class WebGlueTest : public testing::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    fs::create_directory(dir_ / "input");
    fs::create_directory(dir_ / "site");
  }

  // Runs the glue on bytes as the question file name, with absolute paths
  // as the page gives them.
  int process(const char* name, const std::string& bytes, const char* site = "site", bool phone = false,
              bool cut_short = false) {
    write_file((dir_ / "input" / name).c_str(), bytes);
    const std::string input = (dir_ / "input").string();
    const std::string site_dir = (dir_ / site).string();
    const std::string console = (dir_ / "console.txt").string();
    const std::string english = (dir_ / "findings-en.txt").string();
    const std::string japanese = (dir_ / "findings-ja.txt").string();
    RunRequest request{input.c_str(), name, site_dir.c_str(), console.c_str(), english.c_str(), japanese.c_str(), "web"};
    request.phone = phone;
    request.cut_short = cut_short;
    return process_question_file(request);
  }

  std::string console() const { return read_file(dir_ / "console.txt"); }
  std::string findings(const char* language = "en") const {
    return read_file(dir_ / ("findings-" + std::string(language) + ".txt"));
  }
};

constexpr char kTwoQuestions[] =
    "1//Pick one.//a//b//c//d//(A) a//note\r\n"
    "2/He <b>is</b> here.//a//b//c//d//(B) b//note\r\n";

TEST_F(WebGlueTest, BuildsTheSiteIntoItsFolderAndReportsAsTheConsoleTools) {
  ASSERT_EQ(process("my questions.txt", kTwoQuestions), 0);
  EXPECT_EQ(names_in(dir_ / "site"), (std::set<std::string>{"english.css", "index.html", "lexon-001a.html",
                                                             "lexon-001q.html", "lexon-002a.html", "lexon-002q.html"}));
  // Nothing is written beside the question file.
  EXPECT_EQ(names_in(dir_ / "input"), std::set<std::string>{"my questions.txt"});
  const std::string shown = console();
  EXPECT_NE(shown.find("Input File = my questions.txt\nQuestion Counts = 002\nDone...\n"), std::string::npos) << shown;
  EXPECT_EQ(findings().rfind("web:2: error: 9 fields instead of 8", 0), 0u) << findings();
  // The same finding in Japanese, in UTF-8 for the page.
  EXPECT_EQ(findings("ja").rfind("web:2: error: ", 0), 0u) << findings("ja");
  EXPECT_NE(findings("ja").find("\xe3"), std::string::npos) << findings("ja");
}

TEST_F(WebGlueTest, AUtf8FileBecomesShiftJisBeforeTheCheckAndTheRun) {
  // 問題 in UTF-8 as the note; Shift_JIS has it as 96 E2 91 E8.
  ASSERT_EQ(process("q.txt", "1//Pick one.//a//b//c//d//(A) a//\xE5\x95\x8F\xE9\xA1\x8C\r\n"), 0);
  EXPECT_EQ(read_file(dir_ / "input" / "q.txt"), "1//Pick one.//a//b//c//d//(A) a//\x96\xE2\x91\xE8\r\n");
  EXPECT_NE(read_file(dir_ / "site" / "lexon-001q.html").find("\x96\xE2\x91\xE8"), std::string::npos);
  EXPECT_EQ(findings(), "");
}

TEST_F(WebGlueTest, ACharacterShiftJisCannotHoldIsTheOneFindingAndNoRunIsMade) {
  // U+1F600, a smiling face, on line 2.
  EXPECT_EQ(process("q.txt",
                    "1//\xE5\x95\x8F//a//b//c//d//(A) a//n\r\n"
                    "2//Smile \xF0\x9F\x98\x80//a//b//c//d//(A) a//n\r\n"),
            kNotConverted);
  EXPECT_EQ(findings(),
            "web:2: error: \"\xF0\x9F\x98\x80\" (U+1F600) is a character that Shift_JIS cannot hold, so no page can "
            "show it as it is: type &#x1F600; in its place, which the browser shows as that very character, or choose "
            "another character\n");
  EXPECT_EQ(findings("ja").rfind("web:2: error: \xE3\x80\x8C\xF0\x9F\x98\x80\xE3\x80\x8D(U+1F600)", 0), 0u)
      << findings("ja");
  EXPECT_TRUE(names_in(dir_ / "site").empty());
  EXPECT_FALSE(fs::exists(dir_ / "console.txt"));
}

TEST_F(WebGlueTest, PhoneMakesThePagesOfVelmoraPhone) {
  const std::string viewport = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n";
  for (const bool phone : {false, true}) {
    ASSERT_EQ(process("q.txt", kTwoQuestions, "site", phone), 0);
    EXPECT_EQ(read_file(dir_ / "site" / "index.html").find(viewport) != std::string::npos, phone);
    EXPECT_EQ(read_file(dir_ / "site" / "lexon-001q.html").find(viewport) != std::string::npos, phone);
    EXPECT_EQ(read_file(dir_ / "site" / "english.css").find("@media") != std::string::npos, phone);
  }
}

TEST_F(WebGlueTest, ARefusedFileLeavesTheSiteFolderEmpty) {
  std::string many;
  for (int i = 1; i <= 501; ++i) many += std::to_string(i) + "//q//a//b//c//d//(A) a//n\n";
  EXPECT_EQ(process("many.txt", many), 1);
  EXPECT_TRUE(names_in(dir_ / "site").empty());
  EXPECT_NE(console().find("Too many questions (the limit is 500). >> many.txt\n"), std::string::npos);
}

TEST_F(WebGlueTest, ACutShortFileIsRefusedByTheRunAloneAsTooLarge) {
  // The page hands over one byte more than the run reads; in Shift_JIS, and
  // in UTF-8 with a character cut at the end.
  const char* const lines[] = {"1//q//a//b//c//d//(A) a//n\r\n", "1//caf\xC3\xA9//a//b//c//d//(A) a//n\r\n"};
  for (const char* line : lines) {
    std::string big;
    while (big.size() <= question_file_capacity()) big += line;
    big.resize(question_file_capacity() + 1);
    EXPECT_EQ(process("big.txt", big, "site", false, true), 1);
    EXPECT_NE(console().find("Input File = big.txt\nToo many questions (the limit is 500). >> big.txt\n"),
              std::string::npos)
        << console();
    EXPECT_TRUE(names_in(dir_ / "site").empty());
    EXPECT_FALSE(fs::exists(dir_ / "findings-en.txt"));
  }
}

TEST_F(WebGlueTest, AFileThatIsNoTextIsToldByItsFirstBytes) {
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
    write_file((dir_ / "input" / "q.txt").c_str(), std::string(c.bytes, c.size));
    EXPECT_EQ(question_file_is_text((dir_ / "input" / "q.txt").c_str()), c.text) << c.bytes;
  }
  EXPECT_FALSE(question_file_is_text((dir_ / "input" / "missing.txt").c_str()));
}

TEST_F(WebGlueTest, ACutShortFileThatIsNoTextIsCheckedAndNamed) {
  std::string pdf = "%PDF-1.7\n";
  pdf.resize(question_file_capacity() + 1, 'x');
  EXPECT_EQ(process("scan.pdf", pdf, "site", false, true), 1);
  EXPECT_EQ(findings(), "web:1: error: the file is not text: it looks like a PDF document, of which velmora makes no "
                        "page; open it in the program that made it and save the questions as a text file, one "
                        "question a line\n");
  EXPECT_NE(console().find("scan.pdf:1: error: the file is not text: it looks like a PDF document"), std::string::npos)
      << console();
  EXPECT_TRUE(names_in(dir_ / "site").empty());
}

TEST_F(WebGlueTest, FailuresOfItsOwnAreToldApartFromTheRuns) {
  // A site folder that is not there: every page fails, as on a console.
  EXPECT_EQ(process("q.txt", kTwoQuestions, "no-such-folder"), 2);
  EXPECT_NE(console().find("Cannot Create lexon-001q.html\n"), std::string::npos);
  // A result file that cannot be written is the glue's own failure.
  const std::string input = (dir_ / "input").string();
  const std::string site = (dir_ / "site").string();
  const std::string console = (dir_ / "console.txt").string();
  const std::string findings = (dir_ / "findings.txt").string();
  const char* const missing = "/no-such-folder/file.txt";
  const RunRequest requests[] = {
      {input.c_str(), "q.txt", site.c_str(), missing, findings.c_str(), findings.c_str(), "web"},
      {input.c_str(), "q.txt", site.c_str(), console.c_str(), missing, findings.c_str(), "web"},
      {input.c_str(), "q.txt", site.c_str(), console.c_str(), findings.c_str(), missing, "web"},
      {"/no-such-folder", "q.txt", site.c_str(), console.c_str(), findings.c_str(), findings.c_str(), "web"},
  };
  for (const RunRequest& request : requests) EXPECT_EQ(process_question_file(request), kGlueFailed);
}

}  // namespace
}  // namespace velmora::web
