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
// held and pressed are the frame's key masks; the cases may clear bits in
// them, and later tests of the frame see the cleared masks.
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
