// Text between the two character sets a report may be printed in: the
// question file's Shift_JIS and the UTF-8 of the catalogue and of most
// consoles outside Windows.
#ifndef VELMORA_LIB_ENCODING_CHARSET_H_
#define VELMORA_LIB_ENCODING_CHARSET_H_

#include <cstddef>

namespace velmora::check {

// A byte that is no character, as a quote shows it: \xNN, in capitals.
struct EscapedByte {
  static constexpr std::size_t kSize = 4;
  char text[kSize];
};
EscapedByte escaped_byte(unsigned char byte);

// Writes the zero-terminated Shift_JIS text to out as UTF-8, zero-terminated,
// in at most capacity bytes (cut between two characters when it does not
// fit). A byte that is no Shift_JIS character is written as \xNN.
void shift_jis_to_utf8(const char* text, char* out, std::size_t capacity);

// Writes the zero-terminated UTF-8 text to out as Shift_JIS (code page 932),
// zero-terminated, in at most capacity bytes. Meant for the catalogue, every
// character of which Shift_JIS holds (a test holds it to that): the text
// stops before any other.
void utf8_to_shift_jis(const char* text, char* out, std::size_t capacity);

}  // namespace velmora::check

#endif  // VELMORA_LIB_ENCODING_CHARSET_H_
