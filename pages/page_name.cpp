#include "pages/page_name.h"

#include <cstdio>

namespace velmora {
namespace {

constexpr const char kPageNameFormat[] = "lexon-%03d%c.html";
constexpr const char kTitleFormat[] = "%s version %4.2f";
constexpr std::size_t kTitleSize = 32;

}  // namespace

void page_file_name(std::int32_t number, char kind, char (&name)[kFileNameSize]) {
  std::snprintf(name, sizeof name, kPageNameFormat, static_cast<int>(number), kind);
}

const char* title_text() {
  static char title[kTitleSize];
  if (title[0] == '\0') std::snprintf(title, sizeof title, kTitleFormat, kProductName, kVersion);
  return title;
}

}  // namespace velmora
