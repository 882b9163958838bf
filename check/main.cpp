// velmora-check: names every mistake in velmora's question files, at its line.
#include <cstdio>

#include "check/check_main.h"
#include "lib/check/console_style.h"
#include "lib/port/port.h"

int main(int argc, char** argv) {
  // With standard output closed, a question file opened on descriptor 1
  // would take the report meant for the console.
  if (!velmora::port::open_missing_standard_descriptors()) return velmora::check::kNotChecked;
  velmora::port::prepare_console();
  int status = velmora::check::check_main(argc, argv, stdout, velmora::check::console_report_style(), stderr);
  // A file dropped on velmora-check.exe opens a window of its own, which
  // would close before the report could be read.
  velmora::port::wait_before_window_closes(stdout);
  return status;
}
