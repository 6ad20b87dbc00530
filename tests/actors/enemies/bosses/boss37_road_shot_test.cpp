// Helpers of the boss37_road headless run: the save that puts Continue at
// the second riding level, where the riding boss waits (the run sets
// KARVESSA_BOSS37_SAVE to its path), and the pixels of its captures
// (KARVESSA_BOSS37_ROAD, its folder). Skipped without them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/run_save.h"
#include "tools/demo/demo_riding.h"

namespace {

TEST(Boss37Road, WriteSave) {
  const char* path = RunSavePath("KARVESSA_BOSS37_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS37_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildRidingSave(0, 1)));
}

// The boss's sea-green hide (green and blue well above red) in a capture,
// away from the buttons at the frame's bottom right (the sword button is of
// that hue): the window shows frame point (x, y) at (480 - 1.5 y, 1.5 x),
// so the buttons (x from 393, y from 146) lie in its columns below 260 and
// its rows from 590.
int SeaGreenPixels(const std::string& path) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return -1;
  int n = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x < 260 && y >= 590) continue;
      const uint16_t p = px[static_cast<size_t>(y) * w + x];
      const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
      if (g >= r + 48 && b >= r + 48) ++n;
    }
  }
  return n;
}

// The boss stands over the track while it fights, and is gone once it is
// defeated. Its hue is its own: neither the rider (red over violet, as the
// boss once was, so that the two ran together) nor the track shows it.
TEST(Boss37RoadShot, TheBossIsDrawnUntilItsDefeat) {
  const std::string folder = RunVariable("KARVESSA_BOSS37_ROAD");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_BOSS37_ROAD is not set";
  const int fight = SeaGreenPixels(folder + "/fight.png");
  const int after = SeaGreenPixels(folder + "/after.png");
  ASSERT_GE(after, 0);
  EXPECT_GT(fight, 800);
  EXPECT_LE(after, 10);
}

// Pixels of a capture that are black (each channel below 16 of 255).
int BlackPixels(const std::string& path, int* total) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return -1;
  int n = 0;
  for (const uint16_t p : px) {
    const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    n += r < 16 && g < 16 && b < 16 ? 1 : 0;
  }
  *total = w * h;
  return n;
}

// As he runs on after the boss's fall, until the exit comes, the view shows
// the track and its sky: hardly a pixel of black (the closing bars, which
// black it out from the top and the bottom, come only after the exit).
TEST(Boss37RoadShot, TheTrackStaysInViewAfterTheFall) {
  const std::string folder = RunVariable("KARVESSA_BOSS37_ROAD");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_BOSS37_ROAD is not set";
  int captures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("ridden_", 0) != 0) continue;
    ++captures;
    int total = 0;
    const int black = BlackPixels(entry.path().string(), &total);
    ASSERT_GE(black, 0) << name;
    EXPECT_LT(black * 50, total) << name << ": " << black << " of " << total << " pixels black";
  }
  EXPECT_GE(captures, 10);
}

}  // namespace
