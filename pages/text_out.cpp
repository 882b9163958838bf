#include "pages/text_out.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace velmora {
namespace {

constexpr unsigned kDecimalBase = 10;
constexpr int kNumberWidth = 3;          // of "%03d"
constexpr std::size_t kNumberSize = 12;  // "-2147483648" and room to spare

// Writes number into text as "%03d" does: zero-filled to three characters,
// a minus sign counted in the width. Returns the length; no terminator.
std::size_t format_zero_filled(int number, char (&text)[kNumberSize]) {
  char* const end = text + kNumberSize;
  char* start = end;
  const bool negative = number < 0;
  // Unsigned, so that the smallest int has a magnitude too.
  unsigned magnitude = negative ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
  do {
    *--start = static_cast<char>('0' + magnitude % kDecimalBase);
    magnitude /= kDecimalBase;
  } while (magnitude != 0);
  while (end - start + (negative ? 1 : 0) < kNumberWidth) *--start = '0';
  if (negative) *--start = '-';
  const std::size_t length = end - start;
  std::memmove(text, start, length);
  return length;
}

}  // namespace

TextOut::~TextOut() { close(); }

bool TextOut::create(const char* name) {
  stream_ = std::fopen(name, "wb");
  failed_ = false;
  used_ = 0;
  if (stream_ == nullptr) return false;
  // The lines are gathered in buffer_ already; a second buffer in the stream
  // would only copy them again.
  std::setvbuf(stream_, nullptr, _IONBF, 0);
  return true;
}

void TextOut::print(const char* format, ...) {
  if (stream_ == nullptr || failed_) return;
  std::va_list args;
  va_start(args, format);
  const char* text = format;
  while (const char* conversion = std::strchr(text, '%')) {
    put_translated(text, conversion - text);
    if (std::strncmp(conversion, "%s", 2) == 0) {
      const char* field = va_arg(args, const char*);
      put_translated(field, std::strlen(field));
      text = conversion + 2;
    } else if (std::strncmp(conversion, "%c", 2) == 0) {
      char c = static_cast<char>(va_arg(args, int));
      put_translated(&c, 1);
      text = conversion + 2;
    } else if (std::strncmp(conversion, "%03d", 4) == 0) {
      put_number(va_arg(args, int));
      text = conversion + 4;
    } else if (std::strncmp(conversion, "%%", 2) == 0) {
      put_bytes("%", 1);
      text = conversion + 2;
    } else {
      failed_ = true;  // a page format this writer was not made for
      break;
    }
  }
  va_end(args);
  if (!failed_) put_translated(text, std::strlen(text));
}

void TextOut::put_number(int number) {
  char text[kNumberSize];
  put_bytes(text, format_zero_filled(number, text));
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

void TextOut::put_bytes(const char* bytes, std::size_t length) {
  while (length > 0) {
    if (used_ == kBufferSize) flush_buffer();
    std::size_t room = std::min(length, kBufferSize - used_);
    std::memcpy(buffer_ + used_, bytes, room);
    used_ += room;
    bytes += room;
    length -= room;
  }
}

void TextOut::flush_buffer() {
  if (used_ > 0 && std::fwrite(buffer_, 1, used_, stream_) != used_) failed_ = true;
  used_ = 0;
}

bool TextOut::close() {
  if (stream_ == nullptr) return true;
  flush_buffer();
  bool ok = !failed_ && std::ferror(stream_) == 0;
  if (std::fclose(stream_) != 0) ok = false;
  stream_ = nullptr;
  failed_ = false;
  return ok;
}

}  // namespace velmora
