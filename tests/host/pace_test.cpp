// The window's pace: the wait at the end of a pass that presented a frame
// lasts until 62 ms have passed since the pass began, or what the loop
// asked for when that is longer; a slow pass is not made up for.
#include "host/pace.h"

#include <gtest/gtest.h>

#include "host/headless.h"

namespace {

TEST(Pace, TheWaitFillsThePassUpToThePhonesPace) {
  struct Case {
    uint64_t asked, passStart, now, wait;
  };
  const Case cases[] = {
      {1, 1000, 1000, 62},     // a pass that took no time waits the whole pace
      {1, 1000, 1020, 42},     // 20 ms of work: 42 ms more
      {1, 1000, 1061, 1},      // 61 ms of work: the loop's own 1 ms
      {1, 1000, 1062, 1},      // exactly the pace: the loop's own 1 ms
      {1, 1000, 1150, 1},      // a slow pass: nothing made up
      {100, 1000, 1010, 100},  // a longer wait asked for is kept
      {0, 0, 0, 62},           // the first pass of the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "asked " << c.asked << " at " << c.now - c.passStart);
    EXPECT_EQ(host::PaceWait(c.asked, c.passStart, c.now), c.wait);
  }
  // Any unit will do: the window counts in microseconds.
  EXPECT_EQ(host::PaceWait(1000, 5'000'000, 5'020'500, host::kPhonePassMs * 1000), 41'500u);
  // A headless run's frame step is the same pace by default.
  EXPECT_EQ(uint64_t{host::headless::kDefaultFrameMs}, host::kPhonePassMs);
}

}  // namespace
