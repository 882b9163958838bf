// The web page's way into velmora: one question file, already placed in the
// page's in-memory file system, checked and built into a site exactly as
// `velmora FILE` and `velmora-check FILE` would do it. The page's script
// owns the folders and hands their names in; this side only runs the code
// that the console programs run.
#ifndef VELMORA_WEB_GLUE_H_
#define VELMORA_WEB_GLUE_H_

#include <cstddef>

namespace velmora::web {

// What one file's run reads and writes, all chosen by the page.
struct RunRequest {
  const char* input_dir;      // holds the question file; the run's working directory
  const char* name;           // the question file's name in input_dir, as the teacher chose it
  const char* site_dir;       // an empty folder that receives every file of the site
  const char* console_path;   // receives the run's console lines
  const char* findings_en_path;  // receives the checker's lines in English, "LABEL:LINE: error: TEXT"
  const char* findings_ja_path;  // and the same in Japanese; both in UTF-8
  const char* report_label;      // stands for the file name in those lines, so that the
                                 // page can parse them whatever the file is called
  bool phone = false;            // pages that also read well on a phone, as velmora --phone
  bool print = false;            // print.html beside the site, as velmora --print
  // The file holds only the first question_file_capacity() + 1 bytes of a
  // larger one: only the run is made, which refuses it in the console's own
  // words, since it reads no further than that either, and no findings are
  // written; unless it is no text (question_file_is_text), which is checked
  // and run as any file is.
  bool cut_short = false;
  bool study = false;           // a study site, as velmora --study; checked by its rules too
  const char* title = nullptr;  // the site's title in UTF-8, as velmora --title; nullptr or "": none
};

// The most bytes of a question file that the run reads. Whatever a longer
// file holds past them, the run refuses it as too large, so the page need
// not read it whole.
std::size_t question_file_capacity();

// Statuses of process_question_file besides the run's own exit status: the
// glue itself failed (a file could not be read or written), or a UTF-8 or
// UTF-16 file could not become Shift_JIS (its findings say where and why).
constexpr int kGlueFailed = 3;
constexpr int kNotConverted = 4;

// "Shift_JIS", "UTF-8" or "UTF-16": what the question file at path is
// written in, by velmora-check's rule; nullptr when it cannot be read.
const char* question_file_encoding(const char* path);

// Whether the question file at path is text at all: false for a workbook, a
// document or a picture chosen in its place (by the bytes it begins with,
// as velmora tells them), and when it cannot be read.
bool question_file_is_text(const char* path);

// Converts a UTF-8 or UTF-16 question file to Shift_JIS in place, as the
// pages need it; then checks it in both languages of the page (so that its
// language switch needs no second run), then builds its site into
// request.site_dir with the console tool's own run, the name given as on its
// command line. Returns the run's exit status (0 when the site is complete),
// kGlueFailed, or kNotConverted, when the findings hold why and no run was
// made. A cut-short file gets only the run.
int process_question_file(const RunRequest& request);

}  // namespace velmora::web

#endif  // VELMORA_WEB_GLUE_H_
