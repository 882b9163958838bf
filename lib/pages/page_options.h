// What a run may ask of its pages beyond their usual bytes.
#ifndef VELMORA_LIB_PAGES_PAGE_OPTIONS_H_
#define VELMORA_LIB_PAGES_PAGE_OPTIONS_H_

#include <string_view>

#include "lib/pages/page_line.h"

namespace velmora {

// The title of every page of a site without a title of its own.
constexpr const char kUsualTitle[] = "Question List";

// Handed by the run to every page writer. The default writes every page as it
// has always been, byte for byte.
struct PageOptions {
  // Pages for phones too: each page gets a viewport line in its head, so that
  // a phone lays it out at its own width instead of a zoomed-out desktop's,
  // and english.css gets rules for narrow screens only, so that a desktop
  // shows exactly what it shows without them.
  bool phone = false;
  // A study site (lib/pages/study_pages.h) instead of the usual pages; its
  // pages read well on a phone whatever phone says.
  bool study = false;
  // The site's title (--title), Shift_JIS with its markup characters
  // written as references (lib/pages/site_title.h): the title of every page and
  // the index's heading. Empty: kUsualTitle, and the version in the
  // index's heading.
  std::string_view title;
};

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_PAGE_OPTIONS_H_
