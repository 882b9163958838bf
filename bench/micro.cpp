// Micro-benchmarks of the tool's inner steps: reading and splitting a
// question file held in memory, each page writer into a null stream, and
// converting a UTF-8 or UTF-16 question file to Shift_JIS.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/question_lines.h"
#include "lib/encoding/shift_jis.h"
#include "lib/input/number_list.h"
#include "lib/input/question_record.h"
#include "lib/input/question_table.h"
#include "lib/input/text_reader.h"
#include "lib/pages/answer_page.h"
#include "lib/pages/index_page.h"
#include "lib/pages/question_page.h"
#include "lib/pages/stylesheet.h"
#include "lib/pages/text_out.h"

namespace {

using velmora::NumberList;
using velmora::QuestionRecord;
using velmora::TextOut;

constexpr int kRecords = velmora::kMostQuestions;
constexpr const char kNullDevice[] = "/dev/null";

const std::string& question_text() {
  static const std::string text = velmora_bench::question_file(kRecords);
  return text;
}

// The question file made text, as a run makes it before splitting it.
const std::string& question_text_mode() {
  static const std::string text = [] {
    std::string bytes = question_text();
    bytes.resize(velmora::to_text_mode(bytes.data(), bytes.size()));
    return bytes;
  }();
  return text;
}

// The question file split as a run splits it; large, so kept off the stack.
velmora::QuestionTable table;

// The first record of the question file, split as the page pass splits it.
const QuestionRecord& sample_record() {
  static const QuestionRecord record = velmora::split_record(question_text_mode().substr(
      0, std::min(question_text_mode().find('\n') + 1, velmora::kPagePassBufferSize - 1)));
  return record;
}

// Numbers 1 to kRecords, as the number pass leaves them for a full file.
const NumberList& full_list() {
  static const NumberList list = [] {
    NumberList numbers;
    for (int n = 1; n <= kRecords; ++n) numbers.append(n);
    return numbers;
  }();
  return list;
}

// The run's reading: the whole file, made text once, split into its
// records and numbers in one pass.
void BM_SplitQuestions(benchmark::State& state) {
  const std::string& text = question_text_mode();
  for (auto _ : state) {
    const velmora::SplitFault fault = velmora::split_questions(text, false, table);
    benchmark::DoNotOptimize(table);
    if (fault.any() || table.count != kRecords) {
      state.SkipWithError("the question file did not give one record per line");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SplitQuestions);

// The bytes that write puts into a file, line ends translated: the length
// of a temporary file that the TextOut writes through a descriptor of its own.
template <typename Write>
std::int64_t bytes_written(const Write& write) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return 0;
  {
    TextOut out(dup(fileno(file)));
    write(out);
    out.close();
  }
  struct stat status {};
  const std::int64_t size = fstat(fileno(file), &status) == 0 ? static_cast<std::int64_t>(status.st_size) : 0;
  std::fclose(file);
  return size;
}

// Times write into one descriptor of the null device that stays open for the
// whole benchmark, so that only the formatting and buffering of a page is
// measured.
template <typename Write>
void write_into_null(benchmark::State& state, const Write& write) {
  // Opened here: port::create_regular_file makes only regular files.
  TextOut out(open(kNullDevice, O_WRONLY | O_CLOEXEC));
  if (!out.is_open()) {
    state.SkipWithError("cannot open /dev/null");
    return;
  }
  for (auto _ : state) write(out);
  if (!out.close()) state.SkipWithError("writing to /dev/null failed");
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * bytes_written(write));
}

void BM_WriteQuestionPage(benchmark::State& state) {
  const velmora::RecordPages pages = velmora::record_pages(sample_record().q_number, std::nullopt);
  write_into_null(state, [&](TextOut& out) { velmora::write_question_page(out, sample_record(), pages, {}); });
}
BENCHMARK(BM_WriteQuestionPage);

void BM_WriteAnswerPage(benchmark::State& state) {
  const velmora::RecordPages pages = velmora::record_pages(sample_record().q_number, sample_record().q_number + 1);
  write_into_null(state, [&](TextOut& out) { velmora::write_answer_page(out, sample_record(), pages, {}); });
}
BENCHMARK(BM_WriteAnswerPage);

void BM_WriteIndexPage(benchmark::State& state) {
  write_into_null(state, [](TextOut& out) { velmora::write_index_page(out, full_list(), {}); });
}
BENCHMARK(BM_WriteIndexPage);

void BM_WriteStylesheet(benchmark::State& state) {
  write_into_null(state, [](TextOut& out) { velmora::write_stylesheet(out, {}); });
}
BENCHMARK(BM_WriteStylesheet);

// A UTF-8 question file of kRecords lines as a teacher writes them: an
// English question and choices, a Japanese answer note of kana and kanji,
// and a heading of full-width and IBM-row characters (～ ① 髙).
const std::string& utf8_questions() {
  static const std::string text = [] {
    std::string lines;
    for (int n = 1; n <= kRecords; ++n)
      lines += std::to_string(n) +
               "//I have lived in this town ______ I was ten years old.//for//since//during//until//(B) since//"
               "\xE6\x8E\xA5\xE7\xB6\x9A\xE8\xA9\x9E\xE3\x81\xAE\xE4\xBD\xBF\xE3\x81\x84\xE6\x96\xB9"
               "\xEF\xBD\x9E\xE2\x91\xA0\xE9\xAB\x99\r\n";
    return lines;
  }();
  return text;
}

// The same text as UTF-16LE with its byte order mark, from ASCII and the
// characters above, so that both conversions do the same work.
const std::string& utf16_questions() {
  static const std::string text = [] {
    const std::u16string note = u"\u63A5\u7D9A\u8A5E\u306E\u4F7F\u3044\u65B9\uFF5E\u2460\u9AD9";
    std::string wide = "\xFF\xFE";
    const auto put = [&](char16_t unit) {
      wide += static_cast<char>(unit & 0xFF);
      wide += static_cast<char>(unit >> 8);
    };
    for (int n = 1; n <= kRecords; ++n) {
      const std::string ascii = std::to_string(n) +
                                "//I have lived in this town ______ I was ten years old.//for//since//during//until//"
                                "(B) since//";
      for (const char c : ascii) put(static_cast<char16_t>(c));
      for (const char16_t unit : note) put(unit);
      put(u'\r');
      put(u'\n');
    }
    return wide;
  }();
  return text;
}

void convert(benchmark::State& state, velmora::TextEncoding from, const std::string& text) {
  std::string out(text.size(), '\0');
  for (auto _ : state) {
    const velmora::ShiftJisConversion result =
        velmora::convert_to_shift_jis(from, text.data(), text.size(), out.data(), out.size());
    if (result.fault != velmora::ConversionFault::kNone) {
      state.SkipWithError("the question file did not convert");
      break;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_ConvertUtf8ToShiftJis(benchmark::State& state) {
  convert(state, velmora::TextEncoding::kUtf8, utf8_questions());
}
BENCHMARK(BM_ConvertUtf8ToShiftJis);

void BM_ConvertUtf16ToShiftJis(benchmark::State& state) {
  convert(state, velmora::TextEncoding::kUtf16LittleEndian, utf16_questions());
}
BENCHMARK(BM_ConvertUtf16ToShiftJis);

// Recognising a UTF-8 file without a byte order mark reads it whole, to
// make sure it is UTF-8 throughout before it is converted: about as much as
// the conversion itself, once per run.
void BM_RecogniseEncoding(benchmark::State& state) {
  const std::string& text = utf8_questions();
  for (auto _ : state) benchmark::DoNotOptimize(velmora::recognise_encoding(text.data(), text.size()));
}
BENCHMARK(BM_RecogniseEncoding);

}  // namespace

BENCHMARK_MAIN();
