// The demo set's pause icon: in every build the play screen shows it in the
// corner where a tap pauses the game (the plain build takes it from bank 22,
// the larger builds from bank 23).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "tests/support/demo_game_fixture.h"
#include "ui/sprite.h"
#include "world/world.h"

namespace {

class DemoPauseIcon : public DemoGameFixture {
 protected:
  void TearDown() override {
    build::Select(build::kPlain);
    DemoGameFixture::TearDown();
  }
};

TEST_F(DemoPauseIcon, StandsWhereATapPausesInEveryBuild) {
  // The corner a tap pauses in, frame pixels with the ends excluded: the
  // plain build's x above 495 and y 16 to 54; the larger builds' x from
  // W - 104 to W - 21 and y 1 to 69.
  struct Case {
    const build::Settings* settings;
    int32_t x0, y0, x1, y1;
  };
  constexpr uint16_t kCleared = 0;
  for (const Case& c : {Case{&build::kPlain, 496, 16, 540, 55}, Case{&build::kWide, 696, 1, 780, 70},
                        Case{&build::kPortrait, 376, 1, 460, 70}}) {
    SCOPED_TRACE(c.settings->programName);
    ASSERT_TRUE(build::Select(*c.settings));
    GameFree(game->frameBuffer);
    game->frameBuffer = nullptr;
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
    // The HUD's banks, read afresh in the build's pixel format.
    for (int32_t bank : {22, 23}) {
      if (game->spriteBanks != nullptr) {
        GameDelete(game->spriteBanks[bank]);
        game->spriteBanks[bank] = nullptr;
      }
      game->bankWanted[bank] = 1;
    }
    (void)game->LoadSpriteBanks();
    const int32_t W = build::FrameWidth();
    std::fill(game->frameBuffer, game->frameBuffer + W * build::FrameHeight(), kCleared);
    game->world->DrawHud();
    int32_t drawn = 0;
    for (int32_t y = c.y0; y < c.y1; ++y)
      for (int32_t x = c.x0; x < c.x1; ++x) drawn += game->frameBuffer[y * W + x] != kCleared ? 1 : 0;
    // The icon is 36 by 34 pixels, all of it inside the corner.
    EXPECT_GE(drawn, 36 * 34);
  }
}

}  // namespace
