#ifndef VELMORA_LIB_PAGES_QUESTION_PAGE_H_
#define VELMORA_LIB_PAGES_QUESTION_PAGE_H_

#include "lib/base/page_name.h"
#include "lib/input/question_record.h"
#include "lib/pages/page_options.h"
#include "lib/pages/text_out.h"

namespace velmora {

// Writes the question page of record: the seconds counter, the heading row
// with q_number and q_note, q_text, and choice_a to choice_d beside labels
// (A) to (D) that all link to the record's answer page. pages are the
// record's page names (record_pages of its q_number); the page is gathered
// from them as from the record's fields, so they too must stay as they are
// until out is closed. Absent fields are
// written as "(null)". options may add the phone viewport line to the head.
void write_question_page(TextOut& out, const QuestionRecord& record, const RecordPages& pages,
                         const PageOptions& options);

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_QUESTION_PAGE_H_
