// The whole run of the tool: banner, prompt, both passes, every page.
#ifndef VELMORA_APP_RUN_H_
#define VELMORA_APP_RUN_H_

#include <cstdio>

#include "app/output_files.h"
#include "pages/page_options.h"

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
// a line end instead, and console_in is not read. pages says how the pages
// are written; the default writes them as they have always been.
int run(std::FILE* console_in, std::FILE* console_out, const char* given_name = nullptr,
        const PageOptions& pages = {});

// The same run, with every output file created by files instead of in the
// current directory.
int run(std::FILE* console_in, std::FILE* console_out, const char* given_name, OutputFiles& files,
        const PageOptions& pages = {});

}  // namespace velmora

#endif  // VELMORA_APP_RUN_H_
