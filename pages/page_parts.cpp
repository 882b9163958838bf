#include "pages/page_parts.h"

#include "pages/page_name.h"
#include "pages/title.h"

namespace velmora {

const char* shown(const char* field) { return field == nullptr ? "(null)" : field; }

const char* choice_text(const QuestionRecord& record, int choice) {
  const char* const choices[kChoiceCount] = {record.choice_a, record.choice_b, record.choice_c,
                                             record.choice_d};
  return choices[choice];
}

void write_head_start(TextOut& out) {
  out.print("<html>\n");
  out.print("<head>\n");
  out.print("<title>Question List</title>\n");
  out.print("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n");
}

void write_stylesheet_link(TextOut& out) {
  out.print("<link rel=\"stylesheet\" href=\"%s\" type=\"text/css\">\n", kStylesheetFileName);
}

void write_heading_number(TextOut& out, const QuestionRecord& record) {
  out.print("<table width=\"600\" border=\"1\" cellpadding=\"4\" cellspacing=\"0\" bordercolor=\"#666666\">\n");
  out.print("  <tr bgcolor=\"#CCCC99\"> \n");
  out.print("    <td width=\"50\" height=\"2\"> \n");
  out.print("      <p align=\"center\">%03d</p>\n", static_cast<int>(record.q_number));
  out.print("    </td>\n");
}

void write_note_and_question(TextOut& out, const QuestionRecord& record) {
  out.print("      <p align=\"right\">%s</p>\n", shown(record.q_note));
  out.print("    </td>\n");
  out.print("  </tr>\n");
  out.print("  <tr> \n");
  out.print("    <td colspan=\"2\"> \n");
  out.print("      <div align=\"center\"></div>\n");
  out.print("      <p>%s</p>\n", shown(record.q_text));
  out.print("    </td>\n");
  out.print("  </tr>\n");
}

void write_choice_row_start(TextOut& out) {
  out.print("  <tr> \n");
  out.print("    <td width=\"50\"> \n");
}

void write_choice_row_end(TextOut& out, const char* choice) {
  out.print("    </td>\n");
  out.print("    <td width=\"550\"> \n");
  out.print("      <p>%s</p>\n", shown(choice));
  out.print("    </td>\n");
  out.print("  </tr>\n");
}

void write_title_table(TextOut& out) {
  out.print("</table>\n");
  out.print("<table width=\"600\" border=\"0\">\n");
  out.print("  <tr> \n");
  out.print("    <td colspan=\"2\"> \n");
  out.print("      <p align=\"right\">%s</p>\n", kTitleText);
  out.print("    </td>\n");
  out.print("  </tr>\n");
  out.print("</table>\n");
}

}  // namespace velmora
