// The ground states over several frames on floors built from bytes, driven
// by the frame's key masks: starting to run, the speed cap, letting go after
// a short and a long run, turning while running, standing up under a low
// ceiling, running off an edge, running past a box that reaches into his
// line and being bumped by an enemy.
#include <gtest/gtest.h>

#include <vector>

#include "actors/hero/actor_player.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tools/collision_writer.h"
#include "world/objects/prop.h"
#include "world/objects/prop_mechanisms.h"

namespace {

using hero_test::Flat;
using hero_test::GroundScenario;
using hero_test::Keys;
using hero_test::M;
using tools::CollisionBlockSpec;

constexpr int32_t kRunSpeed = 256 * 81;  // 20736: 0.316 m a frame
// The first frame moves by the run speed; every later one by the run speed
// plus half the run's push of 256 x 20 = 5120 a frame squared.
constexpr int32_t kFirstStep = kRunSpeed;
constexpr int32_t kLaterStep = kRunSpeed + 5120 / 2;  // 23296

class GroundTest : public ::testing::Test {
 protected:
  void Load(CollisionBlockSpec spec) { ASSERT_EQ(s.Load(std::move(spec)), 0); }
  CActorPlayer& hero() { return *s.hero; }
  GroundScenario s;
};

TEST_F(GroundTest, RightHeldTenFramesRunsAtTheCap) {
  Load(Flat());
  const uint32_t right = Keys(GAME_ACTION_RIGHT);
  s.Frame(right);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::SPRINT);
  EXPECT_EQ(s.Animation(), +HeroAnim::RUN);
  EXPECT_EQ(Inside(hero()).velocity[0], kRunSpeed);
  EXPECT_EQ(Inside(hero()).physPos[0], kFirstStep);
  for (int frame = 2; frame <= 10; ++frame) {
    s.Frame(right);
    // The push would make 25856; the running cap holds it at 20736.
    EXPECT_EQ(Inside(hero()).velocity[0], kRunSpeed) << frame;
    EXPECT_EQ(Inside(hero()).velocity[1], 0) << frame;
  }
  EXPECT_EQ(Inside(hero()).state, +PlayerState::SPRINT);
  EXPECT_EQ(Inside(hero()).runFrames, 10);
  EXPECT_EQ(Inside(hero()).physPos[0], kFirstStep + 9 * kLaterStep);  // 230400: 3.52 m
  EXPECT_EQ(Inside(hero()).physPos[1], 0);
  EXPECT_EQ(Inside(hero()).physPos[2], 0);
  EXPECT_EQ(Inside(hero()).bodyHeading, 1024);
}

TEST_F(GroundTest, LettingGoStopsDeadAfterAShortRunAndSlidesAfterALongOne) {
  struct Case {
    int frames;
    int32_t inputVelocity;  // right after the release's input
    int32_t idle;
    int32_t x;
  };
  const Case cases[] = {
      {8, 0, +HeroAnim::IDLE, kFirstStep + 7 * kLaterStep},            // 183808
      {9, 9175, +HeroAnim::STOP, kFirstStep + 8 * kLaterStep + 9175},  // one frame at 0.14 m
  };
  for (const Case& c : cases) {
    GroundScenario run;
    ASSERT_EQ(run.Load(Flat()), 0);
    for (int i = 0; i < c.frames; ++i) run.Frame(Keys(GAME_ACTION_RIGHT));
    EXPECT_EQ(Inside(run.hero).runFrames, c.frames);
    run.Input(0);
    EXPECT_EQ(Inside(run.hero).state, +PlayerState::STAND) << c.frames;
    EXPECT_EQ(Inside(run.hero).velocity[0], c.inputVelocity) << c.frames;
    EXPECT_EQ(run.Animation(), c.idle) << c.frames;
    run.Update();
    EXPECT_EQ(Inside(run.hero).physPos[0], c.x) << c.frames;
    EXPECT_EQ(Inside(run.hero).velocity[0], 0) << c.frames;  // standing keeps no speed
    run.Frame(0);
    EXPECT_EQ(Inside(run.hero).physPos[0], c.x) << c.frames;
  }
}

