#ifndef VELMORA_PAGES_ANSWER_PAGE_H_
#define VELMORA_PAGES_ANSWER_PAGE_H_

#include "input/number_pass.h"
#include "input/question_record.h"
#include "pages/text_out.h"

namespace velmora {

// Writes the answer page of record, the index-th record of the page pass:
// the heading row, q_text and the four choices without links, NEXT and TOP,
// and answer_text beside "Ans.". NEXT links to the question page of the
// number after position index in look_ahead; it is plain text when record is
// the last question or next_number() gives none. Absent fields are written as
// "(null)".
void write_answer_page(TextOut& out, const QuestionRecord& record, int index,
                       const LookAhead& look_ahead);

}  // namespace velmora

#endif  // VELMORA_PAGES_ANSWER_PAGE_H_
