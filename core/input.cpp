// The binding table and the key and action queries. The latches and the
// level's rules are the running game's (CInputRun); without a game no key is
// down and texts keep their placeholders.
#include "core/input.h"

#include "core/core_run.h"

uint32_t g_keyBindings[kGameActionCount][kSchemeColumns];

const DefaultBinding kDefaultBindings[kGameActionCount] = {
    {{0x2004, 0x2010, 0x2100}, GAME_ACTION_LEFT, 0},
    {{0x4100, 0x4040, 0x4004}, GAME_ACTION_RIGHT, 0},
    {{0x8040, 0x8004, 0x8010}, GAME_ACTION_UP, 0},
    {{0x10010, 0x10100, 0x10040}, GAME_ACTION_DOWN, 0},
    {{0x81020, 0x81020, 0x81020}, GAME_ACTION_ATTACK, 0},
    {{0x8, 0x2, 0x80}, GAME_ACTION_JUMP_LEFT, 0},
    {{0x200, 0x8, 0x2}, GAME_ACTION_JUMP_RIGHT, 0},
    {{0x140001, 0x140001, 0x140001}, GAME_ACTION_GUARD, 0},
    {{0x40000, 0x400, 0x40000}, GAME_ACTION_WALK, 2},
    {{0, 0, 0}, GAME_ACTION_JUMP, 4},
    {{0, 0, 0}, GAME_ACTION_SPECIAL, 1},
    {{0x200000, 0x400, 0x200000}, GAME_ACTION_ATTACK_2, 1},
    {{0x1020, 0x1020, 0x1020}, GAME_ACTION_BLOCK, 64},
    {{0x40000, 0x40000, 0x40000}, GAME_ACTION_SKIP, 2},
    {{0x21020, 0x21020, 0x21020}, GAME_ACTION_CHANGE_WEAPON, 64},
    {{0x20000, 0x20000, 0x20000}, GAME_ACTION_PAUSE, 0},
    {{0x2004, 0x2010, 0x2100}, GAME_ACTION_MENU_LEFT, 0},
    {{0x4100, 0x4040, 0x4004}, GAME_ACTION_MENU_RIGHT, 0},
    {{0x8040, 0x8004, 0x8010}, GAME_ACTION_MENU_UP, 0},
    {{0x10010, 0x10100, 0x10040}, GAME_ACTION_MENU_DOWN, 0},
    {{0x21020, 0x21020, 0x21020}, GAME_ACTION_MENU_SELECT, 0},
    {{0x40000, 0x40000, 0x40000}, GAME_ACTION_MENU_BACK, 0},
    {{0x800000, 0x800000, 0x800000}, GAME_ACTION_COMBO_1, 0},
    {{0, 0, 0}, GAME_ACTION_RESERVED, 0},
    {{0x2000000, 0x2000000, 0x2000000}, GAME_ACTION_COMBO_2, 0},
    {{0x4000000, 0x4000000, 0x4000000}, GAME_ACTION_COMBO_3, 0},
    {{0x8000000, 0x8000000, 0x8000000}, GAME_ACTION_COMBO_4, 0},
};

namespace {
InputRunSource g_inputSource = nullptr;

CInputRun* CurrentInputRun() {
  return g_inputSource != nullptr ? g_inputSource() : nullptr;
}
}  // namespace

void SetInputRunSource(InputRunSource source) {
  g_inputSource = source;
}

int SchemeColumn(int32_t scheme) {
  if (scheme == 2) return 0;
  if (scheme == 8) return 2;
  return 1;
}

uint32_t GetActionKeys(int32_t action, int32_t scheme) {
  int32_t row = action & 0xFF;
  // An id beyond the table is bound to nothing.
  if (row >= kGameActionCount) return 0;
  if (scheme == 0) {
    CCoreRun* run = CurrentCoreRun();
    scheme = run != nullptr ? run->ControlScheme() : 1;
  }
  return g_keyBindings[row][SchemeColumn(scheme)];
}

bool IsKeyPressed(uint32_t bits) {
  CInputRun* run = CurrentInputRun();
  return run != nullptr && (run->PressedKeys() & bits) != 0;
}
bool IsKeyHeld(uint32_t bits) {
  CInputRun* run = CurrentInputRun();
  return run != nullptr && (run->HeldKeys() & bits) != 0;
}

bool IsActionPressed(int action) {
  if (g_swallowAction != 0) {
    g_swallowAction = 0;
    return false;
  }
  CInputRun* run = CurrentInputRun();
  return run != nullptr && run->ActionPressed(action);
}
bool IsActionHeld(int action) {
  CInputRun* run = CurrentInputRun();
  return run != nullptr && run->ActionHeld(action);
}

const char* ExpandActionKeys(const char* text, int useIcons, int dropPadBits) {
  CInputRun* run = CurrentInputRun();
  return run != nullptr ? run->ExpandActionKeys(text, useIcons, dropPadBits) : text;
}
