// The hero's states and the per-frame input values the state cases read.
// Every value 0-166 is a state; every state a case, a test or a caller
// names is a member here (the spare numbers no transition enters carry a
// name only where a group of states counts them in).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/input.h"

class CGameObject;

enum class PlayerState : int32_t {
  // standing, crouching, crawling, running, bumped
  STAND = 0,
  CROUCH = 1,
  CRAWL = 2,
  RUN = 3,
  SPRINT = 4,
  BUMPED = 45,
  // step-up, jumps, wall grab and climb, falling, landing, vault, thrown up
  STEP_UP = 5,
  JUMP_TAKEOFF = 6,
  JUMP = 7,
  WALL_GRAB = 8,
  FALL = 9,
  LANDING = 10,
  WALL_CLIMB = 11,
  WALL_SLIDE = 12,
  VAULT = 13,
  THROWN_UP = 39,
  LADY_BOOST = 40,
  // beams, ledges, ladders, climbable walls (14, 19, 30 and 31 are never entered)
  STEP_ONTO = 14,
  BEAM_STUMBLE = 16,
  BEAM_BALANCE = 17,
  BEAM_WOBBLE = 18,
  LEDGE_CROUCH = 19,
  LEDGE_GRAB = 20,
  LEDGE_CLIMB = 21,
  LEDGE_LOWER = 22,
  LEDGE_SHIMMY = 23,
  LADDER_IDLE = 24,
  LADDER_CLIMB = 25,
  LADDER_MOUNT = 26,
  WALL_HOLD = 27,
  WALL_HOLD_STEP = 28,
  WALL_HOLD_LEAP = 29,
  TIMED_HANG = 30,
  TIMED_HANG_ALT = 31,
  // root motion, ropes, prop ledges, finishers, paired actions
  ROOT_MOTION_MOVE = 15,
  ROPE_SWING = 32,
  ROPE_THROW = 33,
  PROP_GRIP = 34,
  LAUNCHED = 35,
  PROP_LEDGE_CATCH = 36,
  PROP_LEDGE_HOLD = 37,
  PROP_LEDGE_THROW = 38,
  FINISHER_CLOSE = 41,
  FINISHER_LEAP = 42,
  PAIRED_ACTION = 43,
  BREAK_OBJECT = 44,
  SEQUENCE_TO_COMBAT = 46,
  THROWN_BY_ENEMY = 47,
  // combat
  COMBAT_STANCE = 48,
  LEAVE_COMBAT = 49,
  DRAW_WEAPON = 50,
  // 51 and 52 are never entered; they share SPRINT's cases.
  SPRINT_SPARE_A = 51,
  SPRINT_SPARE_B = 52,
  DRAW_TO_GUARD = 53,
  ATTACK = 54,
  PAIRED_ATTACK = 55,
  GUARD_STANCE = 56,
  GUARD_HIT = 57,
  GUARD_DODGE = 58,
  KNOCKED_DOWN = 59,
  KNOCKED_OUT = 60,
  // 61 and 62 are never entered; a hit in them is taken as in the knocks.
  HIT_SPARE_A = 61,
  HIT_SPARE_B = 62,
  DAZED = 63,
  // 64 is never entered; it shares ATTACK's input case.
  ATTACK_SPARE = 64,
  COMBAT_RUN = 67,
  STEALTH_GRAB = 68,
  STEALTH_KILL = 69,
  STEALTH_HOLD = 70,
  // Never entered; held the same as STEALTH_HOLD.
  STEALTH_HOLD_ALT = 71,
  STEALTH_BROKEN = 72,
  EXCHANGE_RECOVER = 73,
  EXCHANGE_TO_GUARD = 74,
  EXCHANGE_TURN = 75,
  DUEL_PARRY = 76,
  DUEL_STRIKE = 77,
  // The five recoveries of the duel (after 76, 77, 80, 84 and 85).
  DUEL_RECOVER = 78,
  DUEL_RECOVER_STRIKE = 79,
  DUEL_DISARM = 80,
  // The counter's three steps: 81, then 83, then 84.
  DUEL_COUNTER = 81,
  DUEL_RECOVER_DISARM = 82,
  DUEL_COUNTER_SPIN = 83,
  DUEL_COUNTER_HOLD = 84,
  DUEL_FINISH = 85,
  DUEL_RECOVER_COUNTER = 86,
  DUEL_RECOVER_FINISH = 87,
  COUNTER_WINDOW = 88,
  GRAB_ENEMY = 89,
  BOSS_STRUGGLE = 90,
  GRABBED_BY_BOSS = 91,
  BOSS_CARRIED = 92,
  HOLD_GRAB_POINT = 93,
  SEIZE_GRAB_POINT = 94,
  COMBAT_SPRINT = 95,
  // lifting, carrying and throwing props, blocks, timed objects, items
  LIFT_OBJECT = 96,
  CARRY_WALK = 97,
  CARRY_STAND = 98,
  CARRY_THROW = 99,
  BLOCK_GRAB = 100,
  BLOCK_PUSH = 101,
  BLOCK_PULL = 102,
  BLOCK_HOLD = 103,
  BLOCK_RELEASE = 104,
  // 110 is never entered; an enemy that sees him enter it would hear a noise.
  OBJECT_SPARE_110 = 110,
  // 111, 114 and 115 are never entered; the enemies count them among the
  // states in which they may attack him.
  OBJECT_SPARE_111 = 111,
  OBJECT_SPARE_114 = 114,
  OBJECT_SPARE_115 = 115,
  TIMED_CARRY_TURN = 106,
  TIMED_CARRY_STAND = 107,
  TIMED_CARRY_RUN = 108,
  TIMED_THROW = 109,
  // 123 is never entered; no input is taken in it.
  ITEM_SPARE = 123,
  ITEM_AIM = 124,
  ITEM_THROW = 125,
  ITEM_PLACE = 126,
  ITEM_PICKUP = 127,
  TIMED_PICKUP = 128,
  // 129 is never entered; it moves by its animation as the root-motion states.
  ROOT_MOTION_SPARE = 129,
  // dying and dead, the device, chest, lever and guard, carried
  DYING = 117,
  DEAD = 118,
  SCRIPT_DEAD = 119,
  DEVICE_START = 133,
  DEVICE_ACTIVE = 134,
  DEVICE_END = 135,
  CHEST_OPEN = 141,
  LEVER_USE = 143,
  GUARD_IDLE = 144,
  CARRIED_BY_LADY = 165,
  LAND_ON_ENEMY = 166,
  // poles, the slide line, blocks, climbing zones, tops, bars, the ceiling,
  // the wall jump and the rotating beam
  POLE_HOLD = 139,
  POLE_CLIMB = 140,
  SLIDE_LINE = 142,
  BLOCK_HANG = 145,
  BLOCK_SHIMMY = 146,
  BLOCK_CLIMB_UP = 147,
  BLOCK_CLIMB_DOWN = 148,
  BLOCK_STAND = 149,
  BLOCK_WALK = 150,
  // 151 is never entered; it has no input of its own.
  CLIMB_SPARE = 151,
  ZONE_CLIMB_IDLE = 152,
  ZONE_CLIMB_MOVE = 153,
  TRAP_FLOOR = 154,
  SLIDE_END_HANG = 155,
  TOP_HOLD = 156,
  TOP_CLIMB = 157,
  BAR_HANG = 158,
  BAR_CLIMB = 159,
  CEILING_MOVE = 160,
  HANG_PROP_HIT = 161,
  HANG_PROP_DROP = 162,
  WALL_JUMP = 163,
  BEAM_SLIDE = 164,
};
constexpr int32_t kPlayerStateCount = 167;

