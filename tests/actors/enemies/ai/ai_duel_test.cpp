// The duel: the exchange that opens at most once per two seconds on a roll of
// ten in a hundred and one, the press in the first window's opening that
// wins both blows, a press before it that gives him the exchange, the sword
// pressed while no blade comes parried and struck back, the hero struck
// without it (by distance and by his state), the dazed
// animation's twelve plays, the chains the hero's blows start, the approach
// round what stands in the way, and the mends: the last free position
// starts where the fighter joined, and leaving mid-exchange gives the game its
// speed back; a hero the last window leaves in it
// goes back to his guard; and the beaten fighter runs its linked event.
#include "actors/enemies/ai/ai_duel.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/fight_world.h"
#include "tests/support/character_test_access.h"
#include "tests/support/fixed_one.h"
#include "tests/world/collision/collision_load.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"

namespace {

// The fight world whose player may hold the attack action down, and which
// keeps the foe the camera frames.
class DuelWorld : public fight_test::FightWorld {
 public:
  bool ActionPressed(int32_t action) override { return action == GAME_ACTION_ATTACK && attackDown; }
  CGameObject* CameraSubject() override { return subject; }
  void SetCameraSubject(CGameObject* framed) override { subject = framed; }
  bool attackDown = false;
  CGameObject* subject = nullptr;
};

// A duelling fighter at the origin and the real hero, standing, weapon in
// hand, `heroDistance` in front of it along -y.
class Duel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.LoadModel());
    hero = world.player;
    Inside(*hero).anim = CreateAnimInstance(world.model);
    ASSERT_NE(hero->Anim(), nullptr);
    ASSERT_EQ(hero->AllocAttachments(kHeroAttachmentSlots), 0);
    hero->DrawWeapon();
    PlaceHero(150);
    world.clock = 10000;
    fighter = world.AddHuman(0, 0, 0, ENEMY_KIND_DUELIST);
    ASSERT_EQ(fighter->ResetAttachments(), 0);
    Inside(*fighter).flags |= kObjectActive;
    fighter->SetBrain(AI_BRAIN_DUEL);
    ASSERT_NE(Inside(fighter).brain, nullptr);
    ASSERT_EQ(Inside(fighter).brain->GetKind(), AI_BRAIN_DUEL);
    brain = static_cast<CAIBrain11*>(Inside(fighter).brain);
  }
  void TearDown() override {
    FreeAnimInstance(hero->Anim());
    Inside(*hero).anim = nullptr;
    world.FreeModel();
  }

  void PlaceHero(int32_t distance) {
    Inside(*hero).x = 0;
    Inside(*hero).y = -distance;
    Inside(*hero).z = 0;
    Inside(*hero).heading = Inside(hero).bodyHeading = 2048;
  }
  // Both back at rest, the hero whole, the last exchange long ago.
  void Reset() {
    fighter->SetAnimation(+EnemyAnim::IDLE, 17);
    fighter->SetAIState(AIState::IDLE);
    hero->SetState(PlayerState::STAND);
    hero->SetAnimation(+HeroAnim::IDLE, 17);
    Inside(hero).health = 100;
    world.timeScale = 100;
    world.clock += 5000;
    world.forced.clear();
  }
  // The exchange opens from idle on a roll of 0.
  void Open() {
    world.clock += 2001;
    world.forced = {0};
    brain->Think();
    ASSERT_EQ(fighter->State(), AIState::DUEL_FIRST_WINDOW);
  }
  // Whether the first blow has played half its length: its opening.
  bool InOpening() const { return fighter->Anim()->time * 2 >= fighter->Anim()->GetLastFrameTime(); }
  // Thinks through the first blow's first half, then presses attack in one
  // frame of its opening.
  void PressInOpening() {
    for (int n = 0; n < 3000 && !InOpening(); ++n) brain->Think();
    ASSERT_EQ(fighter->State(), AIState::DUEL_FIRST_WINDOW);
    world.attackDown = true;
    brain->Think();
    world.attackDown = false;
  }
  // Thinks until the fighter is in the state: the frames it took, -1 when it
  // never came.
  int Until(AIState state) {
    for (int n = 1; n <= 3000; ++n) {
      brain->Think();
      if (fighter->State() == state) return n;
    }
    return -1;
  }
  // Thinks until the fighter leaves the state it is in.
  void UntilLeft() {
    const AIState from = fighter->State();
    for (int n = 0; n < 3000 && fighter->State() == from; ++n) brain->Think();
  }
  static int32_t Anim(const CActor* a) { return a->Anim() != nullptr ? a->Anim()->animation : -1; }
  static std::vector<int32_t> Sequence(const CActor* a) {
    std::vector<int32_t> ids;
    for (int32_t id : Inside(a).sequenceAnims) {
      if (id < 0) break;
      ids.push_back(id);
    }
    return ids;
  }

  DuelWorld world;
  CActorPlayer* hero = nullptr;
  CActorHuman* fighter = nullptr;
  CAIBrain11* brain = nullptr;
};

