// The web page's way into velmora: one question file, handed over in the
// module's memory and read nowhere else, checked and built into a site, also
// in memory, exactly as `velmora FILE`
// and `velmora-check FILE` would do it, and what came out handed back as one
// JSON document, so that the page's script shows it without working any of
// it out again. This side only runs the code that the console programs run.
#ifndef VELMORA_WEB_GLUE_H_
#define VELMORA_WEB_GLUE_H_

#include <cstddef>
#include <string_view>

namespace velmora::web {

// What one file's run is asked to do, all chosen by the page.
struct RunRequest {
  const char* name;       // the question file's name, as the teacher chose it
  std::size_t size;       // its bytes at question_file_buffer(), at most question_file_capacity() + 1
  bool phone = false;     // pages that also read well on a phone, as velmora --phone
  bool print = false;     // print.html beside the site, as velmora --print
  // The buffer holds only the first question_file_capacity() + 1 bytes of a
  // larger file: only the run is made, which refuses it in the console's own
  // words, since it reads no further than that either, and no findings are
  // made; unless it is no text, which is checked and run as any file is.
  bool cut_short = false;
  bool study = false;           // a study site, as velmora --study; checked by its rules too
  const char* title = nullptr;  // the site's title in UTF-8, as velmora --title; nullptr or "": none
};

// The most bytes of a question file that the run reads. Whatever a longer
// file holds past them, the run refuses it as too large, so the page need
// not read it whole.
std::size_t question_file_capacity();

// Where the page puts the question file's bytes before process_question_file:
// room for question_file_capacity() + 1 of them.
char* question_file_buffer();

// Statuses of a run besides the run's own exit status: the glue itself
// failed (more bytes than its buffer holds, or no memory for a stream), or a
// UTF-8 or UTF-16 file could not become Shift_JIS (its findings say where
// and why).
constexpr int kGlueFailed = 3;
constexpr int kNotConverted = 4;

// Converts a UTF-8 or UTF-16 question file to Shift_JIS in its buffer, as
// the pages need it; checks it in both languages of the page (so that its
// language switch needs no second run); then builds its site, in memory,
// with the console tool's own run, the name given as on its command line. A
// cut-short file gets only the run. Returns one JSON document, valid until
// the next call, of this shape:
//   {"status": the run's exit status (0 when the site is complete),
//              kGlueFailed, or kNotConverted when no run was made,
//    "encoding": "Shift_JIS", "UTF-8" or "UTF-16", by velmora's rule,
//    "source": null for a file whose lines are not shown (no text, or cut
//              short), else {"decoder": the WHATWG name of the encoding its
//              lines are shown in, "converted": true when they are the size
//              Shift_JIS bytes now at question_file_buffer(), false when
//              they are the file's own bytes, "size": N},
//    "console": the run's console lines, in UTF-8,
//    "errors": N, "warnings": N: the findings' counts,
//    "findings": {"en": [...], "ja": [...]}: each {"line": N (0: the file
//              as a whole), "kind": "error", "warning" or "note", "text"},
//    "site": {"at": the address in the module's memory of the bytes of
//              every file the run wrote, "size": N}, valid until the next call,
//    "files": those files by name, each [name, where its bytes begin among
//              the site's, its size]}
// Every text is UTF-8 and escaped as JSON asks, whatever the file holds.
std::string_view process_question_file(const RunRequest& request);

}  // namespace velmora::web

#endif  // VELMORA_WEB_GLUE_H_
