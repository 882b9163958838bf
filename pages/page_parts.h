// Runs of lines that several pages share, so that each is written once. The
// lines in which the pages differ stay with each page's own writer.
#ifndef VELMORA_PAGES_PAGE_PARTS_H_
#define VELMORA_PAGES_PAGE_PARTS_H_

#include "input/question_record.h"
#include "pages/page_options.h"
#include "pages/text_out.h"

namespace velmora {

// The layout that the lines of every page agree on: tables as wide as the
// page, and the question and answer tables in two columns, a narrow one for
// the number, the labels and "Ans." beside a wide one for the texts, with
// full-width rows spanning both.
constexpr int kPageWidth = 600;
constexpr int kNumberCellWidth = 50;
constexpr int kTextCellWidth = kPageWidth - kNumberCellWidth;
constexpr int kColumns = 2;

constexpr int kChoiceCount = 4;
constexpr const char kChoiceLabels[kChoiceCount + 1] = "ABCD";

// The text of a field as it goes into a page: "(null)" when absent.
FieldText shown(const char* field);

// choice_a to choice_d of record, for choice 0 to 3.
const char* choice_text(const QuestionRecord& record, int choice);

// "<html>" to the meta line that declares Shift_JIS, then the viewport line
// when options ask for phone pages.
void write_head_start(TextOut& out, const PageOptions& options);

// The line that links english.css.
void write_stylesheet_link(TextOut& out);

// The main table's start and the heading row's number cell.
void write_heading_number(TextOut& out, const QuestionRecord& record);

// After the note cell's opening line: q_note, the end of the heading row,
// and the row with q_text.
void write_note_and_question(TextOut& out, const QuestionRecord& record);

// The start and the end of one choice row; the label line goes between
// them, and the end shows the choice's text.
void write_choice_row_start(TextOut& out);
void write_choice_row_end(TextOut& out, const char* choice);

// The main table's end and the small table with the title text.
void write_title_table(TextOut& out);

}  // namespace velmora

#endif  // VELMORA_PAGES_PAGE_PARTS_H_
