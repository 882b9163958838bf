// The command line of velmora-check: options, the files and the exit status.
#ifndef VELMORA_CHECK_CHECK_MAIN_H_
#define VELMORA_CHECK_CHECK_MAIN_H_

#include <cstdio>

#include "lib/check/report.h"

namespace velmora::check {

// Exit statuses.
constexpr int kAllSound = 0;       // no file has an error or a warning
constexpr int kProblemsFound = 1;  // some file has one
constexpr int kNotChecked = 2;     // a file unopened or unread, a wrong command line, or the report lost

// Checks every file named on the command line in turn, printing all output
// to out, and returns the exit status. Findings and summaries are written in
// style's language and character set; --help, --version and a wrong command
// line stay English. --help and --version print their text and return
// kAllSound. A file that cannot be checked is told on out as a finding, and
// its cause once more on causes, when given, as "velmora-check: NAME:
// CAUSE" (port::tell_cause).
int check_main(int argc, const char* const* argv, std::FILE* out, const ReportStyle& style = ReportStyle(),
               std::FILE* causes = nullptr);

}  // namespace velmora::check

#endif  // VELMORA_CHECK_CHECK_MAIN_H_
