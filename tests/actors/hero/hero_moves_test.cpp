// The hero's shared movement routines on collision blocks built from bytes:
// the step up by obstacle height and depth, the ledge catches, the idle
// variation, the use action with nothing in reach, and the push-out while
// fighting.
#include <gtest/gtest.h>

#include <string>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tools/collision_writer.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"

namespace {

using hero_test::Flat;
using hero_test::GroundScenario;
using hero_test::kFace;
using hero_test::M;
using tools::CollisionBlockSpec;

constexpr int32_t kOneStep = 72089;      // 1.1 m
constexpr int32_t kTwoSteps = 144179;    // 2.2 m
constexpr int32_t kThreeSteps = 216268;  // 3.3 m

TEST(HeroMoves, TheStepUpByObstacleHeight) {
  struct Case {
    int32_t top;
    int32_t farX;  // the obstacle's far face
    uint8_t face;  // the near face's type
    uint32_t heroFlags;
    int result;
    int32_t state;
    int32_t animation;
    int32_t x, z;
    int32_t climbTarget;
  };
  const int32_t deep = 6 * M;          // 5.4 m deep: nothing lies beyond it
  const int32_t thin = kFace + M / 2;  // 0.5 m deep, room beyond
  const int32_t h165 = 165 * M / 100, h275 = 275 * M / 100, h385 = 385 * M / 100;
  const int32_t against = kFace - 46;  // touching the face from outside
  const Case cases[] = {
      // Below 1.65 m: the 1.1 m step, climbed onto (33).
      {M, deep, 1, 0, 1, +PlayerState::STEP_UP, +HeroAnim::CLIMB_ONTO, against, M - kOneStep, -1},
      // Exactly 1.65 m: the 2.2 m step (34).
      {h165, deep, 2, 0, 1, +PlayerState::STEP_UP, +HeroAnim::CLIMB_ONTO_MID, against, h165 - kTwoSteps, -1},
      // Exactly 2.75 m: the wall climb from 3.3 m below the top, to 0.7 m above it.
      {h275, deep, 1, 0, 1, +PlayerState::WALL_CLIMB, +HeroAnim::WALL_CLIMB, against, h275 - kThreeSteps,
       h275 + 45875},
      // 3.85 m: a climb of 4 m from 0.55 m out on faces of type 3 and 5 only.
      {h385, deep, 3, 0, 1, +PlayerState::WALL_CLIMB, +HeroAnim::WALL_CLIMB, kFace - 36044, 0, 4 * M},
      {h385, deep, 5, 0, 1, +PlayerState::WALL_CLIMB, +HeroAnim::WALL_CLIMB, kFace - 36044, 0, 4 * M},
      {h385, deep, 1, 0, 0, +PlayerState::STAND, +HeroAnim::IDLE, 0, 0, -1},
      {h385, deep, 3, 8, 0, +PlayerState::STAND, +HeroAnim::IDLE, 0, 0, -1},  // not while slowed
      // Thin and low with room 2.75 m past it and the floor level beyond:
      // the long vault (106), the hero's own height kept.
      {M, thin, 1, 0, 1, +PlayerState::STEP_UP, +HeroAnim::CLIMB_ONTO_FAR, against, 0, -1},
      // Thin and 2 m high: the vault over (74), still from his own height.
      {2 * M, thin, 1, 0, 1, +PlayerState::STEP_UP, +HeroAnim::VAULT_OVER_HIGH, against, 0, -1},
      // Other face types never step up.
      {M, deep, 4, 0, 0, +PlayerState::STAND, +HeroAnim::IDLE, 0, 0, -1},
  };
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Flat();
    spec.AddBox(kFace, -2 * M, 0, c.farX, 2 * M, c.top).codes[2] = c.face;
    GroundScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    CActorPlayer& hero = *s.hero;
    Inside(hero).heroFlags = c.heroFlags;
    Inside(hero).hangHeight = -1;
    hero.ProbeWallFaces(Inside(hero).physPos);
    ASSERT_EQ(Inside(hero).ledgeProbe[0], 1024) << c.top;
    ASSERT_EQ(Inside(hero).ledgeProbe[1], c.face) << c.top;
    ASSERT_NE(Inside(hero).wallFaceBox, nullptr);
    const std::string row = std::to_string(c.top) + " face " + std::to_string(c.face);
    EXPECT_EQ(hero.TryStepUp(), c.result) << row;
    EXPECT_EQ(Inside(hero).state, c.state) << row;
    EXPECT_EQ(s.Animation(), c.animation) << row;
    EXPECT_EQ(Inside(hero).physPos[0], c.x) << row;
    EXPECT_EQ(Inside(hero).physPos[2], c.z) << row;
    EXPECT_EQ(Inside(hero).hangHeight, c.climbTarget) << row;
    if (c.result) {
      EXPECT_EQ(Inside(hero).ridingBox, Inside(hero).wallFaceBox) << row;
      EXPECT_EQ(Inside(hero).bodyHeading, 1024) << row;
    }
  }
}

