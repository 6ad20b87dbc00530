// The flight: how often a frightened actor picks a flee point by the hero's
// distance, where the point lies, and the way back to the patrol once the
// alarm is over.
#include "actors/enemies/ai/ai_flee.h"

#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_pools.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"

namespace {

using human_test::HumanTest;

class Flee : public HumanTest {
 protected:
  // A townsman at the point that runs from the hero while the alarm is up.
  CAIBrain9* Fleeing(int32_t px, int32_t py, int32_t pz = 0) {
    actor = world.AddHuman(px, py, pz, ENEMY_KIND_TOWNSMAN);
    actor->SetBrain(AI_BRAIN_FLEE);
    EXPECT_NE(Inside(actor).brain, nullptr);
    return static_cast<CAIBrain9*>(Inside(actor).brain);
  }
  // How many flee points were picked (one across draw each).
  int Picks() const {
    int n = 0;
    for (const human_test::Draw& d : world.draws) n += d.low == -50 && d.high == 50 ? 1 : 0;
    return n;
  }

  CActorHuman* actor = nullptr;
};

// With the hero 1500 away a new flee point comes every 20 frames (the
// first at once); nearer than 1000, every frame; at 4000 still; beyond 4000
// the actor stands still.
TEST_F(Flee, HowOftenAFleePointIsPickedByTheHerosDistance) {
  struct Case {
    int32_t distance, frames, picks;
    AIState after;
  };
  const Case cases[] = {
      {1500, 20, 1, AIState::RUN}, {1500, 21, 2, AIState::RUN},  {1500, 41, 3, AIState::RUN},
      {1000, 21, 2, AIState::RUN}, {999, 5, 5, AIState::RUN},    {800, 7, 7, AIState::RUN},
      {4000, 1, 1, AIState::RUN},  {4001, 30, 0, AIState::IDLE},
  };
  world.alarm = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " for " << c.frames);
    CAIBrain9* flee = Fleeing(0, 0);
    Inside(*world.hero).x = c.distance;
    Inside(*world.hero).y = 0;
    actor->SetAIState(AIState::WALK);
    world.draws.clear();
    for (int32_t f = 0; f < c.frames; ++f) world.pools.UpdateAll(AI_BRAIN_FLEE);
    EXPECT_EQ(Picks(), c.picks);
    EXPECT_EQ(actor->State(), c.after);
    EXPECT_EQ(Inside(actor).brain, flee);
    actor->SetBrain(AI_BRAIN_PATROL);
  }
}

// The flee point lies 100 to the side away from the hero (+x when the
// heading away from him is 1 to 2047, else -x), spread by -50..50 across
// and -130..130 along y, at the actor's own height. The hero straight
// north or south sends the actor to -x.
TEST_F(Flee, TheFleePointLiesAwayFromTheHero) {
  struct Case {
    int32_t heroX, heroY, side;
  };
  const Case cases[] = {
      {800, 0, -100}, {-800, 0, 100}, {0, 800, -100}, {0, -800, -100}, {-500, 500, 100}, {500, -500, -100},
  };
  world.alarm = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heroX << " " << c.heroY);
    CAIBrain9* flee = Fleeing(1000, 2000, 55);
    Inside(*world.hero).x = 1000 + c.heroX;
    Inside(*world.hero).y = 2000 + c.heroY;
    world.draws.clear();
    flee->Think();
    ASSERT_EQ(world.draws.size(), 2u);
    EXPECT_EQ(world.draws[0].low, -50);
    EXPECT_EQ(world.draws[0].high, 50);
    EXPECT_EQ(world.draws[1].low, -130);
    EXPECT_EQ(world.draws[1].high, 130);
    EXPECT_EQ(Inside(actor).targetPoint[0], 1000 + c.side + world.draws[0].value);
    EXPECT_EQ(Inside(actor).targetPoint[1], 2000 + world.draws[1].value);
    EXPECT_EQ(Inside(actor).targetPoint[2], 55);
    EXPECT_EQ(flee->timer, 20);
    actor->SetBrain(AI_BRAIN_PATROL);
  }
}

// Once the alarm has fallen to 0 and the actor's alert timer has run out it
// goes back to the patrol; the frame's flight still runs.
TEST_F(Flee, AllCalmTheActorGoesBackToThePatrol) {
  struct Case {
    int32_t alarm, alertTimer, kind;
  };
  const Case cases[] = {{0, 0, AI_BRAIN_PATROL}, {1, 0, AI_BRAIN_FLEE}, {0, 1, AI_BRAIN_FLEE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alarm << " " << c.alertTimer);
    CAIBrain9* flee = Fleeing(0, 0);
    Inside(*world.hero).x = 500;
    world.alarm = c.alarm;
    Inside(actor).alertTimer = c.alertTimer;
    world.draws.clear();
    flee->Think();
    ASSERT_NE(Inside(actor).brain, nullptr);
    EXPECT_EQ(Inside(actor).brain->GetKind(), c.kind);
    EXPECT_EQ(Picks(), 1);
    EXPECT_EQ(actor->State(), AIState::RUN);
    actor->SetBrain(AI_BRAIN_PATROL);
  }
  // The flight left behind waits on its free list, ready with a new timer.
  EXPECT_NE(world.pools.FreeHead(AI_BRAIN_FLEE), nullptr);
  EXPECT_EQ(Fleeing(0, 0)->timer, 0);
}

// A flight without the hero has nothing to run from.
TEST_F(Flee, WithoutTheHeroNothingHappens) {
  CAIBrain9* flee = Fleeing(0, 0);
  world.alarm = 40;
  world.lists[LIST_HERO].clear();
  world.draws.clear();
  flee->Think();
  EXPECT_TRUE(world.draws.empty());
  EXPECT_EQ(actor->State(), AIState::IDLE);
}

}  // namespace
