// velmora_bench_runner: times whole runs of the tool against the floor.
//
// usage: velmora_bench_runner --tool PATH --floor PATH --work DIR
//            [--rounds N] [--most-ratio R] [--where TEXT] RECORDS:QUESTIONS:PACK...
//
// For each question file it runs, round after round, the tool, the floor
// (the same files written by the cheapest means) and a bare process start,
// in rotating order, each as a child process in a fresh directory under
// DIR. Wall time is taken from fork to the return of wait4, CPU time and
// peak resident memory from wait4's resource usage of the child. Then it
// runs the tool once more, traced, and reads its memory from /proc at the
// moment it exits. It prints medians, the tool/floor ratios and the targets
// with PASS or MISS: the wall time ratio at the largest file at most R (the
// file system of DIR, described by TEXT, decides what R can be), and no
// growth of the tool's anonymous memory from the smallest file to the
// largest but the pages that the larger file's bytes take in the tool's
// question buffer and its records in the tool's table of them.
//
// This program is linked statically and holds little memory when it forks:
// a child's peak resident size counts the memory it had before exec, which
// is a copy of this program's.
#include <fcntl.h>
#include <signal.h>
#include <sys/personality.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/file_pack.h"
#include "lib/input/question_table.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultRounds = 15;
constexpr double kDefaultMostRatio = 1.10;  // tool/floor wall time, largest file
constexpr const char kStartOnly[] = "--start-only";
constexpr int kExecFailed = 127;

enum Program { kTool, kFloor, kStartUp, kPrograms };
constexpr const char* kProgramNames[kPrograms] = {"velmora", "floor", "start-up"};

struct Case {
  int records = 0;
  std::string questions;  // absolute path of the question file
  std::string pack;       // the files one run of the tool wrote
};

struct Options {
  std::string tool;
  std::string floor;
  std::string work;
  int rounds = kDefaultRounds;
  double most_ratio = kDefaultMostRatio;
  std::string where = "the work directory's file system";
  std::vector<Case> cases;
};

// The tool's memory as /proc shows it when the tool exits, before its
// address space is torn down: the peak resident size and the resident
// anonymous memory (heap, stack, buffers: what the tool itself allocates)
// and file-backed memory (its code and libraries).
struct ExitMemory {
  long peak_kib = 0;  // VmHWM
  long anon_kib = 0;  // RssAnon
  long file_kib = 0;  // RssFile
};

// What one child process cost.
struct Usage {
  double wall_ms = 0;
  double user_ms = 0;
  double sys_ms = 0;
  long peak_kib = 0;
};

// Medians over the rounds of one program on one question file.
struct Figures {
  Usage median;
  double cpu_ms = 0;  // median of user + sys, which is exact where the split is not
  double fastest_ms = 0;
  double slowest_ms = 0;
};

struct CaseResult {
  int records = 0;
  std::uintmax_t question_bytes = 0;  // the size of the question file
  Figures figures[kPrograms];
  ExitMemory memory;  // of the tool
};

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "velmora_bench_runner: %s\n", message.c_str());
  std::exit(1);
}

double milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

double now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// This process's resident size now, which every child starts with.
long own_resident_kib() {
  long pages_total = 0, pages_resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
  std::fclose(statm);
  return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// In the child: enter dir, read stdin from stdin_path, discard stdout, exec.
// Address space layout randomisation is turned off for the child: with it,
// the peak resident size of one and the same run varies by some 200 KiB from
// run to run, which would hide any growth with the size of the input.
// Only async-signal-safe calls here.
[[noreturn]] void exec_child(const std::vector<char*>& argv, const char* dir, const char* stdin_path,
                             bool traced) {
  if (traced && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kExecFailed);
  personality(ADDR_NO_RANDOMIZE);
  int in = open(stdin_path, O_RDONLY);
  int out = open("/dev/null", O_WRONLY);
  if (chdir(dir) != 0 || in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0) {
    _exit(kExecFailed);
  }
  execv(argv[0], argv.data());
  _exit(kExecFailed);
}

std::vector<char*> argv_of(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Runs args as a child in dir and waits for it; dies unless it exits 0.
Usage run_child(const std::vector<std::string>& args, const std::string& dir, const std::string& stdin_path) {
  std::vector<char*> argv = argv_of(args);

  const double start = now_ms();
  pid_t pid = fork();
  if (pid < 0) die(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) exec_child(argv, dir.c_str(), stdin_path.c_str(), false);
  int status = 0;
  rusage usage;
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) die(std::string("wait4: ") + std::strerror(errno));
  }
  const double end = now_ms();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    die(args[0] + " in " + dir + " ended with status " + std::to_string(WEXITSTATUS(status)) +
        (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")" : ""));
  }
  return Usage{end - start, milliseconds(usage.ru_utime), milliseconds(usage.ru_stime), usage.ru_maxrss};
}

