// Runs the whole tool on arbitrary question-file bytes, with the question file
// and every file the run writes kept in memory, and checks what a user would
// see:
//   - the exit status is 0 with "Done...", or 1 with "Too many questions"
//     when the file has more records than the lists hold, and then nothing
//     has been written;
//   - the run wrote exactly the pages of the records the model finds, plus
//     index.html and english.css;
//   - every file written ends with CR LF and has no LF without a CR before it;
//   - index.html has one cell per record, as many as "Question Counts" says;
//   - every answer page's NEXT links to a page this run wrote, or is plain,
//     even where a long line makes the two passes cut the file differently.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "fuzz/text_model.h"
#include "input/number_pass.h"
#include "input/text_reader.h"

namespace {

using velmora_fuzz::check;

constexpr char kIndexFile[] = "index.html";
constexpr char kStylesheetFile[] = "english.css";
constexpr char kIndexCell[] = "<a href=\"./lexon-";
constexpr char kCountMessage[] = "Question Counts = ";
// The NEXT cell's line, plain or linked. A field can end in "NEXT", but on a
// page every field is followed by "</p>" and a line end, and no field holds
// a slash: so "NEXT</" followed by "p></div>" or "a></div>" can only be the
// end of that line, and no field can forge the line.
constexpr char kNextMark[] = "NEXT</";
constexpr char kPlainNextRest[] = "p></div>";
constexpr char kLinkedNextRest[] = "a></div>";
constexpr char kPlainNextLine[] = "      <div align=\"center\"><p>NEXT</p></div>";
constexpr char kNextLinkStart[] = "      <div align=\"center\"><a href=\"";
constexpr char kNextLinkEnd[] = "\">NEXT</a></div>";
constexpr std::size_t kRecordLimit = velmora::NumberList::kCapacity;


// The question file: a memory file that the run opens by its name under
// /proc, as it opens a file on disk (a regular file, read twice from the
// start), without a directory to create it in.
int question_file = -1;
std::string question_name;  // "/proc/self/fd/N", typed at the prompt

// The run's output files, kept in memory. Each is written through a stream
// of its own into a slot whose storage is kept from run to run, so that after
// the first runs a run allocates little more than the streams. A name that is
// created again replaces its file, as on disk.
class MemoryFiles : public velmora::OutputFiles {
 public:
  std::FILE* create(const char* name) override {
    if (used_ == slots_.size()) slots_.emplace_back();
    Slot& slot = slots_[used_++];
    slot.name.assign(name);
    slot.bytes.clear();
    cookie_io_functions_t io{};
    io.write = &append;
    std::FILE* stream = fopencookie(&slot, "w", io);
    // As for a real file: the run gathers each page whole before writing it.
    if (stream != nullptr) std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
  }

  // Forgets every file, keeping the storage.
  void clear() { used_ = 0; }

  // The bytes of every file written, by name; a later file of a name
  // replaces an earlier one.
  std::map<std::string_view, std::string_view> files() const {
    std::map<std::string_view, std::string_view> files;
    for (std::size_t k = 0; k < used_; ++k) files[slots_[k].name] = slots_[k].bytes;
    return files;
  }

 private:
  struct Slot {
    std::string name;
    std::string bytes;
  };

  static ssize_t append(void* cookie, const char* bytes, std::size_t size) {
    static_cast<Slot*>(cookie)->bytes.append(bytes, size);
    return static_cast<ssize_t>(size);
  }

