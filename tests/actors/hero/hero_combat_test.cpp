// The hero's fighting states: the stance's walk and turn, leaving combat with
// and without a special move, the guard and its dodges, the end of a move,
// the hit states, the stealth hold and the boss struggle.
#include <gtest/gtest.h>

#include "actors/enemy_anims.h"
#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "tests/actors/hero/enemy_double.h"
#include "tests/support/character_test_access.h"

namespace {

using combat_test::CombatScenario;
using combat_test::EnemyDouble;
using hero_test::Keys;

// Fixture whose SetUp loads the shared scenario s and fails the test at once if Load does not
// return 0. Tests that need a clean hero for each case build their own CombatScenario t rather
// than reusing s.
class CombatStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(s.Load(), 0); }
  CActorPlayer& hero() { return *s.hero; }
  // The stance with the weapon drawn.
  void Armed() {
    Inside(hero()).inCombat = 1;
    hero().DrawWeapon();
    Inside(hero()).actionMode = ACTION_WEAPON;
    s.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
  }
  // The combat input alone with these keys.
  void CombatKeys(uint32_t held, uint32_t pressed, int32_t heading = 1024, bool moving = false) {
    HeroInput in;
    s.heldMask = held;
    s.pressedMask = pressed;
    in.held = &s.heldMask;
    in.pressed = &s.pressedMask;
    in.heading = heading;
    in.moveInput = moving;
    hero().CombatInput(in);
  }
  CombatScenario s;
};

// One octant off 1024 walks: 1536 gives 5120 × 2896 / 4096 = 3620.1, so both components are 3620.
// Headings 2048 and 0 are two octants off. They re-enter the stance and record RUN as the previous
// state, and the velocity is cleared to 0.
TEST_F(CombatStateTest, TheStanceWalksOneOctantAndTurnsOnTheSpotForTwo) {
  struct Case {
    int32_t heading;
    int32_t state, previous;
    int32_t vx, vy;
  };
  const Case cases[] = {
      {1024 + 512, +PlayerState::COMBAT_SPRINT, +PlayerState::COMBAT_STANCE, 3620,
       3620},  // one octant: 5120 along 1536 (sin and cos 2896)
      {2048, +PlayerState::COMBAT_STANCE, +PlayerState::RUN, 0,
       0},  // two octants: the stance is entered again from the walk
      {0, +PlayerState::COMBAT_STANCE, +PlayerState::RUN, 0, 0},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    Inside(t.hero).inCombat = 1;
    t.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
    // STAND is planted here so the expected previous state shows that the input overwrote it.
    Inside(t.hero).previousState = +PlayerState::STAND;
    // 777 is a marker: the expected 3620 or 0 proves the input replaced the velocity instead of
    // leaving it.
    Inside(t.hero).velocity[0] = 777;
    HeroInput in;
    in.held = &t.heldMask;
    in.pressed = &t.pressedMask;
    in.heading = c.heading;
    in.moveInput = true;
    t.hero->CombatInput(in);
    EXPECT_EQ(Inside(t.hero).state, c.state) << c.heading;
    EXPECT_EQ(Inside(t.hero).previousState, c.previous) << c.heading;
    EXPECT_EQ(Inside(t.hero).desiredHeading, c.heading) << c.heading;
    EXPECT_EQ(Inside(t.hero).velocity[0], c.vx) << c.heading;
    EXPECT_EQ(Inside(t.hero).velocity[1], c.vy) << c.heading;
    EXPECT_EQ(t.Animation(), c.state == +PlayerState::COMBAT_SPRINT ? +HeroAnim::RUN : +HeroAnim::IDLE)
        << c.heading;
  }
}

