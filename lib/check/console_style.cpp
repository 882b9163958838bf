#include "lib/check/console_style.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "lib/port/port.h"

namespace velmora::check {
namespace {

constexpr char kJapanese[] = "ja_JP";
constexpr unsigned kJapaneseCodePage = 932;

// True when a and b are the same letters, whatever their case.
bool same_letters(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    const char x = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
    const char y = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) return false;
  }
  return *a == '\0' && *b == '\0';
}

// Whether codeset, the part of a locale name between "." and "@" (or its
// end), is one of names.
template <std::size_t kCount>
bool codeset_is(const char* codeset, std::size_t length, const char* const (&names)[kCount]) {
  constexpr std::size_t kLongestCodeset = 15;  // longer than any name looked for
  char buffer[kLongestCodeset + 1] = {};
  if (length >= sizeof buffer) return false;
  std::memcpy(buffer, codeset, length);
  return std::any_of(std::begin(names), std::end(names), [&](const char* name) { return same_letters(buffer, name); });
}

}  // namespace

ReportStyle style_of_locale(const char* locale) {
  ReportStyle style;
  if (locale == nullptr || std::strncmp(locale, kJapanese, sizeof kJapanese - 1) != 0) return style;
  const char* rest = locale + sizeof kJapanese - 1;
  if (*rest != '.') return style;
  const char* codeset = rest + 1;
  const std::size_t length = std::strcspn(codeset, "@");
  static const char* const kUtf8[] = {"UTF-8", "utf8"};
  static const char* const kShiftJis[] = {"SJIS", "Shift_JIS", "CP932", "PCK"};
  if (codeset_is(codeset, length, kUtf8)) {
    style.language = Language::kJapanese;
    style.charset = Charset::kUtf8;
  } else if (codeset_is(codeset, length, kShiftJis)) {
    style.language = Language::kJapanese;
    style.charset = Charset::kShiftJis;
  }
  return style;
}

// A system with code pages (Windows) tells the console's; the others tell
// their locale in the variables the C library would choose it by.
ReportStyle console_report_style() {
  if (const unsigned code_page = port::console_code_page(); code_page != 0) {
    ReportStyle style;
    if (code_page == kJapaneseCodePage) style.language = Language::kJapanese;
    return style;
  }
  static const char* const kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return style_of_locale(value);
  }
  return ReportStyle();
}

}  // namespace velmora::check
