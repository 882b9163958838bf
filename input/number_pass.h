// The number pass: every piece's number, in file order, read before any page
// is written so that an answer page can link to the question after it.
#ifndef VELMORA_INPUT_NUMBER_PASS_H_
#define VELMORA_INPUT_NUMBER_PASS_H_

#include <cstdint>
#include <optional>

#include "input/question_record.h"
#include "input/text_reader.h"

namespace velmora {

// A fixed list of question numbers; a question file holds at most
// kCapacity records.
struct NumberList {
  static constexpr int kCapacity = 500;

  // Appends number; returns false, leaving the list as it was, when full.
  bool append(std::int32_t number);

  std::int32_t entries[kCapacity] = {};
  int count = 0;  // entries filled, from index 0
};

// Reads in to its end, piece by piece into buffer (kNumberPassBufferSize
// characters), and appends each piece's number to numbers, which is emptied
// first. Returns false as soon as the file holds more pieces than numbers
// can take; the pass has then stopped. A read error ends the pass like the
// end of the data; in.failed() tells them apart.
bool collect_numbers(TextReader& in, char* buffer, NumberList& numbers);

// True when record's number equals the last number of the list, or when the
// list is empty. Numbers are compared, not positions.
bool is_last_question(const QuestionRecord& record, const NumberList& numbers);

// The number that follows position index of the page pass, or nothing when
// that position lies beyond the filled entries.
std::optional<std::int32_t> next_number(const NumberList& numbers, int index);

}  // namespace velmora

#endif  // VELMORA_INPUT_NUMBER_PASS_H_
