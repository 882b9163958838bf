#ifndef VELMORA_LIB_PAGES_ANSWER_PAGE_H_
#define VELMORA_LIB_PAGES_ANSWER_PAGE_H_

#include <cstdint>
#include <optional>

#include "lib/input/question_record.h"
#include "lib/pages/page_options.h"
#include "lib/pages/text_out.h"

namespace velmora {

// Writes the answer page of record: the heading row, q_text and the four
// choices without links, NEXT and TOP, and answer_text beside "Ans.". NEXT
// links to the question page of next, or is plain text when there is none.
// Absent fields are written as "(null)". options may add the phone viewport
// line to the head.
void write_answer_page(TextOut& out, const QuestionRecord& record, std::optional<std::int32_t> next,
                       const PageOptions& options);

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_ANSWER_PAGE_H_
