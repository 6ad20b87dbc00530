// Pixels of the mechanisms_road headless run's captures of the first demo
// level (the run sets KARVESSA_MECHANISMS_ROAD to its folder); skipped
// without it. The message box's frame lines are drawn right across the
// frame in the light band colour 0x05DCF6 (red 0x05, green 0xDC, blue 0xF6):
// the plain build's window shows the frame turned a quarter, so each line is
// a window column of that colour from top to bottom, but for where the
// touch pad and the buttons are drawn over it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/shot_pixels.h"

namespace {

// The window columns (frame rows) at least two thirds of the light band
// colour; -1 in the first place when the capture cannot be read.
std::vector<int> BandColumns(const std::string& path) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h) || w <= 0 || h <= 0) return {-1};
  std::vector<int> columns;
  for (int x = 0; x < w; ++x) {
    int lit = 0;
    for (int y = 0; y < h; ++y) lit += BandLight(px[static_cast<size_t>(y) * w + x]) ? 1 : 0;
    if (3 * lit >= 2 * h) columns.push_back(x);
  }
  return columns;
}

std::string Folder() {
  const char* dir = std::getenv("KARVESSA_MECHANISMS_ROAD");
  return dir != nullptr ? dir : "";
}

// At his start, inside the zone, the box shows its two light lines (above
// and below the panel, 1 + 100 + 1 frame rows apart: 153 window columns at
// one and a half pixels a row); once he has run into the closing zone before
// the crate it is gone, and it stays gone round the turn.
TEST(MechanismsRoadShot, TheZoneShowsTheMessageAndTheNextZoneClosesIt) {
  if (Folder().empty()) GTEST_SKIP() << "run by the mechanisms_road headless run";
  const std::vector<int> message = BandColumns(Folder() + "/message.png");
  ASSERT_GE(message.size(), 2u);
  ASSERT_NE(message.front(), -1);
  const int apart = message.back() - message.front();
  EXPECT_GE(apart, 150);
  EXPECT_LE(apart, 156);
  EXPECT_EQ(BandColumns(Folder() + "/closed.png"), std::vector<int>{});
  EXPECT_EQ(BandColumns(Folder() + "/turn.png"), std::vector<int>{});
}

}  // namespace
