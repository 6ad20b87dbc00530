// What the in-game screens ask of the world: closing its message.
#include "ui/menus/menu_world.h"

#include <gtest/gtest.h>

#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

TEST(MenuWorld, ClosingTheMessageLeavesAnOpenOrClosingBoxClosing) {
  struct Case {
    int8_t state, expected;
    int32_t runOnAfter;
  } cases[] = {{1, -1, 0}, {-1, -1, 0}, {0, 0, 9}};
  // Each case starts the run-on at 9: a box open (1) or closing (-1) ends at -1 with its run-on
  // cleared to 0, while a box at 0 keeps both its state and its 9.
  for (const Case& c : cases) {
    CWorld world;
    Inside(world).messageState = c.state;
    Inside(world).messageRunOn = 9;
    CloseWorldMessage(&world);
    EXPECT_EQ(Inside(world).messageState, c.expected) << int{c.state};
    EXPECT_EQ(Inside(world).messageRunOn, c.runOnAfter) << int{c.state};
  }
  // The call must also return when it is given no world.
  CloseWorldMessage(nullptr);
}

}  // namespace
