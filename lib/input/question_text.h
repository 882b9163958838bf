// The question file's bytes, read once and whole before any page is written,
// so that both passes cut the very same bytes: a file that changes while the
// tool runs cannot make the pages disagree with the numbers read before them.
#ifndef VELMORA_LIB_INPUT_QUESTION_TEXT_H_
#define VELMORA_LIB_INPUT_QUESTION_TEXT_H_

#include <cstddef>
#include <cstdio>

#include "lib/encoding/shift_jis.h"
#include "lib/input/number_list.h"
#include "lib/input/text_reader.h"

namespace velmora {

// The bytes of one question file in a fixed buffer.
struct QuestionText {
  // A piece of the page pass holds at most kPagePassBufferSize - 1
  // characters, or kStudyBufferSize - 1 for a study site, and each takes at
  // most one byte of the file but for the line end, which may take two
  // (CR LF). So the records a file may hold fit in kCapacity bytes with room
  // to spare, and a file that fills the buffer holds more pieces than the
  // lists take (or a line too long for a study site): the number pass then
  // refuses it, as it refuses any file of too many records. Only the pages
  // of memory that a file's bytes fill are ever touched.
  static constexpr std::size_t kCapacity = (NumberList::kCapacity + 1) * kStudyBufferSize;
  static_assert(kStudyBufferSize >= kPagePassBufferSize, "a study site's pieces are the longer");
  static_assert(kCapacity > NumberList::kCapacity * kStudyBufferSize,
                "a buffer full of bytes holds more pieces than the lists take");

  // A file saved as UTF-8 or UTF-16 is read whole first and then converted
  // to Shift_JIS in place, so the buffer holds such a file whose Shift_JIS
  // fills kCapacity. One that fills even this converts to more than
  // kCapacity bytes, which its conversion refuses for want of room: its
  // byte order mark and a character cut at the end of the buffer take less
  // than kSpare Shift_JIS bytes' worth.
  static constexpr std::size_t kSpare = 3;
  static constexpr std::size_t kFileCapacity = (kCapacity + kSpare) * kMostBytesPerShiftJisByte;

  char bytes[kFileCapacity];
  std::size_t size = 0;  // bytes held: at most kFileCapacity as read, at most kCapacity once converted
};

// Reads stream from its start to its end, or until text is full, into text.
// Returns 0, or the errno of a failed read; text.size then tells how much was
// read before it failed.
int load_question_text(std::FILE* stream, QuestionText& text);

// True when text holds as much as it can, so that the file may hold more.
inline bool is_full(const QuestionText& text) { return text.size == QuestionText::kFileCapacity; }

// Converts text, encoded as from, to Shift_JIS in place, into at most
// QuestionText::kCapacity bytes, and sets text.size to what it now holds.
// A fault leaves the text converted before it, as convert_to_shift_jis does;
// kNoRoom means more text than velmora's lists can take.
ShiftJisConversion convert_question_text(QuestionText& text, TextEncoding from);

}  // namespace velmora

#endif  // VELMORA_LIB_INPUT_QUESTION_TEXT_H_
