// Names of the pages.
#ifndef VELMORA_PAGES_PAGE_NAME_H_
#define VELMORA_PAGES_PAGE_NAME_H_

#include <cstddef>
#include <cstdint>

namespace velmora {

// Room for a page name: "lexon-" + an int32 of up to 11 characters +
// kind + ".html" + terminator.
constexpr std::size_t kFileNameSize = 24;

constexpr char kQuestionPage = 'q';
constexpr char kAnswerPage = 'a';

constexpr const char kIndexFileName[] = "index.html";
constexpr const char kStylesheetFileName[] = "english.css";

// Forms the file name of the kind page of number into name: "lexon-%03dq.html"
// for a question page, "lexon-%03da.html" for an answer page (7 gives
// lexon-007q.html, -5 gives lexon--05q.html). Every page names the pages it
// links to with this too, so a link and the file it leads to always agree.
void page_file_name(std::int32_t number, char kind, char (&name)[kFileNameSize]);

}  // namespace velmora

#endif  // VELMORA_PAGES_PAGE_NAME_H_
