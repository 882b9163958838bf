// Names of the pages and files of a site. Everything here is known to the
// compiler, so velmora-check names the same files without linking the page
// writers.
#ifndef VELMORA_LIB_BASE_PAGE_NAME_H_
#define VELMORA_LIB_BASE_PAGE_NAME_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lib/base/decimal.h"

namespace velmora {

// A page's name is kPageNamePrefix, the number as "%03d", the kind and
// kPageNameSuffix.
constexpr const char kPageNamePrefix[] = "lexon-";
constexpr const char kPageNameSuffix[] = ".html";

constexpr char kQuestionPage = 'q';
constexpr char kAnswerPage = 'a';

// Room for a page name: the prefix + an int32 of up to 11 characters + kind
// + the suffix + terminator.
constexpr std::size_t kFileNameSize = 24;
static_assert(sizeof kPageNamePrefix - 1 + (kDecimalSize - 1) + 1 + sizeof kPageNameSuffix <= kFileNameSize,
              "a page name of any number fits its buffer");

constexpr const char kIndexFileName[] = "index.html";
constexpr const char kStylesheetFileName[] = "english.css";

// Forms the file name of the kind page of number at name: "lexon-%03dq.html"
// for a question page, "lexon-%03da.html" for an answer page (7 gives
// lexon-007q.html, -5 gives lexon--05q.html) and returns its length. Every
// page names the pages it links to with this too, so a link and the file it
// leads to always agree. name has room for kFileNameSize bytes: a buffer
// of that size (page_file_name), or a writer's own store.
constexpr std::size_t page_file_name_into(std::int32_t number, char kind, char* name) {
  // The lengths are constants, so that the compiler copies the prefix and
  // the suffix whole.
  constexpr std::size_t kPrefixLength = sizeof kPageNamePrefix - 1;
  constexpr std::size_t kSuffixSize = sizeof kPageNameSuffix;  // the zero included
  // The kind and the suffix after the number's length digits.
  const auto end_name = [&](std::size_t length) {
    const std::size_t at = kPrefixLength + length;
    name[at] = kind;
    for (std::size_t k = 0; k < kSuffixSize; ++k) name[at + 1 + k] = kPageNameSuffix[k];
    return at + kSuffixSize;
  };
  for (std::size_t k = 0; k < kPrefixLength; ++k) name[k] = kPageNamePrefix[k];
  if (has_three_digits(number)) {
    // Straight into the name, at places the compiler knows: a run names
    // two pages for every record.
    write_three_digits(number, name + kPrefixLength);
    return end_name(kZeroFilledWidth);
  }
  char digits[kDecimalSize] = {};
  const std::size_t length = format_decimal(number, kZeroFilledWidth, digits);
  for (std::size_t k = 0; k < length; ++k) name[kPrefixLength + k] = digits[k];
  return end_name(length);
}
// page_file_name_into a buffer of the name's size.
constexpr std::size_t page_file_name(std::int32_t number, char kind, char (&name)[kFileNameSize]) {
  return page_file_name_into(number, kind, name);
}

// A page name as a value, formed once: for a name that is fixed when the
// program is built (the page a message names, for example), and for the
// pages of one record, whose files the run creates by these names and whose
// links the pages write with them.
struct PageFileName {
  char text[kFileNameSize] = {};
  std::size_t length = 0;  // of text, without its zero

  std::string_view view() const { return {text, length}; }
  // The number as the name spells it, "%03d": what the page of that number
  // shows as its number.
  std::string_view number_text() const {
    constexpr std::size_t kAroundNumber = sizeof kPageNamePrefix - 1 + 1 + sizeof kPageNameSuffix - 1;
    return {text + sizeof kPageNamePrefix - 1, length - kAroundNumber};
  }
};
constexpr PageFileName page_file_name(std::int32_t number, char kind) {
  PageFileName name;
  name.length = page_file_name(number, kind, name.text);
  return name;
}

// The names one record's pages use: its question page (FileName) and its
// answer page (FileName2), the names the run creates their files by, and
// the question page that the answer page's NEXT leads to, when there is one
// (has_next).
struct RecordPages {
  PageFileName FileName;
  PageFileName FileName2;
  PageFileName next;
  bool has_next = false;
};
inline RecordPages record_pages(std::int32_t number, std::optional<std::int32_t> next) {
  RecordPages pages;
  pages.FileName.length = page_file_name(number, kQuestionPage, pages.FileName.text);
  // The answer page's name differs only in its kind, which stands before
  // the suffix.
  pages.FileName2 = pages.FileName;
  pages.FileName2.text[pages.FileName2.length - (sizeof kPageNameSuffix - 1) - 1] = kAnswerPage;
  pages.has_next = next.has_value();
  if (next) pages.next.length = page_file_name(*next, kQuestionPage, pages.next.text);
  return pages;
}

}  // namespace velmora

#endif  // VELMORA_LIB_BASE_PAGE_NAME_H_
