// The number pass: every piece's number, in file order, read before any page
// is written so that an answer page can link to the question after it. The
// pass itself is made as the file is split (lib/input/question_table.h).
#ifndef VELMORA_LIB_INPUT_NUMBER_PASS_H_
#define VELMORA_LIB_INPUT_NUMBER_PASS_H_

#include <cstdint>
#include <optional>

#include "lib/input/number_list.h"
#include "lib/input/question_record.h"

namespace velmora {

// What the number pass learns about the file: every piece's number, and
// which of those numbers the page pass will find too. The page pass reads
// with a smaller buffer, so a line too long for it is cut into other pieces
// there; a number taken from the middle of such a line names no page.
struct LookAhead {
  NumberList chk_q_number;  // the number of every piece, in file order
  // has_page[k]: piece k starts a line, and the page pass's piece at the
  // start of that line has the same number, so a page of that number exists.
  bool has_page[NumberList::kCapacity] = {};
};

// True when record's number equals the last number of the list, or when the
// list is empty. Numbers are compared, not positions.
bool is_last_question(const QuestionRecord& record, const LookAhead& look_ahead);

// The number of the piece that follows position index of the page pass, or
// nothing when that position lies beyond the filled entries or its number
// names no page (a piece from the middle of a long line).
std::optional<std::int32_t> next_number(const LookAhead& look_ahead, int index);

// The number whose question page the answer page of record, the index-th
// record of the page pass, leads on to: next_number(), or nothing when record
// is the last question or next_number() gives none.
std::optional<std::int32_t> next_page_number(const LookAhead& look_ahead, const QuestionRecord& record,
                                             int index);

}  // namespace velmora

#endif  // VELMORA_LIB_INPUT_NUMBER_PASS_H_
