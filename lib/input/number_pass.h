// The number pass: every piece's number, in file order, read before any page
// is written so that an answer page can link to the question after it.
#ifndef VELMORA_LIB_INPUT_NUMBER_PASS_H_
#define VELMORA_LIB_INPUT_NUMBER_PASS_H_

#include <cstdint>
#include <optional>

#include "lib/input/number_list.h"
#include "lib/input/question_record.h"
#include "lib/input/text_reader.h"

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

// Reads in to its end, piece by piece into buffer (kNumberPassBufferSize
// characters), and records each piece's number in look_ahead, which is
// emptied first. Returns false as soon as the file holds more pieces than
// the list can take, counted both as this pass cuts the lines and as the
// page pass will cut them at its smaller buffer; the pass has then stopped.
// A read error ends the pass like the end of the data; in.failed() tells
// them apart.
bool collect_numbers(TextReader& in, char* buffer, LookAhead& look_ahead);

// What the number pass of a study site found.
struct StudyNumbers {
  bool too_many = false;  // more lines than the list takes
  int long_line = 0;      // the first line longer than kStudyLineLimit, counted from 1; 0: none
};

// The number pass of a study site, whose two passes cut the same pieces:
// reads in to its end, a line at a time into buffer (kStudyBufferSize
// characters), and records each line's number in look_ahead, which is
// emptied first; every number has its page. Stops at the first line that is
// too long or too many.
StudyNumbers collect_study_numbers(TextReader& in, char* buffer, LookAhead& look_ahead);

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
