#include "lib/run/run.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lib/run/banner.h"
#include "lib/input/number_pass.h"
#include "lib/run/typed_name.h"
#include "lib/run/unlinked_pages.h"
#include "lib/check/conversion_report.h"
#include "lib/check/file_check.h"
#include "lib/check/report.h"
#include "lib/port/port.h"
#include "lib/encoding/shift_jis.h"
#include "lib/input/file_signature.h"
#include "lib/input/question_text.h"
#include "lib/input/question_record.h"
#include "lib/input/question_table.h"
#include "lib/pages/answer_page.h"
#include "lib/pages/index_page.h"
#include "lib/base/page_name.h"
#include "lib/pages/print_page.h"
#include "lib/pages/question_page.h"
#include "lib/pages/site_title.h"
#include "lib/pages/stylesheet.h"
#include "lib/pages/study_pages.h"
#include "lib/pages/text_out.h"

namespace velmora {
namespace {

// The question file's bytes and its records. Too large for the stack of
// every platform the tool runs on, and one run at a time is all there is.
QuestionText question_text;
QuestionTable question_table;

// Everything one run holds, in fixed buffers and lists; nothing grows with
// the number of questions. Only the typed name is kept whole, whatever its
// length.
struct RunState {
  RunState(std::FILE* in, std::FILE* out, OutputFiles& files, const RunSettings& settings)
      : console_in(in), console_out(out), files(files), settings(settings), pages(settings.pages) {}

