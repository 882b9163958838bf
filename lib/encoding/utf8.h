// The shape of UTF-8, as the line reading, the converter and velmora-check's
// quotes all need it: a lead byte tells how many continuation bytes
// (10xxxxxx) follow, each of which carries six more bits of the code point.
#ifndef VELMORA_LIB_ENCODING_UTF8_H_
#define VELMORA_LIB_ENCODING_UTF8_H_

#include <cstddef>

namespace velmora::utf8 {

constexpr unsigned char kAsciiEnd = 0x7F;  // one byte, the character itself, up to here

constexpr unsigned kContinuationMask = 0xC0;
constexpr unsigned kContinuationTag = 0x80;
constexpr unsigned kContinuationPayload = 0x3F;
constexpr int kContinuationBits = 6;

// The lead bytes of two, three and four bytes; 0xC0 and 0xC1 would begin
// only overlong forms, and a lead byte past 0xF4 a code point past U+10FFFF.
constexpr unsigned char kTwoByteFirst = 0xC2;
constexpr unsigned char kTwoByteLast = 0xDF;
constexpr unsigned char kThreeByteFirst = 0xE0;
constexpr unsigned char kThreeByteLast = 0xEF;
constexpr unsigned char kFourByteFirst = 0xF0;
constexpr unsigned char kFourByteLast = 0xF4;

// The length in bytes of the character that c begins: 1 for ASCII, 2 to 4
// for a lead byte, 0 for a byte that begins none (a continuation byte, or
// a lead byte of only overlong forms or code points past U+10FFFF).
constexpr std::size_t sequence_length(unsigned char c) {
  if (c <= kAsciiEnd) return 1;
  if (c < kTwoByteFirst) return 0;
  if (c <= kTwoByteLast) return 2;
  if (c <= kThreeByteLast) return 3;
  if (c <= kFourByteLast) return 4;
  return 0;
}

// True when c is a continuation byte.
constexpr bool is_continuation(unsigned char c) { return (c & kContinuationMask) == kContinuationTag; }

constexpr std::size_t kLongest = 4;  // bytes of the longest character

// Writes the code point c (at most U+10FFFF) as UTF-8 at bytes, which has
// room for kLongest, and returns how many bytes it took.
inline std::size_t encode(char32_t c, char* bytes) {
  constexpr char32_t kTwoBytesFrom = 0x80;
  constexpr char32_t kThreeBytesFrom = 0x800;
  constexpr char32_t kFourBytesFrom = 0x10000;
  constexpr char32_t kTwoBytesTag = 0xC0;
  constexpr char32_t kThreeBytesTag = 0xE0;
  constexpr char32_t kFourBytesTag = 0xF0;
  if (c < kTwoBytesFrom) {
    bytes[0] = static_cast<char>(c);
    return 1;
  }
  std::size_t n = 2;
  char32_t tag = kTwoBytesTag;
  if (c >= kFourBytesFrom) {
    n = 4;
    tag = kFourBytesTag;
  } else if (c >= kThreeBytesFrom) {
    n = 3;
    tag = kThreeBytesTag;
  }
  // The continuation bytes from the last, six bits each; the lead byte
  // carries what is left above them.
  for (std::size_t k = n - 1; k > 0; --k, c >>= kContinuationBits)
    bytes[k] = static_cast<char>(kContinuationTag | (c & kContinuationPayload));
  bytes[0] = static_cast<char>(tag | c);
  return n;
}

}  // namespace velmora::utf8

#endif  // VELMORA_LIB_ENCODING_UTF8_H_
