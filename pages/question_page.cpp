#include "pages/question_page.h"

#include "pages/page_parts.h"

namespace velmora {
namespace {

// The head with the script that counts the seconds since the page loaded.
void write_head_with_counter(TextOut& out) {
  write_head_start(out);
  out.print("<meta http-equiv=\"Content-Script-Type\" content=\"text/javascript\">\n");
  write_stylesheet_link(out);
  out.print("<script language=\"JavaScript\">\n");
  out.print("<!--\n");
  out.print("sec=0;\n");
  out.print("function count(){\n");
  out.print("\tsec++;\n");
  out.print("\tdocument.form1.text1.value = sec;\n");
  out.print("}\n");
  out.print("//-->\n");
  out.print("</script>\n");
  out.print("</head>\n");
  out.print("\n");
  out.print("<body bgcolor=\"#FFFFFF\" onLoad=\"setInterval('count()',1000)\" onUnLoad=\"clearInterval()\">\n");
}

// Every label links to the same answer page, whichever choice it stands for.
void write_linked_choices(TextOut& out, const QuestionRecord& record) {
  for (int choice = 0; choice < kChoiceCount; ++choice) {
    write_choice_row_start(out);
    out.print("      <p align=\"center\"><a href=\"lexon-%03da.html\">(%c)</a></p>\n",
              static_cast<int>(record.q_number), kChoiceLabels[choice]);
    write_choice_row_end(out, choice_text(record, choice));
  }
}

void write_counter_form(TextOut& out) {
  out.print("<form name=\"form1\">\n");
  out.print("  <div align=\"left\">\n");
  out.print("      <p>elapsed time <input type=\"text\" name=\"text1\" size=\"6\" value=\"0\"> sec.</p> \n");
  out.print("  </div>\n");
  out.print("</form>\n");
}

}  // namespace

void write_question_page(TextOut& out, const QuestionRecord& record) {
  write_head_with_counter(out);
  write_heading_number(out, record);
  out.print("    <td width=\"550\" height=\"2\"> \n");  // four spaces, unlike the answer page
  write_note_and_question(out, record);
  write_linked_choices(out, record);
  write_title_table(out);
  write_counter_form(out);
  out.print("</body>\n");
  out.print("</html>\n");
}

}  // namespace velmora
