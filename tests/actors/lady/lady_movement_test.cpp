// The Lady standing, running, falling, landing and levitating, the turning
// step of her frame, and the collision move.
#include <gtest/gtest.h>

#include "actors/hero/hero_states.h"
#include "tests/actors/lady/lady_fixture.h"
#include "tests/support/character_test_access.h"

namespace lady_test {
namespace {

// A step of the given height from x = 1 m on: 0.48 m is climbed in the run,
// 0.49 m stops her in front of it.
TEST(LadyMove, AStepOf48cmPassesAnd49Blocks) {
  for (const auto& [top, climbs] : {std::pair{31457, true}, std::pair{32113, false}}) {
    tools::CollisionBlockSpec spec = FlatAt();
    spec.AddBox(M, -4 * M, -M, 10 * M, 4 * M, top);
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    for (int i = 0; i < 16; ++i) s.Frame(Keys(GAME_ACTION_RIGHT));
    if (climbs) {
      EXPECT_EQ(Inside(s.lady).physPos[2], top);
      EXPECT_GT(Inside(s.lady).physPos[0], 2 * M);
    } else {
      EXPECT_EQ(Inside(s.lady).physPos[2], 0);
      EXPECT_LE(Inside(s.lady).physPos[0], M - 29491);
    }
  }
}

// On a mesh floor steeper than 0.5 she cannot move at all; on gentler
// slopes the move is shortened by the normal (and halved below 0.866).
TEST(LadyMove, SlopesShortenOrStopTheMove) {
  struct Case {
    int32_t normalZ;
    int32_t x;  // after a move of 0.1 m (6553)
  };
  const Case cases[] = {{30000, 0}, {40000, 1999}, {60000, 5999}, {65536, 6553}};
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    CollisionTriangle slope = {};
    slope.normal.z = c.normalZ;
    Inside(s.lady).standingFloor.kind = kHitTriangle;
    Inside(s.lady).standingFloor.triangle = &slope;
    Inside(s.lady).onGround = 1;
    Inside(s.lady).velocity[0] = 6553;
    int32_t p[3] = {6553, 0, 0};
    int32_t v[3] = {6553, 0, 0};
    EXPECT_EQ(s.lady->MoveWithCollision(p, v), 0);
    EXPECT_EQ(Inside(s.lady).physPos[0], c.x) << c.normalZ;
    EXPECT_EQ(Inside(s.lady).velocity[0], c.normalZ < 32768 ? 0 : 6553) << c.normalZ;
  }
}

// STAND to RUN starts at 20 x 256, the run adds 10 x 256 a frame and is
// capped at 81 x 256.
TEST(LadyMove, RunStartsAcceleratesAndIsCapped) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  const int32_t expected[] = {5120, 7680, 10240, 12800, 15360, 17920, 20480, 20736, 20736};
  for (int32_t vx : expected) {
    s.Frame(Keys(GAME_ACTION_RIGHT));
    EXPECT_EQ(Inside(s.lady).state, +LadyState::RUN);
    EXPECT_EQ(Inside(s.lady).velocity[0], vx);
    EXPECT_EQ(Inside(s.lady).velocity[1], 0);
  }
  EXPECT_EQ(s.Animation(), +LadyAnim::RUN);
  // Letting go halves the speed and stands her.
  s.Frame(0);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::STAND);
  EXPECT_EQ(s.Animation(), +LadyAnim::STOP);
}

TEST(LadyMove, ARunReversedStopsDead) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  for (int i = 0; i < 4; ++i) s.Frame(Keys(GAME_ACTION_RIGHT));
  s.Input(Keys(GAME_ACTION_LEFT));
  EXPECT_EQ(Inside(s.lady).velocity[0], 0);
  EXPECT_EQ(Inside(s.lady).targetHeading, 3072);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::RUN);
}

TEST(LadyMove, UpAloneLevitatesFacingTheCamera) {
  for (const auto& [camera, animation] : {std::pair{0, 31}, std::pair{1024, 58}}) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.world.cameraHeading = camera;
    s.Input(Keys(GAME_ACTION_UP));
    EXPECT_EQ(Inside(s.lady).state, +LadyState::LEVITATE);
    EXPECT_EQ(s.lady->Heading(), 1024);  // UP never turns her
    EXPECT_EQ(s.Animation(), animation);
  }
}

