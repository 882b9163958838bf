// Diagnostics in the form editors and compilers use, FILE:LINE: error: TEXT,
// and the pieces of a line that they quote.
#ifndef VELMORA_CHECK_REPORT_H_
#define VELMORA_CHECK_REPORT_H_

#include <cstddef>
#include <cstdio>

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

// Prints the diagnostics of one file and counts them.
class Report {
 public:
  // Neither pointer is owned; file_name is printed as given.
  Report(std::FILE* out, const char* file_name) : out_(out), file_name_(file_name) {}

  // Starts an error at line: counts it and prints "FILE:LINE: error: ".
  // Returns the stream on which the caller prints the text and its line end.
  std::FILE* error(LineNumber line);
  // The same for a warning.
  std::FILE* warning(LineNumber line);

  // Prints "FILE: N questions, E errors, W warnings", or
  // "FILE: N questions, no problems" when nothing was reported.
  void summary(long long questions) const;

  // Starts the line of its own for a file that could not be checked:
  // prints "FILE: " and returns the stream for the rest of the line.
  std::FILE* file_problem() const;

  int errors() const { return errors_; }
  int warnings() const { return warnings_; }

 private:
  std::FILE* start(LineNumber line, const char* kind) const;

  std::FILE* out_;
  const char* file_name_;
  int errors_ = 0;
  int warnings_ = 0;
};

}  // namespace velmora::check

#endif  // VELMORA_CHECK_REPORT_H_
