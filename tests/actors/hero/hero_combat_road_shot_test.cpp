// Pixels of the combat_road headless run's captures of the first demo level
// (the run sets KARVESSA_COMBAT_ROAD to its folder); skipped without it.
// The sheathed sword is not drawn at the start; after the first blow the
// drawn weapon (a grey blade, 0xC0C0C0, in the hero's hand, 80 x 6 units
// seen from the side) adds some hundred even grey pixels to the frame, no
// band across it. During a blow the blade leaves its ribbon, the demo's only
// magenta, over and beside the hero; at the start there is none.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/run_save.h"

namespace {

struct Counts {
  int total = 0;
  int grey = 0;     // neutral, from black to light grey: channels within 16, none above 216
  int magenta = 0;  // red and blue strong, green weak
};

bool Read(const std::string& path, Counts* out) {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  if (!host::headless::ReadPng(path, &px, &w, &h)) return false;
  out->total = w * h;
  for (uint16_t p : px) {
    const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
    if (r <= 216 && g <= 216 && b <= 216 && std::abs(r - g) < 16 && std::abs(g - b) < 16) ++out->grey;
    if (r >= 160 && b >= 160 && g < 100) ++out->magenta;
  }
  return true;
}

std::string CombatRoadFolder() {
  return RunVariable("KARVESSA_COMBAT_ROAD");
}

TEST(CombatRoadShot, TheWeaponIsDrawnAtTheHandAfterTheFirstBlow) {
  if (CombatRoadFolder().empty()) GTEST_SKIP() << "run by the combat_road headless run";
  Counts start, swing;
  ASSERT_TRUE(Read(CombatRoadFolder() + "/start.png", &start));
  ASSERT_TRUE(Read(CombatRoadFolder() + "/swing.png", &swing));
  // The blade's side, 80 x 6 units where the hero (180 units tall) stands
  // about 130 pixels high: some 250 pixels, less what his body (his arm and
  // his broad trunk before it) hides, about half.
  EXPECT_GT(swing.grey, start.grey + 80) << start.grey << " " << swing.grey;
  EXPECT_LT(swing.grey, start.grey + 600) << start.grey << " " << swing.grey;
}

TEST(CombatRoadShot, TheBladeLeavesItsRibbonDuringTheBlows) {
  if (CombatRoadFolder().empty()) GTEST_SKIP() << "run by the combat_road headless run";
  Counts start, slash, combo;
  ASSERT_TRUE(Read(CombatRoadFolder() + "/start.png", &start));
  ASSERT_TRUE(Read(CombatRoadFolder() + "/slash.png", &slash));
  ASSERT_TRUE(Read(CombatRoadFolder() + "/combo.png", &combo));
  EXPECT_EQ(start.magenta, 0);
  // At least the blade's own side swept a few times over.
  EXPECT_GT(slash.magenta, 500) << slash.magenta;
  EXPECT_GT(combo.magenta, 500) << combo.magenta;
  // Yet the ribbon stays by the hero: well under a tenth of the frame.
  EXPECT_LT(slash.magenta, slash.total / 10) << slash.magenta;
  EXPECT_LT(combo.magenta, combo.total / 10) << combo.magenta;
}

}  // namespace
