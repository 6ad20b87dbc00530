// Where the hero hangs and holds: his hands at a prop's ledge, and the hold
// on a climbable wall just clear of its face.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/actors/hero/hero_fixture.h"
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
    FreeAnimInstance(s.hero->anim);
    s.hero->anim = CreateAnimInstance(marked.model);
    ASSERT_NE(s.hero->anim, nullptr);
    s.In(state, 52);
    s.hero->bodyHeading = s.hero->desiredHeading = 1024;
    s.hero->propHangPos[0] = 2 * M;
    s.hero->propHangPos[1] = 3 * M;
    s.hero->propHangPos[2] = 4 * M;
    s.hero->PlaceDisplay();
    EXPECT_EQ(s.hero->x, 170) << state;
    EXPECT_EQ(s.hero->y, 300) << state;
    EXPECT_EQ(s.hero->z, 380) << state;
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
  hero.bodyHeading = hero.desiredHeading = 1024;
  hero.velocity[0] = 9000;
  hero.ProbeWallFaces(hero.physPos);
  EXPECT_EQ(hero.state, +PlayerState::WALL_HOLD);
  EXPECT_EQ(s.Animation(), 152);
  EXPECT_EQ(hero.physPos[0], kFace - 29491 - 1);
  EXPECT_EQ(hero.physPos[1], 0);
  EXPECT_EQ(hero.bodyHeading, 1024);
  EXPECT_EQ(hero.velocity[0], 0);
}

}  // namespace
}  // namespace hero_test
