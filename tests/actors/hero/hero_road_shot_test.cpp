// Pixels of the hero_road headless run's captures of the first demo level
// (the run sets KARVESSA_HERO_ROAD to its folder); skipped without it. The
// hero's trunk is red, the high block purple, the floor green: he is on the
// floor at the start, high up on the block's top, and on the floor beside the
// block at the end.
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
Rgb Channels(uint16_t p) {
  return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
}

// Where the hero's red trunk and the block's purple lie up the frame. The
// plain build's window shows the frame turned a quarter: the frame's up is
// the window's +x, so heights in the frame are window columns.
struct Extent {
  std::vector<int> perColumn;
  int count = 0;
  void Add(int column) {
    if (column >= static_cast<int>(perColumn.size())) perColumn.resize(static_cast<size_t>(column) + 1);
    ++perColumn[static_cast<size_t>(column)];
    ++count;
  }
  // The column below which this share (per cent) of the pixels lie: stray
  // pixels of a like colour elsewhere do not move it.
  int Percentile(int percent) const {
    int seen = 0;
    for (size_t c = 0; c < perColumn.size(); ++c) {
      seen += perColumn[c];
      if (seen * 100 >= count * percent) return static_cast<int>(c);
    }
    return -1;
  }
};

// Each figure's extent along the frame (window rows: the frame's x is the
// window's y), and the floor's green.
struct Shot {
  int w = 0, h = 0;
  Extent heroAlong, blockAlong;
  int grass = 0;
};

Shot Measure(const std::string& path) {
  std::vector<uint16_t> px;
  Shot shot;
  if (!host::headless::ReadPng(path, &px, &shot.w, &shot.h)) return shot;
  for (int y = 0; y < shot.h; ++y) {
    for (int x = 0; x < shot.w; ++x) {
      const Rgb p = Channels(px[static_cast<size_t>(y) * shot.w + x]);
      if (p.r >= 24 && p.r > 3 * p.g && p.r > 3 * p.b) {
        shot.heroAlong.Add(y);
      } else if (p.r >= 24 && p.b >= 24 && std::abs(p.r - p.b) < 24 && p.g * 3 < p.r * 2) {
        shot.blockAlong.Add(y);
      } else if (p.g > p.r + 8 && p.g > p.b + 8) {
        ++shot.grass;
      }
    }
  }
  return shot;
}

std::string Folder() {
  const char* dir = std::getenv("KARVESSA_HERO_ROAD");
  return dir != nullptr ? dir : "";
}

// Enough to be a figure or a box, not stray pixels.
bool Seen(const Shot& shot, const Extent& e) {
  return e.count > shot.w * shot.h / 1000;
}

// The camera keeps the hero framed from the side, 3 m above him: on the
// floor the floor fills the frame's lower part; 4.3 m up on the block's top
// the frame shows sky around him.
TEST(HeroRoadShot, HeIsOnTheFloorThenHighUpThenOnTheFloorAgain) {
  if (Folder().empty()) GTEST_SKIP() << "run by the hero_road headless run";
  const Shot start = Measure(Folder() + "/start.png");
  const Shot top = Measure(Folder() + "/top.png");
  const Shot end = Measure(Folder() + "/end.png");
  ASSERT_GT(start.w, 0);
  const int all = start.w * start.h;
  for (const Shot* shot : {&start, &top, &end})
    EXPECT_TRUE(Seen(*shot, shot->heroAlong)) << shot->heroAlong.count;
  EXPECT_GT(start.grass, all / 20) << start.grass;
  EXPECT_LT(top.grass, all / 100) << top.grass;
  EXPECT_GT(end.grass, all / 20) << end.grass;
}

// At the end, past the block's far side, the block stands wholly to one side
// of him along the frame, not under or over him.
TEST(HeroRoadShot, AtTheEndTheBlockStandsBesideHim) {
  if (Folder().empty()) GTEST_SKIP() << "run by the hero_road headless run";
  const Shot end = Measure(Folder() + "/end.png");
  ASSERT_TRUE(Seen(end, end.blockAlong)) << end.blockAlong.count;
  const bool before = end.blockAlong.Percentile(95) < end.heroAlong.Percentile(5);
  const bool beyond = end.blockAlong.Percentile(5) > end.heroAlong.Percentile(95);
  EXPECT_TRUE(before || beyond) << end.blockAlong.Percentile(5) << ".." << end.blockAlong.Percentile(95)
                                << " hero " << end.heroAlong.Percentile(5) << ".."
                                << end.heroAlong.Percentile(95);
}

}  // namespace