TEST_F(GroundTest, TurnsWhileRunningByOctants) {
  struct Case {
    int32_t pathHeading;
    int action;
    int32_t velocity[2];
    int32_t acceleration[2];
    int32_t desired;
    int32_t animation;
    int32_t turnHeading;
  };
  // sin 1536 = -cos 1536 = 2896/4096: 20736 x 2896 >> 12 = 14661 and
  // 5120 x 2896 >> 12 = 3620. Two octants halve the speed; three and four turn
  // around on the spot.
  const Case cases[] = {
      {512, GAME_ACTION_RIGHT, {14661, 14661}, {3620, 3620}, 1536, +HeroAnim::RUN, 0},
      {1024, GAME_ACTION_RIGHT, {0, kRunSpeed / 2}, {0, 5120}, 2048, +HeroAnim::RUN, 0},
      {1536, GAME_ACTION_RIGHT, {0, 0}, {0, 0}, 1024, +HeroAnim::TURN_AROUND, 2560},
      {0, GAME_ACTION_LEFT, {0, 0}, {0, 0}, 1024, +HeroAnim::TURN_AROUND, 3072},
  };
  for (const Case& c : cases) {
    GroundScenario run;
    ASSERT_EQ(run.Load(Flat()), 0);
    for (int i = 0; i < 3; ++i) run.Frame(Keys(GAME_ACTION_RIGHT));
    ASSERT_EQ(Inside(run.hero).velocity[0], kRunSpeed);
    Inside(run.hero).pathHeading = c.pathHeading;
    run.Input(Keys(c.action));
    const CActorPlayer& h = *run.hero;
    EXPECT_EQ(Inside(h).velocity[0], c.velocity[0]) << c.pathHeading;
    EXPECT_EQ(Inside(h).velocity[1], c.velocity[1]) << c.pathHeading;
    EXPECT_EQ(Inside(h).velocity[2], 0) << c.pathHeading;
    EXPECT_EQ(Inside(h).acceleration[0], c.acceleration[0]) << c.pathHeading;
    EXPECT_EQ(Inside(h).acceleration[1], c.acceleration[1]) << c.pathHeading;
    EXPECT_EQ(Inside(h).desiredHeading, c.desired) << c.pathHeading;
    EXPECT_EQ(run.Animation(), c.animation) << c.pathHeading;
    if (c.animation == +HeroAnim::TURN_AROUND)
      EXPECT_EQ(Inside(h).turnHeading, c.turnHeading) << c.pathHeading;
    EXPECT_EQ(Inside(h).state, +PlayerState::SPRINT) << c.pathHeading;
  }
}

TEST_F(GroundTest, TheTurnAroundEndsFacingTheNewWay) {
  Load(Flat());
  for (int i = 0; i < 3; ++i) s.Frame(Keys(GAME_ACTION_RIGHT));
  const uint32_t left = Keys(GAME_ACTION_LEFT);
  s.Frame(left);
  ASSERT_EQ(s.Animation(), +HeroAnim::TURN_AROUND);
  const int32_t x = Inside(hero()).physPos[0];
  int frames = 1;
  while (s.Animation() == +HeroAnim::TURN_AROUND && frames < 40) {
    EXPECT_EQ(Inside(hero()).bodyHeading, 1024);
    s.Frame(left);
    ++frames;
  }
  EXPECT_EQ(s.Animation(), +HeroAnim::RUN);
  EXPECT_EQ(Inside(hero()).bodyHeading, 3072);
  EXPECT_EQ(Inside(hero()).desiredHeading, 3072);
  EXPECT_EQ(Inside(hero()).physPos[0], x);  // he stood while turning
  s.Frame(left);
  EXPECT_LT(Inside(hero()).physPos[0], x);  // and now runs the other way
}

