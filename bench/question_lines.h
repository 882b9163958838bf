// Made-up question files for the benchmarks: realistic lines, the same bytes
// on every run, so that figures from different days can be compared.
#ifndef VELMORA_BENCH_QUESTION_LINES_H_
#define VELMORA_BENCH_QUESTION_LINES_H_

#include <cstddef>
#include <string>

namespace velmora_bench {

// Every generated line, CR LF included, is this many bytes or more ...
constexpr std::size_t kShortestLine = 150;
// ... and at most this many, so that each line is one piece of the page pass.
constexpr std::size_t kLongestLine = 290;

// The text of a question file of count lines numbered 1 to count, each
// "N//question//A//B//C//D//(X) answer//note" with its note in Shift_JIS
// and a CR LF line end. The same count always gives the same bytes.
std::string question_file(int count);

}  // namespace velmora_bench

#endif  // VELMORA_BENCH_QUESTION_LINES_H_
