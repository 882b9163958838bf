// A question file split once into its records, which the number pass, the
// pages and print.html all read: no line is read or split twice.
#ifndef VELMORA_LIB_INPUT_QUESTION_TABLE_H_
#define VELMORA_LIB_INPUT_QUESTION_TABLE_H_

#include <cstddef>
#include <string_view>

#include "lib/base/question_file.h"
#include "lib/input/line_fields.h"
#include "lib/input/number_pass.h"
#include "lib/input/question_record.h"

namespace velmora {

// Translates the size bytes at bytes in place into the text that a
// TextReader delivers of them: CR LF becomes one '\n', a lone CR or LF
// stays, and the first Ctrl-Z ends the text. Returns the text's length, at
// most size; sets *more_after_ctrl_z, when given, to whether any byte
// followed that Ctrl-Z.
std::size_t to_text_mode(char* bytes, std::size_t size, bool* more_after_ctrl_z = nullptr);

// The records of one question file, in file order, as the page pass cuts
// them (kPagePassBufferSize - 1 characters at most to a piece, a line each
// for a study site), and what the number pass learns of the same text. A
// fixed table: filling it allocates nothing. Too large for a stack; the run
// keeps one.
struct QuestionTable {
  QuestionRecord records[kMostQuestions];
  // What each record was split from: its piece of the text, and the fields
  // that scan_fields found in it, which the run's checks read rather than
  // scan the same piece again.
  std::string_view pieces[kMostQuestions];
  check::FieldScan scans[kMostQuestions];
  int count = 0;  // records filled, from index 0
  LookAhead look_ahead;
};

// Why a file's records do not fit the table.
struct SplitFault {
  bool too_many = false;  // more records or number-pass pieces than the lists take
  int long_line = 0;      // study site: the first line longer than kStudyLineLimit, from 1; 0: none
  bool any() const { return too_many || long_line != 0; }
};

// Splits text (translated by to_text_mode) into table in one pass over it:
// every record's fields, and the number of every piece of the number pass
// (kNumberPassBufferSize - 1 characters to a piece; a line for a study
// site) with which of them has a page. The records look into text, which
// must outlive them. Stops at the first fault: a study site's line that is
// too long, or more pieces, as either pass cuts them, than kMostQuestions.
SplitFault split_questions(std::string_view text, bool study, QuestionTable& table);

}  // namespace velmora

#endif  // VELMORA_LIB_INPUT_QUESTION_TABLE_H_
