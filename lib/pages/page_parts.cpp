#include "lib/pages/page_parts.h"

namespace velmora {

std::string_view page_title(const PageOptions& options) {
  if (options.title.empty()) return {kUsualTitle, sizeof kUsualTitle - 1};
  return options.title;
}

void write_head_start(TextOut& out, const PageOptions& options) {
  out.print(page_lines(
      PAGE_LINE("<html>\n"),
      PAGE_LINE("<head>\n"),
      PAGE_LINE("<title>%s</title>\n"),
      PAGE_LINE("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n")),
      page_title(options));
  if (options.phone) out.print(PAGE_LINE("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"));
}

}  // namespace velmora
