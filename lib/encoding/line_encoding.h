// How the bytes of a line read as Shift_JIS, the character set every page
// declares, and whether they read as UTF-8 instead.
#ifndef VELMORA_LIB_ENCODING_LINE_ENCODING_H_
#define VELMORA_LIB_ENCODING_LINE_ENCODING_H_

#include <cstddef>

namespace velmora {

// Byte order marks that editors put at the start of a file.
constexpr unsigned char kUtf8Bom[] = {0xEF, 0xBB, 0xBF};
constexpr unsigned char kUtf16LittleEndianBom[] = {0xFF, 0xFE};
constexpr unsigned char kUtf16BigEndianBom[] = {0xFE, 0xFF};

// True when the n bytes at text begin with the given mark.
template <std::size_t kSize>
bool starts_with_mark(const char* text, std::size_t n, const unsigned char (&mark)[kSize]) {
  if (n < kSize) return false;
  for (std::size_t i = 0; i < kSize; ++i)
    if (static_cast<unsigned char>(text[i]) != mark[i]) return false;
  return true;
}

// When the n bytes at text begin as UTF-16 does, with its byte order mark
// or, without one, with two ASCII characters in either byte order: the
// name iconv reads it by ("UTF-16", "UTF-16LE" or "UTF-16BE"); else nullptr.
const char* utf16_name(const char* text, std::size_t n);

// The half-width katakana: the one-byte characters of Shift_JIS past ASCII.
constexpr unsigned char kKatakanaFirst = 0xA1;
constexpr unsigned char kKatakanaLast = 0xDF;

// True when c is the first byte of a two-byte Shift_JIS character.
bool is_shift_jis_lead(unsigned char c);

// The length in bytes of the character that starts with c when the text is
// read as Shift_JIS: 2 for a lead byte, else 1. Used to cut quotes between
// characters.
std::size_t shift_jis_length(unsigned char c);

// Follows one line, fed piece by piece, as Shift_JIS and as UTF-8 at once.
// A character may run across the boundary of two pieces of one line.
class LineEncoding {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Forgets the line before; the next feed() is the start of a line.
  void start_line();

  // Reads the n bytes at piece, the next part of the line. Returns the
  // offset within piece of the first byte that is no Shift_JIS character
  // (a lead byte whose second byte is missing or out of range, a lead byte
  // of a row without characters, or a byte that no character begins with),
  // or kNone.
  std::size_t feed(const char* piece, std::size_t n);

  // True when the line so far holds a character of more than one byte,
  // every byte of it reads as UTF-8, and Shift_JIS does not read it as well:
  // two-byte UTF-8 sequences alone are also sound half-width katakana (C3 BD
  // is both "ý" and "ﾃｽ"), so such a line counts as UTF-8 only when it is no
  // Shift_JIS. Japanese in UTF-8 takes three bytes a character.
  bool reads_as_utf8() const { return utf8_valid_ && utf8_multibyte_ && (utf8_long_ || !shift_jis_valid_); }

 private:
  // Reads c as Shift_JIS. Returns how far back from c the first byte that is
  // no character lies: 1 for a lead byte before c without its trail byte, 0
  // for c itself; -1 when both are sound.
  int take_shift_jis(unsigned char c);
  // Takes piece[i] as Shift_JIS, and keeps in *invalid the offset of the
  // piece's first byte that is no character.
  void take_shift_jis_at(const char* piece, std::size_t i, std::size_t* invalid);
  void take_utf8(unsigned char c);

  bool sjis_lead_pending_ = false;  // the last byte fed was a lead byte
  bool empty_row_pending_ = false;  // ... of a row without characters
  int utf8_continuations_ = 0;      // bytes still due in the current UTF-8 sequence
  bool utf8_valid_ = true;
  bool utf8_multibyte_ = false;
  bool utf8_long_ = false;         // a sequence of three or more bytes
  bool shift_jis_valid_ = true;    // no byte so far was a Shift_JIS fault
};

// The length of the run of ASCII bytes that the n bytes at text begin with.
std::size_t ascii_run(const char* text, std::size_t n);

// The length of the first run of non-ASCII UTF-8 characters among the n
// bytes at text, cut at a character boundary to at most max bytes, and its
// offset in *start; 0 when there is none.
std::size_t utf8_run(const char* text, std::size_t n, std::size_t max, std::size_t* start);

}  // namespace velmora

#endif  // VELMORA_LIB_ENCODING_LINE_ENCODING_H_
