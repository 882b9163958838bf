#include "lib/input/line_fields.h"

#include "lib/base/decimal.h"
#include "lib/encoding/line_encoding.h"
#include "lib/encoding/utf8.h"
#include "lib/input/answer_choice.h"
#include "lib/input/question_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora::check {
namespace {

// Full-width digits 0 to 9 in Shift_JIS: 0x82 followed by 0x4F to 0x58.
constexpr unsigned char kFullWidthDigitLead = 0x82;
constexpr unsigned char kFullWidthZero = 0x4F;
constexpr unsigned char kFullWidthNine = 0x58;
constexpr char kLabelOpen = '(';
constexpr char kLabelClose = ')';
constexpr std::size_t kLabelLength = 3;  // "(A)"

// True when span holds nothing but ASCII punctuation and blanks.
bool only_punctuation(std::string_view span) {
  for (const char* p = span.data(); p != end_of(span); ++p) {
    const auto c = static_cast<unsigned char>(*p);
    const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (letter_or_digit || c > utf8::kAsciiEnd) return false;
  }
  return true;
}


// The bytes that Windows-1252 gives to the curly quotes ' ' " ".
constexpr unsigned char kFirstCurlyQuote = 0x91;
constexpr unsigned char kLastCurlyQuote = 0x94;

// True for what may stand beside a quote in English text: a letter, or any
// ASCII below 0x40 (blanks, digits and the usual punctuation). The other
// ASCII signs, such as "|" or "[", are more likely the second byte of a
// kanji whose first byte only looks like a quote.
bool fits_beside_quote(char c) {
  constexpr unsigned char kFirstTrailByte = 0x40;
  const auto byte = static_cast<unsigned char>(c);
  return byte < kFirstTrailByte || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The first byte from p on, before end, that is not ASCII; end when there is
// none.
const char* next_non_ascii(const char* p, const char* end) {
  return p + ascii_run(p, static_cast<std::size_t>(end - p));
}

// The same for a p that most often lies just before such a byte, as the
// second byte of a Japanese character does: the first few bytes are looked
// at one by one.
const char* next_non_ascii_soon(const char* p, const char* end) {
  constexpr int kLooks = 4;
  for (int look = 0; look < kLooks && p != end; ++look, ++p)
    if (static_cast<unsigned char>(*p) > utf8::kAsciiEnd) return p;
  return next_non_ascii(p, end);
}

bool is_full_width_digit(std::string_view span) {
  return end_of(span) - span.data() >= 2 && static_cast<unsigned char>(span[0]) == kFullWidthDigitLead &&
         static_cast<unsigned char>(span[1]) >= kFullWidthZero &&
         static_cast<unsigned char>(span[1]) <= kFullWidthNine;
}

// The fields of a piece, filled into a FieldScan as a walk over the piece
// finds the edges of each field in order: where it opens (its first byte)
// and where it closes (the slash after it, or the end of the text, which
// is the piece's first zero byte or its end).
// The walk's state is kept here rather than in the FieldScan, so that the
// compiler can keep it in registers; every member of the FieldScan is set,
// whatever it held before.
class FieldEdges {
 public:
  // unkept takes the slashes that no field of scan keeps: those before the
  // first field and after the fields past the kept ones.
  FieldEdges(FieldScan& scan, const char* piece, int& unkept)
      : scan_(scan),
        next_(scan.fields),
        eighth_end_(scan.fields + kFieldsPerLine),
        next_separator_(scan.separator),
        last_end_(piece),
        last_separator_(&unkept),
        unkept_(&unkept) {
    // Each field's separator is counted when the next one opens; those of
    // the fields that the piece does not have stay 0.
    std::memset(scan.separator, 0, sizeof scan.separator);
  }

  void open(const char* at) { start_ = at; }

  void close(const char* at) {
    if (next_ == eighth_end_) {
      close_extra_field(at);
      return;
    }
    // The slashes before this field are the last field's separator.
    *last_separator_ = static_cast<int>(start_ - last_end_);
    last_separator_ = next_separator_++;
    *next_++ = between(start_, at);
    last_end_ = at;
  }

  // Ends the walk at the piece's text end, end: after the last field come
  // only slashes, the run that is its separator. The kept fields that the
  // piece does not have are absent.
  void finish(const char* end) {
    *last_separator_ = static_cast<int>(end - last_end_);
    const int count = static_cast<int>(next_ - scan_.fields) + past_kept_;
    for (int k = count; k < FieldScan::kKept; ++k) scan_.fields[k] = std::string_view();
    scan_.count = count;
    scan_.extra_text = extra_text_;
    scan_.study_extra_text = study_extra_text_;
    scan_.end = end;
  }

 private:
  // A field past the eighth is kept while there is room, and is extra text
  // unless it is blank; most lines have none.
  void close_extra_field(const char* at) {
    *last_separator_ = static_cast<int>(start_ - last_end_);
    const std::string_view field = between(start_, at);
    const int index = kFieldsPerLine + past_kept_++;
    if (index < FieldScan::kKept) {
      last_separator_ = scan_.separator + index;
      scan_.fields[index] = field;
    } else {
      last_separator_ = unkept_;
    }
    if (!only_blanks(field)) {
      extra_text_ = true;
      if (index >= kStudyFieldsPerLine) study_extra_text_ = true;
    }
    last_end_ = at;
  }

  FieldScan& scan_;
  std::string_view* next_;       // the next field's place among the first eight
  std::string_view* const eighth_end_;  // just past the eighth field's place
  int* next_separator_;          // and its separator's
  int past_kept_ = 0;            // fields closed past the first eight
  bool extra_text_ = false;
  bool study_extra_text_ = false;
  const char* start_ = nullptr;  // the open field's first byte
  const char* last_end_;         // where the last closed field ended, or the piece's start
  // The separator of the last closed field: where its slashes are counted
  // once the next field opens or the text ends; unkept_ before the first
  // field and after those that are not kept.
  int* last_separator_;
  int* unkept_;
};

#if defined(__SSE2__)
// The processor looks at the text 64 bytes at a time, as a mask of its
// slashes: bit i for the byte at i.
constexpr std::size_t kBlock = 64;
constexpr std::size_t kLane = 16;

// The bits of the sixteen bytes at at that are slashes.
[[gnu::always_inline]] inline std::uint64_t lane_slashes(const char* at) {
  const __m128i lane = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(lane, _mm_set1_epi8(kFieldSeparator))));
}