  std::FILE* console_in;
  std::FILE* console_out;
  OutputFiles& files;
  const RunSettings& settings;
  PageOptions pages;  // settings.pages, with the site's title made fit for them
  SiteTitle title;  // --title made fit for the pages; without it, print.html's title from the file name
  QuestionText& text = question_text;  // the question file, read once
  QuestionTable& table = question_table;  // its records, split once; the passes read them here
  std::string InputFile;
  NumberList lx_q_number;  // every record of the page pass; count is the record count
  TextOut question_page;
  TextOut answer_page;
  TextOut index_page;
  TextOut stylesheet;
  TextOut print_page;
  bool more_after_ctrl_z = false;  // the file's bytes went on after the Ctrl-Z that ended its text
  SplitFault split_fault;  // why the file's records do not fit the table, told once the checks are done
  bool output_lost = false;  // some output file, or the console, was not written in full
  bool encoding_told = false;  // the warnings said why the file is read as Shift_JIS, as it is
};

bool ask_file_name(RunState& run) {
  std::fputs("Input File = ", run.console_out);
  std::fflush(run.console_out);
  return read_typed_name(run.console_in, run.console_out, run.InputFile);
}

// Shows a name given on the command line where a typed one would stand.
void take_given_name(RunState& run, const char* name) {
  std::fprintf(run.console_out, "Input File = %s\n", name);
  run.InputFile = name;
}

// Tells why name was refused, on the causes stream, after the line on the
// console that refused it; the console is flushed first so that the two
// streams read in order on one screen.
void tell_cause(RunState& run, const char* name, port::Error error) {
  if (run.settings.causes == nullptr) return;
  std::fflush(run.console_out);
  port::tell_cause(run.settings.causes, kProgramName, name, error);
}

void report_missing_file(RunState& run) {
  std::fprintf(run.console_out, "Cannot find the file name. >> %s\n", run.InputFile.c_str());
}

void report_unreadable_file(RunState& run) {
  std::fprintf(run.console_out, "Cannot Read %s\n", run.InputFile.c_str());
}

void report_too_many(RunState& run) {
  std::fprintf(run.console_out, "Too many questions (the limit is %d). >> %s\n", kMostQuestions,
               run.InputFile.c_str());
}

// Reads the whole question file into run.text, unless its bytes are given
// already. Only a regular file will do,
// and it is read before any page is written, so that a file that cannot be
// read leaves nothing behind.
int load_question_file(RunState& run) {
  if (const std::string_view* given = run.settings.given_bytes; given != nullptr) {
    run.text.size = std::min(given->size(), sizeof run.text.bytes);
    std::memcpy(run.text.bytes, given->data(), run.text.size);
    return kRunComplete;
  }
  const port::OpenedFile opened = port::open_regular_file(run.InputFile.c_str());
  switch (opened.kind) {
    case port::FileKind::kMissing:
      report_missing_file(run);
      tell_cause(run, run.InputFile.c_str(), opened.error);
      return kInputFailed;
    case port::FileKind::kDirectory:
    case port::FileKind::kOther:
      report_unreadable_file(run);
      tell_cause(run, run.InputFile.c_str(), opened.error);
      return kInputFailed;
    case port::FileKind::kRegular:
      break;
  }
  const int error = load_question_text(opened.stream, run.text);
  std::fclose(opened.stream);
  if (error != 0) {
    report_unreadable_file(run);
    tell_cause(run, run.InputFile.c_str(), port::Error::of_runtime(error));
    return kInputFailed;
  }
  return kRunComplete;
}

// Tells on the warnings stream what velmora-check would find in the bytes
// just read, so that a teacher who only runs velmora still hears of a slip.
// Every finding is a warning here, since the run goes on; standard output
// is flushed first so that the two streams read in order on one console.
void warn_of_slips(RunState& run) {
  std::FILE* warnings = run.settings.warnings;
  if (warnings == nullptr) return;
  std::fflush(run.console_out);
  check::ReportStyle style = run.settings.style;
  style.only_warnings = true;
  const char* name = run.InputFile.c_str();
  check::Report report(warnings, name, style);
  const check::TextModeFile file{{run.text.bytes, run.text.size}, run.more_after_ctrl_z, &run.table};
  check::check_text_mode_file(file, report, run.encoding_told,
                              run.pages.study ? check::Rules::kStudy : check::Rules::kUsual);
  const int found = report.errors() + report.warnings();
  if (found == 0) return;
  // A name with blanks is quoted, so that the command can be typed as shown.
  const bool blanks = std::strpbrk(name, " \t") != nullptr;
  const char* quote = blanks ? "\"" : "";
  // A study site's file is checked by its own rules.
  const char* before_name = quote;
  if (run.pages.study) before_name = blanks ? "--study \"" : "--study ";
  const char* plural = found == 1 ? "" : check::message_text(check::Message::kPlural, style.language);
  report.file_line(check::Message::kFullReport, found, plural, before_name, name, quote);
}

// Refuses a file that is no text, such as a workbook chosen in place of the
// question file, with one line that says what it looks like.
int refuse_other_than_text(RunState& run) {
  const Signature signature = file_signature(run.text.bytes, run.text.size);
  if (signature == Signature::kText) return kRunComplete;
  check::Report report(run.console_out, run.InputFile.c_str());
  check::report_not_text(report, signature);
  return kInputFailed;
}

// The encoding the question file is read in: the one given, else the one
// recognised. A file that began like UTF-8 or UTF-16 but is not that
// throughout is read as Shift_JIS, as it is, and the warnings say where it
// breaks off.
TextEncoding encoding_of(RunState& run) {
  const QuestionText& text = run.text;
  switch (run.settings.from) {
    case FromEncoding::kRecognised:
      break;
    case FromEncoding::kShiftJis:
      return TextEncoding::kShiftJis;
    case FromEncoding::kUtf8:
      return TextEncoding::kUtf8;
    case FromEncoding::kUtf16:
      return utf16_byte_order(text.bytes, text.size);
  }
  ShiftJisConversion broken;
  const TextEncoding encoding = recognise_encoding(text.bytes, text.size, &broken);
  run.encoding_told = broken.fault != ConversionFault::kNone && run.settings.warnings != nullptr;
  if (run.encoding_told) {
    std::fflush(run.console_out);
    check::Report report(run.settings.warnings, run.InputFile.c_str(), run.settings.style);
    check::report_not_converted(report, broken);
  }
  return encoding;
}

// Says why the question file could not be converted, at its line, in the
// words velmora-check and the web page use.
void report_conversion_fault(RunState& run, const ShiftJisConversion& conversion) {
  if (conversion.fault == ConversionFault::kNoRoom) {
    report_too_many(run);
    return;
  }
  check::Report report(run.console_out, run.InputFile.c_str());
  check::report_conversion_fault(report, conversion);
}

// Converts a question file saved as UTF-8 or UTF-16 to Shift_JIS, in place,
// before the checks and the passes read it, and says so on the warnings
// stream; a name typed at the prompt the same as one given.
int convert_question_file(RunState& run) {
  const TextEncoding encoding = encoding_of(run);
  if (encoding == TextEncoding::kShiftJis) return kRunComplete;
  const ShiftJisConversion conversion = convert_question_text(run.text, encoding);
  if (conversion.fault != ConversionFault::kNone) {
    report_conversion_fault(run, conversion);
    return kInputFailed;
  }
  if (run.settings.warnings != nullptr) {
    const check::Report note(run.settings.warnings, run.InputFile.c_str(), run.settings.style);
    note.file_line(check::Message::kConverted, encoding_name(encoding));
  }
  return kRunComplete;
}

// Makes the site's title fit for the pages before anything is read, so that
// a title that cannot be shown leaves nothing behind.
int take_title(RunState& run) {
  if (run.settings.title == nullptr) return kRunComplete;
  switch (make_site_title(run.settings.title, &run.title)) {
    case TitleFault::kNone:
      run.pages.title = run.title.field();
      return kRunComplete;
    case TitleFault::kTooLong:
      std::fprintf(run.console_out, "The title is too long (the limit is %d bytes of Shift_JIS).\n",
                   static_cast<int>(SiteTitle::kMostBytes));
      break;
    case TitleFault::kNoShiftJisForm:
      std::fputs("The title holds a character that Shift_JIS cannot hold.\n", run.console_out);
      break;
    case TitleFault::kControl:
      std::fputs("The title holds a tab or a line end, which a page title cannot show.\n", run.console_out);
      break;
  }
  return kInputFailed;
}

// Creates one output file, reporting at once when it cannot be created.
void create_output(RunState& run, TextOut& out, const char* name) {
  const port::CreatedFile created = run.files.create(name);
  if (!out.open(created.file)) {
    std::fprintf(run.console_out, "Cannot Create %s\n", name);
    tell_cause(run, name, created.error);
    run.output_lost = true;
  }
}

// Closes one output file that was created, reporting a failed write once.
void finish_output(RunState& run, TextOut& out, const char* name) {
  port::Error cause;
  if (out.is_open() && !out.close(&cause)) {
    std::fprintf(run.console_out, "Cannot Write %s\n", name);
    tell_cause(run, name, cause);
    run.output_lost = true;
  }
}

// Splits the question file into its records and reads every number before
// any page is written. The file's bytes are made the text that the records
// look into, and that the checks look at.
void split_question_file(RunState& run) {
  run.text.size = to_text_mode(run.text.bytes, run.text.size, &run.more_after_ctrl_z);
  run.split_fault = split_questions({run.text.bytes, run.text.size}, run.pages.study, run.table);
}

// Refuses a question file with more records than the lists hold, or a line
// too long for a study site, before anything changes.
int refuse_unsplit_file(RunState& run) {
  const SplitFault& fault = run.split_fault;
  if (fault.long_line != 0) {
    std::fprintf(run.console_out, "Line %d is too long for a study site (the limit is %d bytes with its line end). >> %s\n",
                 fault.long_line, static_cast<int>(kStudyLineLimit), run.InputFile.c_str());
    return kInputFailed;
  }
  if (fault.too_many) {
    report_too_many(run);
    return kInputFailed;
  }
  return kRunComplete;
}

// Names both pages of record once, for their files and for every link the
// pages write.
void write_record_pages(RunState& run, const QuestionRecord& record, int index) {
  const std::optional<std::int32_t> next = next_page_number(run.table.look_ahead, record, index);
  const RecordPages pages = record_pages(record.q_number, next);
  create_output(run, run.question_page, pages.FileName.text);
  create_output(run, run.answer_page, pages.FileName2.text);
  if (run.pages.study) {
    if (run.question_page.is_open()) write_study_question_page(run.question_page, record, run.pages);
    finish_output(run, run.question_page, pages.FileName.text);
    if (run.answer_page.is_open()) write_study_answer_page(run.answer_page, record, next, run.pages);
  } else {
    if (run.question_page.is_open()) write_question_page(run.question_page, record, pages, run.pages);
    finish_output(run, run.question_page, pages.FileName.text);
    if (run.answer_page.is_open()) write_answer_page(run.answer_page, record, pages, run.pages);
  }
  finish_output(run, run.answer_page, pages.FileName2.text);
}

// Calls each(record, index) for every record of the question file, in file
// order, as the number pass split them.
template <typename Each>
void for_each_record(RunState& run, Each each) {
  for (int index = 0; index < run.table.count; ++index) each(run.table.records[index], index);
}

// Lists every record's number, in file order, for the index and the
// count of pages left by an earlier run.
void list_numbers(RunState& run) {
  for_each_record(run, [&](const QuestionRecord& record, int) { run.lx_q_number.append(record.q_number); });
}

// Writes both pages of every record.
void page_pass(RunState& run) {
  for_each_record(run, [&](const QuestionRecord& record, int index) { write_record_pages(run, record, index); });
  std::fprintf(run.console_out, "Question Counts = %03d\n", run.lx_q_number.count);
}

void write_index(RunState& run) {
  create_output(run, run.index_page, kIndexFileName);
  if (run.index_page.is_open()) {
    if (run.pages.study) write_study_index_page(run.index_page, run.lx_q_number, run.pages);
    else write_index_page(run.index_page, run.lx_q_number, run.pages);
  }
  finish_output(run, run.index_page, kIndexFileName);
}

// Counts the question numbers that have pages in the site's folder, left
// by an earlier run, that the question file does not have, for
// warn_of_unlinked_pages. The folder is listed before any page is written:
// every page the run writes is of a number the file has and would count for
// nothing, and by then a folder the run fills holds two for every record.
int count_earlier_pages(const RunState& run) {
  const std::string* folder = run.files.folder();
  if (run.settings.warnings == nullptr || folder == nullptr) return 0;
  return count_unlinked_numbers(*folder, run.lx_q_number);
}

// Tells on the warnings stream, after the index is written, how many
// question numbers (unlinked, from count_earlier_pages) have pages that the
// new index does not link: a teacher who reuses a folder would otherwise
// hand learners a site mixed with another one.
void warn_of_unlinked_pages(RunState& run, int unlinked) {
  if (unlinked == 0) return;
  std::fflush(run.console_out);
  const check::Report report(run.settings.warnings, run.InputFile.c_str(), run.settings.style);
  const char* plural = unlinked == 1 ? "" : check::message_text(check::Message::kPlural, report.style().language);
  report.file_line(check::Message::kUnlinkedPages, unlinked, plural);
}

void write_css(RunState& run) {
  create_output(run, run.stylesheet, kStylesheetFileName);
  if (run.stylesheet.is_open()) {
    if (run.pages.study) write_study_stylesheet(run.stylesheet);
    else write_stylesheet(run.stylesheet, run.pages);
  }
  finish_output(run, run.stylesheet, kStylesheetFileName);
}

// print.html, when asked for: every question, then the answer key, each a
// walk through the records of the page pass. The key has a column for the
// explanations when the questions' walk met one.
void write_print(RunState& run) {
  if (!run.settings.print) return;
  create_output(run, run.print_page, kPrintFileName);
  if (run.print_page.is_open()) {
    std::string_view title = run.pages.title;
    if (title.empty()) {
      file_name_title(run.InputFile.c_str(), &run.title);
      title = run.title.field();
    }
    bool explanations = false;
    write_print_start(run.print_page, title, run.lx_q_number.count);
    for_each_record(run, [&](const QuestionRecord& record, int) {
      write_print_question(run.print_page, record);
      explanations = explanations || record.explanation.data() != nullptr;
    });
    write_print_key_start(run.print_page, title, explanations);
    for_each_record(run, [&](const QuestionRecord& record, int) {
      write_print_key_row(run.print_page, record, explanations);
    });
    write_print_end(run.print_page);
  }
  finish_output(run, run.print_page, kPrintFileName);
}

}  // namespace

int run(std::FILE* console_in, std::FILE* console_out, const RunSettings& settings) {
  CurrentDirectory files;
  return run(console_in, console_out, settings, files);
}

int run(std::FILE* console_in, std::FILE* console_out, const RunSettings& settings, OutputFiles& files) {
  RunState run{console_in, console_out, files, settings};
  print_banner(console_out);
  if (int status = take_title(run); status != kRunComplete) return status;
  if (settings.given_name != nullptr) {
    take_given_name(run, settings.given_name);
  } else if (!ask_file_name(run)) {
    report_missing_file(run);
    return kInputFailed;
  }
  files.name_question_file(run.InputFile.c_str());
  if (int status = load_question_file(run); status != kRunComplete) return status;
  if (int status = refuse_other_than_text(run); status != kRunComplete) return status;
  if (int status = convert_question_file(run); status != kRunComplete) return status;
  split_question_file(run);
  warn_of_slips(run);
  if (int status = refuse_unsplit_file(run); status != kRunComplete) return status;
  list_numbers(run);
  const int unlinked = count_earlier_pages(run);
  page_pass(run);
  write_index(run);
  warn_of_unlinked_pages(run, unlinked);
  write_css(run);
  write_print(run);
  std::fputs("Done...\n", console_out);
  if (!port::console_written(console_out)) run.output_lost = true;
  return run.output_lost ? kOutputLost : kRunComplete;
}

}  // namespace velmora
