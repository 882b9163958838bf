// Small in-memory streams for tests, so that the reader and the writers are
// exercised without touching the file system.
#ifndef VELMORA_TESTS_MEMORY_FILE_H_
#define VELMORA_TESTS_MEMORY_FILE_H_

#include <sys/stat.h>
#include <unistd.h>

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

// A file written through a descriptor, as a page is: an anonymous temporary
// file, of which each descriptor() is a new descriptor for a writer to own
// and close. bytes() reads back what was written, also after that close.
class WrittenFile {
 public:
  WrittenFile() : file_(std::tmpfile()) {}
  ~WrittenFile() { std::fclose(file_); }
  WrittenFile(const WrittenFile&) = delete;
  WrittenFile& operator=(const WrittenFile&) = delete;
  int descriptor() const { return dup(fileno(file_)); }
  std::string bytes() const {
    struct stat status {};
    if (fstat(fileno(file_), &status) != 0) return "(the written file cannot be read back)";
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    if (pread(fileno(file_), bytes.data(), bytes.size(), 0) != status.st_size) return "(the written file cannot be read back)";
    return bytes;
  }

 private:
  std::FILE* file_;
};

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_MEMORY_FILE_H_
