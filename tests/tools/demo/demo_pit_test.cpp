// The pit of the demo chapter's second level: between the two blocks on the
// hero's road (the near one to x 1450, the far one from x 1600) the floor has
// a hole across the whole yard (36 m, y -1800 to 1800), so that the pit
// cannot be walked round and the rope over it is the way across; whoever
// steps into it falls to his death below the level. Elsewhere the floor is
// whole.
#include <gtest/gtest.h>

#include <string>

#include "actors/hero/actor_player.h"
#include "core/game/game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_objects.h"
#include "world/collision/collision_world.h"
#include "world/objects/rope.h"
#include "world/world.h"

namespace {

class DemoPit : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    Load();
  }
  // The level set up afresh, with its death zones.
  void Load() {
    if (world != nullptr) world->Unload(0);
    SetUpDemoLevel(1, 1);
    world = game->World();
    world->BuildDeathZones();
  }
  void TearDown() override {
    if (world != nullptr) world->Unload(0);
    DemoGameFixture::TearDown();
  }

  // The height (level units) of the highest surface under (x, y) from 10 m
  // up, down to 100 m below the floor; kNothing when there is none.
  static constexpr int32_t kNothing = -99999;
  int32_t SurfaceUnder(int32_t x, int32_t y) {
    CollisionHit hit{};
    Inside(*world).collision->ProbeFloor(&hit, x * 65536 / 100, y * 65536 / 100, 10 * 65536, -100 * 65536);
    return hit.kind == kHitNone ? kNothing : hit.z * 100 / 65536;
  }

  CWorld* world = nullptr;
};

// Across the yard's width at the pit's two edges and inside it: grass up to
// the near block's edge and from the far block's, the blocks' tops (1 m) on
// the road, nothing between them at any y.
TEST_F(DemoPit, NoFloorBetweenTheBlocksAcrossTheWholeYard) {
  ASSERT_EQ(tools::kDemoPitNearX, 1450);
  ASSERT_EQ(tools::kDemoPitFarX, 1600);
  struct Row {
    int32_t x;
    int32_t onRoad;  // at y 0, on a block
    int32_t aside;   // anywhere else across the yard
  };
  const Row rows[] = {
      {1440, 100, 0},              // the near block's edge, grass beside it
      {1451, kNothing, kNothing},  // the pit
      {1525, kNothing, kNothing},  // under the rope
      {1599, kNothing, kNothing},
      {1610, 100, 0},  // the far block's edge, grass beside it
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    EXPECT_EQ(SurfaceUnder(row.x, 0), row.onRoad);
    for (const int32_t y : {-1790, -1000, -400, -150, 150, 400, 700, 1200, 1790}) {
      SCOPED_TRACE(y);
      EXPECT_EQ(SurfaceUnder(row.x, y), row.aside);
    }
  }
}

// Along the road (y 0) and along two lines beside it, from the yard's near
// edge to its far edge (x 2120, beyond the pit) every 5 cm, there is
// something to stand on everywhere but in the pit: the floor has no other
// hole.
TEST_F(DemoPit, TheFloorIsWholeOutsideThePit) {
  for (const int32_t y : {0, -500, 900}) {
    int32_t holes = 0, outside = 0;
    for (int32_t x = -1795; x <= tools::kDemoRoadEndX - 5; x += 5) {
      const bool inPit = x > tools::kDemoPitNearX && x < tools::kDemoPitFarX;
      const int32_t z = SurfaceUnder(x, y);
      if (inPit) {
        EXPECT_EQ(z, kNothing) << x << ", " << y;
        ++holes;
      } else if (z == kNothing || z < 0) {
        ++outside;
        ADD_FAILURE() << "no floor at " << x << ", " << y;
      }
    }
    EXPECT_EQ(holes, 29) << y;  // x 1455 to 1595
    EXPECT_EQ(outside, 0) << y;
  }
}

// The hero dropping into the pit on his road (y 0, which he keeps) is
// caught by the rope when it is free to take hold of; when it is not (he has
// just let go of it, and it takes 20 frames before it can be held again), or
// when he is already below its end, he falls through where the floor would
// be and dies in the zone a few metres below the level. On either block at
// the pit's edges he stands.
TEST_F(DemoPit, WhoeverMissesTheRopeFallsToHisDeath) {
  enum class Ends { Stands, OnTheRope, Dead };
  struct Case {
    const char* what;
    int32_t x, z;
    bool ropeJustLetGo;
    Ends ends;
  };
  const Case cases[] = {
      {"dropping in under the rope", 1525, 0, false, Ends::OnTheRope},
      {"dropping in, the rope just let go", 1525, 0, true, Ends::Dead},
      {"near the near edge, the rope just let go", 1460, 0, true, Ends::Dead},
      {"below the rope's end", 1590, -50, false, Ends::Dead},
      {"on the near block's edge", 1440, 100, false, Ends::Stands},
      {"on the far block's edge", 1610, 100, false, Ends::Stands},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    CActorPlayer* hero = Inside(*world).hero;
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(world->ObjectCount(LIST_ROPES), 1);
    auto* rope = dynamic_cast<CRope*>(world->ObjectAt(LIST_ROPES, 0));
    ASSERT_NE(rope, nullptr);
    if (c.ropeJustLetGo) rope->regrabDelay = 20;
    PlaceHero(c.x, 0, c.z);
    bool fell = false;
    int fallFrames = 0;
    for (int frame = 0; frame < 100 && Inside(hero).state != +PlayerState::DEAD; ++frame) {
      world->Update();
      fell = fell || Inside(hero).state == +PlayerState::FALL;
      if (Inside(hero).state == +PlayerState::FALL) ++fallFrames;
    }
    switch (c.ends) {
      case Ends::Stands:
        EXPECT_FALSE(fell);
        EXPECT_EQ(hero->Z(), c.z);
        break;
      case Ends::OnTheRope:
        EXPECT_EQ(Inside(hero).state, +PlayerState::ROPE_SWING);
        EXPECT_EQ(Inside(hero).heldRope, rope);
        EXPECT_EQ(Inside(hero).health, 300);
        break;
      case Ends::Dead:
        EXPECT_TRUE(fell);
        EXPECT_EQ(Inside(hero).state, +PlayerState::DEAD);
        // He dies 11 m down, above the pit's drawn bottom (13 m), after a
        // fall of about a second (15 frames of 62 ms or more) past its sides.
        EXPECT_LE(hero->Z(), -1100);
        EXPECT_GT(hero->Z(), -1300);
        EXPECT_GE(fallFrames, 15);
        EXPECT_EQ(Inside(hero).health, 0);
        break;
    }
  }
}

}  // namespace