// The fighter that comes at the hero, walking up to him or with him within
// its reach, is the foe the camera frames with him; one that leaves him be
// (he stands at another height) is not.
TEST_F(Duel, TheFighterThatComesAtTheHeroTakesTheCamera) {
  struct Case {
    int32_t distance, height;
    AIState state;  // after one thought
    bool framed;
  } cases[] = {
      {150, 0, AIState::IDLE, true},
      {600, 0, AIState::WALK, true},
      {600, 300, AIState::IDLE, false},
  };
  for (const Case& c : cases) {
    Reset();
    world.subject = nullptr;
    PlaceHero(c.distance);
    Inside(*hero).z = c.height;
    brain->Think();
    EXPECT_EQ(fighter->State(), c.state) << c.distance << " " << c.height;
    EXPECT_EQ(world.subject, c.framed ? fighter : nullptr) << c.distance << " " << c.height;
  }
}

// From idle, with the hero within 300: the exchange opens only when more than
// 2000 ms have passed since the last one was weighed and the frame's roll is
// below 10; a hero without health keeps it shut, though the time is taken.
TEST_F(Duel, ExchangeOpensOncePerTwoSecondsOnATenPercentRoll) {
  struct Case {
    uint32_t elapsed;
    int32_t roll, heroHealth;
    bool opens, weighed;
  };
  const Case cases[] = {
      {2000, 0, 100, false, false},   {2001, 9, 100, true, true}, {2001, 10, 100, false, false},
      {9000, 100, 100, false, false}, {2001, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.elapsed << " ms, roll " << c.roll << ", health " << c.heroHealth);
    Reset();
    brain->lastDuelTime = static_cast<int32_t>(world.clock);
    world.clock += c.elapsed;
    Inside(hero).health = c.heroHealth;
    Inside(hero).desiredHeading = -1;
    world.forced = {c.roll};
    brain->Think();
    EXPECT_EQ(world.draws.size() > 0 ? world.draws.back().low : -1, 0);
    EXPECT_EQ(fighter->State(), c.opens ? AIState::DUEL_FIRST_WINDOW : AIState::IDLE);
    EXPECT_EQ(brain->lastDuelTime == static_cast<int32_t>(world.clock), c.weighed);
    if (!c.opens) {
      EXPECT_EQ(world.timeScale, 100);
      continue;
    }
    // The first blow, the game at 70 %, the hero in the window.
    EXPECT_EQ(Anim(fighter), +EnemyAnim::DUEL_FIRST_BLOW);
    EXPECT_EQ(world.timeScale, 70);
    EXPECT_EQ(Inside(hero).state, +PlayerState::COUNTER_WINDOW);
    EXPECT_EQ(Anim(hero), +HeroAnim::DUEL_WINDOW);
    // He turns to the fighter's blade and wants that heading; his body stays.
    EXPECT_EQ(Inside(hero).desiredHeading, hero->Heading());
    EXPECT_EQ(Inside(hero).bodyHeading, 2048);
  }
}

