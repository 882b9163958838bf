// A fixed line of a page, turned by the compiler into the bytes that reach
// the file: every '\n' already CR LF, "%%" already '%', and the line cut into
// runs of bytes around its conversions. Writing such a line costs a copy of
// known length; nothing is scanned or interpreted while the pages are made.
//
//   out.print(PAGE_LINE("      <p align=\"center\">%03d</p>\n"), record.q_number);
//
// A line may hold only these conversions, each of them taking one value:
//   "%s"    a zero-terminated text (const char*), line ends translated
//   "%c"    one character (char)
//   "%03d"  a number (int), at least three characters, zero-filled, a minus
//           sign counted in the width
//   "%d"    a number (int), as few characters as it needs
// Any other conversion, or a value of the wrong type or number, does not
// compile.
#ifndef VELMORA_PAGES_PAGE_LINE_H_
#define VELMORA_PAGES_PAGE_LINE_H_

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace velmora {

enum class Conversion { kText, kCharacter, kZeroFilled, kDecimal, kNone };

// The bytes of a page line and where its conversions go: run k of bytes is
// [run_start[k], run_start[k + 1]), and conversion k comes after run k. The
// arrays have one element more than they need, so that none is empty.
template <std::size_t Bytes, std::size_t Conversions>
struct CompiledLine {
  char bytes[Bytes + 1] = {};
  std::size_t run_start[Conversions + 2] = {};
  Conversion conversions[Conversions + 1] = {};
};

namespace page_line_detail {

// The length of the conversion at text[at], a '%', or 0 when it is none of
// those a page line may hold. "%%" is not a conversion.
template <std::size_t N>
constexpr std::size_t conversion_length(const char (&text)[N], std::size_t at) {
  const char next = text[at + 1];  // at most the terminating zero
  if (next == 's' || next == 'c' || next == 'd') return 2;
  if (next == '0' && at + 3 < N && text[at + 2] == '3' && text[at + 3] == 'd') return 4;
  return 0;
}

template <std::size_t N>
constexpr Conversion conversion_at(const char (&text)[N], std::size_t at) {
  switch (text[at + 1]) {
    case 's': return Conversion::kText;
    case 'c': return Conversion::kCharacter;
    case 'd': return Conversion::kDecimal;
    default: return Conversion::kZeroFilled;
  }
}

// What compiling text takes: the bytes it becomes and its conversions.
struct Shape {
  std::size_t bytes = 0;
  std::size_t conversions = 0;
  bool well_formed = true;
};

template <std::size_t N>
constexpr Shape shape_of(const char (&text)[N]) {
  Shape shape;
  for (std::size_t at = 0; at + 1 < N; ++at) {
    if (text[at] == '\n') {
      shape.bytes += 2;
    } else if (text[at] != '%') {
      ++shape.bytes;
    } else if (text[at + 1] == '%') {
      ++shape.bytes;
      ++at;
    } else if (const std::size_t length = conversion_length(text, at); length != 0) {
      ++shape.conversions;
      at += length - 1;
    } else {
      shape.well_formed = false;
    }
  }
  return shape;
}

template <std::size_t Bytes, std::size_t Conversions, std::size_t N>
constexpr CompiledLine<Bytes, Conversions> compile(const char (&text)[N]) {
  CompiledLine<Bytes, Conversions> line;
  std::size_t used = 0;
  std::size_t k = 0;
  for (std::size_t at = 0; at + 1 < N; ++at) {
    if (text[at] == '\n') {
      line.bytes[used++] = '\r';
      line.bytes[used++] = '\n';
    } else if (text[at] != '%') {
      line.bytes[used++] = text[at];
    } else if (text[at + 1] == '%') {
      line.bytes[used++] = '%';
      ++at;
    } else {
      line.conversions[k++] = conversion_at(text, at);
      line.run_start[k] = used;
      at += conversion_length(text, at) - 1;
    }
  }
  line.run_start[k + 1] = used;
  return line;
}

// The conversion that a value of type Value fills.
template <typename Value>
constexpr Conversion conversion_for() {
  using T = std::decay_t<Value>;
  if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) return Conversion::kText;
  if constexpr (std::is_same_v<T, char>) return Conversion::kCharacter;
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int32_t>) return Conversion::kZeroFilled;
  return Conversion::kNone;
}

// Whether the values fill the conversions, one each and in order; a number
// fills "%03d" and "%d" alike.
template <typename... Values, std::size_t Bytes, std::size_t Conversions>
constexpr bool takes(const CompiledLine<Bytes, Conversions>& line) {
  if (sizeof...(Values) != Conversions) return false;
  const Conversion given[] = {conversion_for<Values>()..., Conversion::kNone};
  for (std::size_t k = 0; k < Conversions; ++k) {
    const Conversion wanted = line.conversions[k] == Conversion::kDecimal ? Conversion::kZeroFilled
                                                                          : line.conversions[k];
    if (given[k] != wanted) return false;
  }
  return true;
}

}  // namespace page_line_detail

// A page line whose text Source::text() returns; made by PAGE_LINE, which
// gives every line a type of its own so that it is compiled once.
template <typename Source>
struct PageLine {
  static constexpr page_line_detail::Shape kShape = page_line_detail::shape_of(Source::text());
  static_assert(kShape.well_formed, "a page line holds only the conversions %s, %c, %03d, %d and %%");
  static constexpr CompiledLine<kShape.bytes, kShape.conversions> kLine =
      page_line_detail::compile<kShape.bytes, kShape.conversions>(Source::text());
};

}  // namespace velmora

// The page line of a string literal, for TextOut::print.
#define PAGE_LINE(literal)                                        \
  ([] {                                                           \
    struct Source {                                               \
      static constexpr decltype(literal) text() { return literal; } \
    };                                                            \
    return velmora::PageLine<Source>();                           \
  }())

#endif  // VELMORA_PAGES_PAGE_LINE_H_
