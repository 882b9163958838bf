// The web page's way into velmora: one question file, already placed in the
// page's in-memory file system, checked and built into a site exactly as
// `velmora FILE` and `velmora-check FILE` would do it. The page's script
// owns the folders and hands their names in; this side only runs the code
// that the console programs run.
#ifndef VELMORA_WEB_GLUE_H_
#define VELMORA_WEB_GLUE_H_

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
};

// Status of process_question_file when the glue itself failed (a result file
// could not be written); otherwise the run's own exit status is returned.
constexpr int kGlueFailed = 3;

// Checks the question file in both languages of the page (so that its
// language switch needs no second run), then builds its site into request.site_dir with
// the console tool's own run, the name given as on its command line. Returns
// the run's exit status (0 when the site is complete), or kGlueFailed.
int process_question_file(const RunRequest& request);

}  // namespace velmora::web

#endif  // VELMORA_WEB_GLUE_H_
