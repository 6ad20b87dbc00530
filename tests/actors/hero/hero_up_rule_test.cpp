// Up against a block: with the game's own bindings (JUMP on UP's keys) a
// press of up that finds nothing to use is the jump. Where a block stands
// before the hero whose side gives no step up, the jump would only bump
// into it: one lower than 2.75 m with room to stand on (2.2 m or more deep,
// the giant's stone table) is climbed as a step, standing or running, and
// he stands on its top; against a thinner one (the first level's crate) or
// a higher one, up is the jump. A side he steps up at is still stepped up.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tools/collision_writer.h"

namespace {

using hero_test::Flat;
using hero_test::GroundScenario;
using hero_test::Keys;
using hero_test::M;
using tools::CollisionBlockSpec;

using hero_test::kFace;

struct Block {
  const char* name;
  int32_t height, depth;
  uint8_t side;
};
// The giant's stone table (1.4 m high, 2.8 m deep) and the first level's
// crate (1 m either way), whose sides give no step up; a wall 3 m high; and
// a table whose near side is one he steps up at.
constexpr Block kTable = {"table", 91750, 183500, 0};
constexpr Block kCrate = {"crate", M, M, 0};
constexpr Block kHighWall = {"high wall", 3 * M, 3 * M, 0};
constexpr Block kStepTable = {"step table", 91750, 183500, 1};

// A hero at the origin facing +x before the block, with the game's bindings
// (JUMP takes the keys of UP); the scenario puts the bindings back.
int LoadBefore(GroundScenario& s, const Block& block) {
  CollisionBlockSpec spec = Flat();
  spec.AddBox(kFace, -M, 0, kFace + block.depth, M, block.height).codes[2] = block.side;
  if (s.Load(spec) != 0) return -1;
  for (int c = 0; c < kSchemeColumns; ++c)
    g_keyBindings[GAME_ACTION_JUMP][c] = g_keyBindings[GAME_ACTION_UP][c];
  Inside(s.hero).bodyHeading = Inside(s.hero).desiredHeading = 1024;
  return 0;
}

// Runs frames with `held` until he stands again (at most 60); his height
// then, or -1 when he never stood.
int32_t HeightOnceStanding(GroundScenario& s, uint32_t held) {
  for (int frame = 0; frame < 60; ++frame) {
    s.Frame(held);
    if (Inside(s.hero).state == +PlayerState::STAND && Inside(s.hero).onGround)
      return Inside(s.hero).physPos[2];
  }
  return -1;
}

// Against the side: his box (0.45 m either side) 1 cm short of the face.
constexpr int32_t kAgainst = kFace - 29491 - 655;

// Brings the hero against the block: standing there, or running into it
// until it stops him (the direction then let go for up).
void BringAgainst(GroundScenario& s, bool running) {
  if (!running) {
    Inside(s.hero).physPos[0] = kAgainst;
    return;
  }
  const uint32_t right = Keys(GAME_ACTION_RIGHT);
  Inside(s.hero).physPos[0] = -M;
  for (int frame = 0; frame < 20; ++frame) s.Frame(right);
}

// Up pressed (and held) against the table, standing or after running into
// it: the climb starts at once (the step up's animation 33: lower than
// 1.65 m and deep enough to stand on), and he comes to stand on its top,
// 1.1 m past its face. Up held on does not jump him on from the top (held
// standing, up only runs him along his road).
TEST(HeroUpRule, UpAgainstTheTableClimbsOntoIt) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "running" : "standing");
    GroundScenario s;
    ASSERT_EQ(LoadBefore(s, kTable), 0);
    BringAgainst(s, running);
    ASSERT_LT(Inside(s.hero).physPos[0], kFace);
    ASSERT_EQ(Inside(s.hero).physPos[2], 0);
    const uint32_t up = Keys(GAME_ACTION_UP);
    s.Input(up, up);
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::STEP_UP);
    EXPECT_EQ(s.Animation(), +HeroAnim::CLIMB_ONTO);
    s.Update();
    EXPECT_EQ(HeightOnceStanding(s, up), kTable.height);
    EXPECT_GT(Inside(s.hero).physPos[0], kFace + M);
    EXPECT_LT(Inside(s.hero).physPos[0], kFace + 72089);
    for (int frame = 0; frame < 4; ++frame) {
      s.Frame(up);
      EXPECT_NE(Inside(s.hero).state, +PlayerState::JUMP) << frame;
      EXPECT_EQ(Inside(s.hero).physPos[2], kTable.height) << frame;
    }
  }
}

// Against a crate (no room to stand on) or a wall too high to climb, up is
// the jump: off the ground at once at the jump's 0.7 m a frame, with its
// sound, standing or after running into it.
TEST(HeroUpRule, UpAgainstACrateOrAHighWallJumps) {
  for (const Block& block : {kCrate, kHighWall}) {
    for (const bool running : {false, true}) {
      SCOPED_TRACE(::testing::Message() << block.name << (running ? " running" : " standing"));
      GroundScenario s;
      ASSERT_EQ(LoadBefore(s, block), 0);
      BringAgainst(s, running);
      ASSERT_LT(Inside(s.hero).physPos[0], kFace);
      const uint32_t up = Keys(GAME_ACTION_UP);
      s.Input(up, up);
      EXPECT_EQ(Inside(s.hero).state, +PlayerState::JUMP);
      EXPECT_EQ(Inside(s.hero).velocity[2], 45875);
      EXPECT_EQ(Inside(s.hero).onGround, 0);
    }
  }
}

// A side he steps up at keeps its rule: up standing against it is the
// climb onto it (animation 33), not a jump.
TEST(HeroUpRule, ASideHeStepsUpAtIsStillSteppedUp) {
  GroundScenario s;
  ASSERT_EQ(LoadBefore(s, kStepTable), 0);
  Inside(s.hero).physPos[0] = kAgainst;
  const uint32_t up = Keys(GAME_ACTION_UP);
  s.Input(up, up);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::STEP_UP);
  EXPECT_EQ(s.Animation(), +HeroAnim::CLIMB_ONTO);
}

}  // namespace
