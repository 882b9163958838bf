// What a question file is, as every part of velmora and velmora-check reads
// it: its limits, its fields and the byte that ends its data. Each fact is
// named here once; the readers, the checks, the messages and the help texts
// take it from here.
#ifndef VELMORA_LIB_BASE_QUESTION_FILE_H_
#define VELMORA_LIB_BASE_QUESTION_FILE_H_

#include <cstddef>

namespace velmora {

// The limits below are given once each, as numbers the preprocessor can
// also spell out, so that help texts built when the program is compiled
// quote them: "at most " VELMORA_TEXT_OF(VELMORA_MOST_QUESTIONS) " questions".
#define VELMORA_MOST_QUESTIONS 500
#define VELMORA_STUDY_LINE_LIMIT 2000
#define VELMORA_TEXT_OF(number) VELMORA_TEXT_OF_DIGITS(number)
#define VELMORA_TEXT_OF_DIGITS(number) #number

// The most records one question file may hold; a file with more is refused
// whole, before anything is written.
constexpr int kMostQuestions = VELMORA_MOST_QUESTIONS;

// The fields of a line, in order: the number, the question, the choices (A)
// to (D), the answer and the note. A study site's line may add a ninth, the
// explanation.
constexpr int kFieldsPerLine = 8;
constexpr int kStudyFieldsPerLine = kFieldsPerLine + 1;
constexpr int kChoices = 4;
// Where the fields stand, counted from 0.
constexpr int kNumberField = 0;
constexpr int kQuestionField = 1;
constexpr int kFirstChoiceField = 2;
constexpr int kAnswerField = kFirstChoiceField + kChoices;
constexpr int kNoteField = kAnswerField + 1;
constexpr int kExplanationField = kNoteField + 1;
static_assert(kNoteField + 1 == kFieldsPerLine && kExplanationField + 1 == kStudyFieldsPerLine,
              "the note ends a line of eight fields, the explanation one of nine");

// The one separator character; any run of it separates two fields.
constexpr char kFieldSeparator = '/';

// The byte 0x1A (Ctrl-Z) ends a question file's data, as if the file ended
// there, in every encoding velmora reads.
constexpr char kCtrlZ = '\x1A';

// A study site takes a line of up to kStudyLineLimit characters, its line
// end included, as one question, and refuses a longer one.
constexpr std::size_t kStudyLineLimit = VELMORA_STUDY_LINE_LIMIT;

}  // namespace velmora

#endif  // VELMORA_LIB_BASE_QUESTION_FILE_H_
