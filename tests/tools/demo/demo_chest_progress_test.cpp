// The demo set's chest progress display (bank 37): what a chest gives, a
// piece of the heart whose third piece raises the hero's health, shown
// under the middle of the screen while the chest's close-up turns there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "tests/support/demo_hud_fixture.h"
#include "tests/support/world_test_access.h"
#include "ui/sprite.h"
#include "world/world.h"

namespace {

constexpr int32_t kHeartBank = 37;

class DemoChestProgress : public DemoHudFixture {
 protected:
  void SelectBuildWithHeart(const build::Settings& settings) {
    SelectBuild(settings);
    GameDelete(game->SpriteBanks()[kHeartBank]);
    game->SpriteBanks()[kHeartBank] = nullptr;
    game->WantBank(kHeartBank, 1);
    (void)game->LoadSpriteBanks();
    ASSERT_NE(game->SpriteBanks()[kHeartBank], nullptr);
  }
  void Start(int32_t piecesFound) {
    CWorld* world = game->World();
    Inside(*world).chestProgressActive = 1;
    Inside(*world).chestProgressPhase = 0;
    Inside(*world).chestProgressParts = piecesFound;
  }
  // Pixels of the plain build's frame (red in the low five bits) under its
  // middle that are red, or white.
  int32_t Count(bool white) const {
    int32_t n = 0;
    for (int32_t y = 160; y < 260; ++y)
      for (int32_t x = 170; x < 370; ++x) {
        const uint16_t p = game->FrameBuffer()[y * build::FrameWidth() + x];
        const int r = p & 31, g = (p >> 5) & 31, b = (p >> 10) & 31;
        n += white ? (r >= 28 && g >= 28 && b >= 28) : (r >= 24 && g <= 8 && b <= 8);
      }
    return n;
  }
};

// For each count of pieces found before the chest (the chest counter, 0 to
// 2), the display opens on that many pieces red, flashes the new one white
// and ends on one more red (the whole heart after the third), then stops,
// in about the time the close-up turns (1 to 2.5 s of frames). Each ending
// is the next count's opening.
TEST_F(DemoChestProgress, ShowsTheNewPieceJoiningTheHeart) {
  SelectBuildWithHeart(build::kPlain);
  CWorld* world = game->World();
  std::vector<int32_t> first, last;
  for (int32_t found = 0; found < 3; ++found) {
    SCOPED_TRACE(found);
    Start(found);
    int32_t frames = 0, flashed = 0;
    std::vector<int32_t> red;
    while (Inside(*world).chestProgressActive != 0 && frames < 100) {
      ClearFrame();
      world->DrawHud();
      red.push_back(Count(false));
      flashed += Count(true) > 0 ? 1 : 0;
      ++frames;
    }
    EXPECT_EQ(Inside(*world).chestProgressActive, 0);
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 40);
    EXPECT_GT(flashed, 0);
    EXPECT_EQ(Inside(*world).chestProgressParts, (found + 1) % 3);
    first.push_back(red.front());
    last.push_back(red.back());
  }
  EXPECT_EQ(first[0], 0);
  EXPECT_LT(first[0], last[0]);
  EXPECT_EQ(last[0], first[1]);
  EXPECT_LT(first[1], last[1]);
  EXPECT_EQ(last[1], first[2]);
  EXPECT_LT(first[2], last[2]);
}

// In every build the heart stands under the frame's middle, centred, clear
// of the band in which the close-up turns.
TEST_F(DemoChestProgress, StandsUnderTheCloseUp) {
  for (const build::Settings* settings : {&build::kPlain, &build::kWide, &build::kPortrait}) {
    SCOPED_TRACE(settings->programName);
    SelectBuildWithHeart(*settings);
    Start(2);
    ClearFrame();
    game->World()->DrawHud();
    const int32_t W = build::FrameWidth(), H = build::FrameHeight();
    EXPECT_EQ(Drawn(W / 2 - 100, H / 2 - 40, 200, 80), 0);
    EXPECT_GT(Drawn(W / 2 - 40, H / 2 + 40, 80, 60), 40 * 30);
  }
}

}  // namespace
