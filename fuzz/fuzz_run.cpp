// Runs the whole tool on arbitrary question-file bytes, with the question file
// and every file the run writes kept in memory, and checks what a user would
// see:
//   - the exit status is 0 with "Done...", or 1 with "Too many questions"
//     when the file has more records than the lists hold, and then nothing
//     has been written;
//   - the run wrote the two pages of each record the model finds, in file
//     order, then index.html and english.css, and nothing else;
//   - every file written ends with CR LF and has no LF without a CR before it;
//   - index.html has one cell per record, as many as "Question Counts" says;
//   - every answer page's NEXT links to a page this run wrote, or is plain,
//     even where a long line makes the two passes cut the file differently.
//
// The checks run after every run, so they are written to cost little next to
// the run itself: this file is built without coverage instrumentation (only
// the code under test steers the fuzzer), the containers are kept from run to
// run, names are compared without building strings, and text is searched
// with memmem rather than with string_view::find, whose memcmp at every
// candidate the fuzzer would trace.
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "fuzz/text_model.h"
#include "app/number_pass.h"
#include "input/text_reader.h"

namespace {

using velmora_fuzz::check;

constexpr std::string_view kIndexFile = "index.html";
constexpr std::string_view kStylesheetFile = "english.css";
constexpr std::string_view kPagePrefix = "lexon-";
constexpr std::string_view kIndexCell = "<a href=\"./lexon-";
constexpr std::string_view kCountMessage = "Question Counts = ";
constexpr std::string_view kDoneMessage = "Done...\n";
// The NEXT cell's line, plain or linked. A field can end in "NEXT", but on a
// page every field is followed by "</p>" and a line end, and no field holds
// a slash: so "NEXT</" followed by "p></div>" or "a></div>" can only be the
// end of that line, and no field can forge the line.
constexpr std::string_view kNextMark = "NEXT</";
constexpr std::string_view kPlainNextRest = "p></div>";
constexpr std::string_view kLinkedNextRest = "a></div>";
constexpr std::string_view kPlainNextLine = "      <div align=\"center\"><p>NEXT</p></div>";
constexpr std::string_view kNextLinkStart = "      <div align=\"center\"><a href=\"";
constexpr std::string_view kNextLinkEnd = "\">NEXT</a></div>";
constexpr std::size_t kRecordLimit = velmora::NumberList::kCapacity;

// The question file: a memory file that the run opens by its name under
// /proc, as it opens a file on disk (a regular file, read twice from the
// start), without a directory to create it in.
int question_file = -1;
std::string typed_name;          // "/proc/self/fd/N\n", as typed at the prompt
std::string too_many_message;    // the refusal, naming that file

// Where text goes that a stream writes; the string's storage is kept when it
// is emptied for the next run.
ssize_t append_to_string(void* cookie, const char* bytes, std::size_t size) {
  static_cast<std::string*>(cookie)->append(bytes, size);
  return static_cast<ssize_t>(size);
}

std::FILE* open_string_stream(std::string& bytes) {
  bytes.clear();
  cookie_io_functions_t io{};
  io.write = &append_to_string;
  std::FILE* stream = fopencookie(&bytes, "w", io);
  check(stream != nullptr);
  return stream;
}

// The run's output files, kept in memory in the order the run created them.
// A name created again is kept as a file of its own, so that the checks see
// every file written, the replaced ones too. Each slot is a memory file kept
// from run to run with its storage: the run writes and closes a descriptor
// of its own, and read_back() then copies each file's bytes out.
class MemoryFiles : public velmora::OutputFiles {
 public:
  struct File {
    std::string name;
    std::string bytes;
    int memory = -1;  // the memory file, kept open from run to run
  };

  int create(const char* name) override {
    if (used_ == files_.size()) {
      File& added = files_.emplace_back();
      added.memory = memfd_create("page", 0);
      check(added.memory >= 0);
    }
    File& file = files_[used_++];
    file.name.assign(name);
    // A new descriptor shares the memory file's offset: both start at 0.
    check(ftruncate(file.memory, 0) == 0 && lseek(file.memory, 0, SEEK_SET) == 0);
    const int descriptor = dup(file.memory);
    check(descriptor >= 0);
    return descriptor;
  }

  // Copies what the run wrote into each file's bytes.
  void read_back() {
    for (std::size_t k = 0; k < used_; ++k) {
      File& file = files_[k];
      const off_t size = lseek(file.memory, 0, SEEK_END);
      check(size >= 0);
      file.bytes.resize(static_cast<std::size_t>(size));
      check(pread(file.memory, file.bytes.data(), file.bytes.size(), 0) == size);
    }
  }

