// An output file in text mode: every '\n' written reaches the file as CR LF.
#ifndef VELMORA_LIB_PAGES_TEXT_OUT_H_
#define VELMORA_LIB_PAGES_TEXT_OUT_H_

#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "lib/pages/page_line.h"
#include "lib/port/port.h"

namespace velmora {

// What stands for a file that could not be created. Output files are
// created by port::create_regular_file, in binary, so that the bytes a
// TextOut writes, its CR LF included, reach the file unchanged on every
// system; port::write_chunks writes a page gathered as chunks in one call.
using port::kNoFile;

// One output file, written one page line at a time through a descriptor:
// the lines are gathered in a buffer of the TextOut's own, and a page that
// fits reaches the file in one write. A failed write is remembered and
// reported by close(), so that a writer need not check every line. Writing
// to a file that is not open does nothing: the lines are gathered and
// dropped.
class TextOut {
 public:
  // The buffer is left unset on purpose (see buffer_).
  // cppcheck-suppress uninitMemberVar
  TextOut() = default;
  // Adopts an already open descriptor (a temporary file or /dev/null in
  // tests and benchmarks); close() closes it.
  // cppcheck-suppress uninitMemberVar
  explicit TextOut(int file) : file_(file) {}
  ~TextOut();
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // Writes into file from now on, a new output file's descriptor that
  // close() will close; kNoFile stands for a file that could not be created.
  // Returns whether there is a file.
  bool open(int file);

  bool is_open() const { return file_ != kNoFile; }

  // Writes one page line (see lib/pages/page_line.h) with values filling its
  // conversions in order. The line's own bytes were translated when it was
  // compiled; a "%s" text is translated here, each '\n' becoming CR LF, with
  // no limit on its length.
  template <typename Source, typename... Values>
  void print(PageLine<Source> /*line*/, const Values&... values) {
    put_compiled<PageLine<Source>>(values...);
  }
  // The same for lines joined by page_lines(), with the values of all their
  // conversions in order.
  template <typename... Lines, typename... Values>
  void print(PageLines<Lines...> /*lines*/, const Values&... values) {
    put_compiled<PageLines<Lines...>>(values...);
  }

  // Writes what is gathered and closes the file. Returns false when any
  // write or the close failed, and then sets *cause, when given, to the
  // first failure's cause. The file is closed afterwards either way.
  bool close(port::Error* cause = nullptr);

 private:
  // Big enough for a question or an answer page, so that each reaches the
  // file in one write.
  static constexpr std::size_t kBufferSize = 16384;

  template <typename Lines, typename... Values>
  void put_compiled(const Values&... values);
  template <typename Line, typename... Values, std::size_t... K>
  void put_line(const Line& line, std::index_sequence<K...> conversions, const Values&... values);
  template <typename Line>
  void put_run(const Line& line, std::size_t k) {
    put_bytes(line.bytes + line.run_start[k], line.run_start[k + 1] - line.run_start[k]);
  }
  void put_value(Conversion /*conversion*/, const char* text) { put_translated(text, std::strlen(text)); }
  void put_value(Conversion /*conversion*/, std::string_view text) {
    if (!text.empty() && text.back() == '\n') {
      put_bytes(text.data(), text.size() - 1);
      put_bytes("\r\n", 2);
    } else {
      put_bytes(text.data(), text.size());
    }
  }
  void put_value(Conversion /*conversion*/, char c) {
    if (c == '\n') put_bytes("\r\n", 2);
    else put_bytes(&c, 1);
  }
  void put_value(Conversion conversion, int number);  // as "%03d" or "%d", as conversion says
  void put_translated(const char* text, std::size_t length);
  // Appends bytes to buffer_; the common case, a line that fits, is one copy.
  // used_ is read once and written after the copy: a copy of chars could
  // change any member for all the compiler knows, so that a used_ read after
  // it would be read from memory again at every line.
  void put_bytes(const char* bytes, std::size_t length) {
    const std::size_t used = used_;
    // For a line's own bytes the length is a constant, and so is the room
    // it needs: one comparison.
    if (length <= kBufferSize && used <= kBufferSize - length) {
      std::memcpy(buffer_ + used, bytes, length);
      used_ = used + length;
    } else {
      put_bytes_in_parts(bytes, length);
    }
  }
  void put_bytes_in_parts(const char* bytes, std::size_t length);
  void flush_buffer();

  int file_ = kNoFile;  // the descriptor; buffer_ gathers what goes into it
  port::Error failure_;  // the first failed write's cause; nothing more is written after it
  std::size_t used_ = 0;  // bytes of buffer_ not yet written
  // Left unset: only its first used_ bytes are ever read, each written
  // before, and zeroing five of these cost a short run a fifth of its work.
  char buffer_[kBufferSize];
};

template <typename Lines, typename... Values>
void TextOut::put_compiled(const Values&... values) {
  constexpr const auto& compiled = Lines::kLine;
  static_assert(page_line_detail::takes<Values...>(compiled),
                "the values do not fit the page line's conversions: one const char* or std::string_view for each %s, "
                "one char for each %c, one int for each %03d or %d, or none when PAGE_LINE was given constants");
  put_line(compiled, std::index_sequence_for<Values...>{}, values...);
}

template <typename Line, typename... Values, std::size_t... K>
void TextOut::put_line(const Line& line, std::index_sequence<K...> /*conversions*/, const Values&... values) {
  put_run(line, 0);
  ((put_value(line.conversions[K], values), put_run(line, K + 1)), ...);
}

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_TEXT_OUT_H_
