// Helpers of the riding_road headless run: the save that puts Continue at
// the riding level (the run sets KARVESSA_RIDING_SAVE to its path), and the
// pixels of its captures (KARVESSA_RIDING_ROAD, its folder). Skipped without
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/run_save.h"
#include "tests/support/track_road.h"
#include "tools/demo/demo_riding.h"

namespace {

TEST(RidingRoad, WriteSave) {
  const char* path = RunSavePath("KARVESSA_RIDING_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_RIDING_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildRidingSave(0)));
}

struct Rgb {
  int r, g, b;
};
Rgb Channels(uint16_t p) {
  return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
}

// The hero's red trunk (the rider's upper part), counted with its mean
// window row and column. The plain build's window shows the frame turned a
// quarter: the frame's x runs along the window's rows (y), its up along the
// window's columns (x).
struct Figure {
  int count = 0;
  int64_t sumRow = 0, sumColumn = 0;
  int Row() const { return count > 0 ? static_cast<int>(sumRow / count) : -1; }
  int Column() const { return count > 0 ? static_cast<int>(sumColumn / count) : -1; }
};

// Calls `take` (x, y, colour) for every pixel of the capture at PATH
// (nothing when it is missing).
template <typename Take>
void EachPixel(const std::string& path, Take take) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) take(x, y, Channels(px[static_cast<size_t>(y) * w + x]));
}

Figure Measure(const std::string& path) {
  Figure hero;
  EachPixel(path, [&](int x, int y, const Rgb& p) {
    if (p.r >= 24 && p.r > 3 * p.g && p.r > 3 * p.b) {
      ++hero.count;
      hero.sumRow += y;
      hero.sumColumn += x;
    }
  });
  return hero;
}

// The rider is drawn in every capture; the camera keeps him in the middle
// of the frame's width, so his steering shows in his height: 4 m higher at
// the band's top (after a hold of the pad's up arm) than at its bottom.
TEST(RidingRoadShot, TheRiderIsDrawnWhereHeSteered) {
  const std::string folder = RunVariable("KARVESSA_RIDING_ROAD");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_RIDING_ROAD is not set";
  const Figure start = Measure(folder + "/start.png");
  const Figure right = Measure(folder + "/right.png");
  const Figure bottom = Measure(folder + "/bottom.png");
  const Figure top = Measure(folder + "/top.png");
  for (const Figure* f : {&start, &right, &bottom, &top}) EXPECT_GT(f->count, 20);
  EXPECT_GT(top.Column(), bottom.Column() + 20);
}

// The pad lights the arm he holds: RIGHT, as he steers to a gate's
// opening. Its right arm's middle is frame point (111, 240), its left arm's
// (49, 240); the window shows frame point (x, y) at (480 - 1.5 y, 1.5 x).
TEST(RidingRoadShot, ThePadLightsTheArmHeHolds) {
  const std::string folder = RunVariable("KARVESSA_RIDING_ROAD");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_RIDING_ROAD is not set";
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(host::headless::ReadPng(folder + "/right.png", &px, &w, &h));
  // The lit arm's amber (0xF0C040) in the square 16 pixels wide round a
  // window point.
  const auto lit = [&](int frameX) {
    const int column = 120, row = 3 * frameX / 2;
    int n = 0;
    for (int y = row - 8; y < row + 8; ++y)
      for (int x = column - 8; x < column + 8; ++x) {
        const Rgb c = Channels(px[static_cast<size_t>(y) * w + x]);
        if (c.r >= 200 && c.g >= 150 && c.b <= 100) ++n;
      }
    return n;
  };
  EXPECT_GT(lit(111), 200) << "the right arm is not lit";
  EXPECT_EQ(lit(49), 0) << "the left arm is lit";
}

// The track's road is the level's geometry: the first segment's green road
// (0x285828, textured and shaded) under the rider as he starts. Nothing else
// in the level is that green.
TEST(RidingRoadShot, TheTracksRoadIsDrawn) {
  const std::string folder = RunVariable("KARVESSA_RIDING_ROAD");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_RIDING_ROAD is not set";
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(host::headless::ReadPng(folder + "/start.png", &px, &w, &h));
  int road = 0;
  for (uint16_t p : px) {
    const Rgb c = Channels(p);
    if (c.g >= c.r + 16 && c.g >= c.b + 16) ++road;
  }
  EXPECT_GT(50 * road, w * h) << road << ": the road fills at least a fiftieth of the frame";
}

// The first segment's green road, the track's node under him as he
// starts, in two captures four frames apart: the track brings it 4 m
// nearer, so its far end comes down the frame towards him and less of it
// shows.
TEST(RidingRoadShot, TheTrackMovesUnderHim) {
  const std::string folder = RunVariable("KARVESSA_RIDING_ROAD");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_RIDING_ROAD is not set";
  const TrackRoad before = MeasureTrackRoad(folder + "/start.png");
  const TrackRoad after = MeasureTrackRoad(folder + "/moved.png");
  ASSERT_GT(before.count, 1000);
  ASSERT_GT(after.count, 1000);
  EXPECT_LT(after.farColumn, before.farColumn - 8) << before.farColumn << " " << after.farColumn;
  EXPECT_LT(10 * after.count, 9 * before.count) << before.count << " " << after.count;
}

// A hit shows on him: his mount rears up under him. Left alone, he meets
// the track's first gate; KARVESSA_RIDING_HURT holds a capture before it
// (before.png) and one ten frames after the hit (reared.png), once the wall
// he struck has passed the camera. Upright, the mount's violet is a narrow
// upright bar under the hero; reared, it slants across the frame: its
// spread across the frame's width (the window's rows, the frame turned a
// quarter) is at least twice as wide.
struct Extent {
  int count = 0, low = 1 << 30, high = -1;
  int Spread() const { return count > 0 ? high - low + 1 : 0; }
};
Extent MountAcross(const std::string& path) {
  Extent mount;
  EachPixel(path, [&](int, int y, const Rgb& p) {
    // Violet: red and blue well above green.
    if (p.r >= 60 && p.b >= 60 && p.r >= p.g + 40 && p.b >= p.g + 40) {
      ++mount.count;
      mount.low = std::min(mount.low, y);
      mount.high = std::max(mount.high, y);
    }
  });
  return mount;
}

TEST(RidingRoadShot, AHitRearsHisMount) {
  const std::string folder = RunVariable("KARVESSA_RIDING_HURT");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_RIDING_HURT is not set";
  const Extent before = MountAcross(folder + "/before.png");
  const Extent reared = MountAcross(folder + "/reared.png");
  ASSERT_GT(before.count, 20);
  ASSERT_GT(reared.count, 20);
  EXPECT_GE(reared.Spread(), 2 * before.Spread()) << before.Spread() << " " << reared.Spread();
}

}  // namespace
