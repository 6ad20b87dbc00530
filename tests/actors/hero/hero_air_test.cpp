// The hero in the air: fall bands and their damage, the landing, the jump's
// animation chain, the wall grab, wall climb and wall slide, the step-up, the
// vault and the Lady's throw; scenarios on a floor built from bytes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tools/collision_writer.h"
#include "world/objects/damage_type.h"

namespace {

using hero_test::AirFrame;
using hero_test::Floor;
using hero_test::M;
using tools::CollisionBlockSpec;

// A drop this size lies just under the 8 M where the fall bands begin, so the tests below expect
// it to hurt nothing; it is the top of the no-damage range the landing and fall cases probe.
constexpr int32_t k799 = 523632;  // 7.99 m

// Each test gets a fresh hero on the flat floor from SetUp and drives single air steps through
// AirUpdate, AirInput or AirFrame, with state, animation and position written straight into the
// hero before each step.
class AirTest : public ::testing::Test, protected hero_test::AirHero {
 protected:
  // Animations of 4 key frames; 35 has one; 6, 18 and 28 have 100, long
  // enough for the scenarios.
  static void SetUpTestSuite() {
    // The model is made once for the whole suite and shared by every test; the listed animations
    // override the 4-key-frame default. 100 key frames keep 6, 18 and 28 from ending during the
    // multi-frame scenarios.
    model = hero_test::LoadAirModel(400, 4, {{35, 1}, {6, 100}, {18, 100}, {28, 100}});
  }
  static void TearDownTestSuite() {
    DestroyModel(model);
    model = nullptr;
  }
  // SetUp stops the test early when the suite's model failed to load, and otherwise builds the
  // hero on the plain floor.
  void SetUp() override {
    ASSERT_NE(model, nullptr);
    Load(Floor());
  }
  // Dropping the hero here means no hero survives into the next test; SetUp makes a new one
  // through Make.
  void TearDown() override { hero.reset(); }
  // Tests that need extra boxes call this again with their own spec. The spec is sorted before the
  // world reads it, and a new hero is then made on that collision.
  void Load(CollisionBlockSpec spec) {
    spec.SortAsStored();
    ASSERT_EQ(world.LoadCollision(spec), 0);
    ASSERT_TRUE(Make(model));
  }
  // The current animation a step before its end: the next advance ends it.
  void NearEnd() { hero->Anim()->time = hero->Anim()->GetLastFrameTime() - 100; }

