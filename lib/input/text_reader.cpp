#include "lib/input/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmora {
namespace {

// Compared with unsigned bytes and with get()'s results.
constexpr int kCtrlZByte = static_cast<unsigned char>(kCtrlZ);

// The length of the run at bytes, of length bytes, before its first CR or
// line feed: the second search looks only where the first found nothing.
// A Ctrl-Z is looked for once for all the bytes read (TextReader::ctrl_z_).
std::size_t plain_length(const unsigned char* bytes, std::size_t length) {
  const int specials[] = {'\n', '\r'};
  for (const int special : specials) {
    const void* found = std::memchr(bytes, special, length);
    if (found != nullptr) length = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes);
  }
  return length;
}

}  // namespace

std::size_t TextReader::first_ctrl_z() const {
  const void* found = len_ == 0 ? nullptr : std::memchr(data_, kCtrlZByte, len_);
  return found == nullptr ? len_ : static_cast<std::size_t>(static_cast<const unsigned char*>(found) - data_);
}

void TextReader::refill() {
  pos_ = 0;
  len_ = 0;
  ctrl_z_ = 0;
  if (stream_ == nullptr) return;  // bytes in memory are all there from the start
  len_ = std::fread(chunk_, 1, sizeof chunk_, stream_);
  if (len_ == 0 && std::ferror(stream_) != 0) {
    failed_ = true;
    error_ = errno;
  }
  ctrl_z_ = first_ctrl_z();
}

int TextReader::next_byte() {
  if (pos_ == len_) {
    refill();
    if (len_ == 0) return kEnd;
  }
  return data_[pos_++];
}

int TextReader::get() {
  if (ended_) return kEnd;
  int c = next_byte();
  if (c == '\r') {
    int after = next_byte();
    if (after == '\n') return '\n';
    // A lone CR is an ordinary character; give back what followed it. The
    // byte just read is still in the buffer, since next_byte() refills only
    // when the buffer is used up and a refill leaves pos_ at 1. When nothing
    // followed, the data ends after the CR: a stream that failed once is not
    // read again.
    if (after == kEnd) ended_ = true;
    else --pos_;
    return c;
  }
  if (c == kEnd || c == kCtrlZByte) {
    ended_ = true;
    return kEnd;
  }
  return c;
}

bool TextReader::ignored_after_ctrl_z() {
  // Only a 0x1A ends the data with a byte consumed from a non-empty buffer;
  // the end of the stream leaves the buffer empty.
  if (!ended_ || failed_ || len_ == 0 || pos_ == 0 || data_[pos_ - 1] != kCtrlZByte) return false;
  if (pos_ < len_) return true;
  if (stream_ == nullptr) return false;
  // Looks at the stream's next byte and puts it back, so that the reader is
  // left as it was and asking again gives the same answer.
  const int next = std::fgetc(stream_);
  if (next == EOF) return false;
  std::ungetc(next, stream_);
  return true;
}

std::size_t TextReader::get_plain(char* out, std::size_t most) {
  if (ended_) return 0;
  if (pos_ == len_) {
    refill();
    if (len_ == 0) {
      ended_ = true;  // a stream that failed once is not read again
      return 0;
    }
  }
  // After a run, the next character is often the one that ended it: only
  // get() delivers it, and there is nothing to search.
  const unsigned char next = data_[pos_];
  if (next == '\n' || next == '\r' || next == kCtrlZByte) return 0;
  // A run stops before the first Ctrl-Z, which only get() delivers: it is
  // never passed, since the data ends there.
  const std::size_t length = plain_length(data_ + pos_, std::min(most, ctrl_z_ - pos_));
  std::memcpy(out, data_ + pos_, length);
  pos_ += length;
  return length;
}

std::size_t TextReader::get_line(char* out, std::size_t most) {
  if (ended_ || pos_ >= ctrl_z_ || most == 0) return 0;
  // A line of most characters ending in CR LF takes most + 1 bytes.
  const std::size_t searched = std::min(most + 1, ctrl_z_ - pos_);
  const unsigned char* const start = data_ + pos_;
  const auto* line_feed = static_cast<const unsigned char*>(std::memchr(start, '\n', searched));
  if (line_feed == nullptr) return 0;
  const std::size_t bytes = static_cast<std::size_t>(line_feed - start) + 1;  // the line feed included
  const bool cr_lf = bytes > 1 && line_feed[-1] == '\r';
  const std::size_t length = cr_lf ? bytes - 1 : bytes;
  if (length > most) return 0;
  std::memcpy(out, start, length - 1);
  out[length - 1] = '\n';
  pos_ += bytes;
  return length;
}

// Takes a piece that ends a line in one step when it can; otherwise runs of
// plain characters whole, and each character between them that needs
// translating through get().
std::size_t read_piece(TextReader& in, char* buffer, std::size_t capacity) {
  if (const std::size_t line = in.get_line(buffer, capacity - 1); line != 0) {
    buffer[line] = '\0';
    return line;
  }
  std::size_t taken = 0;
  while (taken + 1 < capacity) {
    const std::size_t run = in.get_plain(buffer + taken, capacity - 1 - taken);
    taken += run;
    if (run != 0) continue;
    const int c = in.get();
    if (c == TextReader::kEnd) break;
    buffer[taken++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[taken] = '\0';
  return taken;
}

}  // namespace velmora