// COMBO_1, 3 and 4 each choose an action mode and reach STAND with the weapon away after a single
// Update. COMBO_2 chooses none (ACTION_NONE) and must wait for the animation to finish.
TEST_F(CombatStateTest, ComboKeysLeaveCombatWithTheirActionMode) {
  struct Case {
    int action;
    int32_t mode;
  };
  const Case cases[] = {{GAME_ACTION_COMBO_1, ACTION_SPECIAL_SHOT},
                        {GAME_ACTION_COMBO_3, ACTION_THROWABLE_A},
                        {GAME_ACTION_COMBO_4, ACTION_THROWABLE_B},
                        {GAME_ACTION_COMBO_2, ACTION_NONE}};
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    Inside(t.hero).inCombat = 1;
    t.hero->DrawWeapon();
    Inside(t.hero).actionMode = ACTION_WEAPON;
    t.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
    t.Input(0, Keys(c.action));
    EXPECT_EQ(Inside(t.hero).state, +PlayerState::LEAVE_COMBAT) << c.action;
    EXPECT_EQ(Inside(t.hero).inCombat, 0);
    t.hero->Update();
    if (c.action == GAME_ACTION_COMBO_2) {
      // No choice: the weapon stays until late in the animation.
      EXPECT_EQ(Inside(t.hero).state, +PlayerState::LEAVE_COMBAT);
      EXPECT_EQ(t.hero->IsWeaponDrawn(), 1);
      // The bound of 30 makes a leave that never ends fail the test instead of looping forever.
      for (int i = 0; i < 30 && Inside(t.hero).state == +PlayerState::LEAVE_COMBAT; ++i) t.hero->Update();
      // An animation that ends before the time to put the weapon away leaves
      // it drawn; the next update, outside the fighting states, puts it away.
      t.hero->Update();
    }
    EXPECT_EQ(Inside(t.hero).state, +PlayerState::STAND) << c.action;
    EXPECT_EQ(t.hero->IsWeaponDrawn(), 0) << c.action;
    EXPECT_EQ(Inside(t.hero).actionMode, c.mode) << c.action;
    // Every path must also clear the pending weapon request.
    EXPECT_EQ(Inside(t.hero).weaponRequest, 0);
  }
}

// The shared s is reused for both run states, and s.In resets the state each time. COMBO_2 is
// ignored in the runs. COMBO_3 still leaves with pending choice 121 and keeps the RUN animation
// playing.
TEST_F(CombatStateTest, ComboTwoInTheRunsDoesNothing) {
  for (int32_t state : {+PlayerState::COMBAT_RUN, +PlayerState::COMBAT_SPRINT}) {
    s.In(state, +HeroAnim::RUN);
    CombatKeys(0, Keys(GAME_ACTION_COMBO_2));
    EXPECT_EQ(Inside(hero()).state, state);
    CombatKeys(0, Keys(GAME_ACTION_COMBO_3));
    EXPECT_EQ(Inside(hero()).state, +PlayerState::LEAVE_COMBAT);
    EXPECT_EQ(Inside(hero()).pendingState, 121);
    EXPECT_EQ(s.Animation(), +HeroAnim::RUN);
  }
}

// One frame holding ATTACK_2 with RIGHT only raises the guard. The same keys on the next frame
// make the dodge.
TEST_F(CombatStateTest, GuardIsEnteredFirstAndTheDodgeNeedsTheNextFrame) {
  Armed();
  const uint32_t guard = Keys(GAME_ACTION_ATTACK_2);
  CombatKeys(guard | Keys(GAME_ACTION_RIGHT), 0);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::GUARD_STANCE);
  EXPECT_EQ(s.Animation(), +HeroAnim::GUARD_RAISE);
  CombatKeys(guard | Keys(GAME_ACTION_RIGHT), 0);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::GUARD_DODGE);
  EXPECT_EQ(s.Animation(), +HeroAnim::DODGE_DOWN);  // facing +x (quadrant 1)
  // Releasing the guard key goes back to the stance.
  s.In(+PlayerState::GUARD_STANCE, +HeroAnim::GUARD_STANCE);
  CombatKeys(0, 0);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::COMBAT_STANCE);
  EXPECT_EQ(s.Animation(), +HeroAnim::GUARD_LOWER);
}

