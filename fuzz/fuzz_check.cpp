// Feeds arbitrary bytes through velmora-check's check of one file, and checks
// against the model in text_model.h that
//   - it counts as many questions as the page pass has pieces;
//   - everything it prints is whole diagnostic lines of this file,
//     "q.txt:LINE: error: " or "q.txt:LINE: warning: ", with LINE from 1 to
//     the lines of the file (one more for a Ctrl-Z after the last line end),
//     never going back, and as many of each kind as the report counted;
//   - the same bytes read already, as velmora's run checks them, give the
//     very same report: its shortcuts (no search for "<" or CR in a file
//     that has none) never change a finding;
//   - by a study site's rules (velmora-check --study) the same holds, with
//     as many questions as a study site's passes have pieces;
//   - velmora-check's command line, naming the bytes as a file, prints that
//     report and one summary line and exits 0 or 1 as it found nothing or
//     something; with --help, --version, an unknown option, no file, or
//     besides a file that is not there or a folder, it says so and exits
//     as its usage says.
// The report is written in English or Japanese, in Shift_JIS or UTF-8, by
// turns, in the style that a locale name picks, and the console's style is
// the same as that locale's in LC_ALL. ASan and UBSan watch every buffer on
// the way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>
#include <sys/mman.h>

#include "check/check_main.h"
#include "lib/check/console_style.h"
#include "lib/check/file_check.h"
#include "lib/check/report.h"
#include "lib/base/title.h"
#include "lib/encoding/shift_jis.h"
#include "lib/input/file_signature.h"
#include "lib/input/question_table.h"
#include "fuzz/text_model.h"
#include "lib/input/text_reader.h"

namespace {

using velmora::check::FileResult;
using velmora::check::Report;
using velmora::check::ReportStyle;
using velmora_fuzz::check;

constexpr char kName[] = "q.txt";

// Checks one printed line; returns its line number and counts its kind.
int check_diagnostic(const std::string& line, int* errors, int* warnings) {
  const std::string prefix = std::string(kName) + ":";
  check(line.compare(0, prefix.size(), prefix) == 0);
  char* end = nullptr;
  const long number = std::strtol(line.c_str() + prefix.size(), &end, 10);
  const std::string rest(end);
  if (rest.compare(0, 9, ": error: ") == 0) ++*errors;
  else if (rest.compare(0, 11, ": warning: ") == 0) ++*warnings;
  else check(false);
  return static_cast<int>(number);
}

// What one check printed and returned, and what its report counted.
struct Printed {
  std::string output;
  FileResult result;
  int errors = 0;
  int warnings = 0;
};

// Checks that what a check printed is whole diagnostic lines, their line
// numbers from 1 to last_line and never going back, as many of each kind
// as its report counted.
void check_diagnostics(const Printed& printed, int last_line) {
  const std::string& output = printed.output;
  int errors = 0, warnings = 0, previous = 1;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    check(end != std::string::npos);
    const int line = check_diagnostic(output.substr(start, end - start), &errors, &warnings);
    check(line >= previous && line <= last_line);
    previous = line;
    start = end + 1;
  }
  check(errors == printed.errors && warnings == printed.warnings);
}

// Runs check_with on a report in style, of the file name, and keeps what it
// printed.
template <typename Check>
Printed printed_by(const ReportStyle& style, Check check_with, const char* name = kName) {
  char* printed = nullptr;
  std::size_t printed_size = 0;
  std::FILE* out = open_memstream(&printed, &printed_size);
  check(out != nullptr);
  Report report(out, name, style);
  Printed kept;
  kept.result = check_with(report);
  kept.errors = report.errors();
  kept.warnings = report.warnings();
  std::fclose(out);
  kept.output.assign(printed, printed_size);
  std::free(printed);
  return kept;
}

using velmora::check::Charset;
using velmora::check::Language;

// The bytes as a file that velmora-check opens by its name under /proc.
int question_file = -1;
std::string question_name;  // "/proc/self/fd/N"

bool same_style(const ReportStyle& a, const ReportStyle& b) {
  return a.language == b.language && a.charset == b.charset && a.only_warnings == b.only_warnings;
}

// A locale name and the style it stands for: Japanese only for ja_JP in a
// character set a report can be written in.
struct LocaleStyle {
  const char* locale;
  Language language;
  Charset charset;
};
constexpr LocaleStyle kLocales[] = {
    {"C", Language::kEnglish, Charset::kShiftJis},
    {"ja_JP.UTF-8", Language::kJapanese, Charset::kUtf8},
    {"ja_JP.SJIS", Language::kJapanese, Charset::kShiftJis},
    {"en_US.UTF-8", Language::kEnglish, Charset::kShiftJis},
    {"ja_JP.utf8@latin", Language::kJapanese, Charset::kUtf8},
    {"ja_JP.eucJP", Language::kEnglish, Charset::kShiftJis},
    {"ja_JP.cp932", Language::kJapanese, Charset::kShiftJis},
    {"ja_JP", Language::kEnglish, Charset::kShiftJis},
    {"ja_JP.a-codeset-name-too-long", Language::kEnglish, Charset::kShiftJis},
};

