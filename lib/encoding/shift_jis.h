// Question files saved as UTF-8 or UTF-16: recognising them, and turning
// them into the Shift_JIS (code page 932) that every page declares. No heap:
// the text is converted into a buffer the caller owns, or in place.
#ifndef VELMORA_LIB_ENCODING_SHIFT_JIS_H_
#define VELMORA_LIB_ENCODING_SHIFT_JIS_H_

#include <cstddef>

#include "lib/encoding/utf8.h"

namespace velmora {

enum class TextEncoding {
  kShiftJis,
  kUtf8,
  kUtf16LittleEndian,  // what Windows calls "Unicode"
  kUtf16BigEndian,
};

// "Shift_JIS", "UTF-8" or "UTF-16", as a teacher's editor names them.
const char* encoding_name(TextEncoding encoding);

struct ShiftJisConversion;  // below: the account of a conversion

// What the start of the n bytes at text suggests, by velmora-check's rule:
// UTF-16 when they begin with its byte order mark or, without one, with two
// ASCII characters of it (see utf16_name); UTF-8 when they begin with its
// mark, or when the first line that holds other than ASCII reads as UTF-8
// (see LineEncoding::reads_as_utf8); else Shift_JIS, which an ASCII text
// also is. Reads no further than that first line, or a Ctrl-Z before it.
TextEncoding guess_encoding(const char* text, std::size_t n);

// True when the n bytes at text begin with the byte order mark of UTF-8 or
// of UTF-16 in either byte order.
bool starts_with_byte_order_mark(const char* text, std::size_t n);

// How the n bytes at text are read: as the byte order mark says; without
// one, as guess_encoding guesses only when the text is well-formed in that
// encoding up to its end or a Ctrl-Z (see find_malformed), else as
// Shift_JIS. So a Shift_JIS file is never taken for broken UTF-8 because a
// line of it happens to look like UTF-8, nor is a file cut short in the
// middle of a character. When the guess is not taken for that, *broken
// (where given) is told where the text breaks off, as find_malformed tells
// it; else it is left as it was.
TextEncoding recognise_encoding(const char* text, std::size_t n, ShiftJisConversion* broken = nullptr);

// The byte order of the n bytes at text read as UTF-16: the one its byte
// order mark says; without one, big-endian when the text begins with two
// ASCII characters in that order, else little-endian.
TextEncoding utf16_byte_order(const char* text, std::size_t n);

// Why a conversion stopped.
enum class ConversionFault {
  kNone,
  kNoShiftJisForm,  // a character that Shift_JIS cannot hold
  kInvalidUtf8,     // a byte that is no part of a UTF-8 character
  kInvalidUtf16,    // half a surrogate pair, or an odd last byte
  kNoRoom,          // the converted text does not fit the output buffer
};

// The most bytes a file takes for one byte of the Shift_JIS it converts to:
// three, for a half-width katakana in UTF-8 (two in UTF-16). A file whose
// Shift_JIS fits n bytes fits n * kMostBytesPerShiftJisByte bytes as saved,
// with its byte order mark besides.
constexpr std::size_t kMostBytesPerShiftJisByte = 3;

// What a conversion did. A fault leaves in out what was converted before it.
struct ShiftJisConversion {
  ConversionFault fault = ConversionFault::kNone;
  std::size_t size = 0;     // bytes written to out
  long long line = 0;       // a fault's line, from 1, as an editor counts it (by LF)
  char32_t code_point = 0;  // kNoShiftJisForm: the character; kInvalidUtf16: the code unit
  char utf8[utf8::kLongest + 1] = {};  // kNoShiftJisForm: the character as UTF-8, zero-terminated
  unsigned char byte = 0;   // kInvalidUtf8: the byte that begins no well-formed character
};

// Converts the n bytes at in, encoded as from, to Shift_JIS at out, at most
// capacity bytes; a byte order mark at the start is dropped. Line ends and
// every ASCII byte stay as they are. Shift_JIS input is copied unchanged.
// A Ctrl-Z ends a question file's data, as velmora reads it, so the
// conversion ends with it and what follows is left out. Never writes more
// bytes than it has read, so out may be in itself (a conversion in place);
// otherwise the two must not overlap.
ShiftJisConversion convert_to_shift_jis(TextEncoding from, const char* in, std::size_t n, char* out,
                                std::size_t capacity);

// Where the n bytes at text stop being well-formed in encoding, up to their
// end or a Ctrl-Z, as convert_to_shift_jis would report it: kInvalidUtf8
// with its byte, or kInvalidUtf16 with its code unit (0 for an odd last
// byte), and the line; kNone when they are well-formed throughout, which
// Shift_JIS always is. A character without a Shift_JIS form is no fault
// here. Writes nothing; its size is of no meaning.
ShiftJisConversion find_malformed(TextEncoding encoding, const char* text, std::size_t n);

}  // namespace velmora

#endif  // VELMORA_LIB_ENCODING_SHIFT_JIS_H_
