#pragma once
// The enemies' states that the hero sets or asks for: the common enemies' and
// creatures' AIState, and the states of the two bosses whose holds the hero
// struggles in. They live below the characters because the hero's paired
// moves, duel blows and struggles drive them.

#include <cstdint>

// What the enemy is doing; its update carries the state out frame by frame.
enum class AIState : int32_t {
  SPAWNED = 0,
  IDLE = 1,
  TIMED_ANIMATION = 2,
  PLAY_ANIMATION = 3,
  ANIMATION_QUEUE = 4,
  WALK = 5,
  RUN = 6,
  WALK_ON_BOX = 7,
  FACE_POINT = 8,
  ALERTED = 9,
  JUMP = 10,
  AIRBORNE = 11,
  LANDING = 12,
  // dying and dead (13 to 18)
  DEATH_BLOW = 13,
  DYING = 14,
  DEAD_WAITING = 15,
  DEAD = 16,
  REMOVED = 17,
  DEAD_NO_DROP = 18,
  HIT = 19,
  KNOCKED_DOWN = 20,
  TAUNT = 21,
  FALL_OFF = 22,
  FALL_OFF_LANDING = 23,
  FACE_PLAYER = 24,
  CLIMB_UP = 25,
  CLIMB_PULL_UP = 27,
  CLIMB_FINISH = 29,
  // climbing and hanging: 25 to 30 and 33 to 36
  CLIMB_LAST = 30,
  THROWN_DOWN = 31,
  HANG_FIRST = 33,
  HANG = 34,
  HANG_CLIMB_OVER = 35,
  HANG_LAST = 36,
  THROW = 37,
  DUEL_AWAIT = 38,
  // the creatures of the prowling and grabbing brains
  CREATURE_ROAR = 39,
  CREATURE_ROAR_END = 40,
  // the prowling creature's strike, played by its brain
  CREATURE_STRIKE = 41,
  CREATURE_AFTER_STRIKE = 42,
  CREATURE_KICK = 43,
  CREATURE_STRUCK = 44,
  GRAB_AWAIT = 45,
  // the grabbing creature's actions, played by its brain: stamping, seizing
  // the hero, a missed grab, the throw, the swat, and being finished
  GRAB_STAMP = 46,
  GRAB_SEIZE = 47,
  GRAB_MISSED = 48,
  GRAB_THROW = 49,
  GRAB_SWAT = 50,
  GRAB_FINISHED = 51,
  BOW_AIM = 53,
  BOW_RAISE = 54,
  BOW_LOWER = 55,
  BOW_SHOOT = 56,
  BOW_RELOAD = 57,
  // fight states (58 to 71)
  DRAW_WEAPON = 58,
  SHEATHE_WEAPON = 59,
  ATTACK = 60,
  ATTACK_2 = 61,
  BLOCK = 63,
  RECOIL = 64,
  STAGGER = 65,
  STUNNED = 66,
  DOWNED = 67,
  LAUNCHED = 68,
  FIGHT_LAST = 71,
  HELD = 72,
  HELD_DROPPED = 73,
  RECOVER = 74,
  WAIT_FINISHER = 75,
  GRAB_ATTACK = 77,
  TRANSFORM = 78,
  // the duel: the exchange, the fighter beaten and dazed, the hero's blows on it
  DUEL_FIRST_WINDOW = 79,
  DUEL_SECOND_OFFER = 80,
  DUEL_SECOND_WINDOW = 81,
  DUEL_CUT_THROUGH = 82,
  DUEL_CUT_END = 83,
  DUEL_BEATEN = 84,
  DUEL_STAGGER = 85,
  DUEL_DAZED = 86,
  DUEL_DAZE_END = 87,
  DUEL_PARRIED = 88,
  DUEL_STRUCK = 89,
  DUEL_STRIKE_BACK = 91,
  DUEL_STRIKE_BACK_END = 92,
  DUEL_STRUCK_END = 93,
  DUEL_DISARMED = 94,
  DUEL_COUNTERED = 95,
  DUEL_COUNTERED_TURN = 98,
  DUEL_REELING = 99,
  DUEL_FINISHED = 100,
  DUEL_REELING_END = 102,
  DUEL_FALLING = 103,
  AWAIT_TARGET = 104,
  THROW_AT_TARGET = 105,
  THROW_PROP = 106,
  BECOME_SOLDIER = 107,
  SHOOT_AIM_POINT = 108,
  TIMED_HOLD = 109,
};

constexpr int32_t operator+(AIState s) {
  return static_cast<int32_t>(s);
}

// Boss 29's states (bossState): the armed duellist.
enum class Boss29State : int32_t {
  GUARD = 2,
  WALK = 3,
  RUN = 4,
  DECIDE = 5,
  WIND_UP = 6,
  STRIKE = 7,
  THROW = 8,
  WAIT_WEAPON = 9,  // the weapon flies and comes back
  HOLDING = 10,     // holds the hero; his struggle drives it
  HERO_THROWN = 11,
  STAGGER = 13,
  STAGGERED = 14,
  DEFEATED = 15,
  GRABBED = 19,  // the hero grabbed it
  COLLAPSE = 20,
  RECOVER = 22,
  PARRY = 24,
  HELD = 25,  // the hero holds it at his grab point
};
constexpr int32_t operator+(Boss29State s) {
  return static_cast<int32_t>(s);
}

// Boss 35's states (bossState): the boss with the crusher.
enum class Boss35State : int32_t {
  IDLE = 0,
  SUMMON = 1,           // calls the crusher down
  SUMMON_RECOVERY = 2,  // after the call
  APPROACH = 6,         // starts toward the hero
  STRIKE = 7,
  MISSED = 8,  // the strike found nobody
  OPEN = 9,    // recovers: a blow now makes it grab the hero
  DAZED = 10,  // recovers from a hit: blows are taken
  THROW = 11,  // throws its weapon
  REAPPEAR = 12,
  HIDDEN = 13,  // away while the weapon flies
  WALK = 14,
  HOLDING = 15,  // holds the hero; his struggle drives it
  HIT = 16,
  DYING = 17,
  DEAD = 18,
};
constexpr int32_t operator+(Boss35State s) {
  return static_cast<int32_t>(s);
}