// Attack pressed in a single frame of the first window's opening (its blow's
// second half) answers both blows: the hero turns the first to his guard,
// the second into his turn, and the fighter is beaten (424, 364) with the
// dazed count at 10. He takes nothing.
TEST_F(Duel, APressInTheFirstWindowsOpeningWinsBothBlows) {
  Open();
  PressInOpening();
  ASSERT_GT(Until(AIState::DUEL_SECOND_OFFER), 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::EXCHANGE_TO_GUARD);
  EXPECT_EQ(Sequence(hero), (std::vector<int32_t>{369, 370}));
  EXPECT_EQ(world.timeScale, 100);
  // The second window is offered from the guard he turned to.
  ASSERT_GT(Until(AIState::DUEL_SECOND_WINDOW), 0);
  EXPECT_EQ(Anim(fighter), +EnemyAnim::DUEL_SECOND_BLOW);
  EXPECT_EQ(Inside(hero).state, +PlayerState::COUNTER_WINDOW);
  ASSERT_GT(Until(AIState::DUEL_BEATEN), 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::EXCHANGE_TURN);
  EXPECT_EQ(Sequence(hero), (std::vector<int32_t>{371, 372, 373}));
  EXPECT_EQ(Sequence(fighter), (std::vector<int32_t>{424, 364}));
  EXPECT_EQ(brain->repeatCount, 10);
  EXPECT_EQ(Inside(hero).health, 100);
}