// Each row gives the dodge animation for each quadrant q of the body heading, and the heading the
// dodge snaps to. For example, RIGHT with body 1124 (q = 1) plays 356 and snaps all three headings
// to 1024. RIGHT with body 100 (q = 0) plays 353 and keeps 100.
TEST_F(CombatStateTest, TheDodgeTable) {
  struct Row {
    int key;
    int32_t animation[4];
    int32_t heading[4];  // -1: the body heading
  };
  const Row rows[] = {
      {GAME_ACTION_RIGHT, {353, 356, 354, 355}, {-1, 1024, -1, 3072}},
      {GAME_ACTION_LEFT, {354, 355, 353, 356}, {-1, 1024, -1, 3072}},
      {GAME_ACTION_UP, {355, 353, 356, 354}, {0, -1, 2048, -1}},
      {GAME_ACTION_DOWN, {356, 354, 355, 353}, {0, -1, 2048, -1}},
  };
  for (const Row& r : rows) {
    for (int q = 0; q < 4; ++q) {
      // A body heading inside the quadrant but off its axis shows which
      // heading the dodge takes.
      const int32_t body = (q * 1024 + 100) & 4095;
      s.In(+PlayerState::GUARD_STANCE, +HeroAnim::GUARD_STANCE);
      Inside(hero()).bodyHeading = Inside(hero()).desiredHeading = Inside(hero()).heading = body;
      CombatKeys(Keys(GAME_ACTION_ATTACK_2) | Keys(r.key), 0);
      const int32_t expected = r.heading[q] >= 0 ? r.heading[q] : body;
      EXPECT_EQ(Inside(hero()).state, +PlayerState::GUARD_DODGE) << r.key << " q " << q;
      EXPECT_EQ(s.Animation(), r.animation[q]) << r.key << " q " << q;
      EXPECT_EQ(Inside(hero()).bodyHeading, expected) << r.key << " q " << q;
      EXPECT_EQ(Inside(hero()).desiredHeading, expected) << r.key << " q " << q;
      EXPECT_EQ(hero().Heading(), expected) << r.key << " q " << q;
    }
  }
}

// A single ATTACK runs its move to the end within 60 updates. The hero then stands idle, yet is
// still in combat, IsCombatState accepts STAND, and the weapon stays drawn.
TEST_F(CombatStateTest, AMoveEndsStandingStillFighting) {
  Armed();
  s.Input(0, Keys(GAME_ACTION_ATTACK));
  ASSERT_EQ(Inside(hero()).state, +PlayerState::ATTACK);
  int frames = 0;
  while (Inside(hero()).state == +PlayerState::ATTACK && frames < 60) {
    hero().Update();
    ++frames;
  }
  EXPECT_EQ(Inside(hero()).state, +PlayerState::STAND);
  EXPECT_EQ(s.Animation(), +HeroAnim::IDLE);
  EXPECT_EQ(Inside(hero()).inCombat, 1);
  EXPECT_TRUE(hero().IsCombatState(Inside(hero()).state));
  EXPECT_EQ(hero().IsWeaponDrawn(), 1);
}

// All four sequence slots are -1, so the move has nothing to play and ATTACK ends on its first
// update.
TEST_F(CombatStateTest, AnEmptyMoveEndsOnItsFirstUpdate) {
  Inside(hero()).hitKind = 5;
  hero().StartSequence(-1, -1, -1, -1);
  s.In(+PlayerState::ATTACK, +HeroAnim::BOSS_FINISHER);
  hero().CombatUpdate();
  EXPECT_EQ(Inside(hero()).state, +PlayerState::STAND);
}