TEST_F(GroundTest, StandingUpUnderALowCeilingIsRefused) {
  struct Case {
    bool ceiling;
    int32_t state;
    int32_t animation;
    uint8_t jumpKeyLock;
  };
  const Case cases[] = {{false, 0, 16, 1}, {true, 1, 13, 0}};
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Flat();
    // 1.5 m above the floor: room for the crouch (1.12 m), not the stand (1.8 m).
    if (c.ceiling) spec.AddBox(-M, -M, 3 * M / 2, M, M, 3 * M);
    GroundScenario run;
    ASSERT_EQ(run.Load(spec), 0);
    run.Frame(Keys(GAME_ACTION_DOWN));
    ASSERT_EQ(Inside(run.hero).state, +PlayerState::CROUCH);
    EXPECT_EQ(run.Animation(), +HeroAnim::CROUCH_DOWN);
    run.Frame(0);
    const uint32_t up = Keys(GAME_ACTION_UP);
    run.Frame(up, up);
    EXPECT_EQ(Inside(run.hero).state, c.state) << c.ceiling;
    EXPECT_EQ(run.Animation(), c.animation) << c.ceiling;
    EXPECT_EQ(Inside(run.hero).jumpKeyLock, c.jumpKeyLock) << c.ceiling;
  }
}

TEST_F(GroundTest, CrouchingBeforeAWallStepsBackFromIt) {
  struct Case {
    uint8_t face;
    int32_t x;
  };
  // Faces of type 1 to 3 put him 0.85 m out from the face at 0.6 m.
  const Case cases[] = {{1, 39321 - 55705}, {3, 39321 - 55705}, {4, 0}};
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Flat();
    spec.AddBox(39321, -2 * M, 0, 4 * M, 2 * M, 2 * M).codes[2] = c.face;
    GroundScenario run;
    ASSERT_EQ(run.Load(spec), 0);
    run.Input(Keys(GAME_ACTION_DOWN));
    EXPECT_EQ(Inside(run.hero).state, +PlayerState::CROUCH) << int{c.face};
    EXPECT_EQ(Inside(run.hero).physPos[0], c.x) << int{c.face};
    EXPECT_EQ(Inside(run.hero).physPos[1], 0) << int{c.face};
  }
}

TEST_F(GroundTest, RunningOffAnEdge) {
  // The upper floor ends at x = 1 m; the hero runs at the cap from 0.85 m.
  constexpr int32_t x0 = M - 10000;
  auto start = [&](GroundScenario& run, int32_t drop) {
    CollisionBlockSpec spec;
    spec.AddFloor(-15 * M, -8 * M, M, 8 * M, 0);
    spec.AddFloor(M, -8 * M, 17 * M, 8 * M, -drop);
    ASSERT_EQ(run.Load(spec), 0);
    Inside(run.hero).physPos[0] = x0;
    run.hero->SetState(PlayerState::SPRINT);
    run.hero->SetAnimation(+HeroAnim::RUN, kLoopFlags);
    Inside(run.hero).velocity[0] = kRunSpeed;
    Inside(run.hero).runFrames = 10;
  };
  const uint32_t right = Keys(GAME_ACTION_RIGHT);
  {
    // 1.2 m down: he steps 0.275 m on and down onto the lower floor.
    GroundScenario run;
    start(run, 12 * M / 10);
    run.Frame(right);
    EXPECT_EQ(Inside(run.hero).state, +PlayerState::SPRINT);
    EXPECT_EQ(Inside(run.hero).onGround, 1);
    EXPECT_EQ(Inside(run.hero).physPos[2], -12 * M / 10);
    EXPECT_EQ(Inside(run.hero).physPos[0], x0 + kLaterStep + 18022);
  }
  {
    // 2 m down: held back on the edge twice, let fall the third time. The
    // upper floor behind nudges the speed by 2 x 655 each frame (the corner
    // slide of the move), so the fall keeps (20736 + 1310) / 4.
    GroundScenario run;
    start(run, 2 * M);
    for (int frame = 1; frame <= 2; ++frame) {
      run.Frame(right);
      EXPECT_EQ(Inside(run.hero).state, +PlayerState::SPRINT) << frame;
      EXPECT_EQ(Inside(run.hero).physPos[0], x0) << frame;
      // 22046 + 5120 is scaled down to exactly the cap before the nudge.
      EXPECT_EQ(Inside(run.hero).velocity[0], kRunSpeed + 1310) << frame;
      EXPECT_EQ(Inside(run.hero).stepDownCount, frame);
    }
    run.Frame(right);
    EXPECT_EQ(Inside(run.hero).state, +PlayerState::FALL);
    EXPECT_EQ(run.Animation(), +HeroAnim::FALL);
    EXPECT_EQ(Inside(run.hero).stepDownCount, 0);
    EXPECT_EQ(Inside(run.hero).physPos[0], x0 + 22046 + 5120 / 2);
    EXPECT_EQ(Inside(run.hero).velocity[0], 22046 >> 2);
  }
}