// A press in the first blow's first half, while he leans back, gives him the
// exchange: the hero is struck by both blows, whether or not he presses
// again in the opening. A press as the blow's time stands one short of its
// middle is too soon; at its middle it is in time.
TEST_F(Duel, APressBeforeTheOpeningGivesHimTheExchange) {
  enum Soon { kAtOnce, kJustShort, kAtTheMiddle };
  struct Case {
    Soon when;
    bool againInOpening;
    bool won;
  };
  const Case cases[] = {{kAtOnce, false, false},
                        {kAtOnce, true, false},
                        {kJustShort, true, false},
                        {kAtTheMiddle, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pressed " << c.when << (c.againInOpening ? ", again" : ""));
    Reset();
    Open();
    const int32_t middle = (fighter->Anim()->GetLastFrameTime() + 1) / 2;
    if (c.when == kJustShort) fighter->Anim()->time = middle - 1;
    if (c.when == kAtTheMiddle) fighter->Anim()->time = middle;
    world.attackDown = true;
    brain->Think();
    world.attackDown = false;
    if (c.againInOpening) PressInOpening();
    ASSERT_GT(Until(AIState::DUEL_SECOND_OFFER), 0);
    if (c.won) {
      EXPECT_EQ(Inside(hero).state, +PlayerState::EXCHANGE_TO_GUARD);
      EXPECT_EQ(Inside(hero).health, 100);
      continue;
    }
    EXPECT_EQ(Inside(hero).state, +PlayerState::EXCHANGE_RECOVER);
    EXPECT_EQ(Inside(hero).health, 65);
    hero->SetState(PlayerState::COMBAT_STANCE);
    ASSERT_GT(Until(AIState::DUEL_CUT_THROUGH), 0);
    EXPECT_EQ(Inside(hero).health, 30);
  }
}

// The sword pressed while the fighter stands or walks up, the hero within
// 300 of it: it parries (88, animation 399), its pause before the next
// exchange starts again, and its strike back follows (404, then 405 and 20
// on the hero in front) before it stands again. Beyond 300, or with the
// hero at another height, a press does nothing to it. A hero close before
// it but off to one side (it faces him along a diagonal, where its test
// square lies far out) is struck all the same.
TEST_F(Duel, TheSwordPressedWhileNoBladeComesIsParriedAndStruckBack) {
  struct Case {
    int32_t distance, height;
    AIState state;
    bool parried;
    int32_t across = 0;
  };
  const Case cases[] = {
      {150, 0, AIState::IDLE, true},      {300, 0, AIState::IDLE, true},    {305, 0, AIState::IDLE, false},
      {250, 0, AIState::WALK, true},      {250, 200, AIState::IDLE, false}, {100, 0, AIState::IDLE, true, 60},
      {100, 0, AIState::IDLE, true, -60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " away, " << c.across << " across, " << c.height
                                    << " up, state " << static_cast<int32_t>(c.state));
    Reset();
    PlaceHero(c.distance);
    Inside(*hero).x = c.across;
    Inside(*hero).z = c.height;
    if (c.state == AIState::WALK) {
      fighter->SetAnimation(+EnemyAnim::RUN, 17);
      fighter->SetAIState(AIState::WALK);
    }
    brain->lastDuelTime = 0;
    world.forced = {50};  // no exchange on this frame's roll
    world.attackDown = true;
    brain->Think();
    world.attackDown = false;
    if (!c.parried) {
      EXPECT_NE(fighter->State(), AIState::DUEL_PARRIED);
      EXPECT_EQ(brain->lastDuelTime, 0);
      continue;
    }
    EXPECT_EQ(fighter->State(), AIState::DUEL_PARRIED);
    EXPECT_EQ(Anim(fighter), +EnemyAnim::DUEL_PARRIED);
    EXPECT_EQ(brain->lastDuelTime, static_cast<int32_t>(world.clock));
    ASSERT_GT(Until(AIState::DUEL_STRIKE_BACK), 0);
    EXPECT_EQ(Inside(hero).health, 100);
    ASSERT_GT(Until(AIState::DUEL_STRIKE_BACK_END), 0);
    EXPECT_EQ(Inside(hero).health, 80);
    ASSERT_GT(Until(AIState::IDLE), 0);
  }
}

// Without the press, a hero 150 away in the window is struck by both blows:
// 35 each (difficulty 0). Between them his recovery ends in his combat
// stance, from which the second window is offered.
TEST_F(Duel, WithoutThePressTheHeroIsStruckTwice) {
  Open();
  ASSERT_GT(Until(AIState::DUEL_SECOND_OFFER), 0);
  EXPECT_EQ(Inside(hero).health, 65);
  EXPECT_EQ(Sequence(hero).front(), 374);
  hero->SetState(PlayerState::COMBAT_STANCE);
  ASSERT_GT(Until(AIState::DUEL_SECOND_WINDOW), 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::COUNTER_WINDOW);
  ASSERT_GT(Until(AIState::DUEL_CUT_THROUGH), 0);
  EXPECT_EQ(Inside(hero).health, 30);
  EXPECT_EQ(Sequence(hero).front(), 376);
  ASSERT_GT(Until(AIState::DUEL_CUT_END), 0);
  EXPECT_EQ(Anim(fighter), +EnemyAnim::DUEL_CUT_END);
  ASSERT_GT(Until(AIState::IDLE), 0);
  EXPECT_EQ(Anim(fighter), +EnemyAnim::IDLE);
}

// The first blow by the hero's distance and his state when the window
// closes: in the window (or on guard) within 200 he is struck; beyond it only
// in the states open to any blow; a hero not struck who still plays the
// window's animation goes back to his stance (101).
TEST_F(Duel, TheBlowByDistanceAndState) {
  struct Case {
    int32_t distance;
    PlayerState state;
    bool struck;
  };
  const Case cases[] = {
      {150, PlayerState::COUNTER_WINDOW, true},  {200, PlayerState::COUNTER_WINDOW, true},
      {205, PlayerState::COUNTER_WINDOW, false}, {250, PlayerState::COUNTER_WINDOW, false},
      {150, PlayerState::GUARD_STANCE, true},    {250, PlayerState::GUARD_STANCE, false},
      {250, PlayerState::STAND, true},           {250, PlayerState::COMBAT_STANCE, true},
      {250, PlayerState::KNOCKED_DOWN, true},    {250, PlayerState::BLOCK_HOLD, true},
      {250, PlayerState::GUARD_HIT, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " away in state " << +c.state);
    Reset();
    PlaceHero(c.distance);
    Open();
    hero->SetState(c.state);
    ASSERT_GT(Until(AIState::DUEL_SECOND_OFFER), 0);
    EXPECT_EQ(Inside(hero).health, c.struck ? 65 : 100);
    if (c.struck) {
      EXPECT_EQ(Sequence(hero), (std::vector<int32_t>{374, 375}));
    } else {
      EXPECT_EQ(Inside(hero).state, +c.state);
      EXPECT_EQ(Anim(hero), +HeroAnim::GUARD_STANCE);
    }
  }
}

// After the last window no blow comes: a hero it leaves in the window, beyond
// the blade's reach (more than 200 away) and not pressing, goes back to his
// guard (56, animation 101), which his next input leaves for his combat
// stance unless the guard's own key is held; within reach he is struck. As
// the first window closes he stays in it for the second.
TEST_F(Duel, TheLastWindowLeavesNoHeroWaitingInIt) {
  struct Case {
    int32_t distance;
    int32_t afterFirst, afterLast;  // his state after each window closed
    int32_t health;
  };
  const Case cases[] = {
      {205, +PlayerState::COUNTER_WINDOW, +PlayerState::GUARD_STANCE, 100},
      {250, +PlayerState::COUNTER_WINDOW, +PlayerState::GUARD_STANCE, 100},
      {150, +PlayerState::EXCHANGE_RECOVER, +PlayerState::EXCHANGE_RECOVER, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " away");
    Reset();
    PlaceHero(c.distance);
    Open();
    ASSERT_GT(Until(AIState::DUEL_SECOND_OFFER), 0);
    EXPECT_EQ(Inside(hero).state, c.afterFirst);
    // Struck, his recovery ends in his stance, from which the second window
    // is offered.
    if (c.afterFirst == +PlayerState::EXCHANGE_RECOVER) hero->SetState(PlayerState::COMBAT_STANCE);
    ASSERT_GT(Until(AIState::DUEL_CUT_THROUGH), 0);
    EXPECT_EQ(Inside(hero).state, c.afterLast);
    EXPECT_EQ(Inside(hero).health, c.health);
    if (c.afterLast == +PlayerState::GUARD_STANCE) EXPECT_EQ(Anim(hero), +HeroAnim::GUARD_STANCE);
    EXPECT_EQ(world.timeScale, 100);
  }
}

// Each exchange the hero wins tells the level: the beaten fighter runs its
// linked event once (caller 0, from its first step) and clears it, so that
// the script may name the next; an exchange he loses runs nothing.
TEST_F(Duel, TheBeatenFighterRunsItsLinkedEvent) {
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press ? "pressed" : "not pressed");
    Reset();
    world.scripts.clear();
    Inside(*fighter).scriptIndex = 7;
    Open();
    if (press) PressInOpening();
    ASSERT_GT(Until(AIState::DUEL_SECOND_OFFER), 0);
    if (!press) hero->SetState(PlayerState::COMBAT_STANCE);
    ASSERT_GT(Until(press ? AIState::DUEL_BEATEN : AIState::DUEL_CUT_THROUGH), 0);
    if (!press) {
      EXPECT_TRUE(world.scripts.empty());
      EXPECT_EQ(fighter->ScriptIndex(), 7);
      continue;
    }
    ASSERT_EQ(world.scripts.size(), 1u);
    EXPECT_EQ(world.scripts[0].script, 7);
    EXPECT_EQ(world.scripts[0].caller, 0);
    EXPECT_EQ(world.scripts[0].step, 0);
    EXPECT_EQ(fighter->ScriptIndex(), -1);
    // Dazed and back on its feet: nothing more runs.
    ASSERT_GT(Until(AIState::IDLE), 0);
    EXPECT_EQ(world.scripts.size(), 1u);
  }
}

