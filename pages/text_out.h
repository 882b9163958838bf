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

  // Writes one line from a printf-style format; each '\n' in the result
  // becomes CR LF. The pages need only "%s", "%c", "%03d" and "%%", so only
  // these are formatted, straight into the buffer, with no limit on a
  // field's length; any other conversion fails the stream.
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Flushes and closes the stream. Returns false when any write, the flush
  // or the close failed. The stream is closed afterwards either way.
  bool close();

 private:
  // Big enough for a question or an answer page, so that each reaches the
  // file in one write.
  static constexpr std::size_t kBufferSize = 16384;

  void put_translated(const char* text, std::size_t length);
  void put_number(int number);  // as "%03d"
  void put_bytes(const char* bytes, std::size_t length);
  void flush_buffer();

  std::FILE* stream_ = nullptr;  // unbuffered: buffer_ is the only buffer
  bool failed_ = false;
  std::size_t used_ = 0;  // bytes of buffer_ not yet written
  char buffer_[kBufferSize] = {};
};

}  // namespace velmora

#endif  // VELMORA_PAGES_TEXT_OUT_H_
