// The hero's fighting rules at their edges: the mark that makes the target
// choice pass over a kind-1 actor, the strike's reach on a downed enemy and
// the width of its cone, the pair spacing both ways, the codes that no enemy
// blocks, the stance's slope rule, leaving combat from a run, the turn of
// animation 448 and the 32 frames of the stealth hold.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "tests/actors/hero/enemy_double.h"
#include "tests/support/character_test_access.h"
#include "world/collision/collision_world.h"

namespace {

using combat_test::CombatScenario;
using combat_test::EnemyDouble;
using hero_test::HeroWorld;
using hero_test::Keys;
using hero_test::TargetActor;

// The hero with the weapon drawn in the stance (or another combat state).
void Armed(CombatScenario& s, int32_t state = +PlayerState::COMBAT_STANCE,
           int32_t animation = +HeroAnim::IDLE) {
  Inside(s.hero).inCombat = 1;
  s.hero->DrawWeapon();
  Inside(s.hero).actionMode = ACTION_WEAPON;
  s.In(state, animation);
}

// The combat input alone with these keys.
void CombatKeys(CombatScenario& s, uint32_t held, uint32_t pressed) {
  HeroInput in;
  s.heldMask = held;
  s.pressedMask = pressed;
  in.held = &s.heldMask;
  in.pressed = &s.pressedMask;
  in.heading = Inside(s.hero).bodyHeading;
  in.moveInput = false;
  s.hero->CombatInput(in);
}

// --- target choice -------------------------------------------------------------

// An armed actor looked at before a kind-1 actor raises the mark that makes
// the choice pass the kind-1 actor over: any of the kinds 2, 4, 8, 16, 32 and
// 1024 nearer than 400 (squared below 160000), whether or not it is in reach
// of the blow itself; a dead one, or one too high above, is dropped before
// the mark is looked at.
TEST(HeroCombatRules, TheArmedMarkPassesOverAKindOneActor) {
  struct Case {
    uint32_t kind;
    int32_t x, y, z;
    bool dead;
    bool marks;
  };
  const Case cases[] = {
      {2, 350, 0, 0, false, true},     // beyond the blow's 300, within 400
      {2, 282, 283, 0, false, true},   // 159613 < 160000
      {2, 283, 283, 0, false, false},  // 160178: not nearer than 400
      {2, 0, 400, 0, false, false},    // 160000 is not below it
      {4, 350, 0, 0, false, true},     {8, 350, 0, 0, false, true},
      {16, 350, 0, 0, false, true},    {32, 350, 0, 0, false, true},
      {1024, 350, 0, 0, false, true},  {256, 350, 0, 0, false, false},
      {2048, 350, 0, 0, false, false}, {1, 350, 0, 0, false, false},
      {2, 350, 0, 0, true, false},     // dead: skipped before the mark
      {2, 350, 0, 301, false, false},  // too high: skipped before the mark
  };
  for (const Case& c : cases) {
    HeroWorld world;
    CActorPlayer hero(&world);
    Inside(hero).heading = 1024;
    TargetActor* armed = world.AddTarget(c.x, c.y, c.z, c.kind);
    armed->dead = c.dead;
    TargetActor* plain = world.AddTarget(100, 0, 0, 1);
    CGameObject* expected = c.marks ? nullptr : plain;
    EXPECT_EQ(hero.FindTarget(0, -1, 4096), expected)
        << "kind " << c.kind << " at " << c.x << ", " << c.y << ", " << c.z;
  }
}

// --- strikes -------------------------------------------------------------------

// A blow of code 1 on its strike frame reaches 300 (squared 90000) and a
// downed enemy (AI state 67 or 66, or 20 while its countdown runs) only 200
// (squared 40000); the cone is 512 either side of the model heading.
TEST(HeroCombatRules, StrikeReachAndCone) {
  struct Case {
    int32_t ai, countdown, x, y, heading;
    bool struck;
  };
  const Case cases[] = {
      // Reach along the facing.
      {+AIState::SPAWNED, 0, 300, 0, 1024, true},
      {+AIState::SPAWNED, 0, 301, 0, 1024, false},
      {+AIState::DOWNED, 0, 200, 0, 1024, true},
      {+AIState::DOWNED, 0, 201, 0, 1024, false},
      {+AIState::STUNNED, 0, 201, 0, 1024, false},
      {+AIState::KNOCKED_DOWN, 5, 200, 0, 1024, true},
      {+AIState::KNOCKED_DOWN, 5, 201, 0, 1024, false},
      {+AIState::KNOCKED_DOWN, 0, 250, 0, 1024, true},  // the countdown is out: not downed
      // Reach by the squared distance, on the diagonal the hero faces.
      {+AIState::SPAWNED, 0, 212, 212, 1536, true},   // 89888
      {+AIState::SPAWNED, 0, 213, 213, 1536, false},  // 90738
      {+AIState::DOWNED, 0, 141, 141, 1536, true},    // 39762
      {+AIState::DOWNED, 0, 142, 142, 1536, false},   // 40328
      // The cone's edges, 512 either side of +x: 45 degrees.
      {+AIState::SPAWNED, 0, 101, -99, 1024, true},   // about 505 off
      {+AIState::SPAWNED, 0, 99, -101, 1024, false},  // about 519 off
      {+AIState::SPAWNED, 0, 101, 99, 1024, true},
      {+AIState::SPAWNED, 0, 99, 101, 1024, false},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = t.world.AddEnemy(c.x, c.y, 0, 4);
    Inside(e).aiState = c.ai;
    Inside(e).knockdownTimer = c.countdown;
    Inside(*t.hero).heading = Inside(t.hero).bodyHeading = c.heading;
    Inside(t.hero).hitKind = 1;
    t.hero->StartSequence(+HeroAnim::COMBO_FIRST, +HeroAnim::COMBO_FIRST_END, -1, -1);
    Inside(t.hero).state = +PlayerState::ATTACK;
    t.hero->Anim()->time = 8 << 10;
    t.hero->StrikeEnemies();
    EXPECT_EQ(e->blows.size(), c.struck ? 1u : 0u) << "ai " << c.ai << " at " << c.x << ", " << c.y;
  }
}

// --- pair spacing --------------------------------------------------------------

// Codes 12 to 14 keep a gap of 122 and code 17 one of 128; other codes leave
// the pair alone. Too close, the one moved is the enemy (along its heading)
// unless the enemy moves first, then the hero (along his body heading); too
// far, the other way round. Without apply nothing moves.
TEST(HeroCombatRules, ThePairIsSpacedBothWays) {
  struct Case {
    int32_t code, moveTargetFirst, apply, distance;
    int32_t heroX;  // physics, 16.16
    int32_t enemyX;
  };
  const Case cases[] = {
      {12, 0, 1, 150, 18350, 150},   // 28 too far: the hero steps in (28 cm)
      {12, 1, 1, 150, 0, 122},       // the enemy steps in along its heading
      {12, 0, 1, 100, 0, 122},       // 22 too close: the enemy backs off
      {12, 1, 1, 100, -14417, 100},  // the hero backs off 22 cm
      {12, 0, 0, 150, 0, 150},       // not applied
      {14, 0, 1, 150, 18350, 150},  {13, 0, 1, 122, 0, 122},
      {17, 0, 1, 150, 14417, 150},  // gap 128: 22 too far
      {1, 0, 1, 150, 0, 150},       // no spacing for an ordinary blow
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = t.world.AddEnemy(c.distance, 0, 0, 4);
    Inside(*e).heading = 3072;  // facing the hero
    Inside(t.hero).hitKind = c.code;
    t.hero->KeepPairDistance(e, c.moveTargetFirst, c.apply);
    EXPECT_EQ(Inside(t.hero).physPos[0], c.heroX) << c.code << " " << c.moveTargetFirst << " " << c.distance;
    EXPECT_EQ(Inside(t.hero).physPos[1], 0);
    EXPECT_EQ(e->X(), c.enemyX) << c.code << " " << c.moveTargetFirst << " " << c.distance;
    EXPECT_EQ(e->Y(), 0);
    EXPECT_EQ(Inside(t.hero).moveVelocity[0], 0);
    EXPECT_EQ(Inside(t.hero).moveVelocity[1], 0);
    EXPECT_EQ(Inside(e).moveVelocity[0], 0);
    EXPECT_EQ(Inside(e).moveVelocity[1], 0);
  }
}

// --- the block roll ------------------------------------------------------------

// An armed enemy of kind 2 that always wins its roll blocks codes 1 to 6 with
// the block table's record, and never the codes 7, 8, 12, 13, 14 (excluded)
// or 15 (straight to the placement).
TEST(HeroCombatRules, TheBlockRollSkipsItsExcludedCodes) {
  struct Case {
    int32_t state, current, comboLevel, attackKind, ai;
    int32_t code;
    int32_t blockAnimation;  // 0: no block
  };
  const Case cases[] = {
      {+PlayerState::COMBAT_STANCE, 0, -1, 1, +AIState::SPAWNED, 1, +HeroAnim::GUARD_FIRST},
      {+PlayerState::ATTACK, 1, -1, 1, +AIState::SPAWNED, 2, +HeroAnim::GUARD_FIRST_END},
      {+PlayerState::ATTACK, 2, -1, 1, +AIState::SPAWNED, 3, +HeroAnim::GUARD_SECOND_END},
      {+PlayerState::COMBAT_STANCE, 0, -1, 2, +AIState::SPAWNED, 4, +HeroAnim::GUARD_SPIN},
      {+PlayerState::ATTACK, 4, -1, 2, +AIState::SPAWNED, 5, +HeroAnim::GUARD_SPIN_FOLLOW},
      {+PlayerState::ATTACK, 1, 3, 2, +AIState::SPAWNED, 6, +HeroAnim::GUARD_FIRST_END},
      {+PlayerState::ATTACK, 2, 2, 2, +AIState::SPAWNED, 7, +HeroAnim::IDLE},
      {+PlayerState::ATTACK, 6, -1, 2, +AIState::SPAWNED, 8, +HeroAnim::IDLE},
      {+PlayerState::COMBAT_STANCE, 0, -1, 1, +AIState::STAGGER, 12, +HeroAnim::IDLE},
      {+PlayerState::COMBAT_STANCE, 0, -1, 2, +AIState::STAGGER, 13, +HeroAnim::IDLE},
      {+PlayerState::COMBAT_STANCE, 0, -1, 3, +AIState::STUNNED, 14, +HeroAnim::IDLE},
      {+PlayerState::COMBAT_STANCE, 0, -1, 1, +AIState::DOWNED, 15, +HeroAnim::IDLE},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = t.world.AddEnemy(100, 0, 0, 2);
    Inside(*e).heading = 3072;
    Inside(e).aiState = c.ai;
    e->weaponDrawn = 1;
    e->blockChance = 1000;
    t.world.roll = 0;
    t.In(c.state, 0);
    Inside(t.hero).hitKind = c.current;
    Inside(t.hero).comboLevel = c.comboLevel;
    ASSERT_EQ(t.hero->StartAttack(c.attackKind, 0), 1) << c.code;
    EXPECT_EQ(Inside(e).hitKind, c.code);
    const bool blocks = c.blockAnimation != 0;
    EXPECT_EQ(Inside(e).aiState, blocks ? 63 : c.ai) << "code " << c.code;
    EXPECT_EQ(Inside(e).sequenceAnims[0], c.blockAnimation) << "code " << c.code;
  }
}

// --- the stance ----------------------------------------------------------------

// With no hunting enemy near, a stance on a mesh slope (normal z below 63301)
// that falls away along the desired heading's compass step (normal parts
// below 5711 count as 0) leaves combat at once (pending choice 136).
TEST(HeroCombatRules, TheStanceLeavesCombatOnADownhillSlope) {
  struct Case {
    int32_t nx, ny, nz;
    int32_t desired, body;
    int32_t floorKind;
    bool hunter;
    bool leaves;
  };
  const Case cases[] = {
      {20000, 0, 62000, 1024, 1024, kHitTriangle, false, true},
      {-20000, 0, 62000, 1024, 1024, kHitTriangle, false, false},  // uphill
      {20000, 0, 63300, 1024, 1024, kHitTriangle, false, true},
      {20000, 0, 63301, 1024, 1024, kHitTriangle, false, false},  // level enough
      {5711, 0, 62000, 1024, 1024, kHitTriangle, false, true},
      {5710, 0, 62000, 1024, 1024, kHitTriangle, false, false},  // within the dead zone
      {0, 20000, 62000, 1024, 1024, kHitTriangle, false, false},
      {0, 20000, 62000, 2048, 2048, kHitTriangle, false, true},
      {0, 20000, 62000, 1536, 1024, kHitTriangle, false, true},   // the diagonal step (1, 1)
      {20000, 0, 62000, 1024, 3072, kHitTriangle, false, true},   // the desired heading counts
      {20000, 0, 62000, 3072, 1024, kHitTriangle, false, false},  // not the body's
      {20000, 0, 62000, 1024, 1024, kHitBox, false, false},       // not the mesh
      {20000, 0, 62000, 1024, 1024, kHitTriangle, true, false},   // a hunter near
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    if (c.hunter) t.world.AddEnemy(500, 0, 0, 4)->hunting = true;
    Armed(t);
    CollisionTriangle slope = hero_test::SlopeWithNormal(c.nx, c.ny, c.nz);
    Inside(t.hero).floorKind = c.floorKind;
    Inside(t.hero).floorTriangle = &slope;
    Inside(t.hero).desiredHeading = c.desired;
    Inside(t.hero).bodyHeading = c.body;
    t.hero->CombatUpdate();
    EXPECT_EQ(Inside(t.hero).state, c.leaves ? 49 : 48)
        << c.nx << " " << c.ny << " " << c.nz << " " << c.desired;
    if (!c.leaves) continue;
    EXPECT_EQ(Inside(t.hero).pendingState, 136);
    EXPECT_EQ(Inside(t.hero).inCombat, 0);
    EXPECT_EQ(t.Animation(), +HeroAnim::IDLE);
    // The pending choice puts the weapon away on the next update.
    Inside(t.hero).floorTriangle = nullptr;
    t.hero->CombatUpdate();
    EXPECT_EQ(Inside(t.hero).state, +PlayerState::STAND);
    EXPECT_EQ(t.hero->IsWeaponDrawn(), 0);
  }
}

// Leaving combat from the combat run keeps the hero running: SPRINT at 0.32 m
// a frame along his body heading, the weapon away and the chosen item mode;
// from the stance he stands.
TEST(HeroCombatRules, LeavingCombatFromARunKeepsRunning) {
  struct Case {
    int32_t state, animation, body;
    int32_t endState;
    int32_t vx, vy;
  };
  const Case cases[] = {
      {+PlayerState::COMBAT_SPRINT, +HeroAnim::RUN, 1024, +PlayerState::SPRINT, 20971, 0},
      {+PlayerState::COMBAT_RUN, +HeroAnim::COMBAT_RUN, 2048, +PlayerState::SPRINT, 0,
       20971},  // the leave plays the run animation 2
      {+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE, 1024, +PlayerState::STAND, 0, 0},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    Armed(t, c.state, c.animation);
    Inside(t.hero).bodyHeading = Inside(t.hero).desiredHeading = Inside(*t.hero).heading = c.body;
    Inside(t.hero).velocity[0] = 1000;
    Inside(t.hero).velocity[1] = 1000;
    CombatKeys(t, 0, Keys(GAME_ACTION_COMBO_3));
    ASSERT_EQ(Inside(t.hero).state, +PlayerState::LEAVE_COMBAT) << c.state;
    EXPECT_EQ(Inside(t.hero).pendingState, 121);
    t.hero->CombatUpdate();
    EXPECT_EQ(Inside(t.hero).state, c.endState) << c.state;
    EXPECT_EQ(Inside(t.hero).velocity[0], c.vx) << c.state;
    EXPECT_EQ(Inside(t.hero).velocity[1], c.vy) << c.state;
    EXPECT_EQ(Inside(t.hero).velocity[2], 0);
    EXPECT_EQ(t.hero->IsWeaponDrawn(), 0);
    EXPECT_EQ(Inside(t.hero).actionMode, ACTION_THROWABLE_A);
    if (c.endState == +PlayerState::SPRINT) EXPECT_EQ(t.Animation(), +HeroAnim::RUN);
  }
}

// --- hit states ----------------------------------------------------------------

// The knocked-down state ends with its sequence; when the last animation was
// 448 the hero has been turned about, and all three headings lose 2048.
TEST(HeroCombatRules, AnimationFourFortyEightTurnsTheHeroAbout) {
  struct Case {
    int32_t animation;
    uint8_t mode;
    int32_t endState, endAnimation;
    bool turned;
  };
  const Case cases[] = {
      {+HeroAnim::TURN_ABOUT, ACTION_WEAPON, +PlayerState::COMBAT_STANCE, +HeroAnim::IDLE, true},
      {+HeroAnim::TURN_ABOUT, ACTION_NONE, +PlayerState::STAND, +HeroAnim::IDLE, true},
      {+HeroAnim::RECOIL, ACTION_WEAPON, +PlayerState::COMBAT_STANCE, +HeroAnim::IDLE, false},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    Inside(t.hero).state = +PlayerState::KNOCKED_DOWN;
    t.hero->StartSequence(c.animation, -1, -1, -1);
    Inside(t.hero).actionMode = c.mode;
    Inside(*t.hero).heading = 1000;
    Inside(t.hero).bodyHeading = 1024;
    Inside(t.hero).desiredHeading = 1100;
    Inside(t.hero).animEnded = 1;
    t.hero->CombatUpdate();
    EXPECT_EQ(Inside(t.hero).state, c.endState) << c.animation;
    EXPECT_EQ(t.Animation(), c.endAnimation) << c.animation;
    EXPECT_EQ(t.hero->Heading(), c.turned ? 3048 : 1000) << c.animation;
    EXPECT_EQ(Inside(t.hero).bodyHeading, c.turned ? 3072 : 1024) << c.animation;
    EXPECT_EQ(Inside(t.hero).desiredHeading, c.turned ? 3148 : 1100) << c.animation;
  }
}

// --- the stealth hold ----------------------------------------------------------

// The seizure's end starts the hold with animation 61 and 32 frames of grace:
// a hero who takes no input holds the enemy for 32 updates and is hurt on the
// 33rd, which breaks the hold.
TEST(HeroCombatRules, TheStealthHoldGivesThirtyTwoFrames) {
  CombatScenario s;
  ASSERT_EQ(s.Load(), 0);
  s.In(+PlayerState::STEALTH_GRAB, +HeroAnim::SEIZE);
  Inside(s.hero).animEnded = 1;
  s.hero->CombatUpdate();
  ASSERT_EQ(Inside(s.hero).state, +PlayerState::STEALTH_HOLD);
  EXPECT_EQ(s.Animation(), +HeroAnim::STEALTH_HOLD);
  EXPECT_EQ(Inside(s.hero).stateTimer, 32);
  Inside(s.hero).animEnded = 0;
  const int32_t full = Inside(s.hero).health;
  for (int i = 0; i < 32; ++i) {
    s.hero->CombatUpdate();
    ASSERT_EQ(Inside(s.hero).state, +PlayerState::STEALTH_HOLD) << "update " << i + 1;
    ASSERT_EQ(Inside(s.hero).health, full) << "update " << i + 1;
  }
  s.hero->CombatUpdate();
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::STEALTH_BROKEN);
  EXPECT_EQ(s.Animation(), +HeroAnim::STEALTH_BROKEN);
  EXPECT_LT(Inside(s.hero).health, full);
}

}  // namespace
