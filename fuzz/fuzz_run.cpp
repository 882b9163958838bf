// Runs the whole tool on arbitrary question-file bytes, in a private scratch
// directory, and checks what a user would see:
//   - the exit status is 0 with "Done...", or 1 with "Too many questions"
//     when the file has more records than the lists hold, and then nothing
//     has been written;
//   - the run wrote exactly the pages of the records the model finds, plus
//     index.html and english.css;
//   - every file written ends with CR LF and has no LF without a CR before it;
//   - index.html has one cell per record, as many as "Question Counts" says;
//   - every answer page's NEXT links to a page this run wrote, or is plain,
//     even where a long line makes the two passes cut the file differently.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/run.h"
#include "fuzz/text_model.h"
#include "input/number_pass.h"
#include "input/text_reader.h"

namespace {

namespace fs = std::filesystem;
using velmora_fuzz::check;

constexpr char kQuestionFile[] = "questions.txt";
constexpr char kConsoleInput[] = "questions.txt\n";
constexpr char kIndexFile[] = "index.html";
constexpr char kStylesheetFile[] = "english.css";
constexpr char kIndexCell[] = "<a href=\"./lexon-";
constexpr char kCountMessage[] = "Question Counts = ";
// The NEXT cell's line, plain or linked, matched whole: a field can end in
// "<p>NEXT" before a literal "</p>", but no field holds a slash, so none can
// forge these lines.
constexpr char kPlainNextLine[] = "      <div align=\"center\"><p>NEXT</p></div>";
constexpr char kNextLinkStart[] = "      <div align=\"center\"><a href=\"";
constexpr char kNextLinkEnd[] = "\">NEXT</a></div>";
constexpr std::size_t kRecordLimit = velmora::NumberList::kCapacity;


fs::path scratch_dir;

void remove_scratch_dir() {
  std::error_code ignored;
  fs::current_path(fs::temp_directory_path(), ignored);
  fs::remove_all(scratch_dir, ignored);
}

void clear_scratch_dir() {
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch_dir)) fs::remove_all(entry.path());
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_question_file(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(kQuestionFile, "wb");
  check(file != nullptr);
  check(std::fwrite(data, 1, size, file) == size);
  check(std::fclose(file) == 0);
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

bool starts_with(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

std::string page_name(std::int32_t number, char kind) {
  char name[32];
  std::snprintf(name, sizeof name, "lexon-%03d%c.html", static_cast<int>(number), kind);
  return name;
}

// Runs the tool with the question file's name typed at the prompt; returns
// the exit status and leaves the console output in console.
int run_tool(std::string& console) {
  std::FILE* in = fmemopen(const_cast<char*>(kConsoleInput), sizeof kConsoleInput - 1, "r");
  char* out_text = nullptr;
  std::size_t out_size = 0;
  std::FILE* out = open_memstream(&out_text, &out_size);
  check(in != nullptr && out != nullptr);
  const int status = velmora::run(in, out);
  std::fclose(in);
  std::fclose(out);
  console.assign(out_text, out_size);
  std::free(out_text);
  return status;
}

// Every file of the scratch directory but the question file, by name.
std::set<std::string> written_files() {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch_dir)) {
    std::string name = entry.path().filename().string();
    if (name != kQuestionFile) names.insert(name);
  }
  return names;
}

void check_line_ends(const std::string& content) {
  check(content.size() >= 2 && content.compare(content.size() - 2, 2, "\r\n") == 0);
  for (std::size_t at = content.find('\n'); at != std::string::npos; at = content.find('\n', at + 1)) {
    check(at > 0 && content[at - 1] == '\r');
  }
}

// The number that follows "Question Counts = " on the console.
std::size_t reported_count(const std::string& console) {
  std::size_t at = console.find(kCountMessage);
  check(at != std::string::npos);
  return std::strtoul(console.c_str() + at + sizeof kCountMessage - 1, nullptr, 10);
}

bool ends_with(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The lines of a page, without their CR LF.
std::vector<std::string> lines_of(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end = content.find("\r\n"); end != std::string::npos; end = content.find("\r\n", at)) {
    lines.push_back(content.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

void check_next_link(const std::string& page, const std::set<std::string>& written) {
  std::size_t next_cells = 0;
  for (const std::string& line : lines_of(page)) {
    if (line == kPlainNextLine) {
      ++next_cells;
    } else if (starts_with(line, kNextLinkStart) && ends_with(line, kNextLinkEnd)) {
      ++next_cells;
      const std::size_t start = sizeof kNextLinkStart - 1;
      const std::string target = line.substr(start, line.size() - start - (sizeof kNextLinkEnd - 1));
      check(written.count(target) == 1);
    }
  }
  check(next_cells == 1);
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
  const std::set<std::string> written = written_files();
  check(written == expected);

  for (const std::string& name : written) {
    const std::string content = read_file(scratch_dir / name);
    check_line_ends(content);
    if (name == kIndexFile) check(count_of(content, kIndexCell) == records.size());
    const bool answer_page = starts_with(name, "lexon-") && ends_with(name, "a.html");
    if (answer_page) check_next_link(content, written);
  }
}

// Rewrites the fuzzer's arguments so that paths given relative to where it
// was started (corpus directories, crash inputs, a dictionary) still point
// there after the move into the scratch directory, and keeps crash inputs
// out of the scratch directory by default.
void make_paths_absolute(int* argc, char*** argv) {
  static const std::string kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict="};
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const fs::path started_in = fs::current_path();
  args.assign(*argv, *argv + *argc);
  bool artifact_prefix_given = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string& arg = args[i];
    if (!arg.empty() && arg[0] != '-') arg = (started_in / arg).string();
    for (const std::string& flag : kPathFlags) {
      if (!starts_with(arg, flag)) continue;
      artifact_prefix_given |= flag == kPathFlags[0];
      const std::string value = arg.substr(flag.size());
      if (!value.empty() && value[0] != '/') arg = flag + (started_in / value).string();
    }
  }
  if (!artifact_prefix_given) args.push_back(kPathFlags[0] + started_in.string() + "/");
  pointers.reserve(args.size() + 1);
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
}

}  // namespace

// Moves into a fresh scratch directory, where every run writes its pages.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  make_paths_absolute(argc, argv);
  std::string pattern = (fs::temp_directory_path() / "velmora-fuzz-run-XXXXXX").string();
  check(mkdtemp(pattern.data()) != nullptr);
  scratch_dir = pattern;
  fs::current_path(scratch_dir);
  std::atexit(remove_scratch_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  clear_scratch_dir();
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
    check(console.find("Too many questions (the limit is 500). >> questions.txt\n") != std::string::npos);
    if (looked_ahead.size() > kRecordLimit) check(written_files().empty());
    check(written_files().count("index.html") == 0);
  } else {
    check(status == velmora::kRunComplete);
    check_complete_run(records, console);
  }
  return 0;
}
