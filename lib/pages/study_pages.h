// The pages of a study site (velmora --study): the same files and the same
// walk as the usual site, index -> question -> answer -> NEXT or TOP, written
// for today's browsers. A script in each page tells the learner right or
// wrong, counts the seconds and keeps the score in the browser; without it
// every link still works and every answer page shows its answer.
#ifndef VELMORA_LIB_PAGES_STUDY_PAGES_H_
#define VELMORA_LIB_PAGES_STUDY_PAGES_H_

#include <cstdint>
#include <optional>

#include "lib/input/number_list.h"
#include "lib/input/question_record.h"
#include "lib/pages/page_options.h"
#include "lib/pages/text_out.h"

namespace velmora {

// Writes the study question page of record: the number and q_note in the
// heading, q_text, and the four choices, each a link to the answer page
// that names its label (data-choice "A" to "D"), and the seconds counter
// with its pause (#pause) and hide buttons. Absent fields show "(null)".
void write_study_question_page(TextOut& out, const QuestionRecord& record, const PageOptions& options);

// Writes the study answer page of record: the question and its choices
// again, the row of the right choice marked (data-correct) when answer_text
// names one by its label (lib/input/answer_choice.h), the verdict
// (data-verdict), NEXT to the question page of next (plain text when there
// is none) and TOP, answer_text beside "Ans.", and the explanation, when
// the line has one, under 解説.
void write_study_answer_page(TextOut& out, const QuestionRecord& record, std::optional<std::int32_t> next,
                             const PageOptions& options);

// Writes the study index: the site's title, the score, the buttons that walk
// the questions answered wrongly (#review), all of them in a random order
// (#shuffle) and clear the record (#reset), and a grid of numbers, each a
// link to its question page (data-result), ten to a row on a desktop.
void write_study_index_page(TextOut& out, const NumberList& numbers, const PageOptions& options);

// Writes the stylesheet that the study pages share.
void write_study_stylesheet(TextOut& out);

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_STUDY_PAGES_H_
