// Runs the whole tool on arbitrary question-file bytes, started as a teacher
// may start it, with the question file and every file the run writes kept in
// memory (or, for some inputs, the site in a folder on disk), and checks what
// a user would see. The input's first two bytes say how the tool is started
// (see Start below): the name typed at the prompt (as it is, in quotes, or
// without its ".txt") or given on the command line, with or without --phone,
// --print, --study, --quiet, --from, --title and --output, or a command line
// with a slip in it; a name may name nothing or a folder, and the pages may
// fail to be created or written. The rest is the question file, after the
// title's text when --title is given. The checks:
//   - the command line reads as given: a slip gives the usage error, --help
//     or --version, and no run;
//   - a name of nothing or of a folder is refused as such, nothing written;
//   - the exit status is 0 with "Done...", or 1 with "Too many questions"
//     when the file has more records than the lists hold, and then nothing
//     has been written; 1 as well, with nothing written, for a title that
//     cannot be shown or a named file that cannot be converted;
//   - a file that is no text (a workbook, a PDF, a picture) is refused with
//     nothing written;
//   - a file in UTF-8 or UTF-16, named or typed, is converted before the
//     passes, the warnings say so unless --quiet, and every check below
//     holds for the converted text;
//   - a site written on disk into the folder of --output is the same, and
//     the warnings count the numbers whose pages earlier runs left there;
//   - an answer page that cannot be created, or a question page whose
//     writes fail, is told once each, the others are written, and the exit
//     status is 2;
//   - the warnings are lines about this file, as many findings as their
//     last line counts, and there are none with --quiet;
//   - the run wrote the two pages of each record the model finds, in file
//     order, then index.html and english.css (and print.html with --print),
//     and nothing else;
//   - every file written ends with CR LF and has no LF without a CR before it;
//   - index.html has one cell per record, as many as "Question Counts" says;
//   - every answer page's NEXT links to a page this run wrote, or is plain,
//     even where a long line makes the two passes cut the file differently;
//   - the pages carry the viewport line only with --phone, and the index
//     the title as given, its markup characters written as references;
//   - a study site cuts a piece a line and refuses the first line longer
//     than its limit, by its number, with nothing written; its pages are
//     held to their names, line ends and title, not to the usual lines.
//
// The checks run after every run, so they are written to cost little next to
// the run itself: this file is built without coverage instrumentation (only
// the code under test steers the fuzzer), the containers are kept from run to
// run, names are compared without building strings, and text is searched
// with memmem rather than with string_view::find, whose memcmp at every
// candidate the fuzzer would trace.
#include <dirent.h>
#include <fcntl.h>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "lib/input/number_pass.h"
#include "app/options.h"
#include "lib/run/output_files.h"
#include "lib/run/output_folder.h"
#include "lib/run/run.h"
#include "lib/base/title.h"
#include "lib/encoding/shift_jis.h"
#include "fuzz/text_model.h"
#include "lib/input/file_signature.h"
#include "lib/input/question_text.h"
#include "lib/input/text_reader.h"
#include "lib/pages/site_title.h"

namespace {

using velmora_fuzz::check;

constexpr std::string_view kIndexFile = "index.html";
constexpr std::string_view kStylesheetFile = "english.css";
constexpr std::string_view kPrintFile = "print.html";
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
// start), without a directory to create it in. A folder whose name has a
// blank holds questions.txt, a link to it, for the names typed in quotes
// and without ".txt".
int question_file = -1;
std::string memory_name;  // "/proc/self/fd/N"
std::string link_folder;  // "/tmp/velmora fuzz.XXXXXX"
std::string link_name;    // link_folder + "/questions.txt"
std::string site_folder;  // link_folder + "/site", where a site on disk goes

// Empties the folder of a site on disk.
void empty_site_folder() {
  DIR* folder = opendir(site_folder.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    if (entry->d_name[0] != '.') unlink((site_folder + "/" + entry->d_name).c_str());
  }
  closedir(folder);
}

void remove_link_folder() {
  empty_site_folder();
  rmdir(site_folder.c_str());
  unlink(link_name.c_str());
  rmdir(link_folder.c_str());
}

// How the tool is started, from the input's first two bytes.
struct Start {
  // How the question file is named.
  enum class Name {
    kTyped,             // typed at the prompt as it is
    kTypedInQuotes,     // typed in double quotes, with the blank in the folder's name
    kTypedWithoutTxt,   // typed in quotes without ".txt", which the run adds
    kGiven,             // given on the command line
  };
  // A slip on the command line, which stops the run before it starts.
  enum class Slip { kNone, kHelp, kVersion, kUnknownOption, kMissingValue, kSecondFile, kUnknownEncoding };

