// Micro-benchmarks of the tool's inner steps: reading and splitting a
// question file held in memory, and each page writer into a null stream.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/question_lines.h"
#include "app/number_pass.h"
#include "input/question_record.h"
#include "input/text_reader.h"
#include "pages/answer_page.h"
#include "pages/index_page.h"
#include "pages/question_page.h"
#include "pages/stylesheet.h"
#include "pages/text_out.h"

namespace {

using velmora::NumberList;
using velmora::QuestionRecord;
using velmora::TextOut;

constexpr int kRecords = 500;  // the most a question file may hold
constexpr const char kNullDevice[] = "/dev/null";

const std::string& question_text() {
  static const std::string text = velmora_bench::question_file(kRecords);
  return text;
}

// A stream that reads text from memory; text must outlive it.
std::FILE* memory_stream(const std::string& text) {
  return fmemopen(const_cast<char*>(text.data()), text.size(), "r");
}

// The first record of the question file, split as the page pass splits it.
struct SampleRecord {
  char piece[velmora::kPagePassBufferSize];
  QuestionRecord record;

  SampleRecord() {
    std::FILE* stream = memory_stream(question_text());
    velmora::TextReader reader(stream);
    if (velmora::read_piece(reader, piece, sizeof piece) == 0) std::abort();
    std::fclose(stream);
    record = velmora::split_record(piece);
  }
};

const QuestionRecord& sample_record() {
  static const SampleRecord sample;
  return sample.record;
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

void BM_ReadPieceAndSplit(benchmark::State& state) {
  const std::string& text = question_text();
  char buffer[velmora::kPagePassBufferSize];
  for (auto _ : state) {
    std::FILE* stream = memory_stream(text);
    velmora::TextReader reader(stream);
    int records = 0;
    while (velmora::read_piece(reader, buffer, sizeof buffer) != 0) {
      QuestionRecord record = velmora::split_record(buffer);
      benchmark::DoNotOptimize(record);
      ++records;
    }
    std::fclose(stream);
    if (records != kRecords) {
      state.SkipWithError("the question file did not give one record per line");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadPieceAndSplit);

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
  TextOut out(velmora::create_text_file(kNullDevice));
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
  write_into_null(state, [](TextOut& out) { velmora::write_question_page(out, sample_record(), {}); });
}
BENCHMARK(BM_WriteQuestionPage);

void BM_WriteAnswerPage(benchmark::State& state) {
  write_into_null(state, [](TextOut& out) { velmora::write_answer_page(out, sample_record(), 2, {}); });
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

}  // namespace

BENCHMARK_MAIN();