// His line (y 0, held by the axis lock) runs past a box that reaches 16 cm
// into the 0.9 m his body takes across it, from either side: a crate of
// 0.5 m (2 cm above the bottom of his collision box, 0.48 m up) or a block
// of 1 m. Running on along the line he is turned aside along its face and
// runs on past it, on the ground all the way (no fall, no landing), and the
// line takes him back once he is past.
TEST_F(GroundTest, HeRunsOnPastABoxThatReachesIntoHisLine) {
  struct Case {
    int32_t minY, maxY, top;
  };
  const Case cases[] = {
      {29 * M / 100, 79 * M / 100, M / 2},
      {-79 * M / 100, -29 * M / 100, M / 2},
      {29 * M / 100, 79 * M / 100, M},
  };
  const uint32_t right = Keys(GAME_ACTION_RIGHT);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.minY << ".." << c.maxY << ", top " << c.top);
    CollisionBlockSpec spec = Flat();
    spec.AddBox(3 * M, c.minY, 0, 7 * M / 2, c.maxY, c.top);
    GroundScenario run;
    ASSERT_EQ(run.Load(spec), 0);
    std::vector<int32_t> states;
    for (int frame = 0; frame < 40 && Inside(run.hero).physPos[0] < 5 * M; ++frame) {
      run.Frame(right);
      states.push_back(Inside(run.hero).state);
    }
    EXPECT_GE(Inside(run.hero).physPos[0], 5 * M) << "past the box";
    EXPECT_EQ(Inside(run.hero).physPos[1], 0) << "back on his line";
    EXPECT_EQ(Inside(run.hero).physPos[2], 0);
    for (const int32_t state : states) {
      EXPECT_NE(state, +PlayerState::FALL);
      EXPECT_NE(state, +PlayerState::LANDING);
    }
  }
}

TEST_F(GroundTest, AHuntingEnemyBumpsTheHeroBack) {
  Load(Flat());
  hero_test::HuntingTarget* enemy = hero_test::AddHunter(s.world, 60, 0, 0, 2);
  const uint32_t right = Keys(GAME_ACTION_RIGHT);
  s.Frame(right);  // the first step of 0.316 m reaches the enemy's cylinder
  EXPECT_EQ(Inside(hero()).state, +PlayerState::BUMPED);
  EXPECT_EQ(s.Animation(), +HeroAnim::BUMP);
  EXPECT_EQ(Inside(hero()).physPos[0], 0);  // stopped where he was
  EXPECT_EQ(Inside(hero()).bumpHeading, 1024);
  ASSERT_EQ(s.world.stimuli.size(), 1u);
  EXPECT_EQ(s.world.stimuli[0], 0);
  EXPECT_EQ(enemy->hits, 0);
  // Pushing on toward the enemy does nothing; turning away runs off.
  s.Input(right);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::BUMPED);
  s.Input(Keys(GAME_ACTION_LEFT));
  EXPECT_EQ(Inside(hero()).state, +PlayerState::SPRINT);
  EXPECT_EQ(s.Animation(), +HeroAnim::RUN);
  EXPECT_EQ(Inside(hero()).velocity[0], -5120);
  EXPECT_EQ(Inside(hero()).velocity[1], 0);
  EXPECT_EQ(Inside(hero()).desiredHeading, 3072);
}

TEST_F(GroundTest, TheBumpEndsInTheStand) {
  Load(Flat());
  hero_test::AddHunter(s.world, 60, 0, 0, 2);
  s.Frame(Keys(GAME_ACTION_RIGHT));
  ASSERT_EQ(Inside(hero()).state, +PlayerState::BUMPED);
  int frames = 0;
  while (Inside(hero()).state == +PlayerState::BUMPED && frames < 40) {
    s.Frame(0);
    ++frames;
  }
  EXPECT_EQ(Inside(hero()).state, +PlayerState::STAND);
  EXPECT_EQ(s.Animation(), +HeroAnim::IDLE);
  EXPECT_EQ(Inside(hero()).velocity[0], 0);
}