// The bits of the 64 bytes at at that are slashes.
[[gnu::always_inline]] inline std::uint64_t block_slashes(const char* at) {
  return lane_slashes(at) | lane_slashes(at + kLane) << kLane | lane_slashes(at + 2 * kLane) << 2 * kLane |
         lane_slashes(at + 3 * kLane) << 3 * kLane;
}

// The slashes of the last block of the text [text, end), the left bytes
// from at, fewer than 64. No byte outside the text is read: in a text of 64
// bytes or more the block is read as the 64 that end it, and a shorter text
// is copied out first.
[[gnu::always_inline]] inline std::uint64_t last_slashes(const char* at, const char* text, const char* end) {
  const auto left = static_cast<std::size_t>(end - at);
  if (static_cast<std::size_t>(end - text) >= kBlock) return block_slashes(end - kBlock) >> (kBlock - left);
  alignas(kLane) char copy[kBlock] = {};
  std::memcpy(copy, at, left);
  return block_slashes(copy);
}

// The place of the lowest bit of bits, which is not 0.
std::size_t lowest_bit(std::uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); }

// The fields of one block, given as the bits of the bytes at block that
// belong to a field: a field opens at such a byte after another, and
// closes at another byte after such a one, so each change between the two
// is an edge, and the edges open and close fields in turn. carry is 1 when
// a field runs on from the block before; returns the carry into the next.
template <class Edges>
[[gnu::always_inline]] inline std::uint64_t walk_block(const char* block, std::uint64_t field_bytes,
                                                       std::uint64_t carry, Edges& edges) {
  std::uint64_t changes = field_bytes ^ (field_bytes << 1 | carry);
  if (carry != 0 && changes != 0) {  // the field that runs on closes first
    edges.close(block + lowest_bit(changes));
    changes &= changes - 1;
  }
  while (changes != 0) {
    edges.open(block + lowest_bit(changes));
    changes &= changes - 1;
    if (changes == 0) break;  // the field runs on into the next block
    edges.close(block + lowest_bit(changes));
    changes &= changes - 1;
  }
  return field_bytes >> (kBlock - 1);
}

