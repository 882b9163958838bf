#include "lib/check/file_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "lib/input/line_fields.h"
#include "lib/encoding/line_encoding.h"
#include "lib/input/number_list.h"
#include "lib/input/question_record.h"
#include "lib/input/text_reader.h"
#include "lib/base/page_name.h"

namespace velmora::check {
namespace {

// velmora's page pass reads pieces of at most 299 characters: a line of 298
// bytes and its line end is one piece, anything longer is cut.
constexpr std::size_t kPieceCapacity = kPagePassBufferSize;
// The page of a line whose number velmora cannot read: it takes number 0.
constexpr PageFileName kNumberlessPage = page_file_name(0, kQuestionPage);

// Bytes of the next field shown after the slash that split a field, or of
// the field after the full-width slashes "／／" that did not.
constexpr std::size_t kBytesAfterSplit = 6;
constexpr std::size_t kFullWidthPairBytes = 4;

// The quote of span, from its start.
Quote quote_of(std::string_view span) { return quote_start(span.data(), span.size()); }

int count_of(char c, std::string_view span) {
  int count = 0;
  for (const char* p = span.data(); p != end_of(span); ++p) count += *p == c ? 1 : 0;
  return count;
}

// True when answer is written as most are: a label, one space, and then
// its choice's field byte for byte, "(B) goes" for "goes". Whatever blanks
// or references of a blank either holds, the two then read as the same
// text, and the label names its choice.
bool labels_its_choice(std::string_view answer, const std::string_view* choices) {
  constexpr std::size_t kLabelAndSpace = 4;  // "(B) "
  if (answer.size() <= kLabelAndSpace || answer[0] != '(' || answer[2] != ')' || answer[3] != ' ') return false;
  const int label = answer[1] - 'A';
  return label >= 0 && label < kChoices && answer.substr(kLabelAndSpace) == choices[label];
}

// True for a number field of one to nine ASCII digits and nothing else, as
// nearly every one is: the conversion reads it as written, into *value
// (left unspecified otherwise), and there is nothing more to look at.
bool plain_number(std::string_view field, std::int32_t* value) {
  return !field.empty() && read_leading_digits(field, value) == field.size();
}

// The line that last had each number, to find a number used twice. Holds
// the first kMostQuestions numbers of a file; a file with more is refused
// anyway.
class NumberLines {
 public:
  // Returns the line that had number before (0 when none) and notes line as
  // the one that has it now.
  LineNumber note(std::int32_t number, LineNumber line) {
    std::size_t slot = hash(number);
    while (slots_[slot].line != 0 && slots_[slot].number != number) slot = (slot + 1) % kSlots;
    const LineNumber before = slots_[slot].line;
    if (before == 0 && used_ == kMostQuestions) return 0;
    if (before == 0) ++used_;
    slots_[slot] = {number, line};
    return before;
  }

 private:
  static constexpr std::size_t kSlots = 1024;  // a power of two, over twice kMostQuestions
  static constexpr std::uint32_t kGoldenRatio = 2654435769u;
  static constexpr int kHashShift = 22;  // keeps the top 10 bits: kSlots slots

  static std::size_t hash(std::int32_t number) {
    return (static_cast<std::uint32_t>(number) * kGoldenRatio) >> kHashShift;
  }

