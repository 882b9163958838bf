// Runs of lines that several pages share, so that each is written once. The
// lines in which the pages differ stay with each page's own writer.
#ifndef VELMORA_LIB_PAGES_PAGE_PARTS_H_
#define VELMORA_LIB_PAGES_PAGE_PARTS_H_

#include <cstddef>
#include <string_view>

#include "lib/base/title.h"
#include "lib/input/question_record.h"
#include "lib/base/page_name.h"
#include "lib/pages/page_options.h"
#include "lib/pages/text_out.h"

namespace velmora {

// The layout that the lines of every page agree on: tables as wide as the
// page, and the question and answer tables in two columns, a narrow one for
// the number, the labels and "Ans." beside a wide one for the texts, with
// full-width rows spanning both.
constexpr int kPageWidth = 600;
constexpr int kNumberCellWidth = 50;
constexpr int kTextCellWidth = kPageWidth - kNumberCellWidth;
constexpr int kColumns = 2;
// The index's numbers, ten to a row (a study index's grid on a desktop too).
constexpr int kCellsPerRow = 10;

constexpr int kChoiceCount = kChoices;
constexpr const char kChoiceLabels[kChoiceCount + 1] = "ABCD";

// The label of choice 0 to 3, "A" to "D", as a text that stays where it is,
// so that a page writes it without copying it.
inline std::string_view choice_label(int choice) { return {kChoiceLabels + choice, 1}; }
// The same as constants for PAGE_LINE, so that the rows of all four
// choices compile into one line with the labels written in.
constexpr char kChoiceLabelTexts[kChoiceCount][2] = {
    {kChoiceLabels[0], '\0'}, {kChoiceLabels[1], '\0'}, {kChoiceLabels[2], '\0'}, {kChoiceLabels[3], '\0'}};
static_assert(kChoiceCount == 4, "a label text for each choice");

// The text of a field as it goes into a page: "(null)" when absent.
// Inline, like shown_choice, since every field of every page passes
// through it.
inline std::string_view shown(std::string_view field) { return field.data() == nullptr ? kAbsentField : field; }

// choice_a to choice_d of record, for choice 0 to 3, as shown().
inline std::string_view shown_choice(const QuestionRecord& record, int choice) {
  return shown(record_choice(record, choice));
}

// The title of every page: the site's title, else "Question List".
std::string_view page_title(const PageOptions& options);

// The runs of lines below are joined into the pages' own lines with
// page_lines(), so that a page is copied in as few steps as the values it
// shows allow; each says which values it takes, in order.

// "<html>" to the meta line that declares Shift_JIS, then the viewport line
// of phone pages or nothing: takes the page's title and head_extra(options).
inline constexpr auto kHeadStart = page_lines(
    PAGE_LINE("<html>\n"),
    PAGE_LINE("<head>\n"),
    PAGE_LINE("<title>%s</title>\n"),
    PAGE_LINE("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n%s"));

// What kHeadStart puts after the meta line: the viewport line when options
// ask for phone pages, else nothing. A value rather than a line of its own,
// so that every page is one print either way.
inline std::string_view head_extra(const PageOptions& options) {
  static constexpr std::string_view kViewportLine =
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  return options.phone ? kViewportLine : std::string_view();
}

// kHeadStart, as every page begins.
void write_head_start(TextOut& out, const PageOptions& options);

// Writes a whole page in one print: kHeadStart, then lines, which take
// values.
template <typename Lines, typename... Values>
void print_page(TextOut& out, const PageOptions& options, Lines lines, const Values&... values) {
  out.print(page_lines(kHeadStart, lines), page_title(options), head_extra(options), values...);
}

// The line that links english.css.
inline constexpr auto kStylesheetLink =
    PAGE_LINE("<link rel=\"stylesheet\" href=\"%s\" type=\"text/css\">\n", kStylesheetFileName);

// The main table's start and the heading row's number cell: takes the
// number as "%03d" (PageFileName::number_text).
inline constexpr auto kHeadingNumber = page_lines(
    PAGE_LINE("<table width=\"%d\" border=\"1\" cellpadding=\"4\" cellspacing=\"0\" bordercolor=\"#666666\">\n", kPageWidth),
    PAGE_LINE("  <tr bgcolor=\"#CCCC99\"> \n"),
    PAGE_LINE("    <td width=\"%d\" height=\"2\"> \n", kNumberCellWidth),
    PAGE_LINE("      <p align=\"center\">%s</p>\n"),
    PAGE_LINE("    </td>\n"));

// After the note cell's opening line: the end of the heading row and the
// row with the question: takes q_note and q_text, as shown().
inline constexpr auto kNoteAndQuestion = page_lines(
    PAGE_LINE("      <p align=\"right\">%s</p>\n"),
    PAGE_LINE("    </td>\n"),
    PAGE_LINE("  </tr>\n"),
    PAGE_LINE("  <tr> \n"),
    PAGE_LINE("    <td colspan=\"%d\"> \n", kColumns),
    PAGE_LINE("      <div align=\"center\"></div>\n"),
    PAGE_LINE("      <p>%s</p>\n"),
    PAGE_LINE("    </td>\n"),
    PAGE_LINE("  </tr>\n"));

// The page's own lines before its main table (head_end), then the heading
// row with the number and the note cell, whose opening line differs between
// the pages (note_cell), then q_note and q_text: takes the number text,
// q_note and q_text.
template <typename HeadEnd, typename NoteCell>
constexpr auto heading_and_question(HeadEnd head_end, NoteCell note_cell) {
  return page_lines(head_end, kHeadingNumber, note_cell, kNoteAndQuestion);
}

// The start and the end of one choice row; the label line goes between
// them, and the end takes the choice's text, as shown_choice().
inline constexpr auto kChoiceRowStart = page_lines(
    PAGE_LINE("  <tr> \n"),
    PAGE_LINE("    <td width=\"%d\"> \n", kNumberCellWidth));
inline constexpr auto kChoiceRowEnd = page_lines(
    PAGE_LINE("    </td>\n"),
    PAGE_LINE("    <td width=\"%d\"> \n", kTextCellWidth),
    PAGE_LINE("      <p>%s</p>\n"),
    PAGE_LINE("    </td>\n"),
    PAGE_LINE("  </tr>\n"));

// The main table's end and the small table with the title text.
inline constexpr auto kTitleTable = page_lines(
    PAGE_LINE("</table>\n"),
    PAGE_LINE("<table width=\"%d\" border=\"0\">\n", kPageWidth),
    PAGE_LINE("  <tr> \n"),
    PAGE_LINE("    <td colspan=\"%d\"> \n", kColumns),
    PAGE_LINE("      <p align=\"right\">%s</p>\n", kTitleText),
    PAGE_LINE("    </td>\n"),
    PAGE_LINE("  </tr>\n"),
    PAGE_LINE("</table>\n"));

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_PAGE_PARTS_H_