// Walks the length bytes of text, which hold no zero, a block at a time:
// a field's byte is any that is not a slash.
template <class Edges>
[[gnu::always_inline]] inline void walk_fields(const char* text, std::size_t length, Edges& edges) {
  const char* const end = text + length;
  const char* block = text;
  std::uint64_t carry = 0;
  for (; static_cast<std::size_t>(end - block) >= kBlock; block += kBlock)
    carry = walk_block(block, ~block_slashes(block), carry, edges);
  if (block != end) {
    // The bytes from end on count as slashes, which close the last field.
    const std::uint64_t past_end = ~std::uint64_t{0} << (end - block);
    walk_block(block, ~(last_slashes(block, text, end) | past_end), carry, edges);
  } else if (carry != 0) {
    edges.close(end);
  }
}
#else
// A byte at a time: a field's byte is any that is not a slash, and each
// change between such bytes and the others is an edge, opening and closing
// fields in turn.
template <class Edges>
void walk_fields(const char* text, std::size_t length, Edges& edges) {
  const char* const end = text + length;
  bool in_field = false;
  for (const char* p = text; p != end; ++p) {
    const bool field_byte = *p != kFieldSeparator;
    if (field_byte == in_field) continue;
    if (in_field)
      edges.close(p);
    else
      edges.open(p);
    in_field = field_byte;
  }
  if (in_field) edges.close(end);
}
#endif

// The character references that a browser shows as a blank of some width:
// the named ones, and the code points of those and of the plain space.
constexpr const char* kSpaceNames[] = {"nbsp", "ensp", "emsp", "thinsp", "hairsp", "numsp", "puncsp",
                                       "emsp13", "emsp14", "MediumSpace", "NonBreakingSpace"};
constexpr std::uint32_t kSpaceCodePoints[] = {0x20,   0xA0,   0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005,
                                              0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x202F, 0x205F, 0x3000};
// Longer than any reference looked for, "&NonBreakingSpace;" or "&#x0000A0;".
constexpr std::size_t kLongestReference = 24;

constexpr int kHexadecimal = 16;

// The value of the digit c in base, or -1 when it is none.
int digit_value(char c, int base) {
  if (is_ascii_digit(c)) return c - '0';
  if (base != kHexadecimal) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + kDecimalBase;
  if (c >= 'A' && c <= 'F') return c - 'A' + kDecimalBase;
  return -1;
}

