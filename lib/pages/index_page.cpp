#include "lib/pages/index_page.h"

#include "lib/base/page_name.h"
#include "lib/pages/page_parts.h"
#include "lib/base/title.h"

namespace velmora {
namespace {

// The heading names the site by its title, else by the tool's title text.
std::string_view heading(const PageOptions& options) {
  if (options.title.empty()) return {kTitleText, sizeof kTitleText - 1};
  return options.title;
}

void write_head_and_title_row(TextOut& out, const PageOptions& options) {
  write_head_start(out, options);
  out.print(page_lines(
      kStylesheetLink,
      PAGE_LINE("</head>\n"),
      PAGE_LINE("<table width=\"%d\" border=\"1\" cellpadding=\"2\" cellspacing=\"0\" bordercolor=\"#666666\">\n", kPageWidth),
      PAGE_LINE("  <tr bgcolor=\"#CCCC99\"> \n"),
      PAGE_LINE("    <td colspan=\"%d\" height=\"2\"> \n", kCellsPerRow),  // the title spans a row
      PAGE_LINE("      <p>%s</p>\n"),
      PAGE_LINE("    </td>\n"),
      PAGE_LINE("  </tr>\n")),
      heading(options));
}

// A row opens before every tenth cell and closes after it; a short last
// row is left open, as the pages have always been.
void write_cell(TextOut& out, int k, std::int32_t number) {
  if (k % kCellsPerRow == 0) out.print(PAGE_LINE("  <tr>\n"));
  const PageLink question_page{number, kQuestionPage};
  out.print(page_lines(
      PAGE_LINE("    <td> \n"),
      PAGE_LINE("      <p align=\"center\"><a href=\"./%s\">%03d</a></p>\n"),
      PAGE_LINE("    </td>\n")),
      question_page, number);
  if (k % kCellsPerRow == kCellsPerRow - 1) out.print(PAGE_LINE("  </tr>\n"));
}

}  // namespace

void write_index_page(TextOut& out, const NumberList& numbers, const PageOptions& options) {
  write_head_and_title_row(out, options);
  for (int k = 0; k < numbers.count; ++k) write_cell(out, k, numbers.entries[k]);
  out.print(page_lines(
      PAGE_LINE("</table>\n"),
      PAGE_LINE("<br>\n"),
      PAGE_LINE("</body>\n"),
      PAGE_LINE("</html>\n")));
}

}  // namespace velmora
