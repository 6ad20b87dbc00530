// The grabbing creature's brain: the first grab not before 2.8 s of a hero
// never open, the grab that takes hold within 200 and misses from 200, the
// swat that one grab attempt allows once, the stamps (317, then 335 four
// times, then 336), the throw that hurts when it ends, the finishing blow,
// and the heights beyond which it does nothing.
#include "actors/enemies/ai/ai_grabber.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/ai/creature_world.h"
#include "tests/support/character_test_access.h"

namespace {

using creature_test::CreatureTest;
using creature_test::kWalk;
using creature_test::StateForLaterDraw;
using human_test::StateForDraw;

constexpr int32_t kGrabberRests = static_cast<int32_t>(AIState::GRAB_AWAIT);
constexpr int32_t kStamp = static_cast<int32_t>(AIState::GRAB_STAMP);
constexpr int32_t kSeize = static_cast<int32_t>(AIState::GRAB_SEIZE);
constexpr int32_t kMissed = static_cast<int32_t>(AIState::GRAB_MISSED);
constexpr int32_t kThrow = static_cast<int32_t>(AIState::GRAB_THROW);
constexpr int32_t kSwat = static_cast<int32_t>(AIState::GRAB_SWAT);
constexpr int32_t kThrown = +PlayerState::THROWN_BY_ENEMY;

class Grabber : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    world.clock = 10000;
    a = Creature(AI_BRAIN_GRABBER);
    brain = static_cast<CAIBrain8*>(Inside(a).brain);
  }
  // Frames of the brain until the creature leaves the state (at most 100).
  void ThinkWhileIn(int32_t state) {
    for (int frame = 0; frame < 100 && Inside(a).aiState == state; ++frame) brain->Think();
  }

  CActorHuman* a = nullptr;
  CAIBrain8* brain = nullptr;
};

// Joining, the creature rests in animation 326 and has seen the hero open
// "now": a hero 150 in front who never opens is first grabbed only once more
// than 2800 ms of the game clock have passed.
TEST_F(Grabber, TheFirstGrabWaitsMoreThan2800Milliseconds) {
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);
  EXPECT_EQ(Anim(a), +EnemyAnim::GRABBER_REST);
  EXPECT_EQ(brain->lastOpenTime, 10000);
  Inside(*world.hero).y = -150;
  for (const uint32_t now : {10000u, 11000u, 12800u}) {
    world.clock = now;
    brain->Think();
    EXPECT_EQ(Inside(a).aiState, kGrabberRests) << now;
    EXPECT_NE(a->Flags() & kObjectImmune, 0u);
  }
  world.clock = 12801;
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kSeize);
  EXPECT_EQ(Anim(a), +EnemyAnim::GRABBER_GRAB);
  EXPECT_EQ(world.hero->state, kThrown);
  EXPECT_EQ(brain->lastOpenTime, 12801);
  // A hero who plays an open animation puts the wait off.
  a->SetAIState(AIState::GRAB_AWAIT);
  a->SetAnimation(+EnemyAnim::GRABBER_REST, 17);
  world.hero->state = +PlayerState::STAND;
  brain->swatReady = 0;
  HeroPlays(0);
  world.clock = 20000;
  brain->Think();
  EXPECT_EQ(brain->lastOpenTime, 20000);
  HeroPlays(1);
  world.clock = 22800;
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);
  world.clock = 22801;
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kSeize);
}

// The grab takes hold of a hero less than 200 away: both face each other,
// the aim state is cleared, the hero is thrown (state 47) and stopped. From
// 200 it misses (state 48, the grab animation playing). Either way a roll
// below 50 leaves a swat ready.
TEST_F(Grabber, TheGrabHoldsWithin200AndSetsTheSwatByRoll) {
  struct Case {
    int32_t heroX, roll;
    int result;
    int32_t state;
    uint8_t swat;
  };
  const Case cases[] = {
      {199, 49, 1, kSeize, 1},
      {199, 50, 1, kSeize, 0},
      {200, 0, 0, kMissed, 1},
      {250, 99, 0, kMissed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heroX << " roll " << c.roll);
    Inside(*world.hero).x = c.heroX;
    Inside(*world.hero).heading = 0;
    world.hero->state = +PlayerState::STAND;
    world.aimClears = 0;
    Inside(*a).heading = 0;
    world.state = StateForDraw(0, 100, c.roll);
    EXPECT_EQ(brain->SeizeHero(), c.result);
    EXPECT_EQ(Inside(a).aiState, c.state);
    EXPECT_EQ(Anim(a), +EnemyAnim::GRABBER_GRAB);
    EXPECT_EQ(brain->swatReady, c.swat);
    // The creature faces the hero at +x (heading 1024); a held hero faces
    // back along -x (3072).
    EXPECT_EQ(a->Heading(), 1024);
    EXPECT_EQ(world.hero->state, c.result != 0 ? kThrown : 0);
    EXPECT_EQ(world.hero->Heading(), c.result != 0 ? 3072 : 0);
    EXPECT_EQ(world.aimClears, c.result);
  }
}