TEST(HeroMoves, WithoutAFaceThereIsNoStepUp) {
  GroundScenario s;
  ASSERT_EQ(s.Load(Flat()), 0);
  s.hero->ProbeWallFaces(Inside(s.hero).physPos);
  EXPECT_EQ(Inside(s.hero).ledgeProbe[0], -1);
  EXPECT_EQ(Inside(s.hero).ledgeProbe[1], -1);
  EXPECT_EQ(s.hero->TryStepUp(), 0);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND);
}

// A ledge box from x 1 to 3 m with its top at 2 m; the hero 0.5 m before it,
// 0.5 m up, facing it.
CollisionBlockSpec Ledge(uint8_t kind, uint8_t stored) {
  CollisionBlockSpec spec = Flat();
  spec.AddBox(M, -2 * M, 0, 3 * M, 2 * M, 2 * M, kind).codes[1] = stored;
  return spec;
}

void PlaceBeforeLedge(CActorPlayer& hero) {
  Inside(hero).physPos[0] = M / 2;
  Inside(hero).physPos[2] = M / 2;
  Inside(hero).bodyHeading = Inside(hero).desiredHeading = 1000;  // snapped to 1024 on the catch
  Inside(hero).velocity[0] = 9000;
  Inside(hero).velocity[2] = -5000;
}

TEST(HeroMoves, CatchingALedge) {
  struct Case {
    bool below;
    uint8_t kind, stored;
    uint8_t movingLedge;
  };
  const Case cases[] = {{false, 4, 0, 0}, {false, 6, 6, 1}, {true, 4, 0, 0}, {true, 6, 6, 1}};
  for (const Case& c : cases) {
    GroundScenario s;
    ASSERT_EQ(s.Load(Ledge(c.kind, c.stored)), 0);
    CActorPlayer& hero = *s.hero;
    PlaceBeforeLedge(hero);
    EXPECT_EQ(c.below ? hero.CatchLedgeBelow() : hero.CatchLedgeAhead(), 1) << c.below;
    EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_GRAB);
    EXPECT_EQ(s.Animation(), +HeroAnim::LEDGE_HANG);
    EXPECT_EQ(Inside(hero).bodyHeading, 1024);
    // 0.2 m outside the face, 2.84 m below the top.
    EXPECT_EQ(Inside(hero).physPos[0], M - 13107);
    EXPECT_EQ(Inside(hero).physPos[1], 0);
    EXPECT_EQ(Inside(hero).physPos[2], 2 * M - 186122);
    EXPECT_EQ(Inside(hero).velocity[0], 0);
    EXPECT_EQ(Inside(hero).velocity[2], 0);
    ASSERT_NE(Inside(hero).ridingBox, nullptr);
    EXPECT_EQ(Inside(hero).ridingBox->minX, M);
    EXPECT_EQ(Inside(hero).movingLedge, c.movingLedge) << c.below << " " << int{c.kind};
  }
}