// Beyond 200 the first blow finds the hero in every state of the list open
// to any blow (0 to 4, 48, 51 to 53, 59, 67, 95, 97, 98, 101 to 103, 111,
// 114, 115), and in none of the states beside them, nor in the window or on
// guard.
TEST_F(Duel, BeyondReachTheBlowFindsEveryStateOfItsList) {
  const int32_t open[] = {0, 1, 2, 3, 4, 48, 51, 52, 53, 59, 67, 95, 97, 98, 101, 102, 103, 111, 114, 115};
  const int32_t shut[] = {5,  47, 49, 50, 54,  56,  58,  60,  66,  68,
                          88, 94, 96, 99, 100, 104, 110, 112, 113, 116};
  for (const bool struck : {true, false}) {
    for (const int32_t state : struck ? std::vector<int32_t>(std::begin(open), std::end(open))
                                      : std::vector<int32_t>(std::begin(shut), std::end(shut))) {
      SCOPED_TRACE(testing::Message() << "state " << state);
      Reset();
      PlaceHero(250);
      Open();
      hero->SetState(static_cast<PlayerState>(state));
      ASSERT_GT(Until(AIState::DUEL_SECOND_OFFER), 0);
      EXPECT_EQ(Inside(hero).health, struck ? 65 : 100);
      if (struck) EXPECT_EQ(Inside(hero).state, +PlayerState::EXCHANGE_RECOVER);
    }
  }
}

