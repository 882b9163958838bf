#include "web/glue.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "lib/run/output_files.h"
#include "lib/run/run.h"
#include "lib/check/as_velmora_reads.h"
#include "lib/check/report.h"
#include "lib/input/question_text.h"
#include "web/conversion_step.h"

namespace velmora::web {
namespace {

// Writes the checker's lines for the question file, in language, to
// findings_path, as velmora-check gives them: a file that is no text gets
// the one finding that says what it looks like.
bool check_file(const RunRequest& request, check::Language language, const char* findings_path) {
  std::FILE* findings = std::fopen(findings_path, "wb");
  if (findings == nullptr) return false;
  std::FILE* question_file = std::fopen(request.name, "rb");
  if (question_file != nullptr) {
    check::Report report(findings, request.report_label, {language, check::Charset::kUtf8});
    const check::Rules rules = request.study ? check::Rules::kStudy : check::Rules::kUsual;
    check::check_as_velmora_reads(question_file, report, rules);
    std::fclose(question_file);
  }
  // A file that cannot be opened is the run's to report, in its own words.
  const bool written = std::ferror(findings) == 0;
  return std::fclose(findings) == 0 && written;
}

int build_site(const RunRequest& request) {
  std::FILE* console = std::fopen(request.console_path, "wb");
  if (console == nullptr) return kGlueFailed;
  // The run works in the question file's folder, so that it shows the bare
  // name; its files go to the site's folder.
  FolderFiles files(std::string(request.site_dir) + '/');
  RunSettings settings;
  settings.given_name = request.name;  // so the run never reads its console input
  settings.pages.phone = request.phone;
  settings.print = request.print;
  settings.pages.study = request.study;
  // An empty title field asks for none, as no --title does.
  if (request.title != nullptr && request.title[0] != '\0') settings.title = request.title;
  const int status = velmora::run(stdin, console, settings, files);
  const bool written = std::ferror(console) == 0;
  if (std::fclose(console) != 0 || !written) return kGlueFailed;
  return status;
}

}  // namespace

std::size_t question_file_capacity() { return QuestionText::kFileCapacity; }

int process_question_file(const RunRequest& request) {
  if (chdir(request.input_dir) != 0) return kGlueFailed;
  // The run refuses a cut-short file as too large, in its own words; unless
  // it is no text, which both programs refuse as such whatever its length.
  if (request.cut_short && question_file_is_text(request.name)) return build_site(request);
  if (const int status = convert_question_file(request); status != 0) return status;
  if (!check_file(request, check::Language::kEnglish, request.findings_en_path) ||
      !check_file(request, check::Language::kJapanese, request.findings_ja_path))
    return kGlueFailed;
  return build_site(request);
}

}  // namespace velmora::web
