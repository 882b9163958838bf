// Lists what the converter writes for every character below U+10000 that
// has a Shift_JIS form, one line each: the code point and the bytes, in hex
// ("3042 82A0"). The browser test decodes each with the browser's own
// Shift_JIS decoder.
#include <cstdio>
#include <cstring>

#include "lib/encoding/shift_jis.h"

namespace {

constexpr char32_t kFirstNonAscii = 0x80;
constexpr char32_t kEnd = 0x10000;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateEnd = 0xE000;

}  // namespace

int main() {
  for (char32_t c = kFirstNonAscii; c < kEnd; ++c) {
    if (c >= kSurrogateFirst && c < kSurrogateEnd) continue;
    // A blank first, so that U+FEFF is not taken for a byte order mark.
    const char units[4] = {0, ' ', static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
    char out[3];
    const velmora::ShiftJisConversion result =
        velmora::convert_to_shift_jis(velmora::TextEncoding::kUtf16BigEndian, units, sizeof units, out, sizeof out);
    if (result.fault != velmora::ConversionFault::kNone) continue;
    std::printf("%04X ", static_cast<unsigned>(c));
    for (std::size_t i = 1; i < result.size; ++i) std::printf("%02X", static_cast<unsigned char>(out[i]));
    std::printf("\n");
  }
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
