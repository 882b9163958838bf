#include "pages/text_out.h"

#include <cstdarg>
#include <cstring>

namespace velmora {

TextOut::~TextOut() {
  if (stream_ != nullptr) std::fclose(stream_);
}

bool TextOut::create(const char* name) {
  stream_ = std::fopen(name, "wb");
  failed_ = false;
  if (stream_ == nullptr) return false;
  std::setvbuf(stream_, buffer_, _IOFBF, sizeof buffer_);
  return true;
}

void TextOut::print(const char* format, ...) {
  if (stream_ == nullptr || failed_) return;
  char line[kLineSize];
  std::va_list args;
  va_start(args, format);
  int length = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // A line that does not fit would reach the file cut short: count it as a
  // failed write rather than leave a wrong page behind unreported.
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof line) {
    failed_ = true;
    return;
  }
  put_translated(line, static_cast<std::size_t>(length));
}

void TextOut::put_translated(const char* text, std::size_t length) {
  static const char kLineEnd[] = "\r\n";
  while (length > 0) {
    const void* found = std::memchr(text, '\n', length);
    std::size_t run = found == nullptr ? length : static_cast<const char*>(found) - text;
    if (std::fwrite(text, 1, run, stream_) != run) failed_ = true;
    if (found == nullptr) return;
    if (std::fwrite(kLineEnd, 1, 2, stream_) != 2) failed_ = true;
    text += run + 1;
    length -= run + 1;
  }
}

bool TextOut::close() {
  if (stream_ == nullptr) return true;
  bool ok = !failed_ && std::ferror(stream_) == 0;
  if (std::fclose(stream_) != 0) ok = false;
  stream_ = nullptr;
  failed_ = false;
  return ok;
}

}  // namespace velmora