constexpr int32_t operator+(PlayerState s) {
  return static_cast<int32_t>(s);
}

// The hero's animations, by what they show (ids of the hero's model). Some
// serve more than one move; those carry a second name for it.
enum class HeroAnim : int32_t {
  // standing, turning, crouching, running
  IDLE = 0,
  IDLE_TIRED = 1,
  RUN = 2,
  STOP = 3,
  TURN_AROUND = 5,
  CROUCH_DOWN = 13,
  CROUCH = 14,
  CRAWL = 15,
  STAND_UP = 16,
  BUMP = 55,
  // the Lady's boost up starts the same way
  LADY_BOOST = BUMP,
  TURN_ON_THE_SPOT = 103,
  COMBAT_RUN = 107,
  IDLE_FIDGET_A = 160,
  IDLE_FIDGET_B = 161,
  IDLE_FIDGET_C = 162,
  RUN_SLOPE = 220,
  FOOTSTEP_WALK = 269,
  RUN_TRAP_BOOST = 352,
  RUN_AFTER_LANDING = 95,
  // drawn where he stands, without the root offset
  IN_PLACE = 346,
  // the box pulled in on one side (251-253) or the other (254-256)
  BOX_SIDE_IN_FIRST = 251,
  BOX_SIDE_IN_LAST = 253,
  BOX_OTHER_SIDE_IN_FIRST = 254,
  BOX_OTHER_SIDE_IN_LAST = 256,
  // jumps, falls and landings
  LAND_MOVING = 4,
  WALL_SLIDE = 6,
  WALL_GRAB = 7,
  WALL_JUMP = 8,
  WALL_CLIMB = 11,
  WALL_JUMP_FLIGHT = 12,
  JUMP = 17,
  JUMP_RISE = 18,
  JUMP_TOP = 19,
  LAND = 20,
  LEAP = 21,
  FAR_JUMP = 22,
  FAR_JUMP_RISE = 23,
  FAR_JUMP_TOP = 24,
  FAR_JUMP_DESCENT = 26,
  FALL_FORWARD = 27,
  FALL = 28,
  JUMP_FROM_PROP = 113,
  LEAP_OFF = 129,
  WALL_PUSH_OFF = 190,
  RUN_JUMP = 209,
  RUN_JUMP_RISE = 210,
  RUN_JUMP_TOP = 211,
  RUN_JUMP_FALL = 212,
  LAND_RUN_ON = 213,
  // the landing from high up plays the crawl
  LAND_HARD = CRAWL,
  // ledges, climbing over, vaults, ladders
  LEDGE_HANG = 30,
  CLIMB_OVER_HIGH = 32,
  CLIMB_ONTO = 33,
  CLIMB_ONTO_MID = 34,
  CLIMB_OVER_TOP = 35,
  LEDGE_CATCH = 36,
  VAULT = 67,
  VAULT_OVER = 73,
  VAULT_OVER_HIGH = 74,
  LEDGE_CLIMB_SIDE = 92,
  CLIMB_ONTO_FAR = 106,
  VAULT_SHORT = 184,
  LADDER_IDLE = 77,
  LADDER_CLIMB = 81,
  LADDER_TOP = 83,
  LEDGE_LOWER = 90,
  // blocks, climbing zones, poles, tops and bars, the ceiling
  BLOCK_HANG = 37,
  BLOCK_SHIMMY = 38,
  BLOCK_CLIMB_UP = 40,
  BLOCK_CLIMB_DOWN = 41,
  CLIMB_IDLE = 42,
  CLIMB_MOVE = 45,
  BLOCK_STAND = CLIMB_IDLE,
  POLE_GRAB = 71,
  POLE_SLIDE_END = 78,
  POLE_HOLD = 133,
  POLE_CLIMB = 134,
  TOP_CLIMB = 164,
  BAR_HANG = 165,
  BAR_HANG_CEILING = 201,
  CEILING_MOVE = 202,
  HANG_PROP_DROP = 204,
  // walls held and stepped along
  WALL_HOLD = 152,
  WALL_HOLD_STEP_A = 154,
  WALL_HOLD_STEP_B = 155,
  WALL_HOLD_UP_A = 156,
  WALL_HOLD_UP_B = 157,
  WALL_STEP_RIGHT = 158,
  WALL_STEP_LEFT = 159,
  WALL_HOLD_IDLE = 237,
  WALL_LEAP_LEFT = 244,
  WALL_LEAP_RIGHT = 245,
  // beams and the slide line: the balance sways by the lean
  BEAM_RUN = 87,
  BEAM_STAND = 88,
  BEAM_TURN = 89,
  SWAY_RIGHT = 118,
  SWAY_LEFT = 119,
  SWAY_FAR_LEFT = 120,
  SWAY_CENTRE = 121,
  SWAY_FAR_RIGHT = 122,
  SLIDE = SWAY_RIGHT,
  BEAM_WOBBLE = SWAY_FAR_LEFT,
  BEAM_STAND_ACROSS = SWAY_FAR_RIGHT,
  SLIDE_END_HANG = 180,
  BEAM_SHOT_MOVING = 382,
  BEAM_SHOT = 383,
  // props, ropes, traps, the Lady
  PROP_GRIP = 52,
  PROP_LEDGE_CATCH = 85,
  PROP_LEDGE_HOLD = 86,
  THROW_LADY = BEAM_RUN,
  ROPE_HANG = 130,
  ROPE_CLIMB_REFUSED = 131,
  ROPE_SWING_FORWARD_HIGH = 132,
  ROPE_SWING_BACK_HIGH = POLE_HOLD,
  ROPE_SWING_FORWARD = 137,
  ROPE_SWING_FORWARD_END = 138,
  ROPE_SWING_BACK = 139,
  ROPE_SWING_BACK_END = 140,
  ROPE_CLIMB_DOWN_REFUSED = POLE_CLIMB,
  ROPE_THROW = 380,
  ROPE_THROW_END = 381,
  ROPE_THROW_RUNNING = 441,
  ROPE_THROW_SPRINTING = 442,
  ROPE_LAY = 440,
  TRAP_FLOOR = 169,
  TRAP_FLOOR_SHAKE = 170,
  TRAP_FLOOR_JUMP = 171,
  TRAP_FLOOR_JUMP_AWAY = 172,
  // hurt, dying, knocked about
  HURT = 46,
  HURT_HEAVY = 47,
  DIE = 102,
  HURT_IN_AIR = 110,
  // a boss's blow on his guard throws him back the same way
  GUARD_RECOIL = HURT_IN_AIR,
  PARRIED_BY_BOSS = 98,
  // his finishing blow on the armed boss, never refused
  BOSS_FINISHER = 177,
  HURT_KNOCKED_BACK = 150,
  COLLAPSE = 178,
  THROWN_UP = 303,
  KNOCKED_OUT = 207,
  GET_UP = 272,
  DAZED_FALL = 311,
  DAZED = 312,
  // combat
  FINISHER_A = 63,
  FINISHER_B = 65,
  FINISHER_C = VAULT,
  STEALTH_HOLD = 61,
  SEIZE = 337,
  STEALTH_KILL = 338,
  STEALTH_BROKEN = 341,
  FINISHER_FLIGHT_START = 38,
  FINISHER_FLIGHT = 39,
  FINISHER_LEAP = 386,
  FINISHER_WIND_UP = 439,
  // the landing of the leap; it holds him until the world lets him go
  FINISHER_LAND = 394,
  GUARD_IDLE = 99,
  GUARD_STANCE = 101,
  // thrown off a boss, he lands in the guard stance
  THROWN_OFF_BOSS = GUARD_STANCE,
  DUEL_WINDOW = 368,
  GUARD_HIT = 374,
  GUARD_RECOVER = 375,
  // the duel's exchange with an enemy fighter: his answer to its first blow
  // (back to his guard) and to its second (cutting through and turning), and
  // its second blow landing on him (its first lands as GUARD_HIT)
  EXCHANGE_ANSWER = 369,
  EXCHANGE_ANSWER_TO_GUARD = 370,
  EXCHANGE_CUT = 371,
  EXCHANGE_CUT_TURN = 372,
  EXCHANGE_CUT_END = 373,
  EXCHANGE_STRUCK = 376,
  EXCHANGE_STRUCK_END = 377,
  // held in the grabbing creature's hand, then thrown (he lands as DAZED_FALL)
  HELD_BY_CREATURE = 310,
  THROWN_BY_CREATURE = 457,
  SHOVE_DOWN = 108,
  SHOVE_HARD = 109,
  SHOVE = 43,
  SHOVE_OTHER_SIDE = 44,
  BLOCK_WALK = SHOVE_OTHER_SIDE,
  PAIRED_FRONT = 112,
  PAIRED_BEHIND = 114,
  GRAB_ENEMY = 153,
  HOLD_GRAB_POINT = 183,
  SEIZE_GRAB_POINT = 200,
  GUARD_RAISE = 225,
  GUARD_LOWER = 226,
  SWEEP_STRIKE_A = 240,
  SWEEP_STRIKE_B = 280,
  TURN_BEHIND_ENEMY = 270,
  DUEL_PARRY = 396,
  DUEL_DISARM = 406,
  DUEL_COUNTER_SPIN = 407,
  TURN_ABOUT = 448,
  SPECIAL_SHOT_A = 215,
  SPECIAL_SHOT_B = 329,
  SPECIAL_SHOT_C = 330,
  SPECIAL_SHOT_D = 331,
  RUNNING_SHOT_A = 216,
  RUNNING_SHOT_B = 332,
  RUNNING_SHOT_C = 333,
  RUNNING_SHOT_D = 334,
  // objects: carrying, blocks, timed objects, items, chests, levers, devices
  INTERACT = 116,
  CARRY_WALK = 123,
  CHEST_OPEN = CARRY_WALK,
  CARRY_STAND = 124,
  LIFT = 125,
  BREAK_OBJECT = 126,
  CARRY_THROW = 127,
  BLOCK_PUSH = 128,
  TIMED_CARRY_STOP = 141,
  TIMED_CARRY_RUN = 142,
  TIMED_CARRY_STAND = 143,
  TIMED_THROW = WALL_HOLD,
  ITEM_SOCKET = 144,
  FOLLOWER_START = 149,
  LEVER_PULL = 151,
  HOLD_OBJECT = WALL_HOLD_STEP_B,
  BLOCK_GRAB = 273,
  BLOCK_HOLD = 274,
  BLOCK_RELEASE = 275,
  ITEM_THROW = 295,
  ITEM_AIM = 297,
  BLOCK_PULL_START = 298,
  BLOCK_STOP = 299,
  BLOCK_PULL = 300,
  TAKE_ITEM_RUNNING = 315,
  TAKE_ITEM = 345,
  DEVICE_END = 456,
  BREAK_LOW_OBJECT = 458,
  LIFT_FROM_CHEST = 459,
  TAKE_FROM_DISPENSER = 460,
  // the struggle in a boss's hold, by how it goes for him
  STRUGGLE_LOSING = CARRY_STAND,
  STRUGGLE = LIFT,
  STRUGGLE_WINNING = BREAK_OBJECT,
  // The paired moves of melee. The enemies' models hold the same moves under
  // the same ids: whoever attacks plays the attacker's side, the struck one
  // the other. His own moves by attack code: the ATTACK chain (the first two
  // share ids with climbing moves), the spin, the specials from the chain,
  // the counters, the blows on a lying or low enemy, and the move of kind 9,
  // which he never chooses.
  COMBO_FIRST = LEDGE_LOWER,
  COMBO_FIRST_END = 205,
  COMBO_SECOND = 91,
  COMBO_SECOND_END = 206,
  COMBO_THIRD = LEDGE_CLIMB_SIDE,
  COMBO_THIRD_END = 93,
  SPIN_ATTACK = BOSS_FINISHER,
  SPECIAL_FROM_FIRST = 238,
  SPECIAL_FROM_FIRST_END = 239,
  SPECIAL_FROM_SECOND = 241,
  SPECIAL_FROM_SECOND_END = 278,
  COUNTER = 229,
  COUNTER_END = 302,
  COUNTER_QUICK = 258,
  LYING_ATTACK = 284,
  LYING_ATTACK_END = 285,
  LYING_SPECIAL = 288,
  LYING_SPECIAL_END = 289,
  LYING_UP = 291,
  LYING_UP_END = 292,
  LOW_STRIKE = 243,
  KIND_NINE_MOVE = 324,
  KIND_NINE_MOVE_END = 325,
  // his special on the grabbing creature, which finishes it
  FINISH_GRABBER = 318,
  FINISH_GRABBER_END = 319,
  // the other blows of the shared moves along which the weapon trail runs
  // (LAND_RUN_ON is one of them in a fighting state)
  SWING_A = 191,
  SWING_B = 192,
  SWING_C = 193,
  SWING_D = 194,
  SWING_E = 214,
  SWING_F = 230,
  SWING_G = 231,
  SWING_H = 232,
  SWING_I = 234,
  // his guard against the enemies' moves: the ATTACK chain's three blows, the
  // spin and its follow-up, and the blow from the ground; the enemies block
  // his blows with the same moves
  GUARD_FIRST = 195,
  GUARD_FIRST_END = 196,
  GUARD_SECOND = 197,
  GUARD_SECOND_END = 198,
  GUARD_THIRD = 217,
  GUARD_THIRD_END = 218,
  GUARD_SPIN = 247,
  GUARD_SPIN_END = 259,
  GUARD_SPIN_FOLLOW = 248,
  GUARD_SPIN_FOLLOW_END = 249,
  GUARD_FROM_GROUND = 447,
  // struck: the recoil, the knock-outs of the moves that fell him (KNOCKED_OUT
  // for the lighter ones), the blow from the ground, the duel's daze
  RECOIL = CEILING_MOVE,
  KNOCKED_OFF_FEET = 208,
  STRUCK_DEATH_BLOW = 227,
  STRUCK_LOW = 246,
  STRUCK_QUICK = 257,
  STRUCK_SPECIAL_FROM_SECOND = 279,
  STRUCK_SWEEP = 281,
  STRUCK_KIND_NINE = 433,
  DAZED_END = 313,
  // struck by an enemy's paired moves, by the move (see the enemies'
  // paired-move tables): the ATTACK chain's three blows, the specials from
  // the chain, the sweep, the counter, the blows on him lying, and the moves
  // of kinds 18 and 19, which only the enemies start
  STRUCK_FIRST = BAR_HANG_CEILING,
  STRUCK_SECOND = 203,
  STRUCK_SECOND_END = HANG_PROP_DROP,
  STRUCK_THIRD = COMBO_FIRST_END,
  STRUCK_THIRD_END = COMBO_SECOND_END,
  STRUCK_SPECIAL_FROM_FIRST_END = 282,
  STRUCK_SPECIAL_FROM_SECOND_START = 242,
  STRUCK_SWEEP_MIDDLE = 250,
  STRUCK_COUNTER = 228,
  STRUCK_COUNTER_END = 233,
  STRUCK_LYING_ATTACK = 286,
  STRUCK_LYING_ATTACK_END = 287,
  STRUCK_ON_GROUND = 277,
  STRUCK_LYING_SPECIAL_END = 290,
  STRUCK_LYING_UP_END = 293,
  STRUCK_KIND_EIGHTEEN = 449,
  STRUCK_KIND_NINETEEN = 453,
  STRUCK_KIND_NINETEEN_END = 454,
  // in the grabbing creature's hand: seized, held, then thrown (DAZED_FALL)
  SEIZED_BY_GRABBER = 310,
  HELD_BY_GRABBER = 457,
  // the guard's dodges, by the direction key that picks them when he faces
  // the first quadrant
  DODGE_RIGHT = 353,
  DODGE_LEFT = 354,
  DODGE_UP = 355,
  DODGE_DOWN = 356,
  // the recoveries of the duel's moves, each ending in the guard
  DUEL_STRIKE_RECOVER = 397,
  DUEL_STRIKE_RECOVER_END = 398,
  DUEL_PARRY_RECOVER = 402,
  DUEL_PARRY_RECOVER_END = 403,
  DUEL_COUNTER_HOLD = 408,
  DUEL_FINISH_RECOVER = 409,
  DUEL_FINISH_RECOVER_END = 410,
  DUEL_DISARM_RECOVER = 416,
  DUEL_DISARM_RECOVER_END = 417,
  DUEL_COUNTER_RECOVER = 420,
  DUEL_COUNTER_RECOVER_END = 421,
};

