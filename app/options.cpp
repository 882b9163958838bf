/*
 * Turns argv into one Options value and prints the texts that answer it: help, version, usage
 * errors and the request to drop a single file. parse_options reads the line through CommandLine
 * with the table kVelmoraOptions, copies the findings into the run's settings and then settles on
 * one Command. print_help reads the same table and print_usage_error the same CommandLine, so what
 * is parsed and what is printed agree. The encoding names stand in one array, from which the
 * matching, the help for --from and its error text are all made.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "lib/check/console_style.h"
#include "lib/check/report.h"
#include "lib/base/program_names.h"
#include "lib/base/question_file.h"
#include "lib/base/title.h"
#include "lib/base/page_name.h"
#include "lib/pages/print_page.h"

namespace velmora {
namespace {

// The names --from takes, as lower-case ASCII, in the order of FromEncoding
// after kRecognised; they are matched in either case.
constexpr const char* kEncodingNames[] = {"shift_jis", "utf-8", "utf-16"};
// A name's index plus one is taken as its enum value, so three names need kUtf16 to be 3. A name
// added without moving kUtf16 stops the build.
static_assert(static_cast<int>(FromEncoding::kUtf16) == std::size(kEncodingNames), "a name for each encoding");

// A short text put together by the compiler; one that does not fit stops
// the build.
struct FixedText {
  // The buffer starts as zeros, so a shorter text needs no end written. The text for --from takes
  // 17 characters of prefix and 26 of names, 43 of the 64.
  static constexpr std::size_t kSize = 64;
  char text[kSize] = {};
};

// prefix, then the names --from takes as "a, b or c".
constexpr FixedText encoding_names_after(const char* prefix) {
  FixedText listed;
  std::size_t at = 0;
  const auto append = [&](const char* part) {
    while (*part != '\0') listed.text[at++] = *part++;
  };
  append(prefix);
  for (std::size_t k = 0; k < std::size(kEncodingNames); ++k) {
    // With three names, k = 1 puts a comma and k = 2, the last, puts the word: shift_jis, utf-8 or
    // utf-16.
    if (k > 0) append(k + 1 == std::size(kEncodingNames) ? " or " : ", ");
    append(kEncodingNames[k]);
  }
  return listed;
}

constexpr FixedText kEncodingChoices = encoding_names_after("");
constexpr FixedText kFromHelp = encoding_names_after("FILE's encoding: ");

// Entries in the order of VelmoraOption.
constexpr OptionEntry kVelmoraOptions[kVelmoraOptionCount] = {
    kHelpOption,
    kVersionOption,
    {"--phone", '\0', nullptr, "pages that also read well on a phone"},
    {"--output", 'o', "DIR", "write the pages into the folder DIR, which must exist"},
    {"--quiet", 'q', nullptr, "no warnings about FILE's slips, no line on its conversion"},
    {"--from", '\0', "ENCODING", kFromHelp.text},
    {"--title", '\0', "TEXT", "the site's title: every page's title, the index's heading"},
    {"--print", '\0', nullptr, "also write print.html, a paper copy with an answer key"},
    {"--study", '\0', nullptr, "a study site: right or wrong, explanations, the score kept"},
};

// Only given is lowered, so name must be in lower case already. The cast keeps bytes above 0x7F
// from reaching tolower as negative values, which it does not accept.
bool same_name(const char* given, const char* name) {
  for (; *given != '\0' && *name != '\0'; ++given, ++name)
    if (std::tolower(static_cast<unsigned char>(*given)) != *name) return false;
  // The loop also stops where one text ends before the other: utf-1 against utf-16 compares a zero
  // with 6 here and fails.
  return *given == *name;
}

// The encoding value names; false when it names none.
bool encoding_named(const char* value, FromEncoding* encoding) {
  const auto* const end = std::end(kEncodingNames);
  const auto* const name =
      std::find_if(std::begin(kEncodingNames), end, [&](const char* known) { return same_name(value, known); });
  // Without a match encoding keeps its value. UTF-16 is found at index 2 and becomes 3, which is
  // kUtf16; the one added steps over kRecognised.
  if (name == end) return false;
  *encoding = static_cast<FromEncoding>(name - std::begin(kEncodingNames) + 1);
  return true;
}

constexpr const char kUsageLine[] = "Usage: " VELMORA_PROGRAM " [FILE]\n";
constexpr const char kUsageHint[] = "Usage: " VELMORA_PROGRAM " [FILE]  (" VELMORA_PROGRAM " --help tells more)\n";

constexpr const char kHelpBeforeOptions[] =
    "Makes a study site of four-choice English questions from FILE, a Shift_JIS\n"
    "text file with one question a line. Without FILE it asks for the name.\n"
    "A FILE saved as UTF-8 or UTF-16 is converted to Shift_JIS first.\n"
    "\n"
    "Writes into the current folder, or DIR of --output, replacing files of the\n"
    "same names (velmora.exe started from Explorer puts them beside FILE):\n";

constexpr const char kHelpAfterOptions[] =
    "\n"
    "Exit status:\n"
    "  0  every file written\n"
    "  1  no name, the question file cannot be read or is no text (a workbook,\n"
    "     a PDF, a picture), a character it holds has no Shift_JIS form, more\n"
    "     than " VELMORA_TEXT_OF(VELMORA_MOST_QUESTIONS) " questions, no folder DIR, a title that a page cannot show,\n"
    "     or a wrong command line; nothing written\n"
    "  2  an output file could not be created or written, or the console\n"
    "     output could not be written\n"
    "\n"
    VELMORA_CHECK_PROGRAM " FILE... names every mistake in a question file, by line,\n"
    "before " VELMORA_PROGRAM " makes pages of it.\n";

// The help shows a page name with kNumberShown for its number.
constexpr char kNumberShown[] = "NNN";
// Each sizeof counts a closing zero, which its - 1 takes off; the lone + 1 is room for the letter
// of the page's kind. The width is an int because the * in a printf format takes one.
constexpr int kNameColumnWidth =
    static_cast<int>(sizeof kPageNamePrefix - 1 + sizeof kNumberShown - 1 + 1 + sizeof kPageNameSuffix - 1);

// name is a reference to the array, so sizeof gives kFileNameSize and not the size of a pointer.
void page_name_shown(char kind, char (&name)[kFileNameSize]) {
  std::snprintf(name, sizeof name, "%s%s%c%s", kPageNamePrefix, kNumberShown, kind, kPageNameSuffix);
}

// The files a run writes, each named as the run names it, in a column.
void print_written_files(std::FILE* console) {
  char page[kFileNameSize];
  page_name_shown(kQuestionPage, page);
  std::fprintf(console, "  %-*s  the question page of each number %s\n", kNameColumnWidth, page, kNumberShown);
  // The same buffer is filled again, so the line of the question page has to be printed before
  // this.
  page_name_shown(kAnswerPage, page);
  std::fprintf(console, "  %-*s  its answer page\n", kNameColumnWidth, page);
  std::fprintf(console, "  %-*s  the grid of every question\n", kNameColumnWidth, kIndexFileName);
  std::fprintf(console, "  %-*s  the stylesheet\n", kNameColumnWidth, kStylesheetFileName);
  std::fprintf(console, "  %-*s  with --print: the questions on A4 sheets, then the key\n", kNameColumnWidth,
               kPrintFileName);
}

}  // namespace

Options parse_options(int argc, const char* const* argv) {
  Options options;
  // The line is kept inside options because print_usage_error and dropped_together still need it
  // after parsing.
  options.line = CommandLine(argc, argv, kVelmoraOptions, kVelmoraOptionCount);
  const CommandLine& line = options.line;
  options.settings.given_name = line.operand(0);
  options.settings.pages.phone = line.given(kPhoneOptionIndex);
  options.settings.print = line.given(kPrintOptionIndex);
  options.settings.pages.study = line.given(kStudyOptionIndex);
  options.output = line.value(kOutputOptionIndex);
  options.settings.title = line.value(kTitleOptionIndex);
  options.settings.warnings = line.given(kQuietOptionIndex) ? nullptr : stderr;
  // Why a file or a folder was refused is no warning: -q keeps it.
  options.settings.causes = stderr;
  // The warnings speak the console's language, as velmora-check does.
  options.settings.style = check::console_report_style();
  const char* const from = line.value(kFromOptionIndex);
  // Without --from, settings.from keeps its default. A value that names nothing is kept as given,
  // both as the mark of the error and for its message.
  if (from != nullptr && !encoding_named(from, &options.settings.from)) options.unknown_encoding = from;
  // Errors are tested first, so --help with two files ends as kUsageError. When no branch is
  // taken, command keeps its default kDialogue and the run asks for the name.
  if (line.has_error() || line.operand_count() > 1 || options.unknown_encoding != nullptr) {
    options.command = Command::kUsageError;
  } else if (line.given(kHelpOptionIndex)) {
    options.command = Command::kHelp;
  } else if (line.given(kVersionOptionIndex)) {
    options.command = Command::kVersion;
  } else if (options.settings.given_name != nullptr) {
    options.command = Command::kRunFile;
  }
  return options;
}

void print_help(std::FILE* console) {
  std::fputs(kUsageLine, console);
  std::fputs(kHelpBeforeOptions, console);
  // The text printed just before ends in a colon, so this list has to follow it directly.
  print_written_files(console);
  std::fputs("\n", console);
  CommandLine::print_help(console, kVelmoraOptions, kVelmoraOptionCount);
  std::fputs(kHelpAfterOptions, console);
}

void print_version(std::FILE* console) { std::fprintf(console, "%s\n", kTitleText); }

// Reports one mistake even when there are several. The last branch tests nothing: it relies on
// parse_options having chosen kUsageError, which leaves a second file as the one remaining cause,
// so operand(1) exists.
void print_usage_error(std::FILE* console, const Options& options) {
  if (options.line.has_error()) {
    options.line.print_error(console);
  } else if (options.unknown_encoding != nullptr) {
    std::fprintf(console, "Unknown encoding %s for --from: give %s\n", options.unknown_encoding,
                 kEncodingChoices.text);
  } else {
    std::fprintf(console, "Only one question file can be given (a second one: %s)\n", options.line.operand(1));
  }
  std::fputs(kUsageHint, console);
}

// Looks at the number of operands and not at other errors, so it can hold for a line that also has
// an unknown option; run_command asks it before it turns to print_usage_error.
bool dropped_together(const Options& options, bool alone_on_console) {
  return alone_on_console && options.line.operand_count() > 1;
}

void print_drop_one_file(std::FILE* console, const Options& options) {
  const check::ReportStyle& style = options.settings.style;
  const check::CatalogueText line(check::message_text(check::Message::kDropOneFile, style.language), style);
  // The catalogue text is itself the printf format, so a conversion in it must suit the type of
  // operand_count(), whatever the language.
  std::fprintf(console, line.get(), options.line.operand_count());
}

}  // namespace velmora
