#include "lib/pages/site_title.h"

#include <cstring>

#include "lib/encoding/shift_jis.h"

namespace velmora {
namespace {

// The reference that stands for c in a title, or nullptr for a byte that
// stands for itself. No byte of a Shift_JIS character's second half is one
// of these four, so a reference never splits a character.
const char* reference_for(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return nullptr;
  }
}

bool is_control(unsigned char c) {
  constexpr unsigned char kDelete = 0x7F;
  return c < ' ' || c == kDelete;
}

}  // namespace

TitleFault make_site_title(const char* given, SiteTitle* title) {
  *title = SiteTitle{};
  const std::size_t size = std::strlen(given);
  // The UTF-8 of kMostBytes Shift_JIS bytes takes at most
  // kMostBytesPerShiftJisByte times as many; a longer text is too long
  // whatever it is.
  constexpr std::size_t kMostGiven = SiteTitle::kMostBytes * kMostBytesPerShiftJisByte;
  if (size > kMostGiven) return TitleFault::kTooLong;
  char converted[kMostGiven];
  const char* shift_jis = given;
  std::size_t length = size;
  if (recognise_encoding(given, size) == TextEncoding::kUtf8) {
    const ShiftJisConversion conversion =
        convert_to_shift_jis(TextEncoding::kUtf8, given, size, converted, sizeof converted);
    if (conversion.fault != ConversionFault::kNone) return TitleFault::kNoShiftJisForm;
    shift_jis = converted;
    length = conversion.size;
  }
  if (length > SiteTitle::kMostBytes) return TitleFault::kTooLong;
  std::size_t at = 0;
  for (std::size_t k = 0; k < length; ++k) {
    const char c = shift_jis[k];
    if (is_control(static_cast<unsigned char>(c))) {
      *title = SiteTitle{};
      return TitleFault::kControl;
    }
    const char* reference = reference_for(c);
    if (reference == nullptr) {
      title->text[at++] = c;
      continue;
    }
    const std::size_t reference_length = std::strlen(reference);
    std::memcpy(title->text + at, reference, reference_length);
    at += reference_length;
  }
  title->length = at;
  return TitleFault::kNone;
}

}  // namespace velmora
