// The glue's first step: a question file saved as UTF-8 or UTF-16 (as
// today's Notepad saves it) becomes the Shift_JIS that velmora reads and
// every page declares. Kept apart from the run's step.
#ifndef VELMORA_WEB_CONVERSION_STEP_H_
#define VELMORA_WEB_CONVERSION_STEP_H_

#include "web/glue.h"

namespace velmora::web {

// Turns the question file request.name (in the working directory) into
// Shift_JIS in place when it is UTF-8 or UTF-16. Returns 0 when it is
// Shift_JIS now; kNotConverted when a character cannot become Shift_JIS or
// the text is broken, with that one finding written to both findings files;
// kGlueFailed when the file cannot be read or written.
int convert_question_file(const RunRequest& request);

}  // namespace velmora::web

#endif  // VELMORA_WEB_CONVERSION_STEP_H_