// The style of the locale that the input's size picks, as velmora-check
// takes it from LC_ALL.
ReportStyle style_by_locale(std::size_t size) {
  const LocaleStyle& picked = kLocales[size % std::size(kLocales)];
  ReportStyle expected;
  expected.language = picked.language;
  expected.charset = picked.charset;
  const ReportStyle style = velmora::check::style_of_locale(picked.locale);
  check(same_style(style, expected));
  check(setenv("LC_ALL", picked.locale, 1) == 0);
  check(same_style(velmora::check::console_report_style(), expected));
  return style;
}

// What velmora-check's command line does besides naming the file.
enum class CommandLineCase { kFile, kFileTwice, kHelp, kVersion, kUnknownOption, kNoFile, kMissingFile, kFolder };
constexpr int kCommandLineCases = 8;

// What velmora-check printed and returned for one command line.
struct MainRun {
  int status = 0;
  std::string output;
};

MainRun run_check_main(const std::vector<const char*>& argv, const ReportStyle& style) {
  char* printed = nullptr;
  std::size_t printed_size = 0;
  std::FILE* out = open_memstream(&printed, &printed_size);
  check(out != nullptr);
  MainRun run;
  run.status = velmora::check::check_main(static_cast<int>(argv.size()), argv.data(), out, style);
  std::fclose(out);
  run.output.assign(printed, printed_size);
  std::free(printed);
  return run;
}

// Whether line is a finding about file: "FILE:LINE: error: " or
// "FILE:LINE: warning: ". A note, or a quote that reads like a finding
// inside a line, is none.
bool is_finding(std::string_view line, std::string_view file) {
  if (line.substr(0, file.size()) != file || line.substr(file.size(), 1) != ":") return false;
  const std::string_view rest = line.substr(file.size() + 1);
  const std::size_t digits = rest.find_first_not_of("0123456789");
  if (digits == 0 || digits == std::string_view::npos) return false;
  const std::string_view kind = rest.substr(digits);
  return kind.substr(0, 9) == ": error: " || kind.substr(0, 11) == ": warning: ";
}

// Checks velmora-check's report of the one file question_name: whole lines
// about it, the last its summary, and the exit status 1 when a line is a
// finding, else 0. When the bytes are read as they are (Shift_JIS text),
// the lines before the summary are the very report of those bytes, named.
void check_one_file_report(const MainRun& run, const Printed& named, bool read_as_they_are) {
  const std::string& output = run.output;
  bool found = false;
  std::size_t last_line = 0;
  for (std::size_t at = 0; at < output.size();) {
    const std::size_t end = output.find('\n', at);
    check(end != std::string::npos);
    const std::string_view line(output.data() + at, end - at);
    check(line.substr(0, question_name.size()) == question_name);
    found = found || is_finding(line, question_name);
    last_line = at;
    at = end + 1;
  }
  check(!output.empty());
  check(run.status == (found ? velmora::check::kProblemsFound : velmora::check::kAllSound));
  if (read_as_they_are) check(output.compare(0, last_line, named.output) == 0 && last_line == named.output.size());
}