// In both knocked states an ATTACK press is queued only when the current hit code is 17. Queuing
// also resets the combo counter from 50 to 0; code 1 leaves both untouched. queuedAttack is
// cleared on each pass because s is shared.
TEST_F(CombatStateTest, AttackInTheKnockedStatesQueuesOnlyForCodeSeventeen) {
  for (int32_t state : {+PlayerState::KNOCKED_DOWN, +PlayerState::KNOCKED_OUT}) {
    for (int32_t code : {1, 17}) {
      s.In(state, +HeroAnim::RECOIL);
      Inside(hero()).hitKind = code;
      Inside(hero()).queuedAttack = 0;
      Inside(hero()).comboCounter = 50;
      CombatKeys(0, Keys(GAME_ACTION_ATTACK));
      EXPECT_EQ(Inside(hero()).queuedAttack, code == 17 ? 1 : 0) << state << " " << code;
      EXPECT_EQ(Inside(hero()).comboCounter, code == 17 ? 0 : 50) << state << " " << code;
    }
  }
}

// With the animation ended and the timer at 0, health 0 leads to DYING and DIE whatever the action
// mode. Otherwise the hero gets up: into the stance with the weapon mode, or to STAND with no
// mode.
TEST_F(CombatStateTest, TheEndOfTheHitStates) {
  struct Case {
    int32_t state, animation, health;
    uint8_t mode;
    int32_t endState, endAnimation;
  };
  const Case cases[] = {
      {+PlayerState::KNOCKED_OUT, +HeroAnim::KNOCKED_OUT, 100, ACTION_WEAPON, +PlayerState::COMBAT_STANCE,
       +HeroAnim::GET_UP},
      {+PlayerState::KNOCKED_OUT, +HeroAnim::KNOCKED_OUT, 100, ACTION_NONE, +PlayerState::STAND,
       +HeroAnim::GET_UP},
      {+PlayerState::KNOCKED_OUT, +HeroAnim::KNOCKED_OUT, 0, ACTION_WEAPON, +PlayerState::DYING,
       +HeroAnim::DIE},
      {+PlayerState::DAZED, +HeroAnim::DAZED, 100, ACTION_WEAPON, +PlayerState::COMBAT_STANCE,
       +HeroAnim::GET_UP},
      {+PlayerState::DAZED, +HeroAnim::DAZED, 0, ACTION_NONE, +PlayerState::DYING, +HeroAnim::DIE},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    t.In(c.state, c.animation);
    Inside(t.hero).health = c.health;
    Inside(t.hero).actionMode = c.mode;
    Inside(t.hero).stateTimer = 0;
    Inside(t.hero).animEnded = 1;
    t.hero->CombatUpdate();
    EXPECT_EQ(Inside(t.hero).state, c.endState) << c.state << " " << c.health;
    EXPECT_EQ(t.Animation(), c.endAnimation) << c.state << " " << c.health;
  }
}

// The cap of 100 stops a countdown that never ends.
TEST_F(CombatStateTest, TheDazedCountdownRunsFortyOneUpdates) {
  s.In(+PlayerState::DAZED, +HeroAnim::DAZED);
  Inside(hero()).stateTimer = 40;
  int updates = 0;
  while (Inside(hero()).state == +PlayerState::DAZED && updates < 100) {
    hero().CombatUpdate();
    ++updates;
  }
  // 40 down to 0, then below 0 on the 41st.
  EXPECT_EQ(updates, 41);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::STAND);
}

// A full Frame while holding kills the seized enemy with the long death. The enemy's health drops
// to 0, the hero moves to STEALTH_KILL and the seized pointer is cleared.
TEST_F(CombatStateTest, TheStealthHoldKillsOnTheFirstInputElseTheEnemyBreaksFree) {
  EnemyDouble* e = s.world.AddEnemy(40, 0, 0, 4);
  s.In(+PlayerState::STEALTH_HOLD, +HeroAnim::STEALTH_HOLD);
  Inside(hero()).seizedEnemy = e;
  Inside(hero()).stateTimer = 32;
  s.Frame();
  EXPECT_EQ(e->dieAnimation, +EnemyAnim::LONG_DEATH_END);
  EXPECT_EQ(Inside(e).health, 0);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::STEALTH_KILL);
  EXPECT_EQ(Inside(hero()).seizedEnemy, nullptr);

  // Not under control (no input): 32 updates of grace, then the enemy
  // breaks free with a blow of 10 health.
  CombatScenario t;
  ASSERT_EQ(t.Load(), 0);
  t.In(+PlayerState::STEALTH_HOLD, +HeroAnim::STEALTH_HOLD);
  Inside(t.hero).stateTimer = 32;
  const int32_t full = Inside(t.hero).health;
  // Update alone takes no input, so the grace timer of 32 runs out and the 33rd update breaks the
  // hold.
  for (int i = 0; i < 32; ++i) t.hero->Update();
  EXPECT_EQ(Inside(t.hero).state, +PlayerState::STEALTH_HOLD);
  EXPECT_EQ(Inside(t.hero).health, full);
  t.hero->Update();
  EXPECT_EQ(Inside(t.hero).state, +PlayerState::STEALTH_BROKEN);
  EXPECT_LT(Inside(t.hero).health, full);
}

