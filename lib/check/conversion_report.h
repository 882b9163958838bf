// Why a question file cannot become the Shift_JIS text velmora reads, in
// the words of velmora-check's catalogue, so that velmora, velmora-check and
// the web page say it alike: a file that is no text at all, or a UTF-8 or
// UTF-16 one that cannot be converted.
#ifndef VELMORA_LIB_CHECK_CONVERSION_REPORT_H_
#define VELMORA_LIB_CHECK_CONVERSION_REPORT_H_

#include "lib/check/report.h"
#include "lib/encoding/shift_jis.h"
#include "lib/input/file_signature.h"

namespace velmora::check {

// Reports a file that is no text as one error at line 1, naming what it
// looks like and what to do. Does nothing for Signature::kText.
void report_not_text(Report& report, Signature signature);

// Reports a character that Shift_JIS cannot hold, or broken UTF-8 or
// UTF-16, as an error at its line. Does nothing for kNone and kNoRoom: a
// buffer that is too small is the caller's own limit, in its own words.
// The character is printed in UTF-8, as the conversion gives it.
void report_conversion_fault(Report& report, const ShiftJisConversion& conversion);

// Reports, as a warning at its line, where a file that began like UTF-8 or
// UTF-16 without a byte order mark stops being that (a fault of
// find_malformed), so that the file is read as Shift_JIS. Does nothing for
// other faults.
void report_not_converted(Report& report, const ShiftJisConversion& malformed);

}  // namespace velmora::check

#endif  // VELMORA_LIB_CHECK_CONVERSION_REPORT_H_
