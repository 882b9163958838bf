// The whole run in-process, for the paths whose golden files would be
// hundreds of pages long.
#include "lib/run/run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lib/input/question_text.h"
#include "tests/memory_file.h"
#include "tests/scratch_dir.h"

namespace velmora {
namespace {

class RunTest : public testing::ScratchDirTest {
 protected:
  // Runs the tool with typed as its console input; returns the exit status
  // and leaves the console output in console_.
  int run_with(const std::string& typed) {
    testing::InputBytes in(typed);
    testing::OutputBytes out;
    int status = run(in.stream(), out.stream());
    std::fclose(out.stream());
    console_ = out.bytes();
    return status;
  }

  std::string last_console_line() const {
    std::size_t end = console_.rfind('\n');
    std::size_t start = console_.rfind('\n', end - 1);
    return console_.substr(start + 1, end - start - 1);
  }

  std::string console_;
};

TEST_F(RunTest, RefusesBeforeAnyPageWhenOnlyThePagePassHasTooManyRecords) {
  // 499 short lines and one line of 350 characters: one piece each for the
  // number pass, but the long line is two pieces at the page pass's buffer.
  std::string file;
  for (int i = 1; i < 500; ++i) file += std::to_string(i) + "//q\r\n";
  file += "500//" + std::string(345, 'x') + "\r\n";
  write_file("q.txt", file);

  EXPECT_EQ(run_with("q.txt\n"), kInputFailed);
  EXPECT_EQ(last_console_line(), "Input File = Too many questions (the limit is 500). >> q.txt");
  EXPECT_EQ(console_.find("Question Counts"), std::string::npos);
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"q.txt"}) << "nothing is written";
}

TEST_F(RunTest, RunsTwiceInOneProcessWithFreshState) {
  write_file("a.txt", "1//q\r\n2//q\r\n");
  write_file("b.txt", "7//q\r\n");
  ASSERT_EQ(run_with("a.txt"), kRunComplete);
  ASSERT_EQ(run_with("b.txt"), kRunComplete);
  EXPECT_NE(console_.find("Question Counts = 001\n"), std::string::npos);
  EXPECT_EQ(read_file("index.html").find("lexon-001q.html"), std::string::npos) << "the second index lists only its own file";
}

// The file is read once into a fixed buffer: one larger than the buffer
// holds more records than the lists take, and is refused before any page,
// however its lines are cut; what follows a Ctrl-Z inside the buffer is
// no part of the data, however long.
TEST_F(RunTest, TakesAFileLargerThanItsBufferOnlyWhenACtrlZEndsTheDataBeforeIt) {
  const std::string long_line(QuestionText::kCapacity + 1, 'x');
  write_file("big.txt", long_line);
  EXPECT_EQ(run_with("big.txt"), kInputFailed);
  EXPECT_NE(console_.find("Too many questions (the limit is 500). >> big.txt\n"), std::string::npos) << console_;
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"big.txt"});

  write_file("ended.txt", "1//q\r\n\x1A" + long_line);
  EXPECT_EQ(run_with("ended.txt"), kRunComplete);
  EXPECT_NE(console_.find("Question Counts = 001\n"), std::string::npos) << console_;
}

// A run on a file named as on the command line, with its warnings kept.
class ConvertingRunTest : public RunTest {
 protected:
  int run_on(const char* name, FromEncoding from = FromEncoding::kRecognised, bool study = false) {
    testing::InputBytes in("");
    testing::OutputBytes out;
    testing::OutputBytes warnings;
    RunSettings settings;
    settings.given_name = name;
    settings.from = from;
    settings.pages.study = study;
    settings.warnings = warnings.stream();
    const int status = run(in.stream(), out.stream(), settings);
    std::fclose(out.stream());
    std::fclose(warnings.stream());
    console_ = out.bytes();
    warnings_ = warnings.bytes();
    return status;
  }

  std::string warnings_;
};

