// The command line: an optional question file name, --help and --version.
#ifndef VELMORA_APP_OPTIONS_H_
#define VELMORA_APP_OPTIONS_H_

#include <cstdio>

namespace velmora {

// What one start of the tool is asked to do.
enum class Command {
  kDialogue,    // no arguments: ask for the question file at the prompt
  kRunFile,     // run on the question file named on the command line
  kHelp,        // print the usage and exit
  kVersion,     // print the title line and exit
  kUsageError,  // print what is wrong and the usage hint, exit 1
};

// What the command line says. The pointers point into argv and live as
// long as it does.
struct Options {
  Command command = Command::kDialogue;
  const char* file = nullptr;  // kRunFile: the question file, used whole
  // kUsageError: an option that is not known, or else a second file name.
  const char* unknown_option = nullptr;
  const char* second_file = nullptr;
};

// Whether argument is an option: it begins with '-' and is more than a
// lone "-", which names a file.
bool is_option(const char* argument);

// Reads argv[1] to argv[argc - 1]. Options may stand before or after the
// file name; "--" ends them, so that a file name may begin with '-'; a lone
// "-" is a file name. An unknown option or a second file name is an error
// whatever else is given; otherwise --help wins over --version, and both
// over a file name.
Options parse_options(int argc, const char* const* argv);

// The options that velmora and velmora-check share, as their --help lists
// them under "Options:".
extern const char kCommonOptionsHelp[];

// The short usage for --help: what the tool does, its files and exit statuses.
void print_help(std::FILE* console);

// The title line for --version.
void print_version(std::FILE* console);

// One line saying what is wrong with the command line, then the usage hint.
void print_usage_error(std::FILE* console, const Options& options);

}  // namespace velmora

#endif  // VELMORA_APP_OPTIONS_H_