// For both boss kinds the mash gauge picks the outcome. 3332 or below is losing, 3333 to 6666 is
// even, and 6667 or above is winning. At 10000 the hero wins into a paired ATTACK, and at 0 he
// leaps off to STAND. requested lists the state requests sent to the boss, in order.
TEST_F(CombatStateTest, TheBossStruggleFollowsTheMashGauge) {
  struct Case {
    uint32_t bossKind;
    int32_t mash;
    int32_t heroAnimation, heroState;
    int32_t bossAnimation;
    std::vector<int32_t> requested;
  };
  const Case cases[] = {
      {2048,
       3332,
       +HeroAnim::STRUGGLE_LOSING,
       +PlayerState::GRABBED_BY_BOSS,
       +Boss29Anim::HOLD_WINNING,
       {+Boss29State::HOLDING}},
      {2048,
       3333,
       +HeroAnim::STRUGGLE,
       +PlayerState::GRABBED_BY_BOSS,
       +Boss29Anim::HOLD_HERO,
       {+Boss29State::HOLDING}},
      {2048,
       6666,
       +HeroAnim::STRUGGLE,
       +PlayerState::GRABBED_BY_BOSS,
       +Boss29Anim::HOLD_HERO,
       {+Boss29State::HOLDING}},
      {2048,
       6667,
       +HeroAnim::STRUGGLE_WINNING,
       +PlayerState::GRABBED_BY_BOSS,
       +Boss29Anim::HOLD_LOSING,
       {+Boss29State::HOLDING}},
      {2048,
       10000,
       +HeroAnim::PAIRED_BEHIND,
       +PlayerState::ATTACK,
       +Boss29Anim::HOLD_BROKEN,
       {+Boss29State::HOLDING, +Boss29State::STAGGER}},
      {2048,
       0,
       +HeroAnim::LEAP_OFF,
       +PlayerState::STAND,
       +Boss29Anim::THROW_HERO,
       {+Boss29State::HOLDING, +Boss29State::HERO_THROWN}},
      {8192,
       3332,
       +HeroAnim::STRUGGLE_LOSING,
       +PlayerState::GRABBED_BY_BOSS,
       +Boss35Anim::HOLD_WINNING,
       {+Boss35State::HOLDING}},
      {8192,
       6667,
       +HeroAnim::STRUGGLE_WINNING,
       +PlayerState::GRABBED_BY_BOSS,
       +Boss35Anim::HOLD_LOSING,
       {+Boss35State::HOLDING}},
      {8192,
       10000,
       +HeroAnim::PAIRED_BEHIND,
       +PlayerState::ATTACK,
       +Boss35Anim::HIT,
       {+Boss35State::HOLDING, +Boss35State::HIT}},
      {8192,
       0,
       +HeroAnim::LEAP_OFF,
       +PlayerState::STAND,
       +Boss35Anim::THROW,
       {+Boss35State::HOLDING, +Boss35State::THROW}},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* boss = t.world.AddEnemy(100, 0, 0, c.bossKind);
    // The boss needs its own animation instance, built from the scenario's model, so that the
    // check on its animation can read it.
    Inside(*boss).anim = CreateAnimInstance(t.model);
    ASSERT_NE(boss->Anim(), nullptr);
    t.In(+PlayerState::GRABBED_BY_BOSS, +HeroAnim::LIFT);
    Inside(t.hero).holdingBoss = boss;
    t.world.mash = c.mash;
    // BossUpdate reports true in every case, the ending ones included.
    EXPECT_TRUE(t.hero->BossUpdate());
    EXPECT_EQ(t.Animation(), c.heroAnimation) << c.bossKind << " " << c.mash;
    EXPECT_EQ(Inside(t.hero).state, c.heroState) << c.bossKind << " " << c.mash;
    EXPECT_EQ(boss->Anim()->animation, c.bossAnimation) << c.bossKind << " " << c.mash;
    EXPECT_EQ(boss->requested, c.requested) << c.bossKind << " " << c.mash;
    // The prompts are cleared exactly once, and only when the struggle ends at either bound.
    const bool over = c.mash >= 10000 || c.mash <= 0;
    EXPECT_EQ(t.world.promptsCleared, over ? 1 : 0);
    if (c.mash >= 10000 && c.bossKind == 2048) EXPECT_EQ(Inside(boss).health, 0);
    if (c.mash >= 10000 && c.bossKind == 8192) EXPECT_EQ(boss->stateCountdown, 17);
    // The instance is freed and the pointer cleared before t goes out of scope, so the boss holds
    // no freed instance.
    FreeAnimInstance(boss->Anim());
    Inside(*boss).anim = nullptr;
  }
}

