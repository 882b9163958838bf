// print.html: every question of the file on A4 sheets for a paper test,
// then its answer key on a sheet of its own. One file for the whole site,
// written in parts, since a record's fields last only until the next piece
// is read: the start, each question in file order, the key's start, each
// key row in file order, the end.
#ifndef VELMORA_LIB_PAGES_PRINT_PAGE_H_
#define VELMORA_LIB_PAGES_PRINT_PAGE_H_

#include "lib/input/question_record.h"
#include "lib/pages/page_line.h"
#include "lib/pages/page_options.h"
#include "lib/pages/site_title.h"
#include "lib/pages/text_out.h"

namespace velmora {

constexpr const char kPrintFileName[] = "print.html";

// Makes *title the title that print.html shows when the site has none of
// its own (--title): the question file's name without its folder and its
// extension ("units/week3.txt" gives "week3"), made fit for the page as
// make_site_title makes a given title. A name that cannot be made fit (a
// character without a Shift_JIS form, a control character) gives
// kUsualTitle.
void file_name_title(const char* file_name, SiteTitle* title);

// How many of a record's choices share a row of the sheet: 4 when every
// choice is short, 2 when every choice fits half a row, else 1. A choice's
// width counts a Shift_JIS byte as one column, which makes a Japanese
// character two, as wide as it prints; markup counts nothing and a
// character reference one.
int choices_per_row(const QuestionRecord& record);

// The head with the sheet's layout, the print button, the heading with
// title (made fit for the page, as SiteTitle is) and the number of
// questions, and the line for the learner's class, number and name.
void write_print_start(TextOut& out, std::string_view title, int question_count);

// One question: its number, q_text, choice_a to choice_d with their labels
// (A) to (D), and a box for the answer. Absent fields are "(null)", as on
// the site.
void write_print_question(TextOut& out, const QuestionRecord& record);

// The start of the answer key, which begins a new sheet; with a column for
// the explanations when explanations is true (some record has one).
void write_print_key_start(TextOut& out, std::string_view title, bool explanations);

// One row of the key: q_number, answer_text, q_note and, when the key has
// the column, the explanation (an empty cell where the record has none).
void write_print_key_row(TextOut& out, const QuestionRecord& record, bool explanations);

// The end of the key and of the page.
void write_print_end(TextOut& out);

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_PRINT_PAGE_H_