// The value of the digits of a numeric reference, in base 10 or 16; a value
// past any code point when there are none or they are not all digits.
std::uint32_t reference_value(const char* begin, const char* end, int base) {
  constexpr std::uint32_t kPastCodePoints = 0x110000;
  if (begin == end) return kPastCodePoints;
  std::uint32_t value = 0;
  for (const char* p = begin; p != end; ++p) {
    const int digit = digit_value(*p, base);
    if (digit < 0 || value >= kPastCodePoints) return kPastCodePoints;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// Where span goes on after a character reference at its start that stands
// for a blank ("&nbsp;", "&#160;", "&#x3000;"); span.data() when it starts
// otherwise.
const char* past_space_reference(std::string_view span) {
  const auto length = span.size();
  if (length < 2 || span[0] != '&') return span.data();
  const auto* semicolon = static_cast<const char*>(std::memchr(span.data(), ';', std::min(length, kLongestReference)));
  if (semicolon == nullptr) return span.data();
  const char* name = span.data() + 1;
  bool is_space = false;
  if (*name == '#') {
    const bool hex = name + 1 != semicolon && (name[1] == 'x' || name[1] == 'X');
    const std::uint32_t value = reference_value(name + (hex ? 2 : 1), semicolon, hex ? kHexadecimal : kDecimalBase);
    is_space = std::find(std::begin(kSpaceCodePoints), std::end(kSpaceCodePoints), value) != std::end(kSpaceCodePoints);
  } else {
    const auto name_length = static_cast<std::size_t>(semicolon - name);
    is_space = std::any_of(std::begin(kSpaceNames), std::end(kSpaceNames), [&](const char* known) {
      return std::strlen(known) == name_length && std::memcmp(known, name, name_length) == 0;
    });
  }
  return is_space ? semicolon + 1 : span.data();
}

}  // namespace

bool only_blanks(std::string_view span) {
  for (const char* p = span.data(); p != end_of(span); ++p)
    if (!is_blank(*p)) return false;
  return true;
}

std::string_view trimmed(std::string_view span) {
  while (!span.empty() && is_blank(span.front())) span.remove_prefix(1);
  while (!span.empty() && is_blank(span.back())) span.remove_suffix(1);
  return span;
}

void scan_fields(const char* piece, std::size_t length, FieldScan& scan, bool without_zeros) {
  // The text ends at the first zero byte, which few pieces hold; the walk
  // then looks at slashes only.
  const void* const zero = without_zeros || length == 0 ? nullptr : std::memchr(piece, '\0', length);
  const std::size_t text = zero == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(zero) - piece);
  int unkept = 0;
  FieldEdges edges(scan, piece, unkept);
  walk_fields(piece, text, edges);
  edges.finish(piece + text);
}

FieldScan scan_fields(const char* piece, std::size_t length) {
  FieldScan scan;
  scan_fields(piece, length, scan);
  return scan;
}

int usual_separator(const FieldScan& scan) {
  constexpr int kLongestCounted = 8;  // longer runs are all counted as this long
  int seen[kLongestCounted + 1] = {};
  const int kept = scan.count < FieldScan::kKept ? scan.count : FieldScan::kKept;
  for (int k = 0; k < kept; ++k)
    if (scan.separator[k] > 0) ++seen[std::min(scan.separator[k], kLongestCounted)];
  int usual = 0;
  for (int run = 1; run <= kLongestCounted; ++run)
    if (seen[run] > seen[usual]) usual = run;
  return usual;
}

NumberFault check_number_field(std::string_view field, std::int32_t* value, std::string_view* text,
                               std::string_view* digits) {
  // Read as the splitter's field is read: no further than its end.
  const NumberReading number = read_number(field);
  *value = number.value;
  if (number.end == number.digits) {
    if (is_full_width_digit(between(number.digits, end_of(field)))) return NumberFault::kFullWidthDigits;
    // No trail byte of a Shift_JIS character is an ASCII digit, so the
    // first digit byte is a digit as written.
    const char* first = std::find_if(field.data(), end_of(field), is_ascii_digit);
    if (first == end_of(field)) return NumberFault::kNoDigits;
    *text = trimmed(between(field.data(), first));
    *digits = between(first, std::find_if_not(first, end_of(field), is_ascii_digit));
    return NumberFault::kTextBeforeDigits;
  }
  // Punctuation after a number, as in "1." or "1)", changes nothing the
  // learner sees; a letter, a digit or a Japanese character may be part of
  // the number as meant ("12a", "1.5").
  const std::string_view rest = trimmed(between(number.end, end_of(field)));
  if (!only_punctuation(rest)) {
    *text = rest;
    return NumberFault::kTextAfterDigits;
  }
  if (number.wrapped) return NumberFault::kOutOfRange;
  return NumberFault::kNone;
}

int answer_label(std::string_view answer, std::string_view* text) {
  if (answer.size() < kLabelLength || answer[0] != kLabelOpen ||
      answer[2] != kLabelClose || answer[1] < 'A' || answer[1] >= 'A' + kChoices)
    return -1;
  *text = past_leading_spaces(answer.substr(kLabelLength));
  return answer[1] - 'A';
}

