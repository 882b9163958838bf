// Runs of lines that several pages share, so that each is written once. The
// lines in which the pages differ stay with each page's own writer.
#ifndef VELMORA_PAGES_PAGE_PARTS_H_
#define VELMORA_PAGES_PAGE_PARTS_H_

#include <cstddef>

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

// The text of a field of length bytes as it goes into a page: "(null)"
// when absent. Inline, like shown_choice, since every field of every page
// passes through it.
inline FieldText shown(const char* field, std::size_t length) {
  static constexpr const char kAbsent[] = "(null)";
  if (field == nullptr) return {kAbsent, sizeof kAbsent - 1};
  return {field, length};
}

// choice_a to choice_d of record, for choice 0 to 3, as shown().
inline FieldText shown_choice(const QuestionRecord& record, int choice) {
  switch (choice) {
    case 0: return shown(record.choice_a, record.choice_a_length);
    case 1: return shown(record.choice_b, record.choice_b_length);
    case 2: return shown(record.choice_c, record.choice_c_length);
    default: return shown(record.choice_d, record.choice_d_length);
  }
}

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
void write_choice_row_end(TextOut& out, FieldText choice);

// The main table's end and the small table with the title text.
void write_title_table(TextOut& out);

}  // namespace velmora

#endif  // VELMORA_PAGES_PAGE_PARTS_H_
