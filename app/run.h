// The whole run of the tool: banner, prompt, both passes, every page.
#ifndef VELMORA_APP_RUN_H_
#define VELMORA_APP_RUN_H_

#include <cstdio>

#include "app/output_files.h"

namespace velmora {

// Exit statuses of a run.
constexpr int kRunComplete = 0;
constexpr int kInputFailed = 1;  // no name, question file unreadable or too long, wrong command line
constexpr int kOutputLost = 2;   // some output file, or the console, could not be written

// Runs the tool once: reads the question file's name from console_in, writes
// every page into the current directory and all messages to console_out.
// Returns the exit status; a run that wrote every file but whose console
// output failed (a full disk behind a redirection) returns kOutputLost.
// With a given_name (from the command line) the prompt shows that name and
// a line end instead, and console_in is not read.
int run(std::FILE* console_in, std::FILE* console_out, const char* given_name = nullptr);

// The same run, with every output file created by files instead of in the
// current directory.
int run(std::FILE* console_in, std::FILE* console_out, const char* given_name, OutputFiles& files);

}  // namespace velmora

#endif  // VELMORA_APP_RUN_H_
