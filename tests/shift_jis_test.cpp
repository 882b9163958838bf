// Recognising UTF-8 and UTF-16 question files and converting them to
// Shift_JIS. Every expected byte below is CP932 as Windows writes it.
#include "lib/encoding/shift_jis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace velmora {
namespace {

using std::string_literals::operator""s;

// The text is a std::string because the UTF-16 cases hold zero bytes. Their literals take the s
// suffix, since a plain literal turned into a string would end at its first zero.
struct RecogniseCase {
  const char* name;
  std::string text;
  TextEncoding expected;
};

// Checks recognise_encoding on whole texts. A byte order mark settles the answer even when the
// rest is malformed, while a text without one has to be well-formed to its end, or to its first
// Ctrl-Z, to count as UTF-8 or UTF-16.
TEST(RecogniseEncodingTest, FollowsTheCheckersRule) {
  // Several literals are split in two because an escape swallows the digits after it: "\xBF1"
  // would be read as one hex escape and "\01" as one octal one. Keep the split when adding a case
  // whose next character is a digit or a letter from a to f.
  const RecogniseCase cases[] = {
      {"empty", "", TextEncoding::kShiftJis},
      {"ASCII only", "1//a//b\r\n2//c//d\r\n", TextEncoding::kShiftJis},
      {"UTF-8 mark", "\xEF\xBB\xBF" "1//a\r\n", TextEncoding::kUtf8},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", TextEncoding::kUtf8},
      {"UTF-8 Japanese", "1//a\r\n2//\xE6\x99\x82\xE5\x88\xB6\r\n", TextEncoding::kUtf8},
      {"Shift_JIS Japanese", "1//\x8E\x9E\x90\xA7\r\n", TextEncoding::kShiftJis},
      // C3 BD is "ý" in UTF-8 and two half-width katakana in Shift_JIS.
      {"two-byte UTF-8 that is Shift_JIS too", "1//\xC3\xBD\r\n", TextEncoding::kShiftJis},
      {"two-byte UTF-8 that is no Shift_JIS", "1//caf\xC3\xA9\x80\r\n", TextEncoding::kShiftJis},
      {"the first line with non-ASCII decides", "1//\x8E\x9E\r\n2//\xE6\x99\x82\r\n", TextEncoding::kShiftJis},
      {"nothing after a Ctrl-Z counts", "1//a\x1A\xE6\x99\x82\r\n", TextEncoding::kShiftJis},
      {"UTF-16LE mark", "\xFF\xFE" "1\0"s, TextEncoding::kUtf16LittleEndian},
      {"UTF-16BE mark", "\xFE\xFF\0" "1"s, TextEncoding::kUtf16BigEndian},
      // Without a mark, by its first two characters: ASCII, each with a zero.
      {"UTF-16LE without a mark", "1\0/\0/\0"s, TextEncoding::kUtf16LittleEndian},
      {"UTF-16BE without a mark", "\0" "1\0/"s, TextEncoding::kUtf16BigEndian},
      {"one ASCII character and a zero", "1\0\x82\xA0"s, TextEncoding::kShiftJis},
      // Without a mark, only a text well-formed throughout is converted;
      // anything else is read as its bytes are, as Shift_JIS.
      {"UTF-8 cut short at the end", "5 // \xF4", TextEncoding::kShiftJis},
      {"a UTF-8 line, then a Shift_JIS one", "1//\xE6\x99\x82\r\n2//\x8E\x9E\x90\xA7\r\n", TextEncoding::kShiftJis},
      {"UTF-8 and a stray byte", "1//\xE6\x99\x82\r\n2//a\xFF\r\n", TextEncoding::kShiftJis},
      {"UTF-8 with a stray byte after a Ctrl-Z", "1//\xE6\x99\x82\x1A\xFF", TextEncoding::kUtf8},
      {"UTF-8 mark and a stray byte", "\xEF\xBB\xBF" "1//\xFF\r\n", TextEncoding::kUtf8},
      {"UTF-16LE without a mark, odd length", "1\0/\0/"s, TextEncoding::kShiftJis},
      {"UTF-16LE without a mark, lone surrogate", "1\0/\0\x00\xD8"s, TextEncoding::kShiftJis},
      {"UTF-16LE mark, odd length", "\xFF\xFE" "1\0/"s, TextEncoding::kUtf16LittleEndian},
  };
  // The size is passed along with the pointer, so zero bytes inside a text are part of what is
  // examined.
  for (const auto& c : cases)
    EXPECT_EQ(recognise_encoding(c.text.data(), c.text.size()), c.expected) << c.name;
}

// Sets guess_encoding apart from recognise_encoding: the guess stops at the first line that holds
// non-ASCII bytes and does not mind what follows.
TEST(RecogniseEncodingTest, GuessIsTheFirstLinesRule) {
  const std::string text = "1//\xE6\x99\x82\r\n2//\x8E\x9E\x90\xA7\r\n";
  EXPECT_EQ(guess_encoding(text.data(), text.size()), TextEncoding::kUtf8);
  // The sixth byte, F4, opens a four-byte character that has no more bytes. That is enough for the
  // guess, though the full check refuses it.
  EXPECT_EQ(guess_encoding("5 // \xF4", 6), TextEncoding::kUtf8);
}

// The guess refused for a text that breaks off tells where; a guess taken,
// even of a text with a byte order mark and a stray byte, tells nothing.
TEST(RecogniseEncodingTest, TellsWhereARefusedGuessBreaksOff) {
  const std::string cut_short = "1//a\r\n5 // \xF4";
  ShiftJisConversion broken;
  // The answer falls back to Shift_JIS, and the optional third argument receives the reason why
  // UTF-8 was given up.
  EXPECT_EQ(recognise_encoding(cut_short.data(), cut_short.size(), &broken), TextEncoding::kShiftJis);
  EXPECT_EQ(broken.fault, ConversionFault::kInvalidUtf8);
  EXPECT_EQ(broken.byte, 0xF4);
  EXPECT_EQ(broken.line, 2);
  const std::string marked = "\xEF\xBB\xBF" "1//\xFF\r\n";
  ShiftJisConversion untouched;
  // The mark makes UTF-8 the answer in spite of the FF, so no guess was refused and the fault has
  // to read kNone afterwards.
  EXPECT_EQ(recognise_encoding(marked.data(), marked.size(), &untouched), TextEncoding::kUtf8);
  EXPECT_EQ(untouched.fault, ConversionFault::kNone);
}

// Which of the last two fields counts depends on the fault; the other is left at 0 and is not
// compared.
struct MalformedCase {
  const char* name;
  TextEncoding encoding;
  std::string text;
  ConversionFault fault;
  long long line;
  unsigned byte;        // kInvalidUtf8
  char32_t code_point;  // kInvalidUtf16
};

// Checks find_malformed, which is told the encoding and looks for the first place that breaks its
// rules. Lines count from 1, and both CR LF and a lone LF end one.
TEST(FindMalformedTest, NamesTheFirstFaultAndItsLine) {
  // In the surrogate case the bytes 00 D8 are the little-endian unit D800, and the unit after it
  // is the digit 2 instead of a low surrogate. In the odd-length case the fifth byte is half a
  // unit, so there is no code point to name and 0 is expected.
  const MalformedCase cases[] = {
      {"Shift_JIS is always well-formed", TextEncoding::kShiftJis, "\xF4\xFF", ConversionFault::kNone, 0, 0, 0},
      {"UTF-8 throughout", TextEncoding::kUtf8, "1//\xE6\x99\x82\r\n2//\xF0\x9F\x98\x80\r\n",
       ConversionFault::kNone, 0, 0, 0},
      {"UTF-8 cut short at the end", TextEncoding::kUtf8, "5 // \xF4", ConversionFault::kInvalidUtf8, 1, 0xF4, 0},
      {"Shift_JIS on line 3", TextEncoding::kUtf8, "1//\xE6\x99\x82\r\n2//a\n3//\x8E\x9E\r\n",
       ConversionFault::kInvalidUtf8, 3, 0x8E, 0},
      {"nothing after a Ctrl-Z counts", TextEncoding::kUtf8, "1//a\x1A\xFF", ConversionFault::kNone, 0, 0, 0},
      {"UTF-16 with a lone high surrogate on line 2", TextEncoding::kUtf16LittleEndian,
       "1\0\n\0\x00\xD8"s "2\0"s, ConversionFault::kInvalidUtf16, 2, 0, 0xD800},
      {"UTF-16 with an odd last byte", TextEncoding::kUtf16BigEndian, "\0" "1\0/\0"s,
       ConversionFault::kInvalidUtf16, 1, 0, 0},
  };
  for (const auto& c : cases) {
    const ShiftJisConversion found = find_malformed(c.encoding, c.text.data(), c.text.size());
    EXPECT_EQ(found.fault, c.fault) << c.name;
    // Without a fault the line and the character mean nothing, so only the fault itself is
    // compared.
    if (c.fault == ConversionFault::kNone) continue;
    EXPECT_EQ(found.line, c.line) << c.name;
    if (c.fault == ConversionFault::kInvalidUtf8) {
      EXPECT_EQ(found.byte, c.byte) << c.name;
    } else {
      // The table has just two kinds of fault, so what is left here is kInvalidUtf16. A case with
      // a third kind would need a branch of its own.
      EXPECT_EQ(found.code_point, c.code_point) << c.name;
    }
  }
}

// Checks the choice between the two byte orders alone. A mark decides if there is one; otherwise
// the place of the zero does, as 00 31 is a big-endian "1" and 31 00 a little-endian one. An empty
// text gives little-endian.
TEST(RecogniseEncodingTest, Utf16ByteOrder) {
  EXPECT_EQ(utf16_byte_order("\xFE\xFF\0" "1", 4), TextEncoding::kUtf16BigEndian);
  EXPECT_EQ(utf16_byte_order("\xFF\xFE" "1\0", 4), TextEncoding::kUtf16LittleEndian);
  EXPECT_EQ(utf16_byte_order("\0" "1\0/", 4), TextEncoding::kUtf16BigEndian);
  EXPECT_EQ(utf16_byte_order("1\0/\0", 4), TextEncoding::kUtf16LittleEndian);
  EXPECT_EQ(utf16_byte_order("", 0), TextEncoding::kUtf16LittleEndian);
}

// Both byte orders share the name UTF-16, so code that has to tell them apart cannot go by this
// name.
TEST(EncodingNameTest, NamesAsEditorsDo) {
  EXPECT_STREQ(encoding_name(TextEncoding::kShiftJis), "Shift_JIS");
  EXPECT_STREQ(encoding_name(TextEncoding::kUtf8), "UTF-8");
  EXPECT_STREQ(encoding_name(TextEncoding::kUtf16LittleEndian), "UTF-16");
  EXPECT_STREQ(encoding_name(TextEncoding::kUtf16BigEndian), "UTF-16");
}

// Converts text into a buffer of its own size, which always suffices.
ShiftJisConversion convert(TextEncoding from, const std::string& text, std::string* out) {
  // The buffer is exactly as long as the input, so a conversion that needed more room than its
  // source would show up as kNoRoom in the tests that use this helper.
  out->assign(text.size(), '\0');
  const ShiftJisConversion result = convert_to_shift_jis(from, text.data(), text.size(), out->data(), out->size());
  // Cuts off the unused end. After a fault this leaves just the text converted before it, which
  // the refusal cases compare.
  out->resize(result.size);
  return result;
}

// UTF-16 of the given code units, in either byte order.
std::string utf16(const std::vector<char16_t>& units, bool big_endian) {
  // Takes code units instead of characters, so a case can hold half of a surrogate pair. For
  // example, 0x3042 becomes 42 30 in little-endian order and 30 42 in big-endian order.
  std::string text;
  for (const char16_t u : units) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    // The braces matter: they make a string of these two characters, where parentheses would ask
    // for a count and a fill character. The string also keeps a zero byte, which the high half of
    // an ASCII unit is.
    text += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return text;
}

// Holds a conversion that must succeed; expected is the whole output, compared byte for byte.
struct ConvertCase {
  const char* name;
  TextEncoding from;
  std::string text;
  std::string expected;
};

// Checks the bytes that come out, above all where CP932 has more than one code for a character or
// where several characters share one code.
TEST(ConvertToShiftJisTest, WritesCp932) {
  // The mapping cannot be undone exactly: the full-width tilde and the wave dash both become 81
  // 60. A mark is dropped only from Unicode input, so EF BB BF given as Shift_JIS is copied like
  // other bytes. The Ctrl-Z itself is kept as the last byte, while what follows it is left out.
  const ConvertCase cases[] = {
      {"ASCII and CR LF stay", TextEncoding::kUtf8, "1//I go.//a\r\n2//b\n"s, "1//I go.//a\r\n2//b\n"s},
      {"a lone CR and a zero byte stay", TextEncoding::kUtf8, "a\rb\0c"s, "a\rb\0c"s},
      {"kana", TextEncoding::kUtf8, "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", "\x82\xA0\x82\xA2\x82\xA4"},
      {"kanji", TextEncoding::kUtf8, "\xE6\xBC\xA2\xE5\xAD\x97", "\x8A\xBF\x8E\x9A"},
      {"half-width katakana", TextEncoding::kUtf8, "\xEF\xBD\xB1", "\xB1"},
      // The three that iconv -t SHIFT_JIS refuses.
      {"full-width tilde", TextEncoding::kUtf8, "\xEF\xBD\x9E", "\x81\x60"},
      {"circled one", TextEncoding::kUtf8, "\xE2\x91\xA0", "\x87\x40"},
      {"ladder-high taka", TextEncoding::kUtf8, "\xE9\xAB\x99", "\xFB\xFC"},
      // Where several sequences read as one character: JIS X 0208 before the
      // NEC row 13, that before the IBM rows, and those before 0xED/0xEE.
      {"because: JIS X 0208, not 0x879A or 0xFA5B", TextEncoding::kUtf8, "\xE2\x88\xB5", "\x81\xE6"},
      {"roman one: NEC row 13, not 0xFA4A", TextEncoding::kUtf8, "\xE2\x85\xA0", "\x87\x54"},
      {"small roman one: IBM, not 0xEEEF", TextEncoding::kUtf8, "\xE2\x85\xB0", "\xFA\x40"},
      {"full-width not sign: JIS X 0208", TextEncoding::kUtf8, "\xEF\xBF\xA2", "\x81\xCA"},
      // What other editors write for the same looks.
      {"wave dash", TextEncoding::kUtf8, "\xE3\x80\x9C", "\x81\x60"},
      {"minus sign", TextEncoding::kUtf8, "\xE2\x88\x92", "\x81\x7C"},
      {"em dash", TextEncoding::kUtf8, "\xE2\x80\x94", "\x81\x5C"},
      {"pound sign", TextEncoding::kUtf8, "\xC2\xA3", "\x81\x92"},
      {"the UTF-8 mark is dropped", TextEncoding::kUtf8, "\xEF\xBB\xBF" "1//a", "1//a"},
      {"UTF-16LE with its mark", TextEncoding::kUtf16LittleEndian,
       utf16({0xFEFF, '1', '/', 0x3042, '\r', '\n'}, false), "1/\x82\xA0\r\n"},
      {"UTF-16BE with its mark", TextEncoding::kUtf16BigEndian,
       utf16({0xFEFF, '1', '/', 0x3042, '\r', '\n'}, true), "1/\x82\xA0\r\n"},
      {"UTF-16 without a mark", TextEncoding::kUtf16LittleEndian, utf16({'1', 0x6F22}, false), "1\x8A\xBF"},
      {"Shift_JIS is copied", TextEncoding::kShiftJis, "\xEF\xBB\xBF\x82\xA0", "\xEF\xBB\xBF\x82\xA0"},
      // Nothing after a Ctrl-Z is read, so it is not refused either.
      {"UTF-8 ends at a Ctrl-Z", TextEncoding::kUtf8, "a\r\n\x1A\xF0\x9F\x98\x80\xFF", "a\r\n\x1A"},
      {"UTF-16 ends at a Ctrl-Z", TextEncoding::kUtf16BigEndian, utf16({'a', 0x1A, 0xD83D}, true), "a\x1A"},
      {"Shift_JIS ends at a Ctrl-Z", TextEncoding::kShiftJis, "\x82\xA0\x1A\x82", "\x82\xA0\x1A"},
  };
  // The fault is compared before the text, so a failing case shows whether the conversion was
  // refused or wrote other bytes.
  for (const auto& c : cases) {
    std::string out;
    const ShiftJisConversion result = convert(c.from, c.text, &out);
    EXPECT_EQ(result.fault, ConversionFault::kNone) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

// Passes one buffer as both source and target. That works as long as the writing does not overtake
// the reading, which holds here because no character grows: the mark goes away and three-byte
// characters shrink to two.
TEST(ConvertToShiftJisTest, ConvertsInPlace) {
  std::string text = "\xEF\xBB\xBF" "1//\xE3\x81\x82\xEF\xBD\x9E//a\r\n2//\xE6\xBC\xA2\r\n";
  const ShiftJisConversion result =
      convert_to_shift_jis(TextEncoding::kUtf8, text.data(), text.size(), text.data(), text.size());
  ASSERT_EQ(result.fault, ConversionFault::kNone);
  // Only the first result.size bytes are the converted text. The string keeps its old length, and
  // what lies behind that size is no part of the result.
  EXPECT_EQ(text.substr(0, result.size), "1//\x82\xA0\x81\x60//a\r\n2//\x8A\xBF\r\n");

  // A refusal's line is that of the input, though the text before it has
  // been written over with its shorter Shift_JIS.
  std::string refused = "\xE3\x81\x82\n\xE3\x81\x82\n\xE3\x81\x82\n\xF0\x9F\x98\x80";
  const ShiftJisConversion refusal =
      convert_to_shift_jis(TextEncoding::kUtf8, refused.data(), refused.size(), refused.data(), refused.size());
  EXPECT_EQ(refusal.fault, ConversionFault::kNoShiftJisForm);
  EXPECT_EQ(refusal.line, 4);

  // Eight bytes go in and four come out: the mark vanishes, "a" and the line end shrink to one
  // byte each, and the kana stays at two.
  std::string wide = utf16({0xFEFF, 'a', 0x3042, '\n'}, false);
  const ShiftJisConversion wide_result = convert_to_shift_jis(TextEncoding::kUtf16LittleEndian, wide.data(), wide.size(),
                                                      wide.data(), wide.size());
  // The comparison below relies on the size of a finished conversion, so the test stops here on a
  // fault.
  ASSERT_EQ(wide_result.fault, ConversionFault::kNone);
  EXPECT_EQ(wide.substr(0, wide_result.size), "a\x82\xA0\n");
}

// Unlike the cases for find_malformed, these are compared in full, so a field that does not belong
// to the fault must be 0 in the result.
struct RefusalCase {
  const char* name;
  TextEncoding from;
  std::string text;
  ConversionFault fault;
  long long line;
  char32_t code_point;  // kNoShiftJisForm, kInvalidUtf16
  unsigned char byte;   // kInvalidUtf8
  std::string converted;  // what out holds before the fault
};

// Checks both kinds of refusal: a well-formed character that Shift_JIS has no code for, and input
// that is malformed in its own encoding. Either one ends the conversion at that point.
TEST(ConvertToShiftJisTest, RefusesWhatShiftJisCannotHold) {
  const auto no_form = ConversionFault::kNoShiftJisForm;
  const auto bad_utf8 = ConversionFault::kInvalidUtf8;
  const auto bad_utf16 = ConversionFault::kInvalidUtf16;
  const RefusalCase cases[] = {
      {"an emoji on line 3", TextEncoding::kUtf8, "1//a\r\n2//b\n3//\xE3\x81\x82\xF0\x9F\x98\x80!\r\n", no_form, 3,
       0x1F600, 0, "1//a\r\n2//b\n3//\x82\xA0"},
      {"e-acute", TextEncoding::kUtf8, "caf\xC3\xA9", no_form, 1, 0xE9, 0, "caf"},
      {"no-break space", TextEncoding::kUtf8, "a\xC2\xA0" "b", no_form, 1, 0xA0, 0, "a"},
      {"a stray continuation byte", TextEncoding::kUtf8, "a\n\x80", bad_utf8, 2, 0, 0x80, "a\n"},
      {"a Shift_JIS byte", TextEncoding::kUtf8, "\xE3\x81\x82\n\x82\xA0", bad_utf8, 2, 0, 0x82, "\x82\xA0\n"},
      {"an overlong slash", TextEncoding::kUtf8, "\xC0\xAF", bad_utf8, 1, 0, 0xC0, ""},
      {"an overlong three-byte form", TextEncoding::kUtf8, "\xE0\x80\xAF", bad_utf8, 1, 0, 0xE0, ""},
      {"a surrogate", TextEncoding::kUtf8, "\xED\xA0\x80", bad_utf8, 1, 0, 0xED, ""},
      {"past U+10FFFF", TextEncoding::kUtf8, "\xF4\x90\x80\x80", bad_utf8, 1, 0, 0xF4, ""},
      {"a character cut short by the line end", TextEncoding::kUtf8, "\xE3\x81\n", bad_utf8, 1, 0, 0xE3, ""},
      {"a character cut short by the end", TextEncoding::kUtf8, "a\xE3\x81", bad_utf8, 1, 0, 0xE3, "a"},
      {"an emoji in UTF-16", TextEncoding::kUtf16LittleEndian, utf16({0xFEFF, '\n', 0xD83D, 0xDE00}, false),
       no_form, 2, 0x1F600, 0, "\n"},
      {"a lone high surrogate", TextEncoding::kUtf16BigEndian, utf16({'a', 0xD83D, 'b'}, true), bad_utf16, 1,
       0xD83D, 0, "a"},
      {"a high surrogate at the end", TextEncoding::kUtf16BigEndian, utf16({'a', 0xD83D}, true), bad_utf16, 1,
       0xD83D, 0, "a"},
      {"a lone low surrogate", TextEncoding::kUtf16LittleEndian, utf16({'\n', '\n', 0xDE00}, false), bad_utf16, 3,
       0xDE00, 0, "\n\n"},
      {"an odd last byte", TextEncoding::kUtf16LittleEndian, utf16({'a', '\n'}, false) + "b", bad_utf16, 2, 0, 0,
       "a\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    const ShiftJisConversion result = convert(c.from, c.text, &out);
    EXPECT_EQ(result.fault, c.fault) << c.name;
    EXPECT_EQ(result.line, c.line) << c.name;
    EXPECT_EQ(result.code_point, c.code_point) << c.name;
    EXPECT_EQ(result.byte, c.byte) << c.name;
    // What was converted before the fault has to be in the buffer, in Shift_JIS and up to the last
    // complete character.
    EXPECT_EQ(out, c.converted) << c.name;
  }
}

// The utf8 field is compared as a zero-terminated string, so it can go straight into a message. It
// is UTF-8 whatever the input was: the UTF-16 pair D83D DE00 gives the four bytes of U+1F600.
TEST(ConvertToShiftJisTest, GivesTheRefusedCharacterAsUtf8) {
  std::string out;
  EXPECT_STREQ(convert(TextEncoding::kUtf8, "\xF0\x9F\x98\x80", &out).utf8, "\xF0\x9F\x98\x80");
  EXPECT_STREQ(convert(TextEncoding::kUtf8, "\xC3\xA9", &out).utf8, "\xC3\xA9");
  EXPECT_STREQ(convert(TextEncoding::kUtf8, "\xE2\x80\x93", &out).utf8, "\xE2\x80\x93");  // en dash
  EXPECT_STREQ(convert(TextEncoding::kUtf16BigEndian, utf16({0xD83D, 0xDE00}, true), &out).utf8,
               "\xF0\x9F\x98\x80");
}

// Checks a buffer that is too small. The conversion has to stop with kNoRoom, keep what fitted and
// leave a two-byte character out entirely if only one place is free.
TEST(ConvertToShiftJisTest, NeverWritesPastTheCapacity) {
  // The guard byte after the capacity must survive every conversion.
  constexpr char kGuard = '#';
  const struct {
    TextEncoding from;
    std::string text;
    std::size_t capacity;
    std::string converted;
    long long line;
  } cases[] = {
      {TextEncoding::kUtf8, "ab\ncd", 4, "ab\nc", 2},
      {TextEncoding::kUtf8, "a\xE3\x81\x82", 2, "a", 1},  // no half character
      {TextEncoding::kUtf8, "\xE3\x81\x82", 0, "", 1},
      {TextEncoding::kUtf16LittleEndian, utf16({'a', 0x3042}, false), 2, "a", 1},
      {TextEncoding::kShiftJis, "ab\ncd", 3, "ab\n", 2},
  };
  for (const auto& c : cases) {
    // One byte more than the capacity is set aside for the guard. With a capacity of 0 the guard
    // is the whole buffer.
    std::string out(c.capacity + 1, kGuard);
    // The capacity passed leaves the guard out, so a write over it is a write past the end.
    const ShiftJisConversion result = convert_to_shift_jis(c.from, c.text.data(), c.text.size(), out.data(), c.capacity);
    EXPECT_EQ(result.fault, ConversionFault::kNoRoom) << c.text;
    EXPECT_EQ(result.line, c.line) << c.text;
    EXPECT_EQ(out.substr(0, result.size), c.converted) << c.text;
    EXPECT_EQ(out[c.capacity], kGuard) << c.text;
  }
}

}  // namespace
}  // namespace velmora
