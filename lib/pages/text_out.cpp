#include "lib/pages/text_out.h"

#include <algorithm>

#include "lib/pages/decimal.h"

namespace velmora {

TextOut::~TextOut() { close(); }

bool TextOut::open(int file) {
  file_ = file;
  failure_ = port::Error();
  used_ = 0;
  return is_open();
}

void TextOut::put_value(Conversion conversion, int number) {
  char text[kDecimalSize];
  const int width = conversion == Conversion::kZeroFilled ? kZeroFilledWidth : 1;
  const std::size_t length = format_decimal(number, width, text);
  put_bytes(text, length);
}

void TextOut::put_translated(const char* text, std::size_t length) {
  const char* const end = text + length;
  while (text < end) {
    const char* line_end = static_cast<const char*>(std::memchr(text, '\n', end - text));
    put_bytes(text, (line_end == nullptr ? end : line_end) - text);
    if (line_end == nullptr) return;
    put_bytes("\r\n", 2);
    text = line_end + 1;
  }
}

void TextOut::put_bytes_in_parts(const char* bytes, std::size_t length) {
  while (length > 0) {
    if (used_ == kBufferSize) flush_buffer();
    const std::size_t room = std::min(length, kBufferSize - used_);
    std::memcpy(buffer_ + used_, bytes, room);
    used_ += room;
    bytes += room;
    length -= room;
  }
}

// Writes nothing after a failure or when no file is open; what was
// gathered is dropped all the same.
void TextOut::flush_buffer() {
  if (used_ > 0 && is_open() && !failure_.failed()) failure_ = port::write_bytes(file_, buffer_, used_);
  used_ = 0;
}

bool TextOut::close(port::Error* cause) {
  if (!is_open()) {
    used_ = 0;
    return true;
  }
  flush_buffer();
  const port::Error closed = port::close_file(file_);
  const port::Error failure = failure_.failed() ? failure_ : closed;
  file_ = kNoFile;
  failure_ = port::Error();
  if (failure.failed() && cause != nullptr) *cause = failure;
  return !failure.failed();
}

}  // namespace velmora