  // Owned by the suite, not by any single test: created in SetUpTestSuite and destroyed in
  // TearDownTestSuite.
  static CModel* model;
};
CModel* AirTest::model = nullptr;

// FallBand turns a drop into a band. The cases fit 2 m bands from 8 m (band 0) up to 22 m, where
// band 7 starts and covers every larger drop up to INT32_MAX. Negative drops, and drops under 8 m,
// give -1.
TEST(FallDamage, BandsByDrop) {
  struct Case {
    int32_t drop, band;
  };
  // Each boundary is tested from both sides, such as 10 M - 1 in band 0 and 10 M in band 1, so
  // that an off-by-one in the band edges is caught.
  const Case cases[] = {
      {k799, -1},   {8 * M - 1, -1}, {8 * M, 0},   {10 * M - 1, 0}, {10 * M, 1},
      {12 * M, 2},  {20 * M - 1, 5}, {20 * M, 6},  {22 * M - 1, 6}, {22 * M, 7},
      {100 * M, 7}, {INT32_MAX, 7},  {-5 * M, -1},
  };
  // The drop is streamed with a failure so the failing case can be told apart.
  for (const Case& c : cases) EXPECT_EQ(CActorPlayer::FallBand(c.drop), c.band) << c.drop;
}

// GetFallDamage looks up the harm for a difficulty and a band. These are the raw table values,
// before LandFromFall scales them by difficulty.
TEST(FallDamage, TableByDifficultyAndBand) {
  struct Case {
    int32_t difficulty, band, harm;
  };
  // For example, band 2 at difficulty -1 falls back to difficulty 0 and gives 80, the same value
  // that 12 m at difficulty 0 takes off in the landing test.
  const Case cases[] = {
      {0, 0, 20},
      {0, 3, 100},
      {0, 6, 250},
      {0, 7, 600},
      {1, 1, 50},
      {1, 5, 170},
      {1, 6, 195},
      {2, 0, 10},
      {2, 6, 80},
      {2, 7, 600},
      // A difficulty outside the table counts as 0; a band outside it hurts nothing.
      {3, 1, 40},
      {-1, 2, 80},
      {0, 8, 0},
      {0, -1, 0},
  };
  // Points() reads the harm amount out of whatever GetFallDamage returns.
  for (const Case& c : cases) {
    EXPECT_EQ(CActorPlayer::GetFallDamage(c.difficulty, c.band).Points(), c.harm)
        << c.difficulty << " " << c.band;
  }
}

// LandFromFall uses the drop from fallStartZ to floorZ to pick both the landing animation and the
// damage. Up to 4 m the animation he was falling in chooses the landing; above 4 m and under 8 m
// every case lands hard.
TEST_F(AirTest, LandFromFallByDropAnimationAndDifficulty) {
  struct Case {
    int32_t drop, animation;
    uint8_t difficulty;
    int32_t landing, state, health;
  };
  // The damage cases are consistent with one rule: at difficulty 2 the table value is multiplied
  // by 4. For 21 m, band 6 gives 80, times 4 is 320, and 500 - 320 leaves 180. At 8 m, 10 x 4 = 40
  // leaves 460.
  const Case cases[] = {
      // Below 8 m: no damage; above 4 m animation 15.
      {k799, +HeroAnim::FALL, 0, +HeroAnim::LAND_HARD, +PlayerState::LANDING, 500},
      {4 * M + 1, +HeroAnim::IDLE, 0, +HeroAnim::LAND_HARD, +PlayerState::LANDING, 500},
      {4 * M, +HeroAnim::IDLE, 0, +HeroAnim::LAND_MOVING, +PlayerState::LANDING, 500},
      {4 * M, +HeroAnim::FALL_FORWARD, 0, +HeroAnim::LAND_MOVING, +PlayerState::LANDING, 500},
      {4 * M, +HeroAnim::COLLAPSE, 0, +HeroAnim::LAND_MOVING, +PlayerState::LANDING, 500},
      {4 * M, +HeroAnim::THROWN_UP, 0, +HeroAnim::LAND_MOVING, +PlayerState::LANDING, 500},
      {4 * M, +HeroAnim::RUN_JUMP_FALL, 0, +HeroAnim::LAND_RUN_ON, +PlayerState::LANDING, 500},
      {4 * M, +HeroAnim::FALL, 0, +HeroAnim::LAND, +PlayerState::LANDING, 500},
      {0, 50, 0, +HeroAnim::LAND, +PlayerState::LANDING, 500},
      // 8 m and more: the band's damage times 1, 2 or 4, and its hurt animation.
      {8 * M, +HeroAnim::FALL, 0, +HeroAnim::LAND, +PlayerState::LANDING, 480},
      {8 * M, +HeroAnim::FALL, 1, +HeroAnim::LAND, +PlayerState::LANDING, 460},
      {8 * M, +HeroAnim::FALL, 2, +HeroAnim::LAND, +PlayerState::LANDING, 460},
      {10 * M, +HeroAnim::FALL, 0, +HeroAnim::LAND, +PlayerState::LANDING, 460},
      {12 * M, +HeroAnim::FALL, 0, +HeroAnim::LAND_MOVING, +PlayerState::LANDING, 420},
      {14 * M, +HeroAnim::FALL, 1, +HeroAnim::LAND_MOVING, +PlayerState::LANDING, 280},
      {20 * M, +HeroAnim::FALL, 0, +HeroAnim::LAND_MOVING, +PlayerState::LANDING, 250},
      {21 * M, +HeroAnim::FALL, 2, +HeroAnim::LAND_MOVING, +PlayerState::LANDING, 180},
      // 22 m: -600 kills; the death animation of the fall is 178, so he dies
      // at once.
      {22 * M, +HeroAnim::FALL, 0, +HeroAnim::COLLAPSE, +PlayerState::DEAD, 0},
      {22 * M, +HeroAnim::FALL, 2, +HeroAnim::COLLAPSE, +PlayerState::DEAD, 0},
  };
  // Health and state are reset on each pass, so the cases do not depend on one another.
  for (const Case& c : cases) {
    Difficulty(c.difficulty);
    Inside(hero).health = 500;
    In(+PlayerState::FALL, c.animation);
    // Only the difference between the two heights matters. Putting the floor at 3 M rather than 0
    // checks that the drop is measured against the floor and not against absolute zero.
    Inside(hero).floorZ = 3 * M;
    Inside(hero).fallStartZ = 3 * M + c.drop;
    // The hero is made to land directly here, without stepping any physics.
    hero->LandFromFall();
    EXPECT_EQ(Animation(), c.landing) << c.drop << " " << c.animation;
    EXPECT_EQ(Inside(hero).state, c.state) << c.drop;
    EXPECT_EQ(Inside(hero).health, c.health) << c.drop << " difficulty " << int{c.difficulty};
  }
}

// When an air animation ends, AirUpdate replaces it with the next one in its jump family. The
// state turns to FALL only at the descending links. The trap-floor jumps restart themselves, and
// an animation outside the chain, such as 50, goes on into FAR_JUMP_RISE.
TEST_F(AirTest, JumpAnimationChainInTheAir) {
  struct Case {
    int32_t from, to, state;
  };
  // Every jump family ends in a fall, the far jump in FALL_FORWARD and the running jump in
  // RUN_JUMP_FALL, which LandFromFall later turns into LAND_RUN_ON.
  const Case cases[] = {
      {+HeroAnim::WALL_JUMP, +HeroAnim::WALL_JUMP_FLIGHT, +PlayerState::JUMP},
      {+HeroAnim::WALL_JUMP_FLIGHT, +HeroAnim::FALL, +PlayerState::FALL},
      {+HeroAnim::JUMP, +HeroAnim::JUMP_RISE, +PlayerState::JUMP},
      {+HeroAnim::JUMP_RISE, +HeroAnim::JUMP_TOP, +PlayerState::JUMP},
      {+HeroAnim::JUMP_TOP, +HeroAnim::FALL, +PlayerState::FALL},
      {+HeroAnim::FAR_JUMP, +HeroAnim::FAR_JUMP_RISE, +PlayerState::JUMP},
      {+HeroAnim::FAR_JUMP_RISE, +HeroAnim::FAR_JUMP_TOP, +PlayerState::JUMP},
      {+HeroAnim::FAR_JUMP_TOP, +HeroAnim::FAR_JUMP_DESCENT, +PlayerState::JUMP},
      {+HeroAnim::FAR_JUMP_DESCENT, +HeroAnim::FALL_FORWARD, +PlayerState::FALL},
      {+HeroAnim::LEAP_OFF, +HeroAnim::FAR_JUMP_RISE, +PlayerState::JUMP},
      {+HeroAnim::WALL_PUSH_OFF, +HeroAnim::FALL, +PlayerState::FALL},
      {+HeroAnim::RUN_JUMP, +HeroAnim::RUN_JUMP_RISE, +PlayerState::JUMP},
      {+HeroAnim::RUN_JUMP_RISE, +HeroAnim::RUN_JUMP_TOP, +PlayerState::JUMP},
      {+HeroAnim::RUN_JUMP_TOP, +HeroAnim::RUN_JUMP_FALL, +PlayerState::FALL},
      {+HeroAnim::TRAP_FLOOR_JUMP, +HeroAnim::TRAP_FLOOR_JUMP, +PlayerState::JUMP},
      {+HeroAnim::TRAP_FLOOR_JUMP_AWAY, +HeroAnim::TRAP_FLOOR_JUMP_AWAY, +PlayerState::JUMP},
      {50, +HeroAnim::FAR_JUMP_RISE, +PlayerState::JUMP},
  };
  // onGround is cleared and the axis left free on every pass, so the landing branch cannot take
  // over from the chain.
  for (const Case& c : cases) {
    In(+PlayerState::JUMP, c.from);
    Inside(hero).onGround = 0;
    Inside(hero).blockAxis = BLOCK_FREE;
    // animEnded is the flag that moves the chain on; the check after the loop shows the animation
    // stays put while it is 0.
    Inside(hero).animEnded = 1;
    EXPECT_TRUE(hero->AirUpdate());
    EXPECT_EQ(Animation(), c.to) << c.from;
    EXPECT_EQ(Inside(hero).state, c.state) << c.from;
  }
  // Before the end the animation keeps playing.
  In(+PlayerState::JUMP, +HeroAnim::WALL_JUMP);
  // When the animation has not ended, AirUpdate leaves it unchanged.
  Inside(hero).animEnded = 0;
  hero->AirUpdate();
  EXPECT_EQ(Animation(), +HeroAnim::WALL_JUMP);
}

// When a jumping hero touches the ground with no blocked axis, AirUpdate chooses a landing by jump
// family: LAND_MOVING for wall and far jumps, LAND for standing jumps and falls, LAND_RUN_ON for
// running jumps. An unknown animation keeps playing, though the state still turns to LANDING.
TEST_F(AirTest, JumpLandingAnimation) {
  struct Case {
    int32_t from, landing;
  };
  const Case cases[] = {{+HeroAnim::WALL_JUMP, +HeroAnim::LAND_MOVING},
                        {+HeroAnim::WALL_JUMP_FLIGHT, +HeroAnim::LAND_MOVING},
                        {+HeroAnim::FAR_JUMP, +HeroAnim::LAND_MOVING},
                        {+HeroAnim::FAR_JUMP_RISE, +HeroAnim::LAND_MOVING},
                        {+HeroAnim::FAR_JUMP_TOP, +HeroAnim::LAND_MOVING},
                        {+HeroAnim::FAR_JUMP_DESCENT, +HeroAnim::LAND_MOVING},
                        {+HeroAnim::JUMP, +HeroAnim::LAND},
                        {+HeroAnim::JUMP_RISE, +HeroAnim::LAND},
                        {+HeroAnim::JUMP_TOP, +HeroAnim::LAND},
                        {+HeroAnim::FALL, +HeroAnim::LAND},
                        {+HeroAnim::RUN_JUMP, +HeroAnim::LAND_RUN_ON},
                        {+HeroAnim::RUN_JUMP_RISE, +HeroAnim::LAND_RUN_ON},
                        {+HeroAnim::RUN_JUMP_TOP, +HeroAnim::LAND_RUN_ON},
                        {50, 50}};
  for (const Case& c : cases) {
    In(+PlayerState::JUMP, c.from);
    Inside(hero).onGround = 1;
    Inside(hero).blockAxis = BLOCK_FREE;
    Inside(hero).animEnded = 1;  // landing comes before the chain
    // The return value is not checked here; only the landing matters.
    hero->AirUpdate();
    EXPECT_EQ(Animation(), c.landing) << c.from;
    EXPECT_EQ(Inside(hero).state, +PlayerState::LANDING) << c.from;
  }
  // Blocked vertically, he does not land.
  In(+PlayerState::JUMP, +HeroAnim::JUMP_RISE);
  Inside(hero).onGround = 1;
  // With BLOCK_Z_KEPT he stays in JUMP even while on the ground.
  Inside(hero).blockAxis = BLOCK_Z_KEPT;
  Inside(hero).animEnded = 0;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
}

// The curve is checked one frame at a time over 13 frames. fallStartZ tracks the highest point, so
// the landing drop of 148792 stays far below 8 m and his health is untouched.
TEST_F(AirTest, AStandingJumpRisesPeaksAndLands) {
  // The take-off crouch ends: 0.7 m a frame up; gravity -7034 a frame. The
  // height after k frames is 45875 k - 3517 k^2: highest at k = 7 (148792),
  // 2002 after 13, and the 14th frame would go below the floor.
  In(+PlayerState::JUMP_TAKEOFF, +HeroAnim::WALL_SLIDE);
  // jumpValueA becomes the take-off speed: 45875 is 0.7 m a frame.
  Inside(hero).jumpValueA = 45875;
  Inside(hero).onGround = 1;
  // NearEnd makes the first AirFrame finish the crouch and launch him within that same frame.
  NearEnd();
  AirFrame(*hero);
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  EXPECT_EQ(Animation(), +HeroAnim::JUMP_RISE);
  EXPECT_EQ(Inside(hero).velocity[2], 45875);
  EXPECT_EQ(Inside(hero).fallStartZ, 0);
  EXPECT_EQ(Inside(hero).physPos[2], 0);  // the take-off does not move
  // On frame 13 the height is 45875*13 - 3517*169 = 596375 - 594373 = 2002, still above the floor.
  for (int k = 1; k <= 13; ++k) {
    AirFrame(*hero);
    ASSERT_EQ(Inside(hero).state, +PlayerState::JUMP) << k;
    EXPECT_EQ(Inside(hero).physPos[2], 45875 * k - 3517 * k * k) << k;
  }
  // After the peak, fallStartZ is left at the highest point, not reset.
  EXPECT_EQ(Inside(hero).fallStartZ, 148792);
  // Frame 14 would give 642250 - 689332 < 0, so he is put on the floor at 0 and lands.
  AirFrame(*hero);
  EXPECT_EQ(Inside(hero).physPos[2], 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::LANDING);
  EXPECT_EQ(Animation(), +HeroAnim::LAND);  // from animation 18
  EXPECT_EQ(Inside(hero).health, 500);
}

// The 8 M case takes 20 off at difficulty 0 (band 0) and lands with LAND. k799 is just under 8 m,
// so it does no damage, and being over 4 m it lands hard.
TEST_F(AirTest, FallsOfEightMetresAndJustBelow) {
  struct Case {
    int32_t height;
    int32_t health, landing;
  };
  // From 8 m the floor is reached on the 13th frame (8 m - 3517 k^2 < 0).
  const Case cases[] = {{8 * M, 480, +HeroAnim::LAND}, {k799, 500, +HeroAnim::LAND_HARD}};
  // Each case starts at rest with fallStartZ equal to the height, so the drop equals the starting
  // height.
  for (const Case& c : cases) {
    In(+PlayerState::FALL, +HeroAnim::FALL);
    Inside(hero).health = 500;
    Inside(hero).physPos[2] = Inside(hero).fallStartZ = c.height;
    Inside(hero).velocity[2] = 0;
    Inside(hero).onGround = 0;
    int frames = 0;
    // The 40-frame limit keeps a broken fall from looping forever.
    while (Inside(hero).state == +PlayerState::FALL && frames < 40) {
      AirFrame(*hero);
      ++frames;
    }
    // Both heights take 13 frames. 3517*144 = 506448 is under both 523632 and 524288, and 3517*169
    // = 594373 is over both.
    EXPECT_EQ(frames, 13) << c.height;
    EXPECT_EQ(Inside(hero).physPos[2], 0);
    EXPECT_EQ(Inside(hero).state, +PlayerState::LANDING);
    EXPECT_EQ(Animation(), c.landing) << c.height;
    EXPECT_EQ(Inside(hero).health, c.health) << c.height;
  }
}

// Off the floor's edge (it ends at x 10 m) nothing lies below: the probe
// answers -10 m, which is no floor. He falls past it (z after k frames is
// -3517 k^2), and once he is 22 m below the fall start (frame 21: 1550997)
// the table's last band hurts him: 600 at difficulty 0.
TEST_F(AirTest, AFallWithNoFloorBelowGoesOnPastMinusTenMetres) {
  // health and healthAfter are his health before and after the frame-21 damage, and state is the
  // state expected after it.
  struct Case {
    int32_t health;
    int32_t state, healthAfter;
  };
  // 500 health dies of it at once (animation 178); 1000 keeps falling,
  // measured again from where he was hurt.
  const Case cases[] = {{500, +PlayerState::DEAD, 0}, {1000, +PlayerState::FALL, 400}};
  // Each pass sets up the whole fall again, so the first case's death does not affect the second.
  for (const Case& c : cases) {
    // Raising the maximum lets the second case start with 1000 health.
    world.profileStore.SetMaxHealth(1000);
    In(+PlayerState::FALL, +HeroAnim::FALL);
    Inside(hero).health = c.health;
    // At 15 M the hero is past the floor's 10 m edge, so nothing lies below him.
    Inside(hero).physPos[0] = 15 * M;
    Inside(hero).physPos[2] = Inside(hero).fallStartZ = 0;
    Inside(hero).velocity[2] = 0;
    Inside(hero).onGround = 0;
    // Up to frame 20 the drop is 1406800, under 22 M (1441792), so he takes no damage yet.
    for (int k = 1; k <= 20; ++k) {
      AirFrame(*hero);
      ASSERT_EQ(Inside(hero).state, +PlayerState::FALL) << k;
      EXPECT_EQ(Inside(hero).physPos[2], -3517 * k * k) << k;
      EXPECT_EQ(Inside(hero).onGround, 0) << k;
      EXPECT_EQ(Inside(hero).floorZ, kNoFloor) << k;
    }
    EXPECT_EQ(Inside(hero).health, c.health);
    // Frame 21 reaches 1550997, past 22 M, and the band-7 harm of 600 is applied.
    AirFrame(*hero);
    EXPECT_EQ(Inside(hero).physPos[2], -1550997);
    EXPECT_EQ(Inside(hero).state, c.state) << c.health;
    EXPECT_EQ(Inside(hero).health, c.healthAfter) << c.health;
    // A survivor's fall is measured again from where he was hurt, so the same band cannot hurt him
    // again on the next frame.
    if (c.state == +PlayerState::FALL) EXPECT_EQ(Inside(hero).fallStartZ, -1550997);
  }
}

// Landing on a ridden element's top (maxZ) counts the drop from fallStartZ to that top. The
// landing then sets fallStartZ to the top, so a second AirUpdate adds no more damage.
TEST_F(AirTest, LandingOnARiddenElementHurtsOnce) {
  CollisionBox box = {};
  box.maxZ = 2 * M;
  In(+PlayerState::FALL, +HeroAnim::FALL);
  Inside(hero).ridingBox = &box;
  Inside(hero).onGround = 0;
  // 10 M - 2 M is an 8 m drop, band 0: 20 at difficulty 0, which gives the 480 below.
  Inside(hero).fallStartZ = 10 * M;  // 8 m above the element's top: band 0
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).health, 480);
  EXPECT_EQ(Inside(hero).fallStartZ, 2 * M);
  // fallStartZ now equals the top, so the drop is zero and nothing more is taken.
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).health, 480);

  // A fatal one: animation 178 and the dying state, with the death cry.
  In(+PlayerState::FALL, +HeroAnim::FALL);
  // A drop of 30 M - 2 M = 28 m is in band 7, so 600 is far more than the 10 health he has.
  Inside(hero).health = 10;
  Inside(hero).fallStartZ = 30 * M;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).state, +PlayerState::DEAD);  // TakeDamage's 178 is the instant death's cue
  // Only the last sound is checked, because other sounds may come before it.
  EXPECT_EQ(world.sounds.back(), 21);
}

