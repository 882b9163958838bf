#include "lib/pages/stylesheet.h"

#include "lib/pages/page_parts.h"

namespace velmora {
namespace {

// A window at least this wide shows the pages' tables and the margin that
// browsers give the body without scrolling sideways.
constexpr int kBodyMargin = 8;
constexpr int kFullPageWidth = kPageWidth + 2 * kBodyMargin;

// Text below 16 pixels is small on a phone, and a phone zooms into a form
// field of smaller text when it is touched; 44 pixels is a height a finger
// hits without missing.
constexpr int kPhoneFontSize = 16;
constexpr int kTouchTargetHeight = 44;

// Only screens too narrow for the whole page match, so a desktop window, and
// paper, show the pages exactly as without these rules. There the tables
// shrink to the screen, long words break rather than push the page
// sideways, and every link is a block a finger can hit.
void write_phone_rules(TextOut& out) {
  out.print(PAGE_LINE("@media screen and (max-width: %dpx) {\n", kFullPageWidth - 1));
  out.print(PAGE_LINE("  table {  width: 100%%}\n"));
  out.print(PAGE_LINE("  td {  overflow-wrap: anywhere}\n"));
  out.print(PAGE_LINE("  p, a, input {  font-size: %dpx}\n", kPhoneFontSize));
  out.print(PAGE_LINE("  a {  display: block; min-height: %dpx; line-height: %dpx}\n", kTouchTargetHeight,
                      kTouchTargetHeight));
  out.print(PAGE_LINE("}\n"));
}

}  // namespace

// The second font of .bigword is MS PGothic in full-width letters and
// katakana, written as its Shift_JIS bytes.
void write_stylesheet(TextOut& out, const PageOptions& options) {
  out.print(PAGE_LINE("p {  font-size: 12px; color: #000000}\n"));
  out.print(PAGE_LINE("a {  font-size: 12px; color: #0000FF; text-decoration: none}\n"));
  out.print(PAGE_LINE(".bigword {  font-family: \"Verdana\", "
            "\"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E\"; "
            "font-size: 36pt; color: #000000}\n"));
  if (options.phone) write_phone_rules(out);
}

}  // namespace velmora