TEST(LadyLevitate, HoversBetween84And116cm) {
  struct Case {
    int32_t height;
    int32_t vz;
  };
  const Case cases[] = {{76022, -10485}, {76021, 0}, {55051, 0}, {55050, 10485}};
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.In(LadyState::LEVITATE, +LadyAnim::LEVITATE_FACING);
    Inside(s.lady).physPos[2] = c.height;
    s.Input(0);
    EXPECT_EQ(Inside(s.lady).velocity[2], c.vz) << c.height;
    EXPECT_EQ(Inside(s.lady).acceleration[2], 0);
  }
  // Left alone from the ground she rises and settles in the band.
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  s.Frame(Keys(GAME_ACTION_UP));
  for (int i = 0; i < 40; ++i) s.Frame(0);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::LEVITATE);
  EXPECT_GE(Inside(s.lady).physPos[2], 55051);
  EXPECT_LE(Inside(s.lady).physPos[2], 76021);
}

TEST(LadyLevitate, DownAtAMetreDropsHerIntoAFall) {
  for (const auto& [height, falls] : {std::pair{65536, true}, std::pair{65537, false}}) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.In(LadyState::LEVITATE, +LadyAnim::LEVITATE_FACING);
    Inside(s.lady).physPos[2] = height;
    s.Input(Keys(GAME_ACTION_DOWN));
    if (falls) {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::FALL);
      EXPECT_EQ(s.Animation(), +LadyAnim::FALL);
      EXPECT_EQ(Inside(s.lady).fallStartZ, height);
      EXPECT_EQ(Inside(s.lady).velocity[2], 0);
      // Leaving the levitation hides her aura.
      EXPECT_EQ(s.world.fx, std::vector<int32_t>{-6});
    } else {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::LEVITATE);
      EXPECT_EQ(Inside(s.lady).velocity[2], -20971);
    }
  }
}

// Carrying the hero she flies at two thirds of her speed.
TEST(LadyLevitate, CarryingTheHeroSlowsHer) {
  for (int32_t heroState : {+PlayerState::STAND, +PlayerState::CARRIED_BY_LADY}) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.world.hero.state = heroState;
    s.In(LadyState::LEVITATE, +LadyAnim::LEVITATE_FACING);
    Inside(s.lady).physPos[2] = 2 * M;
    s.Input(Keys(GAME_ACTION_RIGHT));
    EXPECT_EQ(Inside(s.lady).velocity[0], heroState == +PlayerState::CARRIED_BY_LADY ? 13980 : 20971);
    EXPECT_EQ(Inside(s.lady).velocity[2], heroState == +PlayerState::CARRIED_BY_LADY ? -6990 : -10485);
    s.Input(Keys(GAME_ACTION_UP));
    EXPECT_EQ(Inside(s.lady).velocity[2], heroState == +PlayerState::CARRIED_BY_LADY ? 13980 : 20971);
  }
}

// The turning step: a difference of 1 closes at once, otherwise the midpoint
// the near way round.
TEST(LadyFrame, TurningStep) {
  struct Case {
    int32_t heading, target;
    std::vector<int32_t> steps;
  };
  const Case cases[] = {{0, 4095, {4095}}, {0, 2048, {3072, 2560, 2304}}, {1024, 1536, {1280, 1408}}};
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt(), 100), 0);
    s.In(LadyState::HANG_WAIT, +LadyAnim::HANG);
    Inside(*s.lady).heading = c.heading;
    Inside(s.lady).targetHeading = c.target;
    for (int32_t h : c.steps) {
      s.lady->Update();
      EXPECT_EQ(s.lady->Heading(), h) << c.heading << " to " << c.target;
    }
  }
}

TEST(LadyFrame, AFullScreenFlashStopsHerEvenInTheAir) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  s.In(LadyState::JUMP, +LadyAnim::JUMP);
  Inside(s.lady).physPos[2] = 3 * M;
  Inside(s.lady).velocity[0] = 9000;
  Inside(s.lady).velocity[2] = 20000;
  Inside(s.lady).acceleration[0] = 100;
  s.world.screenFlash = true;
  s.Input(Keys(GAME_ACTION_RIGHT));
  EXPECT_EQ(Inside(s.lady).state, +LadyState::STAND);
  EXPECT_EQ(Inside(s.lady).velocity[0], 0);
  EXPECT_EQ(Inside(s.lady).velocity[2], 0);
  EXPECT_EQ(Inside(s.lady).acceleration[0], 0);
}