// Runs velmora-check over the bytes as the file question_name, alone and on
// the command line that the input's size picks, and checks what it prints
// and returns.
void check_command_line(std::size_t size, const ReportStyle& style, const Printed& named, bool read_as_they_are) {
  const char* const name = question_name.c_str();
  const MainRun alone = run_check_main({"velmora-check", name}, style);
  check_one_file_report(alone, named, read_as_they_are);

  const auto picked = static_cast<CommandLineCase>((size / 3) % kCommandLineCases);
  std::vector<const char*> argv = {"velmora-check"};
  switch (picked) {
    case CommandLineCase::kFile: return;
    case CommandLineCase::kFileTwice: argv.insert(argv.end(), {name, "--", name}); break;
    case CommandLineCase::kHelp: argv.insert(argv.end(), {name, "--help"}); break;
    case CommandLineCase::kVersion: argv.push_back("--version"); break;
    case CommandLineCase::kUnknownOption: argv.insert(argv.end(), {name, "-z"}); break;
    case CommandLineCase::kNoFile: break;
    case CommandLineCase::kMissingFile: argv.insert(argv.end(), {"/proc/self/fd/missing", name}); break;
    case CommandLineCase::kFolder: argv.insert(argv.end(), {"/proc/self", name}); break;
  }
  const MainRun run = run_check_main(argv, style);
  const std::string& output = run.output;
  switch (picked) {
    case CommandLineCase::kFile:
      break;
    case CommandLineCase::kFileTwice:
      check(run.status == alone.status && output == alone.output + alone.output);
      break;
    case CommandLineCase::kHelp:
      check(run.status == velmora::check::kAllSound && output.compare(0, 29, "Usage: velmora-check FILE...\n") == 0);
      break;
    case CommandLineCase::kVersion:
      check(run.status == velmora::check::kAllSound &&
            output == std::string("velmora-check (") + velmora::kTitleText + ")\n");
      break;
    case CommandLineCase::kUnknownOption:
    case CommandLineCase::kNoFile:
      check(run.status == velmora::check::kNotChecked && output.find("Usage: velmora-check FILE...") != std::string::npos);
      break;
    case CommandLineCase::kMissingFile:
    case CommandLineCase::kFolder: {
      // One line for the file that cannot be read, then the file's report.
      const std::size_t first_line_end = output.find('\n');
      check(first_line_end != std::string::npos);
      check(run.status == velmora::check::kNotChecked && output.substr(first_line_end + 1) == alone.output);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  question_file = memfd_create("q.txt", 0);
  check(question_file >= 0);
  question_name = "/proc/self/fd/" + std::to_string(question_file);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static char no_bytes[1];
  char* const bytes = size == 0 ? no_bytes : reinterpret_cast<char*>(const_cast<std::uint8_t*>(data));
  // Each of the report's languages and character sets in turn, chosen by the
  // input's size, so that the fuzzer reaches every way a quote is shown.
  const ReportStyle style = style_by_locale(size);

  // fmemopen takes a non-const buffer but does not write to it in "rb" mode.
  std::FILE* in = fmemopen(bytes, size, "rb");
  check(in != nullptr);
  const Printed from_file =
      printed_by(style, [in](Report& report) { return velmora::check::check_question_file(in, report); });
  std::fclose(in);
  const FileResult& result = from_file.result;
  const std::string& output = from_file.output;

  const std::string text = velmora_fuzz::text_mode_view(data, size);
  check(!result.read_failed);
  check(static_cast<std::size_t>(result.questions) ==
        velmora_fuzz::model_pieces(text, velmora::kPagePassBufferSize).size());

  int lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  const int last_line = lines + 1;  // a line without line end, or the Ctrl-Z's line
  check_diagnostics(from_file, last_line);

  const Printed from_text = printed_by(
      style, [bytes, size](Report& report) { return velmora::check::check_question_text(bytes, size, report); });
  check(from_text.output == output && from_text.result.questions == result.questions && !from_text.result.read_failed);

  // By a study site's rules, from the stream and from the bytes read already.
  std::FILE* study_in = fmemopen(bytes, size, "rb");
  check(study_in != nullptr);
  const Printed study = printed_by(style, [study_in](Report& report) {
    return velmora::check::check_question_file(study_in, report, velmora::check::Rules::kStudy);
  });
  std::fclose(study_in);
  check(static_cast<std::size_t>(study.result.questions) ==
        velmora_fuzz::model_pieces(text, velmora::kStudyBufferSize).size());
  check_diagnostics(study, last_line);
  const Printed study_text = printed_by(style, [bytes, size](Report& report) {
    return velmora::check::check_question_text(bytes, size, report, false, velmora::check::Rules::kStudy);
  });
  check(study_text.output == study.output && study_text.result.questions == study.result.questions);

  // velmora's run checks the text once translated, looking at its pieces
  // where they lie, in a buffer of the text's own size: it must find the
  // same by either site's rules, on its own and taking the fields of the
  // pieces that the run's split found, however far the split got, by
  // either site's rules (the other site's cuts long lines otherwise: the
  // check takes only the pieces it would cut itself).
  std::vector<char> translated_bytes(bytes, bytes + size);
  velmora::check::TextModeFile translated;
  translated_bytes.resize(
      velmora::to_text_mode(translated_bytes.data(), translated_bytes.size(), &translated.more_after_ctrl_z));
  translated_bytes.shrink_to_fit();
  translated.text = {translated_bytes.data(), translated_bytes.size()};
  const auto check_in_place = [&style, &translated](velmora::check::Rules rules, const Printed& expected) {
    const Printed in_place = printed_by(style, [&translated, rules](Report& report) {
      return velmora::check::check_text_mode_file(translated, report, false, rules);
    });
    check(in_place.output == expected.output && in_place.result.questions == expected.result.questions);
  };
  static velmora::QuestionTable table;
  enum class Split { kNone, kUsual, kStudy };
  for (const Split split : {Split::kNone, Split::kUsual, Split::kStudy}) {
    if (split != Split::kNone) velmora::split_questions(translated.text, split == Split::kStudy, table);
    translated.table = split == Split::kNone ? nullptr : &table;
    check_in_place(velmora::check::Rules::kUsual, from_file);
    check_in_place(velmora::check::Rules::kStudy, study);
  }

  check(size == 0 || pwrite(question_file, data, size, 0) == static_cast<ssize_t>(size));
  check(ftruncate(question_file, static_cast<off_t>(size)) == 0);
  const Printed named = printed_by(
      style, [bytes, size](Report& report) { return velmora::check::check_question_text(bytes, size, report); },
      question_name.c_str());
  // Read as they are: Shift_JIS text, neither converted nor refused.
  const bool read_as_they_are =
      velmora::recognise_encoding(bytes, size) == velmora::TextEncoding::kShiftJis &&
      velmora::guess_encoding(bytes, size) == velmora::TextEncoding::kShiftJis &&
      velmora::file_signature(bytes, size) == velmora::Signature::kText;
  check_command_line(size, style, named, read_as_they_are);
  return 0;
}