TEST_F(GroundTest, RunningIntoAnIdleEnemy) {
  struct Case {
    int32_t enemyHeading;
    int pushable;
    int32_t animation;
    int32_t hits;
  };
  // The world's random value is 0 here: from behind (headings within 1024)
  // the enemy is knocked over without being asked, taking the hero's heading;
  // face to face it is asked to give way, and gives way to a fast hero
  // (animation 109) or not (108), when it is knocked down by a blow from the
  // hero's side (the heading toward it, 1024).
  struct Knocks {
    std::vector<int32_t> over, down;
  };
  const Knocks knocks[] = {{{1024}, {}}, {{}, {}}, {{}, {1024}}};
  const Case cases[] = {{1024, 1, 108, 0}, {3072, 1, 109, 1}, {3072, 0, 108, 1}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    GroundScenario run;
    ASSERT_EQ(run.Load(Flat()), 0);
    hero_test::HuntingTarget* enemy = hero_test::AddHunter(run.world, 60, 0, 0, 2);
    enemy->hunting = false;
    Inside(*enemy).heading = c.enemyHeading;
    enemy->pushable = c.pushable;
    run.Frame(Keys(GAME_ACTION_RIGHT));
    EXPECT_EQ(Inside(run.hero).state, +PlayerState::SPRINT) << c.enemyHeading;
    EXPECT_EQ(run.Animation(), c.animation) << c.enemyHeading;
    EXPECT_EQ(enemy->hits, c.hits) << c.enemyHeading;
    EXPECT_EQ(Inside(run.hero).pushTimer, 20) << c.enemyHeading;
    EXPECT_EQ(Inside(run.hero).physPos[0], kFirstStep) << c.enemyHeading;  // he is not held up
    EXPECT_EQ(enemy->knockedOver, knocks[i].over) << c.enemyHeading;
    EXPECT_EQ(enemy->knockedDown, knocks[i].down) << c.enemyHeading;
  }
}

TEST_F(GroundTest, RunningIntoTwoEnemiesMeetsBoth) {
  // Two idle enemies side by side where the hero's step takes him: each is
  // asked to give way, the nearer first; the one that does not is knocked
  // down.
  GroundScenario run;
  ASSERT_EQ(run.Load(Flat()), 0);
  hero_test::HuntingTarget* far = hero_test::AddHunter(run.world, 60, 10, 0, 2);
  hero_test::HuntingTarget* near = hero_test::AddHunter(run.world, 60, 0, 0, 2);
  for (hero_test::HuntingTarget* e : {far, near}) {
    e->hunting = false;
    Inside(*e).heading = 3072;
  }
  near->pushable = 1;
  far->pushable = 0;
  run.Frame(Keys(GAME_ACTION_RIGHT));
  EXPECT_EQ(near->hits, 1);
  EXPECT_EQ(far->hits, 1);
  EXPECT_TRUE(near->knockedDown.empty());
  ASSERT_EQ(far->knockedDown.size(), 1u);
  // The last one met sets his stumble.
  EXPECT_EQ(run.Animation(), +HeroAnim::SHOVE_DOWN);
  EXPECT_EQ(Inside(run.hero).physPos[0], kFirstStep);
}

TEST_F(GroundTest, AnEnemyAheadTurnsToTheRunningHero) {
  // Running (16 frames) with an idle enemy 2 m ahead whose back is turned
  // (headings 2048 apart): it is told to face the hero, once.
  GroundScenario run;
  ASSERT_EQ(run.Load(Flat()), 0);
  hero_test::HuntingTarget* e = hero_test::AddHunter(run.world, 200, 0, 0, 2);
  e->hunting = false;
  Inside(*e).heading = 3072;
  CActorPlayer& hero = *run.hero;
  hero.SetState(PlayerState::RUN);
  Inside(hero).runFrames = 16;
  int32_t p[3] = {Inside(hero).physPos[0] + 1000, Inside(hero).physPos[1], Inside(hero).physPos[2]};
  int32_t v[3] = {1000, 0, 0};
  hero.PushOutOfEnemies(p, v, 1000);
  EXPECT_EQ(e->turnedToHero, 1);
  // Facing the hero already (headings 1536 apart), it is not told.
  GroundScenario facing;
  ASSERT_EQ(facing.Load(Flat()), 0);
  hero_test::HuntingTarget* f = hero_test::AddHunter(facing.world, 200, 0, 0, 2);
  f->hunting = false;
  Inside(*f).heading = 1024 + 1536;
  facing.hero->SetState(PlayerState::RUN);
  Inside(facing.hero).runFrames = 16;
  int32_t q[3] = {Inside(facing.hero).physPos[0] + 1000, Inside(facing.hero).physPos[1],
                  Inside(facing.hero).physPos[2]};
  facing.hero->PushOutOfEnemies(q, v, 1000);
  EXPECT_EQ(f->turnedToHero, 0);
}