TEST(LadyFrame, TheSwitchBannerIgnoresInputButSheKeepsFalling) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  s.In(LadyState::FALL, +LadyAnim::FALL);
  Inside(s.lady).physPos[2] = 5 * M;
  Inside(s.lady).acceleration[2] = -7034;
  s.world.banner = true;
  s.Frame(Keys(GAME_ACTION_UP));
  EXPECT_EQ(Inside(s.lady).state, +LadyState::FALL);
  EXPECT_LT(Inside(s.lady).physPos[2], 5 * M);
}

// Falls of 8 m and more hurt by band (difficulty 0's row: band 0 -20,
// band 7 -600); below 8 m she lands unhurt.
TEST(LadyFall, LandingDamageByHeight) {
  struct Case {
    int32_t drop;
    int32_t health;
    int32_t state;
  };
  const Case cases[] = {
      {523632, 900, +LadyState::LAND}, {8 * M, 880, +LadyState::LAND}, {30 * M, 300, +LadyState::LAND}};
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    Inside(s.lady).health = 900;
    s.In(LadyState::FALL, +LadyAnim::FALL);
    Inside(s.lady).fallStartZ = c.drop;
    s.lady->Land();
    EXPECT_EQ(Inside(s.lady).health, c.health) << c.drop;
    EXPECT_EQ(Inside(s.lady).state, c.state);
    EXPECT_EQ(s.Animation(), +LadyAnim::LAND);
  }
}

TEST(LadyFall, ALethalFallEndsInTheDying) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  Inside(s.lady).health = 500;
  s.In(LadyState::FALL, +LadyAnim::FALL);
  Inside(s.lady).fallStartZ = 30 * M;
  s.lady->Land();
  EXPECT_EQ(Inside(s.lady).health, 0);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::DYING);
  EXPECT_EQ(s.world.sounds, std::vector<int32_t>{21});
}

TEST(LadyFall, StandingOffTheGroundFallsAndLandsBackOnTheFloor) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  Inside(s.lady).physPos[2] = 2 * M;
  Inside(s.lady).onGround = 0;
  s.Frame(0);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::FALL);
  for (int i = 0; i < 30 && Inside(s.lady).state == +LadyState::FALL; ++i) s.Frame(0);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::LAND);
  EXPECT_EQ(Inside(s.lady).physPos[2], 0);
  for (int i = 0; i < 30 && Inside(s.lady).state == +LadyState::LAND; ++i) s.Frame(0);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::STAND);
  // Dust rises when she lands.
  EXPECT_NE(std::find(s.world.particles.begin(), s.world.particles.end(), 6), s.world.particles.end());
}

// Beyond the floor's edge (it ends at 16 m) nothing lies below: the probe
// answers -10 m, which is no floor. She falls past it and, once 22 m below
// the fall start, takes the table's last band (-600 at difficulty 0).
TEST(LadyFall, AFallWithNoFloorBelowGoesOnPastMinusTenMetres) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  Inside(s.lady).health = 500;
  s.In(LadyState::FALL, +LadyAnim::FALL);
  Inside(s.lady).physPos[0] = Inside(s.lady).lastFreePos[0] = 20 * M;
  Inside(s.lady).physPos[2] = Inside(s.lady).fallStartZ = 0;
  Inside(s.lady).onGround = 0;
  int frames = 0;
  while (Inside(s.lady).physPos[2] > -22 * M && frames < 60) {
    s.Frame(0);
    ++frames;
    ASSERT_EQ(Inside(s.lady).onGround, 0) << frames;
    if (Inside(s.lady).physPos[2] > -22 * M) {
      ASSERT_EQ(Inside(s.lady).state, +LadyState::FALL) << frames;
      EXPECT_EQ(Inside(s.lady).health, 500) << frames;
    }
  }
  EXPECT_LE(Inside(s.lady).physPos[2], -22 * M);
  EXPECT_EQ(Inside(s.lady).health, 0);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::DEAD);  // her damage rule's death
}

// Levitating over no floor she sinks as she would far above one, instead of
// settling a metre above the probe's -10 m.
TEST(LadyLevitate, OverNoFloorSheSinks) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  s.In(LadyState::LEVITATE, +LadyAnim::LEVITATE_FACING);
  Inside(s.lady).physPos[0] = 20 * M;
  Inside(s.lady).physPos[2] = -9 * M;  // a metre above the probe's answer
  s.Input(0);
  EXPECT_EQ(Inside(s.lady).velocity[2], -10485);
}

}  // namespace
}  // namespace lady_test
