#ifndef VELMORA_LIB_PAGES_INDEX_PAGE_H_
#define VELMORA_LIB_PAGES_INDEX_PAGE_H_

#include "lib/input/number_list.h"
#include "lib/pages/page_options.h"
#include "lib/pages/text_out.h"

namespace velmora {

// Writes index.html: the title row, then one cell per entry of numbers, in
// order, linking to that question page, ten cells to a row. A last row of
// fewer than ten cells is left without its closing tag. options may add the
// phone viewport line to the head.
void write_index_page(TextOut& out, const NumberList& numbers, const PageOptions& options);

}  // namespace velmora

#endif  // VELMORA_LIB_PAGES_INDEX_PAGE_H_
