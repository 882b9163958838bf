/*
 * Holds the wording, in English and Japanese, of what a question-file check and velmora's run say
 * to the user, and hands it out by message and language. Two constant tables carry the texts: one
 * indexed by Message, the other by a field's position in the line. Both lookups end in the same
 * language choice and return a pointer to a string literal. Nothing is formatted or printed here:
 * many texts still hold printf conversions, which the caller fills, often with a field name or
 * another catalogue text fetched in the same language. The tables are constexpr, so lookups share
 * no changing state and need no set-up call.
 */
#include "lib/check/messages.h"

#include <cstddef>

#include "lib/base/program_names.h"
#include "lib/base/question_file.h"

namespace velmora::check {
namespace {

// One text in both languages, side by side so that a change to one is seen beside the other. Long
// texts are built from adjacent literals, which the compiler joins. The comma between the two
// languages is therefore vital: without it the Japanese is joined to the end of the English, the
// japanese member is left null, and the code still compiles, since the number of entries stays the
// same. VELMORA_CHECK_PROGRAM is joined in the same way, so it must be a string literal, and a
// percent sign in it would be read as the start of a conversion.
struct Entry {
  // Often a printf format, so a literal percent sign must be doubled, and each conversion fixes
  // the type the caller passes: %lld takes a long long such as FileResult's questions, %llu an
  // unsigned long long, so a size_t is best cast. With %03d question 7 shows as 007. A complete
  // message ends in a newline. A text without one is a piece to set into another: "tabs" fits the
  // %s of "the fields are separated by %s", and "a PDF document" that of "it looks like %s". A
  // newline added to a piece would break the sentence around it in two.
  const char* english;
  // Must take the same conversions as the English, in the same order and of the same types,
  // because one argument list serves whichever language is chosen. Where Japanese word order
  // differs, the sentence is turned round to keep the arguments in step: the empty-field texts
  // name the number of slashes first and what they follow second in both languages. The plural %s
  // stays too, though Japanese nouns take no such ending; dropping it would shift every later
  // argument by one, so that a %d would receive a pointer. These are plain literals, so their
  // bytes are in the character set the compiler uses for them, and nothing here converts them.
  const char* japanese;
};

// In the order of Message. The Japanese is written for a teacher who reads
// it beside the file in Notepad: what the pages will show, then what to do.
constexpr Entry kCatalogue[] = {
    // kNoQuestion
    {"the file holds no question: velmora would write an %s without any; check that this is the file "
     "meant\n",
     "問題が 1 問もありません。velmora は問題が一つも載っていない %s を作ります。ファイルを取り違えていないか"
     "確かめてください\n"},
    // kCtrlZAtLineStart
    {"a Ctrl-Z byte (0x1A) at the start of this line ends the data for velmora: nothing after it reaches a page; "
     "delete it\n",
     "この行の先頭にある Ctrl-Z (0x1A) で、velmora はファイルが終わったと見なします。これより後ろはどのページにも"
     "載りません。削除してください\n"},
    // kCtrlZInLine
    {"a Ctrl-Z byte (0x1A) in this line ends the data for velmora: nothing after it reaches a page; delete it\n",
     "この行の中にある Ctrl-Z (0x1A) で、velmora はファイルが終わったと見なします。これより後ろはどのページにも"
     "載りません。削除してください\n"},
    // kPastLimit
    {"question %d begins on this line: velmora takes at most %d questions and refuses the whole file; split it "
     "into files of at most %d lines\n",
     "%d 問目がこの行から始まります。velmora が扱えるのは %d 問までで、超えるとファイル全体を受け付けません。"
     "%d 行以下のファイルに分けてください\n"},
    // kNotText
    {"the file is not text: it looks like %s, of which velmora makes no page; open it in the program that made "
     "it and save the questions as a text file, one question a line\n",
     "このファイルはテキストではなく、%sのようです。velmora はこのファイルからページを作りません。作成したソフトで"
     "開き、問題を 1 行に 1 問ずつテキストファイルとして保存してください\n"},
    // kConvertedNote
    {"the file is %s, which velmora converts to Shift_JIS before it makes the pages: it can stay as it is, and "
     "its lines are checked as converted\n",
     "ファイルは %s で保存されています。velmora はページを作る前に Shift_JIS に変換するので、このままでかまいません。"
     "変換した後の内容を確かめました\n"},
    // kUtf16
    {"the file is UTF-16 (\"Unicode\"), not Shift_JIS: read as it is (--from shift_jis), every page shows "
     "garbage; leave --from out, and velmora converts it, or convert it with iconv -f %s -t CP932, or save it in "
     "Notepad as \"ANSI\"\n",
     "ファイルが Shift_JIS ではなく UTF-16（メモ帳の「Unicode」）で保存されているため、--from shift_jis で"
     "そのまま読むと、どのページも文字化けします。--from を付けなければ velmora が変換します。iconv -f %s -t "
     "CP932 で変換するか、メモ帳で文字コードを「ANSI」にして保存し直してもかまいません\n"},
    // kUtf8ByteOrderMark
    {"the file begins with a UTF-8 byte order mark, which velmora reads as part of the first number when it reads "
     "the file as it is (--from shift_jis): that question becomes 000 (%s); leave --from out, and velmora drops the "
     "mark as it converts the file, or save the file as Shift_JIS (Notepad: \"ANSI\")\n",
     "ファイルの先頭に UTF-8 の BOM（バイト順マーク）があり、--from shift_jis でそのまま読むと、velmora は"
     "これを最初の番号の一部として読みます。その問題は 000 (%s) になります。--from を付けなければ velmora は変換"
     "して BOM を取り除きます。メモ帳で文字コードを「ANSI」にして保存し直してもかまいません\n"},
    // kUtf8
    {"the file is UTF-8, not Shift_JIS: read as it is (--from shift_jis), %s and all other non-ASCII text show as "
     "garbage on the pages; leave --from out, and velmora converts it, or convert it with iconv -f UTF-8 -t CP932, "
     "or save it in Notepad as \"ANSI\"\n",
     "ファイルが Shift_JIS ではなく UTF-8 で保存されているため、--from shift_jis でそのまま読むと、%s をはじめ、"
     "英数字以外の文字はすべてページで文字化けします。--from を付けなければ velmora が変換します。iconv -f UTF-8 "
     "-t CP932 で変換するか、メモ帳で文字コードを「ANSI」にして保存し直してもかまいません\n"},
    // kNoShiftJisCharacter
    {"byte 0x%02X after %s is no Shift_JIS character: the pages show a wrong character there; retype that text, "
     "or check that the file is saved as Shift_JIS\n",
     "バイト 0x%02X（%s の後ろ）は Shift_JIS の文字になりません。ページではそこに別の文字が出ます。その部分を"
     "打ち直すか、ファイルが Shift_JIS で保存されているか確かめてください\n"},
    // kNoShiftJisForm
    {"\"%s\" (U+%04X) is a character that Shift_JIS cannot hold, so no page can show it as it is: type &#x%X; "
     "in its place, which the browser shows as that very character, or choose another character\n",
     "「%s」(U+%04X) は Shift_JIS にない文字なので、そのままではページに出せません。代わりに &#x%X; と"
     "書けば、ブラウザーにはその文字がそのまま表示されます。別の文字に置き換えてもかまいません\n"},
    // kBrokenUtf8
    {"byte 0x%02X is no part of a UTF-8 character, though the file is UTF-8: it is damaged or holds text of "
     "another character set; retype the text around it and save the file again as UTF-8\n",
     "バイト 0x%02X は UTF-8 の文字になりません（ファイルは UTF-8 です）。ファイルが壊れているか、別の"
     "文字コードの文章が混ざっています。その前後を打ち直し、UTF-8 で保存し直してください\n"},
    // kBrokenUtf16
    {"the UTF-16 text breaks off here (code unit 0x%04X has no partner, or a byte is left over at the end): "
     "save the file again as UTF-16 or as UTF-8\n",
     "UTF-16 の文章がここで途切れています（0x%04X の相手がないか、末尾に 1 バイト余っています）。UTF-16 "
     "か UTF-8 で保存し直してください\n"},
    // kNotUtf8Throughout
    {"byte 0x%02X is no part of a UTF-8 character, though the file began as UTF-8: velmora reads the whole file "
     "as Shift_JIS, as it is, so its UTF-8 text shows as garbage on the pages; save the whole file again in one "
     "character set, UTF-8 or Shift_JIS (Notepad: \"ANSI\")\n",
     "ファイルは UTF-8 で始まっていますが、バイト 0x%02X は UTF-8 の文字になりません。そのため velmora は"
     "ファイル全体をそのまま Shift_JIS として読み、UTF-8 の部分はページで文字化けします。ファイル全体を一つの"
     "文字コード（UTF-8 か、メモ帳の「ANSI」）で保存し直してください\n"},
    // kNotUtf16Throughout
    {"the file began as UTF-16 without a byte order mark, but breaks off here (code unit 0x%04X has no partner, "
     "or a byte is left over at the end): velmora reads the whole file as Shift_JIS, as it is, and the pages "
     "show garbage; save the file again as UTF-16 (Notepad: \"Unicode\") or as Shift_JIS (\"ANSI\")\n",
     "ファイルは BOM のない UTF-16 で始まっていますが、ここで途切れています（0x%04X の相手がないか、末尾に "
     "1 バイト余っています）。そのため velmora はファイル全体をそのまま Shift_JIS として読み、ページは"
     "文字化けします。メモ帳で文字コードを「Unicode」か「ANSI」にして保存し直してください\n"},
    // kCurlyQuote
    {"%s %s holds byte 0x%02X, a curly quote from Word, which the pages show as a wrong character: type ' or \" "
     "instead\n",
     "%sの %s にあるバイト 0x%02X は、Word から貼り付けた引用符（’ や “）で、ページでは別の文字になります。"
     "半角の ' か \" で打ち直してください\n"},
    // kQuestionMarks
    {"%s is only question marks, %s: Japanese text saved as \"ANSI\" on a Windows that is not Japanese turns into "
     "\"?\"; type the text again and save the file as Shift_JIS\n",
     "%sが %s と「?」だけになっています。日本語版でない Windows で「ANSI」として保存すると、日本語は「?」に"
     "変わります。文字を打ち直し、ファイルを Shift_JIS で保存してください\n"},
    // kZeroByte
    {"a zero byte after %s ends the line for velmora: the rest of the line is on no page; delete the byte\n",
     "%s の後ろにあるゼロのバイト (0x00) で、velmora は行が終わったと見なします。行の残りはどのページにも"
     "載りません。このバイトを削除してください\n"},
    // kLoneCr
    {"a CR without LF after %s does not end the line for velmora: %s stays part of this question; end every "
     "line with CR LF or LF\n",
     "%s の後ろの CR は LF を伴わないため、velmora は行の終わりと見なしません。%s もこの問題の一部になります。"
     "どの行も CR LF か LF で終えてください\n"},
    // kBlankFirstLine
    {"blank line: it becomes question 000 (%s), a page of \"(null)\" fields; delete the line\n",
     "空行です。問題 000 (%s) になり、どの欄も「(null)」のページができます。この行を削除して"
     "ください\n"},
    // kBlankLine
    {"blank line: it becomes question 000 (%s), a page of \"(null)\" fields, and the NEXT of line "
     "%lld leads to it; delete the line\n",
     "空行です。問題 000 (%s) になり、どの欄も「(null)」のページができます。%lld 行目の NEXT も"
     "そのページに進みます。この行を削除してください\n"},
    // kNoDigits
    {"the number field %s has no digits, so the question becomes 000 (%s); begin the line with its "
     "number\n",
     "番号の欄 %s に数字がないため、この問題は 000 (%s) になります。行を番号から書き始めて"
     "ください\n"},
    // kTextBeforeDigits
    {"the number field %s has %s before its digits, and velmora reads a number only at the start of the field: "
     "the question becomes 000 (%s); the number must come first: write %s alone\n",
     "番号の欄 %s では、数字の前に %s があります。velmora は欄の先頭の数字しか番号として読まないため、この問題は "
     "000 (%s) になります。番号は先頭に書く必要があります。%s だけを書いてください\n"},
    // kFullWidthDigits
    {"the number %s is in full-width digits, which velmora does not read: the question becomes 000 "
     "(%s); write it in ASCII digits\n",
     "番号 %s が全角数字です。velmora は全角数字を読まないため、この問題は 000 (%s) になります。"
     "半角数字で書いてください\n"},
    // kTextAfterDigits
    {"the number field %s has %s after its digits, which velmora drops: the pages show %03d (%s); write the "
     "number alone\n",
     "番号の欄 %s では、数字の後ろに %s があり、velmora はこれを読み捨てます。ページには %03d (%s) と出ます。"
     "番号だけを書いてください\n"},
    // kOutOfRange
    {"the number %s is beyond the 32-bit range and wraps around: the pages show %03d (%s); use a number below "
     "2147483648\n",
     "番号 %s は大きすぎて 32 ビットに収まらず、ページには %03d (%s) と出ます。2147483648 より小さい番号に"
     "してください\n"},
    // kNumberUsedTwice
    {"question %03d is already on line %lld: this line's pages replace that line's (%s); give one of them "
     "another number\n",
     "問題 %03d は %lld 行目にもあります。この行のページがその行のページ (%s) を上書きします。どちらかの番号を"
     "変えてください\n"},
    // kSplitAtClosingTag
    {"%d fields instead of %d: the slash in %s splits %s, so every later field moves one place on; leave the "
     "closing tag out (the markup then runs to the end of the field)\n",
     "欄が %d 個あります（正しくは %d 個）。%s の中のスラッシュで%sが分かれ、それより後ろの欄が一つずつ"
     "ずれます。閉じタグは書かないでください（タグの効き目は欄の終わりまで続きます）\n"},
    // kSplitAtSlash
    {"%d fields instead of %d: the slash in %s splits %s, so every later field moves one place on; write a "
     "slash inside a field as &#47;\n",
     "欄が %d 個あります（正しくは %d 個）。%s の中のスラッシュで%sが分かれ、それより後ろの欄が一つずつ"
     "ずれます。欄の中のスラッシュは &#47; と書いてください\n"},
    // kExtraField
    {"%d fields instead of %d: %s after the note is on no page; remove it, or write a slash inside a field as "
     "&#47;\n",
     "欄が %d 個あります（正しくは %d 個）。メモの後ろの %s はどのページにも載りません。削除するか、欄の中の"
     "スラッシュを &#47; と書いてください\n"},
    // kExtraFieldStudy
    {"%d fields instead of %d: %s after the explanation is on no page; remove it, or write a slash inside a "
     "field as &#47;\n",
     "欄が %d 個あります（正しくは %d 個）。解説の後ろの %s はどのページにも載りません。削除するか、欄の中の"
     "スラッシュを &#47; と書いてください\n"},
    // kEmptyFieldNote
    {"%d fields instead of %d: the %d slashes after %s are one separator, not an empty field, so every later "
     "field comes one place early and the note shows \"(null)\"; put a blank between the slashes for an empty "
     "field\n",
     "欄が %d 個しかありません（正しくは %d 個）。%d 本続くスラッシュ（%s の後ろ）は一つの区切りで、空の欄には"
     "なりません。それより後ろの欄が一つずつ前にずれ、メモは「(null)」になります。空の欄にするには、スラッシュの"
     "間に空白を入れてください\n"},
    // kEmptyFieldLast
    {"%d fields instead of %d: the %d slashes after %s are one separator, not an empty field, so every later "
     "field comes one place early and the last fields show \"(null)\"; put a blank between the slashes for an "
     "empty field\n",
     "欄が %d 個しかありません（正しくは %d 個）。%d 本続くスラッシュ（%s の後ろ）は一つの区切りで、空の欄には"
     "なりません。それより後ろの欄が一つずつ前にずれ、最後の欄は「(null)」になります。空の欄にするには、"
     "スラッシュの間に空白を入れてください\n"},
    // kFullWidthSeparator
    {"%d fields instead of %d: the full-width slashes in %s are no separator for velmora, so %s runs on into "
     "the next field and every later field comes one place early; type them as \"//\"\n",
     "欄が %d 個しかありません（正しくは %d 個）。%s の中の全角のスラッシュ（／／）は velmora では区切りにならない"
     "ため、%sが次の欄とつながり、それより後ろの欄が一つずつ前にずれます。半角の「//」で区切ってください\n"},
    // kOtherSeparator
    {"the fields are separated by %s, not slashes, so the whole line is one field and the pages show \"(null)\" "
     "for the question and everything after it; separate the fields with \"//\"\n",
     "欄がスラッシュではなく%sで区切られているため、行全体が一つの欄になり、ページでは問題文から後ろが"
     "すべて「(null)」になります。欄は「//」で区切ってください\n"},
    // kNoSlash
    {"the line has no slash: velmora still makes a question of it, %03d (%s), with the whole line as its number "
     "and \"(null)\" for the question and everything after it; delete the line if it is a heading, or separate "
     "the fields with \"//\"\n",
     "この行にはスラッシュがありません。それでも velmora はこの行を問題 %03d (%s) にし、行全体を番号の欄と"
     "して、問題文から後ろをすべて「(null)」にします。見出しの行なら削除し、そうでなければ欄を「//」で区切って"
     "ください\n"},
    // kMissingNote
    {"%d fields instead of %d: the note shows \"(null)\"; separate the fields with \"//\"\n",
     "欄が %d 個しかありません（正しくは %d 個）。メモが「(null)」になります。欄は「//」で区切ってください\n"},
    // kMissingAnswerNote
    {"%d fields instead of %d: the answer and the note show \"(null)\"; separate the fields with \"//\"\n",
     "欄が %d 個しかありません（正しくは %d 個）。答えとメモが「(null)」になります。欄は「//」で区切って"
     "ください\n"},
    // kMissingFromField
    {"%d fields instead of %d: %s to the note show \"(null)\"; separate the fields with \"//\"\n",
     "欄が %d 個しかありません（正しくは %d 個）。%sからメモまでが「(null)」になります。欄は「//」で区切って"
     "ください\n"},
    // kMissingAfterNumber
    {"%d field instead of %d: %s to the note show \"(null)\"; separate the fields with \"//\"\n",
     "欄が %d 個しかありません（正しくは %d 個）。%sからメモまでが「(null)」になります。欄は「//」で区切って"
     "ください\n"},
    // kUnclosedMarkup
    {"%s has a \"<\" that opens markup with no \">\" after it, so the browser shows nothing of %s; write a \"<\" "
     "in text as &lt;\n",
     "%sの「<」の後ろに「>」がないため、ブラウザーはそこから先をタグと見なし、%s が表示されません。文字としての"
     "「<」は &lt; と書いてください\n"},
    // kAnswerNamesNoChoice
    {"the answer %s names no choice: it has no label (A) to (D) and is none of the four choices; begin it with "
     "the right choice's label, as in \"(B) goes\"\n",
     "答え %s は、どの選択肢も指していません。(A) から (D) の記号がなく、四つの選択肢のどれとも同じでは"
     "ありません。「(B) goes」のように、正しい選択肢の記号から書いてください\n"},
    // kAnswerIsOtherChoice
    {"the answer %s names (%c), but its text is choice (%c); make the label and the text agree\n",
     "答え %s は (%c) を指していますが、その語句は選択肢 (%c) のものです。記号と語句を合わせてください\n"},
    // kAnswerIsNotItsChoice
    {"the answer %s names (%c), but (%c) is %s; make the label and the text agree\n",
     "答え %s は (%c) を指していますが、(%c) は %s です。記号と語句を合わせてください\n"},
    // kCutLineEnd
    {"the line is %llu bytes long, more than %llu: velmora cuts off its line end, which becomes question 000 of "
     "its own, a page of \"(null)\" fields; shorten the line\n",
     "この行は %llu バイトあり、%llu バイトを超えています。velmora は行末の改行を切り離すため、その改行だけで"
     "問題 000 となり、どの欄も「(null)」のページができます。行を短くしてください\n"},
    // kCutOnce
    {"the line is %llu bytes long, more than %llu: velmora cuts it after byte %llu, and the rest, from %s on, "
     "becomes question %03d of its own (%s); shorten the line\n",
     "この行は %llu バイトあり、%llu バイトを超えています。velmora は %llu バイト目の後ろで行を切り、残り（%s "
     "から後ろ）が別の問題 %03d (%s) になります。行を短くしてください\n"},
    // kCutOften
    {"the line is %llu bytes long, more than %llu: velmora cuts it every %llu bytes, and the rest, from %s on, "
     "becomes %lld questions of their own; shorten the line\n",
     "この行は %llu バイトあり、%llu バイトを超えています。velmora は %llu バイトごとに行を切り、残り（%s "
     "から後ろ）が別の問題 %lld 問になります。行を短くしてください\n"},
    // kStudyLineTooLong
    {"the line is %llu bytes long with its line end, more than %llu: velmora --study refuses the whole file; "
     "shorten the line or split the question\n",
     "この行は改行を含めて %llu バイトあり、%llu バイトを超えています。velmora --study はファイル全体を"
     "受け付けません。行を短くするか、問題を分けてください\n"},
    // kCannotBeOpened
    {"cannot be opened: %s\n", "開けません: %s\n"},
    // kCannotBeRead
    {"cannot be read: %s\n", "読み込めません: %s\n"},
    // kIsDirectory
    {"it is a directory", "フォルダーです"},
    // kNotRegularFile
    {"not a regular file, which velmora refuses", "通常のファイルではないため、velmora も受け付けません"},
    // kConverted
    {"converted from %s to Shift_JIS\n", "%s から Shift_JIS に変換しました\n"},
    // kFullReport
    {"%d problem%s found; " VELMORA_CHECK_PROGRAM " %s%s%s gives the full report\n",
     "直したほうがよい点が %d 件見つかりました%s。詳しくは " VELMORA_CHECK_PROGRAM " %s%s%s で確かめてください\n"},
    // kUnlinkedPages
    {"the site's folder still holds pages of %d question number%s that this file does not have, left by an "
     "earlier run; the new index.html does not link them: give each question file a folder of its own, or "
     "delete those pages\n",
     "サイトのフォルダーに、このファイルにない番号のページが %d 問%s分残っています（以前に作ったサイトのもの"
     "です）。新しい index.html からはリンクされません。問題ファイルごとにフォルダーを分けるか、それらのページを"
     "削除してください\n"},
    // kDropOneFile
    {"Drop one question file at a time: %d files were dropped together, and velmora makes one site of one "
     "file\n",
     "問題ファイルは 1 つずつドロップしてください。%d 個のファイルが一度にドロップされましたが、velmora は 1 つの"
     "ファイルから 1 つのサイトを作ります\n"},
    // kSummarySound
    {"%s: %lld question%s, no problems\n", "%s: %lld 問%s、誤りはありません\n"},
    // kSummaryProblems
    {"%s: %lld question%s, %d error%s, %d warning%s\n", "%s: %lld 問%s、エラー %d 件%s、警告 %d 件%s\n"},
    // kPlural
    {"s", ""},
    // kTabs
    {"tabs", "タブ"},
    // kCommas
    {"commas", "カンマ"},
    // kFullWidthSlashes
    {"full-width slashes", "全角のスラッシュ（／）"},
    // kExcelWorkbook to kOldOfficeFile
    {"an Excel workbook (.xlsx)", "Excel のブック (.xlsx) "},
    {"a Word document (.docx)", "Word の文書 (.docx) "},
    {"a PowerPoint presentation (.pptx)", "PowerPoint のプレゼンテーション (.pptx) "},
    {"a zip archive", "zip ファイル"},
    {"a PDF document", "PDF ファイル"},
    {"a PNG picture", "PNG の画像"},
    {"a JPEG picture", "JPEG の画像"},
    {"a GIF picture", "GIF の画像"},
    {"an Excel 97-2003 workbook (.xls)", "Excel 97-2003 のブック (.xls) "},
    {"a Word 97-2003 document (.doc)", "Word 97-2003 の文書 (.doc) "},
    {"an old Office file (.xls, .doc or .ppt)", "古い形式の Office ファイル (.xls、.doc、.ppt) "},
};
// The array takes its length from its initializer, so a message added to the enum without a text,
// or a text without a message, stops the build here rather than shifting every later text by one.
// This relies on kCount being the last enumerator and on the values running from 0 without gaps.
// Only the number is compared, not the order: with the entries of kTabs and kCommas exchanged the
// build succeeds, and a file separated by tabs is said to use commas. The comment above each entry
// is the only guide to its place, so insert the text exactly where the enumerator stands.
static_assert(sizeof kCatalogue / sizeof kCatalogue[0] == static_cast<std::size_t>(Message::kCount),
              "one catalogue entry per message, in order");

// By the fields' positions, lib/base/question_file.h.
constexpr Entry kFieldNames[kStudyFieldsPerLine] = {
    {"the number", "番号"},         {"the question", "問題文"},   {"choice (A)", "選択肢 (A) "},
    {"choice (B)", "選択肢 (B) "}, {"choice (C)", "選択肢 (C) "}, {"choice (D)", "選択肢 (D) "},
    {"the answer", "答え"},         {"the note", "メモ"},         {"the explanation", "解説"},
};

// The one place where the language is chosen, for both tables. English is the fallback: any value
// other than kJapanese gets it, so a third language would need a new member in Entry and a case
// here, or it would silently come out in English. The pointer returned is to a string literal, not
// into a temporary, so it stays valid for the whole run and must not be freed or written to.
const char* in(const Entry& entry, Language language) {
  return language == Language::kJapanese ? entry.japanese : entry.english;
}

}  // namespace

// The message's numeric value is the index, with no range check, so kCount, which is one past the
// last entry, must not be passed. The text comes back with its conversions unfilled. As the format
// is known only at run time, a compiler cannot normally check the arguments against it, so whoever
// changes a conversion has to change both languages and the calls that use it. For example,
// kSummaryProblems filled with a file name, 120, "s", 1, "", 2 and "s" gives "q.txt: 120
// questions, 1 error, 2 warnings": each count is followed by its own plural ending.
const char* message_text(Message message, Language language) {
  return in(kCatalogue[static_cast<std::size_t>(message)], language);
}

// Positions count from 0: 0 is the number, 1 the question, 2 to 5 the choices, 6 the answer, 7 the
// note and 8 the explanation, which only a study site's line has. The index is not checked, so a
// position below 0 or past the table must be kept out by the caller. Since positions start at 0,
// the number of fields a line has is also the position of the first one missing: with three
// fields, position 3 is "choice (B)", which fits "%s to the note show". The table has a fixed
// length, so a field added to kStudyFieldsPerLine without a name here compiles and yields a null
// pointer. Japanese names that end in a half-width bracket carry a trailing blank, which sets them
// off from the particle that follows.
const char* field_name(int field, Language language) { return in(kFieldNames[field], language); }

}  // namespace velmora::check
