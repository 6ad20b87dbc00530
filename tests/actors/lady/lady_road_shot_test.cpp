// Pixels of the lady_road headless run's captures (the run sets
// KARVESSA_LADY_ROAD to its folder); skipped without it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/run_shot.h"

namespace {

struct Rgb {
  int r, g, b;
};
Rgb Channels(uint16_t p) {
  return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
}

struct Counts {
  int lady = 0, hero = 0, all = 0;
};

Counts Measure(const std::string& path) {
  Counts counts;
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return counts;
  counts.all = w * h;
  for (uint16_t p : px) {
    const Rgb c = Channels(p);
    // Her dress and bodice are purple (0x7020A0, 0x9040C0), darkened by the
    // grey texture and the side shading: blue at least 40 and above red,
    // red 16 or more above green. The sky, the touch controls and the
    // ledges (red above blue) are not; the shadows are too dark.
    if (c.b >= 40 && c.b > c.r && c.r >= c.g + 16) ++counts.lady;
    // His trunk and arms are red (0xC03020): red at least 24 and over three
    // times green and blue.
    if (c.r >= 24 && c.r > 3 * c.g && c.r > 3 * c.b) ++counts.hero;
  }
  return counts;
}

std::string Folder() {
  const char* folder = std::getenv("KARVESSA_LADY_ROAD");
  return folder != nullptr ? folder : "";
}

// The camera follows her while she is under control: 14 m away she covers
// 600 to 700 pixels of the window; a figure that is not drawn, or drawn out
// of the frame, leaves none.
TEST(LadyRoadShot, SheIsFramedInFlightAndAtTheLever) {
  const std::string folder = Folder();
  if (folder.empty()) GTEST_SKIP() << "run by the lady_road headless run";
  for (const char* shot : {"/flying.png", "/lever.png"}) {
    const Counts c = Measure(folder + shot);
    ASSERT_GT(c.all, 0) << shot;
    EXPECT_GT(c.lady, c.all / 1600) << shot << " " << c.lady;
  }
}

// Her pull shows what it did: the scene it plays cuts to the door by the
// road (blue 0x1040E0, darker on its faces) as it sinks, filling a good
// part of the window, with the narrator's line in its band (window columns
// of the band's light colour 0x05DCF6: the plain build's window shows the
// frame turned a quarter). Without it the door sank at the picture's foot,
// half hidden by the pad, under her errand's band.
TEST(LadyRoadShot, HerLeverPullShowsTheDoorSinking) {
  const std::string folder = Folder();
  if (folder.empty()) GTEST_SKIP() << "run by the lady_road headless run";
  const run_shot::Shot door = run_shot::Read(folder + "/door.png");
  ASSERT_TRUE(door.ok);
  const int blue = door.Count(run_shot::DoorBlue);
  EXPECT_GE(8 * blue, door.w * door.h) << blue << ": the door fills at least an eighth of the window";
  EXPECT_GE(door.BandColumns(), 2) << "the narrator's line shows";
}

// Back with the hero, the camera frames him on his road with her beyond it,
// where she landed by the lever. His trunk 14 m away, 20 cm across and 60 cm
// high seen from his side, covers some 500 window pixels less the texture's
// darkest texels; she stands 8 m beyond his road, 22 m from the camera,
// where her 600 to 700 pixels at 14 m shrink by (14 / 22) squared to some
// 250. He stops 2 m along his road, short of the cut-scene's spot; the
// line from the camera to her passes beside the archer beyond the road, and
// she shows whole or nearly so.
TEST(LadyRoadShot, BothAreDrawnOnceTheHeroIsBack) {
  const std::string folder = Folder();
  if (folder.empty()) GTEST_SKIP() << "run by the lady_road headless run";
  const Counts c = Measure(folder + "/both.png");
  ASSERT_GT(c.all, 0);
  EXPECT_GT(c.hero, c.all / 1600) << c.hero;
  EXPECT_GT(c.lady, c.all / 6400) << c.lady;
}

}  // namespace
