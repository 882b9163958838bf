/*
 * Turns a failed conversion to Shift_JIS into one error at the line the conversion recorded, with
 * the character, byte or code that shows the fault.
 */
#include "check/conversion_report.h"

#include "check/messages.h"

namespace velmora::check {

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
    // These two print and count nothing, so a caller that must know of kNoRoom has to look at
    // conversion.fault itself.
    case ConversionFault::kNone:
    case ConversionFault::kNoRoom:
      break;
  }
}

}  // namespace velmora::check
