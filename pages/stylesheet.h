#ifndef VELMORA_PAGES_STYLESHEET_H_
#define VELMORA_PAGES_STYLESHEET_H_

#include "pages/text_out.h"

namespace velmora {

// Writes english.css, the same three rules on every run.
void write_stylesheet(TextOut& out);

}  // namespace velmora

#endif  // VELMORA_PAGES_STYLESHEET_H_
