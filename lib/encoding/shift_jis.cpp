#include "lib/encoding/shift_jis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "lib/base/question_file.h"
#include "lib/encoding/cp932_table.h"
#include "lib/encoding/line_encoding.h"
#include "lib/encoding/utf8.h"

namespace velmora {
namespace {

constexpr char32_t kSupplementaryFirst = 0x10000;  // the table ends here: no character beyond has a form
constexpr std::uint16_t kOneByteEnd = 0x100;
constexpr int kByteBits = 8;
constexpr unsigned kByteMask = 0xFF;
constexpr char kLineEnd = '\n';

// UTF-8, besides what utf8.h holds: the payload bits of lead bytes.
using utf8::kContinuationBits;
using utf8::kContinuationPayload;
using utf8::kContinuationTag;
constexpr unsigned char kContinuationFirst = kContinuationTag;
constexpr unsigned char kContinuationLast = kContinuationTag | kContinuationPayload;
constexpr unsigned kTwoBytePayload = 0x1F;
constexpr unsigned kThreeBytePayload = 0x0F;
constexpr unsigned kFourBytePayload = 0x07;
// Second bytes that would give an overlong form, a surrogate or a code
// point past U+10FFFF are refused by narrowing the second byte's range.
constexpr unsigned char kShortestThreeByteSecond = 0xA0;  // after 0xE0
constexpr unsigned char kBelowSurrogatesSecond = 0x9F;    // after 0xED
constexpr unsigned char kShortestFourByteSecond = 0x90;   // after 0xF0
constexpr unsigned char kLastPlaneSecond = 0x8F;          // after 0xF4
constexpr unsigned char kSurrogatesLead = 0xED;

// UTF-16: a character past U+FFFF is a high and a low surrogate.
constexpr char32_t kUtf16Bom = 0xFEFF;
constexpr std::size_t kUnitSize = 2;
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateEnd = 0xE000;
constexpr int kSurrogatePayloadBits = 10;

unsigned char byte_at(const char* text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The CP932 form of c as the table holds it: 0 for none.
std::uint16_t cp932_form(char32_t c) {
  if (c <= utf8::kAsciiEnd) return static_cast<std::uint16_t>(c);
  if (c >= kSupplementaryFirst) return 0;
  return kCp932Table[kCp932PageOf[c / kCp932PageSize]][c % kCp932PageSize];
}

// Writes the converted text into the caller's buffer and keeps the account
// of a conversion. Without a buffer it only follows the input, to tell
// whether it is well-formed: nothing is written, a character without a
// Shift_JIS form passes, and the lines are counted as the input goes by.
class ShiftJisOut {
 public:
  ShiftJisOut(char* out, std::size_t capacity) : out_(out), capacity_(capacity) {}
  ShiftJisOut() : out_(nullptr), capacity_(SIZE_MAX) {}

  // Writes as many of the n bytes at text as fit, and returns how many.
  // text may lie at or after the write position in the same buffer.
  std::size_t put_bytes(const char* text, std::size_t n) {
    const std::size_t fitting = std::min(n, capacity_ - result_.size);
    if (out_ == nullptr) {
      line_ends_ += std::count(text, text + n, kLineEnd);
    } else if (out_ + result_.size != text) {
      std::memmove(out_ + result_.size, text, fitting);
    }
    result_.size += fitting;
    return fitting;
  }

  // Writes c's Shift_JIS form. False when it has none (noted in the result)
  // or it does not fit.
  bool put_character(char32_t c) {
    if (out_ == nullptr) {
      if (c == static_cast<char32_t>(kLineEnd)) ++line_ends_;
      return true;
    }
    const std::uint16_t form = cp932_form(c);
    if (form == 0 && c != 0) {
      result_.fault = ConversionFault::kNoShiftJisForm;
      result_.code_point = c;
      result_.utf8[utf8::encode(c, result_.utf8)] = '\0';
      return false;
    }
    const std::size_t n = form < kOneByteEnd ? 1 : 2;
    if (n > capacity_ - result_.size) return false;
    if (n == 2) out_[result_.size++] = static_cast<char>(form >> kByteBits);
    out_[result_.size++] = static_cast<char>(form & kByteMask);
    return true;
  }

  // Notes a fault found in the input.
  void fault(ConversionFault fault) { result_.fault = fault; }
  ShiftJisConversion& result() { return result_; }

  // The result of a conversion that stopped: for the fault noted, or else
  // for want of room. Its line is counted in what was written, which is the
  // input up to the stop converted, LF for LF: the input itself may have
  // been written over.
  ShiftJisConversion stopped() {
    if (result_.fault == ConversionFault::kNone) result_.fault = ConversionFault::kNoRoom;
    result_.line = 1 + (out_ == nullptr ? line_ends_ : std::count(out_, out_ + result_.size, kLineEnd));
    return result_;
  }

  ShiftJisConversion done() const { return result_; }

 private:
  char* out_;  // nullptr: nothing is written
  std::size_t capacity_;
  ShiftJisConversion result_;
  long long line_ends_ = 0;  // without a buffer: the line ends passed so far
};

// The length of the run of the n bytes at text before the first byte c, or n.
std::size_t byte_run(const char* text, std::size_t n, char c) {
  const auto* found = static_cast<const char*>(std::memchr(text, c, n));
  return found == nullptr ? n : static_cast<std::size_t>(found - text);
}

// The length of the n bytes at text up to and with the first Ctrl-Z, else n.
// In UTF-8 and Shift_JIS the byte 0x1A is never part of another character.
std::size_t data_length(const char* text, std::size_t n) {
  const std::size_t before = byte_run(text, n, kCtrlZ);
  return before == n ? n : before + 1;
}

using utf8::is_continuation;

// A UTF-8 lead byte's length and payload bits, and the range its second
// byte must lie in; length 0 when it begins no character.
struct Utf8Lead {
  std::size_t length = 0;
  char32_t bits = 0;
  unsigned char second_first = kContinuationFirst;
  unsigned char second_last = kContinuationLast;
};

Utf8Lead utf8_lead(unsigned char lead) {
  Utf8Lead form;
  switch (utf8::sequence_length(lead)) {
    case 2:
      form.length = 2;
      form.bits = lead & kTwoBytePayload;
      break;
    case 3:
      form.length = 3;
      form.bits = lead & kThreeBytePayload;
      if (lead == utf8::kThreeByteFirst) form.second_first = kShortestThreeByteSecond;
      if (lead == kSurrogatesLead) form.second_last = kBelowSurrogatesSecond;
      break;
    case 4:
      form.length = 4;
      form.bits = lead & kFourBytePayload;
      if (lead == utf8::kFourByteFirst) form.second_first = kShortestFourByteSecond;
      if (lead == utf8::kFourByteLast) form.second_last = kLastPlaneSecond;
      break;
    default:
      break;  // ASCII, passed before, or a byte that begins no character
  }
  return form;
}

// Decodes the UTF-8 character at in[i] of n bytes into *c. Returns its
// length, or 0 when in[i] begins no well-formed character: a stray
// continuation byte, an overlong form, a surrogate, a code point past
// U+10FFFF, or a character cut short.
std::size_t decode_utf8(const char* in, std::size_t i, std::size_t n, char32_t* c) {
  const Utf8Lead lead = utf8_lead(byte_at(in, i));
  if (lead.length == 0 || lead.length > n - i) return 0;
  char32_t bits = lead.bits;
  for (std::size_t k = 1; k < lead.length; ++k) {
    const unsigned char next = byte_at(in, i + k);
    const bool fits = k == 1 ? next >= lead.second_first && next <= lead.second_last : is_continuation(next);
    if (!fits) return 0;
    bits = (bits << kContinuationBits) | (next & kContinuationPayload);
  }
  *c = bits;
  return lead.length;
}

ShiftJisConversion convert_utf8(const char* in, std::size_t size, ShiftJisOut& out) {
  const std::size_t n = data_length(in, size);
  std::size_t i = starts_with_mark(in, n, kUtf8Bom) ? sizeof kUtf8Bom : 0;
  while (i < n) {
    // Most of a question file is ASCII, which passes as it is.
    const std::size_t ascii = ascii_run(in + i, n - i);
    if (ascii > 0) {
      const std::size_t written = out.put_bytes(in + i, ascii);
      if (written < ascii) return out.stopped();
      i += ascii;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = decode_utf8(in, i, n, &c);
    if (length == 0) {
      out.fault(ConversionFault::kInvalidUtf8);
      out.result().byte = byte_at(in, i);
      return out.stopped();
    }
    if (!out.put_character(c)) return out.stopped();
    i += length;
  }
  return out.done();
}

// UTF-16 text: its code units in one byte order.
class Utf16Text {
 public:
  Utf16Text(const char* in, std::size_t n, bool big_endian) : in_(in), n_(n), big_endian_(big_endian) {}

  // The number of whole code units.
  std::size_t units() const { return n_ / kUnitSize; }
  bool odd() const { return n_ % kUnitSize != 0; }

  // Code unit k, below units().
  char32_t unit(std::size_t k) const {
    const std::size_t i = k * kUnitSize;
    const char32_t first = byte_at(in_, i);
    const char32_t second = byte_at(in_, i + 1);
    return big_endian_ ? (first << kByteBits) | second : (second << kByteBits) | first;
  }

 private:
  const char* in_;
  std::size_t n_;
  bool big_endian_;
};

bool is_surrogate(char32_t unit) { return unit >= kHighSurrogateFirst && unit < kSurrogateEnd; }
bool is_low_surrogate(char32_t unit) { return unit >= kLowSurrogateFirst && unit < kSurrogateEnd; }

ShiftJisConversion convert_utf16(const Utf16Text& text, ShiftJisOut& out) {
  const std::size_t units = text.units();
  std::size_t k = units > 0 && text.unit(0) == kUtf16Bom ? 1 : 0;
  for (; k < units; ++k) {
    char32_t c = text.unit(k);
    if (is_surrogate(c)) {
      const char32_t low = k + 1 < units ? text.unit(k + 1) : 0;
      if (is_low_surrogate(c) || !is_low_surrogate(low)) {
        out.fault(ConversionFault::kInvalidUtf16);
        out.result().code_point = c;
        return out.stopped();
      }
      c = kSupplementaryFirst + (((c - kHighSurrogateFirst) << kSurrogatePayloadBits) | (low - kLowSurrogateFirst));
    }
    if (!out.put_character(c)) return out.stopped();
    if (c == static_cast<char32_t>(kCtrlZ)) return out.done();
    if (c >= kSupplementaryFirst) ++k;
  }
  if (text.odd()) {
    out.fault(ConversionFault::kInvalidUtf16);
    return out.stopped();
  }
  return out.done();
}

}  // namespace

const char* encoding_name(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kShiftJis:
      return "Shift_JIS";
    case TextEncoding::kUtf8:
      return "UTF-8";
    case TextEncoding::kUtf16LittleEndian:
    case TextEncoding::kUtf16BigEndian:
      return "UTF-16";
  }
  return "Shift_JIS";
}

TextEncoding guess_encoding(const char* text, std::size_t n) {
  if (utf16_name(text, n) != nullptr) return utf16_byte_order(text, n);
  if (starts_with_mark(text, n, kUtf8Bom)) return TextEncoding::kUtf8;
  // Line by line, so that the usual file, decided by its first line, is not
  // read to its end; the data ends at a Ctrl-Z.
  for (std::size_t start = 0; start < n;) {
    const std::size_t line_end = start + byte_run(text + start, n - start, kLineEnd);
    const std::size_t data_end = start + byte_run(text + start, line_end - start, kCtrlZ);
    const std::size_t length = data_end - start;
    if (ascii_run(text + start, length) < length) {
      LineEncoding encoding;
      encoding.feed(text + start, length);
      return encoding.reads_as_utf8() ? TextEncoding::kUtf8 : TextEncoding::kShiftJis;
    }
    if (data_end < line_end) break;
    start = line_end + 1;
  }
  return TextEncoding::kShiftJis;
}

bool starts_with_byte_order_mark(const char* text, std::size_t n) {
  return starts_with_mark(text, n, kUtf8Bom) || starts_with_mark(text, n, kUtf16LittleEndianBom) ||
         starts_with_mark(text, n, kUtf16BigEndianBom);
}

TextEncoding recognise_encoding(const char* text, std::size_t n, ShiftJisConversion* broken) {
  const TextEncoding guess = guess_encoding(text, n);
  if (guess == TextEncoding::kShiftJis || starts_with_byte_order_mark(text, n)) return guess;
  const ShiftJisConversion malformed = find_malformed(guess, text, n);
  if (malformed.fault == ConversionFault::kNone) return guess;
  if (broken != nullptr) *broken = malformed;
  return TextEncoding::kShiftJis;
}

TextEncoding utf16_byte_order(const char* text, std::size_t n) {
  if (starts_with_mark(text, n, kUtf16BigEndianBom)) return TextEncoding::kUtf16BigEndian;
  if (starts_with_mark(text, n, kUtf16LittleEndianBom)) return TextEncoding::kUtf16LittleEndian;
  const char* const name = utf16_name(text, n);
  if (name != nullptr && std::strcmp(name, "UTF-16BE") == 0) return TextEncoding::kUtf16BigEndian;
  return TextEncoding::kUtf16LittleEndian;
}

namespace {

// Runs the conversion that from calls for into out.
ShiftJisConversion convert_into(TextEncoding from, const char* in, std::size_t n, ShiftJisOut& shift_jis) {
  switch (from) {
    case TextEncoding::kShiftJis: {
      const std::size_t data = data_length(in, n);
      const std::size_t written = shift_jis.put_bytes(in, data);
      return written < data ? shift_jis.stopped() : shift_jis.done();
    }
    case TextEncoding::kUtf8:
      return convert_utf8(in, n, shift_jis);
    case TextEncoding::kUtf16LittleEndian:
    case TextEncoding::kUtf16BigEndian:
      return convert_utf16(Utf16Text(in, n, from == TextEncoding::kUtf16BigEndian), shift_jis);
  }
  return shift_jis.done();
}

}  // namespace

ShiftJisConversion convert_to_shift_jis(TextEncoding from, const char* in, std::size_t n, char* out,
                                std::size_t capacity) {
  ShiftJisOut shift_jis(out, capacity);
  return convert_into(from, in, n, shift_jis);
}

ShiftJisConversion find_malformed(TextEncoding encoding, const char* text, std::size_t n) {
  ShiftJisOut follower;
  return convert_into(encoding, text, n, follower);
}

}  // namespace velmora
