// A fixed list of question numbers, as both passes keep them.
#ifndef VELMORA_LIB_INPUT_NUMBER_LIST_H_
#define VELMORA_LIB_INPUT_NUMBER_LIST_H_

#include <cstdint>

namespace velmora {

// At most kCapacity numbers, in the order appended; a question file holds at
// most kCapacity records.
struct NumberList {
  static constexpr int kCapacity = 500;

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
