// Steps of the fighting states taken through the hero's own frame: the
// guard entered with a direction held, the knock-down that still moves by
// its animation on the update it starts to fall, and the stance's turn on
// the spot.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "tests/actors/hero/enemy_double.h"
#include "tests/support/character_test_access.h"

namespace {

using combat_test::CombatScenario;
using hero_test::Keys;
using hero_test::M;

// ATTACK_2 held in the stance enters the guard and ends the stance's input
// for that frame, so a side direction held at the same time neither walks
// nor dodges; the dodge comes with the next frame's input.
TEST(HeroCombatSteps, GuardWithASideDirectionHeldGuards) {
  for (int side : {GAME_ACTION_RIGHT, GAME_ACTION_LEFT}) {
    CombatScenario s;
    ASSERT_EQ(s.Load(), 0);
    Inside(s.hero).inCombat = 1;
    s.hero->DrawWeapon();
    Inside(s.hero).actionMode = ACTION_WEAPON;
    s.In(+PlayerState::COMBAT_STANCE, 0);
    const uint32_t held = Keys(GAME_ACTION_ATTACK_2) | Keys(side);
    s.Input(held, 0);
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::GUARD_STANCE) << side;
    EXPECT_EQ(s.Animation(), +HeroAnim::GUARD_RAISE) << side;
    EXPECT_EQ(Inside(s.hero).velocity[0], 0) << side;
    s.Input(held, 0);
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::GUARD_DODGE) << side;
  }
}

// Knocked down with the sequence still playing and the floor more than
// 20 cm below: he drops into the fall, and the update's root-motion step
// still moves him by the animation's root delta (800 sixteenths of a
// centimetre ahead, facing -y: 0.5 m).
TEST(HeroCombatSteps, TheKnockDownFallsAndStillTakesItsRootStep) {
  CombatScenario s;
  ASSERT_EQ(s.Load(), 0);
  s.In(+PlayerState::KNOCKED_DOWN, 202);
  s.hero->StartSequence(+HeroAnim::RECOIL, -1, -1, -1);
  Inside(*s.hero).z = 50;
  Inside(s.hero).physPos[2] = M / 2;
  s.world.floor = 0;
  Inside(*s.hero).heading = Inside(s.hero).bodyHeading = Inside(s.hero).desiredHeading = 0;
  Inside(*s.hero).rootDelta[1] = -800;
  Inside(s.hero).animEnded = 0;
  s.hero->CombatUpdate();
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::FALL);
  EXPECT_EQ(Inside(s.hero).velocity[2], -20971);
  EXPECT_EQ(Inside(s.hero).velocity[1], -32768);
  EXPECT_EQ(Inside(s.hero).rootMotionFrame, 1);
}

// In the stance, a direction held two or more octants from his facing turns
// him on the spot (the standing turn, animation 103), and the turn ends with
// his body on that direction, as it does standing; then he moves off that
// way. He faces +x and holds LEFT: well before the 49 frames after which a
// hero with no enemy near leaves the stance, he walks off along -x.
TEST(HeroCombatSteps, TheStanceTurnsOnTheSpotAndMovesOff) {
  CombatScenario s;
  ASSERT_EQ(s.Load(), 0);
  Inside(s.hero).inCombat = 1;
  s.hero->DrawWeapon();
  Inside(s.hero).actionMode = ACTION_WEAPON;
  s.In(+PlayerState::COMBAT_STANCE, 0);
  bool turning = false;
  int frames = 0;
  for (; frames < 40 && Inside(s.hero).state == +PlayerState::COMBAT_STANCE; ++frames) {
    s.Frame(Keys(GAME_ACTION_LEFT), frames == 0 ? Keys(GAME_ACTION_LEFT) : 0);
    if (s.Animation() == +HeroAnim::TURN_ON_THE_SPOT) turning = true;
  }
  EXPECT_TRUE(turning);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::COMBAT_SPRINT) << frames << " frames";
  EXPECT_EQ(Inside(s.hero).bodyHeading, 3072);
  EXPECT_LT(Inside(s.hero).velocity[0], 0);
}

}  // namespace
