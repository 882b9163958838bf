// The functions that the page's script calls. Only C names cross into
// JavaScript, so each export unpacks its arguments and calls the glue. The
// page's link step lists them as exported, which keeps them in the build.
#include "lib/base/page_name.h"
#include "lib/base/question_file.h"
#include "lib/pages/print_page.h"
#include "web/glue.h"

namespace {

// The latest run's document, for velmora_result and velmora_result_size.
std::string_view result;

}  // namespace

extern "C" {

// See velmora::web::process_question_file; the arguments are RunRequest's
// fields in order, the texts as UTF-8 strings, size as a double, as
// JavaScript's numbers are, and phone, print, cut_short and study as 0 or 1.
// Returns the document's size; velmora_result gives its bytes.
double velmora_process(const char* name, double size, int phone, int print, int cut_short, int study,
                       const char* title) {
  const velmora::web::RunRequest request{name,           static_cast<std::size_t>(size), phone != 0, print != 0,
                                         cut_short != 0, study != 0,                     title};
  result = velmora::web::process_question_file(request);
  return static_cast<double>(result.size());
}

// The latest document's bytes, UTF-8, as many as velmora_process returned.
const char* velmora_result() { return result.data(); }

// See velmora::web::question_file_capacity; a double, as JavaScript's numbers are.
double velmora_question_file_capacity() { return static_cast<double>(velmora::web::question_file_capacity()); }

// See velmora::web::question_file_buffer.
char* velmora_question_file_buffer() { return velmora::web::question_file_buffer(); }

// The most questions a file may hold, which the page names when it refuses
// a file larger than the run reads.
int velmora_most_questions() { return velmora::kMostQuestions; }

// The status of a run for a file that could not become Shift_JIS.
int velmora_not_converted_status() { return velmora::web::kNotConverted; }

// The site's first page, where the preview starts.
const char* velmora_index_file_name() { return velmora::kIndexFileName; }

// The paper copy, which the page offers beside the preview when it was made.
const char* velmora_print_file_name() { return velmora::kPrintFileName; }

}  // extern "C"
