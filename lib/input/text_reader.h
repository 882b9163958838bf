// Reading the question file in text mode, one bounded piece at a time.
#ifndef VELMORA_LIB_INPUT_TEXT_READER_H_
#define VELMORA_LIB_INPUT_TEXT_READER_H_

#include <cstddef>
#include <cstdio>

#include "lib/base/question_file.h"

namespace velmora {

// Line buffer capacities of the two passes, terminating zero included.
constexpr std::size_t kNumberPassBufferSize = 400;  // chk_c_buff
constexpr std::size_t kPagePassBufferSize = 300;    // c_buff
// A study site's pieces are read one character longer than the longest line
// it takes (kStudyLineLimit), so that a line too long shows as a piece too
// long.
constexpr std::size_t kStudyBufferSize = kStudyLineLimit + 2;

// Reads a stream as a CR LF text file on every platform: CR LF and a lone LF
// are both delivered as one '\n', a CR not followed by LF passes through
// unchanged, and the byte 0x1A ends the data as if the file ended there.
class TextReader {
 public:
  static constexpr int kEnd = -1;

  // Reads stream, a chunk at a time. The reader does not own the stream;
  // the caller closes it.
  // cppcheck-suppress uninitMemberVar
  explicit TextReader(std::FILE* stream) : stream_(stream), data_(chunk_) {}
  // Reads the size bytes at bytes, which must outlive the reader.
  // cppcheck-suppress uninitMemberVar
  TextReader(const char* bytes, std::size_t size)
      : data_(reinterpret_cast<const unsigned char*>(bytes)), len_(size), ctrl_z_(first_ctrl_z()) {}
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Returns the next character (0 to 255), or kEnd once the data has ended
  // or reading failed; after the first kEnd every call returns kEnd.
  int get();

  // Copies into out the characters that come next, at most most of them, for
  // as long as they need no translation: stops before a CR, a line feed or
  // the byte 0x1A, which only get() delivers, and at the end of what has been
  // read from the stream so far. Returns how many were copied; 0 when the
  // next character needs get() or the data has ended.
  std::size_t get_plain(char* out, std::size_t most);

  // Takes a whole line end at once when it can: when the bytes read so far
  // hold, before any 0x1A, a line feed after at most most characters (a CR
  // LF counted as one), copies those characters into out, the line end as
  // one '\n', and returns how many they are. Every CR before that line
  // feed but the one just before it is a lone CR, which passes through as
  // it is, so nothing is translated but the line end. Returns 0, having
  // taken nothing, when it cannot: the characters are then read as get()
  // and get_plain() give them.
  std::size_t get_line(char* out, std::size_t most);

  // True when the data ended because reading the stream failed.
  bool failed() const { return failed_; }

  // The errno of the failed read, kept from the moment it failed; 0 when
  // no read failed.
  int error() const { return error_; }

  // Asked once get() has returned kEnd: true when a 0x1A byte ended the data
  // and the stream holds more bytes after it, which the reader has ignored.
  // It may look at the stream's next byte to tell, and puts it back.
  bool ignored_after_ctrl_z();

 private:
  int next_byte();  // the next raw byte, or kEnd
  void refill();
  std::size_t first_ctrl_z() const;  // where the first 0x1A of data_ is, or len_

  static constexpr std::size_t kChunkSize = 8192;  // bytes read from the stream at a time

  std::FILE* stream_ = nullptr;  // nullptr when reading bytes in memory
  // Left unset: only the bytes that a read has just filled are looked at,
  // and a reader of bytes in memory never uses it.
  unsigned char chunk_[kChunkSize];
  const unsigned char* data_;  // chunk_, or the bytes in memory
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  std::size_t ctrl_z_ = 0;  // first_ctrl_z() of what data_ holds: no run goes past it
  bool ended_ = false;
  bool failed_ = false;
  int error_ = 0;
};

// Reads the next piece of a line into buffer: characters are taken until a
// line end ('\n', kept as the piece's last character) has been taken, or
// capacity - 1 characters have been taken, or the data ends; a terminating
// zero follows them. Returns the number of characters taken; 0 means no
// character could be read, and the buffer is then not to be looked at.
// A piece may hold zero bytes of its own. capacity must be at least 2.
std::size_t read_piece(TextReader& in, char* buffer, std::size_t capacity);

}  // namespace velmora

#endif  // VELMORA_LIB_INPUT_TEXT_READER_H_
