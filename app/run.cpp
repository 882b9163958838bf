#include "app/run.h"

#include <cctype>
#include <string>

#include "app/banner.h"
#include "common/console.h"
#include "common/regular_file.h"
#include "input/number_pass.h"
#include "input/question_record.h"
#include "input/text_reader.h"
#include "pages/answer_page.h"
#include "pages/index_page.h"
#include "pages/page_name.h"
#include "pages/question_page.h"
#include "pages/stylesheet.h"
#include "pages/text_out.h"

namespace velmora {
namespace {

// Everything one run holds, in fixed buffers and lists; nothing grows with
// the number of questions. Only the typed name is kept whole, whatever its
// length.
struct RunState {
  RunState(std::FILE* in, std::FILE* out, OutputFiles& files, const PageOptions& pages)
      : console_in(in), console_out(out), files(files), pages(pages) {}

  std::FILE* console_in;
  std::FILE* console_out;
  OutputFiles& files;
  const PageOptions& pages;
  std::string InputFile;
  char FileName[kFileNameSize] = {};
  char FileName2[kFileNameSize] = {};
  char chk_c_buff[kNumberPassBufferSize] = {};
  LookAhead look_ahead{};  // chk_q_number, filled by the number pass
  char c_buff[kPagePassBufferSize] = {};
  NumberList lx_q_number{};  // every record of the page pass; count is the record count
  TextOut question_page;
  TextOut answer_page;
  TextOut index_page;
  TextOut stylesheet;
  bool output_lost = false;  // some output file, or the console, was not written in full
};

// Reads one blank-delimited word, as "%s" of formatted input does, but of
// any length. Returns false when input ends before a word starts.
bool read_word(std::FILE* in, std::string& word) {
  int c;
  do c = std::getc(in);
  while (c != EOF && std::isspace(c) != 0);
  if (c == EOF) return false;
  do {
    word.push_back(static_cast<char>(c));
    c = std::getc(in);
  } while (c != EOF && std::isspace(c) == 0);
  return true;
}

bool ask_file_name(RunState& run) {
  std::fputs("Input File = ", run.console_out);
  std::fflush(run.console_out);
  return read_word(run.console_in, run.InputFile);
}

// Shows a name given on the command line where a typed one would stand.
void take_given_name(RunState& run, const char* name) {
  std::fprintf(run.console_out, "Input File = %s\n", name);
  run.InputFile = name;
}

void report_missing_file(RunState& run) {
  std::fprintf(run.console_out, "Cannot find the file name. >> %s\n", run.InputFile.c_str());
}

void report_unreadable_file(RunState& run) {
  std::fprintf(run.console_out, "Cannot Read %s\n", run.InputFile.c_str());
}

void report_too_many(RunState& run) {
  std::fprintf(run.console_out, "Too many questions (the limit is %d). >> %s\n", NumberList::kCapacity,
               run.InputFile.c_str());
}

// Opens the question file for one pass; both passes must read the same
// bytes, so only a regular file will do.
std::FILE* open_question_file(RunState& run) {
  const OpenedFile opened = open_regular_file(run.InputFile.c_str());
  switch (opened.kind) {
    case FileKind::kMissing:
      report_missing_file(run);
      break;
    case FileKind::kDirectory:
    case FileKind::kOther:
      report_unreadable_file(run);
      break;
    case FileKind::kRegular:
      break;
  }
  return opened.stream;
}

// Creates one output file, reporting at once when it cannot be created.
void create_output(RunState& run, TextOut& out, const char* name) {
  if (!out.open(run.files.create(name))) {
    std::fprintf(run.console_out, "Cannot Create %s\n", name);
    run.output_lost = true;
  }
}

// Closes one output file that was created, reporting a failed write once.
void finish_output(RunState& run, TextOut& out, const char* name) {
  if (out.is_open() && !out.close()) {
    std::fprintf(run.console_out, "Cannot Write %s\n", name);
    run.output_lost = true;
  }
}

// Reads every number before any page is written, so that a question file
// with more records than the lists hold is refused before anything changes.
int number_pass(RunState& run) {
  std::FILE* file = open_question_file(run);
  if (file == nullptr) return kInputFailed;
  TextReader reader(file);
  bool fits = collect_numbers(reader, run.chk_c_buff, run.look_ahead);
  std::fclose(file);
  if (reader.failed()) {
    report_unreadable_file(run);
    return kInputFailed;
  }
  if (!fits) {
    report_too_many(run);
    return kInputFailed;
  }
  return kRunComplete;
}

void write_record_pages(RunState& run, const QuestionRecord& record, int index) {
  page_file_name(record.q_number, kQuestionPage, run.FileName);
  page_file_name(record.q_number, kAnswerPage, run.FileName2);
  create_output(run, run.question_page, run.FileName);
  create_output(run, run.answer_page, run.FileName2);
  if (run.question_page.is_open()) write_question_page(run.question_page, record, run.pages);
  finish_output(run, run.question_page, run.FileName);
  if (run.answer_page.is_open())
    write_answer_page(run.answer_page, record, next_page_number(run.look_ahead, record, index), run.pages);
  finish_output(run, run.answer_page, run.FileName2);
}

// Writes both pages of every record. The number pass has refused a file
// whose pieces here would outnumber the list; the limit is still checked,
// as the last guard should the file have grown since.
int page_pass(RunState& run) {
  std::FILE* file = open_question_file(run);
  if (file == nullptr) return kInputFailed;
  TextReader reader(file);
  int status = kRunComplete;
  while (read_piece(reader, run.c_buff, kPagePassBufferSize) != 0) {
    QuestionRecord record = split_record(run.c_buff);
    int index = run.lx_q_number.count;
    if (!run.lx_q_number.append(record.q_number)) {
      report_too_many(run);
      status = kInputFailed;
      break;
    }
    write_record_pages(run, record, index);
  }
  if (status == kRunComplete && reader.failed()) {
    report_unreadable_file(run);
    status = kInputFailed;
  }
  std::fclose(file);
  if (status == kRunComplete)
    std::fprintf(run.console_out, "Question Counts = %03d\n", run.lx_q_number.count);
  return status;
}

void write_index(RunState& run) {
  create_output(run, run.index_page, kIndexFileName);
  if (run.index_page.is_open()) write_index_page(run.index_page, run.lx_q_number, run.pages);
  finish_output(run, run.index_page, kIndexFileName);
}

void write_css(RunState& run) {
  create_output(run, run.stylesheet, kStylesheetFileName);
  if (run.stylesheet.is_open()) write_stylesheet(run.stylesheet, run.pages);
  finish_output(run, run.stylesheet, kStylesheetFileName);
}

}  // namespace

int run(std::FILE* console_in, std::FILE* console_out, const char* given_name, const PageOptions& pages) {
  CurrentDirectory files;
  return run(console_in, console_out, given_name, files, pages);
}

int run(std::FILE* console_in, std::FILE* console_out, const char* given_name, OutputFiles& files,
        const PageOptions& pages) {
  RunState run{console_in, console_out, files, pages};
  print_banner(console_out);
  if (given_name != nullptr) {
    take_given_name(run, given_name);
  } else if (!ask_file_name(run)) {
    report_missing_file(run);
    return kInputFailed;
  }
  if (int status = number_pass(run); status != kRunComplete) return status;
  if (int status = page_pass(run); status != kRunComplete) return status;
  write_index(run);
  write_css(run);
  std::fputs("Done...\n", console_out);
  if (!console_written(console_out)) run.output_lost = true;
  return run.output_lost ? kOutputLost : kRunComplete;
}

}  // namespace velmora