  struct Slot {
    std::int32_t number = 0;
    LineNumber line = 0;  // 0: empty
  };
  Slot slots_[kSlots] = {};
  int used_ = 0;
};

// How a line's fields differ from eight.
enum class FieldFault {
  kNone,
  kSplitAtClosingTag,  // more: the slash of a closing tag such as </b>
  kSplitAtSlash,       // more: a slash of its own among longer separators
  kExtraField,         // more, with no telling where
  kEmptyField,         // fewer: a longer run of slashes meant an empty field
  kFullWidthSeparator,  // fewer: one separator typed as full-width slashes
  kMissingFields,      // fewer
  kOtherSeparator,     // one field: tabs or commas (as a spreadsheet saves them) or full-width slashes
  kNoSlash,            // one field without any slash, such as a heading
};

// Everything found on one line, gathered while its pieces are read and
// reported once the line has ended, so that what only its end tells (that
// velmora cut it) decides what is worth saying.
struct LineFindings {
  // Kept in order of size, so that the struct has no holes; the comments say
  // which piece of the line each finding comes from when it is not the line
  // as a whole.
  LineNumber previous_record_line = 0;  // the line of the record before this line's; 0 for none
  LineNumber earlier_line = 0;          // first piece: an earlier line with the same number
  long long pieces = 0;
  unsigned long long bytes = 0;            // before the line end
  std::size_t ascii_prefix = 0;            // bytes of the first piece before its first one outside ASCII
  const char* utf16 = nullptr;             // iconv's name of the file's UTF-16, found on line 1
  Message other_separator = Message::kTabs;  // first piece: kTabs, kCommas or kFullWidthSlashes
  std::int32_t number = 0;                 // first piece
  NumberFault number_fault = NumberFault::kNone;  // first piece
  int field_count = 0;                     // first piece
  FieldFault field_fault = FieldFault::kNone;     // first piece
  int fault_field = 0;  // first piece: the field that split, or the one before the long run of slashes
  int slashes = 0;      // first piece
  int markup_field = 0;  // first piece: a field with a "<" that opens markup never closed; 0 for none
  int curly_field = 0;   // first piece: the first field with a curly quote pasted from Word; 0 for none
  int marks_field = 0;   // first piece: a field of question marks only; 0 for none
  int label = 0;             // first piece
  int matching_choice = -1;  // first piece
  std::int32_t rest_number = 0;  // the first piece after a cut
  bool utf8_bom = false;
  bool shift_jis_fault = false;
  unsigned char fault_byte = 0;
  bool has_non_ascii = false;
  bool utf8_quoted = false;  // quotes_.non_ascii holds the line's first UTF-8 text
  bool zero_byte = false;
  bool lone_cr = false;
  bool past_limit = false;
  bool ended_by_ctrl_z = false;  // the data ends at a Ctrl-Z within this line
  bool blank = false;            // first piece
  bool line_end = false;         // the line ends with a line end, not with the data
  bool wrong_answer = false;     // first piece
  bool answer_names_no_choice = false;  // first piece
  bool rest_is_line_end = false;  // the first piece after a cut
};

// The quotes of what was found on one line. Each is written when its
// finding is noted and read only when that finding is reported, so unlike
// LineFindings they need no clearing between lines, which would cost more
// than all else the checks do on a sound line.
struct LineQuotes {
  Quote before_fault;
  Quote non_ascii;
  Quote before_zero;
  Quote before_cr;
  Quote after_cr;
  Quote number_text;   // first piece
  Quote dropped_text;  // first piece: dropped after the digits, or read before them
  Quote number_digits;  // first piece: the digits after text, as in "Q1"
  Quote field_text;    // first piece
  Quote markup;        // first piece
  Quote marks;         // first piece
  Quote answer;        // first piece
  Quote label_choice;  // first piece
  Quote rest;          // the first piece after a cut
};

class FileCheck {
 public:
  // cppcheck-suppress uninitMemberVar
  FileCheck(std::FILE* stream, Report& report, Rules rules)
      : reader_(stream), report_(report), study_(rules == Rules::kStudy) {}
  // cppcheck-suppress uninitMemberVar
  FileCheck(const char* bytes, std::size_t size, Report& report, bool encoding_told, Rules rules)
      : reader_(bytes, size),
        report_(report),
        study_(rules == Rules::kStudy),
        encoding_told_(encoding_told),
        utf8_reported_(encoding_told),
        may_hold_markup_(holds(bytes, size, '<')),
        may_hold_cr_(holds(bytes, size, '\r')) {}
  // cppcheck-suppress uninitMemberVar
  FileCheck(const TextModeFile& file, Report& report, bool encoding_told, Rules rules)
      : reader_(nullptr, 0),
        report_(report),
        study_(rules == Rules::kStudy),
        encoding_told_(encoding_told),
        utf8_reported_(encoding_told),
        may_hold_markup_(holds(file.text.data(), file.text.size(), '<')),
        may_hold_cr_(holds(file.text.data(), file.text.size(), '\r')),
        in_place_(true),
        text_(file.text),
        more_after_ctrl_z_(file.more_after_ctrl_z),
        table_(file.table) {}

  FileResult run();

 private:
  std::size_t next_piece();
  bool split_piece_here();
  bool ignored_after_ctrl_z();
  void start_line();
  void look_at_bytes(std::size_t length);
  void look_for_zero_byte(std::size_t length);
  void note_zero_byte(const char* zero);
  const FieldScan& first_piece_scan(std::size_t length);
  void look_at_first_piece(std::size_t length);
  void look_at_number(const FieldScan& scan);
  void look_at_fields(const FieldScan& scan);
  void look_at_more_fields(const FieldScan& scan);
  void look_at_fewer_fields(const FieldScan& scan);
  bool look_for_full_width_separator(const FieldScan& scan);
  void look_at_markup(const FieldScan& scan);
  void look_at_pasted_text(const FieldScan& scan);
  void look_at_answer(const FieldScan& scan);
  void look_at_rest(std::size_t length);
  void finish_line();

  void report_encoding();
  void report_control_bytes();
  void report_blank_line();
  void report_number();
  void report_fields();
  void report_missing_fields(int count);
  void report_markup();
  void report_pasted_text();
  void report_curly_quotes();
  void report_answer();
  void report_cut();

