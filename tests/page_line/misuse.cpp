// Slips in writing a page line, each of which must stop the build. Compiled
// once per case by tests/page_line/CMakeLists.txt with one VELMORA_CASE_*
// defined; VELMORA_CASE_accepted holds only lines that are right.
#include "lib/pages/text_out.h"

#include <string_view>

// There is no #else: a case name that matches no branch leaves an empty body, which compiles. The
// names here and in the CMake list have to agree.
void write(velmora::TextOut& out) {
#if defined(VELMORA_CASE_accepted)
  out.print(PAGE_LINE("<p>%s</p>\n"), "text");
  out.print(PAGE_LINE("<p>%s</p>\n"), std::string_view{"text", 4});
  out.print(PAGE_LINE("(%c) %03d %d%%\n"), 'A', 7, 10);
  // With its constants inside PAGE_LINE, the line takes no values from print.
  out.print(PAGE_LINE("%s %03d %d%%\n", "text", 7, 10));
  // The 50 is already in place, so two values remain, one for the first line and one for the
  // third.
  out.print(velmora::page_lines(PAGE_LINE("<p>%s</p>\n"), PAGE_LINE("<td width=\"%d\">\n", 50), PAGE_LINE("(%c)\n")),
            "text", 'A');
#elif defined(VELMORA_CASE_joined_values_out_of_order)
  // Right in number and in type, but 7 meets %s first.
  out.print(velmora::page_lines(PAGE_LINE("<p>%s</p>\n"), PAGE_LINE("%03d\n")), 7, "text");
#elif defined(VELMORA_CASE_joined_missing_value)
  out.print(velmora::page_lines(PAGE_LINE("<p>%s</p>\n"), PAGE_LINE("%03d\n")), "text");
#elif defined(VELMORA_CASE_joined_not_a_line)
  out.print(velmora::page_lines(PAGE_LINE("<p>%s</p>\n"), "</p>\n"), "text");
#elif defined(VELMORA_CASE_width)
  // The value is a plain int; the conversion is what has to be refused.
  out.print(PAGE_LINE("%5d\n"), 1);
#elif defined(VELMORA_CASE_long)
  out.print(PAGE_LINE("%ld\n"), 1L);
#elif defined(VELMORA_CASE_percent_at_end)
  out.print(PAGE_LINE("100%"));
#elif defined(VELMORA_CASE_text_for_number)
  out.print(PAGE_LINE("%03d\n"), "7");
#elif defined(VELMORA_CASE_field_for_number)
  out.print(PAGE_LINE("%03d\n"), std::string_view{"7", 1});
#elif defined(VELMORA_CASE_number_for_text)
  out.print(PAGE_LINE("%s\n"), 7);
#elif defined(VELMORA_CASE_double_for_number)
  // An ordinary call would turn 1.5 into 1 without an error.
  out.print(PAGE_LINE("%03d\n"), 1.5);
#elif defined(VELMORA_CASE_missing_value)
  out.print(PAGE_LINE("%s %s\n"), "one");
#elif defined(VELMORA_CASE_extra_value)
  out.print(PAGE_LINE("none\n"), 1);
#elif defined(VELMORA_CASE_constant_and_value)
  out.print(PAGE_LINE("%d\n", 1), 7);
#elif defined(VELMORA_CASE_extra_constant)
  out.print(PAGE_LINE("%d %d\n", 1, 2, 3));
#elif defined(VELMORA_CASE_missing_constant)
  out.print(PAGE_LINE("%s %s\n", "one"));
#elif defined(VELMORA_CASE_character_constant)
  // A char converts to int by itself, so the check has to look at the exact type.
  out.print(PAGE_LINE("%d\n", 'c'));
#elif defined(VELMORA_CASE_text_constant_for_number)
  out.print(PAGE_LINE("%03d\n", "7"));
#endif
}
