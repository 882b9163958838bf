/*
 * Checks how CommandLine sorts arguments into options, values and operands, and the exact wording
 * of its errors and help. The parsing tests build a Line, read a CommandLine from it and query the
 * result, directly or through two helpers that flatten operands and errors into strings. The help
 * test needs only the option table.
 */
#include "lib/base/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/memory_file.h"

namespace velmora {
namespace {

// A table like a program's, with an option that takes a value.
enum { kHelp, kQuiet, kOutput, kCount };
// The rows follow the enum's order, as the tests look options up by enumerator.
constexpr OptionEntry kTable[kCount] = {
    kHelpOption,
    {"--quiet", 'q', nullptr, "say less"},
    {"--output", 'o', "DIR", "write into DIR"},
};

// An argv for the tool; a CommandLine read from it points into it.
struct Line {
  explicit Line(std::vector<const char*> arguments) : argv(std::move(arguments)) {
    argv.insert(argv.begin(), "tool");
    argv.push_back(nullptr);
  }
  // The count leaves out the closing null: for {"-o"} argv holds tool, -o and null, so 3 entries
  // give 2.
  CommandLine read() const { return CommandLine(static_cast<int>(argv.size()) - 1, argv.data(), kTable, kCount); }
  std::vector<const char*> argv;
};

// The brackets show where each operand ends, so "a b" and "a", "b" give different strings.
std::string operands_of(const CommandLine& line) {
  std::string all;
  line.for_each_operand([&](const char* operand) { all += std::string("[") + operand + "]"; });
  return all;
}

std::string error_of(const CommandLine& line) {
  testing::OutputBytes out;
  line.print_error(out.stream());
  // Closing must come before bytes(), and OutputBytes frees only its buffer, not the stream.
  std::fclose(out.stream());
  return out.bytes();
}

TEST(CommandLine, TakesAValueInEveryUsualForm) {
  struct Case {
    std::vector<const char*> arguments;
    const char* output;
    const char* operands;
  };
  const Case cases[] = {
      {{"--output", "site", "q.txt"}, "site", "[q.txt]"},
      {{"q.txt", "--output=site"}, "site", "[q.txt]"},
      {{"-o", "site", "q.txt"}, "site", "[q.txt]"},
      {{"-osite", "q.txt"}, "site", "[q.txt]"},
      {{"--output", "-draft", "q.txt"}, "-draft", "[q.txt]"},  // the value is the next argument, whatever it is
      {{"--output=", "q.txt"}, "", "[q.txt]"},
      {{"-o", "a", "-o", "b", "q.txt"}, "b", "[q.txt]"},  // the last one counts
      {{"--", "--output", "x"}, nullptr, "[--output][x]"},
      {{"-", "-q", "--", "-"}, nullptr, "[-][-]"},
  };
  for (const Case& c : cases) {
    const Line arguments(c.arguments);
    const CommandLine line = arguments.read();
    SCOPED_TRACE(c.operands);
    EXPECT_FALSE(line.has_error());
    // "(none)" stands in for null, which keeps an option not given apart from the empty value of
    // "--output=".
    EXPECT_EQ(line.value(kOutput) == nullptr ? "(none)" : std::string(line.value(kOutput)),
              c.output == nullptr ? "(none)" : c.output);
    EXPECT_EQ(operands_of(line), c.operands);
  }
}

TEST(CommandLine, CountsOperandsAndKeepsTheFirstTwo) {
  const Line arguments({"a", "-q", "b", "c"});
  const CommandLine line = arguments.read();
  EXPECT_TRUE(line.given(kQuiet));
  EXPECT_FALSE(line.given(kHelp));
  EXPECT_EQ(line.operand_count(), 3);
  EXPECT_STREQ(line.operand(0), "a");
  EXPECT_STREQ(line.operand(1), "b");
  // The third operand is counted but not kept, so asking for it gives null.
  EXPECT_EQ(line.operand(2), nullptr);
}

TEST(CommandLineErrors, NameTheFirstFaultWhateverElseIsGiven) {
  // -x is named because it comes before --frob; --help does not hide the error.
  EXPECT_EQ(error_of(Line({"--help", "-x", "--frob"}).read()), "Unknown option -x\n");
  EXPECT_EQ(error_of(Line({"--quiet=yes"}).read()), "Unknown option --quiet=yes\n");
  EXPECT_EQ(error_of(Line({"-qq"}).read()), "Unknown option -qq\n");
  EXPECT_EQ(error_of(Line({"--outputs"}).read()), "Unknown option --outputs\n");
  EXPECT_EQ(error_of(Line({"q.txt", "--output"}).read()), "--output needs a value: --output DIR\n");
  EXPECT_TRUE(Line({"-o"}).read().has_error());
}

TEST(CommandLineHelp, LinesUpTheLongNamesAndEndsWithTheEndOfOptions) {
  testing::OutputBytes out;
  // "--output DIR" is the widest name at 12 characters, so --help, at 6, gets 8 spaces after it.
  CommandLine::print_help(out.stream(), kTable, kCount);
  std::fclose(out.stream());
  EXPECT_EQ(out.bytes(),
            "Options:\n"
            "  -h, --help        print this help and exit\n"
            "  -q, --quiet       say less\n"
            "  -o, --output DIR  write into DIR\n"
            "      --            end the options, for a FILE whose name begins with '-'\n");
}

}  // namespace
}  // namespace velmora
