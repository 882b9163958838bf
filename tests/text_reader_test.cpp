#include "lib/input/text_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/memory_file.h"

namespace velmora {
namespace {

using testing::InputBytes;

// Every piece that read_piece delivers from reader, in order.
std::vector<std::string> pieces_from(TextReader& reader, std::size_t capacity) {
  std::vector<char> buffer(capacity, 'X');
  std::vector<std::string> pieces;
  while (std::size_t n = read_piece(reader, buffer.data(), capacity)) {
    EXPECT_EQ(buffer[n], '\0') << "a piece is zero-terminated";
    pieces.emplace_back(buffer.data(), n);
  }
  return pieces;
}

// The pieces of bytes read from a stream; the same pieces must come from
// the bytes held in memory, as the run reads them.
std::vector<std::string> pieces_of(const std::string& bytes, std::size_t capacity) {
  InputBytes input(bytes);
  TextReader from_stream(input.stream());
  const std::vector<std::string> pieces = pieces_from(from_stream, capacity);
  TextReader in_memory(bytes.data(), bytes.size());
  EXPECT_EQ(pieces_from(in_memory, capacity), pieces) << "read from memory";
  return pieces;
}

using Pieces = std::vector<std::string>;

TEST(ReadPieceTest, ReadsLinesInTextMode) {
  struct Case {
    const char* name;
    std::string bytes;
    Pieces expected;
  };
  const Case cases[] = {
      {"CR LF and lone LF both end a line", "a\r\nb\nc\r\n", {"a\n", "b\n", "c\n"}},
      {"a lone CR passes through", "a\rb\r\n", {"a\rb\n"}},
      {"CR before CR LF", "a\r\r\n", {"a\r\n"}},
      {"CR at the very end", "a\r", {"a\r"}},
      {"last line without a line end", "1//x\r\n2//y", {"1//x\n", "2//y"}},
      {"Ctrl-Z ends the data", "a\r\nb\x1A" "c\r\nd\r\n", {"a\n", "b"}},
      {"Ctrl-Z right after a CR", "a\r\x1A\n", {"a\r"}},
      {"empty lines are pieces", "\r\n\n", {"\n", "\n"}},
      {"empty file", "", {}},
      {"a zero byte stays in its piece", std::string("a\0b\n", 4), {std::string("a\0b\n", 4)}},
  };
  for (const Case& c : cases) EXPECT_EQ(pieces_of(c.bytes, kPagePassBufferSize), c.expected) << c.name;
}

TEST(ReadPieceTest, CutsAtCapacityLessOne) {
  const std::string line298(298, 'x');
  const std::string line299(299, 'x');
  EXPECT_EQ(pieces_of(line298 + "\r\n", kPagePassBufferSize), Pieces({line298 + "\n"}));
  EXPECT_EQ(pieces_of(line299 + "\r\n", kPagePassBufferSize), Pieces({line299, "\n"}));
  // The number pass's larger buffer keeps the same line whole.
  EXPECT_EQ(pieces_of(line299 + "\r\n", kNumberPassBufferSize), Pieces({line299 + "\n"}));
  const std::string long_line(2 * 299 + 5, 'y');
  EXPECT_EQ(pieces_of(long_line, kPagePassBufferSize),
            Pieces({long_line.substr(0, 299), long_line.substr(299, 299), long_line.substr(598)}));
}

// A whole line is taken in one step when its line end fits the piece; at the
// piece's last place that must give the same pieces as reading character
// by character.
TEST(ReadPieceTest, ALineEndAtThePiecesLastPlace) {
  struct Case {
    const char* name;
    std::string bytes;
    Pieces expected;
  };
  const std::string x297(297, 'x');
  const std::string x298(298, 'x');
  const std::string x299(299, 'x');
  const Case cases[] = {
      {"LF in the last place", x298 + "\nq\n", {x298 + "\n", "q\n"}},
      {"LF one past it", x299 + "\nq\n", {x299, "\n", "q\n"}},
      {"a lone CR and CR LF in the last two places", x297 + "\r\r\n", {x297 + "\r\n"}},
      {"a lone CR in the last place, CR LF past it", x298 + "\r\r\n", {x298 + "\r", "\n"}},
      {"Ctrl-Z before the LF", x298 + "\x1A\n", {x298}},
  };
  for (const Case& c : cases) EXPECT_EQ(pieces_of(c.bytes, kPagePassBufferSize), c.expected) << c.name;
}

TEST(ReadPieceTest, KeepsReturningNothingAfterTheEnd) {
  InputBytes input("a\x1A" "b\n");
  TextReader reader(input.stream());
  char buffer[8];
  EXPECT_EQ(read_piece(reader, buffer, sizeof buffer), 1u);
  EXPECT_EQ(read_piece(reader, buffer, sizeof buffer), 0u);
  EXPECT_EQ(read_piece(reader, buffer, sizeof buffer), 0u);
  EXPECT_FALSE(reader.failed());
}

TEST(ReadPieceTest, CrLfAcrossTheReadersBufferIsOneLineEnd) {
  // The reader fills 8192 bytes at a time; put the CR last in the first fill.
  const std::string first(8191, 'z');
  Pieces pieces = pieces_of(first + "\r\nq\r\n", 9000);
  EXPECT_EQ(pieces, Pieces({first + "\n", "q\n"}));
}

TEST(ReadPieceTest, TellsWhetherACtrlZLeftBytesUnread) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ignored;
  };
  // The reader fills 8192 bytes at a time.
  const std::string fill(8191, 'z');
  const Case cases[] = {
      {"Ctrl-Z before more lines", "a\r\n\x1A" "b\r\n", true},
      {"Ctrl-Z as the last byte", "a\r\n\x1A", false},
      {"Ctrl-Z last in a fill, more after it", fill + "\x1A" "b", true},
      {"Ctrl-Z last in a fill and in the file", fill + "\x1A", false},
      {"no Ctrl-Z", "a\r\n", false},
      {"a CR at the end", "a\r", false},
  };
  for (const Case& c : cases) {
    InputBytes input(c.bytes);
    TextReader reader(input.stream());
    char buffer[kPagePassBufferSize];
    while (read_piece(reader, buffer, sizeof buffer) != 0) {
    }
    EXPECT_EQ(reader.ignored_after_ctrl_z(), c.ignored) << c.name;
    EXPECT_EQ(reader.ignored_after_ctrl_z(), c.ignored) << c.name << ", asked again";
    EXPECT_EQ(read_piece(reader, buffer, sizeof buffer), 0u) << c.name << ": the data stays ended";
    TextReader in_memory(c.bytes.data(), c.bytes.size());
    while (read_piece(in_memory, buffer, sizeof buffer) != 0) {
    }
    EXPECT_EQ(in_memory.ignored_after_ctrl_z(), c.ignored) << c.name << ", from memory";
  }
}

TEST(ReadPieceTest, ReportsAReadErrorAsFailed) {
  std::FILE* directory = std::fopen(".", "rb");
  ASSERT_NE(directory, nullptr);
  TextReader reader(directory);
  char buffer[8];
  EXPECT_EQ(read_piece(reader, buffer, sizeof buffer), 0u);
  EXPECT_TRUE(reader.failed());
  errno = 0;  // what the caller does after the failure must not lose its reason
  EXPECT_EQ(reader.error(), EISDIR);
  std::fclose(directory);
}

}  // namespace
}  // namespace velmora
