// What a hit does to the things around the hero: a rope he swings on is let
// go and can be grabbed again, a blade's knock pushes him away by its
// strength, and a block he holds is put down with the floor probed from
// above it.
#include <gtest/gtest.h>

#include <memory>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/damage_type.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/prop.h"
#include "world/objects/rope.h"

namespace hero_test {
namespace {

// A hit while he swings: the rope loses 1048576 of its swing and is let go,
// so that after its short wait it can be grabbed again.
TEST(HeroHitPushes, AHitOnTheRopeLetsTheRopeGo) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  CRope rope(&h.world);
  ASSERT_EQ(rope.Init(0, 0, 600, 10), 0);
  Inside(rope).listId = LIST_ROPES;
  h.world.lists[LIST_ROPES].push_back(&rope);
  h.In(+PlayerState::ROPE_SWING, +HeroAnim::ROPE_HANG);
  Inside(h.hero).heldRope = &rope;
  rope.holder = h.hero.get();
  rope.heldSegment = 5;
  rope.angularVelocity = 300000;

  h.hero->HitReaction(-10, DAMAGE_GENERIC);

  EXPECT_EQ(Inside(h.hero).state, +PlayerState::FALL);
  EXPECT_EQ(Inside(h.hero).heldRope, nullptr);
  EXPECT_EQ(rope.holder, nullptr);
  EXPECT_EQ(rope.angularVelocity, 300000 - 1048576);
  EXPECT_EQ(rope.regrabDelay, kRopeRegrabDelay);
  // Held by nobody, its wait runs out and it can be taken again.
  for (int32_t i = 0; i < kRopeRegrabDelay; ++i) rope.Update();
  EXPECT_EQ(rope.regrabDelay, 0);
}

// A blade of strength 4 behind him (its heading 3072): he turns to face away
// from it (1024, +x) and is pushed along that heading by 4 x 0.16 m a frame
// squared (41944); standing, one frame moves him half of it and stops him.
TEST(HeroHitPushes, ABladeKnockPushesHimByItsStrength) {
  struct Case {
    int32_t strength;
    int32_t bladeHeading;
    int32_t heading;
    int32_t dx, dy;
  };
  const Case cases[] = {
      {4, 3072, 1024, 20972, 0},  // pushed toward +x
      {4, 1024, 3072, -20972, 0},
      {0, 3072, 1024, 0, 0},  // no strength, no push: only the turn
  };
  for (const Case& c : cases) {
    GroundScenario s;
    ASSERT_EQ(s.Load(Flat()), 0);
    Inside(s.hero).axisLockY = kNoLimit;
    Inside(s.hero).bodyHeading = Inside(s.hero).desiredHeading = 2048;
    CPendulumBlade blade(&s.world);
    blade.strength = c.strength;
    Inside(blade).heading = c.bladeHeading;
    Inside(s.hero).knockPending = 1;
    Inside(s.hero).knockSource = &blade;
    s.Update();
    EXPECT_EQ(Inside(s.hero).bodyHeading, c.heading) << c.strength;
    EXPECT_EQ(Inside(s.hero).physPos[0], c.dx) << c.strength << " " << c.bladeHeading;
    EXPECT_EQ(Inside(s.hero).physPos[1], c.dy) << c.strength << " " << c.bladeHeading;
    EXPECT_EQ(Inside(s.hero).knockPending, 0);
    EXPECT_EQ(Inside(s.hero).knockSource, nullptr);
  }
}

// A floor with a 1.5 m step under the hands: probed downward from a point
// below the step's top it answers the ground (0), from above it the top.
class StepWorld : public AirWorld {
 public:
  static constexpr int32_t kTop = 150;  // cm
  int32_t GetFloorHeightAt(int32_t, int32_t, int32_t z) override { return z >= kTop ? kTop : 0; }
};

// A block held in the push states is put down at his hands when he is hit;
// a floor above its bottom (found by probing from above it) moves it 40 cm
// on along his heading and lets it fall (state 4); he idles standing.
TEST(HeroHitPushes, AHeldBlockIsPutDownByTheFloorAboveIt) {
  struct Model {
    ~Model() {
      if (model != nullptr) DestroyModel(model);
    }
    CModel* model = LoadAirModel(400, 4);
  } m;
  ASSERT_NE(m.model, nullptr);
  for (int32_t state : {+PlayerState::BLOCK_PUSH, +PlayerState::BLOCK_PULL, +PlayerState::BLOCK_HOLD}) {
    StepWorld world;
    world.profileStore.difficulty = 0;
    world.profileStore.SetMaxHealth(1000);
    CActorPlayer hero(&world);
    ASSERT_EQ(hero.Reset(0), 0);
    Inside(hero).anim = CreateAnimInstance(m.model);
    ASSERT_NE(hero.Anim(), nullptr);
    Inside(hero).health = 500;
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = 1024;
    Inside(hero).state = state;
    CProp block(&world);
    Inside(block).listId = LIST_PROPS;
    world.lists[LIST_PROPS].push_back(&block);
    Inside(hero).heldObject = &block;
    hero.HitReaction(-10, DAMAGE_GENERIC);
    // His hands are above his feet, below the step's top.
    ASSERT_LT(block.Z(), StepWorld::kTop) << state;
    EXPECT_EQ(block.X(), 40) << state;
    EXPECT_EQ(block.Y(), 0) << state;
    EXPECT_EQ(block.state, 4) << state;
    EXPECT_EQ(Inside(hero).heldObject, nullptr) << state;
    EXPECT_EQ(Inside(hero).state, +PlayerState::STAND) << state;
  }
}

}  // namespace
}  // namespace hero_test
