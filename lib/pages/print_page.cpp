#include "lib/pages/print_page.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lib/pages/page_parts.h"

namespace velmora {
namespace {

// The widest choice, in columns, that still shares a row with three others
// or with one other. A4 less its margins, the number and the answer box
// leaves about 80 columns of 11-point text; a quarter or a half of it, less
// the label and the gap between choices.
constexpr std::size_t kFourToARowWidth = 14;
constexpr std::size_t kTwoToARowWidth = 34;

// The longest character reference taken as one column ("&thetasym;"); an
// '&' without a ';' that near is an ampersand of its own.
constexpr std::size_t kLongestReference = 10;

// The columns that the length bytes at text take on the sheet.
std::size_t printed_width(const char* text, std::size_t length) {
  std::size_t width = 0;
  std::size_t k = 0;
  while (k < length) {
    if (text[k] == '<') {
      const void* close = std::memchr(text + k, '>', length - k);
      if (close == nullptr) break;  // markup never closed hides the rest, as a browser does
      k = static_cast<const char*>(close) - text + 1;
      continue;
    }
    if (text[k] == '&') {
      const std::size_t near = std::min(length - k, kLongestReference);
      const void* end = std::memchr(text + k, ';', near);
      if (end != nullptr) {
        k = static_cast<const char*>(end) - text + 1;
        ++width;
        continue;
      }
    }
    ++width;
    ++k;
  }
  return width;
}

// A field as shown(), without the line end that ends a piece's last field,
// so that the markup around it keeps to its line.
std::string_view printed(std::string_view field) {
  std::string_view text = shown(field);
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

std::string_view printed_choice(const QuestionRecord& record, int choice) {
  return printed(record_choice(record, choice));
}

}  // namespace

void file_name_title(const char* file_name, SiteTitle* title) {
  const char* base = file_name;
  for (const char* c = file_name; *c != '\0'; ++c)
    if (*c == '/' || *c == '\\') base = c + 1;
  const char* dot = std::strrchr(base, '.');
  const std::string name(base, dot != nullptr && dot != base ? static_cast<std::size_t>(dot - base) : std::strlen(base));
  if (make_site_title(name.c_str(), title) != TitleFault::kNone) make_site_title(kUsualTitle, title);
}

int choices_per_row(const QuestionRecord& record) {
  std::size_t widest = 0;
  for (int choice = 0; choice < kChoiceCount; ++choice) {
    const std::string_view text = printed_choice(record, choice);
    widest = std::max(widest, printed_width(text.data(), text.size()));
  }
  if (widest <= kFourToARowWidth) return 4;
  if (widest <= kTwoToARowWidth) return 2;
  return 1;
}

void write_print_start(TextOut& out, std::string_view title, int question_count) {
  out.print(page_lines(
      PAGE_LINE("<!DOCTYPE html>\n"),
      PAGE_LINE("<html lang=\"ja\">\n"),
      PAGE_LINE("<head>\n"),
      PAGE_LINE("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"),
      PAGE_LINE("<title>%s</title>\n"),
      PAGE_LINE("<style>\n"),
      PAGE_LINE("@page { size: A4 portrait; margin: 15mm; }\n"),
      PAGE_LINE("body { margin: 0; color: #000; background: #fff; font-family: \"Times New Roman\", \"Liberation Serif\", "
                "\"Noto Serif CJK JP\", \"Yu Mincho\", \"Hiragino Mincho ProN\", \"MS PMincho\", serif; "
                "font-size: 11pt; line-height: 1.45; }\n"),
      PAGE_LINE("header { margin: 0 0 6mm; padding: 0 0 2mm; border-bottom: 1pt solid #000; }\n"),
      PAGE_LINE("h1 { margin: 0; font-size: 16pt; }\n"),
      PAGE_LINE("header p { margin: 0; text-align: right; font-size: 12pt; }\n"),
      PAGE_LINE(".q { position: relative; margin: 0 0 5mm; padding: 0 20mm 0 9mm; break-inside: avoid; "
                "page-break-inside: avoid; }\n"),
      PAGE_LINE(".n { position: absolute; left: 0; top: 0; font-weight: bold; }\n"),
      PAGE_LINE(".box { position: absolute; right: 0; top: 0; width: 15mm; height: 9mm; border: 1pt solid #000; }\n"),
      PAGE_LINE(".q p { margin: 0 0 1mm; }\n"),
      PAGE_LINE(".c { display: grid; margin: 0; padding: 0; list-style: none; column-gap: 4mm; }\n"),
      PAGE_LINE(".c4 { grid-template-columns: repeat(4, 1fr); }\n"),
      PAGE_LINE(".c2 { grid-template-columns: repeat(2, 1fr); }\n"),
      PAGE_LINE(".c1 { grid-template-columns: 1fr; }\n"),
      PAGE_LINE(".key { break-before: page; page-break-before: always; }\n"),
      PAGE_LINE(".key h2 { margin: 0 0 3mm; font-size: 14pt; }\n"),
      PAGE_LINE(".key table { width: 100%%; border-collapse: collapse; }\n"),
      PAGE_LINE(".key th, .key td { padding: 0.6mm 2mm; border: 0.5pt solid #000; text-align: left; "
                "vertical-align: top; font-size: 10.5pt; line-height: 1.3; }\n"),
      PAGE_LINE(".key tr { break-inside: avoid; page-break-inside: avoid; }\n"),
      PAGE_LINE(".tools { margin: 0 0 4mm; }\n"),
      PAGE_LINE("@media screen { body { max-width: 180mm; margin: 8mm auto; padding: 0 4mm; } "
                ".key { margin-top: 12mm; padding-top: 6mm; border-top: 1pt dashed #000; } }\n"),
      PAGE_LINE("@media print { .tools { display: none; } }\n"),
      PAGE_LINE("</style>\n"),
      PAGE_LINE("</head>\n"),
      PAGE_LINE("<body>\n"),
      // "印刷する": print
      PAGE_LINE("<p class=\"tools\"><button type=\"button\" onclick=\"window.print()\">\x88\xF3\x8D\xFC\x82\xB7\x82\xE9"
                "</button></p>\n"),
      PAGE_LINE("<header>\n"),
      PAGE_LINE("<h1>%s</h1>\n"),
      // "全%d問": %d questions in all
      PAGE_LINE("<p>\x91\x53%d\x96\xE2</p>\n"),
      // "　　年　　組　　番　氏名＿＿＿＿＿＿": year, class, number and name
      PAGE_LINE("<p>\x81\x40\x81\x40\x94\x4E\x81\x40\x81\x40\x91\x67\x81\x40\x81\x40\x94\xD4\x81\x40\x8E\x81\x96\xBC"
                "\x81\x51\x81\x51\x81\x51\x81\x51\x81\x51\x81\x51</p>\n"),
      PAGE_LINE("</header>\n")),
      title, title, question_count);
}

void write_print_question(TextOut& out, const QuestionRecord& record) {
  out.print(page_lines(
      PAGE_LINE("<div class=\"q\">\n"),
      PAGE_LINE("<span class=\"n\">%d.</span>\n"),
      PAGE_LINE("<span class=\"box\"></span>\n"),
      PAGE_LINE("<p>%s</p>\n"),
      PAGE_LINE("<ol class=\"c c%d\">\n")),
      record.q_number, printed(record.q_text), choices_per_row(record));
  for (int choice = 0; choice < kChoiceCount; ++choice)
    out.print(PAGE_LINE("<li>(%s) %s</li>\n"), choice_label(choice), printed_choice(record, choice));
  out.print(page_lines(
      PAGE_LINE("</ol>\n"),
      PAGE_LINE("</div>\n")));
}

void write_print_key_start(TextOut& out, std::string_view title, bool explanations) {
  out.print(page_lines(
      PAGE_LINE("<section class=\"key\">\n"),
      // "%s　解答": the title and "answers"
      PAGE_LINE("<h2>%s\x81\x40\x89\xF0\x93\x9A</h2>\n"),
      PAGE_LINE("<table>\n"),
      PAGE_LINE("<thead>\n"),
      // "番号", "答え", "ポイント": number, answer, point
      PAGE_LINE("<tr><th>\x94\xD4\x8D\x86</th><th>\x93\x9A\x82\xA6</th><th>\x83\x7C\x83\x43\x83\x93\x83\x67</th>")),
      title);
  // "解説": explanation
  if (explanations) out.print(PAGE_LINE("<th>\x89\xF0\x90\xE0</th>"));
  out.print(page_lines(
      PAGE_LINE("</tr>\n"),
      PAGE_LINE("</thead>\n"),
      PAGE_LINE("<tbody>\n")));
}

void write_print_key_row(TextOut& out, const QuestionRecord& record, bool explanations) {
  out.print(PAGE_LINE("<tr><td>%d</td><td>%s</td><td>%s</td>"), record.q_number,
            printed(record.answer_text), printed(record.q_note));
  // A record without an explanation has an empty cell, not "(null)": most
  // files give one only where it helps.
  if (explanations) {
    const std::string_view explanation = record.explanation.data() == nullptr ? "" : printed(record.explanation);
    out.print(PAGE_LINE("<td>%s</td>"), explanation);
  }
  out.print(PAGE_LINE("</tr>\n"));
}

void write_print_end(TextOut& out) {
  out.print(page_lines(
      PAGE_LINE("</tbody>\n"),
      PAGE_LINE("</table>\n"),
      PAGE_LINE("</section>\n"),
      PAGE_LINE("</body>\n"),
      PAGE_LINE("</html>\n")));
}

}  // namespace velmora
