// velmora's command line: an optional question file name and its options.
#ifndef VELMORA_APP_OPTIONS_H_
#define VELMORA_APP_OPTIONS_H_

#include <cstdio>

#include "lib/run/run.h"
#include "lib/base/options.h"

namespace velmora {

// What one start of the tool is asked to do.
enum class Command {
  kDialogue,    // no file name: ask for the question file at the prompt
  kRunFile,     // run on the question file named on the command line
  kHelp,        // print the usage and exit
  kVersion,     // print the title line and exit
  kUsageError,  // print what is wrong and the usage hint, exit 1
};

// velmora's options, by their index in its table (app/options.cpp).
enum VelmoraOption {
  kHelpOptionIndex,
  kVersionOptionIndex,
  kPhoneOptionIndex,
  kOutputOptionIndex,
  kQuietOptionIndex,
  kFromOptionIndex,
  kTitleOptionIndex,
  kPrintOptionIndex,
  kStudyOptionIndex,
  kVelmoraOptionCount,
};

// What the command line says. The pointers point into argv and live as
// long as it does.
struct Options {
  Command command = Command::kDialogue;
  // What the run is asked to do: settings.given_name is the question file
  // named on the command line, used whole (kRunFile), else nullptr.
  RunSettings settings;
  const char* output = nullptr;  // --output DIR: the folder for the pages, or nullptr
  CommandLine line{0, nullptr, nullptr, 0};  // the command line as read, for what is wrong with it
  const char* unknown_encoding = nullptr;    // a --from value that names no encoding velmora reads
};

// Reads argv[1] to argv[argc - 1] by the rules of lib/base/options.h. velmora
// takes one question file: a second one is an error like an unknown option,
// whatever else is given; otherwise --help wins over --version, and both
// over a file name.
Options parse_options(int argc, const char* const* argv);

// The short usage for --help: what the tool does, its options, files and
// exit statuses.
void print_help(std::FILE* console);

// The title line for --version.
void print_version(std::FILE* console);

// One line saying what is wrong with the command line, then the usage hint.
void print_usage_error(std::FILE* console, const Options& options);

// Whether the command line names more than one file while the program is
// alone on its console: several files dropped on it at once.
bool dropped_together(const Options& options, bool alone_on_console);

// One line, in the language of the console (options.settings.style),
// asking for one file to be dropped at a time.
void print_drop_one_file(std::FILE* console, const Options& options);

}  // namespace velmora

#endif  // VELMORA_APP_OPTIONS_H_
