// The whole run in-process, for the paths whose golden files would be
// hundreds of pages long.
#include "app/run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/memory_file.h"
#include "tests/scratch_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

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
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"q.txt"}) << "nothing is written";
}

TEST_F(RunTest, RunsTwiceInOneProcessWithFreshState) {
  write_file("a.txt", "1//q\r\n2//q\r\n");
  write_file("b.txt", "7//q\r\n");
  ASSERT_EQ(run_with("a.txt"), kRunComplete);
  ASSERT_EQ(run_with("b.txt"), kRunComplete);
  EXPECT_NE(console_.find("Question Counts = 001\n"), std::string::npos);
  std::ifstream index("index.html", std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
  EXPECT_EQ(page.find("lexon-001q.html"), std::string::npos) << "the second index lists only its own file";
}

}  // namespace
}  // namespace velmora
