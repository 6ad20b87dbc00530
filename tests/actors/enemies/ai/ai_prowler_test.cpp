// The prowling creature's brain: the roll at rest (roar below 10, strike 10
// to 14 within 300, prowl within 800), the strike chance by health while
// prowling, the height limits, the strike that is tested once at the half of
// its animation, and the roaming direction: the five directions, the 500 ms
// keep and the turn back when boxed in.
#include "actors/enemies/ai/ai_prowler.h"

#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/ai/creature_world.h"
#include "tests/support/character_test_access.h"

namespace {

using creature_test::CreatureTest;
using creature_test::kWalk;
using creature_test::M;
using human_test::StateForDraw;

constexpr int32_t kProwlerRests = static_cast<int32_t>(AIState::DUEL_AWAIT);
constexpr int32_t kRoar = static_cast<int32_t>(AIState::CREATURE_ROAR);
constexpr int32_t kStrike = static_cast<int32_t>(AIState::CREATURE_STRIKE);

class Prowler : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    a = Creature(AI_BRAIN_PROWLER);
    brain = static_cast<CAIBrain7*>(Inside(a).brain);
  }
  // One frame of the brain with the roll given.
  void ThinkWithRoll(int32_t roll) {
    world.state = StateForDraw(0, 100, roll);
    brain->Think();
  }

  CActorHuman* a = nullptr;
  CAIBrain7* brain = nullptr;
};

// Joining the brain, the creature rests in animation 0; each frame it is
// made immune to hits, and a hero nearer than 1500 makes a threat near.
// Distances are the game's integer square root, which gives 1499 for 1500
// (and 299 for 300, 300 for 301) and 1501 for 1501.
TEST_F(Prowler, RestsImmuneAndTellsTheWorldOfAThreatWithin1500) {
  EXPECT_EQ(Inside(a).aiState, kProwlerRests);
  EXPECT_EQ(Anim(a), +EnemyAnim::IDLE);
  for (const int32_t away : {1500, 1501}) {
    world.threats = 0;
    Inside(*a).flags &= ~kObjectImmune;
    Inside(*world.hero).y = away;
    ThinkWithRoll(50);
    EXPECT_NE(a->Flags() & kObjectImmune, 0u);
    EXPECT_EQ(world.threats, away == 1500 ? 1 : 0) << away;
  }
}

// At rest (state 38 or 1, animation 0): within 300 a roll below 10 roars and
// 10 to 14 strikes, facing the hero; from 300 to 799 it prowls toward him
// (a hero 301 away is 300 by the game's square root); nothing beyond the
// height band of 179 or while the hero is dead.
TEST_F(Prowler, TheRollAtRestChoosesRoarStrikeOrProwl) {
  struct Case {
    int32_t heroY, heroZ, roll, heroHealth, state, anim;
  };
  const Case cases[] = {
      {-299, 0, 9, 100, kRoar, +EnemyAnim::CREATURE_ROAR_START},
      {-299, 0, 10, 100, kStrike, +EnemyAnim::CREATURE_STRIKE},
      {-299, 0, 14, 100, kStrike, +EnemyAnim::CREATURE_STRIKE},
      {-299, 0, 15, 100, kProwlerRests, +EnemyAnim::IDLE},
      {-299, 179, 0, 100, kRoar, +EnemyAnim::CREATURE_ROAR_START},
      {-299, -180, 0, 100, kProwlerRests, +EnemyAnim::IDLE},
      {-299, 0, 0, 0, kProwlerRests, +EnemyAnim::IDLE},
      {-301, 0, 0, 100, kWalk, -1},
      {-799, 0, 99, 100, kWalk, -1},
      {-800, 0, 0, 100, kProwlerRests, +EnemyAnim::IDLE},
      {-799, 180, 0, 100, kProwlerRests, +EnemyAnim::IDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heroY << " " << c.heroZ << " roll " << c.roll);
    a->SetAIState(AIState::DUEL_AWAIT);
    a->SetAnimation(+EnemyAnim::IDLE, 17);
    Inside(*a).heading = 2048;
    brain->strikeDone = 1;
    Inside(*world.hero).y = c.heroY;
    Inside(*world.hero).z = c.heroZ;
    Inside(world.hero).health = c.heroHealth;
    ThinkWithRoll(c.roll);
    EXPECT_EQ(Inside(a).aiState, c.state);
    if (c.anim >= 0) EXPECT_EQ(Anim(a), c.anim);
    if (c.state == kRoar || c.state == kStrike) EXPECT_EQ(a->Heading(), 0);  // facing -y
    if (c.state == kStrike) EXPECT_EQ(brain->strikeDone, 0);
    if (c.state == kWalk) {
      EXPECT_EQ(Inside(a).targetPoint[0], 0);
      EXPECT_EQ(Inside(a).targetPoint[1], c.heroY);
    }
  }
  // Only while it plays animation 0.
  a->SetAIState(AIState::IDLE);
  a->SetAnimation(+EnemyAnim::CREATURE_TURN, 17);
  Inside(*world.hero).y = -200;
  Inside(*world.hero).z = 0;
  Inside(world.hero).health = 100;
  ThinkWithRoll(0);
  EXPECT_EQ(Inside(a).aiState, static_cast<int32_t>(AIState::IDLE));
}