// Once beaten, the fighter staggers (365) and then plays the dazed animation
// twelve times in all before it comes to (367) and stands again.
TEST_F(Duel, TheDazedAnimationPlaysTwelveTimes) {
  fighter->SetAIState(AIState::DUEL_BEATEN);
  fighter->StartSequence(424, 364, -1, -1);
  brain->repeatCount = 10;
  ASSERT_GT(Until(AIState::DUEL_STAGGER), 0);
  EXPECT_EQ(Anim(fighter), +EnemyAnim::DUEL_STAGGER);
  int plays = 0;
  for (int n = 0;
       n < 3000 && (fighter->State() == AIState::DUEL_STAGGER || fighter->State() == AIState::DUEL_DAZED);
       ++n) {
    const int32_t before = Anim(fighter);
    const int32_t time = fighter->Anim()->time;
    brain->Think();
    if (Anim(fighter) == 366 && (before != 366 || fighter->Anim()->time < time)) ++plays;
  }
  EXPECT_EQ(plays, 12);
  EXPECT_EQ(fighter->State(), AIState::DUEL_DAZE_END);
  EXPECT_EQ(Anim(fighter), +EnemyAnim::DUEL_DAZE_END);
  ASSERT_GT(Until(AIState::IDLE), 0);
}

// The chains the hero's blows start, each carried on at the end of the
// fighter's animation (or sequence): the next state and animation, the
// scripted wounds (20, 40) and the strikes back (20 on a hero in front).
TEST_F(Duel, TheChainsOfTheHerosBlows) {
  struct Case {
    AIState from;
    int32_t first, second;  // the animation (and sequence) it plays
    AIState to;
    int32_t animation, fighterHealth, heroHealth;
  };
  const Case cases[] = {
      {AIState::DUEL_PARRIED, +EnemyAnim::DUEL_PARRIED, -1, AIState::DUEL_STRIKE_BACK,
       +EnemyAnim::DUEL_STRIKE_BACK, 80, 100},
      {AIState::DUEL_STRUCK, +EnemyAnim::DUEL_PARRIED, -1, AIState::DUEL_STRUCK_END, +EnemyAnim::DUEL_WOUNDED,
       60, 100},
      {AIState::DUEL_STRIKE_BACK, +EnemyAnim::DUEL_STRIKE_BACK, -1, AIState::DUEL_STRIKE_BACK_END,
       +EnemyAnim::DUEL_STRIKE_BACK_END, 80, 80},
      {AIState::DUEL_STRIKE_BACK_END, +EnemyAnim::DUEL_STRIKE_BACK_END, -1, AIState::IDLE, +EnemyAnim::IDLE,
       80, 100},
      {AIState::DUEL_STRUCK_END, +EnemyAnim::DUEL_WOUNDED, +EnemyAnim::DUEL_WOUNDED_END, AIState::IDLE,
       +EnemyAnim::IDLE, 80, 100},
      {AIState::DUEL_DISARMED, +EnemyAnim::DUEL_DISARMED, -1, AIState::DUEL_STRIKE_BACK,
       +EnemyAnim::DUEL_DISARMED_RECOVER, 80, 100},
      {AIState::DUEL_COUNTERED, +EnemyAnim::DUEL_DISARMED, -1, AIState::DUEL_COUNTERED_TURN,
       +EnemyAnim::DUEL_COUNTERED, 80, 100},
      {AIState::DUEL_COUNTERED_TURN, +EnemyAnim::DUEL_COUNTERED, -1, AIState::DUEL_REELING,
       +EnemyAnim::DUEL_COUNTERED_TURN, 80, 100},
      {AIState::DUEL_REELING, +EnemyAnim::DUEL_COUNTERED_TURN, -1, AIState::DUEL_REELING_END,
       +EnemyAnim::DUEL_REELING, 80, 100},
      {AIState::DUEL_REELING_END, +EnemyAnim::DUEL_REELING, +EnemyAnim::DUEL_REELING_END, AIState::IDLE,
       +EnemyAnim::IDLE, 80, 80},
      {AIState::DUEL_FINISHED, +EnemyAnim::DUEL_REELING_END, -1, AIState::DUEL_FALLING, +EnemyAnim::DUEL_FALL,
       40, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << static_cast<int32_t>(c.from));
    Reset();
    Inside(fighter).health = 80;
    fighter->StartSequence(c.first, c.second, -1, -1);
    fighter->SetAIState(c.from);
    UntilLeft();
    EXPECT_EQ(fighter->State(), c.to);
    EXPECT_EQ(Anim(fighter), c.animation);
    EXPECT_EQ(Inside(fighter).health, c.fighterHealth);
    EXPECT_EQ(Inside(hero).health, c.heroHealth);
  }
}

