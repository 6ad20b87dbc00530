// Game actions and the queries on the game's latched input.
#pragma once

#include <cstdint>

enum GameAction : int32_t {
  GAME_ACTION_LEFT = 0,
  GAME_ACTION_RIGHT,
  GAME_ACTION_UP,
  GAME_ACTION_DOWN,
  GAME_ACTION_ATTACK,
  GAME_ACTION_JUMP_LEFT,
  GAME_ACTION_JUMP_RIGHT,
  GAME_ACTION_GUARD,
  GAME_ACTION_WALK,
  GAME_ACTION_JUMP,
  GAME_ACTION_SPECIAL,
  GAME_ACTION_ATTACK_2,
  GAME_ACTION_BLOCK,
  GAME_ACTION_SKIP,
  GAME_ACTION_CHANGE_WEAPON,
  GAME_ACTION_PAUSE,
  GAME_ACTION_MENU_LEFT,
  GAME_ACTION_MENU_RIGHT,
  GAME_ACTION_MENU_UP,
  GAME_ACTION_MENU_DOWN,
  GAME_ACTION_MENU_SELECT,
  GAME_ACTION_MENU_BACK,
  GAME_ACTION_COMBO_1,
  GAME_ACTION_RESERVED_23,
  GAME_ACTION_COMBO_2,
  GAME_ACTION_COMBO_3,
  GAME_ACTION_COMBO_4,
  GAME_ACTION_COUNT
};

// Key bit of the pause key (the right soft key's neighbour).
constexpr uint32_t kKeyPause = 0x20000;
// Marks a key pressed through the touch controls (and any new press).
constexpr uint32_t kKeyTouch = 0x40000000;

// The key mask of an action in a control scheme (0: the game's scheme).
uint32_t GetActionKeys(int action, int scheme);
bool IsKeyPressed(uint32_t bits);
bool IsKeyHeld(uint32_t bits);
// Any key of the action newly pressed (held) this tick.
bool IsActionPressed(int action);
bool IsActionHeld(int action);
