// A fixed line of a page, turned by the compiler into the bytes that reach
// the file: every '\n' already CR LF, "%%" already '%', constants already
// written in, and the line cut into runs of bytes around the values that only
// the run knows. Writing such a line costs a copy of known length; nothing is
// scanned or interpreted while the pages are made.
//
//   out.print(PAGE_LINE("    <td width=\"%d\"> \n", kNumberCellWidth));
//   out.print(PAGE_LINE("      <p align=\"center\">%03d</p>\n"), record.q_number);
//
// A line may hold these conversions:
//   "%s"    a zero-terminated text (const char*), line ends translated, or
//           a text of known length (std::string_view) that holds a line
//           end, if at all, only as its last character, which is written as
//           CR LF: a field of a record is such a text, since a piece of the
//           question file ends at its first line end, and so is a page
//           name. Its bytes are copied without a search. Or a PageLink,
//           which is written as the name of the page it links to, or a
//           PageFileName formed before, written as it stands, or a Field of
//           a record, read when the line is written.
//   "%c"    one character (char), a line end translated
//   "%03d"  a number (int), at least three characters, zero-filled, a minus
//           sign counted in the width
//   "%d"    a number (int), as few characters as it needs
// Either PAGE_LINE is given one constant for each conversion after the text
// (a constant int or text; no character), which the compiler writes in, or
// TextOut::print is given one value for each, in order. Any other
// conversion, or a constant or value of the wrong type or number, does not
// compile. Lines between two values of the run are joined with page_lines()
// (below), so that they too cost one copy.
#ifndef VELMORA_LIB_PAGES_PAGE_LINE_H_
#define VELMORA_LIB_PAGES_PAGE_LINE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lib/base/decimal.h"
#include "lib/base/page_name.h"