// The last wound fells it: at the end of 414, 415 the fighter dies and leaves
// the duel.
TEST_F(Duel, TheFinalSequenceEndsInDeath) {
  Inside(fighter).health = 40;
  fighter->StartSequence(423, -1, -1, -1);
  fighter->SetAIState(AIState::DUEL_FINISHED);
  ASSERT_GT(Until(AIState::DUEL_FALLING), 0);
  EXPECT_EQ(Inside(fighter).health, 0);
  EXPECT_EQ(Sequence(fighter), (std::vector<int32_t>{414, 415}));
  UntilLeft();
  EXPECT_EQ(fighter->State(), AIState::DYING);
  EXPECT_EQ(Anim(fighter), +EnemyAnim::DEATH_BLOW);
  EXPECT_TRUE(Inside(fighter).brain == nullptr || Inside(fighter).brain->GetKind() != AI_BRAIN_DUEL);
}

// The approach: the free direction of 0, +256, -256, +512, -512 whose point
// 150 ahead is nearest the hero, kept for 500 ms while clear; the step's
// target 150 along it; the exchange at 200; idle when the heights part.
TEST_F(Duel, TheApproachTakesTheWayNearestTheHero) {
  fighter->SetAIState(AIState::WALK);
  world.clock = 20000;
  // The hero at heading 512 from +x, 1000 away.
  Inside(*hero).x = 707;
  Inside(*hero).y = 707;
  brain->Think();
  EXPECT_EQ(brain->roamHeading, 512);
  EXPECT_EQ(brain->lastProbeTime, 20000);
  EXPECT_EQ(Inside(fighter).targetPoint[0], 106);
  EXPECT_EQ(Inside(fighter).targetPoint[1], 106);
  // The hero moves round behind: the way is kept for 499 ms, chosen anew at 500.
  Inside(*hero).x = -1000;
  Inside(*hero).y = 0;
  world.clock = 20499;
  brain->Think();
  EXPECT_EQ(brain->roamHeading, 512);
  world.clock = 20500;
  brain->Think();
  EXPECT_EQ(brain->roamHeading, 1024);
  EXPECT_EQ(Inside(fighter).targetPoint[0], 0);
  EXPECT_EQ(Inside(fighter).targetPoint[1], 150);
  // Too high above: back to idle.
  Inside(*hero).z = -181;
  brain->Think();
  EXPECT_EQ(fighter->State(), AIState::IDLE);
  // Within 200 of a hero open to attack the exchange opens at once.
  fighter->SetAIState(AIState::WALK);
  PlaceHero(200);
  brain->Think();
  EXPECT_EQ(fighter->State(), AIState::DUEL_FIRST_WINDOW);
}

