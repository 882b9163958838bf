/*
 * Looks up which question an answer page leads on to, by the record's position in the look-ahead's
 * filled lists.
 */
#include "lib/input/number_pass.h"

namespace velmora {

bool is_last_question(const QuestionRecord& record, const LookAhead& look_ahead) {
  const NumberList& numbers = look_ahead.chk_q_number;
  return numbers.count == 0 || record.q_number == numbers.entries[numbers.count - 1];
}

std::optional<std::int32_t> next_number(const LookAhead& look_ahead, int index) {
  const int next = index + 1;
  // Index -1 would pass the other tests and give entry 0, so negatives are refused first.
  if (index < 0 || next >= look_ahead.chk_q_number.count || !look_ahead.has_page[next]) return std::nullopt;
  return look_ahead.chk_q_number.entries[next];
}

std::optional<std::int32_t> next_page_number(const LookAhead& look_ahead, const QuestionRecord& record,
                                             int index) {
  // With numbers 1, 5, 3, 5, the record at index 1 already counts as last and gets nothing.
  if (is_last_question(record, look_ahead)) return std::nullopt;
  return next_number(look_ahead, index);
}

}  // namespace velmora
