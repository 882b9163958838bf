#include "lib/pages/answer_page.h"

#include "lib/base/page_name.h"
#include "lib/pages/page_parts.h"

namespace velmora {
namespace {

// NEXT and TOP share the navigation bar equally.
constexpr int kNavigationCellWidth = kPageWidth / 2;

// The rest of the head, then the heading row and the question: takes the
// number text, q_note and q_text.
constexpr auto kHeadAndQuestion = heading_and_question(
    page_lines(
        kStylesheetLink,
        PAGE_LINE("</head>\n"),
        PAGE_LINE("\n"),
        PAGE_LINE("<body bgcolor=\"#FFFFFF\">\n")),
    PAGE_LINE("   <td width=\"%d\" height=\"2\"> \n", kTextCellWidth));  // three spaces, unlike the question page

// The row of one choice, its label written in: takes the choice's text.
template <int kChoice>
constexpr auto plain_choice_row() {
  return page_lines(
      kChoiceRowStart,
      PAGE_LINE("      <p align=\"center\">(%s)</p>\n", kChoiceLabelTexts[kChoice]),
      kChoiceRowEnd);
}

// The four rows: take the four choices' texts.
constexpr auto kPlainChoices =
    page_lines(plain_choice_row<0>(), plain_choice_row<1>(), plain_choice_row<2>(), plain_choice_row<3>());

// The title table, and the navigation bar up to the NEXT cell's content.
constexpr auto kTitleAndNavigationStart = page_lines(
    kTitleTable,
    PAGE_LINE("<table width=\"%d\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#666666\">\n", kPageWidth),
    PAGE_LINE("  <tr bgcolor=\"#CCCC99\"> \n"),
    PAGE_LINE("    <td width=\"%d\" height=\"7\"> \n", kNavigationCellWidth));

// The NEXT cell's content: takes the text before the next question page's
// name, the name and the text after it (next_cell).
constexpr auto kNextCell = PAGE_LINE("      <div align=\"center\">%s%s%s</div>\n");

// NEXT links to the next question page, or is plain text when there is
// none: given as values, so that the page is one print either way.
struct NextCell {
  std::string_view before;
  std::string_view name;
  std::string_view after;
};
NextCell next_cell(const RecordPages& pages) {
  if (!pages.has_next) return {"<p>NEXT</p>", {}, {}};
  return {"<a href=\"", pages.next.view(), "\">NEXT</a>"};
}

// TOP, then the answer, the explanation heading and an empty row, and the
// page's end: takes answer_text. The empty cells hold an ideographic space
// (Shift_JIS 81 40) and 解説 is written as its Shift_JIS bytes, whatever the
// encoding of this source file.
constexpr auto kTopAndAnswer = page_lines(
    PAGE_LINE("    </td>\n"),
    PAGE_LINE("    <td width=\"%d\" height=\"7\"> \n", kNavigationCellWidth),
    PAGE_LINE("      <div align=\"center\"><a href=\"%s\">TOP</a></div>\n", kIndexFileName),
    PAGE_LINE("    </td>\n"),
    PAGE_LINE("  </tr>\n"),
    PAGE_LINE("</table>\n"),
    PAGE_LINE("<br>\n"),
    PAGE_LINE("<table width=\"%d\" border=\"1\" cellpadding=\"4\" cellspacing=\"0\" bordercolor=\"#666666\">\n", kPageWidth),
    PAGE_LINE("  <tr> \n"),
    PAGE_LINE("    <td width=\"%d\" height=\"2\" bgcolor=\"#CCCC99\"> \n", kNumberCellWidth),
    PAGE_LINE("      <p align=\"center\">Ans.</p>\n"),
    PAGE_LINE("    </td>\n"),
    PAGE_LINE("    <td width=\"%d\" height=\"2\"> \n", kTextCellWidth),
    PAGE_LINE("      <p>%s</p>\n"),
    PAGE_LINE("    </td>\n"),
    PAGE_LINE("  </tr>\n"),
    PAGE_LINE("  <tr> \n"),
    PAGE_LINE("    <td colspan=\"%d\"> \n", kColumns),
    PAGE_LINE("      <div align=\"center\"></div>\n"),
    PAGE_LINE("      <p>\x89\xF0\x90\xE0</p>\n"),
    PAGE_LINE("      </td>\n"),
    PAGE_LINE("  </tr>\n"),
    PAGE_LINE("  <tr>\n"),
    PAGE_LINE("    <td colspan=\"%d\">\n", kColumns),
    PAGE_LINE("      <p>\x81\x40</p>\n"),
    PAGE_LINE("      </td>\n"),
    PAGE_LINE("  </tr>\n"),
    PAGE_LINE("</table>\n"),
    PAGE_LINE("<p>\x81\x40</p>\n"),
    PAGE_LINE("</body>\n"),
    PAGE_LINE("</html>\n"));

}  // namespace

// The whole page in one print.
void write_answer_page(TextOut& out, const QuestionRecord& record, const RecordPages& pages,
                       const PageOptions& options) {
  const NextCell next = next_cell(pages);
  print_page(out, options,
             page_lines(kHeadAndQuestion, kPlainChoices, kTitleAndNavigationStart, kNextCell, kTopAndAnswer),
             pages.FileName2.number_text(), Field{&record.q_note}, Field{&record.q_text}, Field{&record.choice_a},
             Field{&record.choice_b}, Field{&record.choice_c}, Field{&record.choice_d}, next.before, next.name,
             next.after, Field{&record.answer_text});
}

}  // namespace velmora
