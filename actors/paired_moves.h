// The paired moves of melee between the hero and an enemy. Each move has a
// kind (0 to 19) that both partners store; the attacker plays its side of the
// move and the struck one the other. An enemy that starts a move plays the
// attacker's side and the hero the victim's, or his guard's when he stands on
// guard; a blow he blocks at the strike plays his block. When the hero
// counters, the roles swap. Sequences are four animation ids played one after
// another, -1 ending the list (an empty sequence starts nothing). The moves
// are the hero's; the enemies' models hold them under the same ids, so the
// hero's names serve for both, and the enemies' own name the moves only they
// start.
#pragma once

#include <cstdint>

#include "actors/enemy_anims.h"
#include "actors/hero/hero_states.h"

constexpr int32_t kPairedMoveKinds = 20;

using PairedSequence = int32_t[4];

// What the attacker plays, by move kind.
inline constexpr PairedSequence kAttackerSequences[kPairedMoveKinds] = {
    {-1, -1, -1, -1},
    {+HeroAnim::COMBO_FIRST, +HeroAnim::COMBO_FIRST_END, -1, -1},
    {+HeroAnim::COMBO_SECOND, +HeroAnim::COMBO_SECOND_END, -1, -1},
    {+HeroAnim::COMBO_THIRD, +HeroAnim::COMBO_THIRD_END, -1, -1},
    {+HeroAnim::SPIN_ATTACK, -1, -1, -1},
    {-1, -1, -1, -1},
    {+HeroAnim::SPECIAL_FROM_FIRST, +HeroAnim::SPECIAL_FROM_FIRST_END, -1, -1},
    {+HeroAnim::SPECIAL_FROM_SECOND, +HeroAnim::SPECIAL_FROM_SECOND_END, -1, -1},
    {+HeroAnim::SWEEP_STRIKE_A, +HeroAnim::SWEEP_STRIKE_B, -1, -1},
    {+HeroAnim::KIND_NINE_MOVE, +HeroAnim::KIND_NINE_MOVE_END, -1, -1},
    {+HeroAnim::COUNTER, +HeroAnim::COUNTER_END, -1, -1},
    {+HeroAnim::COUNTER_QUICK, -1, -1, -1},
    {+HeroAnim::LYING_ATTACK, +HeroAnim::LYING_ATTACK_END, -1, -1},
    {+HeroAnim::LYING_SPECIAL, +HeroAnim::LYING_SPECIAL_END, -1, -1},
    {+HeroAnim::LYING_UP, +HeroAnim::LYING_UP_END, -1, -1},
    {+HeroAnim::LOW_STRIKE, -1, -1, -1},
    {+EnemyAnim::DUEL_FIRST_BLOW, +EnemyAnim::DUEL_SECOND_OFFER, +EnemyAnim::DUEL_SECOND_BLOW, -1},
    {+EnemyAnim::KIND_SEVENTEEN_MOVE, +EnemyAnim::TURN_AROUND, -1, -1},
    {+EnemyAnim::KIND_EIGHTEEN_MOVE, -1, -1, -1},
    {+EnemyAnim::KIND_NINETEEN_MOVE, +EnemyAnim::KIND_NINETEEN_MOVE_END, -1, -1},
};

// What the struck one plays.
inline constexpr PairedSequence kVictimSequences[kPairedMoveKinds] = {
    {-1, -1, -1, -1},
    {+HeroAnim::STRUCK_FIRST, +HeroAnim::RECOIL, -1, -1},
    {+HeroAnim::RECOIL, +HeroAnim::STRUCK_SECOND, +HeroAnim::STRUCK_SECOND_END, -1},
    {+HeroAnim::STRUCK_SECOND_END, +HeroAnim::STRUCK_THIRD, +HeroAnim::STRUCK_THIRD_END, -1},
    {+HeroAnim::GUARD_SPIN, +HeroAnim::GUARD_SPIN_END, -1, -1},
    {+HeroAnim::GUARD_SPIN_FOLLOW, +HeroAnim::GUARD_SPIN_FOLLOW_END, -1, -1},
    {+HeroAnim::RECOIL, +HeroAnim::STRUCK_SECOND, +HeroAnim::STRUCK_SPECIAL_FROM_FIRST_END, -1},
    {+HeroAnim::STRUCK_SPECIAL_FROM_SECOND_START, +HeroAnim::STRUCK_SPECIAL_FROM_SECOND, -1, -1},
    {+HeroAnim::STRUCK_SPECIAL_FROM_FIRST_END, +HeroAnim::STRUCK_SWEEP_MIDDLE, +HeroAnim::STRUCK_SWEEP, -1},
    {+HeroAnim::GUARD_SPIN_FOLLOW_END, +HeroAnim::STRUCK_KIND_NINE, -1, -1},
    {+HeroAnim::STRUCK_COUNTER, +HeroAnim::STRUCK_COUNTER_END, -1, -1},
    {+HeroAnim::STRUCK_QUICK, -1, -1, -1},
    {+HeroAnim::STRUCK_LYING_ATTACK, +HeroAnim::STRUCK_LYING_ATTACK_END, -1, -1},
    {+HeroAnim::STRUCK_ON_GROUND, +HeroAnim::STRUCK_LYING_SPECIAL_END, -1, -1},
    {+HeroAnim::STRUCK_ON_GROUND, +HeroAnim::STRUCK_LYING_UP_END, -1, -1},
    {+HeroAnim::STRUCK_LOW, -1, -1, -1},
    {-1, -1, -1, -1},
    {+HeroAnim::GUARD_FROM_GROUND, +HeroAnim::TURN_ABOUT, -1, -1},
    {+HeroAnim::STRUCK_KIND_EIGHTEEN, -1, -1, -1},
    {+HeroAnim::STRUCK_KIND_NINETEEN, +HeroAnim::STRUCK_KIND_NINETEEN_END, -1, -1},
};

