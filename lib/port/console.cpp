/*
 * Turns lost console output into an exit status and, on Windows, keeps a window open until Enter
 * is pressed. alone_on_console gathers the facts, should_wait_for_enter decides on them alone, and
 * wait_before_window_closes prompts only if that holds. Elsewhere the platform functions do
 * nothing, so callers need no conditionals.
 */
#include "lib/port/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace velmora {

bool console_written(std::FILE* console) {
  return std::fflush(console) == 0 && std::ferror(console) == 0;
}

int after_printing(std::FILE* console, int status, int lost_status) {
  return console_written(console) ? status : lost_status;
}

bool should_wait_for_enter(unsigned long processes_on_console, bool input_is_console,
                           bool output_is_console) {
  return processes_on_console == 1 && input_is_console && output_is_console;
}

#ifdef _WIN32

namespace {

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Reads console input up to the end of a line, bypassing the stream's buffer
// so that what was typed earlier cannot stand in for the Enter.
void read_enter(HANDLE input) {
  FlushConsoleInputBuffer(input);
  char typed[64];
  DWORD count = 0;
  while (ReadConsoleA(input, typed, sizeof typed, &count, nullptr) != 0 && count > 0) {
    for (DWORD i = 0; i < count; ++i)
      if (typed[i] == '\n' || typed[i] == '\r') return;
  }
}

}  // namespace

void prepare_console() {
  _setmode(_fileno(stdin), _O_TEXT);
  _setmode(_fileno(stdout), _O_TEXT);
}

bool alone_on_console() {
  DWORD processes[2] = {};
  // Two slots are enough, as only a count of 1 matters: with three processes attached the call
  // returns 3, and on failure 0, so neither waits.
  DWORD process_count = GetConsoleProcessList(processes, 2);
  return should_wait_for_enter(process_count, is_console(GetStdHandle(STD_INPUT_HANDLE)),
                               is_console(GetStdHandle(STD_OUTPUT_HANDLE)));
}

void wait_before_window_closes(std::FILE* console) {
  if (!alone_on_console()) return;
  std::fputs("Press Enter to close this window.", console);
  // The prompt has no line end and read_enter bypasses stdio, so unflushed text could stay unseen
  // during the wait.
  std::fflush(console);
  read_enter(GetStdHandle(STD_INPUT_HANDLE));
}

#else

void prepare_console() {}

bool alone_on_console() { return false; }

void wait_before_window_closes(std::FILE* /*console*/) {}

#endif

}  // namespace velmora
