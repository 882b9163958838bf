// The shape of UTF-8, as the line reading and the converter both need it: a
// lead byte tells how many continuation bytes (10xxxxxx) follow, each of
// which carries six more bits of the code point.
#ifndef VELMORA_ENCODING_UTF8_H_
#define VELMORA_ENCODING_UTF8_H_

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

// True when c is a continuation byte.
constexpr bool is_continuation(unsigned char c) { return (c & kContinuationMask) == kContinuationTag; }

}  // namespace velmora::utf8

#endif  // VELMORA_ENCODING_UTF8_H_
