// Checking one question file: every mistake that would make velmora's pages
// other than the teacher meant, at the line where it is.
#ifndef VELMORA_LIB_CHECK_FILE_CHECK_H_
#define VELMORA_LIB_CHECK_FILE_CHECK_H_

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "lib/check/report.h"
#include "lib/input/question_table.h"

namespace velmora::check {

// Which site's rules a file is checked by: the usual site's, or a study
// site's (velmora --study), whose lines may add a ninth field, the
// explanation, and are one question each up to kStudyLineLimit characters,
// the line end included; a longer line makes velmora refuse the file.
enum class Rules { kUsual, kStudy };

// What a check of one file found besides its diagnostics.
struct FileResult {
  long long questions = 0;         // the records velmora's page pass makes: its "Question Counts"
  bool read_failed = false;  // reading stopped at an error
  int read_error = 0;        // its errno
};

// Reads the question file open on stream once, to its end, with velmora's
// own reader and splitter, and prints to report a diagnostic for every
// mistake. Lines are counted as an editor counts them, from 1. The caller
// opens and closes the stream and prints the summary.
FileResult check_question_file(std::FILE* stream, Report& report, Rules rules = Rules::kUsual);

// The same for a question file read already: the size bytes at bytes, as
// velmora's run holds them. Reads nothing else, so it never fails to read.
// encoding_told: the caller has said already why the file is read as
// Shift_JIS though it began like UTF-8 or UTF-16, so the check says no more
// of its character set.
FileResult check_question_text(const char* bytes, std::size_t size, Report& report, bool encoding_told = false,
                               Rules rules = Rules::kUsual);

// A question file as velmora's run holds it once read and translated
// (to_text_mode): its text as a TextReader delivers it, and whether the
// file's bytes went on after the Ctrl-Z that ended the text.
struct TextModeFile {
  std::string_view text;
  bool more_after_ctrl_z = false;
  // The records split from text, if it has been split: their pieces' fields
  // are taken from here rather than scanned again.
  const QuestionTable* table = nullptr;
};

// The same check for such a file, finding what check_question_text finds in
// the bytes it was translated from; its pieces are looked at where they lie,
// nothing is copied.
FileResult check_text_mode_file(const TextModeFile& file, Report& report, bool encoding_told = false,
                                Rules rules = Rules::kUsual);

}  // namespace velmora::check

#endif  // VELMORA_LIB_CHECK_FILE_CHECK_H_
