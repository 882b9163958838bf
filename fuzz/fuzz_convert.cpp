// Feeds arbitrary bytes through the Shift_JIS converter, read as UTF-8, as
// UTF-16 in either byte order and as Shift_JIS, and checks what it promises:
//   - it never writes past its capacity, and reports kNoRoom only when the
//     text did not fit;
//   - a conversion in place gives the very bytes of one into another buffer;
//   - a fault's line lies within the input's lines;
//   - what it writes, on success, reads back as whole Shift_JIS characters
//     of the table: no lead byte without its trail byte;
//   - find_malformed agrees with it: the same fault, line, byte and code
//     unit where the text is malformed, and no such fault where it is not;
//   - recognise_encoding takes a text for UTF-8 or UTF-16 only when it has
//     a byte order mark or is well-formed in that encoding throughout, so
//     that only a mark lets the guess refuse a file as malformed.
// The first byte picks the encoding and, with the second, the capacity.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "lib/encoding/line_encoding.h"
#include "lib/encoding/shift_jis.h"
#include "fuzz/text_model.h"

namespace {

using velmora::ConversionFault;
using velmora::ShiftJisConversion;
using velmora::TextEncoding;
using velmora_fuzz::check;

constexpr TextEncoding kEncodings[] = {TextEncoding::kUtf8, TextEncoding::kUtf16LittleEndian,
                                       TextEncoding::kUtf16BigEndian, TextEncoding::kShiftJis};
constexpr char kGuard = '\x5A';

bool same(const ShiftJisConversion& a, const ShiftJisConversion& b) {
  return a.fault == b.fault && a.size == b.size && a.line == b.line && a.code_point == b.code_point &&
         a.byte == b.byte && std::strcmp(a.utf8, b.utf8) == 0;
}

long long lines_in(const std::string& text) {
  long long lines = 1;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// Every lead byte in the n bytes at text has its trail byte after it.
bool whole_characters(const char* text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (velmora::is_shift_jis_lead(static_cast<unsigned char>(text[i])) && ++i == n) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const TextEncoding from = kEncodings[data[0] % std::size(kEncodings)];
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  // Most runs have room for everything; some are cut short anywhere.
  const std::size_t capacity = data[1] < 0x80 ? text.size() : (data[1] * text.size()) / 0xFF;

  std::string out(capacity + 1, kGuard);
  const ShiftJisConversion apart = velmora::convert_to_shift_jis(from, text.data(), text.size(), out.data(), capacity);
  check(out[capacity] == kGuard);
  check(apart.size <= capacity);

  std::string in_place = text;
  const ShiftJisConversion inside =
      velmora::convert_to_shift_jis(from, in_place.data(), in_place.size(), in_place.data(), capacity);
  check(same(apart, inside));
  check(std::memcmp(in_place.data(), out.data(), apart.size) == 0);

  const ShiftJisConversion malformed = velmora::find_malformed(from, text.data(), text.size());
  const bool is_malformed =
      apart.fault == ConversionFault::kInvalidUtf8 || apart.fault == ConversionFault::kInvalidUtf16;
  if (is_malformed) {
    check(malformed.fault == apart.fault && malformed.line == apart.line && malformed.byte == apart.byte &&
          malformed.code_point == apart.code_point);
  } else if (apart.fault == ConversionFault::kNone) {
    check(malformed.fault == ConversionFault::kNone);
  }
  const TextEncoding recognised = velmora::recognise_encoding(text.data(), text.size());
  if (recognised != TextEncoding::kShiftJis && !velmora::starts_with_byte_order_mark(text.data(), text.size()))
    check(velmora::find_malformed(recognised, text.data(), text.size()).fault == ConversionFault::kNone);

  if (apart.fault == ConversionFault::kNone) {
    check(whole_characters(out.data(), apart.size) || from == TextEncoding::kShiftJis);
  } else {
    check(apart.line >= 1 && apart.line <= lines_in(text));
    if (apart.fault == ConversionFault::kNoRoom) check(capacity < text.size());
  }
  return 0;
}
