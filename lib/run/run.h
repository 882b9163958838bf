// The whole run of the tool: banner, prompt, both passes, every page.
#ifndef VELMORA_LIB_RUN_RUN_H_
#define VELMORA_LIB_RUN_RUN_H_

#include <cstdio>
#include <string_view>

#include "lib/run/output_files.h"
#include "lib/check/report.h"
#include "lib/pages/page_options.h"

namespace velmora {

// The program's name, as the lines on standard error that tell a cause
// begin with it.
constexpr char kProgramName[] = "velmora";

// Exit statuses of a run.
constexpr int kRunComplete = 0;
constexpr int kInputFailed = 1;  // nothing written: no name, no folder, a wrong command line, or a question
                                 // file that cannot be read, converted or held (more than kMostQuestions)
constexpr int kOutputLost = 2;   // some output file, or the console, could not be written

// The question file's encoding as the command line gives it.
enum class FromEncoding {
  kRecognised,  // not given: recognised in the file (recognise_encoding)
  kShiftJis,    // the bytes are used as they are
  kUtf8,
  kUtf16,  // in the byte order of its mark or its first characters, else little-endian
};

// How one run is asked to go, besides the console it talks on.
struct RunSettings {
  // The question file's name from the command line: the prompt then shows
  // it and a line end, and console_in is not read. nullptr: ask for it.
  const char* given_name = nullptr;
  PageOptions pages;  // how the pages are written; the default as they have always been
  // Where the slips that velmora-check would find in the question file are
  // told, one line each and a line naming velmora-check for the full report;
  // nullptr: not looked for. Standard output and the pages are the same
  // either way.
  std::FILE* warnings = nullptr;
  // Where the cause of each refusal of a file or a folder is told, after
  // its line on standard output: one line, "velmora: NAME: CAUSE"
  // (port::tell_cause); nullptr: not told.
  std::FILE* causes = nullptr;
  // The language and character set of what goes to warnings, as
  // velmora-check would report on this console; standard output is English
  // and the file's own bytes whatever it says.
  check::ReportStyle style;
  // A question file saved as UTF-8 or UTF-16, named or typed, is converted
  // to Shift_JIS before the passes, and a line on warnings says so; one
  // that only begins like them is read as Shift_JIS, with a warning.
  FromEncoding from = FromEncoding::kRecognised;
  // The site's title as given (--title), in UTF-8 or Shift_JIS; the run
  // makes it fit for the pages (lib/pages/site_title.h) and puts it into its
  // copy of pages. nullptr: the pages' usual title.
  const char* title = nullptr;
  // Writes print.html beside the site too: the questions for a paper test
  // and their answer key. Every other file is the same either way.
  bool print = false;
  // The question file's bytes, held already (the web page is handed them):
  // the run opens no file but takes these as the named file's, as much of
  // them as it would read of it. nullptr: it reads the file it is named.
  const std::string_view* given_bytes = nullptr;
};

// Runs the tool once: reads the question file's name from console_in (or
// takes settings.given_name), reads the file once, whole, writes every page
// into the current directory and every message to console_out, but for the
// warnings and the conversion line, which go to settings.warnings. Returns
// the exit status; a run that wrote every file but whose console output
// failed (a full disk behind a redirection) returns kOutputLost.
int run(std::FILE* console_in, std::FILE* console_out, const RunSettings& settings = {});

// The same run, with every output file created by files instead of in the
// current directory.
int run(std::FILE* console_in, std::FILE* console_out, const RunSettings& settings, OutputFiles& files);

}  // namespace velmora

#endif  // VELMORA_LIB_RUN_RUN_H_
