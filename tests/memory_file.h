// Small in-memory streams for tests, so that the reader and the writers are
// exercised without touching the file system.
#ifndef VELMORA_TESTS_MEMORY_FILE_H_
#define VELMORA_TESTS_MEMORY_FILE_H_

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velmora::testing {

// A read stream holding bytes (an anonymous temporary file, so that empty
// input works too); closed when it goes out of scope.
class InputBytes {
 public:
  explicit InputBytes(const std::string& bytes) : stream_(std::tmpfile()) {
    std::fwrite(bytes.data(), 1, bytes.size(), stream_);
    std::rewind(stream_);
  }
  ~InputBytes() { std::fclose(stream_); }
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;
  std::FILE* stream() const { return stream_; }

 private:
  std::FILE* stream_;
};

// A growing write stream; bytes() is valid after the stream was closed.
class OutputBytes {
 public:
  OutputBytes() : stream_(open_memstream(&data_, &size_)) {}
  ~OutputBytes() { std::free(data_); }
  OutputBytes(const OutputBytes&) = delete;
  OutputBytes& operator=(const OutputBytes&) = delete;
  std::FILE* stream() const { return stream_; }
  std::string bytes() const { return std::string(data_, size_); }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_MEMORY_FILE_H_