  TextReader reader_;
  Report& report_;
  // A study site's rules: pieces as long as its passes read them, and nine
  // fields to a line.
  bool study_ = false;
  std::size_t piece_capacity_ = study_ ? kStudyBufferSize : kPieceCapacity;
  int most_fields_ = study_ ? kStudyFieldsPerLine : kFieldsPerLine;
  // The piece being looked at: in buffer_, where the reader puts it, or
  // where it lies in text_; the first zero byte, if any, ends what the
  // field scan reads of it.
  const char* piece_ = nullptr;
  // Both left unset (the constructors say so to cppcheck): each is written
  // before it is read.
  char buffer_[kStudyBufferSize];       // the piece the reader has just read
  char curly_piece_[kStudyBufferSize];  // the first piece of a line with curly quotes, up to its first zero
  LineEncoding encoding_;
  NumberLines numbers_;
  LineFindings line_;
  LineQuotes quotes_;
  LineNumber line_number_ = 1;
  long long records_ = 0;
  LineNumber last_record_line_ = 0;
  bool utf16_ = false;  // the file is UTF-16: reported once, nothing else is worth saying
  bool encoding_told_ = false;  // the caller has said how the file's character set is read
  bool utf8_reported_ = false;  // ... or this check has: nothing more is said of it
  bool seen_other_than_utf8_ = false;  // a line with non-ASCII bytes did not read as UTF-8
  bool shift_jis_reported_ = false;
  // False when the whole file, read already, holds no "<" or no CR: most
  // files have no markup at all, and those saved on a Chromebook, an iPad or
  // a Mac end their lines with LF alone, which one search of the file shows
  // for every line. Each search stops at the first such byte.
  bool may_hold_markup_ = true;
  bool may_hold_cr_ = true;
  // Text translated already, cut into pieces where it lies: nothing is
  // copied, and nothing is left to translate.
  bool in_place_ = false;
  std::string_view text_;
  std::size_t text_at_ = 0;  // where the next piece of text_ starts
  bool more_after_ctrl_z_ = false;
  // The records split from text_, if any, and the first of them whose piece
  // may be one still to come.
  const QuestionTable* table_ = nullptr;
  int table_at_ = 0;
  bool split_piece_ = false;  // the piece just read is table_->pieces[table_at_]
  FieldScan scan_;  // the fields of a first piece the table does not hold