// What the hero plays when the move finds him on guard.
inline constexpr PairedSequence kHeroGuardSequences[kPairedMoveKinds] = {
    {-1, -1, -1, -1},
    {+HeroAnim::GUARD_FIRST, +HeroAnim::GUARD_FIRST_END, -1, -1},
    {+HeroAnim::GUARD_FIRST_END, +HeroAnim::GUARD_SECOND, +HeroAnim::GUARD_SECOND_END, -1},
    {+HeroAnim::GUARD_SECOND_END, +HeroAnim::GUARD_THIRD, +HeroAnim::GUARD_THIRD_END, -1},
    {+HeroAnim::GUARD_SPIN, +HeroAnim::GUARD_SPIN_END, -1, -1},
    {+HeroAnim::GUARD_SPIN_FOLLOW, +HeroAnim::GUARD_SPIN_FOLLOW_END, -1, -1},
    {+HeroAnim::GUARD_FIRST_END, +HeroAnim::GUARD_SECOND, +HeroAnim::GUARD_SECOND_END, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {+HeroAnim::GUARD_FROM_GROUND, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
};

// What the hero plays when he blocks the blow at the strike.
inline constexpr PairedSequence kHeroBlockSequences[kPairedMoveKinds] = {
    {-1, -1, -1, -1},
    {+HeroAnim::GUARD_FIRST_END, -1, -1, -1},
    {+HeroAnim::GUARD_SECOND_END, -1, -1, -1},
    {-1, -1, -1, -1},
    {+HeroAnim::GUARD_SPIN_END, -1, -1, -1},
    {+HeroAnim::GUARD_SPIN_FOLLOW_END, -1, -1, -1},
    {+HeroAnim::GUARD_SECOND_END, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
};

// The health the blow of each kind takes from the hero.
inline constexpr int32_t kMoveDamage[kPairedMoveKinds] = {0,  10, 10,  15,  30,  50,  50, 50, 50, 0,
                                                          60, 60, 300, 300, 300, 300, 0,  15, 0,  60};

// The animation the hero falls with when the blow of each kind fells him
// (IDLE for the kinds that never fell him).
inline constexpr int32_t kHeroKnockoutAnimations[kPairedMoveKinds] = {
    +HeroAnim::IDLE,
    +HeroAnim::KNOCKED_OUT,
    +HeroAnim::KNOCKED_OFF_FEET,
    +HeroAnim::KNOCKED_OUT,
    +HeroAnim::KNOCKED_OUT,
    +HeroAnim::KNOCKED_OFF_FEET,
    +HeroAnim::KNOCKED_OFF_FEET,
    +HeroAnim::STRUCK_SPECIAL_FROM_SECOND,
    +HeroAnim::STRUCK_SWEEP,
    +HeroAnim::STRUCK_KIND_NINE,
    +HeroAnim::KNOCKED_OUT,
    +HeroAnim::STRUCK_QUICK,
    +HeroAnim::STRUCK_LYING_ATTACK_END,
    +HeroAnim::STRUCK_LYING_SPECIAL_END,
    +HeroAnim::STRUCK_LYING_UP_END,
    +HeroAnim::THROWN_UP,
    +HeroAnim::IDLE,
    +HeroAnim::TURN_ABOUT,
    +HeroAnim::IDLE,
    +HeroAnim::STRUCK_KIND_NINETEEN_END,
};

// The row of a move kind; kinds outside the tables read row 0 (no move).
inline int32_t PairedRow(int32_t kind) {
  return kind >= 0 && kind < kPairedMoveKinds ? kind : 0;
}
