// Feeds arbitrary bytes through the bounded reader and the record splitter at
// both pass capacities, and checks each result against the model in
// text_model.h:
//   - pieces are at most capacity - 1 characters, zero-terminated, hold a
//     line end only as their last character, and each one but the last ends
//     with a line end or is exactly capacity - 1 characters long;
//   - joined together, the pieces give back the input as text mode reads it;
//   - every field of a split lies inside the piece, where the model puts it,
//     and the number is the model's reading of the first field;
//   - the checker's scan of a piece has the model's fields, separators,
//     extra text and end;
//   - the split into a table holds the records of the 300-character pieces,
//     each with its piece and its scan as the model has them,
//     and the numbers of the 400-character ones, and refuses a file of more
//     pieces than its lists hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/text_model.h"
#include "lib/input/line_fields.h"
#include "lib/input/number_pass.h"
#include "lib/input/question_record.h"
#include "lib/input/question_table.h"
#include "lib/input/text_reader.h"

namespace {

using velmora_fuzz::check;

// A read-only stream over the fuzzer's bytes.
std::FILE* open_bytes(const std::uint8_t* data, std::size_t size) {
  static char no_bytes[1];
  // fmemopen takes a non-const buffer but does not write to it in "rb" mode.
  void* bytes = size == 0 ? static_cast<void*>(no_bytes) : const_cast<std::uint8_t*>(data);
  std::FILE* stream = fmemopen(bytes, size, "rb");
  check(stream != nullptr);
  return stream;
}

// Compares all of scan, made of piece, with the model, down to the kept
// fields that the piece does not have.
void check_scan(std::string_view piece, const velmora::check::FieldScan& scan) {
  using velmora::check::FieldScan;
  const char* begin = piece.data();
  const velmora_fuzz::ModelScan model = velmora_fuzz::model_scan(piece);
  check(static_cast<std::size_t>(scan.count) == model.fields.size());
  check(scan.end == begin + model.end);
  check(scan.extra_text == model.extra_text && scan.study_extra_text == model.study_extra_text);
  for (std::size_t k = 0; k < static_cast<std::size_t>(FieldScan::kKept); ++k) {
    if (k >= model.fields.size()) {
      check(scan.fields[k].data() == nullptr && scan.fields[k].empty() && scan.separator[k] == 0);
      continue;
    }
    check(scan.fields[k].data() == begin + model.fields[k].offset);
    check(scan.fields[k].size() == model.fields[k].length);
    check(scan.separator[k] == model.slashes[k]);
  }
}

// Splits piece and compares every field with the model.
void check_split(const std::string& piece) {
  const char* begin = piece.data();
  const char* end = begin + piece.size();
  const std::vector<velmora_fuzz::ModelField> expected = velmora_fuzz::model_fields(piece);
  const std::int32_t expected_number = velmora_fuzz::model_piece_number(piece);
  check(velmora::piece_number(piece) == expected_number);

  const velmora::QuestionRecord record = velmora::split_record(piece);
  check(record.q_number == expected_number);
  const std::string_view text_fields[] = {record.q_text,   record.choice_a,    record.choice_b, record.choice_c,
                                          record.choice_d, record.answer_text, record.q_note,   record.explanation};
  std::size_t k = 1;  // expected[0] is the number's field
  for (const std::string_view field : text_fields) {
    if (k >= expected.size()) {
      check(field.data() == nullptr && field.empty());
    } else {
      check(field.data() >= begin && field.data() + field.size() <= end);
      check(static_cast<std::size_t>(field.data() - begin) == expected[k].offset);
      check(field.size() == expected[k].length);
    }
    ++k;
  }
}

// Reads the whole input at one capacity, checks each piece on its own and
// all of them against the model, and returns them in order.
std::vector<std::string> read_all_pieces(const std::uint8_t* data, std::size_t size, std::size_t capacity,
                                         const std::string& text) {
  std::FILE* stream = open_bytes(data, size);
  velmora::TextReader reader(stream);
  std::vector<char> buffer(capacity);  // exactly the capacity, so that ASan sees any overrun
  std::vector<std::string> pieces;
  std::string joined;
  for (;;) {
    const std::size_t taken = velmora::read_piece(reader, buffer.data(), capacity);
    if (taken == 0) break;
    check(taken <= capacity - 1);
    check(buffer[taken] == '\0');
    const void* line_end = std::memchr(buffer.data(), '\n', taken);
    check(line_end == nullptr || line_end == buffer.data() + taken - 1);
    if (!pieces.empty()) check(pieces.back().back() == '\n' || pieces.back().size() == capacity - 1);
    pieces.emplace_back(buffer.data(), taken);
    joined.append(buffer.data(), taken);
  }
  // Once the data has ended, it stays ended.
  check(velmora::read_piece(reader, buffer.data(), capacity) == 0);
  check(!reader.failed());
  std::fclose(stream);

  check(joined == text);
  check(pieces == velmora_fuzz::model_pieces(text, capacity));
  return pieces;
}

// The split of the same bytes into a table keeps the number of every
// 400-character piece, or refuses when there are more than its list holds,
// counted both as it cuts the lines and as the page pass cuts them into
// page_pieces, whose records it holds.
void check_table(const std::uint8_t* data, std::size_t size, const std::vector<std::string>& pieces,
                 const std::vector<std::string>& page_pieces) {
  static std::string text;
  static velmora::QuestionTable table;  // large; kept off the stack
  text.assign(reinterpret_cast<const char*>(data), size);
  text.resize(velmora::to_text_mode(text.data(), text.size()));
  check(text == velmora_fuzz::text_mode_view(data, size));
  const bool fits = !velmora::split_questions(text, false, table).too_many;
  const velmora::NumberList& numbers = table.look_ahead.chk_q_number;

  constexpr auto kCapacity = static_cast<std::size_t>(velmora::kMostQuestions);
  check(fits == (pieces.size() <= kCapacity && page_pieces.size() <= kCapacity));
  if (!fits) return;
  check(numbers.count == static_cast<int>(pieces.size()));
  check(table.count == static_cast<int>(page_pieces.size()));
  for (std::size_t k = 0; k < page_pieces.size(); ++k) {
    check(table.records[k].q_number == velmora_fuzz::model_piece_number(page_pieces[k]));
    check(table.pieces[k] == page_pieces[k]);
    check_scan(table.pieces[k], table.scans[k]);
  }
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    check(numbers.entries[k] == velmora_fuzz::model_piece_number(pieces[k]));
  }
  // A number has a page when its piece starts a line whose first page-pass
  // piece gives the same number.
  bool line_start = true;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const std::string page_piece = pieces[k].substr(0, velmora::kPagePassBufferSize - 1);
    const bool has_page =
        line_start && velmora_fuzz::model_piece_number(page_piece) == velmora_fuzz::model_piece_number(pieces[k]);
    check(table.look_ahead.has_page[k] == has_page);
    line_start = pieces[k].back() == '\n';
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = velmora_fuzz::text_mode_view(data, size);
  std::vector<std::string> page_pieces;
  for (std::size_t capacity : {velmora::kPagePassBufferSize, velmora::kNumberPassBufferSize}) {
    const std::vector<std::string> pieces = read_all_pieces(data, size, capacity, text);
    for (const std::string& piece : pieces) {
      check_split(piece);
      check_scan(piece, velmora::check::scan_fields(piece.data(), piece.size()));
    }
    if (capacity == velmora::kPagePassBufferSize) page_pieces = pieces;
    if (capacity == velmora::kNumberPassBufferSize) check_table(data, size, pieces, page_pieces);
  }
  return 0;
}