// Reads VmHWM, RssAnon and RssFile of a process that is still alive.
ExitMemory read_memory(pid_t pid) {
  ExitMemory memory;
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  std::FILE* status = std::fopen(path.c_str(), "r");
  if (status == nullptr) die("cannot read " + path);
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    long kib = 0;
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) memory.peak_kib = kib;
    if (std::sscanf(line, "RssAnon: %ld kB", &kib) == 1) memory.anon_kib = kib;
    if (std::sscanf(line, "RssFile: %ld kB", &kib) == 1) memory.file_kib = kib;
  }
  std::fclose(status);
  return memory;
}

bool wait_for(pid_t pid, int& status) {
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Runs args as a traced child in dir and reads its memory when it is about
// to exit (ptrace's exit stop); dies unless it exits 0.
ExitMemory memory_at_exit(const std::vector<std::string>& args, const std::string& dir,
                          const std::string& stdin_path) {
  std::vector<char*> argv = argv_of(args);
  pid_t pid = fork();
  if (pid < 0) die(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) exec_child(argv, dir.c_str(), stdin_path.c_str(), true);
  int status = 0;
  // The first stop is the exec; from there on the child stops once more,
  // as it exits.
  if (!wait_for(pid, status) || !WIFSTOPPED(status)) die("the traced child did not stop at exec");
  if (ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT) != 0) die("ptrace: cannot trace the exit");
  ExitMemory memory;
  bool measured = false;
  int signal = 0;
  for (;;) {
    if (ptrace(PTRACE_CONT, pid, nullptr, signal) != 0) die("ptrace: cannot continue the child");
    if (!wait_for(pid, status)) die(std::string("waitpid: ") + std::strerror(errno));
    if (!WIFSTOPPED(status)) break;
    signal = WSTOPSIG(status);
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      memory = read_memory(pid);
      measured = true;
      signal = 0;
    }
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !measured) {
    die(args[0] + " ended badly when traced in " + dir);
  }
  return memory;
}

void make_fresh_dir(const std::string& dir) {
  std::error_code error;
  fs::remove_all(dir, error);
  if (!fs::create_directories(dir, error)) die("cannot create " + dir + ": " + error.message());
}

void remove_dir(const std::string& dir) {
  std::error_code error;
  fs::remove_all(dir, error);
  if (error) die("cannot remove " + dir + ": " + error.message());
}

// Checks that dir holds exactly the files of the pack, with their bytes.
void verify_output(const std::string& dir, const std::string& pack_path, const char* who) {
  std::string pack;
  std::vector<velmora_bench::PackedFile> files;
  if (!velmora_bench::read_whole_file(pack_path, pack) ||
      !velmora_bench::parse_pack(pack.data(), pack.size(), files)) {
    die("cannot read the pack " + pack_path);
  }
  std::size_t present = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    (void)entry;
    ++present;
  }
  if (present != files.size()) {
    die(std::string(who) + " wrote " + std::to_string(present) + " files in " + dir + ", expected " +
        std::to_string(files.size()));
  }
  for (const velmora_bench::PackedFile& file : files) {
    std::string bytes;
    if (!velmora_bench::read_whole_file(dir + "/" + file.name, bytes) ||
        bytes != std::string(file.bytes, file.size)) {
      die(std::string(who) + " wrote " + dir + "/" + file.name + " differently from the pack");
    }
  }
}

