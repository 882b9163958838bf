// Feeds arbitrary bytes through velmora-check's check of one file, and checks
// against the model in text_model.h that
//   - it counts as many questions as the page pass has pieces;
//   - everything it prints is whole diagnostic lines of this file,
//     "q.txt:LINE: error: " or "q.txt:LINE: warning: ", with LINE from 1 to
//     the lines of the file (one more for a Ctrl-Z after the last line end),
//     never going back, and as many of each kind as the report counted;
//   - the same bytes read already, as velmora's run checks them, give the
//     very same report: its shortcuts (no search for "<" or CR in a file
//     that has none) never change a finding.
// The report is written in English or Japanese, in Shift_JIS or UTF-8, by
// turns. ASan and UBSan watch every buffer on the way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "check/file_check.h"
#include "check/report.h"
#include "fuzz/text_model.h"
#include "input/text_reader.h"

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

// Runs check_with on a report in style and keeps what it printed.
template <typename Check>
Printed printed_by(const ReportStyle& style, Check check_with) {
  char* printed = nullptr;
  std::size_t printed_size = 0;
  std::FILE* out = open_memstream(&printed, &printed_size);
  check(out != nullptr);
  Report report(out, kName, style);
  Printed kept;
  kept.result = check_with(report);
  kept.errors = report.errors();
  kept.warnings = report.warnings();
  std::fclose(out);
  kept.output.assign(printed, printed_size);
  std::free(printed);
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static char no_bytes[1];
  char* const bytes = size == 0 ? no_bytes : reinterpret_cast<char*>(const_cast<std::uint8_t*>(data));
  // Each of the report's languages and character sets in turn, chosen by the
  // input's size, so that the fuzzer reaches every way a quote is shown.
  using velmora::check::Charset;
  using velmora::check::Language;
  static const ReportStyle kStyles[] = {
      {Language::kEnglish, Charset::kShiftJis, false},
      {Language::kJapanese, Charset::kUtf8, false},
      {Language::kJapanese, Charset::kShiftJis, false},
  };
  const ReportStyle& style = kStyles[size % (sizeof kStyles / sizeof kStyles[0])];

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
  check(errors == from_file.errors && warnings == from_file.warnings);

  const Printed from_text = printed_by(
      style, [bytes, size](Report& report) { return velmora::check::check_question_text(bytes, size, report); });
  check(from_text.output == output && from_text.result.questions == result.questions && !from_text.result.read_failed);
  return 0;
}