// A prowling creature within 300 strikes when the roll is at most its
// chance (30; 40 with exactly 200 health; 50 with exactly 300) and roars
// otherwise.
TEST_F(Prowler, AProwlingCreatureStrikesByItsHealth) {
  struct Case {
    int32_t health, roll, state;
  };
  const Case cases[] = {
      {300, 50, kStrike}, {300, 51, kRoar}, {200, 40, kStrike}, {200, 41, kRoar},
      {80, 30, kStrike},  {80, 31, kRoar},  {301, 31, kRoar},
  };
  Inside(*world.hero).x = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " roll " << c.roll);
    a->SetAIState(AIState::WALK);
    Inside(a).health = c.health;
    ThinkWithRoll(c.roll);
    EXPECT_EQ(Inside(a).aiState, c.state);
    EXPECT_EQ(Anim(a), c.state == kStrike ? 263 : 260);
    EXPECT_EQ(a->Heading(), 1024);  // facing +x
  }
  // Farther than 300 (302: 301 by the game's square root) it goes on
  // prowling; beyond 180 in height it rests.
  Inside(*world.hero).x = 302;
  a->SetAIState(AIState::WALK);
  ThinkWithRoll(0);
  EXPECT_EQ(Inside(a).aiState, kWalk);
  Inside(*world.hero).z = 180;
  ThinkWithRoll(0);
  EXPECT_EQ(Inside(a).aiState, kWalk);
  Inside(*world.hero).z = -181;
  ThinkWithRoll(0);
  EXPECT_EQ(Inside(a).aiState, kProwlerRests);
  EXPECT_EQ(Anim(a), +EnemyAnim::IDLE);
}

// The strike is tested once, in the first frame after the animation passed
// half its last frame time (9 frames of 1024: 4608); a hero in the 300
// square in front takes 60 and is knocked out. When the animation ends the
// creature waits 50 frames in state 42.
TEST_F(Prowler, TheStrikeHitsOnceAtItsHalf) {
  for (const int32_t front : {150, 400}) {
    SCOPED_TRACE(front);
    Inside(*world.hero).x = 0;
    Inside(*world.hero).y = -front;
    Inside(world.hero).health = 100;
    world.hero->state = +PlayerState::STAND;
    Inside(*a).heading = 0;
    a->SetAnimation(+EnemyAnim::CREATURE_STRIKE, 17);
    a->SetAIState(AIState::CREATURE_STRIKE);
    brain->strikeDone = 0;
    int hits = 0;
    for (int frame = 0; frame < 100 && Inside(a).aiState == kStrike; ++frame) {
      const int32_t time = a->Anim()->time;
      const int32_t health = Inside(world.hero).health;
      const uint8_t done = brain->strikeDone;
      ThinkWithRoll(0);
      if (done == 0 && brain->strikeDone != 0) {
        ++hits;
        EXPECT_GT(time, 4608);
        EXPECT_LE(time - GetAnimationStep(), 4608);
      }
      if (Inside(world.hero).health != health) EXPECT_EQ(health - Inside(world.hero).health, 60);
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Inside(world.hero).health, front == 150 ? 40 : 100);
    EXPECT_EQ(world.hero->state, front == 150 ? +PlayerState::KNOCKED_OUT : 0);
    EXPECT_EQ(Inside(a).aiState, static_cast<int32_t>(AIState::CREATURE_AFTER_STRIKE));
    EXPECT_EQ(Anim(a), +EnemyAnim::CREATURE_WAIT);
    EXPECT_EQ(Inside(a).duelTimer, 50);
  }
  // Standing in the strike state in animation 0, a roll below 5 roars.
  for (const int32_t roll : {4, 5}) {
    a->SetAnimation(+EnemyAnim::IDLE, 17);
    a->SetAIState(AIState::CREATURE_STRIKE);
    ThinkWithRoll(roll);
    EXPECT_EQ(Inside(a).aiState, roll < 5 ? kRoar : kStrike);
  }
}

// --- roaming -------------------------------------------------------------------------------

