// A model of how the tool reads a question file, written independently of
// the code under test so that the fuzzers can compare the two: text mode,
// the cutting of lines into bounded pieces, the fields of a piece with their
// separators, and the number of its first field.
#ifndef VELMORA_FUZZ_TEXT_MODEL_H_
#define VELMORA_FUZZ_TEXT_MODEL_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora_fuzz {

// Stops the fuzzer with a crash report when an invariant does not hold.
inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

// The input as a text-mode read delivers it, into text: CR LF becomes LF, a
// lone LF or a lone CR stays as it is, and the first 0x1A ends the data.
inline void text_mode_view(const std::uint8_t* data, std::size_t size, std::string& text) {
  constexpr unsigned char kEndOfData = 0x1A;
  text.clear();
  for (std::size_t i = 0; i < size && data[i] != kEndOfData; ++i) {
    bool crlf = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n';
    if (crlf) continue;  // the LF that follows stands for the pair
    text.push_back(static_cast<char>(data[i]));
  }
}

inline std::string text_mode_view(const std::uint8_t* data, std::size_t size) {
  std::string text;
  text_mode_view(data, size, text);
  return text;
}

// The length of the piece that starts at offset at of text, as a buffer of
// capacity characters (terminator included) receives it: it ends after a
// line end or after capacity - 1 characters, whichever comes first.
inline std::size_t model_piece_length(std::string_view text, std::size_t at, std::size_t capacity) {
  const std::size_t line_end = text.find('\n', at);
  const std::size_t stop = line_end == std::string_view::npos ? text.size() : line_end + 1;
  return std::min(stop - at, capacity - 1);
}

// text cut into the pieces a buffer of capacity characters receives, in order.
inline std::vector<std::string> model_pieces(const std::string& text, std::size_t capacity) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = model_piece_length(text, at, capacity);
    pieces.push_back(text.substr(at, length));
    at += length;
  }
  return pieces;
}

// Where a field of a piece begins and how many characters it has.
struct ModelField {
  std::size_t offset;
  std::size_t length;
};

// Finds the field of a piece that follows offset at: a run of slashes
// separates and never yields an empty field, and the piece ends at its first
// zero byte. Returns false when no field follows; otherwise sets field and
// moves at past it.
inline bool model_next_field(std::string_view piece, std::size_t& at, ModelField& field) {
  const std::string_view text = piece.substr(0, piece.find('\0'));  // the splitter stops at a zero byte
  at = text.find_first_not_of('/', at);
  if (at == std::string_view::npos) return false;
  std::size_t end = text.find('/', at);
  if (end == std::string_view::npos) end = text.size();
  field = {at, end - at};
  at = end;
  return true;
}

// The fields of a piece, at most eight: the splitter keeps no more.
inline std::vector<ModelField> model_fields(std::string_view piece) {
  constexpr std::size_t kFieldCount = 9;  // the number, seven texts and the explanation
  std::vector<ModelField> fields;
  std::size_t at = 0;
  ModelField field{};
  while (fields.size() < kFieldCount && model_next_field(piece, at, field)) fields.push_back(field);
  return fields;
}

inline bool is_c_space(char c) {
  switch (c) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
      return true;
    default:
      return false;
  }
}

// All that the splitter tells of a piece: every field, the slashes after
// each one up to the next field or the text's end, whether a field past the
// eighth (or the ninth) holds more than white space, and where the text
// ends: at the first zero byte, else at the piece's end.
struct ModelScan {
  std::vector<ModelField> fields;
  std::vector<int> slashes;
  bool extra_text = false;
  bool study_extra_text = false;
  std::size_t end = 0;
};

inline ModelScan model_scan(std::string_view piece) {
  constexpr std::size_t kFieldsPerLine = 8;
  ModelScan scan;
  scan.end = std::min(piece.find('\0'), piece.size());
  std::size_t at = 0;
  ModelField field{};
  while (model_next_field(piece, at, field)) {
    const std::string_view text = piece.substr(field.offset, field.length);
    const bool blank = std::all_of(text.begin(), text.end(), is_c_space);
    if (!blank && scan.fields.size() >= kFieldsPerLine) scan.extra_text = true;
    if (!blank && scan.fields.size() >= kFieldsPerLine + 1) scan.study_extra_text = true;
    scan.fields.push_back(field);
  }
  for (std::size_t k = 0; k < scan.fields.size(); ++k) {
    const std::size_t next = k + 1 < scan.fields.size() ? scan.fields[k + 1].offset : scan.end;
    scan.slashes.push_back(static_cast<int>(next - scan.fields[k].offset - scan.fields[k].length));
  }
  return scan;
}

// A field read as a decimal number: white space, an optional sign, digits.
// The value is kept modulo 2^32 in a wider type and the sign bit is given its
// meaning by hand.
inline std::int32_t model_number(std::string_view field) {
  constexpr std::uint64_t kWordMask = 0xFFFFFFFFu;
  constexpr std::uint64_t kWordSpan = kWordMask + 1;  // 2^32
  constexpr std::uint64_t kSignBit = 0x80000000u;
  std::size_t i = 0;
  while (i < field.size() && is_c_space(field[i])) ++i;
  bool minus = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
    minus = field[i] == '-';
    ++i;
  }
  std::uint64_t magnitude = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    magnitude = (magnitude * 10 + static_cast<std::uint64_t>(field[i] - '0')) % kWordSpan;
  }
  std::uint64_t word = minus ? (kWordSpan - magnitude) % kWordSpan : magnitude;
  std::int64_t value = word >= kSignBit ? static_cast<std::int64_t>(word) - static_cast<std::int64_t>(kWordSpan)
                                        : static_cast<std::int64_t>(word);
  return static_cast<std::int32_t>(value);
}

// The number of a piece: its first field's, or 0 when it has no field.
inline std::int32_t model_piece_number(std::string_view piece) {
  std::size_t at = 0;
  ModelField first{};
  if (!model_next_field(piece, at, first)) return 0;
  return model_number(piece.substr(first.offset, first.length));
}

}  // namespace velmora_fuzz

#endif  // VELMORA_FUZZ_TEXT_MODEL_H_
