// The demo road's skies: every level's backdrop covers the whole frame before
// the scene is drawn, so that nothing drawn above the ground in an earlier
// frame (the switch banner sliding in, a message) stays on the screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/build_settings.h"
#include "tests/support/demo_game_fixture.h"
#include "world/world.h"

namespace {

TEST_F(DemoGameFixture, EveryLevelOfTheRoadHasASkyOverTheWholeFrame) {
  const std::pair<int32_t, int32_t> road[] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1},
                                              {4, 0}, {4, 1}, {5, 0}, {6, 0}, {6, 1}};
  const int32_t pixels = build::FrameWidth() * build::FrameHeight();
  constexpr uint16_t kUntouched = 0x8000;  // no 15-bit colour has the top bit
  for (const auto& [chapter, level] : road) {
    SCOPED_TRACE(std::to_string(chapter) + " " + std::to_string(level));
    game->StartLevel(chapter, level);  // its sprite banks
    SetUpDemoLevel(chapter, level);
    std::fill(game->FrameBuffer(), game->FrameBuffer() + pixels, kUntouched);
    game->DrawLevelBackdrop();
    int32_t untouched = 0;
    for (int32_t i = 0; i < pixels; ++i) untouched += game->FrameBuffer()[i] == kUntouched ? 1 : 0;
    EXPECT_EQ(untouched, 0);
    game->World()->Unload(0);
  }
}

}  // namespace
