// An output file in text mode: every '\n' written reaches the file as CR LF.
#ifndef VELMORA_LIB_PAGES_TEXT_OUT_H_
#define VELMORA_LIB_PAGES_TEXT_OUT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lib/pages/page_line.h"
#include "lib/port/port.h"

namespace velmora {

// What stands for a file that could not be created. Output files are
// created by port::create_regular_file, in binary, so that the bytes a
// TextOut writes, its CR LF included, reach the file unchanged on every
// system; port::write_chunks writes a page gathered as chunks in one call.
using port::kNoFile;

// One output file, written one page line at a time through a descriptor.
// A page is gathered as chunks, not copied: a run of a line's own bytes and
// a std::string_view value are written from where they lie, and only the
// values that the TextOut makes (numbers, characters, the text of a
// const char*) are copied, into a small store of its own. A page that fits
// the chunks reaches the file in one gather write. A failed write is
// remembered and reported by close(), so that a writer need not check every
// line. Writing to a file that is not open does nothing: the lines are
// gathered and dropped.
class TextOut {
 public:
  // The chunks and the store are left unset on purpose (see chunk_space_).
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
  // no limit on its length. The bytes of a std::string_view value are
  // written from where they lie: they must stay as they are until close()
  // (a field of the question file's records, a title); a text made for one
  // line (a page name) is given as a const char*, which is copied.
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
  // Enough for a question or an answer page, of any site, so that each
  // reaches the file in one write; the index takes a few.
  static constexpr std::uint32_t kMostChunks = 512;
  // Room for the copied values of such a page.
  static constexpr std::uint32_t kStoreSize = 2048;
  // The most that one value other than a zero-terminated text copies into
  // the store: a page name.
  static constexpr std::size_t kMostValueBytes = kFileNameSize;

  template <typename Lines, typename... Values>
  void put_compiled(const Values&... values);
  template <typename Lines, typename... Values, std::size_t... K>
  void put_line(std::index_sequence<K...> conversions, const Values&... values);

  // Where a line's next chunk and next copied bytes go, and the bytes
  // gathered so far. A line is gathered through a Cursor, a local of its
  // own, so that the compiler keeps it in registers: were the members
  // updated after every chunk, each byte read from a field (which may alias
  // anything) would make it store them again.
  struct Cursor {
    port::Chunk* chunk;
    char* copy;
    std::size_t bytes;
  };
  Cursor cursor() { return {chunks_ + count_, store_ + stored_, gathered_}; }
  // Makes what the cursor gathered the TextOut's own.
  void take(const Cursor& at) {
    count_ = static_cast<std::uint32_t>(at.chunk - chunks_);
    stored_ = static_cast<std::uint32_t>(at.copy - store_);
    gathered_ = static_cast<std::uint32_t>(at.bytes);
  }
  static void put(Cursor& at, const char* bytes, std::size_t length) {
    *at.chunk++ = port::Chunk{bytes, length};
    at.bytes += length;
  }
  // Run k of the line's bytes, of a length the compiler knows; an empty run
  // takes no chunk. Its bytes are counted here unless kCounted, when
  // put_line counted all the runs' bytes at once.
  template <typename Lines, std::size_t K, bool kCounted>
  static void put_run(Cursor& at) {
    constexpr const auto& line = Lines::kLine;
    constexpr std::size_t kLength = line.run_start[K + 1] - line.run_start[K];
    if constexpr (kLength > 0) *at.chunk++ = port::Chunk{line.bytes + line.run_start[K], kLength};
    if constexpr (!kCounted) at.bytes += kLength;
  }
  // A zero-terminated text may be longer than the room made for a line: it
  // is gathered by the members, which make room as they go.
  void put_value(Cursor& at, Conversion /*conversion*/, const char* text) {
    take(at);
    put_translated(text, std::strlen(text));
    at = cursor();
  }
  static void put_value(Cursor& at, Conversion /*conversion*/, std::string_view text) {
    if (text.empty()) return;
    if (text.back() != '\n') {
      put(at, text.data(), text.size());
      return;
    }
    if (text.size() > 1) put(at, text.data(), text.size() - 1);
    put(at, kCrLf, sizeof kCrLf - 1);
  }
  static void put_value(Cursor& at, Conversion /*conversion*/, char c) {
    if (c == '\n') {
      put(at, kCrLf, sizeof kCrLf - 1);
      return;
    }
    *at.copy = c;
    put(at, at.copy++, 1);
  }
  static void put_value(Cursor& at, Conversion conversion, Field field) {
    const std::string_view text = *field.text;
    put_value(at, conversion, text.data() == nullptr ? kAbsentField : text);
  }
  static void put_value(Cursor& at, Conversion /*conversion*/, const PageFileName& name) {
    put(at, name.text, name.length);
  }
  // As "%03d" or "%d", as conversion says; a question number of three
  // digits, as almost every file's are, is written in place here.
  static void put_value(Cursor& at, Conversion conversion, int number) {
    if (conversion != Conversion::kZeroFilled || !has_three_digits(number)) {
      put_decimal(at, conversion, number);
      return;
    }
    write_three_digits(number, at.copy);
    put(at, at.copy, kZeroFilledWidth);
    at.copy += kZeroFilledWidth;
  }
  static void put_decimal(Cursor& at, Conversion conversion, int number);
  void put_value(Cursor& at, Conversion conversion, PageLink link);
  void put_translated(const char* text, std::size_t length);
  // Copies bytes into the store as one chunk, making room for it.
  void put_copy(const char* bytes, std::size_t length);
  void put_line_end() { put_chunk(kCrLf, sizeof kCrLf - 1); }
  // Makes room, before a line, for chunks more chunks and bytes more bytes
  // in the store, by writing out what was gathered when they do not fit.
  void make_room(std::size_t chunks, std::size_t bytes) {
    if (chunks > kMostChunks - count_ || bytes > kStoreSize - stored_) flush();
  }
  // Adds a chunk; make_room has made room for it.
  void put_chunk(const char* bytes, std::size_t length) {
    chunks_[count_++] = port::Chunk{bytes, length};
    gathered_ += static_cast<std::uint32_t>(length);
  }
  void flush();
  // Forgets what was gathered, written or not.
  void drop_gathered();

