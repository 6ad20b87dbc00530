#pragma once
// The enemies' animations (ids of their models), one enum per family. They
// live below the characters because the hero's paired moves and struggles
// play and read them too.

#include <cstdint>

// The humanoid enemies' animations, by what they show (ids of their models),
// with those of the prowling and grabbing creatures that share the brains.
enum class EnemyAnim : int32_t {
  IDLE = 0,
  RUN = 2,
  TURN = 4,
  CLIMB = 11,
  JUMP = 17,
  JUMP_RISE = 18,
  JUMP_TOP = 19,
  LAND = 20,
  FALL = 28,
  PULL_UP = 30,
  CLIMB_FINISH = 32,
  HANG = 81,
  HANG_OVER = 83,
  BOX_WALK = 89,
  // the lantern carrier's flame burns in these two
  LANTERN_A = 31,
  LANTERN_B = 58,
  // held frozen in place
  FROZEN_A = 40,
  FROZEN_B = 41,
  HIT = 46,
  KNOCKED_DOWN = 52,
  TAUNT = 56,
  TAUNT_B = 57,
  HELD_DROPPED = 62,
  DEATH = 64,
  SPIN = 67,
  KNOCKED_OVER = 72,
  THROW = 93,
  DRAW_WEAPON = 99,
  ARMED_IDLE = 101,
  THROWN_DOWN = 113,
  THROWN_DOWN_LIE = 117,
  BOW_RAISE = 160,
  BOW_AIM = 161,
  BOW_LOWER = 162,
  BOW_RELOAD_END = 168,
  SHOOT = 169,
  FALL_OFF = 207,
  ALERT = 221,
  ALERT_HOLD = 222,
  ALERT_END = 223,
  GUARD_IDLE = 225,
  DEATH_BLOW = 227,
  GET_UP = 272,
  STUN = 277,
  THROWN_UP = 303,
  BRUTE_MOVE = 316,
  THROW_AT_TARGET = 329,
  HEAVY_THROW = 330,
  LONG_DEATH = 339,
  LONG_DEATH_END = 340,
  RECOVER = 342,
  GRAB = 347,
  GRAB_END = 348,
  ELITE_MOVE = 389,
  ELITE_IDLE = 432,
  TURN_AROUND = 446,
  // the duel
  DUEL_FIRST_BLOW = 361,
  DUEL_SECOND_OFFER = 362,
  DUEL_SECOND_BLOW = 363,
  DUEL_BEATEN_END = 364,
  DUEL_STAGGER = 365,
  DUEL_DAZED = 366,
  DUEL_DAZE_END = 367,
  DUEL_STRIKE_BACK = 404,
  DUEL_STRIKE_BACK_END = 405,
  DUEL_CUT_THROUGH = 424,
  DUEL_CUT_END = 425,
  // the hero's blows on the fighter: parried, a wound, disarmed and getting
  // over it, a counter that turns it, the reeling before it strikes back,
  // and the last wound's fall
  DUEL_PARRIED = 399,
  DUEL_WOUNDED = 400,
  DUEL_WOUNDED_END = 401,
  DUEL_DISARMED = 411,
  DUEL_DISARMED_RECOVER = 418,
  DUEL_DISARMED_RECOVER_END = 419,
  DUEL_COUNTERED = 412,
  DUEL_COUNTERED_TURN = 413,
  DUEL_FALL = 414,
  DUEL_FALL_END = 415,
  DUEL_REELING = 422,
  DUEL_REELING_END = 423,
  // the prowling creature
  CREATURE_ROAR_START = 260,
  CREATURE_ROAR = 261,
  CREATURE_REST = 262,
  CREATURE_STRIKE = 263,
  CREATURE_TURN = 264,
  CREATURE_KICK = 265,
  CREATURE_WAIT = 283,
  // struck by the hero's special blow after its strike
  CREATURE_STRUCK = 271,
  // the grabbing creature
  GRABBER_THROW = 306,
  GRABBER_THROW_END = 307,
  GRABBER_SWAT = 308,
  GRABBER_SWAT_END = 309,
  GRABBER_STAMP = 317,
  GRABBER_FINISHED = 320,
  GRABBER_FINISHED_END = 321,
  GRABBER_GRAB = 322,
  GRABBER_MISS_END = 323,
  GRABBER_REST = 326,
  GRABBER_STAMP_AGAIN = 335,
  GRABBER_STAMP_END = 336,
  // what the hero's moves make of them: the recoil, swept off the feet, the
  // two other deaths of his close finisher, thrown down from behind, and the
  // prowling creature's block
  RECOIL = 202,
  SWEPT_OFF_FEET = 208,
  DEATH_FINISHED_B = 66,
  DEATH_FINISHED_C = 68,
  THROWN_DOWN_FROM_BEHIND = 115,
  CREATURE_BLOCK = 266,
  CREATURE_BLOCK_END = 267,
  // the hero double's move that a sound goes with from start to end (it
  // plays the hero's moves under the hero's ids; the hero never plays this)
  DOUBLE_SOUNDED = 79,
  // the moves of kinds 17 to 19 of the paired moves, which only the
  // enemies start (kind 17 ends in TURN_AROUND)
  KIND_SEVENTEEN_MOVE = 445,
  KIND_EIGHTEEN_MOVE = 450,
  KIND_NINETEEN_MOVE = 451,
  KIND_NINETEEN_MOVE_END = 452,
  // the other moves of a fight and of the duel in which a drop below makes
  // it fall off; nothing in the code starts them
  FIGHT_MOVE_A = 200,
  FIGHT_MOVE_B = 209,
  FIGHT_MOVE_C = 350,
  DUEL_MOVE_A = 403,
  DUEL_MOVE_B = 417,
  DUEL_MOVE_C = 421,
};

