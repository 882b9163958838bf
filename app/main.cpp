// velmora: turns a file of four-choice English questions into a study site.
#include <cstdio>
#include <string>

#include "app/options.h"
#include "lib/run/output_files.h"
#include "lib/run/output_folder.h"
#include "lib/run/run.h"
#include "lib/port/port.h"

namespace {

// Tells on standard error why name was refused, after its line on standard
// output.
void tell_cause(const char* name, velmora::port::Error error) {
  std::fflush(stdout);
  velmora::port::tell_cause(stderr, velmora::kProgramName, name, error);
}

// Whether the folder of --output is there to write into; says why not.
bool output_folder_found(const char* output) {
  using velmora::port::Error;
  if (output == nullptr) return true;
  const velmora::port::PathStatus folder = velmora::port::look_up_path(output);
  switch (folder.kind) {
    case velmora::port::PathKind::kFolder:
      return true;
    case velmora::port::PathKind::kOther:
      std::printf("Not a folder. >> %s\n", output);
      tell_cause(output, Error::refused(Error::Refusal::kNotFolder));
      return false;
    case velmora::port::PathKind::kMissing:
      std::printf("Cannot find the folder. >> %s\n", output);
      tell_cause(output, folder.error);
      return false;
  }
  return false;
}

// Builds the site into the folder that the command line and the way the
// program was started choose. A teacher who started the program from
// Explorer is told where the site went, since that folder was never typed.
int build_site(const velmora::Options& options) {
  if (!output_folder_found(options.output)) {
    return velmora::port::after_printing(stdout, velmora::kInputFailed, velmora::kOutputLost);
  }
  const bool alone = velmora::port::alone_on_console();
  velmora::SiteFolder files(options.output, alone);
  int status = velmora::run(stdin, stdout, options.settings, files);
  if (alone && status != velmora::kInputFailed) {
    std::printf("Open %s%s in a browser.\n", velmora::full_path(*files.folder()).c_str(), velmora::kIndexFileName);
    status = velmora::port::after_printing(stdout, status, velmora::kOutputLost);
  }
  return status;
}

// Does what the command line asks; returns the exit status.
int run_command(const velmora::Options& options) {
  using velmora::port::after_printing;
  switch (options.command) {
    case velmora::Command::kHelp:
      velmora::print_help(stdout);
      return after_printing(stdout, velmora::kRunComplete, velmora::kOutputLost);
    case velmora::Command::kVersion:
      velmora::print_version(stdout);
      return after_printing(stdout, velmora::kRunComplete, velmora::kOutputLost);
    case velmora::Command::kUsageError:
      if (velmora::dropped_together(options, velmora::port::alone_on_console())) {
        velmora::print_drop_one_file(stdout, options);
      } else {
        velmora::print_usage_error(stdout, options);
      }
      return after_printing(stdout, velmora::kInputFailed, velmora::kOutputLost);
    case velmora::Command::kRunFile:
    case velmora::Command::kDialogue:
      break;
  }
  return build_site(options);
}

}  // namespace

int main(int argc, char** argv) {
  if (!velmora::port::open_missing_standard_descriptors()) return velmora::kOutputLost;
  velmora::port::prepare_console();
  int status = run_command(velmora::parse_options(argc, argv));
  velmora::port::wait_before_window_closes(stdout);
  return status;
}