// The file buffer holds a file as saved, before it is converted: UTF-16
// takes two bytes for each ASCII byte, UTF-8 three for each half-width
// katakana. 500 questions of a study site's longest lines that fit as
// Shift_JIS fit saved either way, far past the Shift_JIS capacity; one byte
// more of Shift_JIS than that capacity is refused, as a Shift_JIS file of
// that size is.
TEST_F(ConvertingRunTest, TakesEveryFileWhoseShiftJisFitsTheBuffer) {
  constexpr std::size_t kText = kStudyLineLimit - 10;  // with the number, the slashes and the line end
  std::string ascii_lines;
  std::string katakana_lines;
  for (int n = 1; n <= 500; ++n) {
    ascii_lines += std::to_string(n) + "//" + std::string(kText, 'x') + "\r\n";
    katakana_lines += std::to_string(n) + "//";
    for (std::size_t k = 0; k < kText; ++k) katakana_lines += "\xEF\xBD\xB1";  // half-width katakana A
    katakana_lines += "\r\n";
  }
  std::string utf16 = "\xFF\xFE";
  for (const char c : ascii_lines) utf16 += std::string{c, '\0'};
  ASSERT_GT(utf16.size(), QuestionText::kCapacity);
  ASSERT_GT(katakana_lines.size(), 2 * QuestionText::kCapacity);
  write_file("wide.txt", utf16);
  write_file("kana.txt", katakana_lines);
  EXPECT_EQ(run_on("wide.txt", FromEncoding::kRecognised, true), kRunComplete) << console_;
  EXPECT_EQ(last_console_line(), "Done...");
  EXPECT_NE(read_file("lexon-500q.html").find(std::string(kText, 'x')), std::string::npos);
  EXPECT_EQ(run_on("kana.txt", FromEncoding::kRecognised, true), kRunComplete) << console_;
  EXPECT_NE(read_file("lexon-500q.html").find(std::string(kText, '\xB1')), std::string::npos);

  std::string too_long = "\xFF\xFE";
  for (std::size_t i = 0; i <= QuestionText::kCapacity; ++i) too_long += std::string{'x', '\0'};
  write_file("long.txt", too_long);
  EXPECT_EQ(run_on("long.txt"), kInputFailed);
  EXPECT_EQ(last_console_line(), "Too many questions (the limit is 500). >> long.txt");
  // A file that fills even the file buffer.
  write_file("huge.txt", std::string(QuestionText::kFileCapacity + 1, 'x') + "\xE3\x81\x82");
  EXPECT_EQ(run_on("huge.txt", FromEncoding::kUtf8), kInputFailed);
  EXPECT_EQ(last_console_line(), "Too many questions (the limit is 500). >> huge.txt");
}

// A study site takes a line of up to 2000 bytes with its line end as one
// question, with its explanation whole, where the usual site cuts the line;
// the 500-question limit counts those lines.
TEST_F(ConvertingRunTest, AStudySiteReadsALongLineAsOneQuestion) {
  const std::string explanation(kStudyLineLimit - 29, 'e');  // 2//q//a//b//c//d//(A) a//n// and the line end
  const std::string longest = "2//q//a//b//c//d//(A) a//n//" + explanation + "\n";
  ASSERT_EQ(longest.size(), kStudyLineLimit);
  write_file("long.txt", "1//q//a//b//c//d//(A) a//n\n" + longest + "3//q//a//b//c//d//(A) a//n\n");
  EXPECT_EQ(run_on("long.txt", FromEncoding::kRecognised, true), kRunComplete) << console_;
  EXPECT_NE(console_.find("Question Counts = 003\n"), std::string::npos) << console_;
  EXPECT_NE(read_file("lexon-002a.html").find("<p>" + explanation + "\r\n</p>"), std::string::npos);
  EXPECT_NE(read_file("lexon-002a.html").find("<a id=\"next\" href=\"lexon-003q.html\">NEXT</a>"), std::string::npos);

  std::string many;
  for (int n = 1; n <= 501; ++n) many += std::to_string(n) + "//" + std::string(kStudyLineLimit - 10, 'x') + "\n";
  write_file("many.txt", many);
  EXPECT_EQ(run_on("many.txt", FromEncoding::kRecognised, true), kInputFailed);
  EXPECT_EQ(last_console_line(), "Too many questions (the limit is 500). >> many.txt");
}

// A file is converted whether its name is given or typed; --from decides
// whatever the bytes look like.
TEST_F(ConvertingRunTest, ConvertsAsTheRunIsAsked) {
  const std::string utf8 = "1//\xE3\x81\x82//a//b//c//d//(A) a//n\r\n";  // HIRAGANA A
  const std::string shift_jis = "\x82\xA0";
  write_file("q.txt", utf8);

  ASSERT_EQ(run_on("q.txt"), kRunComplete);
  EXPECT_NE(read_file("lexon-001q.html").find(shift_jis), std::string::npos);
  EXPECT_EQ(warnings_, "q.txt: converted from UTF-8 to Shift_JIS\n");

  ASSERT_EQ(run_on("q.txt", FromEncoding::kShiftJis), kRunComplete);
  EXPECT_NE(read_file("lexon-001q.html").find("\xE3\x81\x82"), std::string::npos) << "the bytes as they are";
  EXPECT_EQ(warnings_.find("converted"), std::string::npos) << warnings_;

  for (const FromEncoding from : {FromEncoding::kRecognised, FromEncoding::kUtf8}) {
    testing::OutputBytes warnings;
    RunSettings at_prompt;
    at_prompt.from = from;
    at_prompt.warnings = warnings.stream();
    testing::InputBytes typed("q.txt\n");
    testing::OutputBytes out;
    ASSERT_EQ(run(typed.stream(), out.stream(), at_prompt), kRunComplete);
    std::fclose(out.stream());
    std::fclose(warnings.stream());
    EXPECT_NE(read_file("lexon-001q.html").find(shift_jis), std::string::npos) << "typed, converted alike";
    EXPECT_EQ(warnings.bytes(), "q.txt: converted from UTF-8 to Shift_JIS\n");
  }
}

