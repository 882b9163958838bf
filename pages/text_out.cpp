/*
 * Gathers page bytes in a fixed buffer and hands them to a stdio stream when the buffer is full or
 * the stream is closed. A failed write sets a flag that stops later writes; close() turns it into
 * its result and clears it, so that the object can be opened again.
 */
#include "pages/text_out.h"

#include <algorithm>

#include "pages/decimal.h"

namespace velmora {

TextOut::~TextOut() { close(); }

std::FILE* create_text_file(const char* name) {
  // Binary mode, since the CR LF is made here: a text-mode stream on Windows would write CR CR LF.
  std::FILE* file = std::fopen(name, "wb");
  if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

bool TextOut::open(std::FILE* stream) {
  stream_ = stream;
  failed_ = false;
  used_ = 0;
  return stream_ != nullptr;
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
    // With 16000 bytes gathered and 1000 to add, 384 fill the buffer and 616 follow after the
    // flush.
    const std::size_t room = std::min(length, kBufferSize - used_);
    std::memcpy(buffer_ + used_, bytes, room);
    used_ += room;
    bytes += room;
    length -= room;
  }
}

// Writes nothing after a failure or when no stream is open; what was
// gathered is dropped all the same.
void TextOut::flush_buffer() {
  if (used_ > 0 && stream_ != nullptr && !failed_ && std::fwrite(buffer_, 1, used_, stream_) != used_) {
    failed_ = true;
  }
  used_ = 0;
}

bool TextOut::close() {
  if (stream_ == nullptr) {
    used_ = 0;
    return true;
  }
  flush_buffer();
  bool ok = !failed_ && std::ferror(stream_) == 0;
  // Runs after a failure too, so that the stream is released either way.
  if (std::fclose(stream_) != 0) ok = false;
  stream_ = nullptr;
  failed_ = false;
  return ok;
}

}  // namespace velmora
