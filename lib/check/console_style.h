// The language and character set velmora-check reports in on its console:
// Japanese where the teacher's system says Japanese, English elsewhere.
#ifndef VELMORA_LIB_CHECK_CONSOLE_STYLE_H_
#define VELMORA_LIB_CHECK_CONSOLE_STYLE_H_

#include "lib/check/report.h"

namespace velmora::check {

// The style for a locale named as LC_ALL, LC_MESSAGES or LANG name one:
// Japanese in UTF-8 for ja_JP.UTF-8 (or .utf8), Japanese in Shift_JIS for
// ja_JP.SJIS (or .Shift_JIS, .CP932, .PCK), English for anything else,
// including a ja_JP in a character set a report cannot be written in.
// nullptr or "" gives English.
ReportStyle style_of_locale(const char* locale);

// The style of this process's console. On Windows: Japanese in Shift_JIS
// when the console's output code page is 932 (or, with no console, the
// system's code page), else English. Elsewhere: the
// style of the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty, as the C library would choose it.
ReportStyle console_report_style();

}  // namespace velmora::check

#endif  // VELMORA_LIB_CHECK_CONSOLE_STYLE_H_