class CaseRunner {
 public:
  CaseRunner(const Options& options, const Case& c)
      : options_(options), case_(c), base_(options.work + "/runs/" + std::to_string(c.records)) {
    stdin_path_ = options.work + "/input-name-" + std::to_string(c.records) + ".txt";
    write_input_name();
  }

  CaseResult run() {
    // One untimed run of each program first: it warms the caches and checks
    // that the tool and the floor write the same bytes.
    for (int p = 0; p < kPrograms; ++p) run_once(static_cast<Program>(p), "warm-up", true);
    std::vector<Usage> samples[kPrograms];
    for (int round = 0; round < options_.rounds; ++round) {
      for (int slot = 0; slot < kPrograms; ++slot) {
        const Program program = static_cast<Program>((round + slot) % kPrograms);
        samples[program].push_back(run_once(program, "round-" + std::to_string(round), false));
      }
    }
    CaseResult result;
    result.records = case_.records;
    result.question_bytes = fs::file_size(case_.questions);
    for (int p = 0; p < kPrograms; ++p) result.figures[p] = summarise(samples[p]);
    const std::string dir = base_ + "/velmora-memory";
    make_fresh_dir(dir);
    result.memory = memory_at_exit(command(kTool), dir, stdin_path_);
    remove_dir(dir);
    return result;
  }

  long most_own_resident_kib() const { return most_own_resident_kib_; }

 private:
  void write_input_name() {
    std::FILE* file = std::fopen(stdin_path_.c_str(), "w");
    if (file == nullptr) die("cannot create " + stdin_path_);
    std::fprintf(file, "%s\n", case_.questions.c_str());
    if (std::fclose(file) != 0) die("cannot write " + stdin_path_);
  }

  std::vector<std::string> command(Program program) const {
    switch (program) {
      case kTool: return {options_.tool};
      case kFloor: return {options_.floor, case_.pack};
      default: return {options_.floor, kStartOnly};
    }
  }

  Usage run_once(Program program, const std::string& label, bool verify) {
    const std::string dir = base_ + "/" + kProgramNames[program] + "-" + label;
    make_fresh_dir(dir);
    most_own_resident_kib_ = std::max(most_own_resident_kib_, own_resident_kib());
    const Usage usage = run_child(command(program), dir, stdin_path_);
    if (verify && program != kStartUp) verify_output(dir, case_.pack, kProgramNames[program]);
    remove_dir(dir);
    return usage;
  }

  static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  static Figures summarise(const std::vector<Usage>& samples) {
    std::vector<double> wall, user, sys, cpu, peak;
    for (const Usage& u : samples) {
      wall.push_back(u.wall_ms);
      cpu.push_back(u.user_ms + u.sys_ms);
      user.push_back(u.user_ms);
      sys.push_back(u.sys_ms);
      peak.push_back(static_cast<double>(u.peak_kib));
    }
    Figures f;
    f.median = Usage{median(wall), median(user), median(sys), static_cast<long>(median(peak))};
    f.cpu_ms = median(cpu);
    f.fastest_ms = *std::min_element(wall.begin(), wall.end());
    f.slowest_ms = *std::max_element(wall.begin(), wall.end());
    return f;
  }

  const Options& options_;
  const Case& case_;
  const std::string base_;
  std::string stdin_path_;
  long most_own_resident_kib_ = 0;
};

void print_table(const std::vector<CaseResult>& results) {
  std::printf("%8s  %-9s %9s %17s %9s %9s %10s\n", "records", "program", "wall ms", "(fastest..slowest)",
              "user ms", "sys ms", "peak KiB");
  for (const CaseResult& r : results) {
    for (int p = 0; p < kPrograms; ++p) {
      const Figures& f = r.figures[p];
      std::printf("%8d  %-9s %9.2f  (%6.2f..%7.2f) %9.2f %9.2f %10ld\n", r.records, kProgramNames[p],
                  f.median.wall_ms, f.fastest_ms, f.slowest_ms, f.median.user_ms, f.median.sys_ms,
                  f.median.peak_kib);
    }
  }
}

double wall_ratio(const CaseResult& r) {
  return r.figures[kTool].median.wall_ms / r.figures[kFloor].median.wall_ms;
}