// While grabbing, any vertical speed of 32768 (half a metre) or more in size, up or down, is set
// to -32768 and his x speed and acceleration are cleared. Smaller speeds are left as they are.
TEST_F(AirTest, TheWallGrabSlidesAtMostHalfAMetre) {
  CollisionBox box = {};
  struct Case {
    int32_t vz, expected;
    bool stopped;
  };
  // A strong upward speed such as 40000 is also turned into the -32768 slide, not kept rising;
  // -32767 is the first value left untouched.
  const Case cases[] = {{-40000, -32768, true}, {40000, -32768, true},   {-32768, -32768, true},
                        {32768, -32768, true},  {-32767, -32767, false}, {0, 0, false}};
  // The riding box is left empty on purpose (all zero), so the grab is judged only by speed, with
  // no effect from the box's bounds.
  for (const Case& c : cases) {
    In(+PlayerState::WALL_GRAB, +HeroAnim::WALL_GRAB);
    Inside(hero).ridingBox = &box;
    Inside(hero).onGround = 0;
    Inside(hero).animEnded = 0;
    Inside(hero).velocity[0] = 5000;
    Inside(hero).velocity[2] = c.vz;
    Inside(hero).acceleration[0] = 700;
    hero->AirUpdate();
    EXPECT_EQ(Inside(hero).velocity[2], c.expected) << c.vz;
    EXPECT_EQ(Inside(hero).velocity[0], c.stopped ? 0 : 5000) << c.vz;
    EXPECT_EQ(Inside(hero).acceleration[0], c.stopped ? 0 : 700) << c.vz;
    EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_GRAB);
  }
  // On the ground he lands.
  In(+PlayerState::WALL_GRAB, +HeroAnim::WALL_GRAB);
  // Touching the ground while grabbing cancels the vertical speed and lands with LAND.
  Inside(hero).onGround = 1;
  Inside(hero).velocity[2] = -1000;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).velocity[2], 0);
  EXPECT_EQ(Animation(), +HeroAnim::LAND);
  EXPECT_EQ(Inside(hero).state, +PlayerState::LANDING);
}