class Roaming : public Prowler {
 protected:
  // The creature prowls with the hero 2000 away along y.
  void Prowl(int32_t heroY) {
    Inside(*world.hero).x = 0;
    Inside(*world.hero).y = heroY;
    a->SetAIState(AIState::WALK);
  }
};

// On open ground, a direction searched again takes the one of the five whose
// point 200 ahead lies nearest the hero: from 0 (+x), with the hero at +y,
// +512 (45 degrees): the point ahead (141, 141) is 1864 from him, +256's
// (184, 76) 1932. The walk's point is 200 ahead.
TEST_F(Roaming, OnOpenGroundTheDirectionNearestTheHeroWins) {
  Prowl(2000);
  world.clock = 1000;
  ThinkWithRoll(100);
  EXPECT_EQ(brain->roamHeading, 512);
  EXPECT_EQ(brain->lastProbeTime, 1000);
  EXPECT_EQ(Inside(a).targetPoint[0], 141);
  EXPECT_EQ(Inside(a).targetPoint[1], 141);
  // With the hero at -y, -512.
  brain->roamHeading = 0;
  Prowl(-2000);
  world.clock = 2000;
  ThinkWithRoll(100);
  EXPECT_EQ(brain->roamHeading, 4096 - 512);
  EXPECT_EQ(Inside(a).targetPoint[0], 141);
  EXPECT_EQ(Inside(a).targetPoint[1], -141);
}

// A clear direction searched less than 500 ms ago is kept.
TEST_F(Roaming, AClearDirectionIsKeptFor500Milliseconds) {
  Prowl(2000);
  brain->roamHeading = 0;
  brain->lastProbeTime = 1000;
  world.clock = 1499;
  ThinkWithRoll(100);
  EXPECT_EQ(brain->roamHeading, 0);
  EXPECT_EQ(brain->lastProbeTime, 1000);
  EXPECT_EQ(Inside(a).targetPoint[0], 200);
  EXPECT_EQ(Inside(a).targetPoint[1], 0);
  world.clock = 1500;
  ThinkWithRoll(100);
  EXPECT_EQ(brain->roamHeading, 512);
  EXPECT_EQ(brain->lastProbeTime, 1500);
}

// Walls 1 m off on all four sides: the probe of +x meets the wall ahead at
// 100, the diagonal its corner at 141 (the square root of 2 m). Boxed in,
// the best of the five (the diagonal nearer the hero) is taken and then the
// creature turns back by 2048. A blocked direction is searched again at
// once, however recent the last search.
TEST_F(Roaming, BoxedInTheCreatureTurnsBack) {
  tools::CollisionBlockSpec spec;
  spec.AddBox(M, -3 * M, 0, 2 * M, 3 * M, 3 * M);
  spec.AddBox(-2 * M, -3 * M, 0, -M, 3 * M, 3 * M);
  spec.AddBox(-3 * M, M, 0, 3 * M, 2 * M, 3 * M);
  spec.AddBox(-3 * M, -2 * M, 0, 3 * M, -M, 3 * M);
  Walls(spec);
  EXPECT_EQ(brain->ProbeClearance(0), 100);
  EXPECT_EQ(brain->ProbeClearance(512), 141);
  EXPECT_EQ(brain->ProbeClearance(-512), 141);
  Prowl(-2000);
  brain->roamHeading = 0;
  brain->lastProbeTime = 0;
  world.clock = 10;
  ThinkWithRoll(100);
  // -512 (nearer the hero at -y) and back: 3584 + 2048.
  EXPECT_EQ(brain->roamHeading, 1536);
  EXPECT_EQ(brain->lastProbeTime, 10);
  EXPECT_EQ(Inside(a).targetPoint[0], -141);
  EXPECT_EQ(Inside(a).targetPoint[1], 141);
}

// Without walls the probe is clear; a wall 1 m ahead but 0.5 m to the side
// is met by a side ray only (0.4 m off the centre): the first ray that hits
// gives the distance.
TEST_F(Roaming, TheSideRaysFeelPastTheCentre) {
  EXPECT_EQ(brain->ProbeClearance(0), kProbeClear);
  tools::CollisionBlockSpec spec;
  spec.AddBox(M, 3 * M / 10, 0, 2 * M, 3 * M, 3 * M);
  Walls(spec);
  // Along +x: the centre ray passes at y 0; the side ray at y +0.4 m meets
  // x = 1 m, 1.077 m (the root of 1 + 0.16) from the centre.
  EXPECT_EQ(brain->ProbeClearance(0), 107);
  // Along -x nothing.
  EXPECT_EQ(brain->ProbeClearance(2048), kProbeClear);
}

}  // namespace
