#include "web/json_text.h"

namespace velmora::web {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kBitsPerHexDigit = 4;
constexpr unsigned kLowHexDigit = 0xF;
// Decimal digits of the longest long long, and its sign.
constexpr std::size_t kMostNumberChars = 20;
constexpr int kBase = 10;

}  // namespace

void JsonText::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (after_value_) out_ += ',';
}

void JsonText::open(char bracket) {
  separate();
  out_ += bracket;
  after_value_ = false;
}

void JsonText::close(char bracket) {
  out_ += bracket;
  after_value_ = true;
}

JsonText& JsonText::key(std::string_view name) {
  string(name);
  out_ += ':';
  after_key_ = true;
  after_value_ = false;
  return *this;
}

void JsonText::string(std::string_view text) {
  begin_string();
  string_part(text);
  end_string();
}

void JsonText::number(long long value) {
  separate();
  // By hand rather than by printf, whose floating-point half would come
  // into the page with it.
  char digits[kMostNumberChars];
  std::size_t start = sizeof digits;
  const bool negative = value < 0;
  const auto magnitude = static_cast<unsigned long long>(value);
  unsigned long long left = negative ? 0ULL - magnitude : magnitude;
  do {
    digits[--start] = static_cast<char>('0' + left % kBase);
    left /= kBase;
  } while (left > 0);
  if (negative) out_ += '-';
  out_.append(digits + start, sizeof digits - start);
  after_value_ = true;
}

void JsonText::boolean(bool value) {
  separate();
  out_ += value ? "true" : "false";
  after_value_ = true;
}

void JsonText::null() {
  separate();
  out_ += "null";
  after_value_ = true;
}

void JsonText::begin_string() {
  separate();
  out_ += '"';
}

void JsonText::string_part(std::string_view text) {
  const char* const end = text.data() + text.size();
  const char* plain = text.data();  // the start of bytes that need no escape
  for (const char* p = plain; p != end; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= kFirstPrintable && byte != '"' && byte != '\\') continue;
    out_.append(plain, p);
    plain = p + 1;
    out_ += '\\';
    if (byte >= kFirstPrintable) {
      out_ += *p;
    } else {
      // A control byte is \u00 and its two hexadecimal digits.
      out_ += "u00";
      out_ += kHexDigits[byte >> kBitsPerHexDigit];
      out_ += kHexDigits[byte & kLowHexDigit];
    }
  }
  out_.append(plain, end);
}

void JsonText::end_string() {
  out_ += '"';
  after_value_ = true;
}

}  // namespace velmora::web
