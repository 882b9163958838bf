// The part of the port layer that is the same on every system: the words of
// a cause, and the console's bookkeeping over stdio.
#include "lib/port/port.h"

#include <cstring>

#include "lib/port/system_text.h"

namespace velmora::port {
namespace {

const char* refusal_text(Error::Refusal refusal) {
  switch (refusal) {
    case Error::Refusal::kIsFolder:
      return "Is a folder, not a file";
    case Error::Refusal::kNotRegularFile:
      return "Not a regular file (a pipe, a device or a socket)";
    case Error::Refusal::kNotFolder:
      return "Not a folder";
  }
  // Reached only by a value outside the enumerators; describe returns this empty text without its
  // numeric fallback.
  return "";
}

}  // namespace

// source_ decides how code_ is read: 2 may be a system code, an errno or kNotFolder.
std::string describe(Error error) {
  std::string text;
  switch (error.source_) {
    case Error::Source::kNone:
      return text;
    case Error::Source::kSystem:
      text = system_text(error.code_);
      break;
    case Error::Source::kRuntime:
      text = runtime_text(static_cast<int>(error.code_));
      break;
    case Error::Source::kRefusal:
      return refusal_text(static_cast<Error::Refusal>(error.code_));
  }
  // Only system and runtime causes get here: code 9999 without a text becomes "Error 9999".
  if (text.empty()) text = "Error " + std::to_string(error.code_);
  return text;
}

void tell_cause(std::FILE* stream, const char* program, const char* name, Error error) {
  if (stream == nullptr || !error.failed()) return;
  // The string from describe lives until this statement ends, so c_str() stays valid through the
  // print.
  std::fprintf(stream, "%s: %s: %s\n", program, name, describe(error).c_str());
}

std::string runtime_text(int errno_value) {
  // Copied at once, since a later strerror call may overwrite the text.
  const char* text = std::strerror(errno_value);
  return text == nullptr ? std::string() : std::string(text);
}

bool console_written(std::FILE* console) { return std::fflush(console) == 0 && std::ferror(console) == 0; }

int after_printing(std::FILE* console, int status, int lost_status) {
  return console_written(console) ? status : lost_status;
}

bool should_wait_for_enter(unsigned long processes_on_console, bool input_is_console, bool output_is_console) {
  // A shell and this program on one console count as 2, which gives false.
  return processes_on_console == 1 && input_is_console && output_is_console;
}

}  // namespace velmora::port
