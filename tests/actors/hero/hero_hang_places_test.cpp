// Where the hero hangs and holds: his hands at a prop's ledge, the ledge
// caught below him whether or not there is room on its top (but never the
// side of a ledge whose top is out of his reach), and the hold on a
// climbable wall just clear of its face.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tools/collision_writer.h"

namespace hero_test {
namespace {

using tools::CollisionBlockSpec;

// On a prop's ledge he is drawn with his hands (bone 2: 30 cm ahead of him
// and 20 cm up) at the hang point: the point less that offset turned to his
// heading, in height too.
TEST(HeroHangPlaces, OnAPropLedgeHisHandsAreAtTheHangPoint) {
  HandsModel marked;
  ASSERT_NE(marked.model, nullptr);
  for (int32_t state = +PlayerState::PROP_GRIP; state <= +PlayerState::PROP_LEDGE_THROW; ++state) {
    HoldScenario s;
    ASSERT_EQ(s.Make(false), 0);
    FreeAnimInstance(s.hero->Anim());
    Inside(*s.hero).anim = CreateAnimInstance(marked.model);
    ASSERT_NE(s.hero->Anim(), nullptr);
    s.In(state, 52);
    Inside(s.hero).bodyHeading = Inside(s.hero).desiredHeading = 1024;
    Inside(s.hero).propHangPos[0] = 2 * M;
    Inside(s.hero).propHangPos[1] = 3 * M;
    Inside(s.hero).propHangPos[2] = 4 * M;
    s.hero->PlaceDisplay();
    EXPECT_EQ(s.hero->X(), 170) << state;
    EXPECT_EQ(s.hero->Y(), 300) << state;
    EXPECT_EQ(s.hero->Z(), 380) << state;
  }
}

// The hero 0.5 m before a ledge box whose near face is at x 1 m and 0.5 m
// up, facing it (heading 1000, snapped to 1024 on the catch). A ledge below
// his hands (top 2 m) under a slab from 2.5 m up: no room to climb onto it,
// but he hangs from it. A ledge box 4.3 m high: the query below his hands
// (0.5 to 2.7 m) meets only its side, and a side is no ledge.
TEST(HeroHangPlaces, ALedgeBelowIsCaughtWithoutRoomOnTopButNotItsSide) {
  struct Case {
    const char* what;
    int32_t top, slabFrom;  // no slab when 0
    bool caught;
  };
  const Case cases[] = {
      {"a ledge under a slab", 2 * M, 5 * M / 2, true},
      {"a ledge with room on top", 2 * M, 0, true},
      {"the side of a tall ledge", 281805 /* 4.3 m */, 0, false},
  };
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Flat();
    spec.AddBox(M, -2 * M, 0, 3 * M, 2 * M, c.top, 4);
    if (c.slabFrom != 0) spec.AddBox(M, -2 * M, c.slabFrom, 3 * M, 2 * M, 3 * M, 0);
    GroundScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    CActorPlayer& hero = *s.hero;
    Inside(hero).physPos[0] = M / 2;
    Inside(hero).physPos[2] = M / 2;
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = 1000;
    EXPECT_EQ(hero.CatchLedgeBelow(), c.caught ? 1 : 0) << c.what;
    if (!c.caught) {
      EXPECT_EQ(Inside(hero).state, +PlayerState::STAND) << c.what;
      EXPECT_EQ(Inside(hero).physPos[0], M / 2) << c.what;
      EXPECT_EQ(Inside(hero).physPos[2], M / 2) << c.what;
      continue;
    }
    EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_GRAB) << c.what;
    EXPECT_EQ(s.Animation(), +HeroAnim::LEDGE_HANG) << c.what;
    EXPECT_EQ(Inside(hero).bodyHeading, 1024) << c.what;
    // 0.2 m outside the face, 2.84 m below the top.
    EXPECT_EQ(Inside(hero).physPos[0], M - 13107) << c.what;
    EXPECT_EQ(Inside(hero).physPos[2], c.top - 186122) << c.what;
  }
}

// A wall whose near face (x 0.6 m) is climbable (type 8) before the hero
// at the origin, facing it: the face probe puts him 0.45 m and one unit out
// from the face, where his body is clear of it, and he holds on.
TEST(HeroHangPlaces, AClimbableWallIsHeldJustClearOfItsFace) {
  constexpr int32_t kFace = 39321;  // 0.6 m
  CollisionBlockSpec spec = Flat();
  spec.AddBox(kFace, -2 * M, 0, 2 * M, 2 * M, 4 * M).codes[2] = 8;
  GroundScenario s;
  ASSERT_EQ(s.Load(spec), 0);
  CActorPlayer& hero = *s.hero;
  Inside(hero).bodyHeading = Inside(hero).desiredHeading = 1024;
  Inside(hero).velocity[0] = 9000;
  hero.ProbeWallFaces(Inside(hero).physPos);
  EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_HOLD);
  EXPECT_EQ(s.Animation(), +HeroAnim::WALL_HOLD);
  EXPECT_EQ(Inside(hero).physPos[0], kFace - 29491 - 1);
  EXPECT_EQ(Inside(hero).physPos[1], 0);
  EXPECT_EQ(Inside(hero).bodyHeading, 1024);
  EXPECT_EQ(Inside(hero).velocity[0], 0);
}

}  // namespace
}  // namespace hero_test
