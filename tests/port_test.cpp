// The port layer on the system the tests run on (POSIX): what a refused or
// failed call says, gathered writes, and when a console window waits.
#include "lib/port/port.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "tests/scratch_dir.h"

namespace velmora::port {
namespace {

TEST(Describe, TellsTheSystemsWordsOrThePlainWordsOfARefusal) {
  struct Case {
    Error error;
    const char* text;
  };
  const Case cases[] = {
      {Error(), ""},
      {Error::of_system(EACCES), "Permission denied"},
      {Error::of_runtime(ENOENT), "No such file or directory"},
      {Error::refused(Error::Refusal::kIsFolder), "Is a folder, not a file"},
      {Error::refused(Error::Refusal::kNotRegularFile), "Not a regular file (a pipe, a device or a socket)"},
      {Error::refused(Error::Refusal::kNotFolder), "Not a folder"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(c.error), c.text);
  EXPECT_FALSE(Error::of_system(0).failed());
}

class PortFilesTest : public testing::ScratchDirTest {};

// Each call that refuses or fails says why, and leaves what stood there.
TEST_F(PortFilesTest, OpeningAndCreatingTellWhyTheyRefuse) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  const OpenedFile missing = open_regular_file("missing.txt");
  EXPECT_EQ(missing.kind, FileKind::kMissing);
  EXPECT_EQ(describe(missing.error), "No such file or directory");
  const OpenedFile folder = open_regular_file("folder");
  EXPECT_EQ(folder.kind, FileKind::kDirectory);
  EXPECT_EQ(folder.stream, nullptr);
  EXPECT_EQ(describe(folder.error), "Is a folder, not a file");
  EXPECT_EQ(open_regular_file("fifo").kind, FileKind::kOther);

  const CreatedFile over_folder = create_regular_file("folder");
  EXPECT_EQ(over_folder.file, kNoFile);
  EXPECT_EQ(describe(over_folder.error), "Is a folder, not a file");
  const CreatedFile nowhere = create_regular_file("missing/page.html");
  EXPECT_EQ(nowhere.file, kNoFile);
  EXPECT_EQ(describe(nowhere.error), "No such file or directory");
  // A FIFO without a reader would hold the open for ever; it is refused.
  const CreatedFile fifo = create_regular_file("fifo");
  EXPECT_EQ(fifo.file, kNoFile);
  EXPECT_TRUE(fifo.error.failed());

  const PathStatus path = look_up_path("missing");
  EXPECT_EQ(path.kind, PathKind::kMissing);
  EXPECT_EQ(describe(path.error), "No such file or directory");
  EXPECT_EQ(look_up_path("folder/").kind, PathKind::kFolder);
  EXPECT_EQ(look_up_path("fifo").kind, PathKind::kOther);
}

// A new name becomes a regular file, before or after names that existed; a
// regular file of that name, or one a symlink leads to (or would lead to,
// were it there), is replaced whole.
TEST_F(PortFilesTest, CreatingMakesANewFileOrReplacesARegularOne) {
  write_file("old.html", "an earlier run's page, longer than the new one");
  write_file("target.html", "the page a link leads to");
  ASSERT_EQ(symlink("target.html", "link.html"), 0);
  ASSERT_EQ(symlink("absent.html", "dangling.html"), 0);
  struct Case {
    const char* name;  // created and written
    const char* read;  // where the bytes land
  };
  const Case cases[] = {
      {"new.html", "new.html"},
      {"old.html", "old.html"},
      {"link.html", "target.html"},
      {"dangling.html", "absent.html"},
      {"later.html", "later.html"},  // a new name after names that existed
  };
  for (const Case& c : cases) {
    const CreatedFile created = create_regular_file(c.name);
    ASSERT_NE(created.file, kNoFile) << c.name;
    EXPECT_EQ(created.kind, FileKind::kRegular) << c.name;
    EXPECT_FALSE(created.error.failed()) << c.name;
    EXPECT_FALSE(write_bytes(created.file, "page", 4).failed()) << c.name;
    EXPECT_FALSE(close_file(created.file).failed()) << c.name;
    EXPECT_EQ(read_file(c.read), "page") << c.name;
  }
}

// More chunks than one writev takes, empty ones among them, reach the file
// whole and in order.
TEST_F(PortFilesTest, WriteChunksWritesEveryChunkInOrder) {
  std::vector<std::string> texts;
  for (int i = 0; i < 2500; ++i) texts.push_back(i % 7 == 0 ? std::string() : std::to_string(i) + ",");
  std::vector<Chunk> chunks;
  std::string expected;
  for (const std::string& text : texts) {
    chunks.push_back(Chunk{text.data(), text.size()});
    expected += text;
  }

  const CreatedFile created = create_regular_file("page.html");
  ASSERT_NE(created.file, kNoFile);
  EXPECT_EQ(created.kind, FileKind::kRegular);
  EXPECT_FALSE(write_chunks(created.file, chunks.data(), chunks.size(), expected.size()).failed());
  EXPECT_FALSE(write_bytes(created.file, "end", 3).failed());
  EXPECT_FALSE(close_file(created.file).failed());
  EXPECT_EQ(read_file("page.html"), expected + "end");
}

// A file allowed fewer bytes than the chunks hold takes a short write that
// ends within a chunk; the rest is asked for again and refused, and the
// cause is told, with what fitted written in order.
TEST_F(PortFilesTest, WriteChunksGoesOnAfterAShortWriteAndTellsItsCause) {
  const Chunk chunks[] = {{"abc", 3}, {"defgh", 5}, {"", 0}, {"ijk", 3}};
  const CreatedFile created = create_regular_file("page.html");
  ASSERT_NE(created.file, kNoFile);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 5;
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the test
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Error error = write_chunks(created.file, chunks, 4, 11);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(describe(error), "File too large");
  EXPECT_FALSE(close_file(created.file).failed());
  EXPECT_EQ(read_file("page.html"), "abcde");
}

TEST(WriteChunks, TellsTheCauseOfAFailedWrite) {
  const Chunk chunks[] = {{"a", 1}, {"b", 1}};
  EXPECT_EQ(describe(write_chunks(kNoFile, chunks, 2, 2)), "Bad file descriptor");
}

TEST(ShouldWaitForEnter, OnlyWhenAloneOnItsConsoleWithBothStreamsOnIt) {
  struct Case {
    unsigned long processes;
    bool input_is_console;
    bool output_is_console;
    bool wait;
    const char* started;
  };
  const Case cases[] = {
      {1, true, true, true, "by a double-click: its own new console"},
      {2, true, true, false, "from a console window: the shell shares it"},
      {3, true, true, false, "from a script run in a console"},
      {1, false, true, false, "alone, but reading a pipe or a file"},
      {1, true, false, false, "alone, but writing into a pipe or a file"},
      {1, false, false, false, "alone, both streams redirected"},
      {0, false, false, false, "with no console at all"},
      {0, true, true, false, "console list not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.started);
    EXPECT_EQ(should_wait_for_enter(c.processes, c.input_is_console, c.output_is_console), c.wait);
  }
}

}  // namespace
}  // namespace velmora::port
