/*
 * Fills a fixed list with the pieces' numbers in file order, then answers from it which number
 * ends the file and which follows a position.
 */
#include "input/number_pass.h"

namespace velmora {

bool NumberList::append(std::int32_t number) {
  if (count == kCapacity) return false;
  entries[count++] = number;
  return true;
}

bool collect_numbers(TextReader& in, char* buffer, NumberList& numbers) {
  numbers.count = 0;
  while (read_piece(in, buffer, kNumberPassBufferSize) != 0) {
    if (!numbers.append(piece_number(buffer))) return false;
  }
  return true;
}

bool is_last_question(const QuestionRecord& record, const NumberList& numbers) {
  return numbers.count == 0 || record.q_number == numbers.entries[numbers.count - 1];
}

std::optional<std::int32_t> next_number(const NumberList& numbers, int index) {
  // With three entries, index 1 gives entries[2], while index 2 gives nothing.
  if (index < 0 || index + 1 >= numbers.count) return std::nullopt;
  return numbers.entries[index + 1];
}

}  // namespace velmora