constexpr int32_t operator+(HeroAnim a) {
  return static_cast<int32_t>(a);
}

// Whether the state s is one of the states given.
constexpr bool StateIn(int32_t s, std::initializer_list<PlayerState> states) {
  for (PlayerState one : states) {
    if (s == +one) return true;
  }
  return false;
}

// Whether the state s lies from `from` to `to`, both included.
constexpr bool StateBetween(int32_t s, PlayerState from, PlayerState to) {
  return s >= +from && s <= +to;
}

// What the steps of HandleInput before the switch hand to the state cases.
// held and pressed point at his copies of the frame's key masks, without
// the keys he took out of them (a locked jump).
struct HeroInput {
  uint32_t* held = nullptr;
  uint32_t* pressed = nullptr;
  // Set when a direction key is held (LEFT, RIGHT, their jump keys, or UP
  // where UP moves).
  bool moveInput = false;
  // The direction plus the path heading, steered, modulo 4096.
  int32_t heading = 0;
  // 0 DOWN, 1 RIGHT, 2 UP, 3 LEFT (turned by the control rotation), -1 none.
  int32_t pressedQuadrant = -1;
  bool jumpIntent = false;
  bool jumpUp = false;
  bool movingJump = false;
  bool standingJump = false;
  bool reversedJump = false;
  bool moveTest = false;
  // The enemy the jump key grabs, or null.
  CGameObject* grabTarget = nullptr;

  bool Held(int action) const { return held != nullptr && (*held & GetActionKeys(action, 0)) != 0; }
  bool Pressed(int action) const { return pressed != nullptr && (*pressed & GetActionKeys(action, 0)) != 0; }
};

// Whether JUMP answers to keys of UP, as the game's own bindings make it:
// then the level's rules rule JUMP out, and a press of those keys is the jump
// wherever the use action finds nothing to use.
bool JumpSharesUpKeys();

// The quadrant of the newly pressed direction key (LEFT 3, RIGHT 1, UP 2,
// DOWN 0, in that order of precedence), turned by the control rotation; -1
// when no direction key was pressed.
int32_t PressedQuadrant(uint32_t pressed, int32_t controlRotation);

// One frame of the body turning toward the desired heading: the midpoint of
// the two, the nearer way round; a difference of 1 or 4095 closes at once.
int32_t TurnHeading(int32_t body, int32_t desired);