  // Forgets every file, keeping the storage.
  void clear() { used_ = 0; }

  std::size_t count() const { return used_; }
  const File& operator[](std::size_t k) const { return files_[k]; }

 private:
  std::deque<File> files_;
  std::size_t used_ = 0;
};

MemoryFiles output_files;

// Writes the input over the file's earlier bytes and then cuts it to the
// input's length, so that the file keeps its memory from run to run.
void write_question_file(const std::uint8_t* data, std::size_t size) {
  check(size == 0 || pwrite(question_file, data, size, 0) == static_cast<ssize_t>(size));
  check(ftruncate(question_file, static_cast<off_t>(size)) == 0);
}

// What the model expects of a run: the number of every piece the page pass
// reads, in file order, and how many pieces the number pass reads.
struct Expectation {
  std::vector<std::int32_t> page_numbers;
  std::vector<std::int32_t> sorted_numbers;  // page_numbers sorted, for looking names up
  std::size_t looked_ahead = 0;
};

void expect(std::string_view text, Expectation& expected) {
  expected.page_numbers.clear();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = velmora_fuzz::model_piece_length(text, at, velmora::kPagePassBufferSize);
    expected.page_numbers.push_back(velmora_fuzz::model_piece_number(text.substr(at, length)));
    at += length;
  }
  expected.sorted_numbers = expected.page_numbers;
  std::sort(expected.sorted_numbers.begin(), expected.sorted_numbers.end());
  expected.looked_ahead = 0;
  for (std::size_t at = 0; at < text.size(); ++expected.looked_ahead) {
    at += velmora_fuzz::model_piece_length(text, at, velmora::kNumberPassBufferSize);
  }
}

// Where what first occurs in text at or after from, or npos.
std::size_t find_text(std::string_view text, std::string_view what, std::size_t from = 0) {
  if (from > text.size()) return std::string_view::npos;
  const void* found = memmem(text.data() + from, text.size() - from, what.data(), what.size());
  return found == nullptr ? std::string_view::npos : static_cast<const char*>(found) - text.data();
}

bool contains(std::string_view text, std::string_view what) { return find_text(text, what) != std::string_view::npos; }

std::size_t count_of(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = find_text(text, what); at != std::string_view::npos; at = find_text(text, what, at + what.size())) {
    ++count;
  }
  return count;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A page's file name, formed here on its own to compare with the run's.
class PageName {
 public:
  PageName(long long number, char kind) {
    length_ = std::snprintf(text_, sizeof text_, "lexon-%03lld%c.html", number, kind);
  }
  std::string_view view() const { return {text_, static_cast<std::size_t>(length_)}; }

 private:
  char text_[32];
  int length_;
};

// Whether name is that of a file the run wrote: the index, the stylesheet, or
// a page of one of the records. A page's number is read back from the name
// and the name formed again from it, so that only a name formed exactly as
// the run forms its own counts.
bool names_written_file(std::string_view name, const Expectation& expected) {
  if (name == kIndexFile || name == kStylesheetFile) return true;
  char text[32];
  if (!starts_with(name, kPagePrefix) || name.size() >= sizeof text) return false;
  name.copy(text, name.size());
  text[name.size()] = '\0';
  char* kind = nullptr;
  const long long number = std::strtoll(text + kPagePrefix.size(), &kind, 10);
  if (*kind != 'q' && *kind != 'a') return false;
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  return PageName(number, *kind).view() == name &&
         std::binary_search(expected.sorted_numbers.begin(), expected.sorted_numbers.end(), number);
}

// Runs the tool with the question file's name typed at the prompt; returns
// the exit status and leaves the console output in console.
int run_tool(std::string& console) {
  std::FILE* in = fmemopen(typed_name.data(), typed_name.size(), "r");
  check(in != nullptr);
  std::FILE* out = open_string_stream(console);
  const int status = velmora::run(in, out, velmora::RunSettings{}, output_files);
  std::fclose(in);
  std::fclose(out);
  output_files.read_back();
  return status;
}

// Whether some LF in bytes has no CR before it. Every page is read byte by
// byte after every run, so the loop is kept free of branches and of the
// sanitizers' checks on each read, which would keep the compiler from
// turning it into vector code; instead ASan checks the whole range once.
__attribute__((no_sanitize("address", "undefined"))) bool has_lone_line_feed(const char* bytes, std::size_t size) {
  check(__asan_region_is_poisoned(const_cast<char*>(bytes), size) == nullptr);
  if (size == 0) return false;
  unsigned char lone_line_feeds = bytes[0] == '\n';
  for (std::size_t k = 1; k < size; ++k) {
    lone_line_feeds |= static_cast<unsigned char>(bytes[k] == '\n') & static_cast<unsigned char>(bytes[k - 1] != '\r');
  }
  return lone_line_feeds != 0;
}

