// Files that are no text at all, told by the bytes they begin with: a
// workbook, a document or a picture chosen in place of the question file.
#ifndef VELMORA_LIB_INPUT_FILE_SIGNATURE_H_
#define VELMORA_LIB_INPUT_FILE_SIGNATURE_H_

#include <cstddef>

namespace velmora {

// What a file that is no text looks like.
enum class Signature {
  kText,            // none of those below: read as a question file
  kExcelWorkbook,   // a zip holding xl/workbook.xml (.xlsx)
  kWordDocument,    // a zip holding word/document.xml (.docx)
  kPowerPoint,      // a zip holding ppt/presentation.xml (.pptx)
  kZip,             // any other zip
  kPdf,
  kPng,
  kJpeg,
  kGif,
  kOldExcel,        // an OLE2 compound file holding a Workbook stream (.xls)
  kOldWord,         // ... a WordDocument stream (.doc)
  kOldOffice,       // any other OLE2 compound file (.ppt, .msg, ...)
};

// What the n bytes at bytes, the start of a file or all of it, look like.
// Only a file that begins with one of the signatures is other than kText,
// so every question file, whatever bytes it holds after its start, is
// kText. For a zip or an OLE2 file the names of its parts are looked for
// in the n bytes to tell which Office file it is.
Signature file_signature(const char* bytes, std::size_t n);

}  // namespace velmora

#endif  // VELMORA_LIB_INPUT_FILE_SIGNATURE_H_
