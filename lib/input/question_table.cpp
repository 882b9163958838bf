#include "lib/input/question_table.h"

#include <algorithm>
#include <cstring>

#include "lib/input/text_reader.h"

namespace velmora {
namespace {

// The longest piece each pass cuts: its buffer less the terminating zero.
constexpr std::size_t kPagePiece = kPagePassBufferSize - 1;
constexpr std::size_t kNumberPiece = kNumberPassBufferSize - 1;

// The pieces of length characters that a line of line_length characters
// is cut into, the last one shorter.
std::size_t pieces_of(std::size_t line_length, std::size_t length) {
  return (line_length + length - 1) / length;
}

// At most length characters of text from at, which lies within text: what
// substr gives, without its check of at.
std::string_view part_of(std::string_view text, std::size_t at, std::size_t length) {
  return {text.data() + at, std::min(length, text.size() - at)};
}

// Splits piece into the table's next record, keeping the piece and its
// fields beside it; each is made in its place, not copied there. The piece
// holds no zero byte when the text holds none: without_zeros.
void add_record(std::string_view piece, bool without_zeros, QuestionTable& table) {
  const int index = table.count++;
  table.pieces[index] = piece;
  check::scan_fields(piece.data(), piece.size(), table.scans[index], without_zeros);
  record_of(table.scans[index], table.records[index]);
}

// Splits one line of a usual site: its page-pass pieces into records, its
// number-pass pieces into look_ahead. False when either outgrows the lists.
bool split_line(std::string_view line, bool without_zeros, QuestionTable& table) {
  NumberList& numbers = table.look_ahead.chk_q_number;
  if (static_cast<std::size_t>(kMostQuestions - table.count) < pieces_of(line.size(), kPagePiece) ||
      static_cast<std::size_t>(kMostQuestions - numbers.count) < pieces_of(line.size(), kNumberPiece))
    return false;
  const int first_record = table.count;
  for (std::size_t at = 0; at < line.size(); at += kPagePiece)
    add_record(part_of(line, at, kPagePiece), without_zeros, table);
  // A line the page pass does not cut has the same first piece in both
  // passes; a longer one has a page of its first number only when the page
  // pass reads the same number from its shorter first piece.
  const std::int32_t first_number = line.size() <= kPagePiece ? table.records[first_record].q_number
                                                               : piece_number(part_of(line, 0, kNumberPiece));
  table.look_ahead.has_page[numbers.count] = first_number == table.records[first_record].q_number;
  numbers.append(first_number);
  for (std::size_t at = kNumberPiece; at < line.size(); at += kNumberPiece) {
    table.look_ahead.has_page[numbers.count] = false;  // from the middle of a line: no page of its own
    numbers.append(piece_number(part_of(line, at, kNumberPiece)));
  }
  return true;
}

}  // namespace

std::size_t to_text_mode(char* bytes, std::size_t size, bool* more_after_ctrl_z) {
  if (more_after_ctrl_z != nullptr) *more_after_ctrl_z = false;
  if (size == 0) return 0;  // an empty file may come without a buffer at all
  if (const void* ctrl_z = std::memchr(bytes, kCtrlZ, size); ctrl_z != nullptr) {
    const auto text_size = static_cast<std::size_t>(static_cast<const char*>(ctrl_z) - bytes);
    if (more_after_ctrl_z != nullptr) *more_after_ctrl_z = text_size + 1 < size;
    size = text_size;
  }
  // Every CR LF before `from` has been made one LF at `to`; what lies
  // between two of them is moved down whole.
  char* to = bytes;
  const char* from = bytes;
  const char* const end = bytes + size;
  while (const void* found = std::memchr(from, '\r', static_cast<std::size_t>(end - from))) {
    const char* const cr = static_cast<const char*>(found);
    if (cr + 1 == end) break;
    const std::size_t run = static_cast<std::size_t>(cr - from) + (cr[1] == '\n' ? 0 : 1);
    if (to != from) std::memmove(to, from, run);
    to += run;
    from += run;
    if (cr[1] == '\n') ++from;  // the CR of a CR LF is dropped; its LF follows
  }
  const std::size_t rest = static_cast<std::size_t>(end - from);
  if (to != from) std::memmove(to, from, rest);
  return static_cast<std::size_t>(to - bytes) + rest;
}

SplitFault split_questions(std::string_view text, bool study, QuestionTable& table) {
  SplitFault fault;
  table.count = 0;
  table.look_ahead.chk_q_number.count = 0;
  int line_number = 0;
  // Few texts hold a zero byte: one look at the whole spares every piece's.
  const bool without_zeros = text.empty() || std::memchr(text.data(), '\0', text.size()) == nullptr;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t line_feed = text.find('\n', at);
    const std::size_t line_end = line_feed == std::string_view::npos ? text.size() : line_feed + 1;
    const std::string_view line = part_of(text, at, line_end - at);
    at = line_end;
    ++line_number;
    if (!study) {
      fault.too_many = !split_line(line, without_zeros, table);
    } else if (line.size() > kStudyLineLimit) {
      fault.long_line = line_number;
    } else if (table.count == kMostQuestions) {
      fault.too_many = true;
    } else {
      // A study site's two passes cut the same pieces, a line each.
      add_record(line, without_zeros, table);
      table.look_ahead.has_page[table.look_ahead.chk_q_number.count] = true;
      table.look_ahead.chk_q_number.append(table.records[table.count - 1].q_number);
    }
    if (fault.any()) return fault;
  }
  return fault;
}

}  // namespace velmora
