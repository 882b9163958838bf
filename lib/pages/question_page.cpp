#include "lib/pages/question_page.h"

#include "lib/base/page_name.h"
#include "lib/pages/page_parts.h"

namespace velmora {
namespace {

// The rest of the head, with the script that counts the seconds since the
// page loaded, then the heading row and the question: takes the number
// text, q_note and q_text.
constexpr auto kHeadAndQuestion = heading_and_question(
    page_lines(
        PAGE_LINE("<meta http-equiv=\"Content-Script-Type\" content=\"text/javascript\">\n"),
        kStylesheetLink,
        PAGE_LINE("<script language=\"JavaScript\">\n"),
        PAGE_LINE("<!--\n"),
        PAGE_LINE("sec=0;\n"),
        PAGE_LINE("function count(){\n"),
        PAGE_LINE("\tsec++;\n"),
        PAGE_LINE("\tdocument.form1.text1.value = sec;\n"),
        PAGE_LINE("}\n"),
        PAGE_LINE("//-->\n"),
        PAGE_LINE("</script>\n"),
        PAGE_LINE("</head>\n"),
        PAGE_LINE("\n"),
        PAGE_LINE("<body bgcolor=\"#FFFFFF\" onLoad=\"setInterval('count()',1000)\" onUnLoad=\"clearInterval()\">\n")),
    PAGE_LINE("    <td width=\"%d\" height=\"2\"> \n", kTextCellWidth));  // four spaces, unlike the answer page

// The row of one choice, its label written in: takes the link to the
// answer page and the choice's text.
template <int kChoice>
constexpr auto linked_choice_row() {
  return page_lines(
      kChoiceRowStart,
      PAGE_LINE("      <p align=\"center\"><a href=\"%s"),
      PAGE_LINE("\">(%s)</a></p>\n", kChoiceLabelTexts[kChoice]),
      kChoiceRowEnd);
}

// The title, the form that shows the seconds, and the page's end.
constexpr auto kCounterAndEnd = page_lines(
    kTitleTable,
    PAGE_LINE("<form name=\"form1\">\n"),
    PAGE_LINE("  <div align=\"left\">\n"),
    PAGE_LINE("      <p>elapsed time <input type=\"text\" name=\"text1\" size=\"6\" value=\"0\"> sec.</p> \n"),
    PAGE_LINE("  </div>\n"),
    PAGE_LINE("</form>\n"),
    PAGE_LINE("</body>\n"),
    PAGE_LINE("</html>\n"));

}  // namespace

// The whole page in one print. Every label links to the same answer page,
// whichever choice it stands for.
void write_question_page(TextOut& out, const QuestionRecord& record, const RecordPages& pages,
                         const PageOptions& options) {
  const PageFileName& answer = pages.FileName2;
  print_page(out, options,
             page_lines(kHeadAndQuestion, linked_choice_row<0>(), linked_choice_row<1>(), linked_choice_row<2>(),
                        linked_choice_row<3>(), kCounterAndEnd),
             pages.FileName.number_text(), Field{&record.q_note}, Field{&record.q_text}, answer,
             Field{&record.choice_a}, answer, Field{&record.choice_b}, answer, Field{&record.choice_c}, answer,
             Field{&record.choice_d});
}

}  // namespace velmora
