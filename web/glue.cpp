#include "web/glue.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/check/as_velmora_reads.h"
#include "lib/check/conversion_report.h"
#include "lib/check/report.h"
#include "lib/encoding/charset.h"
#include "lib/encoding/shift_jis.h"
#include "lib/input/file_signature.h"
#include "lib/input/question_text.h"
#include "lib/run/run.h"
#include "web/json_text.h"
#include "web/site_in_memory.h"

namespace velmora::web {
namespace {

// The question file as the page hands it over, converted to Shift_JIS in
// place; one byte more than the run reads, so that a longer file shows as one.
char question_file[QuestionText::kFileCapacity + 1];

// Both keep their memory from run to run.
SiteInMemory site;
std::string document;

// The languages the page speaks, with their keys in the document.
struct PageLanguage {
  check::Language language;
  const char* key;
};
constexpr PageLanguage kPageLanguages[] = {{check::Language::kEnglish, "en"}, {check::Language::kJapanese, "ja"}};
constexpr std::size_t kLanguageCount = sizeof kPageLanguages / sizeof kPageLanguages[0];

// A memory stream that the run or a report prints to: its bytes are whole
// once it is closed.
class MemoryStream {
 public:
  MemoryStream() : stream_(open_memstream(&bytes_, &size_)) {}
  ~MemoryStream() {
    close();
    std::free(bytes_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* stream() const { return stream_; }
  // Closes the stream, after which bytes() holds what was printed to it;
  // false when it could not be made or written.
  bool close() {
    if (stream_ == nullptr) return bytes_ != nullptr && !failed_;
    failed_ = std::ferror(stream_) != 0;
    failed_ = std::fclose(stream_) != 0 || failed_;
    stream_ = nullptr;
    return bytes_ != nullptr && !failed_;
  }
  std::string_view bytes() const { return {bytes_, bytes_ == nullptr ? 0 : size_}; }

 private:
  char* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
  bool failed_ = false;
};

// One language's findings: a report prints each one's text to the stream,
// after telling where it begins.
class Findings : public check::FindingSink {
 public:
  void begin(check::LineNumber line, const char* kind) override {
    begun_.push_back({line, kind, std::ftell(out_.stream())});
  }
  std::FILE* stream() const { return out_.stream(); }

  // Writes the findings to json as an array of {"line", "kind", "text"};
  // false when they could not be printed.
  bool write(JsonText& json) {
    if (!out_.close()) return false;
    const std::string_view texts = out_.bytes();
    json.begin_array();
    for (std::size_t k = 0; k < begun_.size(); ++k) {
      const std::size_t start = offset(begun_[k].at, texts.size());
      const std::size_t end = k + 1 < begun_.size() ? offset(begun_[k + 1].at, texts.size()) : texts.size();
      std::string_view text = texts.substr(start, end - std::min(start, end));
      if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
      json.begin_object();
      json.key("line").number(begun_[k].line);
      json.key("kind").string(begun_[k].kind);
      json.key("text").string(text);
      json.end_object();
    }
    json.end_array();
    return true;
  }

 private:
  // Where a text begins, as ftell told it, within size bytes.
  static std::size_t offset(long at, std::size_t size) {
    return at < 0 ? size : std::min(static_cast<std::size_t>(at), size);
  }

  struct Begun {
    check::LineNumber line;
    const char* kind;
    long at;  // where its text begins in the stream
  };
  MemoryStream out_;
  std::vector<Begun> begun_;
};

// What one run gives besides its findings.
struct Outcome {
  int status = kGlueFailed;
  TextEncoding encoding = TextEncoding::kShiftJis;
  bool shows_lines = false;  // the file's lines are shown
  bool converted = false;    // and they are its Shift_JIS, now in question_file
  std::size_t size = 0;      // bytes of question_file, as converted
  int errors = 0;
  int warnings = 0;
};

// The name of the encoding in WHATWG's Encoding Standard, which a browser's
// TextDecoder takes.
const char* decoder_name(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return "utf-8";
    case TextEncoding::kUtf16LittleEndian:
      return "utf-16le";
    case TextEncoding::kUtf16BigEndian:
      return "utf-16be";
    case TextEncoding::kShiftJis:
      break;
  }
  return "shift_jis";
}

// Has report_findings fill a report that speaks every language of the
// page, each to its own findings, and keeps the counts; false when a
// report's stream could not be made or report_findings failed.
template <typename ReportFindings>
bool report_in_every_language(Findings (&findings)[kLanguageCount], Outcome& outcome,
                              const ReportFindings& report_findings) {
  static_assert(kLanguageCount == 2, "one report and its echo");
  if (findings[0].stream() == nullptr || findings[1].stream() == nullptr) return false;
  check::Report report(findings[0].stream(), "", {kPageLanguages[0].language, check::Charset::kUtf8}, &findings[0]);
  check::Report echo(findings[1].stream(), "", {kPageLanguages[1].language, check::Charset::kUtf8}, &findings[1]);
  report.echo_to(&echo);
  if (!report_findings(report)) return false;
  outcome.errors = report.errors();
  outcome.warnings = report.warnings();
  return true;
}

// Checks the question file, as velmora-check checks it, in every language
// of the page at once.
void check_file(const RunRequest& request, Findings (&findings)[kLanguageCount], Outcome& outcome) {
  const check::Rules rules = request.study ? check::Rules::kStudy : check::Rules::kUsual;
  const std::size_t size = outcome.size;
  const bool checked = report_in_every_language(findings, outcome, [&](check::Report& report) {
    // fmemopen takes no empty buffer; /dev/null reads as an empty file.
    std::FILE* file = size > 0 ? fmemopen(question_file, size, "rb") : std::fopen("/dev/null", "rb");
    if (file == nullptr) return false;
    check::check_as_velmora_reads(file, report, rules);
    std::fclose(file);
    return true;
  });
  if (!checked) outcome.status = kGlueFailed;
}

// Builds the site of the size bytes of question_file into memory with the
// console tool's own run, its console lines going to console.
int build_site(const RunRequest& request, std::size_t size, std::FILE* console) {
  RunSettings settings;
  settings.given_name = request.name;  // so the run never reads its console input
  const std::string_view bytes(question_file, size);
  settings.given_bytes = &bytes;
  settings.pages.phone = request.phone;
  settings.print = request.print;
  settings.pages.study = request.study;
  // An empty title field asks for none, as no --title does.
  if (request.title != nullptr && request.title[0] != '\0') settings.title = request.title;
  return velmora::run(stdin, console, settings, site);
}

// Converts a UTF-8 or UTF-16 file to Shift_JIS in place, or reports in
// every language why it cannot be and sets the status. Returns whether it
// was converted.
bool convert(Findings (&findings)[kLanguageCount], Outcome& outcome) {
  const ShiftJisConversion conversion =
      convert_to_shift_jis(outcome.encoding, question_file, outcome.size, question_file, outcome.size);
  if (conversion.fault == ConversionFault::kNone) {
    outcome.converted = true;
    outcome.size = conversion.size;
    return true;
  }
  // Shift_JIS never takes more bytes than UTF-8 or UTF-16: no room is the glue's own fault.
  outcome.status = conversion.fault == ConversionFault::kNoRoom ? kGlueFailed : kNotConverted;
  const bool reported = report_in_every_language(findings, outcome, [&](check::Report& report) {
    check::report_conversion_fault(report, conversion);
    return true;
  });
  if (!reported) outcome.status = kGlueFailed;
  return false;
}

// The run and its checks, up to the JSON.
void run_and_check(const RunRequest& request, Findings (&findings)[kLanguageCount], const MemoryStream& console,
                   Outcome& outcome) {
  outcome.size = request.size;
  const bool text = file_signature(question_file, request.size) == Signature::kText;
  // The run refuses a cut-short file as too large, in its own words; unless
  // it is no text, which both programs refuse as such whatever its length.
  const bool only_the_run = request.cut_short && text;
  if (text && !only_the_run) {
    outcome.encoding = recognise_encoding(question_file, request.size);
    outcome.shows_lines = true;
    if (outcome.encoding != TextEncoding::kShiftJis && !convert(findings, outcome)) return;
  }
  if (console.stream() == nullptr) return;
  if (!only_the_run) check_file(request, findings, outcome);
  outcome.status = build_site(request, outcome.size, console.stream());
}

// Writes the console lines to json as one string: the banner is Shift_JIS
// and the name as the browser gave it is UTF-8, so each line is taken as
// UTF-8 where it is that, else converted from Shift_JIS.
void write_console(std::string_view lines, JsonText& json) {
  std::string converted;
  std::string line;
  json.begin_string();
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    const std::size_t length = end == std::string_view::npos ? lines.size() : end + 1;
    const std::string_view piece = lines.substr(0, length);
    lines.remove_prefix(length);
    if (find_malformed(TextEncoding::kUtf8, piece.data(), piece.size()).fault == ConversionFault::kNone) {
      json.string_part(piece);
      continue;
    }
    line.assign(piece);
    converted.resize(kMostBytesPerShiftJisByte * line.size() + 1);
    check::shift_jis_to_utf8(line.c_str(), converted.data(), converted.size());
    json.string_part(converted.c_str());
  }
  json.end_string();
}

void write_document(const Outcome& outcome, Findings (&findings)[kLanguageCount], std::string_view console) {
  JsonText json(document);
  json.begin_object();
  json.key("encoding").string(encoding_name(outcome.encoding));
  json.key("source");
  if (outcome.shows_lines) {
    json.begin_object();
    json.key("decoder").string(outcome.converted ? decoder_name(TextEncoding::kShiftJis)
                                                 : decoder_name(outcome.encoding));
    json.key("converted").boolean(outcome.converted);
    json.key("size").number(static_cast<long long>(outcome.size));
    json.end_object();
  } else {
    json.null();
  }
  json.key("console");
  write_console(console, json);
  json.key("findings").begin_object();
  int status = outcome.status;
  for (std::size_t k = 0; k < kLanguageCount; ++k) {
    json.key(kPageLanguages[k].key);
    if (!findings[k].write(json)) status = kGlueFailed;
  }
  json.end_object();
  json.key("errors").number(outcome.errors);
  json.key("warnings").number(outcome.warnings);
  const std::vector<SiteInMemory::File>& files = site.finish();
  json.key("site").begin_object();
  json.key("at").number(static_cast<long long>(reinterpret_cast<std::uintptr_t>(site.bytes())));
  json.key("size").number(static_cast<long long>(site.size()));
  json.end_object();
  json.key("files").begin_array();
  for (const SiteInMemory::File& file : files) {
    json.begin_array();
    json.string(file.name);
    json.number(static_cast<long long>(file.start));
    json.number(static_cast<long long>(file.size));
    json.end_array();
  }
  json.end_array();
  json.key("status").number(status);
  json.end_object();
}

}  // namespace

std::size_t question_file_capacity() { return QuestionText::kFileCapacity; }

char* question_file_buffer() { return question_file; }

std::string_view process_question_file(const RunRequest& request) {
  Findings findings[kLanguageCount];
  MemoryStream console;
  Outcome outcome;
  site.clear();
  if (request.size <= sizeof question_file) run_and_check(request, findings, console, outcome);
  if (!console.close()) outcome.status = kGlueFailed;
  write_document(outcome, findings, console.bytes());
  return document;
}

}  // namespace velmora::web
