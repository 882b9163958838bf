// velmora: turns a file of four-choice English questions into a study site.
#include <cstdio>

#include "app/options.h"
#include "app/run.h"
#include "common/console.h"
#include "common/standard_descriptors.h"

namespace {

// Does what the command line asks; returns the exit status.
int run_command(const velmora::Options& options) {
  using velmora::after_printing;
  switch (options.command) {
    case velmora::Command::kHelp:
      velmora::print_help(stdout);
      return after_printing(stdout, velmora::kRunComplete, velmora::kOutputLost);
    case velmora::Command::kVersion:
      velmora::print_version(stdout);
      return after_printing(stdout, velmora::kRunComplete, velmora::kOutputLost);
    case velmora::Command::kUsageError:
      velmora::print_usage_error(stdout, options);
      return after_printing(stdout, velmora::kInputFailed, velmora::kOutputLost);
    case velmora::Command::kRunFile:
    case velmora::Command::kDialogue:
      break;
  }
  return velmora::run(stdin, stdout, options.settings);
}

}  // namespace

int main(int argc, char** argv) {
  if (!velmora::open_missing_standard_descriptors()) return velmora::kOutputLost;
  velmora::prepare_console();
  int status = run_command(velmora::parse_options(argc, argv));
  velmora::wait_before_window_closes(stdout);
  return status;
}
