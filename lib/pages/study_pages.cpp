/*
 * Writes the three kinds of study page and the stylesheet they share. The first print of a page
 * opens body and main, the helpers add their parts inside main, and kStudyPageEnd closes both, so
 * the order of calls is the order on the page. A choice on the question page links to the row with
 * the same letter on the answer page, where the answer's letter decides which row is marked and
 * what the verdict says. Ids and data attributes written here tie the pages to the rules in
 * write_study_stylesheet, so a name changed in one place must change in the other.
 */
#include "lib/pages/study_pages.h"

#include "lib/base/title.h"
#include "lib/input/answer_choice.h"
#include "lib/base/page_name.h"
#include "lib/pages/page_parts.h"
#include "lib/pages/study_script.h"

namespace velmora {
namespace {

// Japanese texts are written as their Shift_JIS bytes, whatever the
// encoding of this source file; the comment above such a line shows them.

// The head of every study page, up to its title, which the page writes.
inline constexpr auto kStudyHeadStart = page_lines(
    PAGE_LINE("<!DOCTYPE html>\n"),
    PAGE_LINE("<html lang=\"en\">\n"),
    PAGE_LINE("<head>\n"),
    PAGE_LINE("<meta charset=\"Shift_JIS\">\n"),
    PAGE_LINE("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"));

// After the title: the rest of the head. The empty icon keeps a browser from
// asking a web server for a favicon.ico that the site does not have.
inline constexpr auto kStudyHeadEnd = page_lines(
    PAGE_LINE("<link rel=\"icon\" href=\"data:,\">\n"),
    PAGE_LINE("<link rel=\"stylesheet\" href=\"%s\">\n", kStylesheetFileName),
    PAGE_LINE("</head>\n"));

// The heading with the number and the note, then the question: takes
// q_number, q_note and q_text. Before it, the page's body line ends with the
// hidden word that a screen reader says before the number.
inline constexpr auto kStudyHeadingAndQuestion = page_lines(
    PAGE_LINE("%03d</h1>\n"),
    PAGE_LINE("<p class=\"note\" lang=\"ja\">%s</p>\n"),
    PAGE_LINE("</div>\n"),
    PAGE_LINE("<p class=\"question\">%s</p>\n"));

// From the end of the main part to the end of the page: the version, the
// script.
inline constexpr auto kStudyPageEnd = page_lines(
    PAGE_LINE("</main>\n"),
    PAGE_LINE("<p class=\"version\">%s</p>\n", kTitleText),
    kStudyScript,
    PAGE_LINE("</body>\n"),
    PAGE_LINE("</html>\n"));

// The choice that record's answer names by its label: 'A' to 'D', or '\0'.
char right_choice(const QuestionRecord& record) {
  // An absent answer names no choice, so it gives the same '\0' as a text that matches none of the
  // labels.
  if (record.answer_text.data() == nullptr) return '\0';
  // The field is a view, so its end is taken from its size and not from a terminating zero. The
  // two loops then narrow the range from both sides; each compares begin with end before it reads
  // a byte, so an empty or all-blank answer ends as an empty range.
  const char* begin = record.answer_text.data();
  const char* end = begin + record.answer_text.size();
  while (begin != end && is_blank(*begin)) ++begin;
  while (end != begin && is_blank(end[-1])) --end;
  // The result is an index into kChoiceLabels, or negative when the text names no choice: 1
  // becomes 'B' and 3 becomes 'D'.
  const int choice = answer_choice(begin, end);
  return choice < 0 ? '\0' : kChoiceLabels[choice];
}

// Each choice is a plain link, so picking one leads to the answer page even when no script runs.
void write_question_choices(TextOut& out, const QuestionRecord& record, PageLink answer_page) {
  out.print(PAGE_LINE("<ol class=\"choices\">\n"));
  for (int choice = 0; choice < kChoiceCount; ++choice) {
    const char label = kChoiceLabels[choice];
    // The label is used three times: in the link's fragment, in data-choice and as the visible
    // text. For choice 1 the link ends in "#choice-B", which is the id that write_answer_choices
    // gives its second row; the stylesheet's .row:target rule then outlines that row. The two
    // spellings of "choice-" must stay equal.
    out.print(PAGE_LINE("<li><a class=\"row\" href=\"%s#choice-%c\" data-choice=\"%c\"><span class=\"label\">(%c)</span>"
                        " <span class=\"text\">%s</span></a></li>\n"),
              answer_page, label, label, label, shown_choice(record, choice));
  }
  out.print(PAGE_LINE("</ol>\n"));
}

// The counter is hidden until the script runs it; it has no live region,
// so a screen reader does not read every second.
inline constexpr auto kCounter = page_lines(
    PAGE_LINE("<p class=\"counter\" id=\"counter\" hidden>\n"),
    // 経過時間
    PAGE_LINE("<span class=\"time\">elapsed time <span lang=\"ja\">\x8C\x6F\x89\xDF\x8E\x9E\x8A\xD4</span>"
              " <span id=\"seconds\">0</span> sec.</span>\n"),
    // 一時停止
    PAGE_LINE("<button type=\"button\" id=\"pause\"><span class=\"running\">Pause <span lang=\"ja\">\x88\xEA\x8E\x9E\x92\xE2\x8E\x7E</span></span>"
              // 再開
              "<span class=\"paused\">Resume <span lang=\"ja\">\x8D\xC4\x8A\x4A</span></span></button>\n"),
    // 時間を隠す
    PAGE_LINE("<button type=\"button\" id=\"hide\"><span class=\"shown\">Hide the time <span lang=\"ja\">\x8E\x9E\x8A\xD4\x82\xF0\x89\x42\x82\xB7</span></span>"
              // 時間を表示
              "<span class=\"hidden\">Show the time <span lang=\"ja\">\x8E\x9E\x8A\xD4\x82\xF0\x95\x5C\x8E\xA6</span></span></button>\n"),
    PAGE_LINE("</p>\n"));

// The marks that only the right row carries, beside each row's own.
constexpr const char kCorrectAttribute[] = " data-correct";
// 正解
constexpr const char kCorrectMark[] =
    "<span class=\"correct-mark\"> Right answer <span lang=\"ja\">\x90\xB3\x89\xF0</span></span>";

// Writes the same four rows as the question page, but as list items without links, and decides for
// each row whether it carries the marks of the right answer.
void write_answer_choices(TextOut& out, const QuestionRecord& record, char right) {
  out.print(PAGE_LINE("<ol class=\"choices\">\n"));
  for (int choice = 0; choice < kChoiceCount; ++choice) {
    const char label = kChoiceLabels[choice];
    // When right is '\0' this holds for no row, since the labels run from 'A' to 'D', and the page
    // is written without a marked answer.
    const bool correct = label == right;
    // Takes the label for the id, the attribute or nothing, the label again, the choice's text,
    // and the mark or nothing. With right 'C' only the third row gets data-correct and the "Right
    // answer" text. The "Your choice" text is in all four rows, and the stylesheet keeps it hidden
    // until a row has data-chosen.
    out.print(PAGE_LINE("<li class=\"row\" id=\"choice-%c\"%s><span class=\"label\">(%c)</span>"
                        " <span class=\"text\">%s%s"
                        // あなたの答え
                        "<span class=\"chosen-mark\"> Your choice <span lang=\"ja\">\x82\xA0\x82\xC8\x82\xBD\x82\xCC\x93\x9A\x82\xA6</span></span></span></li>\n"),
              label, correct ? kCorrectAttribute : "", label, shown_choice(record, choice), correct ? kCorrectMark : "");
  }
  out.print(PAGE_LINE("</ol>\n"));
}

// The verdict, right or wrong, shows once the script knows the choice; an
// answer that names no choice gets none.
void write_verdict(TextOut& out, char right) {
  // The box is written for every answer and starts as "none", a value for which the stylesheet
  // does not display it. Without a right choice it stays empty.
  out.print(PAGE_LINE("<div class=\"verdict\" data-verdict=\"none\">\n"));
  if (right != '\0') {
    // Both the right and the wrong sentence are written, and data-verdict selects the one that
    // shows. The letter is passed twice, for the English and the Japanese half of the wrong
    // sentence. The seconds also appear twice, so they carry a class and not an id, and stay
    // hidden until the box has data-timed.
    out.print(page_lines(
        // 正解です。
        PAGE_LINE("<p class=\"right\">Right! <span lang=\"ja\">\x90\xB3\x89\xF0\x82\xC5\x82\xB7\x81\x42</span></p>\n"),
        // 不正解です。正解は です。
        PAGE_LINE("<p class=\"wrong\">Not right: the answer is (%c). <span lang=\"ja\">\x95\x73\x90\xB3\x89\xF0\x82\xC5\x82\xB7\x81\x42\x90\xB3\x89\xF0\x82\xCD (%c) \x82\xC5\x82\xB7\x81\x42</span></p>\n"),
        PAGE_LINE("<p class=\"time\">You took <span class=\"took\">0</span> seconds. "
                  // 秒かかりました。
                  "<span lang=\"ja\"><span class=\"took\">0</span> \x95\x62\x82\xA9\x82\xA9\x82\xE8\x82\xDC\x82\xB5\x82\xBD\x81\x42</span></p>\n")),
        right, right);
  }
  // This stands outside the condition because the opening tag does too; the div must close even
  // when it holds no sentences.
  out.print(PAGE_LINE("</div>\n"));
}

// NEXT is a link without an address on the last question, which the script
// may still point along a walk.
void write_navigation(TextOut& out, std::optional<std::int32_t> next) {
  out.print(PAGE_LINE("<nav class=\"navigation\" aria-label=\"Questions\">\n"));
  // Tests whether there is a next number, not what it is, so a next question numbered 0 would
  // still get its link.
  if (next) {
    const PageLink next_page{*next, kQuestionPage};
    out.print(PAGE_LINE("<a id=\"next\" href=\"%s\">NEXT</a>\n"), next_page);
  } else {
    // Keeps the id of the linked form, so NEXT is found by the same name on every answer page.
    // Without an href it takes no keyboard focus, and the a[href]:hover rule does not underline
    // it.
    out.print(PAGE_LINE("<a id=\"next\">NEXT</a>\n"));
  }
  // The index's file name is a constant written into the line, so this print takes no values.
  out.print(page_lines(
      PAGE_LINE("<a id=\"top\" href=\"%s\">TOP</a>\n", kIndexFileName),
      PAGE_LINE("</nav>\n")));
}

// The answer, and the explanation under 解説 when the line has one.
void write_answer_and_explanation(TextOut& out, const QuestionRecord& record) {
  // An absent answer is shown as "(null)" here, while right_choice turns the same absence into
  // '\0'; such a page has an answer box but no marked row and no verdict sentences.
  out.print(page_lines(
      PAGE_LINE("<div class=\"answer\"><p class=\"ans\">Ans.</p><p>%s</p></div>\n")),
      shown(record.answer_text));
  // Only an absent explanation is skipped. One that is present but empty has a non-null pointer
  // and still gets its heading and an empty paragraph.
  if (record.explanation.data() == nullptr) return;
  // The explanation goes in without shown(), since the check above has already ruled out an absent
  // one.
  out.print(page_lines(
      PAGE_LINE("<section class=\"explanation\" lang=\"ja\">\n"),
      // 解説
      PAGE_LINE("<h2>\x89\xF0\x90\xE0</h2>\n"),
      PAGE_LINE("<p>%s</p>\n"),
      PAGE_LINE("</section>\n")),
      record.explanation);
}

}  // namespace

// Prints the head, heading and question first, then the choices, then the counter and the page's
// end. The middle step relies on main being left open by the first, and the last step closes it.
void write_study_question_page(TextOut& out, const QuestionRecord& record, const PageOptions& options) {
  // One link value serves both the body's data-answer-page and the four choice links, so they
  // cannot name different pages.
  const PageLink answer_page{record.q_number, kAnswerPage};
  // The values follow the order of the joined lines: the number and site title for the title
  // element, the number and answer page for the body, then the number, note and question text. The
  // number is passed three times because its forms differ: question 7 is "007" in the title and
  // heading but "7" in data-number, the plain form that the index's links use too.
  out.print(page_lines(
      kStudyHeadStart,
      PAGE_LINE("<title>Question %03d - %s</title>\n"),
      kStudyHeadEnd,
      PAGE_LINE("<body data-page=\"question\" data-number=\"%d\" data-answer-page=\"%s\">\n"),
      PAGE_LINE("<main class=\"sheet\">\n"),
      PAGE_LINE("<div class=\"heading\">\n"),
      PAGE_LINE("<h1><span class=\"visually-hidden\">Question </span>"),
      kStudyHeadingAndQuestion),
      record.q_number, page_title(options), record.q_number, answer_page, record.q_number,
      shown(record.q_note), shown(record.q_text));
  write_question_choices(out, record, answer_page);
  // The counter is the last part of main. The script comes after it in kStudyPageEnd, so the
  // elements it works on stand earlier in the page.
  out.print(page_lines(kCounter, kStudyPageEnd));
}

// Takes the next question's number from the caller, as a record does not tell which one follows
// it. An empty next means that this is the last question.
void write_study_answer_page(TextOut& out, const QuestionRecord& record, std::optional<std::int32_t> next,
                             const PageOptions& options) {
  // Worked out once and handed to the body attribute, the rows and the verdict, so that all three
  // agree on the right letter.
  const char right = right_choice(record);
  // Makes a zero-terminated text of the one letter, so that it can be written with %s. When there
  // is no right choice the text is empty and the attribute becomes data-right-choice="", where %c
  // would have put a zero byte into the page.
  const char right_shown[] = {right, '\0'};
  // Has the shape of the question page's first print, with the right letter in place of the answer
  // page's link. The cast passes the letter as a pointer to text and not as an array of two
  // characters.
  out.print(page_lines(
      kStudyHeadStart,
      PAGE_LINE("<title>Answer %03d - %s</title>\n"),
      kStudyHeadEnd,
      PAGE_LINE("<body data-page=\"answer\" data-number=\"%d\" data-right-choice=\"%s\">\n"),
      PAGE_LINE("<main class=\"sheet\">\n"),
      PAGE_LINE("<div class=\"heading\">\n"),
      PAGE_LINE("<h1><span class=\"visually-hidden\">Answer </span>"),
      kStudyHeadingAndQuestion),
      record.q_number, page_title(options), record.q_number, static_cast<const char*>(right_shown),
      record.q_number, shown(record.q_note), shown(record.q_text));
  // The rows, verdict, navigation and answer all go into the main element opened above, in the
  // order in which a reader meets them.
  write_answer_choices(out, record, right);
  write_verdict(out, right);
  write_navigation(out, next);
  write_answer_and_explanation(out, record);
  // Closes main, so any further part of the page has to be written before this.
  out.print(kStudyPageEnd);
}

// The index is written in three steps: everything down to the grid's opening tag, one cell for
// each number, and the end. The list's order is kept, so the cells appear as numbers gives them.
void write_study_index_page(TextOut& out, const NumberList& numbers, const PageOptions& options) {
  // The title is passed twice, for the title element and for the heading, and the count becomes
  // the total of the score: 30 questions give "0 / 30". The score, the notice about storage and
  // the buttons are all written with hidden, so a browser that runs no script shows just the
  // heading, the grid and the version.
  out.print(page_lines(
      kStudyHeadStart,
      PAGE_LINE("<title>%s</title>\n"),
      kStudyHeadEnd,
      PAGE_LINE("<body data-page=\"index\" data-answered=\"0\" data-right=\"0\">\n"),
      PAGE_LINE("<main class=\"sheet\">\n"),
      PAGE_LINE("<h1 class=\"heading\">%s</h1>\n"),
      // 得点
      PAGE_LINE("<p id=\"score\" hidden>Score <span lang=\"ja\">\x93\xBE\x93\x5F</span>: <span id=\"right-count\">0</span> / %d</p>\n"),
      PAGE_LINE("<p id=\"not-kept\" hidden>This browser keeps no record of this site (a private window, or storage "
                "turned off): each answer still says right or wrong, but the marks and the score are not kept. "
                // このブラウザーでは学習の記録が残りません（プライベートウィンドウ、または保存が無効になっています）。
                "<span lang=\"ja\">\x82\xB1\x82\xCC\x83\x75\x83\x89\x83\x45\x83\x55\x81\x5B\x82\xC5\x82\xCD\x8A\x77\x8F\x4B\x82\xCC\x8B\x4C\x98\x5E\x82\xAA\x8E\x63\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x69\x83\x76\x83\x89\x83\x43\x83\x78\x81\x5B\x83\x67\x83\x45\x83\x42\x83\x93\x83\x68\x83\x45\x81\x41\x82\xDC\x82\xBD\x82\xCD\x95\xDB\x91\xB6\x82\xAA\x96\xB3\x8C\xF8\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x6A\x81\x42"
                // 答えの正解・不正解は表示されますが、印と得点は残りません。
                "\x93\x9A\x82\xA6\x82\xCC\x90\xB3\x89\xF0\x81\x45\x95\x73\x90\xB3\x89\xF0\x82\xCD\x95\x5C\x8E\xA6\x82\xB3\x82\xEA\x82\xDC\x82\xB7\x82\xAA\x81\x41\x88\xF3\x82\xC6\x93\xBE\x93\x5F\x82\xCD\x8E\x63\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42</span></p>\n"),
      PAGE_LINE("<p class=\"tools\" id=\"tools\" hidden>\n"),
      // 間違えた問題を復習
      PAGE_LINE("<button type=\"button\" id=\"review\">Review mistakes <span lang=\"ja\">\x8A\xD4\x88\xE1\x82\xA6\x82\xBD\x96\xE2\x91\xE8\x82\xF0\x95\x9C\x8F\x4B</span></button>\n"),
      // ランダムな順に解く
      PAGE_LINE("<button type=\"button\" id=\"shuffle\">Random order <span lang=\"ja\">\x83\x89\x83\x93\x83\x5F\x83\x80\x82\xC8\x8F\x87\x82\xC9\x89\xF0\x82\xAD</span></button>\n"),
      PAGE_LINE("<button type=\"button\" id=\"reset\" data-confirm=\"Clear the record of this site? "
                // この問題集の記録を消しますか？ 記録を消す
                "\x82\xB1\x82\xCC\x96\xE2\x91\xE8\x8F\x57\x82\xCC\x8B\x4C\x98\x5E\x82\xF0\x8F\xC1\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48\">Clear the record <span lang=\"ja\">\x8B\x4C\x98\x5E\x82\xF0\x8F\xC1\x82\xB7</span></button>\n"),
      PAGE_LINE("</p>\n"),
      PAGE_LINE("<ol class=\"grid\">\n")),
      page_title(options), page_title(options), numbers.count);
  // A list with a count of 0 leaves the grid empty, but the page is still complete.
  for (int k = 0; k < numbers.count; ++k) {
    const std::int32_t number = numbers.entries[k];
    const PageLink question_page{number, kQuestionPage};
    // Number 7 gives data-number="7" and the visible text "007". A cell starts with the result
    // "none", for which the stylesheet has no rule; only "right" and "wrong" draw a mark after the
    // number.
    out.print(PAGE_LINE("<li><a href=\"./%s\" data-number=\"%d\" data-result=\"none\">%03d</a></li>\n"),
              question_page, number, number);
  }
  out.print(page_lines(PAGE_LINE("</ol>\n"), kStudyPageEnd));
}

// The rules take their sizes from the constants in page_parts.h, so the study pages keep the
// measures of the usual ones. Much of the page's behaviour rests on the selectors here: they hide
// or show parts by the presence or value of data attributes.
void write_study_stylesheet(TextOut& out) {
  // With a number cell of 50 pixels, the heading's number is 50 - 8 = 42 wide. The sheet's 600
  // pixels and the body's margin of 8 on either side need 616, and the phone block applies up to
  // 600 + 15 = 615, the first width at which they no longer fit. There the grid drops from 10
  // cells a row to 5. That block has to stay last, because many of its rules have the same
  // specificity as the ones they replace and win only by coming later. A percent sign is doubled
  // in these lines, as a single one starts a value.
  out.print(page_lines(
      PAGE_LINE("body {  margin: 8px; color: #000000; background: #FFFFFF}\n"),
      PAGE_LINE("p, li, h1, h2, button {  font-size: 12px}\n"),
      PAGE_LINE("a {  color: #0000FF; text-decoration: none}\n"),
      PAGE_LINE("a[href]:hover {  text-decoration: underline}\n"),
      PAGE_LINE(":focus-visible {  outline: 3px solid #000000; outline-offset: 2px}\n"),
      PAGE_LINE(".visually-hidden {  position: absolute; width: 1px; height: 1px; overflow: hidden; "
                "clip: rect(0 0 0 0); white-space: nowrap}\n"),
      PAGE_LINE(".sheet, .version {  width: %dpx; max-width: 100%%; box-sizing: border-box}\n", kPageWidth),
      PAGE_LINE(".sheet p, .sheet h1, .sheet h2, .sheet ol {  margin: 0}\n"),
      PAGE_LINE(".heading {  display: flex; justify-content: space-between; align-items: center; gap: 8px; "
                "padding: 4px; border: 1px solid #666666; background: #CCCC99; font-weight: normal}\n"),
      PAGE_LINE(".heading h1 {  width: %dpx; text-align: center; font-weight: normal}\n", kNumberCellWidth - 8),
      PAGE_LINE(".note {  text-align: right}\n"),
      PAGE_LINE(".question, .explanation {  padding: 4px; border: 1px solid #666666; border-top: 0}\n"),
      PAGE_LINE(".choices {  padding: 0; list-style: none}\n"),
      PAGE_LINE(".row {  display: grid; grid-template-columns: %dpx 1fr; border: 1px solid #666666; border-top: 0}\n",
                kNumberCellWidth),
      PAGE_LINE(".row .label {  padding: 4px; text-align: center; border-right: 1px solid #666666}\n"),
      PAGE_LINE(".row .text {  padding: 4px; color: #000000}\n"),
      PAGE_LINE("a.row .label {  color: #0000FF}\n"),
      PAGE_LINE("a.row:hover .label {  text-decoration: underline}\n"),
      PAGE_LINE("[data-correct] {  background: #E4EED2}\n"),
      PAGE_LINE("[data-chosen], .row:target {  outline: 2px dashed #000000; outline-offset: -3px}\n"),
      PAGE_LINE(".correct-mark, .chosen-mark {  font-weight: bold}\n"),
      PAGE_LINE(".chosen-mark {  display: none}\n"),
      PAGE_LINE("[data-chosen] .chosen-mark {  display: inline}\n"),
      PAGE_LINE(".counter {  margin-top: 8px}\n"),
      PAGE_LINE(".counter[data-paused] .running, .counter:not([data-paused]) .paused {  display: none}\n"),
      PAGE_LINE(".counter[data-hidden] .time, .counter[data-hidden] .shown, .counter:not([data-hidden]) .hidden {  "
                "display: none}\n"),
      PAGE_LINE(".verdict {  margin-top: 8px; padding: 4px 8px; border: 1px solid #666666}\n"),
      PAGE_LINE(".verdict[data-verdict=\"none\"] {  display: none}\n"),
      PAGE_LINE(".verdict[data-verdict=\"right\"] {  border-left: 8px solid #006600}\n"),
      PAGE_LINE(".verdict[data-verdict=\"wrong\"] {  border-left: 8px solid #B00000}\n"),
      PAGE_LINE(".verdict[data-verdict=\"right\"] .wrong, .verdict[data-verdict=\"wrong\"] .right, "
                ".verdict:not([data-timed]) .time {  display: none}\n"),
      PAGE_LINE(".right {  color: #006600; font-weight: bold}\n"),
      PAGE_LINE(".wrong {  color: #B00000; font-weight: bold}\n"),
      PAGE_LINE(".navigation {  display: flex; margin-top: 8px; border: 1px solid #666666; background: #CCCC99}\n"),
      PAGE_LINE(".navigation a {  flex: 1; padding: 2px; text-align: center; font-size: 12px}\n"),
      PAGE_LINE(".navigation a + a {  border-left: 1px solid #666666}\n"),
      PAGE_LINE(".answer {  display: grid; grid-template-columns: %dpx 1fr; margin-top: 8px; "
                "border: 1px solid #666666}\n", kNumberCellWidth),
      PAGE_LINE(".answer p {  padding: 4px}\n"),
      PAGE_LINE(".answer .ans {  text-align: center; background: #CCCC99; border-right: 1px solid #666666}\n"),
      PAGE_LINE(".explanation h2 {  font-weight: normal; margin-bottom: 4px}\n"),
      PAGE_LINE("#score, #not-kept, .tools {  margin-top: 8px}\n"),
      PAGE_LINE(".grid {  display: grid; grid-template-columns: repeat(%d, 1fr); margin-top: 8px; padding: 0; "
                "list-style: none; border-left: 1px solid #666666; border-top: 1px solid #666666}\n", kCellsPerRow),
      PAGE_LINE(".grid li {  text-align: center; border-right: 1px solid #666666; border-bottom: 1px solid #666666}\n"),
      PAGE_LINE(".grid a {  display: block; padding: 2px}\n"),
      PAGE_LINE(".grid a[data-result=\"right\"]::after {  content: \" \\25CB\"; color: #006600}\n"),
      PAGE_LINE(".grid a[data-result=\"wrong\"]::after {  content: \" \\00D7\"; color: #B00000}\n"),
      PAGE_LINE(".version {  margin: 4px 0; text-align: right; font-size: 12px}\n"),
      // A phone: the page takes the screen's width, text is 16 pixels, and
      // every link and button is a target 44 pixels high.
      PAGE_LINE("@media screen and (max-width: %dpx) {\n", kPageWidth + 15),
      PAGE_LINE("  .sheet, .version {  width: auto}\n"),
      PAGE_LINE("  p, li, h1, h2, button, .navigation a, .version {  font-size: 16px}\n"),
      PAGE_LINE("  .sheet {  overflow-wrap: anywhere}\n"),
      PAGE_LINE("  .heading h1 {  width: auto}\n"),
      PAGE_LINE("  a.row, .navigation a, .grid a, button {  min-height: 44px; box-sizing: border-box}\n"),
      PAGE_LINE("  .navigation a, .grid a {  display: flex; align-items: center; justify-content: center}\n"),
      PAGE_LINE("  .tools button {  margin: 4px 0}\n"),
      PAGE_LINE("  .grid {  grid-template-columns: repeat(%d, 1fr)}\n", kCellsPerRow / 2),
      PAGE_LINE("}\n")));
}

}  // namespace velmora
