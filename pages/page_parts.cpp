/*
 * Writes the stretches of HTML that the pages share, line by line, into the TextOut it is given.
 * Elements opened in one function are closed in another or by the page's own writer, so the tags
 * balance only when the functions run in page order with the page's own lines between them. Write
 * results are not looked at here, since TextOut keeps a failure until close().
 */
#include "pages/page_parts.h"

#include "pages/page_name.h"
#include "common/title.h"

namespace velmora {

// Leaves the head element open: the caller adds its own lines and closes it.
void write_head_start(TextOut& out, const PageOptions& options) {
  out.print(PAGE_LINE("<html>\n"));
  out.print(PAGE_LINE("<head>\n"));
  out.print(PAGE_LINE("<title>Question List</title>\n"));
  out.print(PAGE_LINE("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"));
  if (options.phone) out.print(PAGE_LINE("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"));
}

void write_stylesheet_link(TextOut& out) {
  out.print(PAGE_LINE("<link rel=\"stylesheet\" href=\"%s\" type=\"text/css\">\n", kStylesheetFileName));
}

// Ends with the heading row still open, so the caller's next line must open the text cell.
void write_heading_number(TextOut& out, const QuestionRecord& record) {
  out.print(PAGE_LINE("<table width=\"%d\" border=\"1\" cellpadding=\"4\" cellspacing=\"0\" bordercolor=\"#666666\">\n", kPageWidth));
  out.print(PAGE_LINE("  <tr bgcolor=\"#CCCC99\"> \n"));
  out.print(PAGE_LINE("    <td width=\"%d\" height=\"2\"> \n", kNumberCellWidth));
  out.print(PAGE_LINE("      <p align=\"center\">%03d</p>\n"), record.q_number);
  out.print(PAGE_LINE("    </td>\n"));
}

// The first closing td belongs to the cell that the caller opened.
void write_note_and_question(TextOut& out, const QuestionRecord& record) {
  out.print(PAGE_LINE("      <p align=\"right\">%s</p>\n"), shown(record.q_note, record.q_note_length));
  out.print(PAGE_LINE("    </td>\n"));
  out.print(PAGE_LINE("  </tr>\n"));
  out.print(PAGE_LINE("  <tr> \n"));
  out.print(PAGE_LINE("    <td colspan=\"%d\"> \n", kColumns));
  out.print(PAGE_LINE("      <div align=\"center\"></div>\n"));
  out.print(PAGE_LINE("      <p>%s</p>\n"), shown(record.q_text, record.q_text_length));
  out.print(PAGE_LINE("    </td>\n"));
  out.print(PAGE_LINE("  </tr>\n"));
}

void write_choice_row_start(TextOut& out) {
  out.print(PAGE_LINE("  <tr> \n"));
  out.print(PAGE_LINE("    <td width=\"%d\"> \n", kNumberCellWidth));
}

void write_choice_row_end(TextOut& out, FieldText choice) {
  out.print(PAGE_LINE("    </td>\n"));
  // 600 - 50 gives 550, so the two cells together fill the table's width.
  out.print(PAGE_LINE("    <td width=\"%d\"> \n", kTextCellWidth));
  out.print(PAGE_LINE("      <p>%s</p>\n"), choice);
  out.print(PAGE_LINE("    </td>\n"));
  out.print(PAGE_LINE("  </tr>\n"));
}

void write_title_table(TextOut& out) {
  out.print(PAGE_LINE("</table>\n"));
  out.print(PAGE_LINE("<table width=\"%d\" border=\"0\">\n", kPageWidth));
  out.print(PAGE_LINE("  <tr> \n"));
  out.print(PAGE_LINE("    <td colspan=\"%d\"> \n", kColumns));
  out.print(PAGE_LINE("      <p align=\"right\">%s</p>\n", kTitleText));
  out.print(PAGE_LINE("    </td>\n"));
  out.print(PAGE_LINE("  </tr>\n"));
  out.print(PAGE_LINE("</table>\n"));
}

}  // namespace velmora
