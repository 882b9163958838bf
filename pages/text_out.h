// An output file in text mode: every '\n' written reaches the file as CR LF.
#ifndef VELMORA_PAGES_TEXT_OUT_H_
#define VELMORA_PAGES_TEXT_OUT_H_

#include <cstddef>
#include <cstdio>

namespace velmora {

// One output stream, written one formatted line at a time. A failed write is
// remembered and reported by close(), so that a writer need not check every
// line. Writing to a stream that is not open does nothing.
class TextOut {
 public:
  TextOut() = default;
  // Adopts an already open stream (a memory stream or /dev/null in tests and
  // benchmarks); close() closes it.
  explicit TextOut(std::FILE* stream) : stream_(stream) {}
  ~TextOut();
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // Creates the file name for writing, replacing a file of that name.
  // Returns false when it cannot be created.
  bool create(const char* name);

  bool is_open() const { return stream_ != nullptr; }

  // Writes one printf-style line; each '\n' in the result becomes CR LF.
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Flushes and closes the stream. Returns false when any write, the flush
  // or the close failed. The stream is closed afterwards either way.
  bool close();

 private:
  // Longest formatted line: a page literal of under 200 bytes with one field
  // of a piece of at most kPagePassBufferSize - 1 bytes in it.
  static constexpr std::size_t kLineSize = 1024;
  // Big enough for a whole page, so that a page reaches the file in one write.
  static constexpr std::size_t kBufferSize = 16384;

  void put_translated(const char* text, std::size_t length);

  std::FILE* stream_ = nullptr;
  bool failed_ = false;
  char buffer_[kBufferSize];
};

}  // namespace velmora

#endif  // VELMORA_PAGES_TEXT_OUT_H_
