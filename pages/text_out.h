// An output file in text mode: every '\n' written reaches the file as CR LF.
#ifndef VELMORA_PAGES_TEXT_OUT_H_
#define VELMORA_PAGES_TEXT_OUT_H_

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include "pages/page_line.h"

namespace velmora {

// Creates the file name for writing, replacing a file of that name, as a
// stream for a TextOut: without a buffer of its own, since a TextOut gathers
// whole pages and would only have them copied again. Returns nullptr when the
// file cannot be created.
std::FILE* create_text_file(const char* name);

// One output stream, written one page line at a time. A failed write is
// remembered and reported by close(), so that a writer need not check every
// line. Writing to a stream that is not open does nothing: the lines are
// gathered and dropped.
class TextOut {
 public:
  TextOut() = default;
  // Adopts an already open stream (a memory stream or /dev/null in tests and
  // benchmarks); close() closes it.
  explicit TextOut(std::FILE* stream) : stream_(stream) {}
  ~TextOut();
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // Writes into stream from now on, a new output file that close() will
  // close; nullptr stands for a file that could not be created. Returns
  // whether there is a stream. The stream's own buffering is left as it is.
  bool open(std::FILE* stream);

  bool is_open() const { return stream_ != nullptr; }

  // Writes one page line (see pages/page_line.h) with values filling its
  // conversions in order. The line's own bytes were translated when it was
  // compiled; a "%s" text is translated here, each '\n' becoming CR LF, with
  // no limit on its length.
  template <typename Source, typename... Values>
  void print(PageLine<Source> line, const Values&... values);

  // Flushes and closes the stream. Returns false when any write, the flush
  // or the close failed. The stream is closed afterwards either way.
  bool close();

 private:
  // Big enough for a question or an answer page, so that each reaches the
  // file in one write.
  static constexpr std::size_t kBufferSize = 16384;

  template <typename Line, typename... Values, std::size_t... K>
  void put_line(const Line& line, std::index_sequence<K...> conversions, const Values&... values);
  template <typename Line>
  void put_run(const Line& line, std::size_t k) {
    put_bytes(line.bytes + line.run_start[k], line.run_start[k + 1] - line.run_start[k]);
  }
  void put_value(Conversion /*conversion*/, const char* text) { put_translated(text, std::strlen(text)); }
  void put_value(Conversion /*conversion*/, char c) {
    if (c == '\n') put_bytes("\r\n", 2);
    else put_bytes(&c, 1);
  }
  void put_value(Conversion conversion, int number);  // as "%03d" or "%d", as conversion says
  void put_translated(const char* text, std::size_t length);
  // Appends bytes to buffer_; the common case, a line that fits, is one copy.
  void put_bytes(const char* bytes, std::size_t length) {
    if (length <= kBufferSize - used_) {
      std::memcpy(buffer_ + used_, bytes, length);
      used_ += length;
    } else {
      put_bytes_in_parts(bytes, length);
    }
  }
  void put_bytes_in_parts(const char* bytes, std::size_t length);
  void flush_buffer();

  std::FILE* stream_ = nullptr;  // the file; buffer_ gathers what goes into it
  bool failed_ = false;
  std::size_t used_ = 0;  // bytes of buffer_ not yet written
  char buffer_[kBufferSize] = {};
};

template <typename Source, typename... Values>
void TextOut::print(PageLine<Source> /*line*/, const Values&... values) {
  constexpr const auto& compiled = PageLine<Source>::kLine;
  static_assert(page_line_detail::takes<Values...>(compiled),
                "the values do not fit the page line's conversions: one const char* for each %s, "
                "one char for each %c, one int for each %03d or %d, or none when PAGE_LINE was given constants");
  put_line(compiled, std::index_sequence_for<Values...>{}, values...);
}

template <typename Line, typename... Values, std::size_t... K>
void TextOut::put_line(const Line& line, std::index_sequence<K...> /*conversions*/, const Values&... values) {
  put_run(line, 0);
  ((put_value(line.conversions[K], values), put_run(line, K + 1)), ...);
}

}  // namespace velmora

#endif  // VELMORA_PAGES_TEXT_OUT_H_
