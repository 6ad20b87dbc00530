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

// A frame larger than the game's arrays is refused and changes nothing.
TEST(BuildSettings, AFrameBeyondTheLargestIsRefused) {
  build::Settings wide = build::kWide;
  wide.frameWidth = build::kMaxFrameWidth + 1;
  EXPECT_FALSE(build::Select(wide));
  wide.frameWidth = build::kMaxFrameWidth;
  wide.frameHeight = 0;
  EXPECT_FALSE(build::Select(wide));
  EXPECT_EQ(&build::Current(), &build::kPlain);
}

// Every build draws a frame that fits the game's arrays.
TEST(BuildSettings, EveryBuildsFrameFits) {
  for (const build::Settings* s : {&build::kPlain, &build::kWide, &build::kPortrait}) {
    EXPECT_LE(s->frameWidth, build::kMaxFrameWidth) << s->programName;
    EXPECT_LE(s->frameHeight, build::kMaxFrameHeight) << s->programName;
  }
}
