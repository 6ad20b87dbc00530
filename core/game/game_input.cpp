// The game's input state: the latch of the key bits once a tick, the action
// queries with their level rules, and the binding table.
#include <cstring>

#include "core/game/game.h"
#include "core/game/input_context.h"
#include "core/input.h"
#include "ui/touch_tracker.h"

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

constexpr uint32_t kPauseKeyHoldMs = 1500;
constexpr uint32_t kHistorySampleMs = 50;
constexpr int kHistorySize = 16;
// Bits that a reset of the bindings takes out of every default.
constexpr uint32_t kResetDroppedKeys = 0x180000;
constexpr uint32_t kClassFixed = 64;
constexpr uint32_t kClassSharing = 62;
constexpr int kConflictRows = 8;

int32_t CurrentScheme() {
  return g_game != nullptr ? g_game->controlScheme : 1;
}

// True when held has any of mask and so did the oldest history sample and
// the five newest.
bool HeldLong(uint32_t mask) {
  if ((g_game->held & mask) == 0) return false;
  int index = g_game->historyIndex;
  for (int i = 0; i < 6; ++i) {
    if ((g_game->history[(index - i + kHistorySize) % kHistorySize] & mask) == 0) return false;
  }
  return true;
}

// Rules 2 and 3 of a running level; checkPage adds the message-page test.
bool RuledOut(int32_t action, uint32_t mask, bool checkPage) {
  uint32_t blockMask = GetActionKeys(GAME_ACTION_BLOCK, 0);
  if (action != GAME_ACTION_BLOCK && (mask & blockMask) != 0 && g_game->messageWaiting &&
      (!checkPage || !WorldHasMessagePage())) {
    return true;
  }
  return action == GAME_ACTION_JUMP && (mask & GetActionKeys(GAME_ACTION_UP, 0)) != 0;
}

}  // namespace

int SchemeColumn(int32_t scheme) {
  if (scheme == 2) return 0;
  if (scheme == 8) return 2;
  return 1;
}

uint32_t GetActionKeys(int32_t action, int32_t scheme) {
  int32_t row = action & 0xFF;
  // An id beyond the table is bound to nothing.
  if (row >= kGameActionCount) return 0;
  if (scheme == 0) scheme = CurrentScheme();
  return g_keyBindings[row][SchemeColumn(scheme)];
}

bool IsKeyPressed(uint32_t bits) {
  return g_game != nullptr && (g_game->pressed & bits) != 0;
}
bool IsKeyHeld(uint32_t bits) {
  return g_game != nullptr && (g_game->held & bits) != 0;
}

bool IsActionPressed(int action) {
  if (g_game == nullptr) return false;
  int32_t id = action & 0xFF;
  uint32_t mask = GetActionKeys(id, 0);
  if (action & kActionHeldLong) return HeldLong(mask);
  if (g_game->actionRules) {
    // WALK and SKIP share the right soft key.
    if (id == GAME_ACTION_WALK && !g_game->softKeyWalks) return false;
    if (id == GAME_ACTION_SKIP && g_game->softKeyWalks) return false;
    if (RuledOut(id, mask, true)) return false;
  }
  return (g_game->pressed & ~KEY_TOUCH & mask) != 0;
}

bool IsActionHeld(int action) {
  if (g_game == nullptr) return false;
  int32_t id = action & 0xFF;
  uint32_t mask = GetActionKeys(id, 0);
  if (action & kActionHeldLong) return HeldLong(mask);
  if (g_game->actionRules && RuledOut(id, mask, false)) return false;
  return (g_game->held & ~KEY_TOUCH & mask) != 0;
}

void CGame::PressAction(uint32_t bits) {
  newPresses |= bits;
  if (bits & KEY_SOFT_LEFT) pauseKeyDeadline = GameTime() + kPauseKeyHoldMs;
}

void CGame::ReleaseAction(uint32_t bits) {
  newReleases |= bits;
  if (bits & KEY_SOFT_LEFT) pauseKeyDeadline = 0;
}

