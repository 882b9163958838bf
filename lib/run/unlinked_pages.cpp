#include "lib/run/unlinked_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "lib/run/output_folder.h"
#include "lib/base/decimal.h"
#include "lib/base/page_name.h"
#include "lib/port/port.h"

namespace velmora {
namespace {

constexpr std::size_t kPrefixLength = sizeof kPageNamePrefix - 1;
constexpr std::size_t kSuffixLength = sizeof kPageNameSuffix - 1;
// The length of the name of a page whose number has three digits.
constexpr std::size_t kThreeDigitNameLength = kPrefixLength + kZeroFilledWidth + 1 + kSuffixLength;

// Whether text begins with the characters of constant, its zero left out:
// a comparison of each byte, written out by the compiler, rather than a
// call of memcmp for every name in the folder.
template <std::size_t N, std::size_t... K>
bool same_bytes(const char* text, const char (&constant)[N], std::index_sequence<K...> /*bytes*/) {
  return ((text[K] == constant[K]) && ...);
}
template <std::size_t N>
bool same_bytes(const char* text, const char (&constant)[N]) {
  return same_bytes(text, constant, std::make_index_sequence<N - 1>{});
}

// The file's numbers, kept so that each of the folder's names (a full
// site's folder holds two for every question) is looked up at once: as
// marks by number when they lie close together, as almost every file's
// do, else sorted once and looked up in log time.
class KnownNumbers {
 public:
  explicit KnownNumbers(const NumberList& numbers) : count_(numbers.count) {
    const std::int32_t* const begin = numbers.entries;
    const std::int32_t* const end = begin + count_;
    if (count_ == 0) return;
    const auto [least, most] = std::minmax_element(begin, end);
    if (static_cast<std::int64_t>(*most) - *least < static_cast<std::int64_t>(kMarks)) {
      least_ = *least;
      marked_ = true;
      for (const std::int32_t* number = begin; number != end; ++number) marks_[*number - least_] = true;
      return;
    }
    std::copy(begin, end, sorted_);
    std::sort(sorted_, sorted_ + count_);
  }

  bool holds(std::int32_t number) const {
    if (!marked_) return std::binary_search(sorted_, sorted_ + count_, number);
    const std::int64_t at = static_cast<std::int64_t>(number) - least_;
    return at >= 0 && at < static_cast<std::int64_t>(kMarks) && marks_[at];
  }

 private:
  static constexpr std::size_t kMarks = 4 * static_cast<std::size_t>(NumberList::kCapacity);
  std::int32_t sorted_[NumberList::kCapacity];
  int count_;
  bool marked_ = false;
  std::int32_t least_ = 0;
  bool marks_[kMarks] = {};
};

// The number spelled from begin to end: a minus sign or none, then decimal
// digits, no more than a 32-bit number has; false for any other text or a
// number out of range. Every name in the folder comes here, so the digits
// are read in place rather than through strtol and errno.
bool read_page_number(const char* begin, const char* end, std::int32_t* number) {
  const bool negative = begin != end && *begin == '-';
  if (negative) ++begin;
  if (begin == end || end - begin > std::numeric_limits<std::int32_t>::digits10 + 1) return false;
  std::int64_t value = 0;
  for (const char* digit = begin; digit != end; ++digit) {
    if (!is_ascii_digit(*digit)) return false;
    value = value * kDecimalBase + (*digit - '0');
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return false;
  *number = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

bool page_of_name(const char* name, int* number, char* kind) {
  const std::size_t length = std::strlen(name);
  if (length <= kPrefixLength + 1 + kSuffixLength) return false;
  if (!same_bytes(name, kPageNamePrefix) || !same_bytes(name + length - kSuffixLength, kPageNameSuffix)) return false;
  const char found_kind = name[length - kSuffixLength - 1];
  if (found_kind != kQuestionPage && found_kind != kAnswerPage) return false;
  std::int32_t read = 0;
  const char* const digits = name + kPrefixLength;
  if (length == kThreeDigitNameLength && is_ascii_digit(digits[0]) && is_ascii_digit(digits[1]) && is_ascii_digit(digits[2])) {
    // The name of almost every page: three digits are the only spelling of
    // their number, and the number needs no range check.
    read = (digits[0] - '0') * kDecimalBase * kDecimalBase + (digits[1] - '0') * kDecimalBase + (digits[2] - '0');
  } else {
    // Forming the name again from the number read refuses every other
    // spelling of it (too few or too many zeros).
    if (!read_page_number(digits, name + length - kSuffixLength - 1, &read)) return false;
    char formed[kFileNameSize];
    page_file_name(read, found_kind, formed);
    if (std::strcmp(formed, name) != 0) return false;
  }
  *number = read;
  *kind = found_kind;
  return true;
}

int count_unlinked_numbers(const std::string& prefix, const NumberList& numbers) {
  port::FolderNames names(prefix);
  const KnownNumbers known(numbers);
  std::string question_page = prefix;  // the path of an answer page's question page, to count the two once
  char page[kFileNameSize];
  int unlinked = 0;
  for (const char* name = names.next(); name != nullptr; name = names.next()) {
    int number = 0;
    char kind = '\0';
    if (!page_of_name(name, &number, &kind) || known.holds(number)) continue;
    if (kind == kAnswerPage) {
      page_file_name(number, kQuestionPage, page);
      question_page.replace(prefix.size(), std::string::npos, page);
      if (path_exists(question_page.c_str())) continue;
    }
    ++unlinked;
  }
  return unlinked;
}

}  // namespace velmora