constexpr int32_t operator+(EnemyAnim a) {
  return static_cast<int32_t>(a);
}

// Boss 29's own animations.
enum class Boss29Anim : int32_t {
  IDLE = 0,
  WALK = 1,
  STAGGER = 6,
  COLLAPSE = 10,
  DEFEATED = 11,
  RECOVER = 12,
  HOLD_HERO = 16,
  THROW_HIGH = 20,  // a throw the hero's guard stops
  THROW_LOW = 21,
  STRIKE = 22,
  GRABBED = 23,
  PARRY = 24,
  STAGGERED = 25,
  CATCH_HIGH = 26,
  CATCH_LOW = 27,
  WIND_UP = 28,
  HELD = 29,
  // the hero's struggle in its hold, by how it goes for the boss; its throw
  // of him, and the hold broken
  HOLD_WINNING = 15,
  HOLD_LOSING = 17,
  THROW_HERO = 19,
  HOLD_BROKEN = 31,
};

constexpr int32_t operator+(Boss29Anim a) {
  return static_cast<int32_t>(a);
}

// Boss 35's own animations.
enum class Boss35Anim : int32_t {
  IDLE = 0,
  APPROACH = 1,
  STRIKE = 2,
  WALK = 3,
  HIT = 4,
  DYING = 5,
  DEAD = 6,
  MISSED = 7,
  OPEN = 8,
  THROW = 9,
  REAPPEAR = 10,
  HOLD_HERO = 12,
  SUMMON = 14,
  SUMMON_RECOVERY = 15,
  // the hero's struggle in its hold, by how it goes for the boss
  HOLD_WINNING = 11,
  HOLD_LOSING = 13,
};

constexpr int32_t operator+(Boss35Anim a) {
  return static_cast<int32_t>(a);
}

// Boss 38's animations, which are its states (bossState follows them).
enum class Boss38Anim : int32_t {
  IDLE = 0,
  WALK = 1,
  THROW = 3,
  REST = 5,
  DYING = 7,
  RECOVER = 8,
  STRIKE = 9,
  HEAVY_STRIKE = 10,
  STAGGER = 12,
  STUNNED = 13,
  WRESTLE = 14,
  TRAPPED = 15,
};
constexpr int32_t operator+(Boss38Anim a) {
  return static_cast<int32_t>(a);
}
