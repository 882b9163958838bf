/*
 * Counts the question numbers that have a page in a folder but are missing from a given list.
 * count_unlinked_numbers walks the folder's names, page_of_name picks out the page names and gives
 * their number and kind, and holds looks the number up. A number with both pages counts once.
 */
#include "app/unlinked_pages.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "app/output_folder.h"
#include "pages/page_name.h"

namespace velmora {
namespace {

constexpr std::size_t kPrefixLength = sizeof kPageNamePrefix - 1;
constexpr std::size_t kSuffixLength = sizeof kPageNameSuffix - 1;
constexpr int kDecimalBase = 10;

bool holds(const NumberList& numbers, int number) {
  const std::int32_t* const end = numbers.entries + numbers.count;
  return std::find(numbers.entries, end, number) != end;
}

}  // namespace

bool page_of_name(const char* name, int* number, char* kind) {
  const std::size_t length = std::strlen(name);
  // At least one character must stand between the prefix and the kind letter; this also keeps the
  // offsets below inside name.
  if (length <= kPrefixLength + 1 + kSuffixLength) return false;
  if (std::strncmp(name, kPageNamePrefix, kPrefixLength) != 0) return false;
  if (std::strcmp(name + length - kSuffixLength, kPageNameSuffix) != 0) return false;
  const char found_kind = name[length - kSuffixLength - 1];
  if (found_kind != kQuestionPage && found_kind != kAnswerPage) return false;
  // strtol reads the digits; forming the name again refuses every other
  // spelling of the number (blanks, a plus sign, too few or too many zeros).
  errno = 0;
  const long read = std::strtol(name + kPrefixLength, nullptr, kDecimalBase);
  // Where long is wider than 32 bits, strtol can accept a number that the casts below would
  // change.
  if (errno != 0 || read < std::numeric_limits<std::int32_t>::min() ||
      read > std::numeric_limits<std::int32_t>::max())
    return false;
  char formed[kFileNameSize];
  page_file_name(static_cast<std::int32_t>(read), found_kind, formed);
  if (std::strcmp(formed, name) != 0) return false;
  *number = static_cast<int>(read);
  *kind = found_kind;
  return true;
}

int count_unlinked_numbers(const std::string& prefix, const NumberList& numbers) {
  FolderNames names(prefix);
  std::string question_page = prefix;  // the path of an answer page's question page, to count the two once
  char page[kFileNameSize];
  int unlinked = 0;
  for (const char* name = names.next(); name != nullptr; name = names.next()) {
    int number = 0;
    char kind = '\0';
    if (!page_of_name(name, &number, &kind) || holds(numbers, number)) continue;
    if (kind == kAnswerPage) {
      page_file_name(number, kQuestionPage, page);
      // Replacing up to the end leaves nothing of the previous page's name. If 12 has both pages,
      // its answer page is skipped and its question page counts; an answer page alone counts
      // itself.
      question_page.replace(prefix.size(), std::string::npos, page);
      if (path_exists(question_page.c_str())) continue;
    }
    ++unlinked;
  }
  return unlinked;
}

}  // namespace velmora
