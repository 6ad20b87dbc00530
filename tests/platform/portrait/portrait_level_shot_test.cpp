// Pixels of the portrait_turn headless run's capture of the first demo level
// in the portrait build (the run sets KARVESSA_PORTRAIT_SHOT to it); skipped
// without it. The portrait build's frame is its 480 x 800 5-6-5 screen
// bitmap, so the capture holds the frame's pixels as the game wrote them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/headless.h"

namespace {

struct Channels565 {
  int r, g, b;  // 5, 6 and 5 bits
};
Channels565 Split(uint16_t p) {
  return {p >> 11, (p >> 5) & 63, p & 31};
}

TEST(PortraitLevelShot, TheSkyAndTheFloorAreIn565) {
  const char* path = std::getenv("KARVESSA_PORTRAIT_SHOT");
  if (path == nullptr) GTEST_SKIP() << "run by the portrait_turn headless run";
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(host::headless::ReadPng(path, &px, &w, &h));
  ASSERT_EQ(w, 480);
  ASSERT_EQ(h, 800);
  // The level's fog colour 0x90B8E0 as a 5-6-5 pixel: red 0x90 >> 3 = 18 in
  // bits 11-15, green 0xB8 >> 2 = 46 in bits 5-10, blue 0xE0 >> 3 = 28 in
  // bits 0-4. The sky backdrop shows it above the horizon, in the upper
  // part of the upright frame.
  constexpr uint16_t kSky = 18 << 11 | 46 << 5 | 28;
  static_assert(kSky == 0x95DC);
  int sky = 0;
  for (int y = 0; y < h / 2; ++y)
    for (int x = 0; x < w; ++x) sky += px[y * w + x] == kSky ? 1 : 0;
  // The floor's texture is grey and its triangles are lit by their green
  // light alone: every lit texel stays grey, its 6-bit green twice its red
  // and blue, to one step. A 15-bit pixel taken for a 5-6-5 one would halve
  // the green (and swap red and blue).
  int grey = 0, green = 0;
  for (int y = h / 2; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Channels565 c = Split(px[y * w + x]);
      if (c.r == 0 && c.g <= 1 && c.b == 0) continue;  // black
      if (c.r == c.b && std::abs(c.g - 2 * c.r) <= 1) ++grey;
      if (c.g > 2 * c.r + 4 && c.g > 2 * c.b + 4) ++green;
    }
  }
  const int all = w * h;
  EXPECT_GT(sky, all / 8) << sky;
  EXPECT_GT(grey, all / 8) << grey;
  // The floor's green vertex colours do not tint it in this build.
  EXPECT_LT(green, all / 100) << green;
}

}  // namespace
