// The site's own title, as --title gives it: made fit for the pages once,
// before any page is written.
#ifndef VELMORA_LIB_PAGES_SITE_TITLE_H_
#define VELMORA_LIB_PAGES_SITE_TITLE_H_

#include <cstddef>
#include <string_view>

#include "lib/pages/page_line.h"

namespace velmora {

// What may keep a given title off the pages.
enum class TitleFault {
  kNone,
  kTooLong,         // more than SiteTitle::kMostBytes bytes of Shift_JIS
  kNoShiftJisForm,  // a character that Shift_JIS cannot hold
  kControl,         // a control character (a tab, a line end), which a title cannot show
};

// A title in Shift_JIS with &, <, > and " written as character references,
// so that a browser shows it as it was typed and it cannot end the title
// element or an attribute early.
struct SiteTitle {
  static constexpr std::size_t kMostBytes = 200;  // of Shift_JIS, before the references
  static constexpr std::size_t kLongestReference = sizeof "&quot;" - 1;

  char text[kMostBytes * kLongestReference + 1] = {};
  std::size_t length = 0;

  std::string_view field() const { return {text, length}; }
};

// Makes title of given, a zero-terminated text from the command line or the
// web page: UTF-8 when it reads as UTF-8 with other than ASCII in it (a
// Linux terminal, the web page), else Shift_JIS as it is (a Japanese
// Windows console). On a fault, title is left empty.
TitleFault make_site_title(const char* given, SiteTitle* title);

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_SITE_TITLE_H_