  static constexpr char kCrLf[] = "\r\n";

  int file_ = kNoFile;  // the descriptor; the chunks gather what goes into it
  port::Error failure_;  // the first failed write's cause; nothing more is written after it
  // Chunks gathered, not yet written, the bytes of store_ that they use,
  // and their bytes in all, which tell the gather write that it wrote them
  // all. What is gathered between
  // two writes, at most kMostChunks chunks of a line, a field of the
  // question file or a title, stays far below 4 GiB; a count that were
  // wrong would only make the gather write walk the chunks.
  std::uint32_t count_ = 0;
  std::uint32_t stored_ = 0;
  std::uint32_t gathered_ = 0;
  // The page name last made in the store, while it is there: a question
  // page links to its answer page four times.
  PageLink last_link_;
  std::string_view last_link_name_;
  // Left unset: only the first count_ chunks and stored_ bytes are ever
  // read, each written before; zeroing them would cost a short run a good
  // part of its work. The chunks are the port layer's, laid out as the
  // system's gather write takes them, so they are written as they stand.
  port::Chunk chunks_[kMostChunks];
  char store_[kStoreSize];
};

template <typename Lines, typename... Values>
void TextOut::put_compiled(const Values&... values) {
  static_assert(page_line_detail::takes<Values...>(Lines::kLine),
                "the values do not fit the page line's conversions: one const char*, std::string_view or page name "
                "for each %s, one char for each %c, one int for each %03d or %d, or none when PAGE_LINE was given "
                "constants");
  put_line<Lines>(std::index_sequence_for<Values...>{}, values...);
}

template <typename Lines, typename... Values, std::size_t... K>
void TextOut::put_line(std::index_sequence<K...> /*conversions*/, const Values&... values) {
  // Each run is a chunk, each value at most two (a field and its line end)
  // and at most kMostValueBytes in the store; a zero-terminated text makes
  // room for itself.
  constexpr std::size_t kValues = sizeof...(K);
  make_room(2 * kValues + 1, kValues * kMostValueBytes);
  // The runs' bytes are counted all at once, unless a zero-terminated text
  // among the values may write out what was gathered before it: the count
  // must then hold only the runs gathered so far.
  constexpr bool kCounted = !(std::is_convertible_v<const Values&, const char*> || ...);
  Cursor at = cursor();
  if constexpr (kCounted) at.bytes += Lines::kLine.kBytes;
  put_run<Lines, 0, kCounted>(at);
  ((put_value(at, Lines::kLine.conversions[K], values), put_run<Lines, K + 1, kCounted>(at)), ...);
  take(at);
}

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_TEXT_OUT_H_
