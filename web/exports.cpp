// The functions that the page's script calls. Only C names cross into
// JavaScript, so each export unpacks its arguments and calls the glue. The
// page's link step lists them as exported, which keeps them in the build.
#include "lib/pages/page_name.h"
#include "lib/pages/print_page.h"
#include "web/glue.h"

extern "C" {

// See velmora::web::process_question_file; the arguments are RunRequest's
// fields in order, the texts as UTF-8 strings, phone, print, cut_short and
// study as 0 or 1.
int velmora_process(const char* input_dir, const char* name, const char* site_dir, const char* console_path,
                    const char* findings_en_path, const char* findings_ja_path, const char* report_label,
                    int phone, int print, int cut_short, int study, const char* title) {
  const velmora::web::RunRequest request{input_dir,        name,           site_dir,     console_path,
                                         findings_en_path, findings_ja_path, report_label, phone != 0,
                                         print != 0,       cut_short != 0, study != 0,   title};
  return velmora::web::process_question_file(request);
}

// See velmora::web::question_file_capacity; a double, as JavaScript's numbers are.
double velmora_question_file_capacity() { return static_cast<double>(velmora::web::question_file_capacity()); }

// See velmora::web::question_file_encoding.
const char* velmora_question_file_encoding(const char* path) { return velmora::web::question_file_encoding(path); }

// See velmora::web::question_file_is_text; 1 or 0.
int velmora_question_file_is_text(const char* path) { return velmora::web::question_file_is_text(path) ? 1 : 0; }

// The status of velmora_process for a file that could not become Shift_JIS.
int velmora_not_converted_status() { return velmora::web::kNotConverted; }

// The site's first page, where the preview starts.
const char* velmora_index_file_name() { return velmora::kIndexFileName; }

// The paper copy, which the page offers beside the preview when it was made.
const char* velmora_print_file_name() { return velmora::kPrintFileName; }

}  // extern "C"
