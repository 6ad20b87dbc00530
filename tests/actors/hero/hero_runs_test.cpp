// The hero's runs: the footsteps of the builds that have them, and the run
// with a timed object that lets the object go before it climbs a step.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"
#include "world/objects/prop.h"

namespace hero_test {
namespace {

// Puts the plain build's settings back after a test that chose others.
struct PlainBuildAfter {
  ~PlainBuildAfter() { build::Select(build::kPlain); }
};

// A running hero of 10-frame animations on the ground; the plain build's
// settings are put back afterwards.
class HeroFootsteps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Ready());
    Inside(h.hero).onGround = 1;
  }
  // The hero in a state and animation, with the sounds in `playing`
  // playing and none asked for yet.
  void In(int32_t state, int32_t animation, std::initializer_list<int32_t> playing = {}) {
    h.In(state, animation);
    h.world.sounds.clear();
    h.world.playing = playing;
  }

  PlainBuildAfter plain;
  SpecialHero h{10};
};

// Running (state 4), animations 2 and 269 step at frames 2 and 6: the
// footstep sound (28) and the one after it, each unless it is playing, in
// the second and third builds; the plain build runs silently.
TEST_F(HeroFootsteps, TheRunStepsAtFramesTwoAndSix) {
  struct Case {
    const build::Settings* settings;
    int32_t animation;
    int32_t frame;
    int32_t playing;
    std::vector<int32_t> sounds;
  };
  const Case cases[] = {
      {&build::kWide, +HeroAnim::RUN, 2, -1, {28}},
      {&build::kWide, +HeroAnim::RUN, 6, -1, {29}},
      {&build::kPortrait, +HeroAnim::FOOTSTEP_WALK, 2, -1, {28}},
      {&build::kPortrait, +HeroAnim::FOOTSTEP_WALK, 6, -1, {29}},
      {&build::kWide, +HeroAnim::RUN, 4, -1, {}},          // between the steps
      {&build::kWide, +HeroAnim::RUN, 2, 28, {}},          // already playing
      {&build::kWide, +HeroAnim::TURN_AROUND, 2, -1, {}},  // the turn-around has no steps
      {&build::kPlain, +HeroAnim::RUN, 2, -1, {}},         // the plain build has none
      {&build::kPlain, +HeroAnim::RUN, 6, -1, {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(build::Select(*c.settings));
    In(+PlayerState::SPRINT, c.animation, {c.playing});
    h.hero->Anim()->time = c.frame << 10;
    h.hero->SprintUpdate();
    EXPECT_EQ(h.world.sounds, c.sounds) << c.settings->programName << " " << c.animation << " " << c.frame;
  }
}

// Starting a run up a slope (a mesh floor whose normal z is at most 63301)
// sets the run again and, in the builds with footsteps, plays sound 28
// unless it is playing.
TEST_F(HeroFootsteps, TheRunUpASlopeSteps) {
  struct Case {
    const build::Settings* settings;
    int32_t playing;
    std::vector<int32_t> sounds;
  };
  const Case cases[] = {
      {&build::kWide, -1, {28}},
      {&build::kPortrait, -1, {28}},
      {&build::kWide, 28, {}},
      {&build::kPlain, -1, {}},
  };
  CollisionTriangle slope = {};
  slope.normal.z = 60000;
  for (const Case& c : cases) {
    ASSERT_TRUE(build::Select(*c.settings));
    In(+PlayerState::RUN, +HeroAnim::RUN, {c.playing});
    Inside(h.hero).floorKind = kHitTriangle;
    Inside(h.hero).floorTriangle = &slope;
    h.hero->RunUpdate();
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::RUN) << c.settings->programName;
    EXPECT_EQ(h.world.sounds, c.sounds) << c.settings->programName;
  }
}

// Running with a timed object into a step of 1 m (near face of type 1 at
// 0.6 m): he lets the object go first, so it keeps the heading he ran at
// (1100), and then steps up, turned to the face (1024).
TEST(HeroTimedRun, TheObjectIsLetGoBeforeTheStepUp) {
  HoldScenario s;
  ASSERT_EQ(s.Make(false), 0);
  tools::CollisionBlockSpec spec = Flat();
  spec.AddBox(39321, -2 * M, 0, 6 * M, 2 * M, M).codes[2] = 1;
  spec.SortAsStored();
  ASSERT_EQ(s.world.LoadCollision(spec), 0);
  Inside(s.hero).onGround = 1;
  Inside(s.hero).floorKind = kHitTriangle;
  CProp* bomb = s.AddProp(0, 0, 0, 0x2000000);
  Inside(s.hero).heldObject = Inside(s.hero).itemInHand = Inside(s.hero).heldRef = bomb;
  s.In(+PlayerState::TIMED_CARRY_RUN, 142);
  Inside(s.hero).bodyHeading = Inside(s.hero).desiredHeading = 1100;
  s.hero->ProbeWallFaces(Inside(s.hero).physPos);
  ASSERT_EQ(Inside(s.hero).ledgeProbe[0], 1024);
  ASSERT_EQ(Inside(s.hero).ledgeProbe[1], 1);
  ASSERT_TRUE(s.hero->ObjectUpdate());
  EXPECT_EQ(Inside(s.hero).heldObject, nullptr);
  EXPECT_EQ(bomb->Heading(), 1100);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::STEP_UP);
  EXPECT_EQ(Inside(s.hero).bodyHeading, 1024);
}

}  // namespace
}  // namespace hero_test
