// The table from Unicode to code page 932, Shift_JIS as Windows writes it:
// what the pages' browsers read back as the same character.
#ifndef VELMORA_LIB_ENCODING_CP932_TABLE_H_
#define VELMORA_LIB_ENCODING_CP932_TABLE_H_

#include <cstddef>
#include <cstdint>

namespace velmora {

// The table is cut into pages of 256 characters, U+xx00 to U+xxFF.
constexpr std::size_t kCp932Pages = 256;
constexpr std::size_t kCp932PageSize = 256;

// kCp932Table[kCp932PageOf[c / 256]][c % 256] is the CP932 form of the
// character c below U+10000: 0 when it has none, a value below 0x100 for a
// one-byte form, else the lead byte times 256 plus the trail byte. Page 0 of
// kCp932Table is empty and stands for every page without a character.
// Both are made by lib/encoding/make_cp932_table.sh, into cp932_table.cpp.
//
// Where several sequences read as one character (the NEC and IBM rows
// repeat many), the table holds the one Windows writes, which is also the
// one browsers write: a JIS X 0208 row first, then the NEC row 13 (0x87),
// then the IBM rows 0xFA to 0xFC, and the NEC-selected IBM rows 0xED and
// 0xEE last. So U+2235 is 0x81E6, not 0x879A or 0xFA5B, and U+2170 is
// 0xFA40, not 0xEEEF.
extern const std::uint8_t kCp932PageOf[kCp932Pages];
extern const std::uint16_t kCp932Table[][kCp932PageSize];

}  // namespace velmora

#endif  // VELMORA_LIB_ENCODING_CP932_TABLE_H_