  Name name = Name::kTyped;
  bool phone = false;
  bool quiet = false;
  velmora::FromEncoding from = velmora::FromEncoding::kRecognised;
  bool title = false;  // --title, its text from the input up to its first zero byte
  bool print = false;  // --print
  bool study = false;  // --study
  bool answers_refused = false;       // no answer page can be created
  bool question_writes_fail = false;  // every write to a question page fails
  // What the name names: the question file, nothing, or a folder; or the
  // question file, with the site written into a folder on disk by
  // --output, where the pages of earlier such runs are left.
  enum class Named { kQuestionFile, kNothing, kFolder, kQuestionFileSiteOnDisk };
  Named named = Named::kQuestionFile;
  bool spelled_otherwise = false;  // options after the name, "=" values, "--", "-q", "-oDIR", upper-case names
  Slip slip = Slip::kNone;
};

constexpr std::size_t kStartBytes = 2;

Start start_of(const std::uint8_t* data, std::size_t size) {
  Start start;
  if (size < kStartBytes) return start;
  const unsigned how = data[0];
  start.name = static_cast<Start::Name>(how & 3u);
  start.phone = (how & 4u) != 0;
  start.quiet = (how & 8u) != 0;
  start.from = static_cast<velmora::FromEncoding>((how >> 4) & 3u);
  start.title = (how & 0x40u) != 0;
  start.spelled_otherwise = (how & 0x80u) != 0;
  // The slips take 1 to 6 of the low three bits; 7 is no slip, and --study.
  constexpr unsigned kStudy = 7;
  start.study = (data[1] & 7u) == kStudy;
  start.slip = static_cast<Start::Slip>(start.study ? 0u : data[1] & 7u);
  start.print = (data[1] & 8u) != 0;
  start.answers_refused = (data[1] & 0x10u) != 0;
  start.question_writes_fail = (data[1] & 0x20u) != 0;
  start.named = static_cast<Start::Named>(data[1] >> 6);
  // On disk every file is made as the tool makes it, without faults.
  if (start.named == Start::Named::kQuestionFileSiteOnDisk) start.answers_refused = start.question_writes_fail = false;
  return start;
}

constexpr const char kNothingName[] = "/proc/self/fd/missing";
constexpr const char kFolderName[] = "/proc/self";

// The name the run reads the question file by, as its messages show it.
const std::string& name_read(const Start& start) {
  static const std::string nothing = kNothingName;
  static const std::string folder = kFolderName;
  switch (start.named) {
    case Start::Named::kNothing: return nothing;
    case Start::Named::kFolder: return folder;
    case Start::Named::kQuestionFile:
    case Start::Named::kQuestionFileSiteOnDisk: break;
  }
  return start.name == Start::Name::kTyped || start.name == Start::Name::kGiven ? memory_name : link_name;
}

// The command line that starts the tool; every text it points to lives
// until the next input.
class CommandLineOf {
 public:
  void make(const Start& start, const std::string& title) {
    argv_.clear();
    name_ = name_read(start).c_str();
    argv_.push_back("velmora");
    const bool options_after = start.spelled_otherwise && start.name == Start::Name::kGiven;
    if (start.name == Start::Name::kGiven && !options_after) add_name();
    if (start.phone) argv_.push_back("--phone");
    if (start.print) argv_.push_back("--print");
    if (start.study) argv_.push_back("--study");
    if (start.named == Start::Named::kQuestionFileSiteOnDisk) {
      if (start.spelled_otherwise) {
        output_option_ = "-o" + site_folder;
        argv_.push_back(output_option_.c_str());
      } else {
        argv_.push_back("--output");
        argv_.push_back(site_folder.c_str());
      }
    }
    if (start.quiet) argv_.push_back(start.spelled_otherwise ? "-q" : "--quiet");
    if (start.from != velmora::FromEncoding::kRecognised) add_from(start);
    if (start.title) {
      if (start.spelled_otherwise) {
        title_option_ = "--title=" + title;
        argv_.push_back(title_option_.c_str());
      } else {
        argv_.push_back("--title");
        argv_.push_back(title.c_str());
      }
    }
    if (start.slip != Start::Slip::kMissingValue) add_slip(start.slip);
    if (options_after) {
      argv_.push_back("--");
      add_name();
    }
    if (start.slip == Start::Slip::kMissingValue) add_slip(start.slip);
  }