// The same ratio with a bare process start taken off both sides. Where the
// floor's own work is smaller than a process start, the difference of two
// noisy medians says nothing, and no ratio is given (negative result).
double work_ratio(const CaseResult& r) {
  const double start = r.figures[kStartUp].median.wall_ms;
  const double floor_work = r.figures[kFloor].median.wall_ms - start;
  if (floor_work < start) return -1;
  return (r.figures[kTool].median.wall_ms - start) / floor_work;
}

// On a busy machine the fastest run of each is the least disturbed one.
double fastest_ratio(const CaseResult& r) {
  return r.figures[kTool].fastest_ms / r.figures[kFloor].fastest_ms;
}

double cpu_ratio(const CaseResult& r) { return r.figures[kTool].cpu_ms / r.figures[kFloor].cpu_ms; }

void print_ratios(const std::vector<CaseResult>& results) {
  std::printf("\ntool/floor ratios\n%8s  %14s %26s %14s %14s\n", "records", "wall time", "wall, start-up taken off",
              "fastest runs", "CPU time");
  for (const CaseResult& r : results) {
    const double work = work_ratio(r);
    char work_text[32] = "(start-up dominates)";
    if (work >= 0) std::snprintf(work_text, sizeof work_text, "%.2f", work);
    std::printf("%8d  %14.2f %26s %14.2f %14.2f\n", r.records, wall_ratio(r), work_text, fastest_ratio(r),
                cpu_ratio(r));
  }
}

const char* verdict(bool met) { return met ? "PASS" : "MISS"; }

void print_memory(const std::vector<CaseResult>& results) {
  std::printf("\ntool's memory when it exits (no address space randomisation)\n%8s  %12s %14s %14s\n", "records",
              "VmHWM KiB", "RssAnon KiB", "RssFile KiB");
  for (const CaseResult& r : results) {
    std::printf("%8d  %12ld %14ld %14ld\n", r.records, r.memory.peak_kib, r.memory.anon_kib, r.memory.file_kib);
  }
}

// The KiB of the pages of memory that size bytes read into a buffer fill,
// with extra_pages more: the bytes touch at least the pages they fill, and
// at most one more, since the buffer need not start on a page.
long pages_kib(std::uintmax_t size, std::uintmax_t extra_pages) {
  const auto page = static_cast<std::uintmax_t>(sysconf(_SC_PAGESIZE));
  return static_cast<long>(((size + page - 1) / page + extra_pages) * (page / 1024));
}

// The tool splits the question file once into a fixed table of records,
// which the kernel maps in, as it does the question buffer, only as far as
// the file's records fill it: a row of each of the table's arrays per
// record. Each array's last row may end part-way into a page of its own.
constexpr std::uintmax_t kTableRowBytes = sizeof(velmora::QuestionTable) / static_cast<std::uintmax_t>(velmora::kMostQuestions);
constexpr std::uintmax_t kTableArrays = 5;  // records, pieces, scans, the number pass's numbers and has_page

void print_targets(const Options& options, const std::vector<CaseResult>& results) {
  const auto by_records = [](const CaseResult& a, const CaseResult& b) { return a.records < b.records; };
  const CaseResult& smallest = *std::min_element(results.begin(), results.end(), by_records);
  const CaseResult& largest = *std::max_element(results.begin(), results.end(), by_records);
  const double ratio = wall_ratio(largest);
  const long growth = largest.memory.anon_kib - smallest.memory.anon_kib;
  // The tool reads the question file whole into a fixed buffer, which the
  // kernel maps in only as far as the file's bytes fill it, and splits it
  // into the table: that growth is the file's, and nothing else may grow.
  const auto more_rows = static_cast<std::uintmax_t>(largest.records - smallest.records);
  const long file_growth = pages_kib(largest.question_bytes, 1) - pages_kib(smallest.question_bytes, 0) +
                           pages_kib(more_rows * kTableRowBytes, kTableArrays);
  std::printf("\n%s  tool/floor wall time at %d records on %s: %.2f (target: at most %.2f)\n",
              verdict(ratio <= options.most_ratio), largest.records, options.where.c_str(), ratio, options.most_ratio);
  std::printf("%s  tool's anonymous memory at %d records over %d records: %+ld KiB (target: at most %+ld KiB, the\n"
              "      pages that the larger question file's %ju bytes can take more in the question buffer, and its\n"
              "      %ju more records in the table, at %ju bytes each)\n",
              verdict(growth <= file_growth), largest.records, smallest.records, growth, file_growth,
              largest.question_bytes, more_rows, kTableRowBytes);
}