// A jump stopped on the y axis checks the face type from ledgeProbe[1]. Type 3 grabs and type 5
// climbs, unless he is in a wall-jump animation. Any other type makes him fall, with fallStartZ
// set to his height.
TEST_F(AirTest, AJumpBlockedByAWallFace) {
  CollisionBox box = {};
  box.minX = 2 * M;
  box.maxX = 3 * M;
  box.minY = -M;
  box.maxY = M;
  box.maxZ = 5 * M;
  struct Case {
    int32_t faceType, animation;
    int32_t state, landing;
  };
  // The two wall-jump animations show that face type 5 does not lead into a climb from a wall
  // jump.
  const Case cases[] = {{3, +HeroAnim::JUMP_RISE, +PlayerState::WALL_GRAB, +HeroAnim::WALL_GRAB},
                        {5, +HeroAnim::JUMP_RISE, +PlayerState::WALL_CLIMB, +HeroAnim::WALL_CLIMB},
                        {5, +HeroAnim::WALL_JUMP, +PlayerState::FALL, +HeroAnim::FALL},
                        {5, +HeroAnim::WALL_JUMP_FLIGHT, +PlayerState::FALL, +HeroAnim::FALL},
                        {1, +HeroAnim::JUMP_RISE, +PlayerState::FALL, +HeroAnim::FALL}};
  for (const Case& c : cases) {
    In(+PlayerState::JUMP, c.animation);
    Inside(hero).physPos[0] = M;
    Inside(hero).physPos[2] = 2 * M;
    Inside(hero).velocity[0] = 3000;
    // BLOCK_Y_KEPT is the blocked-axis value that makes AirUpdate check the wall face.
    Inside(hero).blockAxis = BLOCK_Y_KEPT;
    // ledgeProbe[0] is the heading he takes toward the face; it is checked later as bodyHeading
    // 1024.
    Inside(hero).ledgeProbe[0] = 1024;
    Inside(hero).ledgeProbe[1] = c.faceType;
    Inside(hero).wallFaceBox = &box;
    Inside(hero).ridingBox = nullptr;
    hero->AirUpdate();
    EXPECT_EQ(Inside(hero).state, c.state) << c.faceType << " " << c.animation;
    EXPECT_EQ(Animation(), c.landing) << c.faceType;
    if (c.state == +PlayerState::FALL) {
      EXPECT_EQ(Inside(hero).fallStartZ, 2 * M);
      continue;
    }
    EXPECT_EQ(Inside(hero).ridingBox, &box);
    EXPECT_EQ(Inside(hero).bodyHeading, 1024);
    // He is placed 9830 short of the face's minX, facing it, and his x speed is cleared.
    EXPECT_EQ(Inside(hero).physPos[0], 2 * M - 9830);  // 0.15 m from the face
    EXPECT_EQ(Inside(hero).velocity[0], 0);
    if (c.state == +PlayerState::WALL_CLIMB) EXPECT_EQ(Inside(hero).hangHeight, 6 * M);  // 4 m above
  }
}

