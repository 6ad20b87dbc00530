// Helpers of the riding_foes_road headless run: the save that puts Continue
// at the riding foes' level (the run sets KARVESSA_RIDING_FOES_SAVE to its
// path), and the pixels of its captures (KARVESSA_RIDING_FOES_ROAD, its
// folder). Skipped without them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/run_save.h"
#include "tools/demo/demo_riding_foes.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

TEST(RidingFoesRoad, WriteSave) {
  const char* path = RunSavePath("KARVESSA_RIDING_FOES_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_RIDING_FOES_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildRidingFoesSave(0)));
}

// The creature's rose-red body (0xF030A0 under a light of 0xF0: its
// texels' shades from half to full keep red 120 or more, three times green
// or more, blue between half of red and red) in a capture; the rider, his
// mount, his orbs and the track show none of it (the rider's purple hose,
// of the same hue, stays darker than red 120).
int FoePixels(const std::string& path) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return -1;
  int n = 0;
  for (uint16_t p : px) {
    const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    if (r >= 120 && r >= 3 * g && 2 * b >= r && r > b) ++n;
  }
  return n;
}

// The runner shows on the track as it runs across it, the pouncer beside
// the rider as it aims at him; before they come, and once the last one has
// fallen to his slash, none is in sight.
TEST(RidingFoesRoadShot, TheFoesShowOnlyWhileTheyCome) {
  const std::string folder = Env("KARVESSA_RIDING_FOES_ROAD");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_RIDING_FOES_ROAD is not set";
  const int start = FoePixels(folder + "/start.png");
  const int runner = FoePixels(folder + "/runner.png");
  const int pouncer = FoePixels(folder + "/pouncer.png");
  const int end = FoePixels(folder + "/end.png");
  ASSERT_GE(start, 0);
  ASSERT_GE(end, 0);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  EXPECT_GT(runner, 30);
  EXPECT_GT(pouncer, 200);
}

}  // namespace