// A seized hero is thrown when the grab animation ends (306, state 49) and
// takes 50 when the throw ends; the creature rests again (307, state 45).
TEST_F(Grabber, TheThrowHurtsWhenItEnds) {
  Inside(*world.hero).y = -100;
  ASSERT_EQ(brain->SeizeHero(), 1);
  ThinkWhileIn(kSeize);
  EXPECT_EQ(Inside(a).aiState, kThrow);
  EXPECT_EQ(Anim(a), +EnemyAnim::GRABBER_THROW);
  EXPECT_EQ(Inside(world.hero).health, 100);
  ThinkWhileIn(kThrow);
  EXPECT_EQ(Inside(world.hero).health, 50);
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);
  EXPECT_EQ(Anim(a), +EnemyAnim::GRABBER_THROW_END);
  // A missed grab only recovers: 323, state 45.
  Inside(*world.hero).y = -400;
  ASSERT_EQ(brain->SeizeHero(), 0);
  ThinkWhileIn(kMissed);
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);
  EXPECT_EQ(Anim(a), +EnemyAnim::GRABBER_MISS_END);
  EXPECT_EQ(Inside(world.hero).health, 50);
}

// A hero who stands open in front of the resting creature (in animation
// 326) is swatted only while a grab attempt left the swat ready, and once:
// 308 in state 50, 40 damage to a hero still open when it ends, then 309.
TEST_F(Grabber, OneSwatPerGrabAttempt) {
  Inside(*world.hero).y = -100;
  HeroPlays(0);
  brain->swatReady = 0;
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);

  brain->swatReady = 1;
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kSwat);
  EXPECT_EQ(Anim(a), +EnemyAnim::GRABBER_SWAT);
  EXPECT_EQ(brain->swatReady, 0);
  ThinkWhileIn(kSwat);
  EXPECT_EQ(Inside(world.hero).health, 60);
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);
  EXPECT_EQ(Anim(a), +EnemyAnim::GRABBER_SWAT_END);
  a->SetAnimation(+EnemyAnim::GRABBER_REST, 17);
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);

  // A hero no longer open when the swat ends is not hurt.
  brain->swatReady = 1;
  brain->Think();
  ASSERT_EQ(Inside(a).aiState, kSwat);
  HeroPlays(1);
  ThinkWhileIn(kSwat);
  EXPECT_EQ(Inside(world.hero).health, 60);
}

// A dead hero is neither seized nor swatted, but the resting creature still
// turns to him and prowls toward him from farther than 300.
TEST_F(Grabber, ADeadHeroIsFacedAndFollowedButNeitherSeizedNorSwatted) {
  Inside(world.hero).health = 0;
  world.clock += 5000;
  Inside(*world.hero).x = 600;
  Inside(*world.hero).y = 0;
  Inside(*a).heading = 0;
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kWalk);
  EXPECT_EQ(Inside(a).targetPoint[0], 600);
  EXPECT_EQ(Inside(a).targetPoint[1], 0);
  EXPECT_EQ(a->Heading() & 4095, 1024);  // toward +x
  // Near and open with a swat ready: no swat, the swat stays ready.
  a->SetAIState(AIState::GRAB_AWAIT);
  a->SetAnimation(+EnemyAnim::GRABBER_REST, 17);
  Inside(*world.hero).x = 0;
  Inside(*world.hero).y = -100;
  HeroPlays(0);
  brain->swatReady = 1;
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);
  EXPECT_EQ(brain->swatReady, 1);
  EXPECT_EQ(a->Heading() & 4095, 0);  // toward -y
  // Near, never open, long past the wait: no grab.
  HeroPlays(1);
  world.clock += 5000;
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);
  EXPECT_EQ(Inside(world.hero).health, 0);
}

