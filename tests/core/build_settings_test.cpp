#include "core/build_settings.h"

#include <gtest/gtest.h>

#include <string>

// The plain build's settings are in force until a program or a test selects
// others.
TEST(BuildSettings, ThePlainBuildUntilAnotherIsSelected) {
  EXPECT_EQ(std::string(build::Current().programName), "Karvessa");
  ASSERT_TRUE(build::Select(build::kPortrait));
  EXPECT_EQ(std::string(build::Current().programName), "TKarvessa");
  ASSERT_TRUE(build::Select(build::kPlain));
  EXPECT_EQ(&build::Current(), &build::kPlain);
}

// Each build's frame, the picture it presents and its screen held upright:
// the plain build's frame enlarged by one half in a 480 x 810 window, the
// wide build's 800 x 480 frame shown as it is on a 480 x 800 screen, the
// portrait build's 480 x 800 frame as the screen itself.
TEST(BuildSettings, EveryBuildsFrameAndPicture) {
  struct Case {
    const build::Settings* settings;
    int frameWidth, frameHeight, backWidth, backHeight, screenWidth, screenHeight;
  };
  const Case cases[] = {{&build::kPlain, 540, 320, 810, 480, 480, 810},
                        {&build::kWide, 800, 480, 800, 480, 480, 800},
                        {&build::kPortrait, 480, 800, 480, 800, 480, 800}};
  for (const Case& c : cases) {
    const build::Settings& s = *c.settings;
    SCOPED_TRACE(s.programName);
    EXPECT_EQ(s.frameWidth, c.frameWidth);
    EXPECT_EQ(s.frameHeight, c.frameHeight);
    EXPECT_EQ(s.frameStride, c.frameWidth);  // rows follow one another
    EXPECT_EQ(s.backWidth, c.backWidth);
    EXPECT_EQ(s.backHeight, c.backHeight);
    EXPECT_EQ(s.screenWidth, c.screenWidth);
    EXPECT_EQ(s.screenHeight, c.screenHeight);
    ASSERT_TRUE(build::Select(s));
    EXPECT_EQ(build::FrameWidth(), c.frameWidth);
    EXPECT_EQ(build::FrameHeight(), c.frameHeight);
  }
  ASSERT_TRUE(build::Select(build::kPlain));
}

// A frame that is empty, larger than the game's largest, or whose rows
// overlap is refused and changes nothing.
TEST(BuildSettings, AFrameBeyondTheLargestIsRefused) {
  struct Case {
    const char* what;
    int width, height, stride;
  };
  const Case cases[] = {{"no columns", 0, 480, 800},
                        {"no rows", 800, 0, 800},
                        {"too wide", 801, 480, 801},
                        {"too tall", 480, 801, 480},
                        {"800 x 800, more pixels than any build", 800, 800, 800},
                        {"rows overlapping", 800, 480, 799},
                        {"rows 801 apart", 800, 480, 801}};
  for (const Case& c : cases) {
    build::Settings frame = build::kWide;
    frame.frameWidth = c.width;
    frame.frameHeight = c.height;
    frame.frameStride = c.stride;
    EXPECT_FALSE(build::Select(frame)) << c.what;
    EXPECT_EQ(&build::Current(), &build::kPlain) << c.what;
  }
}
