/*
 * Writes one question's answer page as a single run of HTML, passed piece by piece to the TextOut
 * that the caller supplies. write_answer_page sets the order: head, question, choices, title
 * table, navigation bar, answer table, closing tags. The helpers keep no state between them, so
 * that order alone makes the markup nest. In the calls here, constants such as widths go inside
 * PAGE_LINE, while values that vary within or between pages follow it as arguments of print.
 */
#include "pages/answer_page.h"

#include "pages/page_name.h"
#include "pages/page_parts.h"

namespace velmora {
namespace {

// NEXT and TOP share the navigation bar equally.
constexpr int kNavigationCellWidth = kPageWidth / 2;

// Leaves the body element open; write_answer_page closes it after the last table.
void write_head(TextOut& out, const PageOptions& options) {
  write_head_start(out, options);
  write_stylesheet_link(out);
  out.print(PAGE_LINE("</head>\n"));
  out.print(PAGE_LINE("\n"));
  out.print(PAGE_LINE("<body bgcolor=\"#FFFFFF\">\n"));
}

// One index picks both the label and the choice's text, so kChoiceLabels needs at least
// kChoiceCount entries, in the order of the record's choices.
void write_plain_choices(TextOut& out, const QuestionRecord& record) {
  for (int choice = 0; choice < kChoiceCount; ++choice) {
    write_choice_row_start(out);
    out.print(PAGE_LINE("      <p align=\"center\">(%c)</p>\n"), kChoiceLabels[choice]);
    write_choice_row_end(out, shown_choice(record, choice));
  }
}

// An empty next still fills the cell, with NEXT as plain text, so the bar keeps its two columns.
void write_next_cell(TextOut& out, std::optional<std::int32_t> next) {
  if (!next) {
    out.print(PAGE_LINE("      <div align=\"center\"><p>NEXT</p></div>\n"));
    return;
  }
  char name[kFileNameSize];
  // Braces evaluate their items from left to right, and page_file_name fills name while its result
  // serves as the length. The buffer stays in scope until the link is printed.
  const FieldText next_page{name, page_file_name(*next, kQuestionPage, name)};
  out.print(PAGE_LINE("      <div align=\"center\"><a href=\"%s\">NEXT</a></div>\n"), next_page);
}

void write_navigation(TextOut& out, std::optional<std::int32_t> next) {
  out.print(PAGE_LINE("<table width=\"%d\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#666666\">\n", kPageWidth));
  out.print(PAGE_LINE("  <tr bgcolor=\"#CCCC99\"> \n"));
  // Integer division gives this width, so an odd kPageWidth would leave the two cells one short of
  // the table.
  out.print(PAGE_LINE("    <td width=\"%d\" height=\"7\"> \n", kNavigationCellWidth));
  write_next_cell(out, next);
  out.print(PAGE_LINE("    </td>\n"));
  out.print(PAGE_LINE("    <td width=\"%d\" height=\"7\"> \n", kNavigationCellWidth));
  out.print(PAGE_LINE("      <div align=\"center\"><a href=\"%s\">TOP</a></div>\n", kIndexFileName));
  out.print(PAGE_LINE("    </td>\n"));
  out.print(PAGE_LINE("  </tr>\n"));
  out.print(PAGE_LINE("</table>\n"));
  out.print(PAGE_LINE("<br>\n"));
}

// The answer, the explanation heading and an empty row; the empty cells hold
// an ideographic space (Shift_JIS 81 40) and 解説 is written as its Shift_JIS
// bytes, whatever the encoding of this source file.
void write_answer_table(TextOut& out, const QuestionRecord& record) {
  out.print(PAGE_LINE("<table width=\"%d\" border=\"1\" cellpadding=\"4\" cellspacing=\"0\" bordercolor=\"#666666\">\n", kPageWidth));
  out.print(PAGE_LINE("  <tr> \n"));
  out.print(PAGE_LINE("    <td width=\"%d\" height=\"2\" bgcolor=\"#CCCC99\"> \n", kNumberCellWidth));
  out.print(PAGE_LINE("      <p align=\"center\">Ans.</p>\n"));
  out.print(PAGE_LINE("    </td>\n"));
  out.print(PAGE_LINE("    <td width=\"%d\" height=\"2\"> \n", kTextCellWidth));
  out.print(PAGE_LINE("      <p>%s</p>\n"), shown(record.answer_text, record.answer_text_length));
  out.print(PAGE_LINE("    </td>\n"));
  out.print(PAGE_LINE("  </tr>\n"));
  out.print(PAGE_LINE("  <tr> \n"));
  out.print(PAGE_LINE("    <td colspan=\"%d\"> \n", kColumns));
  out.print(PAGE_LINE("      <div align=\"center\"></div>\n"));
  // A hex escape takes in every hex digit that follows it; here the < ends the last one. Text
  // starting with a digit or a letter from a to f would need a separate literal.
  out.print(PAGE_LINE("      <p>\x89\xF0\x90\xE0</p>\n"));
  out.print(PAGE_LINE("      </td>\n"));
  out.print(PAGE_LINE("  </tr>\n"));
  out.print(PAGE_LINE("  <tr>\n"));
  out.print(PAGE_LINE("    <td colspan=\"%d\">\n", kColumns));
  out.print(PAGE_LINE("      <p>\x81\x40</p>\n"));
  out.print(PAGE_LINE("      </td>\n"));
  out.print(PAGE_LINE("  </tr>\n"));
  out.print(PAGE_LINE("</table>\n"));
  out.print(PAGE_LINE("<p>\x81\x40</p>\n"));
}

}  // namespace

// The caller chooses next, and only its number is used, to form a link to that number's question
// page.
void write_answer_page(TextOut& out, const QuestionRecord& record, std::optional<std::int32_t> next,
                       const PageOptions& options) {
  write_head(out, options);
  write_heading_number(out, record);
  out.print(PAGE_LINE("   <td width=\"%d\" height=\"2\"> \n", kTextCellWidth));  // three spaces, unlike the question page
  write_note_and_question(out, record);
  write_plain_choices(out, record);
  write_title_table(out);
  write_navigation(out, next);
  write_answer_table(out, record);
  out.print(PAGE_LINE("</body>\n"));
  out.print(PAGE_LINE("</html>\n"));
}

}  // namespace velmora