  static bool holds(const char* bytes, std::size_t size, char c) {
    return size != 0 && std::memchr(bytes, c, size) != nullptr;
  }
};

// The next piece, cut as read_piece cuts it: up to and with a line end, or
// piece_capacity_ - 1 characters, or the rest; 0 at the end.
std::size_t FileCheck::next_piece() {
  if (!in_place_) {
    piece_ = buffer_;
    return read_piece(reader_, buffer_, piece_capacity_);
  }
  if (text_at_ == text_.size()) return 0;
  piece_ = text_.data() + text_at_;
  std::size_t length = 0;
  split_piece_ = split_piece_here();
  if (split_piece_) {
    length = table_->pieces[table_at_].size();
  } else {
    const std::size_t most = std::min(piece_capacity_ - 1, text_.size() - text_at_);
    const void* line_feed = std::memchr(piece_, '\n', most);
    length = line_feed == nullptr ? most : static_cast<std::size_t>(static_cast<const char*>(line_feed) - piece_) + 1;
  }
  text_at_ += length;
  return length;
}

// True when the split has cut, from piece_ on, the very piece that the
// check cuts there (as it does for every piece when both read by the same
// site's rules): table_->pieces[table_at_], whose fields are
// table_->scans[table_at_].
bool FileCheck::split_piece_here() {
  if (table_ == nullptr) return false;
  while (table_at_ < table_->count && table_->pieces[table_at_].data() < piece_) ++table_at_;
  if (table_at_ == table_->count || table_->pieces[table_at_].data() != piece_) return false;
  const std::string_view piece = table_->pieces[table_at_];
  const bool whole = piece.back() == '\n' || end_of(piece) == end_of(text_);
  return piece.size() < piece_capacity_ && (whole || piece.size() == piece_capacity_ - 1);
}

bool FileCheck::ignored_after_ctrl_z() { return in_place_ ? more_after_ctrl_z_ : reader_.ignored_after_ctrl_z(); }

FileResult FileCheck::run() {
  bool at_line_start = true;
  while (std::size_t length = next_piece()) {
    if (at_line_start) start_line();
    // A study site makes one question of a line however many pieces it takes.
    if (at_line_start || !study_) {
      ++records_;
      if (records_ == kMostQuestions + 1) line_.past_limit = true;
    }
    look_at_bytes(length);
    if (line_.pieces == 0)
      look_at_first_piece(length);
    else if (line_.pieces == 1)
      look_at_rest(length);
    ++line_.pieces;
    line_.bytes += length;
    last_record_line_ = line_number_;
    at_line_start = piece_[length - 1] == '\n';
    if (at_line_start) {
      --line_.bytes;
      line_.line_end = true;
      finish_line();
      ++line_number_;
    }
  }
  FileResult result;
  result.questions = records_;
  result.read_failed = reader_.failed();
  result.read_error = reader_.error();
  const bool ctrl_z = !result.read_failed && ignored_after_ctrl_z();
  if (!at_line_start) {
    line_.ended_by_ctrl_z = ctrl_z;
    finish_line();
  }
  if (records_ == 0 && !result.read_failed) report_.warning(line_number_, Message::kNoQuestion, kIndexFileName);
  if (ctrl_z && !utf16_)
    report_.error(line_number_, at_line_start ? Message::kCtrlZAtLineStart : Message::kCtrlZInLine);
  return result;
}

void FileCheck::start_line() {
  line_ = LineFindings();
  line_.previous_record_line = last_record_line_;
  encoding_.start_line();
}

// What every piece is looked at for: the character set, zero bytes and CRs
// that do not end a line.
void FileCheck::look_at_bytes(std::size_t length) {
  std::size_t skip = 0;
  if (line_number_ == 1 && line_.pieces == 0) {
    line_.utf16 = utf16_name(piece_, length);
    line_.utf8_bom = starts_with_mark(piece_, length, kUtf8Bom);
    if (line_.utf8_bom) skip = sizeof kUtf8Bom;
  }
  if (line_.utf16 != nullptr) utf16_ = true;
  if (utf16_) return;

  const char* text = piece_ + skip;
  const std::size_t size = length - skip;
  // At a line's start no character is half read, and ASCII changes nothing
  // then: the encoding needs only what follows the ASCII the line begins with.
  std::size_t fed_from = 0;
  if (line_.pieces == 0) {
    fed_from = ascii_run(text, size);
    line_.ascii_prefix = skip + fed_from;
    line_.has_non_ascii = fed_from != size;
  } else if (!line_.has_non_ascii) {
    line_.has_non_ascii = ascii_run(text, size) != size;
  }
  std::size_t fault = encoding_.feed(text + fed_from, size - fed_from);
  if (fault != LineEncoding::kNone) fault += fed_from;
  if (fault != LineEncoding::kNone && !line_.shift_jis_fault) {
    line_.shift_jis_fault = true;
    line_.fault_byte = static_cast<unsigned char>(text[fault]);
    quotes_.before_fault = quote_end(text, text + fault);
  }
  // The UTF-8 text to quote is looked for only once the line reads as UTF-8,
  // which a Shift_JIS file never does.
  if (!line_.utf8_quoted && line_.has_non_ascii && encoding_.reads_as_utf8()) {
    std::size_t run_start = 0;
    const std::size_t run_length = utf8_run(text, size, kQuoteBytes, &run_start);
    line_.utf8_quoted = run_length > 0;
    if (line_.utf8_quoted) quotes_.non_ascii = quote_start(text + run_start, run_length);
  }

  // A line's first piece is split into fields, which end at its first zero;
  // look_at_first_piece takes the zero from there.
  if (line_.pieces > 0) look_for_zero_byte(length);
  const auto* first_cr = may_hold_cr_ ? static_cast<const char*>(std::memchr(piece_, '\r', length)) : nullptr;
  for (std::size_t i = first_cr == nullptr ? length : static_cast<std::size_t>(first_cr - piece_);
       i + 1 < length && !line_.lone_cr; ++i) {
    // The reader delivers CR LF as one line end, so every CR left is alone;
    // only one with text after it changes what the pages show.
    if (piece_[i] != '\r' || piece_[i + 1] == '\r' || piece_[i + 1] == '\n') continue;
    line_.lone_cr = true;
    quotes_.before_cr = quote_end(piece_, piece_ + i);
    const std::string_view after = trimmed(between(piece_ + i + 1, piece_ + length));
    quotes_.after_cr = quote_of(after);
  }
}

void FileCheck::look_for_zero_byte(std::size_t length) {
  if (line_.zero_byte) return;
  const auto* zero = static_cast<const char*>(std::memchr(piece_, '\0', length));
  if (zero != nullptr) note_zero_byte(zero);
}

void FileCheck::note_zero_byte(const char* zero) {
  line_.zero_byte = true;
  quotes_.before_zero = quote_end(piece_, zero);
}

// The fields of the piece just read: the split's, when it has split the
// very same piece, else scanned here.
const FieldScan& FileCheck::first_piece_scan(std::size_t length) {
  if (split_piece_) return table_->scans[table_at_];
  scan_fields(piece_, length, scan_);
  return scan_;
}

void FileCheck::look_at_first_piece(std::size_t length) {
  if (utf16_) return;
  const FieldScan& scan = first_piece_scan(length);
  if (scan.end != piece_ + length) note_zero_byte(scan.end);
  bool blank = !line_.zero_byte;
  for (int k = 0; k < scan.count && k < FieldScan::kKept && blank; ++k) blank = only_blanks(scan.fields[k]);
  if (blank && scan.count <= FieldScan::kKept) {
    line_.blank = true;
    return;
  }
  look_at_fields(scan);
  look_at_markup(scan);
  look_at_pasted_text(scan);
  look_at_number(scan);
  look_at_answer(scan);
}

void FileCheck::look_at_number(const FieldScan& scan) {
  line_.number = 0;  // a piece without a first field, as split_record numbers it
  if (scan.count == 0) return;
  // Blanks before the number are skipped by the conversion as by trimmed;
  // a field of plain digits, as nearly every one is, has none.
  const bool plain = plain_number(scan.fields[0], &line_.number);
  const std::string_view field = plain ? scan.fields[0] : trimmed(scan.fields[0]);
  if (plain || plain_number(field, &line_.number)) {
    line_.earlier_line = numbers_.note(line_.number, line_number_);
    return;
  }
  std::string_view text;
  std::string_view digits;
  const NumberFault fault = check_number_field(field, &line_.number, &text, &digits);
  if (line_.utf8_bom) return;  // the mark has its own report
  line_.number_fault = fault;
  // In a line without separators the text after the digits is the rest of
  // the line, and a line without slashes is all number field; the report on
  // its fields says that.
  if (scan.count == 1 &&
      (line_.number_fault == NumberFault::kTextAfterDigits || line_.field_fault == FieldFault::kNoSlash))
    line_.number_fault = NumberFault::kNone;
  if (line_.number_fault != NumberFault::kNone)
    quotes_.number_text = quote_of(field);
  if (line_.number_fault == NumberFault::kTextAfterDigits || line_.number_fault == NumberFault::kTextBeforeDigits)
    quotes_.dropped_text = quote_of(text);
  if (line_.number_fault == NumberFault::kTextBeforeDigits)
    quotes_.number_digits = quote_of(digits);
  if (line_.number_fault == NumberFault::kNoDigits || line_.number_fault == NumberFault::kFullWidthDigits ||
      line_.number_fault == NumberFault::kTextBeforeDigits)
    return;
  line_.earlier_line = numbers_.note(line_.number, line_number_);
}

void FileCheck::look_at_fields(const FieldScan& scan) {
  line_.field_count = scan.count;
  const bool extra_text = study_ ? scan.study_extra_text : scan.extra_text;
  const bool enough = scan.count == kFieldsPerLine || (study_ && scan.count == kStudyFieldsPerLine);
  if (line_.zero_byte || enough || (scan.count > most_fields_ && !extra_text)) return;
  if (scan.count > most_fields_)
    look_at_more_fields(scan);
  else
    look_at_fewer_fields(scan);
}

// Where a slash split a field: the slash of a closing tag, or one whose
// run of slashes is not as long as the line's other separators.
void FileCheck::look_at_more_fields(const FieldScan& scan) {
  const int usual = usual_separator(scan);
  for (int k = 0; k < most_fields_; ++k) {
    const std::string_view field = scan.fields[k];
    const bool closing_tag = end_of(field) != field.data() && end_of(field)[-1] == '<';
    if (!closing_tag && scan.separator[k] == usual) continue;
    line_.field_fault = closing_tag ? FieldFault::kSplitAtClosingTag : FieldFault::kSplitAtSlash;
    line_.fault_field = k;
    const std::string_view next = scan.fields[k + 1];
    const std::size_t shown = std::min(next.size(), kBytesAfterSplit);
    quotes_.field_text = quote_end(field.data(), next.data() + shown);
    return;
  }
  line_.field_fault = FieldFault::kExtraField;
  const std::string_view extra = trimmed(scan.fields[most_fields_]);
  quotes_.field_text = quote_of(extra);
}

// Why fields are missing: other separators than slashes, or a run of
// slashes longer than the others, meant as an empty field.
void FileCheck::look_at_fewer_fields(const FieldScan& scan) {
  line_.field_fault = FieldFault::kMissingFields;
  if (scan.count == 1) {
    const std::string_view line = scan.fields[0];
    line_.field_fault = FieldFault::kOtherSeparator;
    if (count_of('\t', line) >= kFieldsPerLine - 1)
      line_.other_separator = Message::kTabs;
    else if (count_of(',', line) >= kFieldsPerLine - 1)
      line_.other_separator = Message::kCommas;
    else if (full_width_slashes(line) >= kFieldsPerLine - 1)
      line_.other_separator = Message::kFullWidthSlashes;
    else if (!holds(piece_, static_cast<std::size_t>(scan.end - piece_), kFieldSeparator))
      line_.field_fault = FieldFault::kNoSlash;
    else
      line_.field_fault = FieldFault::kMissingFields;
    return;
  }
  if (scan.count + 1 == kFieldsPerLine && look_for_full_width_separator(scan)) return;
  const int usual = usual_separator(scan);
  for (int k = 0; k + 1 < scan.count; ++k) {
    if (usual == 0 || scan.separator[k] <= usual) continue;
    line_.field_fault = FieldFault::kEmptyField;
    line_.fault_field = k;
    line_.slashes = scan.separator[k];
    const std::string_view field = trimmed(scan.fields[k]);
    quotes_.field_text = quote_end(field.data(), end_of(field));
    return;
  }
}

// One separator among the others typed in full width, "／／", which leaves
// the line one field short.
bool FileCheck::look_for_full_width_separator(const FieldScan& scan) {
  const std::string_view line = between(scan.fields[0].data(), end_of(scan.fields[scan.count - 1]));
  const char* const pair = full_width_separator(line);
  if (pair == nullptr) return false;
  int k = 0;
  while (end_of(scan.fields[k]) <= pair) ++k;
  line_.field_fault = FieldFault::kFullWidthSeparator;
  line_.fault_field = k;
  const std::string_view field = trimmed(scan.fields[k]);
  const std::size_t after =
      std::min(static_cast<std::size_t>(end_of(field) - pair), kFullWidthPairBytes + kBytesAfterSplit);
  quotes_.field_text = quote_end(field.data(), pair + after);
  return true;
}

void FileCheck::look_at_markup(const FieldScan& scan) {
  if (line_.field_fault != FieldFault::kNone || scan.count < kFieldsPerLine) return;
  // Most lines hold no markup at all; the piece ends at its first zero, as
  // its fields do.
  if (!may_hold_markup_ || !holds(piece_, static_cast<std::size_t>(scan.end - piece_), '<')) return;
  const int kept = std::min(scan.count, most_fields_);
  for (int k = 1; k < kept; ++k) {
    const char* open = unclosed_markup(scan.fields[k]);
    if (open == nullptr) continue;
    line_.markup_field = k;
    const std::string_view rest = trimmed(between(open, end_of(scan.fields[k])));
    quotes_.markup = quote_of(rest);
    return;
  }
}

// Text pasted from elsewhere that Shift_JIS reads otherwise: curly quotes
// from Word, and Japanese that became question marks.
void FileCheck::look_at_pasted_text(const FieldScan& scan) {
  const int kept = std::min(scan.count, most_fields_);
  // Most lines hold no question mark at all, which one search shows.
  const bool marks = holds(piece_, static_cast<std::size_t>(scan.end - piece_), '?');
  for (int k = 1; k < kept && marks; ++k) {
    if (!only_question_marks(scan.fields[k])) continue;
    line_.marks_field = k;
    const std::string_view field = trimmed(scan.fields[k]);
    quotes_.marks = quote_of(field);
    break;
  }
  // A field that ends before the line's first byte outside ASCII holds no
  // curly quote, and in most lines that is all but the note: the fields
  // that may hold one are found from the last.
  const char* const ascii_end = piece_ + line_.ascii_prefix;
  int first = kept;
  while (first > 1 && end_of(scan.fields[first - 1]) > ascii_end) --first;
  for (int k = first; k < kept && line_.curly_field == 0; ++k)
    if (curly_quote(scan.fields[k]) != nullptr) line_.curly_field = k;
  // Every curly quote of the line is named when the line is reported, from
  // a copy of this piece: later pieces of a long line take its buffer.
  if (line_.curly_field != 0) {
    const auto kept_bytes = static_cast<std::size_t>(scan.end - piece_);
    std::memcpy(curly_piece_, piece_, kept_bytes);
    curly_piece_[kept_bytes] = '\0';
  }
}

// The fields are those velmora's splitter gives: each runs to the next
// separator, so they hold the same bytes as the record's.
void FileCheck::look_at_answer(const FieldScan& scan) {
  if (line_.field_count < kFieldsPerLine || line_.field_fault != FieldFault::kNone) return;
  const std::string_view* const choices = scan.fields + kFirstChoiceField;
  if (labels_its_choice(scan.fields[kAnswerField], choices)) return;
  const std::string_view answer_field = trimmed(scan.fields[kAnswerField]);
  std::string_view text;
  const int label = answer_label(answer_field, &text);
  if (label < 0) {
    // An answer without a label may still name its choice by the text.
    if (starts_with_any_label(answer_field)) return;
    const auto names_choice = [answer_field](std::string_view field) { return same_text(answer_field, field); };
    if (std::any_of(choices, choices + kChoices, names_choice)) return;
    line_.answer_names_no_choice = true;
    quotes_.answer = quote_of(answer_field);
    return;
  }
  if (text.data() == end_of(text)) return;  // a label alone
  // answer_label gives text past its leading blanks already.
  if (text == past_leading_spaces(choices[label])) return;
  line_.wrong_answer = true;
  line_.label = label;
  quotes_.answer = quote_of(answer_field);
  const std::string_view choice = trimmed(choices[label]);
  quotes_.label_choice = quote_of(choice);
  for (int k = 0; k < kChoices; ++k)
    if (k != label && same_text(text, choices[k])) line_.matching_choice = k;
}

void FileCheck::look_at_rest(std::size_t length) {
  line_.rest_number = piece_number(between(piece_, piece_ + length));
  line_.rest_is_line_end = length == 1 && piece_[0] == '\n';
  const std::string_view rest = trimmed(between(piece_, piece_ + length));
  quotes_.rest = quote_of(rest);
}

void FileCheck::finish_line() {
  if (line_.utf16 != nullptr && !encoding_told_) report_.error(line_number_, Message::kUtf16, line_.utf16);
  if (utf16_) return;
  // A line that velmora cuts, ends early or joins to the next has fields
  // other than written; that is the one thing worth saying about them.
  const bool cut = line_.pieces > 1;
  const bool fields_as_written = !cut && !line_.ended_by_ctrl_z && !line_.lone_cr;
  report_encoding();
  report_pasted_text();
  report_control_bytes();
  if (line_.blank) report_blank_line();
  report_number();
  if (fields_as_written) {
    report_fields();
    report_markup();
    report_answer();
  }
  if (study_) {
    const unsigned long long length = line_.bytes + (line_.line_end ? 1 : 0);
    if (length > kStudyLineLimit) {
      report_.error(line_number_, Message::kStudyLineTooLong, length,
                    static_cast<unsigned long long>(kStudyLineLimit));
    }
  } else if (cut) {
    report_cut();
  }
  if (line_.past_limit)
    report_.error(line_number_, Message::kPastLimit, kMostQuestions + 1, kMostQuestions, kMostQuestions);
}

void FileCheck::report_encoding() {
  if (line_.utf8_bom) report_.error(line_number_, Message::kUtf8ByteOrderMark, kNumberlessPage.text);
  // A file whose first line with other than ASCII is not UTF-8 is taken for
  // Shift_JIS, even when a later line happens to read as UTF-8 too.
  if (line_.has_non_ascii && !encoding_.reads_as_utf8()) seen_other_than_utf8_ = true;
  if (encoding_.reads_as_utf8() && !utf8_reported_ && !seen_other_than_utf8_) {
    utf8_reported_ = true;
    // This quote is UTF-8 already, so it is printed as the file holds it.
    const char* const utf8_text = quotes_.non_ascii.text;
    report_.error(line_number_, Message::kUtf8, utf8_text);
    return;
  }
  // A curly quote from Word is often no Shift_JIS character either; the
  // report on it says what to type instead.
  const bool curly_fault = line_.curly_field != 0 && is_curly_quote(line_.fault_byte);
  if (!line_.shift_jis_fault || utf8_reported_ || shift_jis_reported_ || curly_fault) return;
  shift_jis_reported_ = true;
  report_.error(line_number_, Message::kNoShiftJisCharacter, line_.fault_byte, quotes_.before_fault);
}

void FileCheck::report_pasted_text() {
  if (line_.curly_field != 0) report_curly_quotes();
  if (line_.marks_field != 0)
    report_.warning(line_number_, Message::kQuestionMarks, Field{line_.marks_field}, quotes_.marks);
}

// One error for each curly quote of the line, each quoted where it stands.
void FileCheck::report_curly_quotes() {
  const FieldScan scan = scan_fields(curly_piece_, std::strlen(curly_piece_));
  const int kept = std::min(scan.count, most_fields_);
  for (int k = line_.curly_field; k < kept; ++k) {
    const std::string_view field = scan.fields[k];
    const char* quote = curly_quote(field);
    if (quote == nullptr) continue;
    // Such a field holds no bytes outside ASCII but its curly quotes.
    const std::string_view shown = trimmed(field);
    while (quote != end_of(field)) {
      report_.error(line_number_, Message::kCurlyQuote, Field{k}, quote_ascii(shown.data(), end_of(shown), quote),
                    static_cast<unsigned char>(*quote));
      ++quote;
      quote += ascii_run(quote, static_cast<std::size_t>(end_of(field) - quote));
    }
  }
}

void FileCheck::report_control_bytes() {
  if (line_.zero_byte) report_.error(line_number_, Message::kZeroByte, quotes_.before_zero);
  if (line_.lone_cr) report_.error(line_number_, Message::kLoneCr, quotes_.before_cr, quotes_.after_cr);
}

void FileCheck::report_blank_line() {
  if (line_.previous_record_line == 0)
    report_.error(line_number_, Message::kBlankFirstLine, kNumberlessPage.text);
  else
    report_.error(line_number_, Message::kBlankLine, kNumberlessPage.text, line_.previous_record_line);
}

void FileCheck::report_number() {
  // Most lines have nothing to report; their page is not worth naming.
  if (line_.number_fault == NumberFault::kNone && line_.earlier_line == 0) return;
  char page[kFileNameSize];
  page_file_name(line_.number, kQuestionPage, page);
  const int shown = line_.number;
  switch (line_.number_fault) {
    case NumberFault::kNone:
      break;
    case NumberFault::kNoDigits:
      report_.error(line_number_, Message::kNoDigits, quotes_.number_text, kNumberlessPage.text);
      break;
    case NumberFault::kTextBeforeDigits:
      report_.error(line_number_, Message::kTextBeforeDigits, quotes_.number_text, quotes_.dropped_text,
                    kNumberlessPage.text, quotes_.number_digits);
      break;
    case NumberFault::kFullWidthDigits:
      report_.error(line_number_, Message::kFullWidthDigits, quotes_.number_text, kNumberlessPage.text);
      break;
    case NumberFault::kTextAfterDigits:
      report_.error(line_number_, Message::kTextAfterDigits, quotes_.number_text, quotes_.dropped_text, shown, page);
      break;
    case NumberFault::kOutOfRange:
      report_.error(line_number_, Message::kOutOfRange, quotes_.number_text, shown, page);
      break;
  }
  if (line_.earlier_line != 0)
    report_.error(line_number_, Message::kNumberUsedTwice, shown, line_.earlier_line, page);
}

void FileCheck::report_fields() {
  const int count = line_.field_count;
  const Field split{line_.fault_field};
  switch (line_.field_fault) {
    case FieldFault::kNone:
      break;
    case FieldFault::kSplitAtClosingTag:
      report_.error(line_number_, Message::kSplitAtClosingTag, count, most_fields_, quotes_.field_text, split);
      break;
    case FieldFault::kSplitAtSlash:
      report_.error(line_number_, Message::kSplitAtSlash, count, most_fields_, quotes_.field_text, split);
      break;
    case FieldFault::kExtraField:
      report_.error(line_number_, study_ ? Message::kExtraFieldStudy : Message::kExtraField, count, most_fields_,
                    quotes_.field_text);
      break;
    case FieldFault::kEmptyField:
      report_.error(line_number_, count == kNoteField ? Message::kEmptyFieldNote : Message::kEmptyFieldLast, count,
                    kFieldsPerLine, line_.slashes, quotes_.field_text);
      break;
    case FieldFault::kFullWidthSeparator:
      report_.error(line_number_, Message::kFullWidthSeparator, count, kFieldsPerLine, quotes_.field_text, split);
      break;
    case FieldFault::kOtherSeparator:
      report_.error(line_number_, Message::kOtherSeparator, Word{line_.other_separator});
      break;
    case FieldFault::kNoSlash:
      report_.error(line_number_, Message::kNoSlash, static_cast<int>(line_.number),
                    page_file_name(line_.number, kQuestionPage).text);
      break;
    case FieldFault::kMissingFields:
      report_missing_fields(count);
      break;
  }
}

void FileCheck::report_missing_fields(int count) {
  Message message = Message::kMissingFromField;
  if (count == kNoteField)
    message = Message::kMissingNote;
  else if (count == kAnswerField)
    message = Message::kMissingAnswerNote;
  else if (count == 1)
    message = Message::kMissingAfterNumber;
  report_.error(line_number_, message, count, kFieldsPerLine, Field{count});
}

void FileCheck::report_markup() {
  if (line_.markup_field == 0) return;
  report_.error(line_number_, Message::kUnclosedMarkup, Field{line_.markup_field}, quotes_.markup);
}

void FileCheck::report_answer() {
  if (line_.answer_names_no_choice) {
    report_.warning(line_number_, Message::kAnswerNamesNoChoice, quotes_.answer);
    return;
  }
  if (!line_.wrong_answer) return;
  const char label = static_cast<char>('A' + line_.label);
  if (line_.matching_choice >= 0) {
    report_.warning(line_number_, Message::kAnswerIsOtherChoice, quotes_.answer, label,
                    static_cast<char>('A' + line_.matching_choice));
    return;
  }
  report_.warning(line_number_, Message::kAnswerIsNotItsChoice, quotes_.answer, label, label, quotes_.label_choice);
}

void FileCheck::report_cut() {
  const unsigned long long longest = kPieceCapacity - 2;
  if (line_.rest_is_line_end) {
    report_.error(line_number_, Message::kCutLineEnd, line_.bytes, longest);
    return;
  }
  char page[kFileNameSize];
  page_file_name(line_.rest_number, kQuestionPage, page);
  if (line_.pieces == 2) {
    report_.error(line_number_, Message::kCutOnce, line_.bytes, longest, longest + 1, quotes_.rest,
                  static_cast<int>(line_.rest_number), page);
    return;
  }
  report_.error(line_number_, Message::kCutOften, line_.bytes, longest, longest + 1, quotes_.rest, line_.pieces - 1);
}

}  // namespace

FileResult check_question_file(std::FILE* stream, Report& report, Rules rules) {
  FileCheck check(stream, report, rules);
  return check.run();
}

FileResult check_question_text(const char* bytes, std::size_t size, Report& report, bool encoding_told, Rules rules) {
  FileCheck check(bytes, size, report, encoding_told, rules);
  return check.run();
}

FileResult check_text_mode_file(const TextModeFile& file, Report& report, bool encoding_told, Rules rules) {
  FileCheck check(file, report, encoding_told, rules);
  return check.run();
}

}  // namespace velmora::check
