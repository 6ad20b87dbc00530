// Pixels of the hero_road headless run's captures of the first demo level
// (the run sets KARVESSA_HERO_ROAD to its folder); skipped without it. The
// hero's trunk is red, the high block purple: at the start he stands on the
// floor before the block, and later on its top.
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

struct Shot {
  int w = 0, h = 0;
  Extent hero, block;
};

Shot Measure(const std::string& path) {
  std::vector<uint16_t> px;
  Shot shot;
  if (!host::headless::ReadPng(path, &px, &shot.w, &shot.h)) return shot;
  for (int y = 0; y < shot.h; ++y) {
    for (int x = 0; x < shot.w; ++x) {
      const Rgb p = Channels(px[static_cast<size_t>(y) * shot.w + x]);
      if (p.r >= 24 && p.r > 3 * p.g && p.r > 3 * p.b) {
        shot.hero.Add(x);
      } else if (p.r >= 24 && p.b >= 24 && std::abs(p.r - p.b) < 24 && p.g * 3 < p.r * 2) {
        shot.block.Add(x);
      }
    }
  }
  return shot;
}

std::string Folder() {
  const char* dir = std::getenv("KARVESSA_HERO_ROAD");
  return dir != nullptr ? dir : "";
}

// Enough of each to be the figure and the block, not stray pixels.
void ExpectBoth(const Shot& shot) {
  ASSERT_GT(shot.w, 0);
  EXPECT_GT(shot.hero.count, shot.w * shot.h / 1000) << shot.hero.count;
  EXPECT_GT(shot.block.count, shot.w * shot.h / 200) << shot.block.count;
}

TEST(HeroRoadShot, AtTheStartHeStandsBeforeTheBlock) {
  if (Folder().empty()) GTEST_SKIP() << "run by the hero_road headless run";
  const Shot shot = Measure(Folder() + "/start.png");
  ExpectBoth(shot);
  // On the floor nearer the camera: his trunk below the block's foot.
  EXPECT_LT(shot.hero.Percentile(95), shot.block.Percentile(5));
}

TEST(HeroRoadShot, OnTopHeStandsAboveTheBlocksEdge) {
  if (Folder().empty()) GTEST_SKIP() << "run by the hero_road headless run";
  const Shot shot = Measure(Folder() + "/top.png");
  ExpectBoth(shot);
  // 4.3 m up, on the top: his trunk above the block's upper edge.
  EXPECT_GT(shot.hero.Percentile(5), shot.block.Percentile(95));
}

}  // namespace
