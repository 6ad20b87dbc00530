// Pixels of the combat_road headless run's captures of the first demo level
// (the run sets KARVESSA_COMBAT_ROAD to its folder); skipped without it. The
// sheathed sword is not drawn at the start; during the swing the drawn weapon
// (a dark grey blade in the hero's hand) adds dark pixels to the frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"

namespace {

// The frame's near-black and dark grey pixels: neutral, every channel below
// 64.
int DarkPixels(const std::string& path, int* total) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return -1;
  *total = w * h;
  int dark = 0;
  for (uint16_t p : px) {
    const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    if (r < 64 && g < 64 && b < 64 && std::abs(r - g) < 16 && std::abs(g - b) < 16) ++dark;
  }
  return dark;
}

std::string Folder() {
  const char* dir = std::getenv("KARVESSA_COMBAT_ROAD");
  return dir != nullptr ? dir : "";
}

TEST(CombatRoadShot, TheWeaponIsDrawnDuringTheSwing) {
  if (Folder().empty()) GTEST_SKIP() << "run by the combat_road headless run";
  int total = 0;
  const int start = DarkPixels(Folder() + "/start.png", &total);
  const int swing = DarkPixels(Folder() + "/swing.png", &total);
  ASSERT_GE(start, 0);
  ASSERT_GE(swing, 0);
  EXPECT_GT(swing, start + total / 200) << start << " " << swing;
}

}  // namespace
