// The demo set's hint icons and action prompts: in every build the prompts
// draw their icons and gauge where the HUD puts them (the plain build takes
// them from bank 23, the larger builds from bank 24).
#include <gtest/gtest.h>

#include <cstdint>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "tests/support/demo_hud_fixture.h"
#include "world/world.h"

namespace {

constexpr int32_t kTile = 40;  // every icon is a 40 x 40 tile centred on its point

class DemoHintIcons : public DemoHudFixture {
 protected:
  // Clears the frame, shows the prompt and draws it once.
  void DrawPrompt(int32_t x, int32_t y, int32_t kind, int32_t icon) {
    ClearFrame();
    game->World()->ShowPrompt(x, y, kind, icon);
    game->World()->DrawPrompt();
  }
};

const build::Settings* const kBuilds[] = {&build::kPlain, &build::kWide, &build::kPortrait};

TEST_F(DemoHintIcons, MashPromptShowsItsTappingHandAboveTheGauge) {
  for (const build::Settings* settings : kBuilds) {
    SCOPED_TRACE(settings->programName);
    SelectBuild(*settings);
    // The gauge at (150, 150); the icon (animation 5) at (200, 105).
    DrawPrompt(150, 150, PROMPT_MASH, 0);
    EXPECT_EQ(Drawn(200 - kTile / 2, 105 - kTile / 2, kTile, kTile), kTile * kTile);
    // Nothing of it beyond the tile's edges above and beside it.
    EXPECT_EQ(Drawn(200 - kTile / 2, 105 - kTile / 2 - 5, kTile, 5), 0);
    EXPECT_EQ(Drawn(200 + kTile / 2, 105 - kTile / 2, 5, kTile), 0);
  }
}

TEST_F(DemoHintIcons, EveryIconPromptAndHintIconHasItsTile) {
  for (const build::Settings* settings : kBuilds) {
    SCOPED_TRACE(settings->programName);
    SelectBuild(*settings);
    // The hints play the same 50 animations as the icon prompt; the icon at
    // (x + 50, y - 25).
    for (int32_t icon = 0; icon < 50; ++icon) {
      SCOPED_TRACE(icon);
      DrawPrompt(100, 150, PROMPT_ICON, icon);
      EXPECT_EQ(Drawn(150 - kTile / 2, 125 - kTile / 2, kTile, kTile), kTile * kTile);
    }
  }
}

TEST_F(DemoHintIcons, SwayPromptShowsItsBarMarkerAndBothArrows) {
  for (const build::Settings* settings : kBuilds) {
    SCOPED_TRACE(settings->programName);
    SelectBuild(*settings);
    // The bar (frame 165) 200 x 10 from (100, 150); the marker (166) at
    // (200, 148) in the middle, standing 2 above the bar; the arrows
    // (animations 4 and 6) at (80, 160) and (320, 160).
    DrawPrompt(100, 150, PROMPT_SWAY, 6);
    EXPECT_EQ(Drawn(100, 150, 200, 10), 200 * 10);
    EXPECT_GT(Drawn(196, 148, 8, 2), 0);
    EXPECT_EQ(Drawn(80 - kTile / 2, 160 - kTile / 2, kTile, kTile), kTile * kTile);
    EXPECT_EQ(Drawn(320 - kTile / 2, 160 - kTile / 2, kTile, kTile), kTile * kTile);
  }
}

}  // namespace
