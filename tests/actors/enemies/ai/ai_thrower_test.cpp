// The thrower: what it does in each band of the hero's distance (run up from
// 900, throw from 700, run off from 100, become a soldier below), the wait
// between throws, the prop it drops when the hero comes too near, and an
// actor that is dead or out of play.
#include "actors/enemies/ai/ai_thrower.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_pools.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"
#include "world/objects/prop.h"

namespace {

using human_test::HumanTest;

class Thrower : public HumanTest {
 protected:
  void SetUp() override {
    HumanTest::SetUp();
    // Props 0 to 3: the pool of general throws starts at 0, the hero's first
    // item pool at 2; the thrower picks up prop 1 while prop 3 is free as
    // well.
    for (int i = 0; i < 4; ++i) {
      auto owner = std::make_unique<CProp>();
      Inside(*owner).world = &world;
      Inside(*owner).flags &= ~kObjectActive;
      Inside(*owner).listId = LIST_PROPS;
      Inside(*owner).listIndex = i;
      world.lists[LIST_PROPS].push_back(owner.get());
      props.push_back(owner.get());
      world.owned.push_back(std::move(owner));
    }
    world.propPools[0] = 0;
    world.propPools[6] = 2;
  }
  // A thrower at (0, 0) with the hero at (hx, hy).
  CAIBrain12* Placed(int32_t hx, int32_t hy) {
    actor = world.AddHuman(0, 0, 0, ENEMY_KIND_THROWER);
    actor->SetBrain(AI_BRAIN_THROWER);
    EXPECT_NE(Inside(actor).brain, nullptr);
    Inside(*world.hero).x = hx;
    Inside(*world.hero).y = hy;
    Inside(*world.hero).z = 25;
    return static_cast<CAIBrain12*>(Inside(actor).brain);
  }
  // The prop back in its pool and the actor idle again.
  void PutBack() {
    Inside(*props[1]).flags &= ~kObjectActive;
    Inside(actor).heldObject = nullptr;
    actor->SetAIState(AIState::IDLE);
  }
  int DrawsOf(int32_t low, int32_t high) const {
    int n = 0;
    for (const human_test::Draw& d : world.draws) n += d.low == low && d.high == high ? 1 : 0;
    return n;
  }

  std::vector<CProp*> props;
  CActorHuman* actor = nullptr;
};

// At exactly 900 the actor runs at the hero, its heading his plus -512..512;
// at exactly 700 it throws; at 699 it runs off; at 100 still; at 99 it becomes
// a soldier.
TEST_F(Thrower, TheBandsOfTheHerosDistance) {
  struct Case {
    int32_t hx, hy;
    AIState after;
    int32_t runUps, runOffs;
    bool throws;
  };
  const Case cases[] = {
      {900, 0, AIState::RUN, 1, 0, false},
      {0, -1500, AIState::RUN, 1, 0, false},
      {899, 0, AIState::THROW_PROP, 0, 0, true},
      {700, 0, AIState::THROW_PROP, 0, 0, true},
      {0, 700, AIState::THROW_PROP, 0, 0, true},
      {699, 0, AIState::RUN, 0, 1, false},
      {100, 0, AIState::RUN, 0, 1, false},
      {99, 0, AIState::BECOME_SOLDIER, 0, 0, false},
      {60, 79, AIState::BECOME_SOLDIER, 0, 0, false},  // 99.2 off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hx << " " << c.hy);
    CAIBrain12* thrower = Placed(c.hx, c.hy);
    world.draws.clear();
    thrower->Think();
    EXPECT_EQ(actor->State(), c.after);
    EXPECT_EQ(DrawsOf(-512, 512), c.runUps);
    EXPECT_EQ(DrawsOf(-50, 50), c.runOffs);
    EXPECT_EQ(Inside(actor).heldObject == props[1], c.throws);
    EXPECT_EQ(thrower->throwTimer, c.throws ? 50 : -1);
    if (c.runUps != 0) {
      // The heading toward the hero plus the draw; the run ends at the hero.
      const int32_t toHero = c.hx > 0 ? 1024 : 0;
      EXPECT_EQ(actor->Heading(), (toHero + world.draws[0].value) & 4095);
      EXPECT_EQ(Inside(actor).targetPoint[0], c.hx);
      EXPECT_EQ(Inside(actor).targetPoint[1], c.hy);
      EXPECT_EQ(Inside(actor).targetPoint[2], 25);
    }
    if (c.runOffs != 0) {
      // Away from the hero (+x) lies -x: 100 to that side, at its own height.
      EXPECT_EQ(Inside(actor).targetPoint[0], -100 + world.draws[0].value);
      EXPECT_EQ(Inside(actor).targetPoint[2], 0);
    }
    if (c.throws) EXPECT_EQ(actor->Heading(), c.hx > 0 ? 1024 : 2048);  // turned to the hero
    EXPECT_EQ(Inside(actor).awareness, c.after == AIState::BECOME_SOLDIER ? 2 : 0);
    PutBack();
    actor->SetBrain(AI_BRAIN_PATROL);
  }
}

// After a throw the next may start once the timer has counted 50 down past
// 0: 51 frames later.
TEST_F(Thrower, ThrowsAreFiftyOneFramesApart) {
  CAIBrain12* thrower = Placed(800, 0);
  thrower->Think();
  ASSERT_EQ(actor->State(), AIState::THROW_PROP);
  for (int32_t frame = 1; frame <= 51; ++frame) {
    PutBack();
    thrower->Think();
    EXPECT_EQ(actor->State() == AIState::THROW_PROP, frame == 51) << frame;
  }
}

// Without a free prop it does not throw and tries again the next frame.
TEST_F(Thrower, WithoutAFreePropItTriesAgain) {
  CAIBrain12* thrower = Placed(800, 0);
  Inside(*props[3]).flags |= kObjectActive;
  thrower->Think();
  EXPECT_EQ(actor->State(), AIState::IDLE);
  EXPECT_EQ(thrower->throwTimer, -1);
  Inside(*props[3]).flags &= ~kObjectActive;
  thrower->Think();
  EXPECT_EQ(actor->State(), AIState::THROW_PROP);
}

// The hero comes within 700 while a prop is in the actor's hand: the prop
// leaves play and the hand is empty as the actor runs off.
TEST_F(Thrower, TooNearThePropInHandIsDropped) {
  CAIBrain12* thrower = Placed(800, 0);
  thrower->Think();
  ASSERT_EQ(Inside(actor).heldObject, props[1]);
  Inside(*world.hero).x = 500;
  thrower->Think();
  EXPECT_EQ(Inside(actor).heldObject, nullptr);
  EXPECT_EQ(props[1]->Flags() & kObjectActive, 0u);
  EXPECT_EQ(actor->State(), AIState::RUN);
}

// A dead actor, or one out of play, is left alone: no timer, no order.
TEST_F(Thrower, ADeadOrInactiveActorIsLeftAlone) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    CAIBrain12* thrower = Placed(2000, 0);
    thrower->throwTimer = 10;
    if (which == 0) {
      Inside(actor).health = 0;
    } else {
      Inside(*actor).flags &= ~kObjectActive;
    }
    world.draws.clear();
    thrower->Think();
    EXPECT_EQ(thrower->throwTimer, 10);
    EXPECT_TRUE(world.draws.empty());
    EXPECT_EQ(actor->State(), AIState::IDLE);
    actor->SetBrain(AI_BRAIN_PATROL);
  }
}

}  // namespace
