#include "pages/page_name.h"

#include <cstring>

#include "pages/decimal.h"

namespace velmora {
namespace {

// A page's name is "lexon-", the number as "%03d", the kind and ".html".
constexpr const char kPrefix[] = "lexon-";
constexpr const char kSuffix[] = ".html";
constexpr int kNumberWidth = 3;

static_assert(sizeof kPrefix - 1 + (kDecimalSize - 1) + 1 + sizeof kSuffix <= kFileNameSize,
              "a page name of any number fits its buffer");

}  // namespace

void page_file_name(std::int32_t number, char kind, char (&name)[kFileNameSize]) {
  char digits[kDecimalSize];
  const std::size_t length = format_decimal(number, kNumberWidth, digits);
  char* at = name;
  std::memcpy(at, kPrefix, sizeof kPrefix - 1);
  at += sizeof kPrefix - 1;
  std::memcpy(at, digits, length);
  at += length;
  *at++ = kind;
  std::memcpy(at, kSuffix, sizeof kSuffix);  // with its terminating zero
}

}  // namespace velmora
