/*
 * Checks where a run puts its files and how it knows its own pages again. The first tests work on
 * strings alone: they cut the folder off a path, end a folder with a separator, choose the prefix
 * for the output, and read number and kind back from a page name. The fixture's tests use real
 * files under relative names. There FolderFiles puts its prefix before each name it creates, and
 * count_unlinked_numbers holds the page names found in a folder against a list of numbers.
 */
#include "lib/run/output_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/run/output_files.h"
#include "lib/run/unlinked_pages.h"
#include "lib/pages/text_out.h"
#include "tests/scratch_dir.h"

namespace velmora {
namespace {

TEST(FolderPartLength, EndsAfterTheLastSlash) {
  struct Case {
    const char* path;
    std::size_t length;
  };
  // The length takes in the slash, so the first 4 characters of a/b/q.txt are a/b/, ready to stand
  // before another name. Doubled slashes count as they are: a//q.txt gives 3.
  const Case cases[] = {
      {"q.txt", 0}, {"a/b/q.txt", 4}, {"/q.txt", 1}, {"out/", 4}, {"", 0}, {"a//q.txt", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(folder_part_length(c.path), c.length) << c.path;
}

// The prefix is joined to a file name as it stands, so it has to end in a separator, and the root
// must not become two slashes.
TEST(FolderPrefix, AddsOneSeparatorOnlyWhereNoneEndsTheFolder) {
  EXPECT_EQ(folder_prefix("out"), "out/");
  EXPECT_EQ(folder_prefix("out/"), "out/");
  EXPECT_EQ(folder_prefix("/"), "/");
  EXPECT_EQ(folder_prefix("my site"), "my site/");
}

TEST(OutputPrefix, OutputOptionThenDroppedFileThenCurrentFolder) {
  struct Case {
    const char* output;
    const char* file;
    bool alone;
    const char* prefix;
    const char* started;
  };
  // The output option decides first. Without it the file's folder counts only when alone is true:
  // /home/t/site/q.txt then gives /home/t/site/, and otherwise an empty prefix, which means the
  // current folder.
  const Case cases[] = {
      {nullptr, "/home/t/site/q.txt", true, "/home/t/site/", "a file dropped on the program"},
      {nullptr, "/home/t/site/q.txt", false, "", "a file named on a command line"},
      {nullptr, nullptr, true, "", "a double-click, before the name is typed"},
      {nullptr, "units/q.txt", true, "units/", "a double-click, a path into another folder typed"},
      {nullptr, "q.txt", true, "", "a dropped name without a folder"},
      {"out", "/home/t/site/q.txt", true, "out/", "--output wins over the dropped file's folder"},
      {"out", nullptr, false, "out/", "--output with the name typed"},
  };
  for (const Case& c : cases) EXPECT_EQ(output_prefix(c.output, c.file, c.alone), c.prefix) << c.started;
}

TEST(PageOfName, TakesOnlyTheNamesARunWrites) {
  struct Case {
    const char* name;
    bool page;
    int number;
    char kind;
  };
  // A name counts only in the exact form a run would write, so both 7 and 0007 are refused where
  // 007 is right. The sign takes one of the three places, as in -05. Digits too many for an int
  // are refused, not wrapped. The smallest int is spelled -2147483647 - 1 because 2147483648 does
  // not fit an int before the minus applies.
  const Case cases[] = {
      {"lexon-007q.html", true, 7, 'q'},
      {"lexon-1234a.html", true, 1234, 'a'},
      {"lexon--05q.html", true, -5, 'q'},
      {"lexon--2147483648a.html", true, -2147483647 - 1, 'a'},
      {"lexon-7q.html", false, 0, '\0'},
      {"lexon-0007q.html", false, 0, '\0'},
      {"lexon- 07q.html", false, 0, '\0'},
      {"lexon-+07q.html", false, 0, '\0'},
      {"lexon-007x.html", false, 0, '\0'},
      {"lexon-007q.html.bak", false, 0, '\0'},
      {"lexon-q.html", false, 0, '\0'},
      {"lexon-99999999999q.html", false, 0, '\0'},
      {"index.html", false, 0, '\0'},
  };
  for (const Case& c : cases) {
    // Set anew for each row, as a refused name has to leave 0 and '\0' to be read.
    int number = 0;
    char kind = '\0';
    EXPECT_EQ(page_of_name(c.name, &number, &kind), c.page) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
  }
}

class FolderFilesTest : public testing::ScratchDirTest {};

TEST_F(FolderFilesTest, CreatesEachFileInsideTheFolder) {
  std::filesystem::create_directory("out");
  // The folder is made beforehand; FolderFiles is given no more than the prefix.
  FolderFiles files(folder_prefix("out"));
  for (const char* name : {"lexon-001q.html", "index.html"}) {
    TextOut file(files.create(name).file);
    ASSERT_TRUE(file.is_open()) << name;
    file.print(PAGE_LINE("%s"), name);
    ASSERT_TRUE(file.close()) << name;
  }
  for (const char* name : {"out/lexon-001q.html", "out/index.html"}) {
    // Each file holds the name that was passed to create, so the four characters of out/ are cut
    // from the path before comparing.
    EXPECT_EQ(read_file(name), std::string(name).substr(4)) << name;
  }
  // A lost prefix would put the page here, in the current folder.
  EXPECT_FALSE(std::filesystem::exists("index.html"));
}

TEST_F(FolderFilesTest, PathChecksTellFoldersFromFiles) {
  std::filesystem::create_directory("out");
  write_file("q.txt", "");
  EXPECT_TRUE(is_folder("out"));
  EXPECT_TRUE(is_folder("out/"));
  EXPECT_FALSE(is_folder("q.txt"));
  EXPECT_FALSE(is_folder("missing"));
  EXPECT_TRUE(path_exists("q.txt"));
  EXPECT_TRUE(path_exists("out"));
  EXPECT_FALSE(path_exists("missing"));
}

// Pages of numbers the file does not give count once a number, whether the
// file's numbers lie close together or far apart (two ways of looking them
// up), and an answer page counts only without its question page.
TEST_F(FolderFilesTest, CountsTheNumbersWhosePagesTheIndexDoesNotLink) {
  // These names hold five numbers: 1, 7, 9, -5 and 100000, which is why an empty list gives 5.
  // Number 7 has two pages but counts once.
  for (const char* name : {"lexon-001q.html", "lexon-001a.html", "lexon-007q.html", "lexon-007a.html",
                           "lexon-009a.html", "lexon--05q.html", "lexon-100000q.html", "lexon-0001q.html",
                           "notes.txt"})
    write_file(name, "x");
  struct Case {
    const char* name;
    std::vector<std::int32_t> numbers;
    int unlinked;
  };
  // What matters is the span from the smallest number to the largest: {1, 2, 3} covers 2, {100000,
  // 1, -5} covers 100005.
  const Case cases[] = {
      {"close together", {1, 2, 3}, 4},          // 7, 9, -5 and 100000; 0001 is no name a run writes
      {"close, out of order", {7, 1, -5}, 2},    // 9 and 100000
      {"far apart", {100000, 1, -5}, 2},         // 7 and 9
      {"far apart, all of them", {9, 100000, 7, -5, 1}, 0},
      {"none", {}, 5},
  };
  for (const Case& c : cases) {
    NumberList numbers;
    for (const std::int32_t n : c.numbers) numbers.append(n);
    EXPECT_EQ(count_unlinked_numbers("./", numbers), c.unlinked) << c.name;
  }
}

}  // namespace
}  // namespace velmora
