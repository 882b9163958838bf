#include "app/options.h"

#include <cstring>

#include "pages/title.h"

namespace velmora {
namespace {

constexpr const char kUsageLine[] = "Usage: velmora [FILE]\n";
constexpr const char kUsageHint[] = "Usage: velmora [FILE]  (velmora --help tells more)\n";

constexpr const char kHelpBeforeOptions[] =
    "Makes a study site of four-choice English questions from FILE, a Shift_JIS\n"
    "text file with one question a line. Without FILE it asks for the name.\n"
    "\n"
    "Writes into the current folder, replacing files of the same names:\n"
    "  lexon-NNNq.html  the question page of each number NNN\n"
    "  lexon-NNNa.html  its answer page\n"
    "  index.html       the grid of every question\n"
    "  english.css      the stylesheet\n"
    "\n";

constexpr const char kHelpAfterOptions[] =
    "\n"
    "Exit status:\n"
    "  0  every file written\n"
    "  1  no name, the question file cannot be read, more than 500 questions,\n"
    "     or a wrong command line; nothing written\n"
    "  2  an output file could not be created or written\n"
    "\n"
    "velmora-check FILE... names every mistake in a question file, by line,\n"
    "before velmora makes pages of it.\n";

}  // namespace

const char kCommonOptionsHelp[] =
    "Options:\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "  --         end the options, for a FILE whose name begins with '-'\n";

bool is_option(const char* argument) { return argument[0] == '-' && argument[1] != '\0'; }

Options parse_options(int argc, const char* const* argv) {
  Options options;
  bool help = false;
  bool version = false;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (!options_ended && is_option(argument)) {
      if (std::strcmp(argument, "--") == 0) {
        options_ended = true;
      } else if (std::strcmp(argument, "--help") == 0) {
        help = true;
      } else if (std::strcmp(argument, "--version") == 0) {
        version = true;
      } else if (options.unknown_option == nullptr) {
        options.unknown_option = argument;
      }
    } else if (options.file == nullptr) {
      options.file = argument;
    } else if (options.second_file == nullptr) {
      options.second_file = argument;
    }
  }
  if (options.unknown_option != nullptr || options.second_file != nullptr) {
    options.command = Command::kUsageError;
  } else if (help) {
    options.command = Command::kHelp;
  } else if (version) {
    options.command = Command::kVersion;
  } else if (options.file != nullptr) {
    options.command = Command::kRunFile;
  }
  return options;
}

void print_help(std::FILE* console) {
  std::fputs(kUsageLine, console);
  std::fputs(kHelpBeforeOptions, console);
  std::fputs(kCommonOptionsHelp, console);
  std::fputs(kHelpAfterOptions, console);
}

void print_version(std::FILE* console) { std::fprintf(console, "%s\n", kTitleText); }

void print_usage_error(std::FILE* console, const Options& options) {
  if (options.unknown_option != nullptr) {
    std::fprintf(console, "Unknown option %s\n", options.unknown_option);
  } else {
    std::fprintf(console, "Only one question file can be given (a second one: %s)\n",
                 options.second_file);
  }
  std::fputs(kUsageHint, console);
}

}  // namespace velmora
