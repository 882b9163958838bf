/*
 * Puts a whole question page together: a head with a script that counts seconds, the question
 * table with its linked choice labels, the title table and the form that shows the count. The
 * calls run in the order of the HTML, and several leave elements open that a later one closes, so
 * they cannot be reordered freely. The script reaches its field as form1 and text1, which the form
 * must spell the same way.
 */
#include "pages/question_page.h"

#include "pages/page_name.h"
#include "pages/page_parts.h"

namespace velmora {
namespace {

// The head with the script that counts the seconds since the page loaded.
void write_head_with_counter(TextOut& out, const PageOptions& options) {
  write_head_start(out, options);
  out.print(PAGE_LINE("<meta http-equiv=\"Content-Script-Type\" content=\"text/javascript\">\n"));
  write_stylesheet_link(out);
  out.print(PAGE_LINE("<script language=\"JavaScript\">\n"));
  out.print(PAGE_LINE("<!--\n"));
  out.print(PAGE_LINE("sec=0;\n"));
  out.print(PAGE_LINE("function count(){\n"));
  out.print(PAGE_LINE("\tsec++;\n"));
  out.print(PAGE_LINE("\tdocument.form1.text1.value = sec;\n"));
  out.print(PAGE_LINE("}\n"));
  out.print(PAGE_LINE("//-->\n"));
  out.print(PAGE_LINE("</script>\n"));
  out.print(PAGE_LINE("</head>\n"));
  out.print(PAGE_LINE("\n"));
  // The interval is 1000 ms, so the field still shows 0 at load and 1 a second later.
  out.print(PAGE_LINE("<body bgcolor=\"#FFFFFF\" onLoad=\"setInterval('count()',1000)\" onUnLoad=\"clearInterval()\">\n"));
}

// Every label links to the same answer page, whichever choice it stands for.
void write_linked_choices(TextOut& out, const QuestionRecord& record) {
  char name[kFileNameSize];
  const FieldText answer_page{name, page_file_name(record.q_number, kAnswerPage, name)};
  for (int choice = 0; choice < kChoiceCount; ++choice) {
    write_choice_row_start(out);
    // choice picks both the label and the text: 2 gives C here and choice_c below.
    out.print(PAGE_LINE("      <p align=\"center\"><a href=\"%s\">(%c)</a></p>\n"), answer_page,
              kChoiceLabels[choice]);
    write_choice_row_end(out, shown_choice(record, choice));
  }
}

void write_counter_form(TextOut& out) {
  out.print(PAGE_LINE("<form name=\"form1\">\n"));
  out.print(PAGE_LINE("  <div align=\"left\">\n"));
  out.print(PAGE_LINE("      <p>elapsed time <input type=\"text\" name=\"text1\" size=\"6\" value=\"0\"> sec.</p> \n"));
  out.print(PAGE_LINE("  </div>\n"));
  out.print(PAGE_LINE("</form>\n"));
}

}  // namespace

void write_question_page(TextOut& out, const QuestionRecord& record, const PageOptions& options) {
  write_head_with_counter(out, options);
  write_heading_number(out, record);
  // The cell opened here is closed by write_note_and_question, which must follow at once.
  out.print(PAGE_LINE("    <td width=\"%d\" height=\"2\"> \n", kTextCellWidth));  // four spaces, unlike the answer page
  write_note_and_question(out, record);
  write_linked_choices(out, record);
  write_title_table(out);
  write_counter_form(out);
  out.print(PAGE_LINE("</body>\n"));
  out.print(PAGE_LINE("</html>\n"));
}

}  // namespace velmora
