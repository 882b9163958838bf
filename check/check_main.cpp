#include "check/check_main.h"

#include <cerrno>
#include <cstring>

#include "app/console.h"
#include "app/options.h"
#include "check/file_check.h"
#include "check/report.h"
#include "input/question_file.h"
#include "pages/title.h"

namespace velmora::check {
namespace {

constexpr char kProgram[] = "velmora-check";

void print_usage(std::FILE* out) { std::fprintf(out, "Usage: %s FILE...\n", kProgram); }

void print_usage_hint(std::FILE* out) {
  std::fprintf(out, "Usage: %s FILE...  (%s --help tells more)\n", kProgram, kProgram);
}

void print_help(std::FILE* out) {
  print_usage(out);
  std::fputs(
      "Checks question files for velmora before it makes pages of them, reading\n"
      "each FILE as velmora reads it. Every mistake that would make a page other\n"
      "than meant is one line, FILE:LINE: error: TEXT (or warning: TEXT), saying\n"
      "what the pages would show and what to write instead; then one summary\n"
      "line per file. Nothing is written to any file.\n"
      "\n",
      out);
  std::fputs(kCommonOptionsHelp, out);
  std::fputs(
      "\n"
      "Exit status:\n"
      "  0  no file has an error or a warning\n"
      "  1  some file has an error or a warning\n"
      "  2  a file cannot be opened or read, or a wrong command line\n",
      out);
}

// status, unless what was printed could not be written: then kNotChecked.
int after_printing(std::FILE* out, int status) { return console_written(out) ? status : kNotChecked; }

// Checks one file; returns its exit status.
int check_one(const char* name, std::FILE* out) {
  Report report(out, name);
  // velmora takes only a regular file; a missing one is told by fopen's errno.
  const QuestionFileKind kind = question_file_kind(name);
  if (kind == QuestionFileKind::kDirectory || kind == QuestionFileKind::kOther) {
    std::fprintf(report.file_problem(), "cannot be read: %s\n",
                 kind == QuestionFileKind::kDirectory ? "it is a directory"
                                                      : "not a regular file, which velmora refuses");
    return kNotChecked;
  }
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) {
    std::fprintf(report.file_problem(), "cannot be opened: %s\n", std::strerror(errno));
    return kNotChecked;
  }
  const FileResult result = check_question_file(file, report);
  std::fclose(file);
  if (result.read_failed) {
    std::fprintf(report.file_problem(), "cannot be read: %s\n", std::strerror(result.read_error));
    return kNotChecked;
  }
  report.summary(result.questions);
  return report.errors() + report.warnings() == 0 ? kAllSound : kProblemsFound;
}

}  // namespace

int check_main(int argc, const char* const* argv, std::FILE* out) {
  // Options may stand anywhere before "--"; every other argument is a file.
  // As with velmora, an unknown option is an error whatever else is given,
  // and --help wins over --version.
  int end_of_options = argc;
  int files = 0;
  const char* unknown_option = nullptr;
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (i > end_of_options || !is_option(argument)) {
      ++files;
    } else if (std::strcmp(argument, "--") == 0) {
      end_of_options = i;
    } else if (std::strcmp(argument, "--help") == 0) {
      help = true;
    } else if (std::strcmp(argument, "--version") == 0) {
      version = true;
    } else if (unknown_option == nullptr) {
      unknown_option = argument;
    }
  }
  if (unknown_option != nullptr) {
    std::fprintf(out, "Unknown option %s\n", unknown_option);
    print_usage_hint(out);
    return after_printing(out, kNotChecked);
  }
  if (help) {
    print_help(out);
    return after_printing(out, kAllSound);
  }
  if (version) {
    std::fprintf(out, "%s (%s)\n", kProgram, kTitleText);
    return after_printing(out, kAllSound);
  }
  if (files == 0) {
    print_usage_hint(out);
    return after_printing(out, kNotChecked);
  }
  int status = kAllSound;
  for (int i = 1; i < argc; ++i) {
    if (i < end_of_options && is_option(argv[i])) continue;
    if (i == end_of_options) continue;
    const int file_status = check_one(argv[i], out);
    if (file_status > status) status = file_status;
  }
  return after_printing(out, status);
}

}  // namespace velmora::check
