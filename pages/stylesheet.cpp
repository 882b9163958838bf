#include "pages/stylesheet.h"

namespace velmora {

// The second font of .bigword is MS PGothic in full-width letters and
// katakana, written as its Shift_JIS bytes.
void write_stylesheet(TextOut& out) {
  out.print(PAGE_LINE("p {  font-size: 12px; color: #000000}\n"));
  out.print(PAGE_LINE("a {  font-size: 12px; color: #0000FF; text-decoration: none}\n"));
  out.print(PAGE_LINE(".bigword {  font-family: \"Verdana\", "
            "\"\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E\"; "
            "font-size: 36pt; color: #000000}\n"));
}

}  // namespace velmora
