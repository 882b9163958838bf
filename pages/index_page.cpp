#include "pages/index_page.h"

#include "pages/page_name.h"
#include "pages/title.h"
#include "pages/page_parts.h"

namespace velmora {
namespace {

constexpr int kCellsPerRow = 10;

void write_head_and_title_row(TextOut& out) {
  write_head_start(out);
  write_stylesheet_link(out);
  out.print("</head>\n");
  out.print("<table width=\"600\" border=\"1\" cellpadding=\"2\" cellspacing=\"0\" bordercolor=\"#666666\">\n");
  out.print("  <tr bgcolor=\"#CCCC99\"> \n");
  out.print("    <td colspan=\"10\" height=\"2\"> \n");
  out.print("      <p>%s</p>\n", kTitleText);
  out.print("    </td>\n");
  out.print("  </tr>\n");
}

// A row opens before every tenth cell and closes after it; a short last
// row is left open, as the pages have always been.
void write_cell(TextOut& out, int k, std::int32_t number) {
  if (k % kCellsPerRow == 0) out.print("  <tr>\n");
  out.print("    <td> \n");
  out.print("      <p align=\"center\"><a href=\"./lexon-%03dq.html\">%03d</a></p>\n",
            static_cast<int>(number), static_cast<int>(number));
  out.print("    </td>\n");
  if (k % kCellsPerRow == kCellsPerRow - 1) out.print("  </tr>\n");
}

}  // namespace

void write_index_page(TextOut& out, const NumberList& numbers) {
  write_head_and_title_row(out);
  for (int k = 0; k < numbers.count; ++k) write_cell(out, k, numbers.entries[k]);
  out.print("</table>\n");
  out.print("<br>\n");
  out.print("</body>\n");
  out.print("</html>\n");
}

}  // namespace velmora