// A file that only begins like UTF-8 or UTF-16 is read as Shift_JIS, its
// bytes as they are, with a warning at the line where it breaks off; given
// as UTF-8 it is refused.
TEST_F(ConvertingRunTest, ReadsAFileThatIsNotUtf8ThroughoutAsShiftJis) {
  const std::string mixed = "1//\xE6\x99\x82//a//b//c//d//(A) a//n\r\n2//\x8E\x9E//a//b//c//d//(A) a//n\r\n";
  write_file("mixed.txt", mixed);
  ASSERT_EQ(run_on("mixed.txt"), kRunComplete) << console_;
  EXPECT_NE(read_file("lexon-001q.html").find("\xE6\x99\x82"), std::string::npos);
  EXPECT_NE(read_file("lexon-002q.html").find("\x8E\x9E"), std::string::npos);
  EXPECT_EQ(warnings_.find("converted"), std::string::npos) << warnings_;
  EXPECT_EQ(warnings_.find("the file is UTF-8, not Shift_JIS"), std::string::npos)
      << "one word on the character set, not two that disagree: " << warnings_;
  EXPECT_EQ(warnings_.rfind("mixed.txt:2: warning: byte 0x8E is no part of a UTF-8 character, though the file "
                            "began as UTF-8: velmora reads the whole file as Shift_JIS, as it is, ",
                            0),
            0U)
      << warnings_;

  const std::string lone_surrogate("1\0/\0/\0\n\0\x00\xD8", 10);
  write_file("wide.txt", lone_surrogate);
  ASSERT_EQ(run_on("wide.txt"), kRunComplete) << console_;
  EXPECT_EQ(warnings_.rfind("wide.txt:2: warning: the file began as UTF-16 without a byte order mark, but breaks "
                            "off here (code unit 0xD800 has no partner, ",
                            0),
            0U)
      << warnings_;

  EXPECT_EQ(run_on("mixed.txt", FromEncoding::kUtf8), kInputFailed);
  EXPECT_NE(console_.find("mixed.txt:2: error: byte 0x8E is no part of a UTF-8 character"), std::string::npos)
      << console_;
}

// Output files kept in memory, in the order the run creates them; a name
// in refused cannot be created.
class MemoryOutput : public OutputFiles {
 public:
  explicit MemoryOutput(std::string refused = "") : refused_(std::move(refused)) {}
  port::CreatedFile create(const char* name) override {
    created_.emplace_back(name);
    port::CreatedFile created;
    if (name == refused_) {
      created.error = port::Error::of_system(EACCES);
      return created;
    }
    created.file = files_.emplace_back().descriptor();
    created.kind = port::FileKind::kRegular;
    return created;
  }
  const std::vector<std::string>& created() const { return created_; }

 private:
  std::string refused_;
  std::vector<std::string> created_;
  std::deque<testing::WrittenFile> files_;  // each descriptor given out is closed by the run
};

TEST_F(RunTest, CreatesEveryFileThroughItsOutputFilesInOrder) {
  write_file("q.txt", "1//q\r\n2//q\r\n");
  const std::vector<std::string> all = {"lexon-001q.html", "lexon-001a.html", "lexon-002q.html",
                                        "lexon-002a.html", "index.html",      "english.css"};
  struct Case {
    const char* refused;
    int status;
    const char* message;  // on the console, or nullptr
  };
  const Case cases[] = {{"", kRunComplete, nullptr},
                        {"lexon-001a.html", kOutputLost, "Cannot Create lexon-001a.html\n"},
                        {"index.html", kOutputLost, "Cannot Create index.html\n"}};
  for (const Case& c : cases) {
    MemoryOutput files(c.refused);
    testing::InputBytes in("q.txt\n");
    testing::OutputBytes out;
    EXPECT_EQ(run(in.stream(), out.stream(), RunSettings{}, files), c.status) << c.refused;
    std::fclose(out.stream());
    EXPECT_EQ(files.created(), all) << "every file is still tried: " << c.refused;
    if (c.message != nullptr) {
      EXPECT_NE(out.bytes().find(c.message), std::string::npos) << out.bytes();
    }
  }
  EXPECT_EQ(names_in(dir_), std::set<std::string>{"q.txt"}) << "nothing reaches the directory";
}

}  // namespace
}  // namespace velmora
