// velmora: turns a file of four-choice English questions into a study site.
#include <cstdio>

#include "app/console.h"
#include "app/options.h"
#include "app/run.h"
#include "app/standard_descriptors.h"

namespace {

// A status for text printed on the console: lost output is a failure too.
int after_printing(int status) {
  return velmora::console_written(stdout) ? status : velmora::kOutputLost;
}

// Does what the command line asks; returns the exit status.
int run_command(const velmora::Options& options) {
  switch (options.command) {
    case velmora::Command::kHelp:
      velmora::print_help(stdout);
      return after_printing(velmora::kRunComplete);
    case velmora::Command::kVersion:
      velmora::print_version(stdout);
      return after_printing(velmora::kRunComplete);
    case velmora::Command::kUsageError:
      velmora::print_usage_error(stdout, options);
      return after_printing(velmora::kInputFailed);
    case velmora::Command::kRunFile:
      return velmora::run(stdin, stdout, options.file);
    case velmora::Command::kDialogue:
      break;
  }
  return velmora::run(stdin, stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (!velmora::open_missing_standard_descriptors()) return velmora::kOutputLost;
  velmora::prepare_console();
  int status = run_command(velmora::parse_options(argc, argv));
  velmora::wait_before_window_closes(stdout);
  return status;
}