void CGame::ResetInput(int blockTicks, int) {
  pressed = 0;
  held = 0;
  historyIndex = 0;
  std::memset(history, 0, sizeof history);
  inputBlock = blockTicks;
  nextSample = GameTime() + kHistorySampleMs;
}

void CGame::UpdateInput() {
  g_touchTracker.Update();
  uint32_t presses = newPresses;
  uint32_t sameTick = newReleases & presses;
  if (inputBlock > 0) presses = 0;
  pressed = presses & ~held;
  if (pressed != 0) pressed |= KEY_TOUCH;
  held |= presses;
  newPresses = 0;
  // A key pressed and released before one latch is pressed in this tick and
  // released in the next.
  released = (newReleases & ~sameTick) | deferredRelease;
  held &= ~released;
  deferredRelease = 0;
  newReleases = sameTick;
  if (inputBlock > 0) --inputBlock;
  uint32_t now = GameTime();
  if (now >= nextSample) {
    history[historyIndex] = held & ~KEY_TOUCH;
    historyIndex = (historyIndex + 1) % kHistorySize;
    nextSample = now + kHistorySampleMs;
  }
}

int32_t CGame::GetActionKeyIndex(int32_t action) const {
  uint32_t mask = GetActionKeys(action, controlScheme);
  for (int32_t bit = 0; bit < 32; ++bit) {
    if (mask & (1u << bit)) return bit;
  }
  return 0;
}

int CGame::BindActionKeys(int32_t action, uint32_t keys, int conflictMode, int32_t scheme, int keepPadBit) {
  actionRules = 0;
  int32_t row = action & 0xFF;
  if (row >= kGameActionCount) return 0;
  if (scheme == 0) scheme = controlScheme;
  int column = SchemeColumn(scheme);
  uint32_t ownClass = kDefaultBindings[row].conflictClass;
  if (conflictMode != 0 && (ownClass & kClassFixed) == 0) {
    for (int other = 0; other < kConflictRows; ++other) {
      uint32_t otherClass = kDefaultBindings[other].conflictClass;
      if (other == row || (otherClass & kClassSharing & ownClass) != 0 || (otherClass & kClassFixed) != 0)
        continue;
      if ((g_keyBindings[other][column] & keys) == 0) continue;
      if (conflictMode == 1) return 0;
      if (conflictMode == 2) g_keyBindings[other][column] &= ~keys;
    }
  }
  if (keepPadBit) {
    for (uint32_t padBit : {KEY_PAD_CENTRE, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN}) {
      if (g_keyBindings[row][column] & padBit) {
        keys |= padBit;
        break;
      }
    }
  }
  g_keyBindings[row][column] = keys;
  return 1;
}

void CGame::ResetKeyBindings(int32_t scheme) {
  if (scheme == 0) scheme = controlScheme;
  int column = SchemeColumn(scheme);
  for (auto& row : g_keyBindings) row[column] = 0;
  // JUMP has no keys of its own: it answers to UP's.
  bool jumpTakesUp = kDefaultBindings[GAME_ACTION_JUMP].keys[column] == 0;
  if (jumpTakesUp) g_keyBindings[GAME_ACTION_JUMP][column] = kDefaultBindings[GAME_ACTION_UP].keys[column];
  for (int row = 0; row < kGameActionCount; ++row) {
    if (row == GAME_ACTION_JUMP && jumpTakesUp) continue;
    uint32_t keys = kDefaultBindings[row].keys[column] & ~kResetDroppedKeys;
    if (row == GAME_ACTION_UP || row == GAME_ACTION_JUMP) keys &= ~KEY_5;
    BindActionKeys(row, keys, 0, scheme, 0);
  }
}

void CGame::SetDefaultKeyBindings() {
  ResetKeyBindings(1);
  ResetKeyBindings(2);
  ResetKeyBindings(8);
}