// A prowling creature in the first frame of its animation stamps on a roll
// below 5: animation 317, then 335 four times in full, then 336 at rest.
TEST_F(Grabber, AStampPlays317ThenFour335sThen336) {
  Inside(*world.hero).y = -1000;
  for (const int32_t roll : {5, 4}) {
    a->SetAIState(AIState::WALK);
    a->SetAnimation(1, 17);
    // The frame's first draw only moves the generator on; the stamp's roll
    // is the second.
    world.state = StateForLaterDraw(0, 100, roll, 1);
    brain->Think();
    EXPECT_EQ(Inside(a).aiState, roll < 5 ? kStamp : kWalk) << roll;
  }
  EXPECT_EQ(Anim(a), +EnemyAnim::GRABBER_STAMP);
  EXPECT_EQ(Inside(a).stateTimer, 5);
  std::vector<int32_t> plays;
  for (int frame = 0; frame < 200 && Inside(a).aiState == kStamp; ++frame) {
    const int32_t before = a->Anim()->time;
    brain->Think();
    if (a->Anim()->time < before) plays.push_back(Anim(a));
  }
  EXPECT_EQ(plays, (std::vector<int32_t>{335, 335, 335, 335, 336}));
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);
  // Past the first frame of its animation it does not stamp.
  a->SetAIState(AIState::WALK);
  a->SetAnimation(1, 17);
  a->Anim()->time = 1024;
  world.state = StateForLaterDraw(0, 100, 0, 1);
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kWalk);
}

// A prowling creature grabs at a hero within 200 and holds one nearer than
// 200; beyond 180 in height it goes back to rest, and at rest it does
// nothing with a hero more than 179 above or below. At rest it prowls
// toward a hero farther than 300: 302 away (301 by the game's square root),
// not 301 (300).
TEST_F(Grabber, ProwlingItGrabsWithin200AndHeightsStopIt) {
  struct Case {
    int32_t startState, heroY, heroZ, state;
  };
  const Case cases[] = {
      {kWalk, -199, 0, kSeize},
      {kWalk, -199, -180, kSeize},
      {kWalk, -200, 0, kMissed},
      {kWalk, -199, 181, kGrabberRests},
      {kGrabberRests, -600, 0, kWalk},
      {kGrabberRests, -600, 179, kWalk},
      {kGrabberRests, -600, -180, kGrabberRests},
      {kGrabberRests, -302, 0, kWalk},
      {kGrabberRests, -301, 0, kGrabberRests},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startState << " " << c.heroY << " " << c.heroZ);
    Inside(*world.hero).y = c.heroY;
    Inside(*world.hero).z = c.heroZ;
    world.hero->state = +PlayerState::STAND;
    a->SetAIState(c.startState);
    a->SetAnimation(+EnemyAnim::GRABBER_REST, 17);
    a->Anim()->time = 2048;  // no stamp
    brain->lastOpenTime = static_cast<int32_t>(world.clock);
    // The frame's draw, the grab's roll, then a stamp's roll that fails.
    world.state = StateForLaterDraw(0, 100, 50, 2);
    brain->Think();
    EXPECT_EQ(Inside(a).aiState, c.state);
    if (c.state == kWalk && c.startState == kGrabberRests) {
      EXPECT_EQ(Inside(a).targetPoint[0], 0);
      EXPECT_EQ(Inside(a).targetPoint[1], c.heroY);
    }
  }
  // Nothing is tried on a dead hero.
  Inside(*world.hero).y = -150;
  Inside(*world.hero).z = 0;
  Inside(world.hero).health = 0;
  world.clock += 5000;
  a->SetAIState(AIState::GRAB_AWAIT);
  brain->Think();
  EXPECT_EQ(Inside(a).aiState, kGrabberRests);
  a->SetAIState(AIState::WALK);
  brain->Think();
  EXPECT_NE(Inside(a).aiState, kSeize);
}

// The hero's finishing attack plays 320 in state 51; when it ends 321
// follows, and when that ends the creature takes its whole health.
TEST_F(Grabber, TheFinishedCreatureDiesWhenTheBlowEnds) {
  a->SetAnimation(+EnemyAnim::GRABBER_FINISHED, 17);
  a->SetAIState(AIState::GRAB_FINISHED);
  ThinkWhileIn(static_cast<int32_t>(AIState::GRAB_FINISHED));
  EXPECT_TRUE(a->IsDead());
  EXPECT_LE(Inside(a).health, 0);
}

}  // namespace