// AirInput while grabbing: below the ridden box's minZ he lets go. With jump pressed he wall-jumps
// only when the world allows wall jumps. Moving toward the wall climbs, moving away jumps, and
// moving sideways does nothing.
TEST_F(AirTest, WallGrabInput) {
  CollisionBox box = {};
  box.minZ = M;
  struct Case {
    int32_t z;
    bool jump, wallJumps, move;
    int32_t pressed;
    int32_t state, animation;
  };
  // pressedQuadrant picks the direction. From these cases, 1 is toward the wall, 3 is away from
  // it, and 0 is sideways.
  const Case cases[] = {
      {0, false, false, false, -1, +PlayerState::FALL, +HeroAnim::FALL},  // below the element: lets go
      {2 * M, true, true, false, -1, +PlayerState::WALL_JUMP, +HeroAnim::WALL_JUMP},   // wall jump
      {2 * M, true, false, false, -1, +PlayerState::WALL_GRAB, +HeroAnim::WALL_GRAB},  // not in this world
      {2 * M, false, false, true, 1, +PlayerState::WALL_CLIMB,
       +HeroAnim::WALL_CLIMB},  // towards the wall: climb
      {2 * M, false, false, true, 3, +PlayerState::WALL_JUMP, +HeroAnim::WALL_JUMP},  // away from it
      {2 * M, false, false, true, 0, +PlayerState::WALL_GRAB, +HeroAnim::WALL_GRAB},  // sideways: nothing
  };
  for (const Case& c : cases) {
    In(+PlayerState::WALL_GRAB, +HeroAnim::WALL_GRAB);
    Inside(hero).ridingBox = &box;
    Inside(hero).physPos[2] = c.z;
    // world.wallJumps is left over from the previous case, so each case sets it again.
    world.wallJumps = c.wallJumps;
    HeroInput in;
    in.jumpIntent = c.jump;
    in.moveInput = c.move;
    // pressedQuadrant -1 marks cases whose movement is not used.
    in.pressedQuadrant = c.pressed;
    EXPECT_TRUE(hero->AirInput(in));
    EXPECT_EQ(Inside(hero).state, c.state) << c.z << " " << c.pressed;
    EXPECT_EQ(Animation(), c.animation) << c.z << " " << c.pressed;
    if (c.state == +PlayerState::WALL_CLIMB) EXPECT_EQ(Inside(hero).hangHeight, 4 * M);
    if (c.state == +PlayerState::FALL) EXPECT_EQ(Inside(hero).ridingBox, nullptr);
  }
}

