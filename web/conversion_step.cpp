/*
 * Recodes a question file on disk to Shift_JIS and tells callers whether a file is text and which
 * encoding it has. Each entry point reads the whole file into its own string, so no state passes
 * between calls. A conversion works inside that string and reaches the disk only when it succeeds;
 * a fault in the text goes to the two findings files instead.
 */
#include "web/conversion_step.h"

#include <cstdio>
#include <string>

#include "lib/check/conversion_report.h"
#include "lib/check/messages.h"
#include "lib/check/report.h"
#include "lib/encoding/shift_jis.h"
#include "lib/input/file_signature.h"

namespace velmora::web {
namespace {

// How much of a question file each read takes.
constexpr std::size_t kReadChunkSize = 16384;

// Reads the whole file at path into bytes; false when it cannot be read.
bool read_whole_file(const char* path, std::string& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char chunk[kReadChunkSize];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  // fread gives 0 both at the end and on an error, so only ferror tells them apart, and it must be
  // asked before fclose.
  const bool read = std::ferror(file) == 0;
  std::fclose(file);
  return read;
}

bool write_whole_file(const char* path, const char* bytes, std::size_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes, 1, size, file) == size;
  // Closing flushes what is still buffered and can fail itself; it comes first so that a short
  // write also closes the file.
  return std::fclose(file) == 0 && written;
}

// Reports why a conversion stopped, in language, as the only finding.
bool report_conversion_fault(const RunRequest& request, const ShiftJisConversion& conversion,
                             check::Language language, const char* findings_path) {
  std::FILE* findings = std::fopen(findings_path, "wb");
  if (findings == nullptr) return false;
  check::Report report(findings, request.report_label, {language, check::Charset::kUtf8});
  check::report_conversion_fault(report, conversion);
  const bool written = std::ferror(findings) == 0;
  return std::fclose(findings) == 0 && written;
}

}  // namespace

int convert_question_file(const RunRequest& request) {
  std::string bytes;
  if (!read_whole_file(request.name, bytes)) return kGlueFailed;
  const TextEncoding encoding = recognise_encoding(bytes.data(), bytes.size());
  if (encoding == TextEncoding::kShiftJis) return 0;
  const ShiftJisConversion conversion =
      convert_to_shift_jis(encoding, bytes.data(), bytes.size(), bytes.data(), bytes.size());
  if (conversion.fault == ConversionFault::kNoRoom) return kGlueFailed;
  if (conversion.fault != ConversionFault::kNone) {
    const bool reported =
        report_conversion_fault(request, conversion, check::Language::kEnglish, request.findings_en_path) &&
        report_conversion_fault(request, conversion, check::Language::kJapanese, request.findings_ja_path);
    return reported ? kNotConverted : kGlueFailed;
  }
  // The string keeps its old length, so conversion.size marks where the Shift_JIS ends.
  return write_whole_file(request.name, bytes.data(), conversion.size) ? 0 : kGlueFailed;
}

bool question_file_is_text(const char* path) {
  std::string bytes;
  // An unreadable file gives false too, just as one that is no text.
  return read_whole_file(path, bytes) && file_signature(bytes.data(), bytes.size()) == Signature::kText;
}

const char* question_file_encoding(const char* path) {
  std::string bytes;
  // nullptr means the file could not be read, so callers test for it before using the name.
  if (!read_whole_file(path, bytes)) return nullptr;
  return encoding_name(recognise_encoding(bytes.data(), bytes.size()));
}

}  // namespace velmora::web
