/*
 * Runs the command line over question files and turns what it finds into an exit status.
 * check_main settles wrong command lines, help and version first, then passes each operand to
 * check_one, which opens the file, has it checked against one set of rules and closes it. The
 * files share the output stream, the style and the rules, while each gets a Report of its own, so
 * counts start afresh per file. Statuses are ordered by gravity and the highest one wins. Every
 * way out of check_main passes through after_printing, so a report that could not be written is
 * never taken for a result.
 */
#include "check/check_main.h"

#include <cstring>

#include "lib/check/as_velmora_reads.h"
#include "lib/check/report.h"
#include "lib/base/options.h"
#include "lib/base/program_names.h"
#include "lib/base/question_file.h"
#include "lib/port/port.h"
#include "lib/base/title.h"

namespace velmora::check {
namespace {

constexpr const char* kProgram = kCheckProgram;

// The values index kCheckOptions and are what line.given() is asked with. A new option goes before
// kCheckOptionCount, which sizes the table, with its entry at the same place there.
enum CheckOption { kHelpOptionIndex, kVersionOptionIndex, kStudyOptionIndex, kCheckOptionCount };
// Entries in the order of CheckOption.
constexpr OptionEntry kCheckOptions[kCheckOptionCount] = {
    kHelpOption,
    kVersionOption,
    {"--study", '\0', nullptr,
     "check by " VELMORA_PROGRAM " --study's rules: a ninth field, lines to " VELMORA_TEXT_OF(VELMORA_STUDY_LINE_LIMIT)
     " bytes"},
};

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
      "line per file. A FILE saved as UTF-8 or UTF-16 is checked as velmora\n"
      "converts it, with a note (FILE:1: note: TEXT) that leaves it sound.\n"
      "Nothing is written to any file. Under a ja_JP locale (LC_ALL,\n"
      "LC_MESSAGES or LANG) or on a Japanese Windows, the findings and the\n"
      "summary are in Japanese.\n"
      "\n",
      out);
  // The option list is printed from the same table that check_main parses with, so a new entry
  // needs no second text here.
  CommandLine::print_help(out, kCheckOptions, kCheckOptionCount);
  std::fputs(
      "\n"
      "Exit status:\n"
      "  0  no file has an error or a warning\n"
      "  1  some file has an error or a warning\n"
      "  2  a file cannot be opened or read, a wrong command line, or the\n"
      "     report could not be written\n",
      out);
}

// status, unless what was printed could not be written: then kNotChecked.
int after_printing(std::FILE* out, int status) { return port::after_printing(out, status, kNotChecked); }

// Tells on causes why name was not checked, after the line on out that
// said so.
int not_checked(std::FILE* out, std::FILE* causes, const char* name, port::Error error) {
  if (causes != nullptr) {
    // Both streams may end up on one terminal; flushing out first puts the finding before its
    // cause.
    std::fflush(out);
    port::tell_cause(causes, kProgram, name, error);
  }
  return kNotChecked;
}

// Checks one file; returns its exit status.
int check_one(const char* name, std::FILE* out, std::FILE* causes, const ReportStyle& style, Rules rules) {
  Report report(out, name, style);
  // The same rule as velmora's: only a regular file, opened without waiting.
  const port::OpenedFile opened = port::open_regular_file(name);
  switch (opened.kind) {
    case port::FileKind::kMissing:
      report.file_line(Message::kCannotBeOpened, port::describe(opened.error).c_str());
      return not_checked(out, causes, name, opened.error);
    case port::FileKind::kDirectory:
      report.file_line(Message::kCannotBeRead, Word{Message::kIsDirectory});
      return not_checked(out, causes, name, opened.error);
    case port::FileKind::kOther:
      report.file_line(Message::kCannotBeRead, Word{Message::kNotRegularFile});
      return not_checked(out, causes, name, opened.error);
    // Only this kind leaves the switch, so the code below uses opened.stream for a regular file
    // alone.
    case port::FileKind::kRegular:
      break;
  }
  std::FILE* file = opened.stream;
  const FileResult result = check_as_velmora_reads(file, report, rules);
  std::fclose(file);
  // A file that fails midway gets the file line in place of a summary and counts as not checked,
  // whatever the report has counted by then.
  if (result.read_failed) {
    const port::Error error = port::Error::of_runtime(result.read_error);
    report.file_line(Message::kCannotBeRead, port::describe(error).c_str());
    return not_checked(out, causes, name, error);
  }
  report.summary(result.questions);
  // Warnings weigh as much as errors: one warning and no error already gives kProblemsFound.
  return report.errors() + report.warnings() == 0 ? kAllSound : kProblemsFound;
}

}  // namespace

int check_main(int argc, const char* const* argv, std::FILE* out, const ReportStyle& style, std::FILE* causes) {
  // As with velmora, an unknown option is an error whatever else is given,
  // and --help wins over --version.
  const CommandLine line(argc, argv, kCheckOptions, kCheckOptionCount);
  if (line.has_error()) {
    line.print_error(out);
    print_usage_hint(out);
    return after_printing(out, kNotChecked);
  }
  if (line.given(kHelpOptionIndex)) {
    print_help(out);
    return after_printing(out, kAllSound);
  }
  if (line.given(kVersionOptionIndex)) {
    std::fprintf(out, "%s (%s)\n", kProgram, kTitleText);
    return after_printing(out, kAllSound);
  }
  if (line.operand_count() == 0) {
    print_usage_hint(out);
    return after_printing(out, kNotChecked);
  }
  int status = kAllSound;
  // Chosen once before the first file, so a single --study holds for every operand.
  const Rules rules = line.given(kStudyOptionIndex) ? Rules::kStudy : Rules::kUsual;
  line.for_each_operand([&](const char* name) {
    const int file_status = check_one(name, out, causes, style, rules);
    // Keeps the highest status and goes on to the next file: files ending in 1, 2 and 0 give 2,
    // and the third is still checked.
    if (file_status > status) status = file_status;
  });
  return after_printing(out, status);
}

}  // namespace velmora::check
