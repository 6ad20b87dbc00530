// Pixels of the portrait_turn headless run's capture of the first demo level
// in the portrait build (the run sets KARVESSA_PORTRAIT_SHOT to it); skipped
// without it. The portrait build's frame is its 480 x 800 5-6-5 screen
// bitmap, so the capture holds the frame's pixels as the game wrote them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/demo_shots.h"

namespace {

struct Channels565 {
  int r, g, b;  // 5, 6 and 5 bits
};
Channels565 Split(uint16_t p) {
  return {p >> 11, (p >> 5) & 63, p & 31};
}

TEST(PortraitLevelShot, TheSkyAndTheGrassAreIn565) {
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
  // The grass (0x50A050) carries its colour in its texture and a grey light
  // of its brightest channel, 0xA0: this build's lit fillers, which light by
  // the green level alone, show it green. Its texture's brightest texel, the
  // grey 31 tinted by the hue (16, 31, 16), is ((31 x 16 + 15) / 31 = 16,
  // 31, 16) in 15 bits and (16, 62, 16) in 5-6-5; at the light's level 640
  // each channel becomes x * 640 >> 10: (10, 38, 10). A 15-bit pixel taken
  // for a 5-6-5 one would halve the green (and swap red and blue).
  constexpr uint16_t kGrassLit = 10 << 11 | 38 << 5 | 10;
  int green = 0, lit = 0;
  for (int y = h / 2; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Channels565 c = Split(px[y * w + x]);
      if (c.g > 2 * c.r + 4 && c.g > 2 * c.b + 4) ++green;
      if (px[y * w + x] == kGrassLit) ++lit;
    }
  }
  const int all = w * h;
  EXPECT_GT(sky, all / 8) << sky;
  EXPECT_GT(green, all / 10) << green;
  // One texel in sixteen is the brightest.
  EXPECT_GT(lit, all / 100) << lit;
}

}  // namespace

namespace {

// The captures of the portrait_turn run's level road (the run sets
// KARVESSA_PORTRAIT_SHOTS to their folder); skipped without it. The demo
// set's pictures stand where this build draws them.
class PortraitShots : public ::testing::Test {
 protected:
  static constexpr int kW = 480, kH = 800;
  void SetUp() override {
    const char* folder = std::getenv("KARVESSA_PORTRAIT_SHOTS");
    if (folder == nullptr) GTEST_SKIP() << "run by the portrait_turn headless run";
    folder_ = folder;
  }
  std::vector<uint16_t> Frame(const char* name) {
    std::vector<uint16_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(host::headless::ReadPng(folder_ + "/" + name, &px, &w, &h)) << name;
    if (w != kW || h != kH) px.assign(size_t(kW) * kH, 0);
    return px;
  }
  static int Count(const std::vector<uint16_t>& f, uint16_t colour, int x0, int y0, int x1, int y1) {
    return demo_shots::Count(f, kW, colour, x0, y0, x1, y1);
  }
  std::string folder_;
};

// A demo colour 0xRRGGBB as this build's sprite palettes hold it.
constexpr uint16_t Pixel565(uint32_t c) {
  return static_cast<uint16_t>(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x1F));
}
constexpr uint16_t kPlate = Pixel565(0x283038), kPadFace = Pixel565(0x405060);
constexpr uint16_t kTeal = Pixel565(0x3090A0), kAmber = Pixel565(0xC08830), kWhite = Pixel565(0xFFFFFF);
constexpr uint16_t kLitFill = Pixel565(0x603010);
// The plain row: the dialogs' button not lit.
constexpr uint16_t kPlainFill = Pixel565(0x182848);

TEST_F(PortraitShots, ThePanelThePadAndEveryButtonAtTheirPlaces) {
  const std::vector<uint16_t> f = Frame("level.png");
  // The panel's plate and the pad at (0, 600), over the touch circle about
  // (120, 700).
  EXPECT_GT(Count(f, kPlate, 0, 600, 220, 795), 3000);
  EXPECT_GT(Count(f, kPadFace, 0, 600, 220, 795), 5000);
  EXPECT_GT(Count(f, kPadFace, 90, 670, 130, 710), 1000);
  // The jump button at (382, 635), the upper right-hand one at (330, 712),
  // the lower one at (240, 712).
  EXPECT_GT(Count(f, kTeal, 382, 635, 452, 705) + Count(f, kWhite, 382, 635, 452, 705), 2000);
  EXPECT_GT(Count(f, kTeal, 330, 712, 386, 768) + Count(f, kAmber, 330, 712, 386, 768), 1000);
  EXPECT_GT(Count(f, kTeal, 240, 712, 320, 792) + Count(f, kAmber, 240, 712, 320, 792), 2500);
}

TEST_F(PortraitShots, TheSoundQuestionsNoIsLitApartFromYes) {
  const std::vector<uint16_t> f = Frame("question.png");
  EXPECT_GT(Count(f, kLitFill, kW / 2 - 130, kH / 2 + 72, kW / 2 + 130, kH / 2 + 100), 2000);
  EXPECT_EQ(Count(f, kLitFill, 0, 0, kW, kH / 2 + 66), 0);
  // Yes, not lit, stands on a button of its own: the plain row under its label.
  EXPECT_GT(Count(f, kPlainFill, kW / 2 - 130, kH / 2 + 12, kW / 2 + 130, kH / 2 + 40), 2000);
}

TEST_F(PortraitShots, TheMenusFocusMarkerOverAnOpaqueBackdrop) {
  const std::vector<uint16_t> f = Frame("menu.png");
  EXPECT_GT(Count(f, kLitFill, 0, 0, kW, kH), 2000);
  EXPECT_EQ(Count(f, kLitFill, 0, 0, kW / 2 - 140, kH) + Count(f, kLitFill, kW / 2 + 140, 0, kW, kH), 0);
  EXPECT_EQ(demo_shots::OffTheBackdrop(f, kW, Pixel565, 0, 0, 100, kH - 60), 0);
}

}  // namespace