TEST(HeroMoves, CatchingNothingIsNoCatch) {
  GroundScenario s;
  ASSERT_EQ(s.Load(Flat()), 0);
  PlaceBeforeLedge(*s.hero);
  EXPECT_EQ(s.hero->CatchLedgeBelow(), 0);
  EXPECT_EQ(s.hero->CatchLedgeAhead(), 0);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(s.hero).velocity[0], 9000);
  // A ledge below whose hanging place is blocked is not caught either.
  CollisionBlockSpec spec = Ledge(4, 0);
  spec.AddBox(-M, -M, 0, -M * 3 / 10, M, M);
  GroundScenario blocked;
  ASSERT_EQ(blocked.Load(spec), 0);
  PlaceBeforeLedge(*blocked.hero);
  EXPECT_EQ(blocked.hero->CatchLedgeBelow(), 0);
  EXPECT_EQ(Inside(blocked.hero).state, +PlayerState::STAND);
}

TEST(HeroMoves, TheReverseLedgeOnlyWithTheOppositeInput) {
  GroundScenario s;
  ASSERT_EQ(s.Load(Ledge(4, 0)), 0);
  Inside(s.hero).inputOpposite = 0;
  EXPECT_EQ(s.hero->TryReverseLedge(), 0);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND);
  Inside(s.hero).inputOpposite = 1;
  EXPECT_EQ(s.hero->TryReverseLedge(), 0);  // nothing behind him
  EXPECT_EQ(Inside(s.hero).inputOpposite, 0);
}

TEST(HeroMoves, TheIdleVariation) {
  struct Case {
    int32_t health;  // of 200
    int32_t frame;
    int32_t standFrames;
    int32_t playing;
    int32_t asked;
    int32_t played;
  };
  // The world's random pick is 0 (animation 160) in this world.
  const Case cases[] = {
      {200, 20, 60, 2, 0, 0},  // outside the first 10 frames of 40
      {39, 20, 60, 2, 0, 1},   // below 20 %: the tired idle
      {40, 20, 60, 2, 0, 0},   // exactly 20 % is not below
      {39, 20, 60, 2, 3, 3},   // only the plain idle turns tired
      {200, 40 * 7 + 9, 51, 2, 0, 160},
      {200, 0, 50, 2, 0, 0},      // the standing counter must exceed 50
      {200, 0, 60, 160, 0, 161},  // never the one already playing
  };
  for (const Case& c : cases) {
    GroundScenario s;
    ASSERT_EQ(s.Load(Flat()), 0);
    Inside(s.hero).health = c.health;
    s.world.frame = c.frame;
    Inside(s.hero).standFrames = c.standFrames;
    s.hero->SetAnimation(c.playing, kLoopFlags);
    s.hero->PlayIdleAnimation(c.asked);
    EXPECT_EQ(s.Animation(), c.played) << c.health << " " << c.frame << " " << c.playing;
  }
}

TEST(HeroMoves, TheUseActionWithNothingInReachSwingsAtNothing) {
  GroundScenario s;
  ASSERT_EQ(s.Load(Flat()), 0);
  s.hero->UpdateContextAction();
  EXPECT_EQ(s.hero->StartGrab(), 1);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::BREAK_OBJECT);
  EXPECT_EQ(s.Animation(), +HeroAnim::BREAK_OBJECT);
  EXPECT_EQ(Inside(s.hero).grabFlag, 1);
  // Running, there is no swing.
  GroundScenario run;
  ASSERT_EQ(run.Load(Flat()), 0);
  run.hero->SetState(PlayerState::SPRINT);
  run.hero->SetAnimation(+HeroAnim::RUN, kLoopFlags);
  run.hero->UpdateContextAction();
  EXPECT_EQ(run.hero->StartGrab(), 0);
  EXPECT_EQ(Inside(run.hero).state, +PlayerState::SPRINT);
}

