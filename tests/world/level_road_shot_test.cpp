// Pixels of the level_road headless run's capture of the first demo level
// (the run sets KARVESSA_LEVEL_SHOT to it); skipped without it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/shot_pixels.h"

namespace {

TEST(LevelRoadShot, TheLevelsSkyFloorAndBoxesAreDrawn) {
  const char* path = std::getenv("KARVESSA_LEVEL_SHOT");
  if (path == nullptr) GTEST_SKIP() << "run by the level_road headless run";
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(host::headless::ReadPng(path, &px, &w, &h));
  int sky = 0, grass = 0, boxes = 0;
  for (uint16_t p : px) {
    const Rgb c = Channels(p);
    // The chapter's sky backdrop, in the level's fog colour 0x90B8E0, shows
    // where the geometry leaves the frame open.
    if (std::abs(c.r - 0x90) < 16 && std::abs(c.g - 0xB8) < 16 && std::abs(c.b - 0xE0) < 16) {
      ++sky;
    } else if (c.g > c.r + 8 && c.g > c.b + 8) {
      ++grass;  // the floor's green
    } else if (c.r > c.g + 16 && c.g >= c.b && c.r < 0xC0) {
      ++boxes;  // the crates' brown (darker than the touch buttons' orange)
    }
  }
  const int all = w * h;
  // The path camera looks down at the hero from the side, 14 m away and 7 m
  // up: the floor fills the lower part of the frame, a crate its corner.
  EXPECT_GT(sky, all / 5) << sky;
  EXPECT_GT(grass, all / 10) << grass;
  EXPECT_GT(boxes, all / 200) << boxes;
}

TEST(LevelRoadShot, TheHerosBodyIsDrawnAtHisStart) {
  const char* path = std::getenv("KARVESSA_LEVEL_SHOT");
  if (path == nullptr) GTEST_SKIP() << "run by the level_road headless run";
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(host::headless::ReadPng(path, &px, &w, &h));
  // His trunk and arms are red (0xC03020, darkened by the grey texture and
  // the side shading): red at least 24 and over three times green and blue.
  // Nothing else in the level is that red (the crates' darkest texels stay
  // below 24); a figure drawn at a wrong size leaves at most a few pixels.
  // Seen from his side 14 m away (599 pixels to the unit over the frame's
  // 320 rows, the window 1.5 times the frame), his trunk 20 cm across and
  // 60 cm high covers about 13 x 38 window pixels, some 500, of which the
  // texture's darkest texels fall below the red's 24.
  int trunk = 0;
  for (uint16_t p : px) {
    const Rgb c = Channels(p);
    if (c.r >= 24 && c.r > 3 * c.g && c.r > 3 * c.b) ++trunk;
  }
  EXPECT_GT(trunk, w * h / 1600) << trunk;
}

}  // namespace