  std::deque<Slot> slots_;  // a deque, so that no slot moves while its stream is open
  std::size_t used_ = 0;
};

MemoryFiles output_files;

void write_question_file(const std::uint8_t* data, std::size_t size) {
  check(ftruncate(question_file, 0) == 0);
  check(size == 0 || pwrite(question_file, data, size, 0) == static_cast<ssize_t>(size));
}

std::size_t count_of(std::string_view text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string page_name(std::int32_t number, char kind) {
  char name[32];
  std::snprintf(name, sizeof name, "lexon-%03d%c.html", static_cast<int>(number), kind);
  return name;
}

// Runs the tool with the question file's name typed at the prompt; returns
// the exit status and leaves the console output in console.
int run_tool(std::string& console) {
  std::string typed = question_name + "\n";
  std::FILE* in = fmemopen(typed.data(), typed.size(), "r");
  char* out_text = nullptr;
  std::size_t out_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  check(in != nullptr && out != nullptr);
  const int status = velmora::run(in, out, nullptr, output_files);
  std::fclose(in);
  std::fclose(out);
  console.assign(out_text, out_size);
  std::free(out_text);
  return status;
}

void check_line_ends(std::string_view content) {
  check(content.size() >= 2 && content.substr(content.size() - 2) == "\r\n");
  for (std::size_t at = content.find('\n'); at != std::string_view::npos; at = content.find('\n', at + 1)) {
    check(at > 0 && content[at - 1] == '\r');
  }
}

// The number that follows "Question Counts = " on the console.
std::size_t reported_count(const std::string& console) {
  std::size_t at = console.find(kCountMessage);
  check(at != std::string::npos);
  return std::strtoul(console.c_str() + at + sizeof kCountMessage - 1, nullptr, 10);
}

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Checks that page holds one NEXT line, plain or linking to a file of the
// run.
void check_next_link(std::string_view page, const std::map<std::string_view, std::string_view>& written) {
  std::size_t at = std::string_view::npos;
  int next_lines = 0;
  for (std::size_t mark = page.find(kNextMark); mark != std::string_view::npos; mark = page.find(kNextMark, mark + 1)) {
    const std::string_view rest = page.substr(mark + sizeof kNextMark - 1);
    if (starts_with(rest, kPlainNextRest) || starts_with(rest, kLinkedNextRest)) {
      at = mark;
      ++next_lines;
    }
  }
  check(next_lines == 1);
  const std::size_t start = page.rfind("\r\n", at) + 2;
  const std::string_view line = page.substr(start, page.find("\r\n", at) - start);
  if (line == kPlainNextLine) return;
  check(starts_with(line, kNextLinkStart) && ends_with(line, kNextLinkEnd));
  const std::size_t target_start = sizeof kNextLinkStart - 1;
  const std::string_view target = line.substr(target_start, line.size() - target_start - (sizeof kNextLinkEnd - 1));
  check(written.count(target) == 1);
}

void check_complete_run(const std::vector<std::string>& records, const std::string& console) {
  check(console.find("Done...\n") != std::string::npos);
  check(reported_count(console) == records.size());

  std::set<std::string> expected = {kIndexFile, kStylesheetFile};
  for (const std::string& record : records) {
    const std::int32_t number = velmora_fuzz::model_piece_number(record);
    expected.insert(page_name(number, 'q'));
    expected.insert(page_name(number, 'a'));
  }
  const std::map<std::string_view, std::string_view> written = output_files.files();
  check(written.size() == expected.size());
  for (const auto& [name, content] : written) {
    check(expected.count(std::string(name)) == 1);
    check_line_ends(content);
    if (name == kIndexFile) check(count_of(content, kIndexCell) == records.size());
    const bool answer_page = starts_with(name, "lexon-") && ends_with(name, "a.html");
    if (answer_page) check_next_link(content, written);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  question_file = memfd_create("questions.txt", 0);
  check(question_file >= 0);
  question_name = "/proc/self/fd/" + std::to_string(question_file);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  output_files.clear();
  write_question_file(data, size);

  const std::string text = velmora_fuzz::text_mode_view(data, size);
  const std::vector<std::string> records = velmora_fuzz::model_pieces(text, velmora::kPagePassBufferSize);
  const std::vector<std::string> looked_ahead = velmora_fuzz::model_pieces(text, velmora::kNumberPassBufferSize);

  std::string console;
  const int status = run_tool(console);
  if (records.size() > kRecordLimit || looked_ahead.size() > kRecordLimit) {
    // Refused by the number pass before anything is written, or, when only
    // the page pass's shorter pieces outnumber the limit, stopped there
    // before the index.
    check(status == velmora::kInputFailed);
    check(console.find("Too many questions (the limit is 500). >> " + question_name + "\n") != std::string::npos);
    const std::map<std::string_view, std::string_view> written = output_files.files();
    if (looked_ahead.size() > kRecordLimit) check(written.empty());
    check(written.count(kIndexFile) == 0);
  } else {
    check(status == velmora::kRunComplete);
    check_complete_run(records, console);
  }
  return 0;
}
