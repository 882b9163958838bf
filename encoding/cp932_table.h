// The table from Unicode to code page 932, Shift_JIS as Windows writes it:
// what the pages' browsers read back as the same character.
#ifndef VELMORA_ENCODING_CP932_TABLE_H_
#define VELMORA_ENCODING_CP932_TABLE_H_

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
// Both are made by encoding/make_cp932_table.sh, into cp932_table.cpp.
extern const std::uint8_t kCp932PageOf[kCp932Pages];
extern const std::uint16_t kCp932Table[][kCp932PageSize];

}  // namespace velmora

#endif  // VELMORA_ENCODING_CP932_TABLE_H_
