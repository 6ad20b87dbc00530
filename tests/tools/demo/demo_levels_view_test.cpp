// The demo chapter's two levels keep the strip between the camera and the
// hero's road clear: the camera follows him along +x from the -y side, so no
// box stands within 3 m of the road on that side from his start to the turn
// (level 0) or to the exit (level 1), where it would hide him from the
// player; nor on the -x side of level 0's second leg along -y.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/collision/collision_world.h"
#include "world/world.h"

namespace {

using DemoLevelsView = DemoGameFixture;

int32_t Units(int32_t centimetres) {
  return centimetres * 65536 / 100;
}

TEST_F(DemoLevelsView, NothingStandsBetweenTheCameraAndTheRoad) {
  struct Road {
    int32_t level, fromX, toX;
  };
  // Level 0: from his start (-400) to the path zone's turn (1140, less its
  // 60 cm); level 1: from his start (-600) to the exit (from x 800).
  const Road roads[] = {{0, -400, 1080}, {1, -600, 800}};
  for (const Road& road : roads) {
    SetUpDemoLevel(1, road.level);
    CWorld* world = game->World();
    ASSERT_NE(Inside(*world).collision, nullptr);
    for (int32_t x = road.fromX; x <= road.toX; x += 10) {
      // From the road's near side (the hero's 30 cm and the 1 m block
      // beside it) out to 3 m, at a crate's half height.
      for (int32_t y = -110; y >= -300; y -= 10) {
        const CollisionBox* box = Inside(*world).collision->FindBoxAtPoint(Units(x), Units(y), Units(50));
        EXPECT_EQ(box, nullptr) << "level " << road.level << " at " << x << "," << y;
        if (box != nullptr) break;
      }
    }
    world->Unload(0);
  }
}

// Level 0's second leg, along -y on x 1140 from the turn to the exit: the
// camera follows it from its -x side, where nothing stands within 3 m.
TEST_F(DemoLevelsView, NothingStandsBetweenTheCameraAndTheSecondLeg) {
  SetUpDemoLevel(1, 0);
  CWorld* world = game->World();
  ASSERT_NE(Inside(*world).collision, nullptr);
  for (int32_t y = -60; y >= -2250; y -= 10) {
    for (int32_t x = 1140 - 110; x >= 1140 - 300; x -= 10) {
      const CollisionBox* box = Inside(*world).collision->FindBoxAtPoint(Units(x), Units(y), Units(50));
      EXPECT_EQ(box, nullptr) << "at " << x << "," << y;
      if (box != nullptr) break;
    }
  }
  world->Unload(0);
}

}  // namespace
