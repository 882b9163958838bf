#ifndef VELMORA_LIB_PAGES_STYLESHEET_H_
#define VELMORA_LIB_PAGES_STYLESHEET_H_

#include "lib/pages/page_options.h"
#include "lib/pages/text_out.h"

namespace velmora {

// Writes english.css, the same three rules on every run; with phone pages in
// options, a block of rules for narrow screens follows them.
void write_stylesheet(TextOut& out, const PageOptions& options);

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_STYLESHEET_H_
