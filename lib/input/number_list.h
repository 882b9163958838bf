// A fixed list of question numbers, as both passes keep them.
#ifndef VELMORA_LIB_INPUT_NUMBER_LIST_H_
#define VELMORA_LIB_INPUT_NUMBER_LIST_H_

#include <cstdint>

#include "lib/base/question_file.h"

namespace velmora {

// At most kCapacity numbers, in the order appended: as many as a question
// file may hold records.
struct NumberList {
  static constexpr int kCapacity = kMostQuestions;

  // Appends number; returns false, leaving the list as it was, when full.
  bool append(std::int32_t number) {
    if (count == kCapacity) return false;
    entries[count++] = number;
    return true;
  }

  std::int32_t entries[kCapacity] = {};
  int count = 0;  // entries filled, from index 0
};

}  // namespace velmora

#endif  // VELMORA_LIB_INPUT_NUMBER_LIST_H_