  int argc() const { return static_cast<int>(argv_.size()); }
  const char* const* argv() const { return argv_.data(); }

 private:
  void add_name() { argv_.push_back(name_); }

  void add_from(const Start& start) {
    static const char* const kNames[] = {"shift_jis", "utf-8", "utf-16"};
    static const char* const kOtherNames[] = {"--from=Shift_JIS", "--from=UTF-8", "--from=UTF-16"};
    const auto k = static_cast<std::size_t>(start.from) - 1;
    if (start.spelled_otherwise) {
      argv_.push_back(kOtherNames[k]);
    } else {
      argv_.push_back("--from");
      argv_.push_back(kNames[k]);
    }
  }

  void add_slip(Start::Slip slip) {
    switch (slip) {
      case Start::Slip::kNone: break;
      case Start::Slip::kHelp: argv_.push_back("--help"); break;
      case Start::Slip::kVersion: argv_.push_back("--version"); break;
      case Start::Slip::kUnknownOption: argv_.push_back("-z"); break;
      case Start::Slip::kMissingValue: argv_.push_back("--output"); break;  // last: no value follows
      case Start::Slip::kSecondFile:
        argv_.push_back("first.txt");
        argv_.push_back("second.txt");
        break;
      case Start::Slip::kUnknownEncoding: argv_.push_back("--from=latin-1"); break;
    }
  }

  std::vector<const char*> argv_;
  const char* name_ = nullptr;  // the question file's name when it is given
  std::string title_option_;
  std::string output_option_;
};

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

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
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
    bool lost = false;  // not created, or every write to it failed: bytes stays empty
  };

  // Faults of the run to come: every answer page cannot be created, every
  // write to a question page fails (its descriptor is on /dev/full).
  // Or, with disk, every file is made by disk, as the tool makes it, and
  // read back from the folder it names.
  void arrange(bool answers_refused, bool question_writes_fail, velmora::OutputFiles* disk = nullptr) {
    answers_refused_ = answers_refused;
    question_writes_fail_ = question_writes_fail;
    disk_ = disk;
  }

  void name_question_file(const char* name) override {
    if (disk_ != nullptr) disk_->name_question_file(name);
  }
  const std::string* folder() const override { return disk_ == nullptr ? nullptr : disk_->folder(); }

  velmora::port::CreatedFile create(const char* name) override {
    if (used_ == files_.size()) {
      File& added = files_.emplace_back();
      added.memory = memfd_create("page", 0);
      check(added.memory >= 0);
    }
    File& file = files_[used_++];
    file.name.assign(name);
    file.lost = false;
    if (disk_ != nullptr) return disk_->create(name);
    // A new descriptor shares the memory file's offset: both start at 0.
    check(ftruncate(file.memory, 0) == 0 && lseek(file.memory, 0, SEEK_SET) == 0);
    const bool answer = ends_with(file.name, "a.html") && starts_with(file.name, kPagePrefix);
    const bool question = ends_with(file.name, "q.html") && starts_with(file.name, kPagePrefix);
    velmora::port::CreatedFile created;
    if (answer && answers_refused_) {
      file.lost = true;
      created.error = velmora::port::Error::of_system(EACCES);
      return created;
    }
    if (question && question_writes_fail_) file.lost = true;
    created.file = dup(file.lost ? full_device() : file.memory);
    check(created.file >= 0);
    created.kind = velmora::port::FileKind::kRegular;
    return created;
  }

  // Copies what the run wrote into each file's bytes.
  void read_back() {
    for (std::size_t k = 0; k < used_; ++k) {
      File& file = files_[k];
      if (file.lost) {
        file.bytes.clear();
        continue;
      }
      if (disk_ != nullptr) {
        read_from_disk(*disk_->folder() + file.name, file.bytes);
        continue;
      }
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
  static void read_from_disk(const std::string& path, std::string& bytes) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    check(descriptor >= 0);
    const off_t size = lseek(descriptor, 0, SEEK_END);
    check(size >= 0);
    bytes.resize(static_cast<std::size_t>(size));
    check(pread(descriptor, bytes.data(), bytes.size(), 0) == size);
    close(descriptor);
  }

  static int full_device() {
    static const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    check(full >= 0);
    return full;
  }

  std::deque<File> files_;
  std::size_t used_ = 0;
  bool answers_refused_ = false;
  bool question_writes_fail_ = false;
  velmora::OutputFiles* disk_ = nullptr;
};

