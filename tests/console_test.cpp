/*
 * Tests the decision to wait for Enter as a plain function of a process count and two stream
 * flags, so no real console is needed.
 */
#include "lib/port/port.h"

#include <gtest/gtest.h>

namespace velmora::port {
namespace {

TEST(ShouldWaitForEnter, OnlyWhenAloneOnItsConsoleWithBothStreamsOnIt) {
  struct Case {
    unsigned long processes;
    bool input_is_console;
    bool output_is_console;
    bool wait;
    const char* started;
  };
  // Only a count of exactly 1 with both flags true waits. The last row shows that a count of 0
  // does not wait, even with both streams on a console.
  const Case cases[] = {
      {1, true, true, true, "by a double-click: its own new console"},
      {2, true, true, false, "from a console window: the shell shares it"},
      {3, true, true, false, "from a script run in a console"},
      {1, false, true, false, "alone, but reading a pipe or a file"},
      {1, true, false, false, "alone, but writing into a pipe or a file"},
      {1, false, false, false, "alone, both streams redirected"},
      {0, false, false, false, "with no console at all"},
      {0, true, true, false, "console list not available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.started);
    EXPECT_EQ(should_wait_for_enter(c.processes, c.input_is_console, c.output_is_console), c.wait);
  }
}

}  // namespace
}  // namespace velmora::port
