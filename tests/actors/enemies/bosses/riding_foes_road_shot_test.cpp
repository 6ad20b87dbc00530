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

TEST(RidingFoesRoad, WriteSave) {
  const char* path = RunSavePath("KARVESSA_RIDING_FOES_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_RIDING_FOES_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildRidingFoesSave(0)));
}

// The creature's crimson hide (red well above green and six times it or
// more, blue above green and below red) in a capture; the rider, his mount,
// his orbs and the track show none of it (the edges of the rider's red and
// purple keep more green).
int FoePixels(const std::string& path) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return -1;
  int n = 0;
  for (uint16_t p : px) {
    const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    if (r >= g + 48 && r >= 6 * g && b >= g + 16 && r > b) ++n;
  }
  return n;
}

// The runner shows on the track as it runs across it, the pouncer beside
// the rider as it aims at him, each a beast the size of his mount, not a
// smudge (the runner 20 m ahead of him covers more than 500 pixels of the
// window, the pouncer beside him more than 1500); before they come, and
// once the last one has fallen to his slash, none is in sight (a stray
// pixel or two of the course's gates' edges may take their hue).
TEST(RidingFoesRoadShot, TheFoesShowOnlyWhileTheyCome) {
  const std::string folder = RunVariable("KARVESSA_RIDING_FOES_ROAD");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_RIDING_FOES_ROAD is not set";
  const int start = FoePixels(folder + "/start.png");
  const int runner = FoePixels(folder + "/runner.png");
  const int pouncer = FoePixels(folder + "/pouncer.png");
  const int end = FoePixels(folder + "/end.png");
  ASSERT_GE(start, 0);
  ASSERT_GE(end, 0);
  EXPECT_LE(start, 10);
  EXPECT_LE(end, 10);
  EXPECT_GT(runner, 500);
  EXPECT_GT(pouncer, 1500);
}

}  // namespace
