#include "lib/input/file_signature.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace velmora {
namespace {

// The bytes of a literal, zeros within it included, without its terminator.
template <std::size_t kSize>
constexpr std::string_view bytes_of(const char (&literal)[kSize]) {
  return {literal, kSize - 1};
}

// A run of bytes and what a file that holds it is.
struct Mark {
  std::string_view bytes;
  Signature signature;
};

// What a file may begin with, in the order tried: a zip's local file header
// or the end of an empty zip, an OLE2 compound file, then the rest.
constexpr Mark kStarts[] = {
    {bytes_of("PK\x03\x04"), Signature::kZip},
    {bytes_of("PK\x05\x06"), Signature::kZip},
    {bytes_of("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"), Signature::kOldOffice},
    {bytes_of("%PDF-"), Signature::kPdf},
    {bytes_of("\x89PNG\r\n\x1A\n"), Signature::kPng},
    {bytes_of("\xFF\xD8\xFF"), Signature::kJpeg},
    {bytes_of("GIF87a"), Signature::kGif},
    {bytes_of("GIF89a"), Signature::kGif},
};

// The parts whose names tell which Office file a zip or an OLE2 file is. A
// zip stores the names of its entries as they are, in their headers; an
// OLE2 file names its streams in UTF-16LE.
constexpr Mark kZipParts[] = {
    {bytes_of("xl/workbook.xml"), Signature::kExcelWorkbook},
    {bytes_of("word/document.xml"), Signature::kWordDocument},
    {bytes_of("ppt/presentation.xml"), Signature::kPowerPoint},
};
constexpr Mark kOle2Parts[] = {
    {bytes_of("W\0o\0r\0k\0b\0o\0o\0k\0"), Signature::kOldExcel},
    {bytes_of("W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0"), Signature::kOldWord},
};

// The signature of the first of parts that file holds, else otherwise.
template <std::size_t kCount>
Signature named_part(std::string_view file, const Mark (&parts)[kCount], Signature otherwise) {
  for (const Mark& part : parts)
    if (file.find(part.bytes) != std::string_view::npos) return part.signature;
  return otherwise;
}

}  // namespace

Signature file_signature(const char* bytes, std::size_t n) {
  const std::string_view file(bytes, n);
  const auto* const start = std::find_if(std::begin(kStarts), std::end(kStarts), [file](const Mark& mark) {
    return file.substr(0, mark.bytes.size()) == mark.bytes;
  });
  if (start == std::end(kStarts)) return Signature::kText;
  if (start->signature == Signature::kZip) return named_part(file, kZipParts, Signature::kZip);
  if (start->signature == Signature::kOldOffice) return named_part(file, kOle2Parts, Signature::kOldOffice);
  return start->signature;
}

}  // namespace velmora
