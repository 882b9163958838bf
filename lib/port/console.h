// The console around a run: its line ends, and keeping a window open that
// would otherwise close before its last lines can be read.
#ifndef VELMORA_LIB_PORT_CONSOLE_H_
#define VELMORA_LIB_PORT_CONSOLE_H_

#include <cstdio>

namespace velmora {

// Puts standard input and output in text mode where the platform has one
// (Windows), so that every line end on the console is CR LF there. Files are
// not affected: they are opened in binary and translated by the tool itself.
void prepare_console();

// Flushes console and tells whether everything printed on it arrived: the
// stream's error flag keeps any failed write, and the flush makes the last
// buffered text fail now rather than unseen at exit (as behind
// `> /dev/full`).
bool console_written(std::FILE* console);

// status, unless some text printed on console was lost: then lost_status.
// Every exit of a program that printed is decided by this last.
int after_printing(std::FILE* console, int status, int lost_status);

// Whether to wait for Enter before ending. Only a process that is alone on
// its console, with both standard input and output on it, was started by a
// double-click, and its window closes when it ends. From a console, a script
// or a pipe it never waits. processes_on_console is 0 when there is none.
bool should_wait_for_enter(unsigned long processes_on_console, bool input_is_console,
                           bool output_is_console);

// Whether this process has a console window of its own, as
// should_wait_for_enter tells it: started by a double-click, by dropping a
// file on it or from "Send to". Always false outside Windows.
bool alone_on_console();

// On Windows, when should_wait_for_enter holds for this process, asks on
// console for Enter and waits for it. Elsewhere it does nothing.
void wait_before_window_closes(std::FILE* console);

}  // namespace velmora

#endif  // VELMORA_LIB_PORT_CONSOLE_H_
