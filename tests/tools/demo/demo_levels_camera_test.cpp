// The demo levels' camera zone: wherever the hero stands on any level
// (on the floor, on the high block's top, out on the moving platform past
// the floor's edge, near the far edges, in the guard post), the path camera's eye stands 4 m
// above its own 3 m and looks down on him; after the camera is reset, as
// loading a checkpoint leaves it, the raise is back after one frame; so
// over the Lady's yard as high as she floats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/view_camera.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/game_camera.h"
#include "world/world.h"

namespace {

using DemoLevelsCamera = DemoGameFixture;

TEST_F(DemoLevelsCamera, TheEyeStandsRaisedWhereverTheHeroStands) {
  struct Spot {
    int32_t x, y, z;
  };
  struct Level {
    int32_t chapter, level;
    std::vector<Spot> spots;
  };
  // The demo chapter's level 0: his start, the block's top, the platform's
  // far end, the floor's far corner; its level 1: his start, the road short
  // of the cut-scene's spot, the pit's far block and, beside the exit, its
  // wider floor's far end, and over the Lady's yard (beyond the wall, y 650 to the
  // floor's far corners) her start as high as she floats under the beam over
  // her line (her feet 2.5 m up) and the yard's far corners. The guard
  // post's first level: his start, the middle of the post and the exit at
  // the far end. (The captain's yard, its second level, has a framing of its
  // own: tools/demo/demo_boss35_test.cpp.)
  const Level levels[] = {{1, 0, {{-400, 0, 0}, {520, 0, 430}, {1140, -1550, 25}, {2350, -4750, 0}}},
                          {1,
                           1,
                           {{-600, 0, 0},
                            {450, 0, 0},
                            {1700, 0, 100},
                            {2050, 600, 0},
                            {-600, 800, 250},
                            {1700, 1700, 0},
                            {-1700, 1700, 0}}},
                          {2, 0, {{-800, 0, 0}, {400, 0, 0}, {1000, 0, 0}}}};
  for (const Level& at : levels) {
    SetUpDemoLevel(at.chapter, at.level);
    CWorld* world = game->World();
    ASSERT_NE(Inside(*world).hero, nullptr);
    ASSERT_NE(Inside(*world).gameCamera, nullptr);
    CGameCamera* camera = Inside(*world).gameCamera;
    for (const Spot& s : at.spots) {
      SCOPED_TRACE("chapter " + std::to_string(at.chapter) + " level " + std::to_string(at.level) + " at " +
                   std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(s.z));
      camera->Reset();  // the raise is not part of the camera's record
      EXPECT_EQ(camera->offset[2], 0);
      PlaceHero(s.x, s.y, s.z);
      world->Update();
      EXPECT_EQ(camera->offsetGoal[2], 400);
      EXPECT_EQ(camera->offset[2], 400);  // at once
      // The eye 3 m and 4 m above the followed point; the look 3 m above it.
      EXPECT_EQ(Inside(*world).camera->z.value >> 10, camera->target[2] + 700);
    }
    world->Unload(0);
  }
}

}  // namespace
