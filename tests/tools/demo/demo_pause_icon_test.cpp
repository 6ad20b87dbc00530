// The demo set's pause icon: in every build the play screen shows it in the
// corner where a tap pauses the game (the plain build takes it from bank 22,
// the larger builds from bank 23).
#include <gtest/gtest.h>

#include <cstdint>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "tests/support/demo_hud_fixture.h"
#include "ui/sprite.h"
#include "world/world.h"

namespace {

class DemoPauseIcon : public DemoHudFixture {};

TEST_F(DemoPauseIcon, StandsWhereATapPausesInEveryBuild) {
  // The corner a tap pauses in, frame pixels with the ends excluded: the
  // plain build's x above 495 and y 16 to 54; the larger builds' x from
  // W - 104 to W - 21 and y 1 to 69.
  struct Case {
    const build::Settings* settings;
    int32_t x0, y0, x1, y1;
  };
  for (const Case& c : {Case{&build::kPlain, 496, 16, 540, 55}, Case{&build::kWide, 696, 1, 780, 70},
                        Case{&build::kPortrait, 376, 1, 460, 70}}) {
    SCOPED_TRACE(c.settings->programName);
    SelectBuild(*c.settings);
    ClearFrame();
    game->World()->DrawHud();
    // The icon is 36 by 34 pixels, all of it inside the corner.
    EXPECT_GE(Drawn(c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0), 36 * 34);
  }
}

}  // namespace