// The game's bindings put JUMP on UP's keys, which the level's rules then
// rule out: a press of them standing is the jump, unless the use action finds
// something to use, which it then uses whatever idle he plays. (The swing at
// nothing above needs a jump key of its own.)
TEST(HeroMoves, OnUpsKeysThePressJumpsWhereTheUseActionFindsNothing) {
  struct Case {
    bool cask;  // a cask only a blast breaks, 1 m before him
    int32_t idle;
    int32_t state;
  };
  for (const Case c : {Case{false, +HeroAnim::IDLE, +PlayerState::JUMP},
                       Case{false, +HeroAnim::IDLE_FIDGET_A, +PlayerState::JUMP},
                       Case{true, +HeroAnim::IDLE, +PlayerState::BREAK_OBJECT},
                       Case{true, +HeroAnim::IDLE_FIDGET_B, +PlayerState::BREAK_OBJECT}}) {
    SCOPED_TRACE(std::to_string(c.cask) + " " + std::to_string(c.idle));
    hero_test::HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    // The bindings are the game's once the scenario is made.
    const uint32_t up = hero_test::Keys(GAME_ACTION_UP);
    for (uint32_t& k : g_keyBindings[GAME_ACTION_JUMP]) k = up;
    if (c.cask) s.AddProp(100, 0, 0, PROP_BLAST_BREAKABLE);
    s.In(+PlayerState::STAND, c.idle);
    s.Input(up, up);
    EXPECT_EQ(Inside(s.hero).state, c.state);
    if (c.state == +PlayerState::JUMP) {
      // Along his facing (+x): 0.45 m a frame on, 0.7 m a frame up.
      EXPECT_EQ(Inside(s.hero).velocity[0], 29491);
      EXPECT_EQ(Inside(s.hero).velocity[2], 45875);
    } else {
      EXPECT_EQ(s.Animation(), +HeroAnim::BREAK_OBJECT);
      EXPECT_EQ(Inside(s.hero).velocity[2], 0);
    }
  }
}

TEST(HeroMoves, TheUseActionTakesTheFirstCandidate) {
  GroundScenario s;
  ASSERT_EQ(s.Load(Flat()), 0);
  CActorPlayer& hero = *s.hero;
  CProp jar(&s.world), crate(&s.world);
  Inside(jar).kind = 0x80000;
  Inside(crate).kind = 128;
  hero_test::TargetActor* enemy = s.world.AddTarget(100, 0, 0, 2);
  // The breakable jar alone: broken with animation 458.
  Inside(hero).contextCandidates[10] = &jar;
  EXPECT_EQ(hero.StartGrab(), 1);
  EXPECT_EQ(Inside(hero).state, +PlayerState::BREAK_OBJECT);
  EXPECT_EQ(s.Animation(), +HeroAnim::BREAK_LOW_OBJECT);
  // A liftable prop wins over it: lifted.
  hero.SetState(PlayerState::STAND);
  Inside(hero).contextCandidates[9] = &crate;
  EXPECT_EQ(hero.StartGrab(), 1);
  EXPECT_EQ(Inside(hero).state, +PlayerState::LIFT_OBJECT);
  EXPECT_EQ(s.Animation(), +HeroAnim::LIFT);
  // It is the prop worked on; the hands take it a few frames into the lift.
  EXPECT_EQ(Inside(hero).heldRef, &crate);
  EXPECT_EQ(Inside(hero).heldObject, nullptr);
  // An enemy to seize wins over both: the pair face each other, the hero
  // 40 cm from it (0.4 m = 26214).
  hero.SetState(PlayerState::STAND);
  Inside(hero).contextCandidates[1] = enemy;
  EXPECT_EQ(hero.StartGrab(), 1);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STEALTH_GRAB);
  EXPECT_EQ(s.Animation(), +HeroAnim::SEIZE);
  EXPECT_EQ(enemy->aiState, +AIState::HELD);
  EXPECT_EQ(Inside(hero).bodyHeading, 1024);
  EXPECT_EQ(enemy->Heading(), 3072);
  EXPECT_EQ(Inside(hero).physPos[0], LevelToFixed(100) - 26214);
  EXPECT_EQ(Inside(hero).physPos[1], 0);
  Inside(hero).heldObject = nullptr;
}

