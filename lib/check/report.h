// Diagnostics in the form editors and compilers use, FILE:LINE: error: TEXT,
// and the pieces of a line that they quote.
#ifndef VELMORA_LIB_CHECK_REPORT_H_
#define VELMORA_LIB_CHECK_REPORT_H_

#include <cstddef>
#include <cstdio>
#include <type_traits>

#include "lib/check/messages.h"

namespace velmora::check {

// A line of a file as an editor counts it, from 1; wide enough for any file.
using LineNumber = long long;

// Bytes of a line that a diagnostic quotes at most.
constexpr std::size_t kQuoteBytes = 20;

// A short piece of a line in double quotes, ready to print: control bytes
// are written as \r, \t, \n or \xNN, other bytes as they are (so Shift_JIS
// text shows as the file's own editor shows it), and "..." marks a cut.
struct Quote {
  // Every quoted byte may take four characters, plus two marks of a cut,
  // the two double quotes and the terminating zero.
  static constexpr std::size_t kCapacity = 4 * kQuoteBytes + 6 + 2 + 1;
  char text[kCapacity] = {};
};

// Quotes the n bytes at text: all of them, or the first kQuoteBytes or a
// little fewer, cut between two Shift_JIS characters.
Quote quote_start(const char* text, std::size_t n);

// Quotes the bytes from begin up to end: all of them, or the last
// kQuoteBytes or a little fewer, cut between two Shift_JIS characters as
// read from begin.
Quote quote_end(const char* begin, const char* end);

// Quotes the ASCII text from begin to end around the byte at, with every
// byte outside ASCII written as \xNN: at most kQuoteBytes of it, with at
// among them.
Quote quote_ascii(const char* begin, const char* end, const char* at);

// The character set a report is written in.
enum class Charset {
  kShiftJis,  // a console that shows Shift_JIS: quotes as the file holds them
  kUtf8,      // a console or page that shows UTF-8: quoted Shift_JIS text is converted
};

// How a report is written. The default is English with the file's own
// bytes in quotes, whatever the console shows.
struct ReportStyle {
  Language language = Language::kEnglish;
  Charset charset = Charset::kShiftJis;
  // Every finding is printed as a warning, though still counted as what it
  // is: velmora's run, which writes the pages all the same.
  bool only_warnings = false;
};

// A field of a line, from 0 (the number) to 7 (the note), named in a
// finding in the report's language.
struct Field {
  int index;
};

// A word of the catalogue inserted into a finding.
struct Word {
  Message message;
};

// What an argument of a finding prints as: a Quote, a Field or a Word in
// the report's language and character set, anything else as it is.
template <typename T>
class Shown {
 public:
  Shown(const T& value, const ReportStyle& /*style*/) : value_(value) {}
  T get() const { return value_; }

 private:
  T value_;
};

template <>
class Shown<Quote> {
 public:
  Shown(const Quote& quote, const ReportStyle& style);
  const char* get() const { return text_; }

 private:
  const char* text_;
  char converted_[3 * Quote::kCapacity];  // each Shift_JIS byte takes at most three in UTF-8
};

// The text of a catalogue entry in the report's character set.
class CatalogueText {
 public:
  static constexpr std::size_t kCapacity = 1024;  // longer than the longest entry

  CatalogueText(const char* text, const ReportStyle& style);
  const char* get() const { return text_; }

 private:
  const char* text_;
  char converted_[kCapacity];
};

template <>
class Shown<Field> : public CatalogueText {
 public:
  Shown(Field field, const ReportStyle& style) : CatalogueText(field_name(field.index, style.language), style) {}
};

template <>
class Shown<Word> : public CatalogueText {
 public:
  Shown(Word word, const ReportStyle& style) : CatalogueText(message_text(word.message, style.language), style) {}
};

// Hears of each finding that a Report prints, for a caller that takes the
// findings as data rather than as lines (the web page).
class FindingSink {
 public:
  virtual ~FindingSink() = default;
  // A finding at line, of kind "error", "warning" or "note", begins: its
  // text, and its line end, are printed next, without the usual
  // "FILE:LINE: kind: " before them.
  virtual void begin(LineNumber line, const char* kind) = 0;
};

// Prints the diagnostics of one file and counts them.
class Report {
 public:
  // No pointer is owned; file_name is printed as given. With a sink, each
  // finding is told to it and printed as its text alone.
  Report(std::FILE* out, const char* file_name, ReportStyle style = {}, FindingSink* sink = nullptr)
      : out_(out), file_name_(file_name), style_(style), sink_(sink) {}

  // Prints "FILE:LINE: error: " and message, filled with args, and counts it.
  template <typename... Args>
  void error(LineNumber line, Message message, const Args&... args) {
    ++errors_;
    tell(line, style_.only_warnings ? "warning" : "error", message, args...);
  }
  // The same for a warning.
  template <typename... Args>
  void warning(LineNumber line, Message message, const Args&... args) {
    ++warnings_;
    tell(line, "warning", message, args...);
  }

  // The same for a note: something worth knowing that changes nothing on
  // the pages. It is not counted, so it leaves a sound file sound.
  template <typename... Args>
  void note(LineNumber line, Message message, const Args&... args) const {
    tell(line, "note", message, args...);
  }

  // Reports every finding from now on to other as well, in its own language,
  // stream and sink, so that one check speaks two languages at once (the web
  // page shows both); this report counts them, other does not. other is not
  // owned; nullptr: none.
  void echo_to(Report* other) { echo_ = other; }

  // Prints "FILE: N questions, E errors, W warnings", or
  // "FILE: N questions, no problems" when nothing was reported, in the
  // report's language.
  void summary(long long questions) const;

  // Prints a line about the file as a whole, such as why it could not be
  // checked: "FILE: " and message, filled with args.
  template <typename... Args>
  void file_line(Message message, const Args&... args) const {
    std::fprintf(out_, "%s: ", file_name_);
    print(message, args...);
  }

  int errors() const { return errors_; }
  int warnings() const { return warnings_; }
  const ReportStyle& style() const { return style_; }

 private:
  void start(LineNumber line, const char* kind) const;

  // Prints a finding of kind, and the same to the echo in its language.
  template <typename... Args>
  void tell(LineNumber line, const char* kind, Message message, const Args&... args) const {
    start(line, kind);
    print(message, args...);
    if (echo_ == nullptr) return;
    echo_->start(line, kind);
    echo_->print(message, args...);
  }

  template <typename... Args>
  void print(Message message, const Args&... args) const {
    const CatalogueText format(message_text(message, style_.language), style_);
    if constexpr (sizeof...(args) == 0) {
      std::fputs(format.get(), out_);
    } else {
      // Both languages of an entry take the same conversions, which
      // messages_test holds against each entry's own comment.
      std::fprintf(out_, format.get(), Shown<std::decay_t<const Args>>(args, style_).get()...);
    }
  }

  std::FILE* out_;
  const char* file_name_;
  ReportStyle style_;
  FindingSink* sink_;
  Report* echo_ = nullptr;
  int errors_ = 0;
  int warnings_ = 0;
};

}  // namespace velmora::check

#endif  // VELMORA_LIB_CHECK_REPORT_H_
