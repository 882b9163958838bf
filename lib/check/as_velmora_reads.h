// Checking a question file as velmora reads it: whole, refused when it is no
// text, and converted to Shift_JIS first when it is saved as UTF-8 or
// UTF-16, so that its questions and lines are those velmora makes pages of.
#ifndef VELMORA_LIB_CHECK_AS_VELMORA_READS_H_
#define VELMORA_LIB_CHECK_AS_VELMORA_READS_H_

#include <cstdio>

#include "lib/check/file_check.h"
#include "lib/check/report.h"

namespace velmora::check {

// Reads the question file open on stream from its start and reports to
// report what velmora would make of it:
//   - a file that is no text (a workbook, a PDF, a picture) gets that one
//     error and no other, and counts no question;
//   - a UTF-8 or UTF-16 file that velmora converts gets a note saying so,
//     which counts as no problem, and is checked as converted; one that
//     cannot be converted gets the error that velmora refuses it with;
//   - a file that only begins like UTF-8 or UTF-16 is read as Shift_JIS,
//     as velmora reads it, with velmora's warning of where it stops being
//     that;
//   - any other file is checked as check_question_file checks it.
// A file larger than velmora reads is checked as it is, line by line, so
// that every line past velmora's limit is counted. The caller opens and
// closes the stream and prints the summary. Not reentrant: the file is held
// in one buffer of the program's.
// rules: the usual site's or a study site's (lib/check/file_check.h).
FileResult check_as_velmora_reads(std::FILE* stream, Report& report, Rules rules = Rules::kUsual);

}  // namespace velmora::check

#endif  // VELMORA_LIB_CHECK_AS_VELMORA_READS_H_