// Walls a metre off on every side: no direction is free, and the fighter
// turns back from its old heading without the best offset.
TEST_F(Duel, BoxedInItTurnsBack) {
  tools::CollisionBlockSpec spec;
  spec.AddBox(-2 * kOne, kOne, 0, 2 * kOne, 2 * kOne, 2 * kOne);
  spec.AddBox(-2 * kOne, -2 * kOne, 0, 2 * kOne, -kOne, 2 * kOne);
  spec.AddBox(kOne, -kOne, 0, 2 * kOne, kOne, 2 * kOne);
  spec.AddBox(-2 * kOne, -kOne, 0, -kOne, kOne, 2 * kOne);
  spec.SortAsStored();
  CCollisionWorld collision;
  ASSERT_EQ(LoadCollisionBlock(collision, tools::BuildCollisionBlock(spec)), 0);
  world.collision = &collision;
  brain->roamHeading = 256;
  EXPECT_EQ(brain->ProbeClearanceAt(0, 150), 100);
  fighter->SetAIState(AIState::WALK);
  Inside(*hero).x = 5000;
  world.clock = 30000;
  brain->Think();
  EXPECT_EQ(brain->roamHeading, 2304);
  world.collision = nullptr;
}

// The fighter pushed into a wall before anything moved it goes back to where
// it joined the duel, not to the origin.
TEST_F(Duel, TheLastFreePositionStartsWhereTheFighterJoined) {
  CActorHuman* other = world.AddHuman(300, 400, 0, ENEMY_KIND_DUELIST);
  other->SetBrain(AI_BRAIN_DUEL);
  auto* second = static_cast<CAIBrain11*>(Inside(other).brain);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->lastFreeX, 300);
  EXPECT_EQ(second->lastFreeY, 400);
  tools::CollisionBlockSpec spec;
  spec.AddBox(-kOne, -kOne, 0, kOne, kOne, 2 * kOne);
  spec.SortAsStored();
  CCollisionWorld collision;
  ASSERT_EQ(LoadCollisionBlock(collision, tools::BuildCollisionBlock(spec)), 0);
  world.collision = &collision;
  Inside(*other).x = Inside(*other).y = 0;
  second->Think();
  EXPECT_EQ(other->X(), 300);
  EXPECT_EQ(other->Y(), 400);
  world.collision = nullptr;
}

// A fighter that leaves the duel while the exchange runs gives the game its
// normal speed back; one that leaves at rest changes nothing.
TEST_F(Duel, LeavingMidExchangeRestoresTheSpeed) {
  Open();
  ASSERT_EQ(world.timeScale, 70);
  fighter->SetBrain(AI_BRAIN_PATROL);
  EXPECT_EQ(world.timeScale, 100);
  world.timeScale = 55;
  fighter->SetAIState(AIState::IDLE);
  fighter->SetBrain(AI_BRAIN_DUEL);
  fighter->SetBrain(AI_BRAIN_PATROL);
  EXPECT_EQ(world.timeScale, 55);
}

}  // namespace
