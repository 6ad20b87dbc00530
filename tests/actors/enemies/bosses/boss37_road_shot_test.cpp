// Helpers of the boss37_road headless run: the save that puts Continue at
// the second riding level, where the riding boss waits (the run sets
// KARVESSA_BOSS37_SAVE to its path), and the pixels of its captures
// (KARVESSA_BOSS37_ROAD, its folder). Skipped without them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/run_save.h"
#include "tools/demo/demo_riding.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

TEST(Boss37Road, WriteSave) {
  const char* path = RunSavePath("KARVESSA_BOSS37_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS37_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildRidingSave(0, 1)));
}

// The boss's violet body (red and blue well above green) in a capture.
int VioletPixels(const std::string& path) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return -1;
  int n = 0;
  for (uint16_t p : px) {
    const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    if (r >= 2 * g + 16 && b >= 3 * g + 16) ++n;
  }
  return n;
}

// The boss stands over the track while it fights, and is gone once it is
// defeated. The rider's own figure shows a little of the same violet
// (about 330 pixels); the boss adds more than a thousand.
TEST(Boss37RoadShot, TheBossIsDrawnUntilItsDefeat) {
  const std::string folder = Env("KARVESSA_BOSS37_ROAD");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_BOSS37_ROAD is not set";
  const int fight = VioletPixels(folder + "/fight.png");
  const int after = VioletPixels(folder + "/after.png");
  ASSERT_GE(after, 0);
  EXPECT_GT(fight, after + 800);
}

}  // namespace
