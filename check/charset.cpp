#include "check/charset.h"

#include <cstring>

namespace velmora::check {

// Stand-ins until the code page 932 table is shared: they copy.
void shift_jis_to_utf8(const char* text, char* out, std::size_t capacity) {
  std::strncpy(out, text, capacity - 1);
  out[capacity - 1] = '\0';
}

void utf8_to_shift_jis(const char* text, char* out, std::size_t capacity) {
  std::strncpy(out, text, capacity - 1);
  out[capacity - 1] = '\0';
}

}  // namespace velmora::check
