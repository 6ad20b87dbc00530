// Pixels of the chapter_road headless run's captures (the run sets
// KARVESSA_CHAPTER_ROAD to its folder); skipped without it. The floor is
// green, the hero's trunk red, the message box's frame lines are window
// columns of the light band colour 0x05DCF6 (the plain build's window shows
// the frame turned a quarter), the menus' rows are filled with navy.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"

namespace {

struct Rgb {
  int r, g, b;
};
Rgb Split(uint16_t p) {
  return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
}
bool Grass(const Rgb& c) {
  return c.g > c.r + 8 && c.g > c.b + 8;
}
bool HeroRed(const Rgb& c) {
  return c.r >= 24 && c.r > 3 * c.g && c.r > 3 * c.b;
}
bool BandLight(const Rgb& c) {
  return c.r < 16 && std::abs(c.g - 0xDC) <= 8 && std::abs(c.b - 0xF6) <= 12;
}
// The menu rows' fill: a dark blue well above its red and green.
bool Navy(const Rgb& c) {
  return c.b >= 56 && c.b <= 112 && c.b >= c.r + 32 && c.b >= c.g + 24;
}

struct Shot {
  int w = 0, h = 0;
  int grass = 0, red = 0, navy = 0, bandColumns = 0;
  int Area() const { return w * h; }
};

Shot Measure(const std::string& name) {
  Shot s;
  const char* dir = std::getenv("KARVESSA_CHAPTER_ROAD");
  std::vector<uint16_t> px;
  if (dir == nullptr || !host::headless::ReadPng(std::string(dir) + "/" + name, &px, &s.w, &s.h)) return s;
  std::vector<int> band(static_cast<size_t>(s.w), 0);
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      const Rgb c = Split(px[static_cast<size_t>(y) * s.w + x]);
      s.grass += Grass(c) ? 1 : 0;
      s.red += HeroRed(c) ? 1 : 0;
      s.navy += Navy(c) ? 1 : 0;
      band[static_cast<size_t>(x)] += BandLight(c) ? 1 : 0;
    }
  }
  for (int lit : band) s.bandColumns += 3 * lit >= 2 * s.h ? 1 : 0;
  return s;
}

bool Folder() {
  return std::getenv("KARVESSA_CHAPTER_ROAD") != nullptr;
}

// The first run's question: the five languages' rows, no level behind them.
TEST(ChapterRoadShot, TheLanguageQuestion) {
  if (!Folder()) GTEST_SKIP() << "run by the chapter_road headless run";
  const Shot language = Measure("road/language.png");
  ASSERT_GT(language.w, 0);
  EXPECT_GT(language.navy, language.Area() / 25) << language.navy;
  EXPECT_EQ(language.grass, 0);
}

// The hero drawn: 14 m from the camera his trunk, 20 cm across and 60 cm
// high seen from his side, covers some 500 window pixels (599 pixels to the
// unit over the frame's 320 rows, the window 1.5 times the frame), less the
// texture's darkest texels and what his running arms hide; a figure not
// drawn leaves none.
int HeroSeen(const Shot& s) {
  return s.Area() / 2000;
}

// In the level: the hero on the floor at his start with the message box;
// none once he has run into the closing zone before the crate, nor round
// the turn; on the high block's top the camera, looking down on him, still
// shows the floor beyond the block.
TEST(ChapterRoadShot, TheLevelsMessageAndTheHeroOnTheBlock) {
  if (!Folder()) GTEST_SKIP() << "run by the chapter_road headless run";
  const Shot start = Measure("road/start.png"), closed = Measure("road/closed.png"),
             turn = Measure("road/turn.png"), top = Measure("road/top.png");
  for (const Shot* s : {&start, &closed, &turn, &top}) {
    ASSERT_GT(s->w, 0);
    EXPECT_GT(s->red, HeroSeen(*s)) << s->red;
  }
  EXPECT_GE(start.bandColumns, 2);
  EXPECT_EQ(closed.bandColumns, 0);
  EXPECT_EQ(turn.bandColumns, 0);
  EXPECT_EQ(top.bandColumns, 0);
  EXPECT_GT(start.grass, start.Area() / 20) << start.grass;
  EXPECT_GT(top.grass, top.Area() / 20) << top.grass;
}

// The results screen stands in the level's place: neither floor nor hero.
TEST(ChapterRoadShot, TheResultsScreen) {
  if (!Folder()) GTEST_SKIP() << "run by the chapter_road headless run";
  const Shot results = Measure("road/results.png");
  ASSERT_GT(results.w, 0);
  EXPECT_EQ(results.grass, 0);
  EXPECT_EQ(results.red, 0);
}

// The climbing block: hanging from it near the floor the floor fills part of
// the frame; standing on its top, 3 m up, he is seen with the floor beyond.
TEST(ChapterRoadShot, OnTheClimbingBlock) {
  if (!Folder()) GTEST_SKIP() << "run by the chapter_road headless run";
  const Shot hang = Measure("lessons/hang.png"), top = Measure("lessons/top.png");
  ASSERT_GT(hang.w, 0);
  ASSERT_GT(top.w, 0);
  EXPECT_GT(hang.grass, hang.Area() / 40) << hang.grass;
  EXPECT_GT(top.red, HeroSeen(top)) << top.red;
  EXPECT_GT(top.grass, top.Area() / 20) << top.grass;
}

}  // namespace
