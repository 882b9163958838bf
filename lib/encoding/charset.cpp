#include "lib/encoding/charset.h"

#include <cstdint>
#include <cstring>

#include "lib/encoding/cp932_table.h"
#include "lib/encoding/line_encoding.h"
#include "lib/encoding/shift_jis.h"
#include "lib/encoding/utf8.h"

namespace velmora::check {
namespace {

constexpr unsigned kByteBits = 8;

// The characters of code page 932 by their Shift_JIS form: the shared table
// read backwards, once. Where two characters share one form (WAVE DASH and
// FULLWIDTH TILDE, say), the lower one is kept, which is how browsers read
// the pages' Shift_JIS.
class ShiftJisCharacters {
 public:
  // Fills the table. Until then every form reads as no character.
  void build() {
    for (std::uint32_t page = 0; page < kCp932Pages; ++page) {
      // Page 0 of the table stands for every page without a character.
      const std::uint8_t forms = kCp932PageOf[page];
      if (forms == 0) continue;
      for (std::uint32_t k = 0; k < kCp932PageSize; ++k) {
        const std::uint16_t form = kCp932Table[forms][k];
        std::uint16_t* slot = nullptr;
        if (form >= kTwoByteStart)
          slot = &two_byte_[form - kTwoByteStart];
        else if (form >= kKatakanaFirst && form <= kKatakanaLast)
          slot = &kana_[form - kKatakanaFirst];
        if (slot != nullptr && *slot == 0) *slot = static_cast<std::uint16_t>(page << kByteBits | k);
      }
    }
  }

  // The character of the Shift_JIS form lead * 256 + trail (or of the one
  // byte lead, with trail 0), or 0 when code page 932 has none.
  std::uint16_t of(unsigned char lead, unsigned char trail) const {
    if (lead >= kKatakanaFirst && lead <= kKatakanaLast) return kana_[lead - kKatakanaFirst];
    return two_byte_[((lead << kByteBits) | trail) - kTwoByteStart];
  }

 private:
  static constexpr unsigned kTwoByteStart = 0x8000;  // below every two-byte form, whose lead is 0x81 or more
  static constexpr unsigned kTwoByteEnd = 0x10000;   // past the last form, lead 0xFF
  std::uint16_t two_byte_[kTwoByteEnd - kTwoByteStart] = {};
  std::uint16_t kana_[kKatakanaLast - kKatakanaFirst + 1] = {};
};

// Built on first use only, since velmora itself never needs it. A plain
// flag will do: both programs run on one thread, and a guarded static would
// tie velmora-check to the shared C++ runtime.
ShiftJisCharacters characters_by_form;
bool characters_built = false;

const ShiftJisCharacters& shift_jis_characters() {
  if (!characters_built) {
    characters_by_form.build();
    characters_built = true;
  }
  return characters_by_form;
}

// Appends to a zero-terminated text of at most capacity bytes; a piece that
// does not fit whole is left out, and so is everything after it.
class TextWriter {
 public:
  TextWriter(char* out, std::size_t capacity) : out_(out), capacity_(capacity) { out_[0] = '\0'; }

  bool put(const char* bytes, std::size_t n) {
    if (full_ || size_ + n >= capacity_) {
      full_ = true;
      return false;
    }
    std::memcpy(out_ + size_, bytes, n);
    size_ += n;
    out_[size_] = '\0';
    return true;
  }

  bool put_utf8(std::uint16_t c) {
    char bytes[utf8::kLongest];
    const std::size_t n = utf8::encode(c, bytes);
    return put(bytes, n);
  }

  // A byte of no character, as a quote writes a control byte.
  bool put_escaped(unsigned char byte) { return put(escaped_byte(byte).text, EscapedByte::kSize); }

 private:
  char* out_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  bool full_ = false;
};

}  // namespace

EscapedByte escaped_byte(unsigned char byte) {
  static const char kHex[] = "0123456789ABCDEF";
  constexpr unsigned kNibble = 4;
  constexpr unsigned kNibbleMask = 0xF;
  return {{'\\', 'x', kHex[byte >> kNibble], kHex[byte & kNibbleMask]}};
}

void shift_jis_to_utf8(const char* text, char* out, std::size_t capacity) {
  TextWriter writer(out, capacity);
  const ShiftJisCharacters& characters = shift_jis_characters();
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
    if (*p <= utf8::kAsciiEnd) {
      if (!writer.put(reinterpret_cast<const char*>(p), 1)) return;
      ++p;
      continue;
    }
    const bool two_bytes = is_shift_jis_lead(*p) && p[1] != 0;
    const std::uint16_t c = characters.of(p[0], two_bytes ? p[1] : 0);
    if (c == 0) {
      // Not a character: each of its bytes is shown as a code.
      if (!writer.put_escaped(*p)) return;
      ++p;
      continue;
    }
    if (!writer.put_utf8(c)) return;
    p += two_bytes ? 2 : 1;
  }
}

void utf8_to_shift_jis(const char* text, char* out, std::size_t capacity) {
  const ShiftJisConversion conversion = convert_to_shift_jis(TextEncoding::kUtf8, text, std::strlen(text), out, capacity - 1);
  out[conversion.size] = '\0';
}

}  // namespace velmora::check
