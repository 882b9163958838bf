#include "input/number_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/memory_file.h"

namespace velmora {
namespace {

using testing::InputBytes;

// Runs the number pass over bytes.
bool collect(const std::string& bytes, NumberList& numbers) {
  InputBytes input(bytes);
  TextReader reader(input.stream());
  char buffer[kNumberPassBufferSize];
  return collect_numbers(reader, buffer, numbers);
}

std::vector<std::int32_t> entries_of(const NumberList& numbers) {
  return std::vector<std::int32_t>(numbers.entries, numbers.entries + numbers.count);
}

TEST(CollectNumbersTest, TakesTheFirstFieldOfEveryPiece) {
  NumberList numbers;
  numbers.count = 3;  // the pass starts from an empty list
  ASSERT_TRUE(collect("5//q//a\r\n//3//q\n\r\n-1x//q\r\n" + std::string(398, '9') + "\r\n7", numbers));
  EXPECT_EQ(entries_of(numbers), (std::vector<std::int32_t>{5, 3, 0, -1, -1, 7}));
}

TEST(CollectNumbersTest, CutsLongLinesAtItsOwnBuffer) {
  NumberList numbers;
  // 399 characters before the line end: one piece of 399, then the line end.
  ASSERT_TRUE(collect("1//" + std::string(396, 'x') + "\n2//y\n", numbers));
  EXPECT_EQ(entries_of(numbers), (std::vector<std::int32_t>{1, 0, 2}));
}

TEST(CollectNumbersTest, RefusesMoreThanTheListHolds) {
  std::string file;
  for (int i = 1; i <= NumberList::kCapacity; ++i) file += std::to_string(i) + "//q\r\n";
  NumberList numbers;
  EXPECT_TRUE(collect(file, numbers));
  EXPECT_EQ(numbers.count, NumberList::kCapacity);
  EXPECT_FALSE(collect(file + "501//q\r\n", numbers));
  EXPECT_EQ(numbers.count, NumberList::kCapacity);
}

NumberList list_of(std::vector<std::int32_t> values) {
  NumberList numbers;
  for (std::int32_t v : values) numbers.append(v);
  return numbers;
}

QuestionRecord record_numbered(std::int32_t number) {
  QuestionRecord record;
  record.q_number = number;
  return record;
}

TEST(LookAheadTest, NextFollowsFileOrderAndLastComparesNumbers) {
  struct Case {
    std::vector<std::int32_t> numbers;
    std::vector<bool> last;  // is_last_question for the record at each position
  };
  const Case cases[] = {
      {{1, 2, 3}, {false, false, true}},
      {{5, 3, 5}, {true, false, true}},  // the first 5 counts as the last question too
      {{10, 20, 30}, {false, false, true}},
      {{4}, {true}},
  };
  for (const Case& c : cases) {
    NumberList numbers = list_of(c.numbers);
    for (int i = 0; i < numbers.count; ++i) {
      EXPECT_EQ(is_last_question(record_numbered(c.numbers[i]), numbers), c.last[i]) << "position " << i;
      std::optional<std::int32_t> next = next_number(numbers, i);
      if (i + 1 < numbers.count) {
        EXPECT_EQ(next, c.numbers[i + 1]) << "position " << i;
      } else {
        EXPECT_FALSE(next.has_value()) << "position " << i;
      }
    }
  }
}

TEST(LookAheadTest, NothingLiesBeyondTheFilledEntries) {
  NumberList numbers = list_of({1, 2});
  EXPECT_FALSE(next_number(numbers, 1).has_value());
  EXPECT_FALSE(next_number(numbers, 7).has_value());
  EXPECT_TRUE(is_last_question(record_numbered(9), NumberList{}));
}

}  // namespace
}  // namespace velmora