bool parse_int(const char* text, int& value) {
  char* end = nullptr;
  errno = 0;
  long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || parsed < 0 || parsed > 1000000) return false;
  value = static_cast<int>(parsed);
  return true;
}

// RECORDS:QUESTIONS:PACK
bool parse_case(const std::string& text, Case& c) {
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) return false;
  c.questions = text.substr(first + 1, second - first - 1);
  c.pack = text.substr(second + 1);
  return parse_int(text.substr(0, first).c_str(), c.records) && !c.questions.empty() && !c.pack.empty();
}

std::string absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--tool" && has_value) {
      options.tool = absolute(argv[++i]);
    } else if (arg == "--floor" && has_value) {
      options.floor = absolute(argv[++i]);
    } else if (arg == "--work" && has_value) {
      options.work = absolute(argv[++i]);
    } else if (arg == "--most-ratio" && has_value) {
      char* end = nullptr;
      options.most_ratio = std::strtod(argv[++i], &end);
      if (*end != '\0' || !(options.most_ratio > 0)) die("--most-ratio wants a positive number");
    } else if (arg == "--where" && has_value) {
      options.where = argv[++i];
    } else if (arg == "--rounds" && has_value) {
      if (!parse_int(argv[++i], options.rounds) || options.rounds < 1) die("--rounds wants a positive count");
    } else {
      Case c;
      if (!parse_case(arg, c)) die("not an option nor RECORDS:QUESTIONS:PACK: " + arg);
      c.questions = absolute(c.questions);
      c.pack = absolute(c.pack);
      options.cases.push_back(c);
    }
  }
  if (options.tool.empty() || options.floor.empty() || options.work.empty() || options.cases.empty()) {
    die("usage: velmora_bench_runner --tool PATH --floor PATH --work DIR [--rounds N] [--most-ratio R] "
        "[--where TEXT] RECORDS:QUESTIONS:PACK...");
  }
  for (const std::string& program : {options.tool, options.floor}) {
    if (access(program.c_str(), X_OK) != 0) die("cannot run " + program);
  }
  std::error_code error;
  fs::create_directories(options.work, error);
  if (error) die("cannot create " + options.work + ": " + error.message());
  return options;
}

void print_method(const Options& options) {
  std::printf("Whole runs: medians of %d rounds; in each round the tool, the floor and a bare start-up run\n"
              "in rotating order, each as its own process in a fresh directory under %s.\n"
              "floor: %s, a program that reads or maps the bytes of one earlier run of the tool into memory,\n"
              "then creates each file with open + one write + close. Process start-up is counted in both the\n"
              "tool's and the floor's time; the start-up row (the floor program returning at once) shows how\n"
              "much it is.\n"
              "Children run without address space randomisation, so that peak resident sizes compare.\n"
              "The split of CPU time into user and sys is sampled at the scheduler tick; their sum is exact.\n\n",
              options.rounds, options.work.c_str(), fs::path(options.floor).filename().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse_options(argc, argv);
  print_method(options);
  std::vector<CaseResult> results;
  long own_kib = 0;
  for (const Case& c : options.cases) {
    CaseRunner runner(options, c);
    results.push_back(runner.run());
    own_kib = std::max(own_kib, runner.most_own_resident_kib());
  }
  print_table(results);
  print_ratios(results);
  print_memory(results);
  print_targets(options, results);
  std::printf("\nThe runner was at most %ld KiB resident when it started a child; a child's peak counts that too.\n",
              own_kib);
  for (const CaseResult& r : results) {
    if (r.figures[kTool].median.peak_kib <= own_kib) {
      std::printf("WARNING: the tool's peak at %d records is not above the runner's own size; it is not measured.\n",
                  r.records);
    }
  }
  return 0;
}