// Checks that content ends with CR LF and that every LF in it has a CR
// before it.
void check_line_ends(std::string_view content) {
  check(ends_with(content, "\r\n"));
  check(!has_lone_line_feed(content.data(), content.size()));
}

// The number that follows "Question Counts = " on the console.
std::size_t reported_count(const std::string& console) {
  const std::size_t at = find_text(console, kCountMessage);
  check(at != std::string_view::npos);
  return std::strtoul(console.c_str() + at + kCountMessage.size(), nullptr, 10);
}

// Checks that page holds one NEXT line, plain or linking to a file of the
// run. The page's line ends have been checked: every LF follows a CR.
void check_next_link(std::string_view page, const Expectation& expected) {
  std::size_t at = std::string_view::npos;
  int next_lines = 0;
  for (std::size_t mark = find_text(page, kNextMark); mark != std::string_view::npos;
       mark = find_text(page, kNextMark, mark + 1)) {
    const std::string_view rest = page.substr(mark + kNextMark.size());
    if (starts_with(rest, kPlainNextRest) || starts_with(rest, kLinkedNextRest)) {
      at = mark;
      ++next_lines;
    }
  }
  check(next_lines == 1);
  const std::size_t start = page.rfind('\n', at) + 1;
  const std::size_t line_end = page.find('\n', at) - 1;  // at its CR
  const std::string_view line = page.substr(start, line_end - start);
  if (line == kPlainNextLine) return;
  check(starts_with(line, kNextLinkStart) && ends_with(line, kNextLinkEnd));
  const std::string_view target =
      line.substr(kNextLinkStart.size(), line.size() - kNextLinkStart.size() - kNextLinkEnd.size());
  check(names_written_file(target, expected));
}

// Checks that file is the one expected at its place and what it holds. The
// run writes each record's question page and answer page in file order, then
// the index and the stylesheet; a number that comes again writes its pages
// again, replacing them, and the checks look at both.
void check_page_pair(std::size_t record, const Expectation& expected) {
  const std::int32_t number = expected.page_numbers[record];
  const MemoryFiles::File& question_page = output_files[2 * record];
  const MemoryFiles::File& answer_page = output_files[2 * record + 1];
  check(question_page.name == PageName(number, 'q').view());
  check(answer_page.name == PageName(number, 'a').view());
  check_line_ends(question_page.bytes);
  check_line_ends(answer_page.bytes);
  check_next_link(answer_page.bytes, expected);
}

void check_complete_run(const Expectation& expected, const std::string& console) {
  const std::size_t records = expected.page_numbers.size();
  check(contains(console, kDoneMessage));
  check(reported_count(console) == records);

  check(output_files.count() == 2 * records + 2);
  for (std::size_t k = 0; k < records; ++k) check_page_pair(k, expected);
  const MemoryFiles::File& index = output_files[2 * records];
  const MemoryFiles::File& stylesheet = output_files[2 * records + 1];
  check(index.name == kIndexFile && stylesheet.name == kStylesheetFile);
  check_line_ends(index.bytes);
  check_line_ends(stylesheet.bytes);
  check(count_of(index.bytes, kIndexCell) == records);
}

// Refused by the number pass before anything is written, or, when only the
// page pass's shorter pieces outnumber the limit, stopped there before the
// index.
void check_refused_run(int status, const Expectation& expected, const std::string& console) {
  check(status == velmora::kInputFailed);
  check(contains(console, too_many_message));
  if (expected.looked_ahead > kRecordLimit) check(output_files.count() == 0);
  for (std::size_t k = 0; k < output_files.count(); ++k) check(output_files[k].name != kIndexFile);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  question_file = memfd_create("questions.txt", 0);
  check(question_file >= 0);
  const std::string name = "/proc/self/fd/" + std::to_string(question_file);
  typed_name = name + "\n";
  too_many_message = "Too many questions (the limit is 500). >> " + name + "\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept from run to run with their storage.
  static std::string text;
  static Expectation expected;
  static std::string console;

  output_files.clear();
  write_question_file(data, size);
  velmora_fuzz::text_mode_view(data, size, text);
  expect(text, expected);

  const int status = run_tool(console);
  if (expected.page_numbers.size() > kRecordLimit || expected.looked_ahead > kRecordLimit) {
    check_refused_run(status, expected, console);
  } else {
    check(status == velmora::kRunComplete);
    check_complete_run(expected, console);
  }
  return 0;
}