// AirUpdate and AirInput while climbing and sliding on a wall. hangHeight is the climb's target
// height, and stateTimer holds him still before a slide.
TEST_F(AirTest, WallClimbAndSlide) {
  // Climbing: above the target he holds on and slides.
  In(+PlayerState::WALL_CLIMB, +HeroAnim::WALL_CLIMB, +PlayerState::JUMP);
  // He starts one unit above the target, which is enough to switch from climbing to sliding.
  Inside(hero).hangHeight = M;
  Inside(hero).physPos[2] = M + 1;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_SLIDE);
  // The slide first holds him for 5 frames, and fallStartZ is set to his height at that moment.
  EXPECT_EQ(Inside(hero).stateTimer, 5);
  EXPECT_EQ(Animation(), +HeroAnim::WALL_GRAB);
  EXPECT_EQ(Inside(hero).fallStartZ, M + 1);

  // A blocked axis also ends the climb, with a longer hold of 10 and the WALL_SLIDE animation.
  In(+PlayerState::WALL_CLIMB, +HeroAnim::WALL_CLIMB, +PlayerState::STAND);
  Inside(hero).physPos[2] = 0;
  Inside(hero).blockAxis = BLOCK_BLOCKED;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).stateTimer, 10);
  EXPECT_EQ(Animation(), +HeroAnim::WALL_SLIDE);

  // At the end of animation 11 he rises 0.28 m; the climbing sound at frame 0.
  In(+PlayerState::WALL_CLIMB, +HeroAnim::WALL_CLIMB, +PlayerState::STAND);
  // The target is well above him, so ending the animation moves him up instead of sliding.
  Inside(hero).hangHeight = 4 * M;
  Inside(hero).blockAxis = BLOCK_FREE;
  Inside(hero).physPos[2] = M;
  Inside(hero).animEnded = 1;
  hero->AirUpdate();
  // The end of the climb animation raises him by 18350, about 0.28 m.
  EXPECT_EQ(Inside(hero).physPos[2], M + 18350);
  EXPECT_EQ(Animation(), +HeroAnim::WALL_SLIDE);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{8});
  // Once sound 8 is marked as playing, AirUpdate does not start it again, which keeps one climb
  // sound from repeating every frame.
  world.playing.insert(8);
  world.sounds.clear();
  hero->AirUpdate();
  EXPECT_TRUE(world.sounds.empty());

  // Climbing input: 0.32 m a frame, 0.4 in animation 11.
  In(+PlayerState::WALL_CLIMB, +HeroAnim::WALL_SLIDE);
  // heading 1024 points toward the wall, the direction AirInput counts as climbing.
  HeroInput in;
  in.moveInput = true;
  in.heading = 1024;
  Inside(hero).acceleration[2] = -7034;
  hero->AirInput(in);
  // Climbing input sets a fixed upward speed of 20971 (0.32 m) and cancels gravity, so he does not
  // sink while climbing.
  EXPECT_EQ(Inside(hero).velocity[2], 20971);
  EXPECT_EQ(Inside(hero).acceleration[2], 0);
  In(+PlayerState::WALL_CLIMB, +HeroAnim::WALL_CLIMB);
  hero->AirInput(in);
  // In the climb animation the speed is faster, 26214, about 0.4 m.
  EXPECT_EQ(Inside(hero).velocity[2], 26214);
  // 3072 points the opposite way to 1024, so this input counts as leaving the wall.
  in.heading = 3072;  // away from the wall
  hero->AirInput(in);
  EXPECT_EQ(Inside(hero).state, +PlayerState::WALL_JUMP);

  // Sliding: the timer holds him, then he slides at -0.2133 m a frame until
  // he is below the element.
  CollisionBox box = {};
  // minZ 0 is the height he must drop below to let go.
  box.minZ = 0;
  In(+PlayerState::WALL_SLIDE, +HeroAnim::WALL_SLIDE);
  Inside(hero).ridingBox = &box;
  // While the timer is above zero, each AirInput counts it down by one and holds his vertical
  // speed at 0.
  Inside(hero).stateTimer = 2;
  Inside(hero).physPos[2] = M;
  Inside(hero).velocity[2] = -500;
  HeroInput none;
  hero->AirInput(none);
  // From 2 the timer goes to 1, and the -500 speed is cancelled.
  EXPECT_EQ(Inside(hero).stateTimer, 1);
  EXPECT_EQ(Inside(hero).velocity[2], 0);
  hero->AirInput(none);
  EXPECT_EQ(Inside(hero).stateTimer, 0);
  // The slide speed is set on the frame the timer reaches 0, not the frame after.
  EXPECT_EQ(Inside(hero).velocity[2], -13980);
  // -1 is just under the box's minZ of 0, so on this input he lets go.
  Inside(hero).physPos[2] = -1;
  hero->AirInput(none);
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Animation(), +HeroAnim::FALL);
  EXPECT_EQ(Inside(hero).ridingBox, nullptr);
}

