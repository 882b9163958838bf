#include "lib/encoding/line_encoding.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lib/encoding/utf8.h"

namespace velmora {
namespace {

// Shift_JIS as the pages' browsers read it: one-byte characters are ASCII
// and the half-width katakana; a two-byte character is a lead byte and a
// trail byte.
using utf8::kAsciiEnd;
constexpr unsigned char kLeadFirst = 0x81;
constexpr unsigned char kLeadMiddleEnd = 0x9F;
constexpr unsigned char kLeadUpperFirst = 0xE0;
constexpr unsigned char kLeadLast = 0xFC;
constexpr unsigned char kTrailFirst = 0x40;
constexpr unsigned char kTrailGap = 0x7F;  // the one byte inside the range that is no trail byte
constexpr unsigned char kTrailLast = 0xFC;

using utf8::is_continuation;

// Lead bytes of rows that hold no character at all, in JIS X 0208 and in
// the extensions that browsers read.
constexpr unsigned char kEmptyRowLeads[] = {0x85, 0x86, 0xEB, 0xEC, 0xEF};

constexpr bool is_trail(unsigned char c) { return c >= kTrailFirst && c <= kTrailLast && c != kTrailGap; }

constexpr bool is_single(unsigned char c) {
  return c <= kAsciiEnd || (c >= kKatakanaFirst && c <= kKatakanaLast);
}

constexpr bool is_lead(unsigned char c) {
  return (c >= kLeadFirst && c <= kLeadMiddleEnd) || (c >= kLeadUpperFirst && c <= kLeadLast);
}

// What each byte may be in Shift_JIS, worked out once from the ranges
// above, so that a byte of Japanese text costs one look-up instead of a
// dozen comparisons.
enum ShiftJisRole : unsigned char {
  kSingleRole = 1,      // a character of its own
  kLeadRole = 2,        // the first byte of a two-byte character
  kEmptyRowRole = 4,    // ... of a row without characters
  kTrailRole = 8,       // may be the second byte
};

struct ShiftJisRoles {
  static constexpr int kBytes = 256;
  unsigned char of[kBytes] = {};
};

constexpr ShiftJisRoles shift_jis_roles() {
  ShiftJisRoles roles;
  for (int i = 0; i < ShiftJisRoles::kBytes; ++i) {
    const auto c = static_cast<unsigned char>(i);
    roles.of[i] = static_cast<unsigned char>((is_single(c) ? kSingleRole : 0) | (is_lead(c) ? kLeadRole : 0) |
                                             (is_trail(c) ? kTrailRole : 0));
  }
  for (const unsigned char lead : kEmptyRowLeads) roles.of[lead] |= kEmptyRowRole;
  return roles;
}

constexpr ShiftJisRoles kShiftJisRoles = shift_jis_roles();

// The length of the run of whole characters at text that Shift_JIS reads
// without a fault: sound two-byte ones and one-byte characters. English
// between Japanese is passed a run of ASCII at a time, which is looked for
// only when the next byte is ASCII too.
std::size_t sound_shift_jis_run(const char* text, std::size_t n) {
  const auto role_at = [text](std::size_t i) { return kShiftJisRoles.of[static_cast<unsigned char>(text[i])]; };
  const auto is_ascii = [text](std::size_t i) { return static_cast<unsigned char>(text[i]) <= kAsciiEnd; };
  std::size_t i = 0;
  while (i < n) {
    const unsigned char role = role_at(i);
    if ((role & (kLeadRole | kEmptyRowRole)) == kLeadRole && i + 1 < n && (role_at(i + 1) & kTrailRole) != 0) {
      i += 2;
    } else if ((role & kSingleRole) == 0) {
      break;
    } else if (is_ascii(i) && i + 1 < n && is_ascii(i + 1)) {
      i += ascii_run(text + i, n - i);
    } else {
      ++i;
    }
  }
  return i;
}

// Continuation bytes that follow the UTF-8 lead byte c, or -1 when c can
// begin no UTF-8 character.
int utf8_continuations(unsigned char c) { return static_cast<int>(utf8::sequence_length(c)) - 1; }

}  // namespace

const char* utf16_name(const char* text, std::size_t n) {
  if (starts_with_mark(text, n, kUtf16LittleEndianBom) || starts_with_mark(text, n, kUtf16BigEndianBom))
    return "UTF-16";
  constexpr std::size_t kTwoCharacters = 4;
  if (n < kTwoCharacters) return nullptr;
  const auto ascii = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= kAsciiEnd; };
  if (ascii(text[0]) && text[1] == '\0' && ascii(text[2]) && text[3] == '\0') return "UTF-16LE";
  if (text[0] == '\0' && ascii(text[1]) && text[2] == '\0' && ascii(text[3])) return "UTF-16BE";
  return nullptr;
}

bool is_shift_jis_lead(unsigned char c) { return is_lead(c); }

std::size_t shift_jis_length(unsigned char c) { return is_shift_jis_lead(c) ? 2 : 1; }

void LineEncoding::start_line() { *this = LineEncoding(); }

int LineEncoding::take_shift_jis(unsigned char c) {
  const unsigned char role = kShiftJisRoles.of[c];
  int broken = -1;
  if (sjis_lead_pending_) {
    sjis_lead_pending_ = false;
    if ((role & kTrailRole) != 0) return empty_row_pending_ ? 1 : -1;
    broken = 1;  // c is read afresh, as a browser does
  }
  if ((role & kLeadRole) != 0) {
    sjis_lead_pending_ = true;
    empty_row_pending_ = (role & kEmptyRowRole) != 0;
  } else if ((role & kSingleRole) == 0 && broken < 0) {
    broken = 0;
  }
  return broken;
}

