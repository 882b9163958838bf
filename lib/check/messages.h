// The catalogue of velmora-check's findings: every text a report prints,
// in English and in Japanese. Each entry is a printf format; both languages
// of an entry take the same conversions in the same order, so that one call
// fills either.
#ifndef VELMORA_LIB_CHECK_MESSAGES_H_
#define VELMORA_LIB_CHECK_MESSAGES_H_

namespace velmora::check {

enum class Language {
  kEnglish,
  kJapanese,  // written in UTF-8 here; Report turns it into the console's character set
};

// One entry per finding, per file problem, and per word that a finding
// inserts into another. The comment names the conversions, in order.
enum class Message {
  // The file as a whole.
  kNoQuestion,           // %s index page
  kCtrlZAtLineStart,     // (none)
  kCtrlZInLine,          // (none)
  kPastLimit,            // %d question, %d limit, %d limit
  kNotText,              // %s what the file looks like: one of the words below
  kConvertedNote,        // %s "UTF-8" or "UTF-16"
  kUtf16,                // %s iconv's name of the UTF-16
  kUtf8ByteOrderMark,    // %s page of number 0
  kUtf8,                 // %s the first UTF-8 text, as the file holds it
  kNoShiftJisCharacter,  // %02X byte, %s quote before it
  // A UTF-8 or UTF-16 file that cannot become Shift_JIS. The character is
  // given in UTF-8, so these are printed only in a UTF-8 report.
  kNoShiftJisForm,  // %s the character, %04X its code point, %X its code point
  kBrokenUtf8,      // %02X byte
  kBrokenUtf16,     // %04X code unit
  // A file that began like UTF-8 or UTF-16 without a byte order mark but is
  // not that throughout, and so is read as Shift_JIS, as it is.
  kNotUtf8Throughout,   // %02X byte
  kNotUtf16Throughout,  // %04X code unit
  // Text pasted from elsewhere.
  kCurlyQuote,      // %s field, %s quote, %02X byte
  kQuestionMarks,   // %s field, %s quote
  // Control bytes and blank lines.
  kZeroByte,        // %s quote before it
  kLoneCr,          // %s quote before it, %s quote after it
  kBlankFirstLine,  // %s page of number 0
  kBlankLine,       // %s page of number 0, %lld the line whose NEXT leads to it
  // The number.
  kNoDigits,          // %s number field, %s page of number 0
  kTextBeforeDigits,  // %s number field, %s text before, %s page of number 0, %s digits
  kFullWidthDigits,   // %s number field, %s page of number 0
  kTextAfterDigits,   // %s number field, %s text after, %03d number, %s page
  kOutOfRange,        // %s number field, %03d number, %s page
  kNumberUsedTwice,   // %03d number, %lld earlier line, %s page
  // The fields.
  kSplitAtClosingTag,   // %d fields, %d fields meant, %s quote, %s field
  kSplitAtSlash,        // %d fields, %d fields meant, %s quote, %s field
  kExtraField,          // %d fields, %d fields meant, %s quote
  kExtraFieldStudy,     // %d fields, %d fields meant, %s quote
  kEmptyFieldNote,      // %d fields, %d fields meant, %d slashes, %s quote
  kEmptyFieldLast,      // %d fields, %d fields meant, %d slashes, %s quote
  kFullWidthSeparator,  // %d fields, %d fields meant, %s quote, %s field
  kOtherSeparator,      // %s one of the separator words below
  kNoSlash,             // %03d number, %s page
  kMissingNote,         // %d fields, %d fields meant
  kMissingAnswerNote,   // %d fields, %d fields meant
  kMissingFromField,    // %d fields, %d fields meant, %s first missing field; two fields or more
  kMissingAfterNumber,  // %d fields (1), %d fields meant, %s first missing field
  kUnclosedMarkup,      // %s field, %s quote
  // The answer.
  kAnswerNamesNoChoice,    // %s answer
  kAnswerIsOtherChoice,    // %s answer, %c label, %c label of its text
  kAnswerIsNotItsChoice,   // %s answer, %c label, %c label, %s that choice
  // Lines that velmora cuts.
  kCutLineEnd,  // %llu bytes, %llu longest
  kCutOnce,     // %llu bytes, %llu longest, %llu cut, %s quote of the rest, %03d its number, %s its page
  kCutOften,    // %llu bytes, %llu longest, %llu cut, %s quote of the rest, %lld pieces
  kStudyLineTooLong,  // %llu bytes, %llu longest
  // A file that could not be checked, after "FILE: ".
  kCannotBeOpened,  // %s the system's reason
  kCannotBeRead,    // %s the system's reason, or one of the two words below
  kIsDirectory,     // (none)
  kNotRegularFile,  // (none)
  // velmora's own lines on its warnings stream, after "FILE: ".
  kConverted,      // %s "UTF-8" or "UTF-16"
  kFullReport,     // %d findings, %s plural, %s options and quote, %s file, %s quote
  // velmora's site folder, after "FILE: ".
  kUnlinkedPages,  // %d question numbers, %s plural
  // velmora.exe with several files dropped on it at once, a line of its own.
  kDropOneFile,  // %d files
  // The summary line.
  kSummarySound,     // %s file, %lld questions, %s plural
  kSummaryProblems,  // %s file, %lld questions, %s plural, %d errors, %s plural, %d warnings, %s plural
  kPlural,           // (none): what follows a count other than one
  // Words inserted into the findings above.
  kTabs,
  kCommas,
  kFullWidthSlashes,
  // What a file that is no text looks like, in the order of Signature
  // (lib/input/file_signature.h) from kExcelWorkbook on.
  kExcelWorkbook,
  kWordDocument,
  kPowerPoint,
  kZipFile,
  kPdfFile,
  kPngPicture,
  kJpegPicture,
  kGifPicture,
  kOldExcelWorkbook,
  kOldWordDocument,
  kOldOfficeFile,
  kCount
};

// The text of message in language.
const char* message_text(Message message, Language language);

// The name of field k of a line, from 0 (the number) to 8 (a study site's
// explanation), as a finding names it ("choice (A)" is field 2).
const char* field_name(int field, Language language);

}  // namespace velmora::check

#endif  // VELMORA_LIB_CHECK_MESSAGES_H_