// A step-up moves him toward takeOffPos plus an offset for the animation, a fraction at a time.
// With 4 key frames each update covers a third, so 72089 / 3 rounds down to 24029.
TEST_F(AirTest, StepUpMovesAFractionOfTheWayEachFrame) {
  // A box 1.1 m high from 1 m ahead; animation 34 probes from 2.2 m above.
  CollisionBlockSpec spec = Floor();
  // A box from 0.5 M to 3 M on x, 2 M wide on y, with its top at 72089 (1.1 m).
  spec.AddBox(M / 2, -M, 0, 3 * M, M, 72089);
  Load(spec);
  struct Case {
    int32_t animation;
    uint8_t movingLedge;
    int32_t dx, dz;  // a frame's move (4 key frames: thirds)
  };
  // A moving ledge halves the horizontal step (24029 / 2 rounds down to 12014) but not the
  // vertical one. CLIMB_ONTO_FAR goes the whole distance forward and does not rise. A non-step-up
  // animation such as 50 does not move at all.
  const Case cases[] = {{+HeroAnim::CLIMB_ONTO_MID, 0, 24029, 24029},
                        {+HeroAnim::CLIMB_ONTO_MID, 1, 12014, 24029},
                        {+HeroAnim::CLIMB_ONTO_FAR, 0, 72089, 0},
                        {50, 0, 0, 0}};
  for (const Case& c : cases) {
    In(+PlayerState::STEP_UP, c.animation, +PlayerState::RUN);
    Inside(hero).movingLedge = c.movingLedge;
    // takeOffPos is the origin the fractions are measured from, so both are cleared together.
    for (int i = 0; i < 3; ++i) Inside(hero).physPos[i] = Inside(hero).takeOffPos[i] = 0;
    Inside(hero).animEnded = 0;
    hero->AirUpdate();
    EXPECT_EQ(Inside(hero).physPos[0], c.dx) << c.animation;
    EXPECT_EQ(Inside(hero).physPos[2], c.dz) << c.animation;
    hero->AirUpdate();
    EXPECT_EQ(Inside(hero).physPos[0], 2 * c.dx) << c.animation;
  }
  // At the end he stands on the floor within 4.4 m.
  In(+PlayerState::STEP_UP, +HeroAnim::CLIMB_ONTO_MID, +PlayerState::RUN);
  // Two units below the top, so the probe at the end must snap him up onto it.
  Inside(hero).physPos[0] = 72087;
  Inside(hero).physPos[2] = 72087;
  Inside(hero).animEnded = 1;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).physPos[2], 72089);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{28});
}

// After a step-up, the wide and portrait builds set the desired heading to match his body heading,
// 1024. The plain build leaves it at 2048.
TEST_F(AirTest, TheLandscapeAndPortraitBuildsFaceTheBodyAfterAStepUp) {
  struct Case {
    const build::Settings* settings;
    int32_t desired;
  };
  // Each build::Settings chooses the build the hero then reads.
  const Case cases[] = {{&build::kPlain, 2048}, {&build::kWide, 1024}, {&build::kPortrait, 1024}};
  for (const Case& c : cases) {
    ASSERT_TRUE(build::Select(*c.settings));
    In(+PlayerState::STEP_UP, +HeroAnim::CLIMB_ONTO_MID, +PlayerState::RUN);
    Inside(hero).physPos[2] = 0;
    Inside(hero).bodyHeading = 1024;
    Inside(hero).desiredHeading = 2048;
    Inside(hero).animEnded = 1;
    hero->AirUpdate();
    EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
    EXPECT_EQ(Inside(hero).desiredHeading, c.desired) << c.settings->programName;
  }
  // The plain build is restored so later tests do not run under the last selected build.
  build::Select(build::kPlain);
}

// The box is the same 1.1 m box as in the earlier step-up test.
TEST_F(AirTest, AStepUpOfOneKeyFrameGoesTheWholeWayAtOnce) {
  CollisionBlockSpec spec = Floor();
  spec.AddBox(M / 2, -M, 0, 3 * M, M, 72089);
  Load(spec);
  In(+PlayerState::STEP_UP, +HeroAnim::CLIMB_OVER_TOP);  // one key frame, probed from 3.3 m above
  Inside(hero).animEnded = 0;
  // With one key frame the first update covers the whole move, the full 72089 forward and up.
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).physPos[0], 72089);
  EXPECT_EQ(Inside(hero).physPos[2], 72089);
  // A second update adds nothing, because the move is measured from takeOffPos and not added to
  // his current position.
  hero->AirUpdate();  // still the same place
  EXPECT_EQ(Inside(hero).physPos[0], 72089);
}

// At the end of the step-up, the probe looks up to 4.4 m below him. If it finds nothing he falls
// from where he stands, and if the step-up came from SLIDE_END_HANG he goes straight on into a
// leap.
TEST_F(AirTest, StepUpEnds) {
  // Nothing within 4.4 m below: he falls.
  In(+PlayerState::STEP_UP, +HeroAnim::CLIMB_ONTO_MID, +PlayerState::RUN);
  // At 5 M nothing lies within 4.4 m of the floor at 0, so no ground is found.
  Inside(hero).physPos[2] = 5 * M;
  Inside(hero).animEnded = 1;
  // Marking sound 28 as playing tests that the step-up's end sound is not started a second time.
  world.playing.insert(28);
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Animation(), +HeroAnim::FALL);
  EXPECT_EQ(Inside(hero).fallStartZ, 5 * M);
  EXPECT_TRUE(world.sounds.empty());  // already playing

  // From state 155 the jump goes on.
  In(+PlayerState::STEP_UP, +HeroAnim::CLIMB_ONTO_MID, +PlayerState::SLIDE_END_HANG);
  // Ending the animation while on the ground would otherwise count as a landing, so this case also
  // checks that onGround is cleared.
  Inside(hero).animEnded = 1;
  Inside(hero).onGround = 1;
  // jumpValueB is set to 2 so the test can see it reset to 0 once he leaves.
  Inside(hero).jumpValueB = 2;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  EXPECT_EQ(Animation(), +HeroAnim::LEAP);
  EXPECT_EQ(Inside(hero).jumpKeyLock, 1);
  EXPECT_EQ(Inside(hero).onGround, 0);
  EXPECT_EQ(Inside(hero).jumpValueB, 0);
}

