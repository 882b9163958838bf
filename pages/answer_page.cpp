#include "pages/answer_page.h"

#include "pages/page_parts.h"

namespace velmora {
namespace {

void write_head(TextOut& out) {
  write_head_start(out);
  write_stylesheet_link(out);
  out.print("</head>\n");
  out.print("\n");
  out.print("<body bgcolor=\"#FFFFFF\">\n");
}

void write_plain_choices(TextOut& out, const QuestionRecord& record) {
  for (int choice = 0; choice < kChoiceCount; ++choice) {
    write_choice_row_start(out);
    out.print("      <p align=\"center\">(%c)</p>\n", kChoiceLabels[choice]);
    write_choice_row_end(out, choice_text(record, choice));
  }
}

// NEXT leads to the question after this one in file order; on the last
// question, or where the number pass saw no further line, it is plain text.
void write_next_cell(TextOut& out, const QuestionRecord& record, int index,
                     const LookAhead& look_ahead) {
  std::optional<std::int32_t> next = next_number(look_ahead, index);
  if (is_last_question(record, look_ahead) || !next) {
    out.print("      <div align=\"center\"><p>NEXT</p></div>\n");
  } else {
    out.print("      <div align=\"center\"><a href=\"lexon-%03dq.html\">NEXT</a></div>\n",
              static_cast<int>(*next));
  }
}

void write_navigation(TextOut& out, const QuestionRecord& record, int index,
                      const LookAhead& look_ahead) {
  out.print("<table width=\"600\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#666666\">\n");
  out.print("  <tr bgcolor=\"#CCCC99\"> \n");
  out.print("    <td width=\"300\" height=\"7\"> \n");
  write_next_cell(out, record, index, look_ahead);
  out.print("    </td>\n");
  out.print("    <td width=\"300\" height=\"7\"> \n");
  out.print("      <div align=\"center\"><a href=\"index.html\">TOP</a></div>\n");
  out.print("    </td>\n");
  out.print("  </tr>\n");
  out.print("</table>\n");
  out.print("<br>\n");
}

// The answer, the explanation heading and an empty row; the empty cells hold
// an ideographic space (Shift_JIS 81 40) and 解説 is written as its Shift_JIS
// bytes, whatever the encoding of this source file.
void write_answer_table(TextOut& out, const QuestionRecord& record) {
  out.print("<table width=\"600\" border=\"1\" cellpadding=\"4\" cellspacing=\"0\" bordercolor=\"#666666\">\n");
  out.print("  <tr> \n");
  out.print("    <td width=\"50\" height=\"2\" bgcolor=\"#CCCC99\"> \n");
  out.print("      <p align=\"center\">Ans.</p>\n");
  out.print("    </td>\n");
  out.print("    <td width=\"550\" height=\"2\"> \n");
  out.print("      <p>%s</p>\n", shown(record.answer_text));
  out.print("    </td>\n");
  out.print("  </tr>\n");
  out.print("  <tr> \n");
  out.print("    <td colspan=\"2\"> \n");
  out.print("      <div align=\"center\"></div>\n");
  out.print("      <p>\x89\xF0\x90\xE0</p>\n");
  out.print("      </td>\n");
  out.print("  </tr>\n");
  out.print("  <tr>\n");
  out.print("    <td colspan=\"2\">\n");
  out.print("      <p>\x81\x40</p>\n");
  out.print("      </td>\n");
  out.print("  </tr>\n");
  out.print("</table>\n");
  out.print("<p>\x81\x40</p>\n");
}

}  // namespace

void write_answer_page(TextOut& out, const QuestionRecord& record, int index,
                       const LookAhead& look_ahead) {
  write_head(out);
  write_heading_number(out, record);
  out.print("   <td width=\"550\" height=\"2\"> \n");  // three spaces, unlike the question page
  write_note_and_question(out, record);
  write_plain_choices(out, record);
  write_title_table(out);
  write_navigation(out, record, index, look_ahead);
  write_answer_table(out, record);
  out.print("</body>\n");
  out.print("</html>\n");
}

}  // namespace velmora
