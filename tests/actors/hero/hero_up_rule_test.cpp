// Up against a block: with the game's own bindings (JUMP on UP's keys) a
// press of up that finds nothing to use is the jump; where a block stands
// before the hero whose side gives no step up (a crate's, a stone table's),
// the jump would only bump into it, so a block lower than 2.75 m is climbed
// as a step: he gets onto it, standing or running. A higher one leaves the
// jump, and a side he steps up at is still stepped up.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tools/collision_writer.h"

namespace {

using hero_test::Flat;
using hero_test::GroundScenario;
using hero_test::Keys;
using hero_test::M;
using tools::CollisionBlockSpec;

// The near face of the block, along +x from the hero at the origin.
constexpr int32_t kFace = 39321;  // 0.6 m
constexpr int32_t kBlockLength = 3 * M;

struct Block {
  const char* name;
  int32_t height;
  uint8_t side;
};
// The first level's crate (1 m) and the giant's stone table (1.4 m), whose
// sides give no step up; and a table whose near side is one he steps up at.
constexpr Block kCrate = {"crate", M, 0};
constexpr Block kTable = {"table", 91750, 0};  // 1.4 m
constexpr Block kStepTable = {"step table", 91750, 1};
// A wall 3 m high whose side gives no step up.
constexpr Block kHighWall = {"high wall", 3 * M, 0};

// A hero at the origin facing +x before the block, with the game's bindings
// (JUMP takes the keys of UP); the scenario puts the bindings back.
int LoadBefore(GroundScenario& s, const Block& block) {
  CollisionBlockSpec spec = Flat();
  spec.AddBox(kFace, -M, 0, kFace + kBlockLength, M, block.height).codes[2] = block.side;
  if (s.Load(spec) != 0) return -1;
  for (int c = 0; c < kSchemeColumns; ++c)
    g_keyBindings[GAME_ACTION_JUMP][c] = g_keyBindings[GAME_ACTION_UP][c];
  s.hero->bodyHeading = s.hero->desiredHeading = 1024;
  return 0;
}

// Runs frames with `held` until he stands again (at most 60); his height
// then, or -1 when he never stood.
int32_t HeightOnceStanding(GroundScenario& s, uint32_t held) {
  for (int frame = 0; frame < 60; ++frame) {
    s.Frame(held);
    if (s.hero->state == +PlayerState::STAND && s.hero->onGround) return s.hero->physPos[2];
  }
  return -1;
}

// Against the side: his box (0.45 m either side) 1 cm short of the face.
constexpr int32_t kAgainst = kFace - 29491 - 655;

// Standing still against the block's side: up pressed (and held) starts the
// climb at once (the step up's animation 33: lower than 1.65 m, and longer
// than 2.2 m), and he comes to stand on the block's top, past its face.
TEST(HeroUpRule, UpStandingAgainstABlockGetsHimOntoIt) {
  for (const Block& block : {kCrate, kTable}) {
    SCOPED_TRACE(block.name);
    GroundScenario s;
    ASSERT_EQ(LoadBefore(s, block), 0);
    s.hero->physPos[0] = kAgainst;
    const uint32_t up = Keys(GAME_ACTION_UP);
    s.Input(up, up);
    EXPECT_EQ(s.hero->state, +PlayerState::STEP_UP);
    EXPECT_EQ(s.Animation(), 33);
    s.Update();
    EXPECT_EQ(HeightOnceStanding(s, up), block.height);
    EXPECT_GT(s.hero->physPos[0], kFace);
  }
}

// Running into the block's side until it stops him, then up instead of the
// direction: the same.
TEST(HeroUpRule, UpAfterRunningIntoABlockGetsHimOntoIt) {
  for (const Block& block : {kCrate, kTable}) {
    SCOPED_TRACE(block.name);
    GroundScenario s;
    ASSERT_EQ(LoadBefore(s, block), 0);
    const uint32_t right = Keys(GAME_ACTION_RIGHT);
    s.hero->physPos[0] = -M;
    for (int frame = 0; frame < 20; ++frame) s.Frame(right);
    ASSERT_LT(s.hero->physPos[0], kFace);
    ASSERT_EQ(s.hero->physPos[2], 0);
    const uint32_t up = Keys(GAME_ACTION_UP);
    s.Input(up, up);
    EXPECT_EQ(s.hero->state, +PlayerState::STEP_UP);
    EXPECT_EQ(s.Animation(), 33);
    s.Update();
    EXPECT_EQ(HeightOnceStanding(s, up), block.height);
    EXPECT_GT(s.hero->physPos[0], kFace);
  }
}

// Against a wall too high to climb, up is the jump.
TEST(HeroUpRule, UpAgainstAWallTooHighToClimbJumps) {
  GroundScenario s;
  ASSERT_EQ(LoadBefore(s, kHighWall), 0);
  s.hero->physPos[0] = kAgainst;
  const uint32_t up = Keys(GAME_ACTION_UP);
  s.Input(up, up);
  EXPECT_EQ(s.hero->state, +PlayerState::JUMP);
  EXPECT_EQ(s.hero->velocity[2], 45875);  // 0.7 m a frame up
}

// A side he steps up at keeps its rule: up standing against it is the
// climb onto it (animation 33), not a jump.
TEST(HeroUpRule, ASideHeStepsUpAtIsStillSteppedUp) {
  GroundScenario s;
  ASSERT_EQ(LoadBefore(s, kStepTable), 0);
  s.hero->physPos[0] = kAgainst;
  const uint32_t up = Keys(GAME_ACTION_UP);
  s.Input(up, up);
  EXPECT_EQ(s.hero->state, +PlayerState::STEP_UP);
  EXPECT_EQ(s.Animation(), 33);
}

}  // namespace
