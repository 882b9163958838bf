#include "lib/check/as_velmora_reads.h"

#include "lib/check/conversion_report.h"
#include "lib/check/messages.h"
#include "lib/encoding/shift_jis.h"
#include "lib/input/file_signature.h"
#include "lib/input/question_text.h"

namespace velmora::check {
namespace {

// The file being checked, as velmora holds it. Too large for every stack,
// and one file is checked at a time.
QuestionText question_text;

// The line a note about the whole file is given at.
constexpr LineNumber kFirstLine = 1;

}  // namespace

FileResult check_as_velmora_reads(std::FILE* stream, Report& report, Rules rules) {
  QuestionText& text = question_text;
  FileResult result;
  if (const int error = load_question_text(stream, text); error != 0) {
    result.read_failed = true;
    result.read_error = error;
    return result;
  }
  const Signature signature = file_signature(text.bytes, text.size);
  if (signature != Signature::kText) {
    report_not_text(report, signature);
    return result;
  }
  if (is_full(text)) {
    // velmora refuses such a file for its length; every line of it is
    // counted here, as it is saved.
    std::rewind(stream);
    return check_question_file(stream, report, rules);
  }
  // A file that only begins like UTF-8 or UTF-16 is read as Shift_JIS, as
  // it is; where it stops being that says why.
  ShiftJisConversion broken;
  const TextEncoding encoding = recognise_encoding(text.bytes, text.size, &broken);
  const bool encoding_told = broken.fault != ConversionFault::kNone;
  if (encoding_told) report_not_converted(report, broken);
  if (encoding != TextEncoding::kShiftJis) {
    report.note(kFirstLine, Message::kConvertedNote, encoding_name(encoding));
    const ShiftJisConversion conversion = convert_question_text(text, encoding);
    // Too much text for velmora's lists: what was converted shows where
    // the questions pass the limit.
    if (conversion.fault != ConversionFault::kNone && conversion.fault != ConversionFault::kNoRoom) {
      report_conversion_fault(report, conversion);
      return result;
    }
  }
  return check_question_text(text.bytes, text.size, report, encoding_told, rules);
}

}  // namespace velmora::check