TEST_F(GroundTest, TheStandingJumpAndTheRunningJump) {
  Load(Flat());
  s.Frame(0);
  // UP held while standing moves along the path side, so the jump from the
  // spot comes only from a jump intent without a direction.
  uint32_t none = 0;
  HeroInput in;
  in.held = &none;
  in.pressed = &none;
  in.jumpIntent = true;
  EXPECT_TRUE(hero().GroundInput(in));
  EXPECT_EQ(Inside(hero()).state, +PlayerState::JUMP_TAKEOFF);
  EXPECT_EQ(s.Animation(), +HeroAnim::JUMP);
  EXPECT_EQ(Inside(hero()).jumpValueA, 45875);
  EXPECT_EQ(Inside(hero()).velocity[2], 0);
  EXPECT_EQ(Inside(hero()).jumpKeyLock, 1);
  // With the standing jump disabled by the level nothing happens.
  GroundScenario off;
  ASSERT_EQ(off.Load(Flat()), 0);
  off.Frame(0);
  Inside(off.hero).heroFlags = 0x80;
  off.hero->GroundInput(in);
  EXPECT_EQ(Inside(off.hero).state, +PlayerState::STAND);

  GroundScenario run;
  ASSERT_EQ(run.Load(Flat()), 0);
  const uint32_t up = Keys(GAME_ACTION_UP);
  run.Input(up, up);
  EXPECT_EQ(Inside(run.hero).state, +PlayerState::JUMP);
  EXPECT_EQ(run.Animation(), +HeroAnim::JUMP);
  EXPECT_EQ(Inside(run.hero).velocity[0], 29491);  // 0.45 m a frame along the path side
  EXPECT_EQ(Inside(run.hero).velocity[2], 45875);  // 0.7 m a frame up
  EXPECT_EQ(Inside(run.hero).onGround, 0);
  EXPECT_EQ(Inside(run.hero).jumpValueB, 0);
  EXPECT_EQ(Inside(run.hero).jumpKeyLock, 1);
}

TEST_F(GroundTest, ChainedJumpsStopAtTheLimit) {
  Load(Flat());
  hero().SetState(PlayerState::SPRINT);
  hero().SetAnimation(+HeroAnim::RUN, kLoopFlags);
  Inside(hero()).jumpLimit = 2;
  const uint32_t jumpRight = Keys(GAME_ACTION_JUMP_RIGHT) | Keys(GAME_ACTION_RIGHT);
  // Landed and running again with the grace still running: chained jumps
  // count 1, 2, then the third is refused and the counter stays at -1.
  const int32_t counters[] = {1, 2, -1, -1};
  for (int32_t expected : counters) {
    hero().SetState(PlayerState::SPRINT);
    Inside(hero()).onGround = 1;
    Inside(hero()).jumpKeyLock = 0;
    Inside(hero()).jumpGrace = 10;
    s.Input(jumpRight);
    EXPECT_EQ(Inside(hero()).jumpValueB, expected);
    EXPECT_EQ(Inside(hero()).state, expected > 0 ? 7 : 4);
  }
  // A jump outside the windows starts afresh.
  hero().SetState(PlayerState::SPRINT);
  Inside(hero()).jumpGrace = 0;
  s.Input(jumpRight);
  EXPECT_EQ(Inside(hero()).jumpValueB, 0);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::JUMP);
}