TEST(HeroMoves, FightingTheHeroStaysPut) {
  GroundScenario s;
  ASSERT_EQ(s.Load(Flat()), 0);
  hero_test::AddHunter(s.world, 60, 0, 0, 2);
  CActorPlayer& hero = *s.hero;
  hero.SetState(PlayerState::COMBAT_STANCE);
  Inside(hero).acceleration[0] = 5000;
  int32_t p[3] = {M / 4, 0, 0};
  int32_t v[3] = {M / 4, 100, 0};
  hero.PushOutOfEnemies(p, v, M / 4);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], 0);
  EXPECT_EQ(Inside(hero).acceleration[0], 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::COMBAT_STANCE);
  ASSERT_EQ(s.world.stimuli.size(), 1u);
  // Moving away from the enemy is never held up.
  int32_t away[3] = {-M / 4, 0, 0};
  int32_t va[3] = {-M / 4, 0, 0};
  hero.PushOutOfEnemies(away, va, M / 4);
  EXPECT_EQ(away[0], -M / 4);
  EXPECT_EQ(va[0], -M / 4);
}

TEST(HeroMoves, SteeringInAPathZone) {
  // The zone links the nodes A (0, 0) and B (1000, 0); B links the corner's
  // far node C (1000, 1000).
  hero_test::ZoneWorld world(true);
  LevelRecord& zone = world.records[0];
  LevelRecord& b = world.records[2];
  CActorPlayer hero(&world);
  ASSERT_EQ(hero.Reset(0), 0);
  Inside(hero).x = Inside(hero).y = Inside(hero).z = 0;
  int32_t heading = 1024;  // along the path
  hero.SteerInPathZone(&heading);
  EXPECT_EQ(heading, 1024);
  EXPECT_EQ(Inside(hero).pathRecords[0], &zone);
  EXPECT_EQ(Inside(hero).pathRecords[1], &world.records[1]);
  EXPECT_EQ(Inside(hero).pathRecords[2], &b);
  EXPECT_EQ(Inside(hero).pathRecords[3], &world.records[3]);
  EXPECT_EQ(Inside(hero).pathFlag, 0);
  // The corner turns by 1024: d = 1000 (999 by the game's integer root,
  // which comes out one low here), radius = 999 x 4096 / (2 x sin 512) =
  // 4091904 / 5792 = 706, the centre 706 toward +y from B.
  EXPECT_EQ(Inside(hero).pathWords[1], 706);
  EXPECT_EQ(Inside(hero).pathWords[2], 1000);
  EXPECT_EQ(Inside(hero).pathWords[3], 706);
  EXPECT_EQ(Inside(hero).pathSteering, 1);
  // The reverse of the path keeps following; across it he stops following,
  // keeps to the path's axis and the input turns to the reverse path
  // direction.
  heading = 3072;
  hero.SteerInPathZone(&heading);
  EXPECT_EQ(heading, 3072);
  EXPECT_EQ(Inside(hero).pathFlag, 0);
  const int32_t pathHeading = Inside(hero).pathHeading;
  heading = 2048;
  hero.SteerInPathZone(&heading);
  EXPECT_EQ(heading, 3072);
  EXPECT_EQ(Inside(hero).pathFlag, 1);
  EXPECT_EQ(Inside(hero).pathRecords[0], nullptr);
  EXPECT_EQ(Inside(hero).pathHeading, (pathHeading + 1024) & 4095);
  // Leaving the zone forgets it.
  world.inside = false;
  heading = 1024;
  hero.SteerInPathZone(&heading);
  EXPECT_EQ(Inside(hero).pathRecords[0], nullptr);
  EXPECT_EQ(heading, 1024);
}

}  // namespace