MemoryFiles output_files;

// Writes the input over the file's earlier bytes and then cuts it to the
// input's length, so that the file keeps its memory from run to run.
void write_question_file(const std::uint8_t* data, std::size_t size) {
  check(size == 0 || pwrite(question_file, data, size, 0) == static_cast<ssize_t>(size));
  check(ftruncate(question_file, static_cast<off_t>(size)) == 0);
}

// What the model expects of a run: the number of every piece the page pass
// reads, in file order, and how many pieces the number pass reads. A study
// site cuts both passes' pieces a line each, at most kStudyBufferSize - 1
// characters, and refuses the first piece longer than kStudyLineLimit.
struct Expectation {
  std::vector<std::int32_t> page_numbers;
  std::vector<std::int32_t> sorted_numbers;  // page_numbers sorted, for looking names up
  std::size_t looked_ahead = 0;
  std::size_t long_line = 0;  // a study site's first line that is too long, from 1; 0: none
};

void expect(std::string_view text, bool study, Expectation& expected) {
  const std::size_t page_capacity = study ? velmora::kStudyBufferSize : velmora::kPagePassBufferSize;
  expected.page_numbers.clear();
  expected.long_line = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = velmora_fuzz::model_piece_length(text, at, page_capacity);
    // The number pass stops at the first line too long, or one too many.
    if (study && length > velmora::kStudyLineLimit && expected.page_numbers.size() <= velmora::NumberList::kCapacity &&
        expected.long_line == 0) {
      expected.long_line = expected.page_numbers.size() + 1;
    }
    expected.page_numbers.push_back(velmora_fuzz::model_piece_number(text.substr(at, length)));
    at += length;
  }
  expected.sorted_numbers = expected.page_numbers;
  std::sort(expected.sorted_numbers.begin(), expected.sorted_numbers.end());
  expected.looked_ahead = 0;
  const std::size_t number_capacity = study ? velmora::kStudyBufferSize : velmora::kNumberPassBufferSize;
  for (std::size_t at = 0; at < text.size(); ++expected.looked_ahead) {
    at += velmora_fuzz::model_piece_length(text, at, number_capacity);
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
  if (name == kIndexFile || name == kStylesheetFile || name == kPrintFile) return true;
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

// What the console reads at the prompt, for each way of typing the name; a
// name of nothing or of a folder is typed as it is.
std::string typed_input(const Start& start) {
  if (start.named == Start::Named::kNothing || start.named == Start::Named::kFolder) return name_read(start) + "\n";
  switch (start.name) {
    case Start::Name::kTypedInQuotes: return "\"" + link_name + "\"\n";
    case Start::Name::kTypedWithoutTxt: return "\"" + link_folder + "/questions\"\r\n";
    case Start::Name::kTyped:
    case Start::Name::kGiven: break;
  }
  return memory_name + "\n";
}

// Runs the tool with settings, the name typed at the prompt unless settings
// gives it; returns the exit status and leaves the console output in console
// and the warnings in warnings.
int run_tool(const Start& start, velmora::RunSettings settings, std::string& console, std::string& warnings) {
  std::string typed = typed_input(start);
  std::FILE* in = fmemopen(typed.data(), typed.size(), "r");
  check(in != nullptr);
  std::FILE* out = open_string_stream(console);
  std::FILE* warnings_stream = open_string_stream(warnings);
  if (settings.warnings != nullptr) settings.warnings = warnings_stream;
  static std::string causes;
  std::FILE* causes_stream = open_string_stream(causes);
  check(settings.causes != nullptr);
  settings.causes = causes_stream;
  const int status = velmora::run(in, out, settings, output_files);
  std::fclose(in);
  std::fclose(out);
  std::fclose(warnings_stream);
  std::fclose(causes_stream);
  output_files.read_back();
  // Every file the console says was refused ("Cannot Create", "Cannot
  // Write", ...) has one line that tells why, and nothing else is told.
  check(count_of(causes, "\n") == count_of(console, "Cannot "));
  check(count_of(causes, "\n") == count_of(causes, "velmora: "));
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
void check_page_pair(std::size_t record, const Expectation& expected, bool study) {
  const std::int32_t number = expected.page_numbers[record];
  const MemoryFiles::File& question_page = output_files[2 * record];
  const MemoryFiles::File& answer_page = output_files[2 * record + 1];
  check(question_page.name == PageName(number, 'q').view());
  check(answer_page.name == PageName(number, 'a').view());
  if (!question_page.lost) check_line_ends(question_page.bytes);
  if (answer_page.lost) return;
  check_line_ends(answer_page.bytes);
  if (!study) check_next_link(answer_page.bytes, expected);
}

constexpr std::string_view kViewportLine = "<meta name=\"viewport\"";
constexpr std::string_view kPhoneRules = "@media screen";

// With --phone the index carries the viewport line, and the stylesheet the
// rules for narrow screens; without it neither. (A question page copies the
// file's text, which may hold that line too; the index holds only numbers
// and the title, whose markup is written as references.) The title, when
// given, heads the index.
void check_page_options(const Start& start, const velmora::SiteTitle& title, const MemoryFiles::File& index,
                        const MemoryFiles::File& stylesheet) {
  check(count_of(index.bytes, kViewportLine) == (start.phone ? 1u : 0u));
  check(contains(stylesheet.bytes, kPhoneRules) == start.phone);
  if (title.length > 0) check(contains(index.bytes, {title.text, title.length}));
}

void check_complete_run(const Start& start, const velmora::SiteTitle& title, const Expectation& expected,
                        const std::string& console) {
  const std::size_t records = expected.page_numbers.size();
  check(contains(console, kDoneMessage));
  check(reported_count(console) == records);

  check(output_files.count() == 2 * records + (start.print ? 3 : 2));
  for (std::size_t k = 0; k < records; ++k) check_page_pair(k, expected, start.study);
  const MemoryFiles::File& index = output_files[2 * records];
  const MemoryFiles::File& stylesheet = output_files[2 * records + 1];
  check(index.name == kIndexFile && stylesheet.name == kStylesheetFile);
  check_line_ends(index.bytes);
  check_line_ends(stylesheet.bytes);
  if (start.study) {
    // A study site's pages are made for today's browsers, phones included.
    if (title.length > 0) check(contains(index.bytes, {title.text, title.length}));
  } else {
    check(count_of(index.bytes, kIndexCell) == records);
    check_page_options(start, title, index, stylesheet);
  }
  if (!start.print) return;
  const MemoryFiles::File& print = output_files[2 * records + 2];
  check(print.name == kPrintFile);
  check_line_ends(print.bytes);
  if (title.length > 0) check(contains(print.bytes, {title.text, title.length}));
}

// Refused by the number pass before anything is written, or, when only the
// page pass's shorter pieces outnumber the limit, stopped there before the
// index.
void check_refused_run(int status, const Expectation& expected, const std::string& console,
                       const std::string& name) {
  check(status == velmora::kInputFailed);
  check(contains(console, "Too many questions (the limit is 500). >> " + name + "\n"));
  if (expected.looked_ahead > kRecordLimit) check(output_files.count() == 0);
  for (std::size_t k = 0; k < output_files.count(); ++k) check(output_files[k].name != kIndexFile);
}

// A run stopped before its first page: status 1, no count, nothing written.
void check_stopped_early(int status, const std::string& console) {
  check(status == velmora::kInputFailed);
  check(!contains(console, kCountMessage));
  check(output_files.count() == 0);
}

// Runs the command that a slip on the command line makes instead of a run,
// as velmora's main does, and checks what it prints.
void check_slip(const Start& start, const velmora::Options& options) {
  static std::string printed;
  std::FILE* out = open_string_stream(printed);
  switch (start.slip) {
    case Start::Slip::kHelp:
      check(options.command == velmora::Command::kHelp);
      velmora::print_help(out);
      break;
    case Start::Slip::kVersion:
      check(options.command == velmora::Command::kVersion);
      velmora::print_version(out);
      break;
    case Start::Slip::kNone:
      check(false);
      break;
    default:
      check(options.command == velmora::Command::kUsageError);
      velmora::print_usage_error(out, options);
      break;
  }
  std::fclose(out);
  switch (options.command) {
    case velmora::Command::kHelp:
      check(starts_with(printed, "Usage: velmora [FILE]\n") && contains(printed, "--title TEXT"));
      break;
    case velmora::Command::kVersion:
      check(printed == std::string(velmora::kTitleText) + "\n");
      break;
    default:
      // One line on what is wrong, then the hint.
      check(count_of(printed, "\n") == 2 && ends_with(printed, "(velmora --help tells more)\n"));
      break;
  }
}

// Holds the encoding guess to what a byte order mark or plain ASCII says.
void check_recognised(std::string_view file) {
  const velmora::TextEncoding recognised = velmora::recognise_encoding(file.data(), file.size());
  const velmora::TextEncoding byte_order = velmora::utf16_byte_order(file.data(), file.size());
  if (starts_with(file, "\xEF\xBB\xBF")) check(recognised == velmora::TextEncoding::kUtf8);
  if (starts_with(file, "\xFF\xFE")) {
    check(recognised == velmora::TextEncoding::kUtf16LittleEndian);
    check(byte_order == velmora::TextEncoding::kUtf16LittleEndian);
  }
  if (starts_with(file, "\xFE\xFF")) {
    check(recognised == velmora::TextEncoding::kUtf16BigEndian);
    check(byte_order == velmora::TextEncoding::kUtf16BigEndian);
  }
  check(byte_order == velmora::TextEncoding::kUtf16LittleEndian || byte_order == velmora::TextEncoding::kUtf16BigEndian);
  const bool plain_ascii = std::all_of(file.begin(), file.end(), [](char c) { return c > 0 && c < 0x7F; });
  if (plain_ascii) check(recognised == velmora::TextEncoding::kShiftJis);
}

// The encoding the run reads the file in, named or typed: the one given,
// else the one recognised.
velmora::TextEncoding encoding_read(const Start& start, std::string_view file) {
  using velmora::FromEncoding;
  using velmora::TextEncoding;
  switch (start.from) {
    case FromEncoding::kRecognised:
      return velmora::recognise_encoding(file.data(), file.size());
    case FromEncoding::kShiftJis: return TextEncoding::kShiftJis;
    case FromEncoding::kUtf8: return TextEncoding::kUtf8;
    case FromEncoding::kUtf16: return velmora::utf16_byte_order(file.data(), file.size());
  }
  return TextEncoding::kShiftJis;
}

// Holds a title to what its ASCII form says: too long past 200 bytes, never
// a control character, and no markup character left as it is.
void check_title(std::string_view given, velmora::TitleFault fault, const velmora::SiteTitle& title) {
  const bool ascii = std::all_of(given.begin(), given.end(), [](char c) { return c > 0; });
  const bool control = std::any_of(given.begin(), given.end(), [](char c) { return c > 0 && (c < ' ' || c == 0x7F); });
  if (ascii && given.size() > velmora::SiteTitle::kMostBytes) check(fault == velmora::TitleFault::kTooLong);
  if (ascii && !control && given.size() <= velmora::SiteTitle::kMostBytes) check(fault == velmora::TitleFault::kNone);
  if (fault != velmora::TitleFault::kNone) return;
  const std::string_view shown(title.text, title.length);
  check(shown.find_first_of("<>\"") == std::string_view::npos);
  check(std::none_of(shown.begin(), shown.end(), [](char c) { return c > 0 && c < ' '; }));
}

// Every warning is a line about this file: a finding at a line of it, the
// conversion, or the last line that counts the findings. Each is told by
// how it begins, since a finding quotes the file, whose text may read as
// any of them. A file that began like UTF-8 or UTF-16 but is read as
// Shift_JIS gets one warning more, where it breaks off, which the last line
// does not count: it is about the reading, not a slip in the questions.
void check_warnings(const std::string& warnings, const std::string& name, bool converted, bool not_converted,
                    std::size_t unlinked) {
  const std::string about = name + ":";
  const std::string conversion = about + " converted from ";
  const std::string left_pages = about + " the site's folder still holds pages of ";
  std::size_t unlinked_told = 0;
  std::size_t findings = 0;
  std::size_t conversions = 0;
  std::string_view last_line;
  for (std::size_t at = 0; at < warnings.size();) {
    const std::size_t end = warnings.find('\n', at);
    check(end != std::string::npos);
    const std::string_view line(warnings.data() + at, end - at);
    check(starts_with(line, about));
    const std::string_view rest = line.substr(about.size());
    const std::size_t digits = rest.find_first_not_of("0123456789");
    if (digits > 0 && digits != std::string_view::npos && starts_with(rest.substr(digits), ": warning: ")) {
      ++findings;
    } else if (starts_with(line, conversion)) {
      ++conversions;
    } else if (starts_with(line, left_pages)) {
      unlinked_told = std::strtoul(line.data() + left_pages.size(), nullptr, 10);
    } else {
      last_line = line;
    }
    at = end + 1;
  }
  check(conversions == (converted ? 1u : 0u));
  check(unlinked_told == unlinked);
  const std::size_t not_converted_lines = not_converted ? 1 : 0;
  check(findings >= not_converted_lines);
  const std::size_t slips = findings - not_converted_lines;
  if (slips > 0) check(starts_with(last_line, about + " " + std::to_string(slips) + " problem"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  question_file = memfd_create("questions.txt", 0);
  check(question_file >= 0);
  memory_name = "/proc/self/fd/" + std::to_string(question_file);
  // In memory where the system has such a folder: a site on disk is made
  // and listed over and over.
  char folder_in_memory[] = "/dev/shm/velmora fuzz.XXXXXX";
  char folder_on_disk[] = "/tmp/velmora fuzz.XXXXXX";
  char* folder = mkdtemp(folder_in_memory);
  if (folder == nullptr) folder = mkdtemp(folder_on_disk);
  check(folder != nullptr);
  link_folder = folder;
  link_name = link_folder + "/questions.txt";
  check(symlink(memory_name.c_str(), link_name.c_str()) == 0);
  site_folder = link_folder + "/site";
  check(mkdir(site_folder.c_str(), 0700) == 0);
  std::atexit(remove_link_folder);
  // The warnings are checked in English, whatever the fuzzing machine's
  // locale.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(variable);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept from run to run with their storage.
  static std::string title_text;
  static std::string converted;
  static std::string text;
  static Expectation expected;
  static std::string console;
  static std::string warnings;
  static CommandLineOf command_line;
  static velmora::SiteTitle title;

  const Start start = start_of(data, size);
  const std::size_t skipped = std::min(size, kStartBytes);
  std::string_view file(reinterpret_cast<const char*>(data) + skipped, size - skipped);
  title_text.clear();
  if (start.title) {
    const std::size_t end = std::min(file.find('\0'), file.size());
    title_text.assign(file.substr(0, end));
    file.remove_prefix(std::min(end + 1, file.size()));
  }

  command_line.make(start, title_text);
  const velmora::Options options = velmora::parse_options(command_line.argc(), command_line.argv());
  if (start.slip != Start::Slip::kNone) {
    check_slip(start, options);
    return 0;
  }
  const bool given = start.name == Start::Name::kGiven;
  check(options.command == (given ? velmora::Command::kRunFile : velmora::Command::kDialogue));
  check(options.settings.pages.phone == start.phone && options.settings.from == start.from);
  check((options.settings.warnings == nullptr) == start.quiet);
  check(options.settings.print == start.print && options.settings.pages.study == start.study);
  check(start.title ? options.settings.title != nullptr && options.settings.title == title_text
                    : options.settings.title == nullptr);
  const std::string& name = name_read(start);
  if (given) {
    // A file dropped on the program gets its site in the file's own folder.
    check(velmora::output_prefix(nullptr, name.c_str(), true) == name.substr(0, name.rfind('/') + 1));
    check(velmora::output_prefix(nullptr, name.c_str(), false).empty());
  }

  output_files.clear();
  const bool on_disk = start.named == Start::Named::kQuestionFileSiteOnDisk;
  static std::set<std::int32_t> left_on_disk;  // numbers whose pages earlier runs left in site_folder
  constexpr std::size_t kMostLeft = 100;       // then the folder is emptied, so that it stays small
  if (on_disk && left_on_disk.size() > kMostLeft) {
    empty_site_folder();
    left_on_disk.clear();
  }
  std::optional<velmora::SiteFolder> site;
  if (on_disk) {
    // As velmora's main does before the run: --output names a folder.
    check(options.output != nullptr && site_folder == options.output && velmora::is_folder(options.output));
    site.emplace(options.output, false);
  }
  output_files.arrange(start.answers_refused, start.question_writes_fail, on_disk ? &*site : nullptr);
  write_question_file(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  const int status = run_tool(start, options.settings, console, warnings);
  // The pages left on disk for the next run: the earlier ones, and this
  // run's (some are written even when the page pass stops for too many).
  std::size_t unlinked = 0;
  if (on_disk) {
    std::set<std::int32_t> written;
    for (std::size_t k = 0; k < output_files.count(); ++k) {
      const std::string& page = output_files[k].name;
      if (starts_with(page, kPagePrefix)) written.insert(static_cast<std::int32_t>(std::strtol(page.c_str() + kPagePrefix.size(), nullptr, 10)));
    }
    for (const std::int32_t number : left_on_disk) unlinked += written.count(number) == 0 ? 1 : 0;
    left_on_disk.insert(written.begin(), written.end());
  }
  // A title that cannot be shown is refused before the name is taken.
  if (start.title) {
    const velmora::TitleFault fault = velmora::make_site_title(title_text.c_str(), &title);
    check_title(title_text, fault, title);
    if (fault != velmora::TitleFault::kNone) {
      check_stopped_early(status, console);
      return 0;
    }
  } else {
    title = velmora::SiteTitle{};
  }
  if (given) check(contains(console, "Input File = " + name + "\n"));
  if (start.named == Start::Named::kNothing) {
    check_stopped_early(status, console);
    check(contains(console, "Cannot find the file name. >> " + name + "\n"));
    return 0;
  }
  if (start.named == Start::Named::kFolder) {
    check_stopped_early(status, console);
    check(contains(console, "Cannot Read " + name + "\n"));
    return 0;
  }
  if (start.name == Start::Name::kTypedWithoutTxt) {
    check(contains(console, "Reading " + link_name + ", since there is no file " + link_folder + "/questions\n"));
  }

  // A workbook, a PDF or a picture is refused as it is, unconverted.
  if (velmora::file_signature(file.data(), file.size()) != velmora::Signature::kText) {
    check_stopped_early(status, console);
    return 0;
  }
  check_recognised(file);
  const velmora::TextEncoding encoding = encoding_read(start, file);
  // A complete run on disk tells the numbers whose pages an earlier run left.
  const std::size_t unlinked_told = status != velmora::kInputFailed ? unlinked : 0;
  const bool not_converted = start.from == velmora::FromEncoding::kRecognised &&
                             velmora::guess_encoding(file.data(), file.size()) != encoding;
  std::string_view read = file;
  if (encoding != velmora::TextEncoding::kShiftJis) {
    converted.resize(file.size());
    const velmora::ShiftJisConversion conversion = velmora::convert_to_shift_jis(
        encoding, file.data(), file.size(), converted.data(), std::min(file.size(), velmora::QuestionText::kCapacity));
    if (conversion.fault != velmora::ConversionFault::kNone) {
      check_stopped_early(status, console);
      check(contains(console, conversion.fault == velmora::ConversionFault::kNoRoom ? " >> " + name : name + ":"));
      return 0;
    }
    read = std::string_view(converted.data(), conversion.size);
  }
  if (start.quiet) check(warnings.empty());
  else check_warnings(warnings, name, encoding != velmora::TextEncoding::kShiftJis, not_converted, unlinked_told);

  velmora_fuzz::text_mode_view(reinterpret_cast<const std::uint8_t*>(read.data()), read.size(), text);
  expect(text, start.study, expected);
  if (expected.long_line != 0) {
    check_stopped_early(status, console);
    check(contains(console, "Line " + std::to_string(expected.long_line) +
                                " is too long for a study site (the limit is 2000 bytes with its line end). >> " +
                                name + "\n"));
  } else if (expected.page_numbers.size() > kRecordLimit || expected.looked_ahead > kRecordLimit) {
    check_refused_run(status, expected, console, name);
  } else {
    const std::size_t records = expected.page_numbers.size();
    const bool lost = records > 0 && (start.answers_refused || start.question_writes_fail);
    check(status == (lost ? velmora::kOutputLost : velmora::kRunComplete));
    check(count_of(console, "Cannot Create lexon-") == (start.answers_refused ? records : 0));
    check(count_of(console, "Cannot Write lexon-") == (start.question_writes_fail ? records : 0));
    check_complete_run(start, title, expected, console);
  }
  return 0;
}
