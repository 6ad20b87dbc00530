// The game's input: the latch of the key bits once a tick, and the bindings'
// changes and resets.
#include "core/game/game.h"
#include "core/input.h"
#include "ui/touch_tracker.h"

namespace {

// PressAction sets pauseKeyDeadline to the game time plus this whenever a press includes
// KEY_SOFT_LEFT: a press at 10000 ms gives 11500.
constexpr uint32_t kPauseKeyHoldMs = 1500;
// Bits that a reset of the bindings takes out of every default.
constexpr uint32_t kResetDroppedKeys = 0x180000;
// A row whose conflict class has this bit skips the conflict search when bound, and other rows'
// searches pass over it.
constexpr uint32_t kClassFixed = 64;
// Rows whose classes share any of these bits do not conflict: classes 2 and 2 can hold the same
// keys, classes 2 and 4 cannot.
constexpr uint32_t kClassSharing = 62;
constexpr int kConflictRows = 8;

}  // namespace

void CGame::PressAction(uint32_t bits) {
  NotePresses(bits);
  if (bits & KEY_SOFT_LEFT) pauseKeyDeadline = GameTime() + kPauseKeyHoldMs;
}

void CGame::ReleaseAction(uint32_t bits) {
  NoteReleases(bits);
  if (bits & KEY_SOFT_LEFT) pauseKeyDeadline = 0;
}

void CGame::UpdateInput() {
  TrackTouch();
  LatchKeys();
}

// The lowest bound bit: a mask of 0x2004 gives 2, and an empty mask gives 0.
int32_t CGame::GetActionKeyIndex(int32_t action) const {
  uint32_t mask = GetActionKeys(action, ControlScheme());
  for (int32_t bit = 0; bit < 32; ++bit) {
    if (mask & (1u << bit)) return bit;
  }
  return 0;
}

// conflictMode 0 binds without checks. Mode 1 returns 0, changing nothing, when one of the first
// kConflictRows rows already holds any of keys. Mode 2 takes those keys from such rows. Scheme 0
// means the current scheme.
int CGame::BindActionKeys(int32_t action, uint32_t keys, int conflictMode, int32_t scheme, int keepPadBit) {
  LiftActionRules();
  int32_t row = action & 0xFF;
  if (row >= kGameActionCount) return 0;
  if (scheme == 0) scheme = ControlScheme();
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
  // Only the first pad key the row already holds, in the listed order, is carried into the new
  // set.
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
  if (scheme == 0) scheme = ControlScheme();
  int column = SchemeColumn(scheme);
  for (auto& row : g_keyBindings) row[column] = 0;
  // JUMP has no keys of its own: it answers to UP's.
  bool jumpTakesUp = kDefaultBindings[GAME_ACTION_JUMP].keys[column] == 0;
  if (jumpTakesUp) g_keyBindings[GAME_ACTION_JUMP][column] = kDefaultBindings[GAME_ACTION_UP].keys[column];
  for (int row = 0; row < kGameActionCount; ++row) {
    // Because of this skip, JUMP keeps UP's default keys whole: neither kResetDroppedKeys nor
    // KEY_5 is taken from them.
    if (row == GAME_ACTION_JUMP && jumpTakesUp) continue;
    uint32_t keys = kDefaultBindings[row].keys[column] & ~kResetDroppedKeys;
    if (row == GAME_ACTION_UP || row == GAME_ACTION_JUMP) keys &= ~KEY_5;
    BindActionKeys(row, keys, 0, scheme, 0);
  }
}

// SchemeColumn maps 2, 1 and 8 to columns 0, 1 and 2, so every column gets its defaults.
void CGame::SetDefaultKeyBindings() {
  ResetKeyBindings(1);
  ResetKeyBindings(2);
  ResetKeyBindings(8);
}