// Outside the fighting states, JUMP puts the weapon away and clears both the mode and the combat
// flag. BREAK_OBJECT and GUARD_IDLE keep all three.
TEST_F(CombatStateTest, OutsideTheFightTheWeaponIsPutAwayButNotInTheKeepingStates) {
  for (int32_t state : {+PlayerState::JUMP, +PlayerState::BREAK_OBJECT, +PlayerState::GUARD_IDLE}) {
    s.In(state, +HeroAnim::IDLE);
    Inside(hero()).inCombat = 1;
    hero().DrawWeapon();
    Inside(hero()).actionMode = ACTION_WEAPON;
    hero().CombatUpdate();
    const bool keeps = state != +PlayerState::JUMP;
    EXPECT_EQ(hero().IsWeaponDrawn(), keeps ? 1 : 0) << state;
    EXPECT_EQ(Inside(hero()).actionMode, keeps ? ACTION_WEAPON : ACTION_NONE) << state;
    EXPECT_EQ(Inside(hero()).inCombat, keeps ? 1 : 0) << state;
  }
}

// The seize's end starts the hold with the hero armed and in combat. The hold lasts while the grab
// target has health. At 0 he stands and the target pointer is cleared.
TEST_F(CombatStateTest, TheSeizedGrabPointIsHeldUntilItsOwnerHasNoHealth) {
  EnemyDouble* boss = s.world.AddEnemy(0, 0, -100, 0x8000);
  s.In(+PlayerState::SEIZE_GRAB_POINT, +HeroAnim::SEIZE_GRAB_POINT);
  Inside(hero()).animEnded = 1;
  hero().BossUpdate();
  EXPECT_EQ(Inside(hero()).state, +PlayerState::HOLD_GRAB_POINT);
  EXPECT_EQ(s.Animation(), +HeroAnim::HOLD_GRAB_POINT);
  EXPECT_EQ(Inside(hero()).inCombat, 1);
  EXPECT_EQ(hero().IsWeaponDrawn(), 1);
  // The target is set only after the hold starts, and the animEnded flag is lowered so later
  // updates test the health check alone.
  Inside(hero()).grabTarget = boss;
  Inside(hero()).animEnded = 0;
  hero().BossUpdate();
  EXPECT_EQ(Inside(hero()).state, +PlayerState::HOLD_GRAB_POINT);
  Inside(boss).health = 0;
  hero().BossUpdate();
  EXPECT_EQ(Inside(hero()).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(hero()).grabTarget, nullptr);
}

}  // namespace
