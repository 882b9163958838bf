#ifndef VELMORA_LIB_PAGES_ANSWER_PAGE_H_
#define VELMORA_LIB_PAGES_ANSWER_PAGE_H_

#include "lib/base/page_name.h"
#include "lib/input/question_record.h"
#include "lib/pages/page_options.h"
#include "lib/pages/text_out.h"

namespace velmora {

// Writes the answer page of record: the heading row, q_text and the four
// choices without links, NEXT and TOP, and answer_text beside "Ans.". pages
// are the record's page names (record_pages of its q_number and of the
// number that NEXT leads to), which must stay as they are until out is
// closed, as the record's fields: NEXT links to pages.next, or is plain
// text when there is none. Absent fields are written as "(null)". options may
// add the phone viewport line to the head.
void write_answer_page(TextOut& out, const QuestionRecord& record, const RecordPages& pages,
                       const PageOptions& options);

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_ANSWER_PAGE_H_
