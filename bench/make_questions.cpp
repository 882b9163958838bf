// make_questions COUNT FILE: writes a question file of COUNT made-up lines.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/question_lines.h"
#include "lib/base/question_file.h"

namespace {

constexpr int kMostRecords = velmora::kMostQuestions;  // the tool's own limit

bool parse_count(const char* text, int& count) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // An empty text leaves end at text, and "12x" leaves it at the x; both are refused. A number too
  // large for long comes back as LONG_MAX, so the upper bound refuses it without a look at errno.
  if (end == text || *end != '\0' || value < 0 || value > kMostRecords) return false;
  count = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  if (argc != 3 || !parse_count(argv[1], count)) {
    std::fprintf(stderr, "usage: make_questions COUNT FILE (COUNT from 0 to %d)\n", kMostRecords);
    return 2;
  }
  const std::string text = velmora_bench::question_file(count);
  std::FILE* file = std::fopen(argv[2], "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "make_questions: cannot create %s\n", argv[2]);
    return 1;
  }
  // For COUNT 0 the text is empty and 0 == 0 holds, so an empty file counts as written.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands first so that it runs even after a short write; it also reports errors in
  // flushing buffered bytes.
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "make_questions: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
