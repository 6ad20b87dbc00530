// The game's input state: the latch of the key bits once a tick, the action
// queries with their level rules, and the bindings' changes and resets.
#include <cstring>

#include "core/game/game.h"
#include "core/game/input_context.h"
#include "core/input.h"
#include "ui/touch_tracker.h"

namespace {

constexpr uint32_t kPauseKeyHoldMs = 1500;
constexpr uint32_t kHistorySampleMs = 50;
constexpr int kHistorySize = 16;
// Bits that a reset of the bindings takes out of every default.
constexpr uint32_t kResetDroppedKeys = 0x180000;
constexpr uint32_t kClassFixed = 64;
constexpr uint32_t kClassSharing = 62;
constexpr int kConflictRows = 8;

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

bool ActionPressedNow(int action) {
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

bool ActionHeldNow(int action) {
  int32_t id = action & 0xFF;
  uint32_t mask = GetActionKeys(id, 0);
  if (action & kActionHeldLong) return HeldLong(mask);
  if (g_game->actionRules && RuledOut(id, mask, false)) return false;
  return (g_game->held & ~KEY_TOUCH & mask) != 0;
}

// The key and action queries of the base code read the running game.
class CGameInputRun final : public CInputRun {
 public:
  uint32_t PressedKeys() const override { return g_game->pressed; }
  uint32_t HeldKeys() const override { return g_game->held; }
  bool ActionPressed(int action) override { return ActionPressedNow(action); }
  bool ActionHeld(int action) override { return ActionHeldNow(action); }
  const char* ExpandActionKeys(const char* text, int useIcons, int dropPadBits) override {
    return ExpandGameActionKeys(text, useIcons, dropPadBits);
  }
};

}  // namespace

CInputRun* RunningGameInput() {
  static CGameInputRun run;
  return g_game != nullptr ? &run : nullptr;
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
