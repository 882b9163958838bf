/*
 * Gathers a page as a list of chunks that point at bytes, and hands them to the port layer in one
 * write when room runs out or the file closes. Values made here are first copied into the store,
 * and their chunks point into it, so chunks and store are emptied together. The first write error
 * is kept in failure_, stops later writes and comes out of close().
 */
#include "lib/pages/text_out.h"

#include "lib/base/decimal.h"
#include "lib/base/page_name.h"

namespace velmora {

// The result is lost here; a caller that needs to know of a failed write calls close() first.
TextOut::~TextOut() { close(); }

bool TextOut::open(int file) {
  file_ = file;
  failure_ = port::Error();
  drop_gathered();
  return is_open();
}

void TextOut::put_decimal(Cursor& at, Conversion conversion, int number) {
  static_assert(kDecimalSize <= kMostValueBytes, "a number fits the room made for a value");
  char text[kDecimalSize];
  const int width = conversion == Conversion::kZeroFilled ? kZeroFilledWidth : 1;
  const std::size_t length = format_decimal(number, width, text);
  // The whole buffer is copied, a size fixed at compile time, but the cursor advances only by
  // length, so the next value overwrites the spare bytes.
  std::memcpy(at.copy, text, kDecimalSize);
  put(at, at.copy, length);
  at.copy += length;
}

void TextOut::put_value(Cursor& at, Conversion /*conversion*/, PageLink link) {
  // The remembered name lies in the store, so drop_gathered() must forget it before those bytes
  // are reused.
  if (!last_link_name_.empty() && link.number == last_link_.number && link.kind == last_link_.kind) {
    put(at, last_link_name_.data(), last_link_name_.size());
    return;
  }
  static_assert(kFileNameSize <= kMostValueBytes, "a page name fits the room made for a value");
  const std::size_t length = page_file_name_into(link.number, link.kind, at.copy);
  put(at, at.copy, length);
  last_link_ = link;
  last_link_name_ = std::string_view(at.copy, length);
  at.copy += length;
}

void TextOut::put_translated(const char* text, std::size_t length) {
  const char* const end = text + length;
  while (text < end) {
    const char* line_end = static_cast<const char*>(std::memchr(text, '\n', end - text));
    // "a\nb" becomes three chunks: "a", CR LF and "b".
    put_copy(text, static_cast<std::size_t>((line_end == nullptr ? end : line_end) - text));
    if (line_end == nullptr) return;
    make_room(1, 0);
    put_line_end();
    text = line_end + 1;
  }
}

// A copy takes one chunk; bytes longer than the store are written at once,
// from where they lie, after what was gathered before them.
void TextOut::put_copy(const char* bytes, std::size_t length) {
  if (length == 0) return;
  if (length > kStoreSize) {
    // Asking for kMostChunks forces a flush as soon as one chunk is gathered.
    make_room(kMostChunks, 0);
    put_chunk(bytes, length);
    flush();
    return;
  }
  make_room(1, length);
  char* const copy = store_ + stored_;
  std::memcpy(copy, bytes, length);
  stored_ += static_cast<std::uint32_t>(length);
  put_chunk(copy, length);
}

void TextOut::drop_gathered() {
  count_ = 0;
  stored_ = 0;
  gathered_ = 0;
  last_link_name_ = {};
}

// Writes nothing after a failure or when no file is open; what was
// gathered is dropped all the same.
void TextOut::flush() {
  if (count_ > 0 && is_open() && !failure_.failed()) failure_ = port::write_chunks(file_, chunks_, count_, gathered_);
  drop_gathered();
}

bool TextOut::close(port::Error* cause) {
  if (!is_open()) {
    drop_gathered();
    return true;
  }
  flush();
  const port::Error closed = port::close_file(file_);
  const port::Error failure = failure_.failed() ? failure_ : closed;
  // Makes a second close(), such as the destructor's, return true without touching the descriptor
  // again.
  file_ = kNoFile;
  failure_ = port::Error();
  if (failure.failed() && cause != nullptr) *cause = failure;
  return !failure.failed();
}

}  // namespace velmora
