// velmora-check: names every mistake in velmora's question files, at its line.
#include <cstdio>

#include "app/console.h"
#include "check/check_main.h"

int main(int argc, char** argv) {
  velmora::prepare_console();
  int status = velmora::check::check_main(argc, argv, stdout);
  // A file dropped on velmora-check.exe opens a window of its own, which
  // would close before the report could be read.
  velmora::wait_before_window_closes(stdout);
  return status;
}