bool starts_with_any_label(std::string_view answer) { return answer_choice(answer.data(), end_of(answer)) >= 0; }

std::string_view past_leading_spaces(std::string_view span) {
  for (;;) {
    span = trimmed(span);
    const char* const after = past_space_reference(span);
    if (after == span.data()) return span;
    span = between(after, end_of(span));
  }
}

bool same_text(std::string_view text, std::string_view field) {
  text = past_leading_spaces(text);
  const std::string_view other = past_leading_spaces(field);
  const auto length = text.size();
  return length == other.size() &&
         std::memcmp(text.data(), other.data(), length) == 0;
}

const char* unclosed_markup(std::string_view field) {
  const auto* first = static_cast<const char*>(
      std::memchr(field.data(), '<', field.size()));
  if (first == nullptr) return nullptr;
  const char* open = nullptr;
  for (const char* p = first; p + 1 < end_of(field); ++p) {
    if (*p == '>') open = nullptr;
    const char next = p[1];
    const bool starts_markup = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '!' ||
                               next == '?' || next == '/';
    if (*p == '<' && starts_markup && open == nullptr) open = p;
  }
  if (open != nullptr && end_of(field)[-1] == '>') return nullptr;
  return open;
}

bool is_curly_quote(unsigned char c) { return c >= kFirstCurlyQuote && c <= kLastCurlyQuote; }

const char* curly_quote(std::string_view field) {
  const char* first = nullptr;
  const char* const end = end_of(field);
  for (const char* p = next_non_ascii(field.data(), end); p != end; p = next_non_ascii_soon(p + 1, end)) {
    const bool text_before = p == field.data() || fits_beside_quote(p[-1]);
    const bool text_after = p + 1 == end_of(field) || fits_beside_quote(p[1]);
    if (!is_curly_quote(static_cast<unsigned char>(*p)) || !text_before || !text_after) return nullptr;
    if (first == nullptr) first = p;
  }
  return first;
}

bool only_question_marks(std::string_view field) {
  // Most fields begin with a letter, which no blank is: every blank is at
  // most a space.
  if (field.data() == end_of(field) || (*field.data() != '?' && static_cast<unsigned char>(*field.data()) > ' '))
    return false;
  const char* p = field.data();
  while (p != end_of(field) && is_blank(*p)) ++p;
  if (p == end_of(field) || *p != '?') return false;
  int marks = 0;
  for (; p != end_of(field); ++p) {
    if (*p == '?')
      ++marks;
    else if (!is_blank(*p))
      return false;
  }
  return marks >= 2;
}

namespace {

constexpr unsigned char kFullWidthSlashLead = 0x81;
constexpr unsigned char kFullWidthSlashTrail = 0x5E;
constexpr std::size_t kFullWidthSlashBytes = 2;

bool is_full_width_slash(const char* p, const char* end) {
  return static_cast<unsigned char>(p[0]) == kFullWidthSlashLead && p + 1 < end &&
         static_cast<unsigned char>(p[1]) == kFullWidthSlashTrail;
}

}  // namespace

int full_width_slashes(std::string_view span) {
  int count = 0;
  for (const char* p = span.data(); p < end_of(span); p += shift_jis_length(static_cast<unsigned char>(*p)))
    if (is_full_width_slash(p, end_of(span))) ++count;
  return count;
}

const char* full_width_separator(std::string_view span) {
  const char* pair = nullptr;
  int run = 0;  // full-width slashes in a row so far
  for (const char* p = span.data(); p < end_of(span); p += shift_jis_length(static_cast<unsigned char>(*p))) {
    if (!is_full_width_slash(p, end_of(span))) {
      run = 0;
      continue;
    }
    ++run;
    if (run == 1 && pair != nullptr) return nullptr;  // a second run
    if (run == 1) pair = p;
    if (run > 2) return nullptr;
  }
  return pair != nullptr && pair + 2 * kFullWidthSlashBytes <= end_of(span) &&
                 is_full_width_slash(pair + kFullWidthSlashBytes, end_of(span))
             ? pair
             : nullptr;
}

}  // namespace velmora::check
