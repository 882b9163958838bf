// Feeds arbitrary bytes through the bounded reader and the record splitter at
// both pass capacities, and checks each result against the model in
// text_model.h:
//   - pieces are at most capacity - 1 characters, zero-terminated, hold a
//     line end only as their last character, and each one but the last ends
//     with a line end or is exactly capacity - 1 characters long;
//   - joined together, the pieces give back the input as text mode reads it;
//   - every field of a split lies inside the piece, where the model puts it,
//     and the number is the model's reading of the first field;
//   - the number pass collects exactly the numbers of the 400-character
//     pieces, and refuses a file of more pieces than its list holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/text_model.h"
#include "lib/input/number_pass.h"
#include "lib/input/question_record.h"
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

// Splits a copy of piece and compares every field with the model.
void check_split(const std::string& piece) {
  std::vector<char> buffer(piece.begin(), piece.end());
  buffer.push_back('\0');
  const char* begin = buffer.data();
  const char* end = begin + piece.size();
  const std::vector<velmora_fuzz::ModelField> expected = velmora_fuzz::model_fields(piece);
  const std::int32_t expected_number = velmora_fuzz::model_piece_number(piece);

  // piece_number reads the number without splitting or changing the piece.
  check(velmora::piece_number(buffer.data()) == expected_number);
  check(std::memcmp(buffer.data(), piece.data(), piece.size()) == 0);

  velmora::QuestionRecord record = velmora::split_record(buffer.data());
  check(record.q_number == expected_number);
  const char* text_fields[] = {record.q_text,   record.choice_a,    record.choice_b, record.choice_c,
                               record.choice_d, record.answer_text, record.q_note,   record.explanation};
  const std::size_t field_lengths[] = {record.q_text_length,   record.choice_a_length,    record.choice_b_length,
                                       record.choice_c_length, record.choice_d_length,
                                       record.answer_text_length, record.q_note_length,
                                       record.explanation_length};
  std::size_t k = 1;  // expected[0] is the number's field
  for (const char* field : text_fields) {
    const std::size_t given_length = field_lengths[k - 1];
    if (k >= expected.size()) {
      check(field == nullptr);
      check(given_length == 0);
    } else {
      check(field != nullptr);
      check(field >= begin && field < end);
      const std::size_t length = std::strlen(field);
      check(field + length <= end);
      check(static_cast<std::size_t>(field - begin) == expected[k].offset);
      check(length == expected[k].length);
      check(given_length == length);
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

// The number pass over the same bytes keeps the number of every
// 400-character piece, or refuses when there are more than its list holds,
// counted both as it cuts the lines and as the page pass cuts them into
// page_pieces.
void check_number_pass(const std::uint8_t* data, std::size_t size, const std::vector<std::string>& pieces,
                       std::size_t page_pieces) {
  std::FILE* stream = open_bytes(data, size);
  velmora::TextReader reader(stream);
  std::vector<char> buffer(velmora::kNumberPassBufferSize);
  static velmora::LookAhead look_ahead;  // large; kept off the stack
  const bool fits = velmora::collect_numbers(reader, buffer.data(), look_ahead);
  const velmora::NumberList& numbers = look_ahead.chk_q_number;
  std::fclose(stream);

  constexpr auto kCapacity = static_cast<std::size_t>(velmora::NumberList::kCapacity);
  check(fits == (pieces.size() <= kCapacity && page_pieces <= kCapacity));
  if (!fits) return;
  check(numbers.count == static_cast<int>(pieces.size()));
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
    check(look_ahead.has_page[k] == has_page);
    line_start = pieces[k].back() == '\n';
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = velmora_fuzz::text_mode_view(data, size);
  std::size_t page_pieces = 0;
  for (std::size_t capacity : {velmora::kPagePassBufferSize, velmora::kNumberPassBufferSize}) {
    const std::vector<std::string> pieces = read_all_pieces(data, size, capacity, text);
    for (const std::string& piece : pieces) check_split(piece);
    if (capacity == velmora::kPagePassBufferSize) page_pieces = pieces.size();
    if (capacity == velmora::kNumberPassBufferSize) check_number_pass(data, size, pieces, page_pieces);
  }
  return 0;
}
