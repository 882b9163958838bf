/*
 * Fills a fixed buffer from a stream, then recodes it in place; loading comes first, as it sets
 * the size that conversion reads.
 */
#include "lib/input/question_text.h"

#include <cerrno>

namespace velmora {

int load_question_text(std::FILE* stream, QuestionText& text) {
  text.size = 0;
  while (text.size < QuestionText::kFileCapacity) {
    const std::size_t got =
        std::fread(text.bytes + text.size, 1, QuestionText::kFileCapacity - text.size, stream);
    text.size += got;
    // A short read just loops again; only a read of zero bytes is checked for failure or end.
    if (got != 0) continue;
    // EIO stands in for a zero errno, since returning 0 would mean success.
    if (std::ferror(stream) != 0) return errno != 0 ? errno : EIO;
    break;
  }
  return 0;
}

ShiftJisConversion convert_question_text(QuestionText& text, TextEncoding from) {
  const ShiftJisConversion conversion =
      convert_to_shift_jis(from, text.bytes, text.size, text.bytes, QuestionText::kCapacity);
  text.size = conversion.size;
  return conversion;
}

}  // namespace velmora
