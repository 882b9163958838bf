#include "check/check_main.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "check/file_check.h"
#include "check/report.h"
#include "pages/title.h"

namespace velmora::check {
namespace {

constexpr char kProgram[] = "velmora-check";

void print_usage(std::FILE* out) { std::fprintf(out, "Usage: %s FILE...\n", kProgram); }

void print_help(std::FILE* out) {
  print_usage(out);
  std::fputs(
      "Checks question files for velmora before it builds pages from them.\n"
      "\n"
      "Every mistake that would make a page other than meant is printed as\n"
      "FILE:LINE: error: TEXT (or warning: TEXT), saying what the pages would\n"
      "show and what to write instead; then one summary line per file.\n"
      "Nothing is written to any file.\n"
      "\n"
      "  --help     show this help and exit\n"
      "  --version  show the version and exit\n"
      "\n"
      "Exit status: 0 when no file has an error or a warning, 1 when one has,\n"
      "2 when a file cannot be opened or read.\n",
      out);
}

// Checks one file; returns its exit status.
int check_one(const char* name, std::FILE* out) {
  Report report(out, name);
  // velmora reads a question file twice, so it takes only a regular file;
  // asking first also keeps a FIFO from blocking the open.
  std::error_code error;
  const auto type = std::filesystem::status(name, error).type();
  if (!error && type != std::filesystem::file_type::regular) {
    std::fprintf(report.file_problem(), "cannot be read: %s\n",
                 type == std::filesystem::file_type::directory ? "it is a directory"
                                                               : "not a regular file, which velmora refuses");
    return kNotChecked;
  }
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) {
    std::fprintf(report.file_problem(), "cannot be opened: %s\n", std::strerror(errno));
    return kNotChecked;
  }
  const FileResult result = check_question_file(file, report);
  const int read_error = errno;
  std::fclose(file);
  if (result.read_failed) {
    std::fprintf(report.file_problem(), "cannot be read: %s\n", std::strerror(read_error));
    return kNotChecked;
  }
  report.summary(result.questions);
  return report.errors() + report.warnings() == 0 ? kAllSound : kProblemsFound;
}

}  // namespace

int check_main(int argc, const char* const* argv, std::FILE* out) {
  int first_file = 1;
  for (; first_file < argc && argv[first_file][0] == '-' && argv[first_file][1] != '\0'; ++first_file) {
    const char* option = argv[first_file];
    if (std::strcmp(option, "--") == 0) {
      ++first_file;
      break;
    }
    if (std::strcmp(option, "--help") == 0) {
      print_help(out);
      return kAllSound;
    }
    if (std::strcmp(option, "--version") == 0) {
      std::fprintf(out, "%s (%s)\n", kProgram, kTitleText);
      return kAllSound;
    }
    std::fprintf(out, "%s: unknown option %s\n", kProgram, option);
    print_usage(out);
    return kNotChecked;
  }
  if (first_file == argc) {
    print_usage(out);
    return kNotChecked;
  }
  int status = kAllSound;
  for (int i = first_file; i < argc; ++i) {
    const int file_status = check_one(argv[i], out);
    if (file_status > status) status = file_status;
  }
  if (std::fflush(out) != 0 || std::ferror(out) != 0) return kNotChecked;
  return status;
}

}  // namespace velmora::check
