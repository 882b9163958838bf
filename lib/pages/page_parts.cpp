/*
 * Picks a page's title, the usual one when options carry none, and prints the head start with it.
 */
#include "lib/pages/page_parts.h"

namespace velmora {

std::string_view page_title(const PageOptions& options) {
  if (options.title.empty()) return {kUsualTitle, sizeof kUsualTitle - 1};
  return options.title;
}

void write_head_start(TextOut& out, const PageOptions& options) {
  out.print(kHeadStart, page_title(options), head_extra(options));
}

}  // namespace velmora