void LineEncoding::take_utf8(unsigned char c) {
  if (utf8_continuations_ > 0) {
    if (is_continuation(c)) {
      --utf8_continuations_;
      return;
    }
    utf8_valid_ = false;
    utf8_continuations_ = 0;
  }
  const int due = utf8_continuations(c);
  if (due < 0) utf8_valid_ = false;
  if (due > 0) {
    utf8_multibyte_ = true;
    if (due > 1) utf8_long_ = true;
    utf8_continuations_ = due;
  }
}

void LineEncoding::take_shift_jis_at(const char* piece, std::size_t i, std::size_t* invalid) {
  const int back = take_shift_jis(static_cast<unsigned char>(piece[i]));
  if (back < 0) return;
  shift_jis_valid_ = false;
  if (*invalid == kNone) *invalid = i >= static_cast<std::size_t>(back) ? i - back : 0;
}

std::size_t LineEncoding::feed(const char* piece, std::size_t n) {
  std::size_t invalid = kNone;
  std::size_t i = 0;
  for (; i < n && utf8_valid_; ++i) {
    // ASCII changes nothing while no character is half read, and most of a
    // question file is ASCII. Japanese comes in runs of characters, so the
    // ASCII after one is looked for only when the next byte is ASCII.
    if (static_cast<unsigned char>(piece[i]) <= kAsciiEnd && !sjis_lead_pending_ && utf8_continuations_ == 0) {
      i += ascii_run(piece + i, n - i);
      if (i == n) break;
    }
    // A byte that no UTF-8 character begins with, as the first of most
    // Shift_JIS characters is, ends the UTF-8 reading before it is taken.
    if (utf8_continuations_ == 0 && utf8_continuations(static_cast<unsigned char>(piece[i])) < 0) {
      utf8_valid_ = false;
      break;
    }
    take_shift_jis_at(piece, i, &invalid);
    take_utf8(static_cast<unsigned char>(piece[i]));
  }
  // A line that is no UTF-8 stays none, so from here on Shift_JIS alone is
  // followed, and the characters it reads without a fault, which a
  // Shift_JIS file is made of, change nothing.
  while (i < n) {
    if (!sjis_lead_pending_) i += sound_shift_jis_run(piece + i, n - i);
    if (i == n) break;
    take_shift_jis_at(piece, i++, &invalid);
  }
  return invalid;
}

#if defined(__SSE2__)

// The processor tests sixteen bytes at once: the top bit of each byte, set
// past ASCII, is one bit of a mask.
std::size_t ascii_run(const char* text, std::size_t n) {
  constexpr std::size_t kChunk = 16;
  constexpr std::size_t kBlock = 4 * kChunk;
  const auto high_bits = [text](std::size_t at) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at))));
  };
  std::size_t i = 0;
  // Most of a line is ASCII: four chunks are tested at once until a block
  // holds another byte, then the chunks of that block one by one.
  for (; i + kBlock <= n; i += kBlock) {
    const __m128i* const block = reinterpret_cast<const __m128i*>(text + i);
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                                     _mm_or_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
    if (_mm_movemask_epi8(any) != 0) break;
  }
  for (; i + kChunk <= n; i += kChunk)
    if (const unsigned high = high_bits(i); high != 0) return i + static_cast<std::size_t>(__builtin_ctz(high));
  if (i == n) return n;
  // The last bytes are tested as the chunk that ends with them, when there
  // is one; the bytes before i in it are ASCII already.
  if (n >= kChunk) {
    const unsigned high = high_bits(n - kChunk) >> (kChunk - (n - i));
    return high != 0 ? i + static_cast<std::size_t>(__builtin_ctz(high)) : n;
  }
  while (i < n && static_cast<unsigned char>(text[i]) <= kAsciiEnd) ++i;
  return i;
}

#else

std::size_t ascii_run(const char* text, std::size_t n) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  // Most of a line is ASCII: eight words are tested at once until a block
  // holds another byte, then the words and bytes of that block one by one.
  constexpr std::size_t kWordsPerBlock = 8;
  constexpr std::size_t kBlockSize = kWordsPerBlock * sizeof(std::uint64_t);
  std::size_t i = 0;
  for (std::uint64_t block[kWordsPerBlock] = {}; i + kBlockSize <= n; i += kBlockSize) {
    std::memcpy(block, text + i, kBlockSize);
    const std::uint64_t any = std::accumulate(std::begin(block), std::end(block), std::uint64_t{0}, std::bit_or<>());
    if ((any & kHighBits) != 0) break;
  }
  for (std::uint64_t word = 0; i + sizeof word <= n; i += sizeof word) {
    std::memcpy(&word, text + i, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (i < n && static_cast<unsigned char>(text[i]) <= kAsciiEnd) ++i;
  return i;
}

#endif

std::size_t utf8_run(const char* text, std::size_t n, std::size_t max, std::size_t* start) {
  const std::size_t i = ascii_run(text, n);
  *start = i;
  std::size_t end = i;
  while (end < n && static_cast<unsigned char>(text[end]) > kAsciiEnd) {
    std::size_t next = end + 1;
    while (next < n && is_continuation(static_cast<unsigned char>(text[next]))) ++next;
    if (next - i > max) break;
    end = next;
  }
  return end - i;
}

}  // namespace velmora
