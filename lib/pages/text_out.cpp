#include "lib/pages/text_out.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "lib/port/regular_file.h"
#include "lib/pages/decimal.h"

namespace velmora {
namespace {

#ifdef _WIN32

// A TextOut writes at most its buffer at a time, far below what an
// unsigned count holds.
long write_some(int file, const char* bytes, std::size_t length) {
  return ::_write(file, bytes, static_cast<unsigned>(length));
}

int close_file(int file) { return ::_close(file); }

#else

long write_some(int file, const char* bytes, std::size_t length) { return ::write(file, bytes, length); }

int close_file(int file) { return ::close(file); }

#endif

// Writes all length bytes, in as many writes as the system takes; false
// when a write fails or writes nothing.
bool write_all(int file, const char* bytes, std::size_t length) {
  while (length > 0) {
    const long written = write_some(file, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

TextOut::~TextOut() { close(); }

int create_text_file(const char* name) {
  const int file = create_regular_file(name);
  return file < 0 ? kNoFile : file;
}

bool TextOut::open(int file) {
  file_ = file;
  failed_ = false;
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
  if (used_ > 0 && is_open() && !failed_ && !write_all(file_, buffer_, used_)) failed_ = true;
  used_ = 0;
}

bool TextOut::close() {
  if (!is_open()) {
    used_ = 0;
    return true;
  }
  flush_buffer();
  bool ok = !failed_;
  if (close_file(file_) != 0) ok = false;
  file_ = kNoFile;
  failed_ = false;
  return ok;
}

}  // namespace velmora
