/*
 * Turns what the signature check and the Shift_JIS conversion found into catalogue messages on the
 * caller's Report. Each function picks its message from an enum value and passes on the line and
 * the offending byte or code point as they were found. No state is kept between calls.
 */
#include "lib/check/conversion_report.h"

#include "lib/check/messages.h"

namespace velmora::check {
namespace {

// The catalogue names the kinds of file in the order of Signature.
constexpr int kFirstKind = static_cast<int>(Signature::kExcelWorkbook);
// Only the distance from first to last is compared, so a new kind must go at the same place in
// both enums.
static_assert(static_cast<int>(Message::kOldOfficeFile) - static_cast<int>(Message::kExcelWorkbook) ==
                  static_cast<int>(Signature::kOldOffice) - kFirstKind,
              "a word for each kind of file that is no text, in order");

}  // namespace

void report_not_text(Report& report, Signature signature) {
  if (signature == Signature::kText) return;
  // Signature::kExcelWorkbook gives offset 0 and so its own word; kOldOffice gives the last one.
  const auto word = static_cast<Message>(static_cast<int>(Message::kExcelWorkbook) +
                                         static_cast<int>(signature) - kFirstKind);
  report.error(1, Message::kNotText, Word{word});
}

void report_conversion_fault(Report& report, const ShiftJisConversion& conversion) {
  const auto code_point = static_cast<unsigned>(conversion.code_point);
  switch (conversion.fault) {
    case ConversionFault::kNoShiftJisForm:
      report.error(conversion.line, Message::kNoShiftJisForm, static_cast<const char*>(conversion.utf8), code_point,
                   code_point);
      break;
    case ConversionFault::kInvalidUtf8:
      report.error(conversion.line, Message::kBrokenUtf8, static_cast<unsigned>(conversion.byte));
      break;
    case ConversionFault::kInvalidUtf16:
      report.error(conversion.line, Message::kBrokenUtf16, code_point);
      break;
    // Named instead of left to a default, so that compiler warnings can point out a fault added
    // later.
    case ConversionFault::kNone:
    case ConversionFault::kNoRoom:
      break;
  }
}

void report_not_converted(Report& report, const ShiftJisConversion& malformed) {
  // The faults that are errors above are warnings here, since the file is still read.
  if (malformed.fault == ConversionFault::kInvalidUtf8) {
    report.warning(malformed.line, Message::kNotUtf8Throughout, static_cast<unsigned>(malformed.byte));
  } else if (malformed.fault == ConversionFault::kInvalidUtf16) {
    report.warning(malformed.line, Message::kNotUtf16Throughout, static_cast<unsigned>(malformed.code_point));
  }
}

}  // namespace velmora::check
