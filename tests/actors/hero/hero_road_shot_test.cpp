// Pixels of the hero_road headless run's captures of the first demo level
// (the run sets KARVESSA_HERO_ROAD to its folder); skipped without it. The
// hero's trunk is red, his legs dark blue, the high block purple, the floor
// green: he is on the floor at the start, high up on the block's top, and on
// the floor beside the block at the end, in view each time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/run_save.h"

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

bool Trunk(const Rgb& p) {
  return p.r >= 24 && p.r > 3 * p.g && p.r > 3 * p.b;
}
// His legs' dark blue (0x183860 under the texture and the shading); the sky
// is far lighter, the floor green.
bool Legs(const Rgb& p) {
  return p.r < 48 && p.b >= 16 && p.b >= p.g + 8 && p.b >= p.r + 16;
}
bool BlockColour(const Rgb& p) {
  return p.r >= 24 && p.b >= 24 && std::abs(p.r - p.b) < 24 && p.g * 3 < p.r * 2;
}

// Each figure's extent along the frame (window rows: the frame's x is the
// window's y) and up it (window columns), and the floor's green.
struct Shot {
  int w = 0, h = 0;
  std::vector<uint16_t> px;
  Extent heroAlong, blockAlong, heroUp;
  int grass = 0;

  Rgb At(int x, int y) const { return Channels(px[static_cast<size_t>(y) * w + x]); }
  // How far up the frame the pixels of a kind lie within the band of window
  // rows that his trunk covers (his figure's width, and 10 either side).
  Extent UpInHisBand(bool (*kind)(const Rgb&)) const {
    Extent up;
    const int from = heroAlong.Percentile(5) - 10, to = heroAlong.Percentile(95) + 10;
    for (int y = std::max(from, 0); y <= std::min(to, h - 1); ++y)
      for (int x = 0; x < w; ++x)
        if (kind(At(x, y))) up.Add(x);
    return up;
  }
};

Shot Measure(const std::string& path) {
  Shot shot;
  if (!host::headless::ReadPng(path, &shot.px, &shot.w, &shot.h)) return shot;
  for (int y = 0; y < shot.h; ++y) {
    for (int x = 0; x < shot.w; ++x) {
      const Rgb p = shot.At(x, y);
      if (Trunk(p)) {
        shot.heroAlong.Add(y);
        shot.heroUp.Add(x);
      } else if (BlockColour(p)) {
        shot.blockAlong.Add(y);
      } else if (p.g > p.r + 8 && p.g > p.b + 8) {
        ++shot.grass;
      }
    }
  }
  return shot;
}

std::string HeroRoadFolder() {
  return RunVariable("KARVESSA_HERO_ROAD");
}

// Enough to be a figure or a box, not stray pixels: 14 m away his trunk,
// 20 cm across and 60 cm high seen from his side, covers some 500 window
// pixels (599 pixels to the unit over the frame's 320 rows, the window 1.5
// times the frame), less the texture's darkest texels.
bool Seen(const Shot& shot, const Extent& e) {
  return e.count > shot.w * shot.h / 1600;
}

// Where the camera puts him. It stands 14 m beside him and 7 m up (the
// path camera's 3 m and the level's 4 m raise) and looks at the point 3 m
// above his feet: 16 degrees down. With the 30 degree field of view over the
// frame's 320 rows (599 pixels to the unit) and the frame's centre row 160,
// a point h cm up on him lies atan((700 - h) / 1400) - atan(400 / 1400)
// below the centre: his feet (0) 10.6 degrees, 112 rows, at row 272; the
// foot of his trunk (85 cm) at row 242, its top (145 cm) at row 219. The
// window shows frame row r at column 480 - 1.5 r: his feet at column 72
// (the frame's bottom edge is column 0), his trunk from 117 to 151.
constexpr int kTrunkLow = 117, kTrunkHigh = 151, kFeet = 72;
constexpr int kSlack = 16;  // his pose and his lead of 1 m along the path

// At his start he stands wholly in the frame, his trunk where worked out
// above and his feet well clear of the frame's bottom edge.
TEST(HeroRoadShot, AtHisStartHeStandsWhollyInTheFrame) {
  if (HeroRoadFolder().empty()) GTEST_SKIP() << "run by the hero_road headless run";
  const Shot start = Measure(HeroRoadFolder() + "/start.png");
  ASSERT_GT(start.w, 0);
  ASSERT_TRUE(Seen(start, start.heroAlong)) << start.heroAlong.count;
  EXPECT_GE(start.heroUp.Percentile(5), kTrunkLow - kSlack);
  EXPECT_LE(start.heroUp.Percentile(95), kTrunkHigh + kSlack);
  const Extent legs = start.UpInHisBand(Legs);
  ASSERT_GT(legs.count, 100) << "his legs are not in the frame";
  EXPECT_GE(legs.Percentile(2), kFeet - kSlack) << "his feet";
  EXPECT_LE(legs.Percentile(98), kTrunkLow + kSlack) << "his legs reach above his trunk";
}

// The camera keeps the hero framed from the side and above, following his
// height: on the floor the floor fills the frame's lower part; 4.3 m up on
// the block's top he stands where he stood at the start, the block's purple
// below him, and the floor still shows beyond the block.
TEST(HeroRoadShot, HeIsOnTheFloorThenHighUpThenOnTheFloorAgain) {
  if (HeroRoadFolder().empty()) GTEST_SKIP() << "run by the hero_road headless run";
  const Shot start = Measure(HeroRoadFolder() + "/start.png");
  const Shot top = Measure(HeroRoadFolder() + "/top.png");
  const Shot end = Measure(HeroRoadFolder() + "/end.png");
  ASSERT_GT(start.w, 0);
  const int all = start.w * start.h;
  for (const Shot* shot : {&start, &top, &end})
    EXPECT_TRUE(Seen(*shot, shot->heroAlong)) << shot->heroAlong.count;
  EXPECT_GT(start.grass, all / 20) << start.grass;
  EXPECT_GT(end.grass, all / 20) << end.grass;

  EXPECT_GE(top.heroUp.Percentile(5), kTrunkLow - kSlack);
  EXPECT_LE(top.heroUp.Percentile(95), kTrunkHigh + kSlack);
  const Extent block = top.UpInHisBand(BlockColour);
  ASSERT_TRUE(Seen(top, block)) << block.count;
  EXPECT_LT(block.Percentile(95), top.heroUp.Percentile(5)) << "the block is not below him";
  EXPECT_GT(top.grass, all / 20) << top.grass;
}

// At the end, past the block's far side, the block stands wholly to one side
// of him along the frame, not under or over him.
TEST(HeroRoadShot, AtTheEndTheBlockStandsBesideHim) {
  if (HeroRoadFolder().empty()) GTEST_SKIP() << "run by the hero_road headless run";
  const Shot end = Measure(HeroRoadFolder() + "/end.png");
  ASSERT_TRUE(Seen(end, end.blockAlong)) << end.blockAlong.count;
  const bool before = end.blockAlong.Percentile(95) < end.heroAlong.Percentile(5);
  const bool beyond = end.blockAlong.Percentile(5) > end.heroAlong.Percentile(95);
  EXPECT_TRUE(before || beyond) << end.blockAlong.Percentile(5) << ".." << end.blockAlong.Percentile(95)
                                << " hero " << end.heroAlong.Percentile(5) << ".."
                                << end.heroAlong.Percentile(95);
}

}  // namespace
