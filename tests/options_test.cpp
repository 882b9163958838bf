/*
 * Follows a command line from its arguments to what the program prints. The tests hand argument
 * lists to parse_options and compare the fields of the resulting Options, or pass those Options on
 * to the printers and compare the text. Tables hold just what comes after the program's name,
 * since a helper adds the name and the closing null. In the table tests a trace names the failing
 * command line. Output is caught in a stream that has to be closed before its bytes are read.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/check/report.h"
#include "lib/base/title.h"
#include "tests/memory_file.h"

namespace velmora {
namespace {

// One row of the main table. A null file means that no name may be reported. It is compared for
// usage errors too, because the first name is kept when a second one is refused.
struct ParseCase {
  std::vector<const char*> arguments;  // after the program's name
  Command command;
  const char* file;
  // Null skips the check of the message, here and in second_file.
  const char* unknown_option;
  const char* second_file;
};

// Builds argv as main receives it. The closing null is not counted, so {"q.txt"} makes a vector of
// three pointers and an argc of 2. The vector is gone on return, but the strings it pointed to
// belong to the caller, so the Options may still refer to them.
Options parse(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv{"velmora"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  return parse_options(static_cast<int>(argv.size()) - 1, argv.data());
}

// Lets a missing text be compared and printed: a std::string must not be made from null, and
// EXPECT_EQ on two const char* would compare addresses.
std::string text_or_null(const char* text) { return text == nullptr ? "(none)" : text; }

// The command line of a case as a failure shows it, each argument in brackets.
std::string shown(const std::vector<const char*>& arguments) {
  std::string line = "velmora";
  // The brackets show where an argument with a blank in it ends: velmora [my questions.txt] is one
  // argument, not two.
  for (const char* argument : arguments) line += std::string(" [") + argument + "]";
  return line;
}

TEST(ParseOptions, TellsWhatTheCommandLineAsks) {
  // The rows fix which request wins: a usage error over help, help over version, and version over
  // running a file. So {"--version", "--help"} gives kHelp, while {"--help", "-x", "-y"} gives
  // kUsageError and names -x, the first unknown option. After "--" an argument is a file name even
  // with a dash in front. Of three names the second is the one reported.
  const ParseCase cases[] = {
      {{}, Command::kDialogue, nullptr, nullptr, nullptr},
      {{"q.txt"}, Command::kRunFile, "q.txt", nullptr, nullptr},
      {{"my questions.txt"}, Command::kRunFile, "my questions.txt", nullptr, nullptr},
      {{""}, Command::kRunFile, "", nullptr, nullptr},
      {{"-"}, Command::kRunFile, "-", nullptr, nullptr},
      {{"--", "-q.txt"}, Command::kRunFile, "-q.txt", nullptr, nullptr},
      {{"--", "--help"}, Command::kRunFile, "--help", nullptr, nullptr},
      {{"--", "--"}, Command::kRunFile, "--", nullptr, nullptr},
      {{"--"}, Command::kDialogue, nullptr, nullptr, nullptr},
      {{"--help"}, Command::kHelp, nullptr, nullptr, nullptr},
      {{"-h"}, Command::kHelp, nullptr, nullptr, nullptr},
      {{"--version"}, Command::kVersion, nullptr, nullptr, nullptr},
      {{"--version", "--help"}, Command::kHelp, nullptr, nullptr, nullptr},
      {{"q.txt", "--version"}, Command::kVersion, "q.txt", nullptr, nullptr},
      {{"-x"}, Command::kUsageError, nullptr, "-x", nullptr},
      {{"--helpx"}, Command::kUsageError, nullptr, "--helpx", nullptr},
      {{"-help"}, Command::kUsageError, nullptr, "-help", nullptr},
      {{"--help", "-x", "-y"}, Command::kUsageError, nullptr, "-x", nullptr},
      {{"a.txt", "b.txt"}, Command::kUsageError, "a.txt", nullptr, "b.txt"},
      {{"a.txt", "b.txt", "c.txt"}, Command::kUsageError, "a.txt", nullptr, "b.txt"},
      {{"--help", "a.txt", "b.txt"}, Command::kUsageError, "a.txt", nullptr, "b.txt"},
      {{"a.txt", "--", "-b.txt"}, Command::kUsageError, "a.txt", nullptr, "-b.txt"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    Options options = parse(c.arguments);
    EXPECT_EQ(options.command, c.command);
    EXPECT_EQ(text_or_null(options.settings.given_name), text_or_null(c.file));
    testing::OutputBytes error;
    if (options.command == Command::kUsageError) print_usage_error(error.stream(), options);
    // fclose writes out what the stream still buffers, so bytes() has to come after it.
    std::fclose(error.stream());
    // Rows that are no usage error print nothing; find then gives npos and the line is empty. The
    // hint on the second line is left to the PrintUsageError test.
    const std::string first_line = error.bytes().substr(0, error.bytes().find('\n'));
    if (c.unknown_option != nullptr) {
      EXPECT_EQ(first_line, std::string("Unknown option ") + c.unknown_option);
    }
    if (c.second_file != nullptr) {
      EXPECT_EQ(first_line, std::string("Only one question file can be given (a second one: ") + c.second_file + ")");
    }
  }
}

// The option changes no command: alone it still leads to the dialogue.
TEST(ParseOptions, PhoneAsksForPhonePagesWhereverItStands) {
  struct Case {
    std::vector<const char*> arguments;
    Command command;
    bool phone;
  };
  const Case cases[] = {
      {{"--phone", "q.txt"}, Command::kRunFile, true},
      {{"q.txt", "--phone"}, Command::kRunFile, true},
      {{"--phone"}, Command::kDialogue, true},
      {{"q.txt"}, Command::kRunFile, false},
      {{"--", "--phone"}, Command::kRunFile, false},  // a file named --phone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    const Options options = parse(c.arguments);
    EXPECT_EQ(options.command, c.command);
    EXPECT_EQ(options.settings.pages.phone, c.phone);
  }
}

// The value may be the next argument or follow an equals sign, and the whole name has to match, so
// utf8 and utf-16x are refused. A refused name leaves from at kRecognised, the same as when the
// option is absent; the command is what tells the two apart.
TEST(ParseOptions, FromNamesTheEncodingInEitherCase) {
  struct Case {
    std::vector<const char*> arguments;
    Command command;
    FromEncoding from;
  };
  const Case cases[] = {
      {{"q.txt"}, Command::kRunFile, FromEncoding::kRecognised},
      {{"--from", "shift_jis", "q.txt"}, Command::kRunFile, FromEncoding::kShiftJis},
      {{"q.txt", "--from=UTF-8"}, Command::kRunFile, FromEncoding::kUtf8},
      {{"--from", "Utf-16"}, Command::kDialogue, FromEncoding::kUtf16},
      {{"--from", "utf8", "q.txt"}, Command::kUsageError, FromEncoding::kRecognised},
      {{"--from", "utf-16x", "q.txt"}, Command::kUsageError, FromEncoding::kRecognised},
      {{"--from", "", "q.txt"}, Command::kUsageError, FromEncoding::kRecognised},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    const Options options = parse(c.arguments);
    EXPECT_EQ(options.command, c.command);
    EXPECT_EQ(options.settings.from, c.from);
  }
}

TEST(ParseOptions, KeepsTheArgumentItself) {
  const char* name = "questions.txt";
  // Both sides are const char*, so this compares addresses: given_name has to point at the
  // caller's own characters. The arguments must therefore live as long as the Options.
  EXPECT_EQ(parse({name}).settings.given_name, name);
}

// Takes the printer as a pointer, so that print_usage_error and print_drop_one_file share the
// steps of opening, closing and reading back.
std::string printed(void (*print)(std::FILE*, const Options&), const Options& options) {
  testing::OutputBytes out;
  print(out.stream(), options);
  std::fclose(out.stream());
  return out.bytes();
}

TEST(PrintUsageError, SaysWhatIsWrongInOneLineThenTheHint) {
  const std::string hint = "Usage: velmora [FILE]  (velmora --help tells more)\n";
  EXPECT_EQ(printed(print_usage_error, parse({"--frob"})), "Unknown option --frob\n" + hint);
  EXPECT_EQ(printed(print_usage_error, parse({"a b.txt", "c.txt"})),
            "Only one question file can be given (a second one: c.txt)\n" + hint);
  EXPECT_EQ(printed(print_usage_error, parse({"--from", "latin1", "q.txt"})),
            "Unknown encoding latin1 for --from: give shift_jis, utf-8 or utf-16\n" + hint);
}

// Two names are files dropped together only on the program's own console;
// from a command line they stay a usage error.
TEST(DroppedTogether, AsksForOneFileAtATimeOnlyOnItsOwnConsole) {
  struct Case {
    std::vector<const char*> arguments;
    // Passed in as a plain value, so both answers can be tested whatever console the test runs on.
    bool alone;
    bool dropped;
  };
  const Case cases[] = {
      {{"a.txt", "b.txt"}, true, true},
      {{"a.txt", "b.txt", "c.txt"}, true, true},
      {{"a.txt", "b.txt"}, false, false},
      {{"a.txt"}, true, false},
      {{}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    EXPECT_EQ(dropped_together(parse(c.arguments), c.alone), c.dropped);
  }
  // Three names show that the parser goes on counting after the second one, which is the name a
  // usage error reports.
  Options options = parse({"a.txt", "b.txt", "c.txt"});
  options.settings.style = check::ReportStyle{};  // English, whatever the console running the test speaks
  EXPECT_EQ(printed(print_drop_one_file, options),
            "Drop one question file at a time: 3 files were dropped together, and velmora makes one site of one "
            "file\n");
}

// Compares with kTitleText itself, so a new version needs no edit here; TitleTextTest checks the
// number within it.
TEST(PrintVersion, PrintsTheTitleLine) {
  testing::OutputBytes out;
  print_version(out.stream());
  std::fclose(out.stream());
  EXPECT_EQ(out.bytes(), std::string(kTitleText) + "\n");
}

}  // namespace
}  // namespace velmora
