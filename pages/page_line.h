// A fixed line of a page, turned by the compiler into the bytes that reach
// the file: every '\n' already CR LF, "%%" already '%', the layout numbers
// already written in, and the line cut into runs of bytes around the values
// that only the run knows. Writing such a line costs a copy of known length;
// nothing is scanned or interpreted while the pages are made.
//
//   out.print(PAGE_LINE("    <td width=\"%d\"> \n", kNumberCellWidth));
//   out.print(PAGE_LINE("      <p align=\"center\">%03d</p>\n"), record.q_number);
//
// PAGE_LINE takes the line's text and then one constant int for each "%d",
// which it writes in as "%d" does. TextOut::print takes the line and then one
// value for each of the other conversions, in order:
//   "%s"    a zero-terminated text (const char*), line ends translated
//   "%c"    one character (char)
//   "%03d"  a number (int), at least three characters, zero-filled, a minus
//           sign counted in the width
// Any other conversion, or a constant or value of the wrong type or number,
// does not compile.
#ifndef VELMORA_PAGES_PAGE_LINE_H_
#define VELMORA_PAGES_PAGE_LINE_H_

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "pages/decimal.h"

namespace velmora {

enum class Conversion { kText, kCharacter, kZeroFilled, kNone };

// The bytes of a page line and where the run's values go: run k of bytes is
// [run_start[k], run_start[k + 1]), and conversion k comes after run k. The
// arrays have one element more than they need, so that none is empty.
template <std::size_t Bytes, std::size_t Conversions>
struct CompiledLine {
  char bytes[Bytes + 1] = {};
  std::size_t run_start[Conversions + 2] = {};
  Conversion conversions[Conversions + 1] = {};
};

namespace page_line_detail {

// The constants given to PAGE_LINE after the text, for its "%d"s.
template <std::size_t Count>
struct Constants {
  static constexpr std::size_t kCount = Count;
  int values[Count + 1] = {};
  bool all_int = true;
};

template <std::size_t N, typename... Numbers>
constexpr const char (&text_of(const char (&text)[N], Numbers... /*constants*/))[N] {
  return text;
}

template <typename Text, typename... Numbers>
constexpr Constants<sizeof...(Numbers)> constants_of(const Text& /*text*/, Numbers... numbers) {
  Constants<sizeof...(Numbers)> constants{{static_cast<int>(numbers)..., 0}, true};
  constants.all_int = (std::is_same_v<Numbers, int> && ...);
  return constants;
}

// What the '%' at text[at] starts: its length (0 when it is none of those a
// page line may hold; "%%" is not a conversion) and what it takes.
struct Directive {
  std::size_t length = 0;
  bool constant = false;  // "%d", filled from the constants
  Conversion conversion = Conversion::kNone;
};

template <std::size_t N>
constexpr Directive directive_at(const char (&text)[N], std::size_t at) {
  const char next = text[at + 1];  // at most the terminating zero
  if (next == 's') return {2, false, Conversion::kText};
  if (next == 'c') return {2, false, Conversion::kCharacter};
  if (next == 'd') return {2, true, Conversion::kNone};
  if (next == '0' && at + 3 < N && text[at + 2] == '3' && text[at + 3] == 'd') {
    return {4, false, Conversion::kZeroFilled};
  }
  return {};
}

// What compiling text with its constants takes.
struct Shape {
  std::size_t bytes = 0;
  std::size_t conversions = 0;
  std::size_t constants = 0;
  bool well_formed = true;
};

template <std::size_t N, std::size_t Count>
constexpr Shape shape_of(const char (&text)[N], const Constants<Count>& constants) {
  Shape shape;
  for (std::size_t at = 0; at + 1 < N; ++at) {
    if (text[at] == '\n') {
      shape.bytes += 2;
    } else if (text[at] != '%') {
      ++shape.bytes;
    } else if (text[at + 1] == '%') {
      ++shape.bytes;
      ++at;
    } else if (const Directive directive = directive_at(text, at); directive.length == 0) {
      shape.well_formed = false;
    } else {
      if (directive.constant) {
        char digits[kDecimalSize] = {};
        if (shape.constants < Count) shape.bytes += format_decimal(constants.values[shape.constants], 1, digits);
        ++shape.constants;
      } else {
        ++shape.conversions;
      }
      at += directive.length - 1;
    }
  }
  return shape;
}

template <std::size_t Bytes, std::size_t Conversions, std::size_t N, std::size_t Count>
constexpr CompiledLine<Bytes, Conversions> compile(const char (&text)[N], const Constants<Count>& constants) {
  CompiledLine<Bytes, Conversions> line;
  std::size_t used = 0;
  std::size_t k = 0;
  std::size_t constant = 0;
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
      const Directive directive = directive_at(text, at);
      if (directive.constant) {
        char digits[kDecimalSize] = {};
        const std::size_t length = format_decimal(constants.values[constant++], 1, digits);
        for (std::size_t d = 0; d < length; ++d) line.bytes[used++] = digits[d];
      } else {
        line.conversions[k++] = directive.conversion;
        line.run_start[k] = used;
      }
      at += directive.length - 1;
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

// Whether the values fill the line's conversions, one each and in order.
template <typename... Values, std::size_t Bytes, std::size_t Conversions>
constexpr bool takes(const CompiledLine<Bytes, Conversions>& line) {
  if (sizeof...(Values) != Conversions) return false;
  const Conversion given[] = {conversion_for<Values>()..., Conversion::kNone};
  for (std::size_t k = 0; k < Conversions; ++k) {
    if (given[k] != line.conversions[k]) return false;
  }
  return true;
}

}  // namespace page_line_detail

// A page line whose text and constants Source gives; made by PAGE_LINE,
// which gives every line a type of its own so that it is compiled once.
template <typename Source>
struct PageLine {
  static constexpr auto kConstants = Source::constants();
  static constexpr page_line_detail::Shape kShape = page_line_detail::shape_of(Source::text(), kConstants);
  static_assert(kShape.well_formed, "a page line holds only the conversions %s, %c, %03d, %d and %%");
  static_assert(kShape.constants == kConstants.kCount && kConstants.all_int,
                "PAGE_LINE takes one constant int for each %d of its text, and no other");
  static constexpr CompiledLine<kShape.bytes, kShape.conversions> kLine =
      page_line_detail::compile<kShape.bytes, kShape.conversions>(Source::text(), kConstants);
};

}  // namespace velmora

// The page line of a string literal and the constants for its "%d"s, for
// TextOut::print.
#define PAGE_LINE(...)                                                                   \
  ([] {                                                                                  \
    struct Source {                                                                      \
      static constexpr decltype(velmora::page_line_detail::text_of(__VA_ARGS__)) text() { \
        return velmora::page_line_detail::text_of(__VA_ARGS__);                          \
      }                                                                                  \
      static constexpr auto constants() { return velmora::page_line_detail::constants_of(__VA_ARGS__); } \
    };                                                                                   \
    return velmora::PageLine<Source>();                                                  \
  }())

#endif  // VELMORA_PAGES_PAGE_LINE_H_
