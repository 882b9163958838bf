// Pages that an earlier run left in the site's folder, of question numbers
// that the new question file does not have: nothing of the new site links
// them, yet a learner who kept a link still reaches them.
#ifndef VELMORA_LIB_RUN_UNLINKED_PAGES_H_
#define VELMORA_LIB_RUN_UNLINKED_PAGES_H_

#include <string>

#include "lib/input/number_list.h"

namespace velmora {

// The number a page's file name stands for, when name is exactly the name
// that page_file_name forms for it ("lexon-007q.html", not "lexon-7q.html"),
// and whether it is a question page or an answer page; false for any other
// name.
bool page_of_name(const char* name, int* number, char* kind);

// How many question numbers that numbers lacks have a page, question or
// answer, among the files of the folder that prefix names (folder_prefix;
// "" the current one). A number with both of its pages counts once.
int count_unlinked_numbers(const std::string& prefix, const NumberList& numbers);

}  // namespace velmora

#endif  // VELMORA_LIB_RUN_UNLINKED_PAGES_H_
