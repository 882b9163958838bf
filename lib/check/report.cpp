/*
 * Cuts pieces of a line down to short printable quotes and puts quotes and catalogue texts into
 * the report's character set. A Quote holds its bytes unconverted; conversion waits until
 * Report::print wraps the format in CatalogueText and each argument in Shown. One Quote can
 * therefore serve a report and its echo in different character sets. Report::start comes right
 * before print, as it introduces the text that print writes.
 */
#include "lib/check/report.h"

#include "lib/encoding/charset.h"
#include "lib/encoding/line_encoding.h"

namespace velmora::check {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr char kCutMark[] = "...";

// Appends to a quote being built, never past its capacity.
class QuoteWriter {
 public:
  explicit QuoteWriter(Quote& quote) : quote_(quote) {}

  void put(const char* text) {
    while (*text != '\0') put_char(*text++);
  }

  void put_ascii_byte(unsigned char c) {
    if (c > kDelete) return put_hex(c);
    put_byte(c);
  }

  void put_byte(unsigned char c) {
    if (c == '\r') return put("\\r");
    if (c == '\n') return put("\\n");
    if (c == '\t') return put("\\t");
    // Bytes from 0x80 up pass unchanged, which keeps both halves of a Shift_JIS character
    // together; second bytes start at 0x40, so none looks like a control byte.
    if (c >= kFirstPrintable && c != kDelete) return put_char(static_cast<char>(c));
    put_hex(c);
  }

  void put_bytes(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) put_byte(static_cast<unsigned char>(*p));
  }

 private:
  void put_hex(unsigned char c) {
    for (const char escape : escaped_byte(c).text) put_char(escape);
  }

  void put_char(char c) {
    // The last place is kept for the zero: 20 bytes of four characters, two marks and two quotes
    // make 88 of 89. Anything beyond is dropped.
    if (size_ + 1 < Quote::kCapacity) quote_.text[size_++] = c;
    quote_.text[size_] = '\0';
  }

  Quote& quote_;
  std::size_t size_ = 0;
};

// The end of the longest run of whole Shift_JIS characters from begin that
// stays within limit bytes and within end.
const char* whole_characters(const char* begin, const char* end, std::size_t limit) {
  const char* p = begin;
  while (p != end) {
    const std::size_t length = shift_jis_length(static_cast<unsigned char>(*p));
    // With limit 20, a two-byte character at offset 19 would reach 21, so the run ends at 19. A
    // first byte whose partner lies past end stops it too.
    if (length > static_cast<std::size_t>(end - p) || static_cast<std::size_t>(p - begin) + length > limit)
      break;
    p += length;
  }
  return p;
}

}  // namespace

Quote quote_start(const char* text, std::size_t n) {
  Quote quote;
  QuoteWriter writer(quote);
  const char* end = text + n;
  const char* cut = n <= kQuoteBytes ? end : whole_characters(text, end, kQuoteBytes);
  writer.put("\"");
  writer.put_bytes(text, cut);
  if (cut != end) writer.put(kCutMark);
  writer.put("\"");
  return quote;
}

Quote quote_end(const char* begin, const char* end) {
  Quote quote;
  QuoteWriter writer(quote);
  // Character boundaries are only known reading forwards from begin.
  const char* start = begin;
  // Of 25 bytes in two-byte characters, start skips 2, 4, then 6, leaving 19. More than 20 bytes
  // remain before each step, so start cannot pass end.
  while (static_cast<std::size_t>(end - start) > kQuoteBytes)
    start += shift_jis_length(static_cast<unsigned char>(*start));
  writer.put("\"");
  if (start != begin) writer.put(kCutMark);
  writer.put_bytes(start, end);
  writer.put("\"");
  return quote;
}

Quote quote_ascii(const char* begin, const char* end, const char* at) {
  Quote quote;
  QuoteWriter writer(quote);
  const auto before = static_cast<std::size_t>(at - begin);
  // With at 30 bytes into 100, the quote covers offsets 20 to 39. Near the end it is shorter, as
  // start does not move back.
  const char* start = before > kQuoteBytes / 2 ? at - kQuoteBytes / 2 : begin;
  const char* stop = static_cast<std::size_t>(end - start) > kQuoteBytes ? start + kQuoteBytes : end;
  writer.put("\"");
  if (start != begin) writer.put(kCutMark);
  for (const char* p = start; p != stop; ++p) writer.put_ascii_byte(static_cast<unsigned char>(*p));
  if (stop != end) writer.put(kCutMark);
  writer.put("\"");
  return quote;
}

// Without conversion text_ points into quote, which must outlive this object.
Shown<Quote>::Shown(const Quote& quote, const ReportStyle& style) : text_(quote.text), converted_() {
  if (style.charset != Charset::kUtf8) return;
  shift_jis_to_utf8(quote.text, converted_, sizeof converted_);
  text_ = converted_;
}

CatalogueText::CatalogueText(const char* text, const ReportStyle& style) : text_(text), converted_() {
  // The catalogue is UTF-8, and its English is ASCII, which Shift_JIS shares.
  if (style.language == Language::kEnglish || style.charset == Charset::kUtf8) return;
  // The result still works as a printf format: no second byte of a Shift_JIS character can be '%',
  // which is 0x25.
  utf8_to_shift_jis(text, converted_, sizeof converted_);
  text_ = converted_;
}

void Report::start(LineNumber line, const char* kind) const {
  if (sink_ != nullptr) return sink_->begin(line, kind);
  std::fprintf(out_, "%s:%lld: %s: ", file_name_, line, kind);
}

void Report::summary(long long questions) const {
  // Only English counts in the plural; its word is ASCII in either character set.
  const char* const plural = message_text(Message::kPlural, style_.language);
  const char* const none = "";
  if (errors_ == 0 && warnings_ == 0) {
    print(Message::kSummarySound, file_name_, questions, questions == 1 ? none : plural);
    return;
  }
  // errors_ counts findings by what they are, so under only_warnings a finding printed as a
  // warning still appears here as an error.
  print(Message::kSummaryProblems, file_name_, questions, questions == 1 ? none : plural, errors_,
        errors_ == 1 ? none : plural, warnings_, warnings_ == 1 ? none : plural);
}

}  // namespace velmora::check