// Moving input while landing turns him and pushes him, and the animation chooses what comes next.
// LAND and LAND_RUN_ON go into sprinting, while LAND_HARD keeps him in LANDING.
TEST_F(AirTest, LandingInputAndUpdate) {
  HeroInput in;
  in.moveInput = true;
  in.heading = 3072;
  struct Case {
    int32_t animation, next, state;
  };
  const Case cases[] = {{+HeroAnim::LAND, +HeroAnim::RUN, +PlayerState::SPRINT},
                        {+HeroAnim::LAND_RUN_ON, +HeroAnim::RUN_AFTER_LANDING, +PlayerState::SPRINT},
                        {+HeroAnim::LAND_HARD, +HeroAnim::LAND_HARD, +PlayerState::LANDING}};
  for (const Case& c : cases) {
    In(+PlayerState::LANDING, c.animation);
    hero->AirInput(in);
    // Along 3072 the push points all the way toward -x, so y stays 0.
    EXPECT_EQ(Inside(hero).velocity[0], -20736) << c.animation;  // 256 x 81 along 3072
    EXPECT_EQ(Inside(hero).velocity[1], 0);
    EXPECT_EQ(Inside(hero).desiredHeading, 3072);
    EXPECT_EQ(Animation(), c.next);
    EXPECT_EQ(Inside(hero).state, c.state);
  }
  // Off the ground he falls; at the end of animation 110 he steps 0.82 m.
  In(+PlayerState::LANDING, +HeroAnim::LAND);
  // Leaving the ground during a landing turns it into a fall with FALL_FORWARD.
  Inside(hero).onGround = 0;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Animation(), +HeroAnim::FALL_FORWARD);
  In(+PlayerState::LANDING, +HeroAnim::HURT_IN_AIR);
  Inside(hero).onGround = 1;
  // With the animation ended on the ground, the hurt landing finishes by stepping him forward.
  Inside(hero).animEnded = 1;
  Inside(hero).physPos[0] = 0;
  hero->AirUpdate();
  // The step is 53739, about 0.82 m along +x from 0, and he then stands.
  EXPECT_EQ(Inside(hero).physPos[0], 53739);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
}

// The take-off, the vault and the throw-up each hand over to the next air state, and each treats
// fallStartZ differently.
TEST_F(AirTest, TakeOffVaultAndThrow) {
  // The take-off: 0.7 m a frame up at the end of the crouch.
  In(+PlayerState::JUMP_TAKEOFF, +HeroAnim::WALL_SLIDE);
  // The same take-off speed as in the standing jump, but started from 1 M up.
  Inside(hero).jumpValueA = 45875;
  Inside(hero).physPos[2] = M;
  Inside(hero).animEnded = 1;
  // Here fallStartZ is set to his height at take-off, 1 M.
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).velocity[2], 45875);
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  EXPECT_EQ(Animation(), +HeroAnim::JUMP_RISE);
  EXPECT_EQ(Inside(hero).fallStartZ, M);

  // The vault: 0.469 m a frame along the facing while jump-up holds.
  In(+PlayerState::VAULT, +HeroAnim::VAULT);
  // While jump-up is held, the vault keeps a full speed of 30720 forward and no vertical speed.
  HeroInput in;
  in.jumpUp = true;
  hero->AirInput(in);
  EXPECT_EQ(Inside(hero).velocity[0], 30720);
  EXPECT_EQ(Inside(hero).velocity[2], 0);
  in.jumpUp = false;
  hero->AirInput(in);
  // Letting go of jump-up cuts the forward speed to a third, 10240, and he starts to fall.
  EXPECT_EQ(Inside(hero).velocity[0], 10240);
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Animation(), +HeroAnim::FALL);

  // Thrown up: the fall start is left as it was.
  In(+PlayerState::THROWN_UP, +HeroAnim::BEAM_STAND);
  // An odd value such as 7 shows that the fall start is left unchanged.
  Inside(hero).fallStartZ = 7;
  Inside(hero).animEnded = 1;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
  EXPECT_EQ(Animation(), +HeroAnim::FALL);
  EXPECT_EQ(Inside(hero).fallStartZ, 7);
}

// AirInput records ATTACK as a throw request. When the animation ends, AirUpdate moves him to the
// lady's x and y, launches him forward and up, switches her state, clears the request and plays
// sound 31.
TEST_F(AirTest, TheLadyThrowsTheHeroUp) {
  CActorLady lady(&world);
  Inside(lady).physPos[0] = 5 * M;
  Inside(lady).physPos[1] = 6 * M;
  Inside(lady).physPos[2] = 7 * M;
  // The hero finds the lady through this world list.
  world.lists[LIST_LADY].push_back(&lady);
  In(+PlayerState::LADY_BOOST, +HeroAnim::TURN_AROUND);
  {
    // ATTACK pressed, with the game's default bindings.
    BareGame bare;
    // BareGame holds the game only inside this block, so GetActionKeys reads the default bindings.
    bare.game->SetDefaultKeyBindings();
    uint32_t held = 0, pressed = 0;
    HeroInput in;
    in.held = &held;
    in.pressed = &pressed;
    hero->AirInput(in);
    EXPECT_EQ(Inside(hero).throwRequest, 0);
    // ATTACK appears only in the pressed mask, not in the held mask.
    pressed = GetActionKeys(GAME_ACTION_ATTACK, 0);
    hero->AirInput(in);
    EXPECT_EQ(Inside(hero).throwRequest, 1);
  }
  // The throw happens only when the boost animation ends.
  Inside(hero).animEnded = 1;
  hero->AirUpdate();
  EXPECT_EQ(Inside(hero).physPos[0], 5 * M);  // her place
  EXPECT_EQ(Inside(hero).physPos[1], 6 * M);
  // He is launched 20971 forward (0.32 m) and 62914 up (0.96 m); his height is not checked.
  EXPECT_EQ(Inside(hero).velocity[0], 20971);
  EXPECT_EQ(Inside(hero).velocity[2], 62914);
  EXPECT_EQ(Inside(hero).state, +PlayerState::THROWN_UP);
  EXPECT_EQ(Animation(), +HeroAnim::BEAM_STAND);
  EXPECT_EQ(Inside(lady).state, +LadyState::HANG_PICK_THROW);
  EXPECT_EQ(Inside(hero).throwRequest, 0);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{31});
}

}  // namespace
