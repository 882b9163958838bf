#include "pages/page_name.h"

#include <cstdio>

namespace velmora {
namespace {

constexpr const char kPageNameFormat[] = "lexon-%03d%c.html";

}  // namespace

void page_file_name(std::int32_t number, char kind, char (&name)[kFileNameSize]) {
  std::snprintf(name, sizeof name, kPageNameFormat, static_cast<int>(number), kind);
}

}  // namespace velmora