TEST_F(GroundTest, ActionModesWhileRunningToggle) {
  Load(Flat());
  hero().SetState(PlayerState::SPRINT);
  hero().SetAnimation(+HeroAnim::RUN, kLoopFlags);
  const uint32_t combo3 = Keys(GAME_ACTION_COMBO_3);
  const uint32_t right = Keys(GAME_ACTION_RIGHT);
  s.Input(right | combo3, combo3);
  EXPECT_EQ(Inside(hero()).actionMode, ACTION_THROWABLE_A);
  s.Input(right | combo3, combo3);
  EXPECT_EQ(Inside(hero()).actionMode, ACTION_NONE);
  // Standing, the same key selects the mode both times.
  GroundScenario stand;
  ASSERT_EQ(stand.Load(Flat()), 0);
  stand.Input(combo3, combo3);
  stand.Input(combo3, combo3);
  EXPECT_EQ(Inside(stand.hero).actionMode, ACTION_THROWABLE_A);
}

TEST_F(GroundTest, AnEmptyThrowableModeGoesOnToTheContextSearch) {
  Load(Flat());
  Inside(hero()).actionMode = ACTION_THROWABLE_A;
  Inside(hero()).itemCountA = 0;
  Inside(hero()).canUse = 1;
  CProp lever(&s.world);
  Inside(lever).x = 300;
  Inside(lever).kind = 512;
  Inside(lever).listId = LIST_PROPS;
  s.world.lists[LIST_PROPS].push_back(&lever);
  Inside(hero()).usableProp = &lever;
  const uint32_t attack = Keys(GAME_ACTION_ATTACK);
  s.Input(attack, attack);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::LEVER_USE);  // the lever was pulled
  EXPECT_EQ(s.Animation(), +HeroAnim::LEVER_PULL);
  // 1.0 m back from the lever along +x, where he faces.
  EXPECT_EQ(Inside(hero()).physPos[0], LevelToFixed(300) - M);
  EXPECT_EQ(Inside(hero()).canUse, 0);
  EXPECT_EQ(Inside(hero()).usableProp, nullptr);
  s.world.lists[LIST_PROPS].clear();
}

// A chest or a lever that notes the animations it is given.
template <class T>
class Noting : public T {
 public:
  using T::T;
  void SetAnimation(int32_t animation, int32_t) override { animations.push_back(animation); }
  std::vector<int32_t> animations;
};

// ATTACK on a chest or a lever in reach hands the use to the prop's own
// opening (animation 0, state 16) or pull (animation 1, state 1); a chest
// already opening or opened is left alone and he does not move.
TEST_F(GroundTest, UsingAChestOrALeverCallsTheirOwnOpeningAndPull) {
  struct Case {
    bool chest;
    int32_t before;
    int32_t propAfter;
    std::vector<int32_t> animations;
    int32_t heroState;
  };
  const Case cases[] = {{true, 0, 16, {0}, +PlayerState::CHEST_OPEN},
                        {true, 16, 16, {}, +PlayerState::STAND},
                        {true, 17, 17, {}, +PlayerState::STAND},
                        {false, 0, 1, {1}, +PlayerState::LEVER_USE}};
  for (const Case& c : cases) {
    GroundScenario g;
    ASSERT_EQ(g.Load(Flat()), 0);
    Noting<CPropChest> chest(&g.world);
    Noting<CPropLever> lever(&g.world);
    CProp& prop = c.chest ? static_cast<CProp&>(chest) : static_cast<CProp&>(lever);
    Inside(prop).x = 300;
    Inside(prop).kind = c.chest ? PROP_CHEST : PROP_LEVER;
    prop.state = c.before;
    Inside(prop).listId = LIST_PROPS;
    g.world.lists[LIST_PROPS].push_back(&prop);
    Inside(g.hero).canUse = 1;
    Inside(g.hero).usableProp = &prop;
    const uint32_t attack = Keys(GAME_ACTION_ATTACK);
    g.Input(attack, attack);
    EXPECT_EQ(prop.state, c.propAfter) << c.chest << " " << c.before;
    EXPECT_EQ(c.chest ? chest.animations : lever.animations, c.animations) << c.chest << " " << c.before;
    EXPECT_EQ(Inside(g.hero).state, c.heroState) << c.chest << " " << c.before;
    g.world.lists[LIST_PROPS].clear();
  }
}

}  // namespace
