// The hero's states and the per-frame input values the state cases read.
// Every value 0-166 is a state; the ones named here are those the hero's
// groups enter by name (the rest keep their number until their group lands).
#pragma once

#include <cstdint>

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
  ATTACK = 54,
  GUARD_STANCE = 56,
  GUARD_HIT = 57,
  KNOCKED_DOWN = 59,
  KNOCKED_OUT = 60,
  COMBAT_RUN = 67,
  GRAB_ENEMY = 89,
  GRABBED_BY_BOSS = 91,
  HOLD_GRAB_POINT = 93,
  SEIZE_GRAB_POINT = 94,
  COMBAT_SPRINT = 95,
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
  BEAM_SLIDE = 164,
  CARRIED_BY_LADY = 165,
  LAND_ON_ENEMY = 166,
};
constexpr int32_t kPlayerStateCount = 167;

constexpr int32_t operator+(PlayerState s) {
  return static_cast<int32_t>(s);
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

// The quadrant of the newly pressed direction key (LEFT 3, RIGHT 1, UP 2,
// DOWN 0, in that order of precedence), turned by the control rotation; -1
// when no direction key was pressed.
int32_t PressedQuadrant(uint32_t pressed, int32_t controlRotation);

// One frame of the body turning toward the desired heading: the midpoint of
// the two, the nearer way round; a difference of 1 or 4095 closes at once.
int32_t TurnHeading(int32_t body, int32_t desired);