namespace velmora {

enum class Conversion { kNone, kText, kCharacter, kZeroFilled, kDecimal };

// What a page shows for a field that the record lacks.
inline constexpr std::string_view kAbsentField = "(null)";

// A field of a record, as a page writes it for "%s": its text, or
// kAbsentField when the record lacks it (its std::string_view has no data).
// TextOut reads the field when it writes the line, rather than being handed
// a copy of each field before, which a line of many fields would have to
// keep on the stack.
struct Field {
  const std::string_view* text;
};

// A link to the kind page of number, as a page writes it for "%s": TextOut
// makes its name with page_file_name.
struct PageLink {
  std::int32_t number = 0;
  char kind = kQuestionPage;
};

// The bytes of a page line and where the run's values go: run k of bytes is
// [run_start[k], run_start[k + 1]), and conversion k comes after run k. The
// arrays have one element more than they need, so that none is empty.
template <std::size_t Bytes, std::size_t Conversions>
struct CompiledLine {
  static constexpr std::size_t kBytes = Bytes;
  static constexpr std::size_t kConversions = Conversions;
  char bytes[Bytes + 1] = {};
  std::size_t run_start[Conversions + 2] = {};
  Conversion conversions[Conversions + 1] = {};
};

namespace page_line_detail {

// One constant given to PAGE_LINE: a number or a text, or neither when it
// was of another type.
struct Constant {
  Conversion kind = Conversion::kNone;  // kDecimal for a number
  int number = 0;
  const char* text = nullptr;
};

template <typename Value>
constexpr Constant constant_of(Value value) {
  if constexpr (std::is_same_v<Value, int>) return {Conversion::kDecimal, value, nullptr};
  if constexpr (std::is_same_v<Value, const char*> || std::is_same_v<Value, char*>) {
    return {Conversion::kText, 0, value};
  }
  return {};
}

template <std::size_t Count>
struct Constants {
  static constexpr std::size_t kCount = Count;
  Constant values[Count + 1] = {};
};

template <std::size_t N, typename... Values>
constexpr const char (&text_of(const char (&text)[N], Values... /*constants*/))[N] {
  return text;
}

template <typename Text, typename... Values>
constexpr Constants<sizeof...(Values)> constants_of(const Text& /*text*/, Values... values) {
  return {{constant_of(values)..., Constant{}}};
}

// What the '%' at text[at] starts, and its length; kNone for "%%" and for
// any conversion that a page line may not hold.
struct Directive {
  Conversion conversion = Conversion::kNone;
  std::size_t length = 0;
};

template <std::size_t N>
constexpr Directive directive_at(const char (&text)[N], std::size_t at) {
  const char next = text[at + 1];  // at most the terminating zero
  if (next == 's') return {Conversion::kText, 2};
  if (next == 'c') return {Conversion::kCharacter, 2};
  if (next == 'd') return {Conversion::kDecimal, 2};
  if (next == '0' && at + 3 < N && text[at + 2] == '3' && text[at + 3] == 'd') return {Conversion::kZeroFilled, 4};
  return {};
}

// Whether constant can fill conversion.
constexpr bool fits(const Constant& constant, Conversion conversion) {
  if (conversion == Conversion::kText) return constant.kind == Conversion::kText;
  if (conversion == Conversion::kDecimal || conversion == Conversion::kZeroFilled) {
    return constant.kind == Conversion::kDecimal;
  }
  return false;
}

// Writes what constant puts in place of conversion at line[used], when line
// is not null, and returns how many bytes that is. The constant fits.
constexpr std::size_t write_constant(const Constant& constant, Conversion conversion, char* line) {
  std::size_t length = 0;
  if (conversion == Conversion::kText) {
    for (const char* c = constant.text; *c != '\0'; ++c) {
      if (*c == '\n') {
        if (line != nullptr) line[length] = '\r';
        ++length;
      }
      if (line != nullptr) line[length] = *c;
      ++length;
    }
    return length;
  }
  char digits[kDecimalSize] = {};
  length = format_decimal(constant.number, conversion == Conversion::kZeroFilled ? kZeroFilledWidth : 1, digits);
  for (std::size_t d = 0; line != nullptr && d < length; ++d) line[d] = digits[d];
  return length;
}

// What compiling text with its constants takes.
struct Shape {
  std::size_t bytes = 0;
  std::size_t conversions = 0;  // those left to the run
  bool well_formed = true;      // only the conversions a page line may hold
  bool constants_fit = true;    // none, or one constant that fits each conversion
};

// Compiles text into line, or only measures it when line is null.
template <std::size_t N, std::size_t Count>
constexpr Shape compile_into(const char (&text)[N], const Constants<Count>& constants, char* bytes,
                             std::size_t* run_start, Conversion* conversions) {
  Shape shape;
  std::size_t constant = 0;
  const auto put = [&](char c) {
    if (bytes != nullptr) bytes[shape.bytes] = c;
    ++shape.bytes;
  };
  for (std::size_t at = 0; at + 1 < N; ++at) {
    if (text[at] == '\n') {
      put('\r');
      put('\n');
    } else if (text[at] != '%') {
      put(text[at]);
    } else if (text[at + 1] == '%') {
      put('%');
      ++at;
    } else if (const Directive directive = directive_at(text, at); directive.conversion == Conversion::kNone) {
      shape.well_formed = false;
    } else {
      if (Count == 0) {
        if (conversions != nullptr) {
          conversions[shape.conversions] = directive.conversion;
          run_start[shape.conversions + 1] = shape.bytes;
        }
        ++shape.conversions;
      } else if (constant < Count && fits(constants.values[constant], directive.conversion)) {
        shape.bytes += write_constant(constants.values[constant], directive.conversion,
                                      bytes == nullptr ? nullptr : bytes + shape.bytes);
        ++constant;
      } else {
        shape.constants_fit = false;
      }
      at += directive.length - 1;
    }
  }
  if (constant != Count) shape.constants_fit = false;
  if (run_start != nullptr) run_start[shape.conversions + 1] = shape.bytes;
  return shape;
}

template <std::size_t N, std::size_t Count>
constexpr Shape shape_of(const char (&text)[N], const Constants<Count>& constants) {
  return compile_into(text, constants, nullptr, nullptr, nullptr);
}

template <std::size_t Bytes, std::size_t Conversions, std::size_t N, std::size_t Count>
constexpr CompiledLine<Bytes, Conversions> compile(const char (&text)[N], const Constants<Count>& constants) {
  CompiledLine<Bytes, Conversions> line;
  compile_into(text, constants, line.bytes, line.run_start, line.conversions);
  return line;
}

// The compiled lines one after the other as one line: the last run of each
// and the first of the next become one run, so that they are one copy.
template <std::size_t Bytes, std::size_t Conversions, typename... Lines>
constexpr CompiledLine<Bytes, Conversions> join(const Lines&... lines) {
  CompiledLine<Bytes, Conversions> joined;
  std::size_t bytes = 0;
  std::size_t conversions = 0;
  const auto append = [&](const auto& line) {
    using Line = std::decay_t<decltype(line)>;
    for (std::size_t b = 0; b < Line::kBytes; ++b) joined.bytes[bytes + b] = line.bytes[b];
    for (std::size_t k = 0; k < Line::kConversions; ++k) {
      joined.conversions[conversions + k] = line.conversions[k];
      joined.run_start[conversions + k + 1] = bytes + line.run_start[k + 1];
    }
    bytes += Line::kBytes;
    conversions += Line::kConversions;
  };
  (append(lines), ...);
  joined.run_start[conversions + 1] = bytes;
  return joined;
}

// The conversions that a value of type Value fills.
template <typename Value>
constexpr bool fills(Conversion conversion) {
  using T = std::decay_t<Value>;
  switch (conversion) {
    case Conversion::kText:
      return std::is_same_v<T, const char*> || std::is_same_v<T, char*> || std::is_same_v<T, std::string_view> ||
             std::is_same_v<T, PageLink> || std::is_same_v<T, PageFileName> || std::is_same_v<T, Field>;
    case Conversion::kCharacter: return std::is_same_v<T, char>;
    case Conversion::kZeroFilled:
    case Conversion::kDecimal: return std::is_same_v<T, int> || std::is_same_v<T, std::int32_t>;
    default: return false;
  }
}

template <typename... Values, typename Line, std::size_t... K>
constexpr bool fills_each(const Line& line, std::index_sequence<K...> /*conversions*/) {
  return (fills<Values>(line.conversions[K]) && ... && true);
}

// Whether the values fill the line's conversions, one each and in order.
template <typename... Values, std::size_t Bytes, std::size_t Conversions>
constexpr bool takes(const CompiledLine<Bytes, Conversions>& line) {
  if constexpr (sizeof...(Values) != Conversions) {
    return false;
  } else {
    return fills_each<Values...>(line, std::index_sequence_for<Values...>{});
  }
}

}  // namespace page_line_detail

// A page line whose text and constants Source gives; made by PAGE_LINE,
// which gives every line a type of its own so that it is compiled once.
template <typename Source>
struct PageLine {
  static constexpr auto kConstants = Source::constants();
  static constexpr page_line_detail::Shape kShape = page_line_detail::shape_of(Source::text(), kConstants);
  static_assert(kShape.well_formed, "a page line holds only the conversions %s, %c, %03d, %d and %%");
  static_assert(kShape.constants_fit,
                "PAGE_LINE takes no constants or one for each conversion, in order: an int for %d or %03d, "
                "a const char* for %s");
  static constexpr CompiledLine<kShape.bytes, kShape.conversions> kLine =
      page_line_detail::compile<kShape.bytes, kShape.conversions>(Source::text(), kConstants);
};

template <typename... Lines>
struct PageLines;

namespace page_line_detail {

// Whether Line is a line that page_lines() can join.
template <typename Line>
struct is_page_line : std::false_type {};
template <typename Source>
struct is_page_line<PageLine<Source>> : std::true_type {};
template <typename... Lines>
struct is_page_line<PageLines<Lines...>> : std::true_type {};

}  // namespace page_line_detail

// Page lines that no value of the run separates, written as one: made by
// page_lines() of PageLine and PageLines values, printed with the values for
// all their conversions in order.
template <typename... Lines>
struct PageLines {
  static constexpr std::size_t kBytes = (Lines::kLine.kBytes + ...);
  static constexpr std::size_t kConversions = (Lines::kLine.kConversions + ...);
  static constexpr CompiledLine<kBytes, kConversions> kLine =
      page_line_detail::join<kBytes, kConversions>(Lines::kLine...);
};

// The lines, each written with PAGE_LINE on a line of its own, or lines
// joined before, as one page line: TextOut::print then copies the bytes
// between two values in one step, however many lines they span.
//
//   out.print(page_lines(PAGE_LINE("    </td>\n"),
//                        PAGE_LINE("    <td width=\"%d\"> \n", kTextCellWidth),
//                        PAGE_LINE("      <p>%s</p>\n")),
//             choice);
template <typename... Lines>
constexpr PageLines<Lines...> page_lines(Lines... /*lines*/) {
  static_assert(sizeof...(Lines) > 0 && (page_line_detail::is_page_line<Lines>::value && ...),
                "page_lines joins one or more lines made by PAGE_LINE or page_lines");
  return {};
}

}  // namespace velmora

// The page line of a string literal, with the constants for its conversions
// if it has them, for TextOut::print.
#define PAGE_LINE(...)                                                                                   \
  ([] {                                                                                                  \
    struct Source {                                                                                      \
      static constexpr decltype(velmora::page_line_detail::text_of(__VA_ARGS__)) text() {                \
        return velmora::page_line_detail::text_of(__VA_ARGS__);                                          \
      }                                                                                                  \
      static constexpr auto constants() { return velmora::page_line_detail::constants_of(__VA_ARGS__); } \
    };                                                                                                   \
    return velmora::PageLine<Source>();                                                                  \
  }())

#endif  // VELMORA_LIB_PAGES_PAGE_LINE_H_
