#include "lib/input/number_pass.h"

namespace velmora {

namespace {

// Whether the page pass finds number too at the start of the line that
// piece (of length characters) begins. Its first piece of the line holds at
// most kPagePassBufferSize - 1 characters, so a longer piece is cut there, in
// place, and its number read again.
bool page_pass_agrees(char* piece, std::size_t length, std::int32_t number) {
  if (length < kPagePassBufferSize) return true;
  piece[kPagePassBufferSize - 1] = '\0';
  return piece_number(piece) == number;
}

// How many pieces the page pass cuts a line of length characters (its line
// end included) into: read_piece takes kPagePassBufferSize - 1 characters
// at a time, and the rest of the line is one more piece.
int page_pass_pieces(std::size_t length) {
  constexpr std::size_t kPieceLength = kPagePassBufferSize - 1;
  return static_cast<int>((length + kPieceLength - 1) / kPieceLength);
}

}  // namespace

bool collect_numbers(TextReader& in, char* buffer, LookAhead& look_ahead) {
  NumberList& numbers = look_ahead.chk_q_number;
  numbers.count = 0;
  bool at_line_start = true;
  int page_pieces = 0;           // page-pass pieces of the lines that have ended
  std::size_t line_length = 0;   // characters read so far of the current line
  while (std::size_t length = read_piece(in, buffer, kNumberPassBufferSize)) {
    const std::int32_t number = piece_number(buffer);
    const int k = numbers.count;
    if (!numbers.append(number)) return false;
    const bool ends_line = buffer[length - 1] == '\n';
    look_ahead.has_page[k] = at_line_start && page_pass_agrees(buffer, length, number);
    at_line_start = ends_line;
    // Checked after every piece, so that a line without end is not read on
    // and the sum stays small.
    line_length += length;
    const int pieces = page_pieces + page_pass_pieces(line_length);
    if (pieces > NumberList::kCapacity) return false;
    if (ends_line) {
      page_pieces = pieces;
      line_length = 0;
    }
  }
  return true;
}

StudyNumbers collect_study_numbers(TextReader& in, char* buffer, LookAhead& look_ahead) {
  StudyNumbers found;
  NumberList& numbers = look_ahead.chk_q_number;
  numbers.count = 0;
  int line = 0;
  while (std::size_t length = read_piece(in, buffer, kStudyBufferSize)) {
    ++line;
    if (length > kStudyLineLimit) {
      found.long_line = line;
      return found;
    }
    const int k = numbers.count;
    if (!numbers.append(piece_number(buffer))) {
      found.too_many = true;
      return found;
    }
    look_ahead.has_page[k] = true;
  }
  return found;
}

bool is_last_question(const QuestionRecord& record, const LookAhead& look_ahead) {
  const NumberList& numbers = look_ahead.chk_q_number;
  return numbers.count == 0 || record.q_number == numbers.entries[numbers.count - 1];
}

std::optional<std::int32_t> next_number(const LookAhead& look_ahead, int index) {
  const int next = index + 1;
  if (index < 0 || next >= look_ahead.chk_q_number.count || !look_ahead.has_page[next]) return std::nullopt;
  return look_ahead.chk_q_number.entries[next];
}

std::optional<std::int32_t> next_page_number(const LookAhead& look_ahead, const QuestionRecord& record,
                                             int index) {
  if (is_last_question(record, look_ahead)) return std::nullopt;
  return next_number(look_ahead, index);
}

}  // namespace velmora
