// The binding table, the key and action queries and the reset of the
// latch. The latched keys and the level's rules are the running game's
// (CCoreRun); without a game no key is down.
#include "core/input.h"

#include <cstring>

#include "core/core_run.h"

// One key mask per action row and scheme column; a global, so all zero until ResetKeyBindings
// fills it.
uint32_t g_keyBindings[kGameActionCount][kSchemeColumns];

// Each row gives its keys per column in SchemeColumn's order (schemes 2, 1, 8), its action and its
// conflict class for BindActionKeys.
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

// Rules 2 and 3 of a running level; checkPage adds the message-page test.
bool RuledOut(const CCoreRun& run, int32_t action, uint32_t mask, bool checkPage) {
  // While a message waits, any action other than BLOCK that shares a key with BLOCK is ruled out;
  // with checkPage, only when the message has no page. JUMP is ruled out whenever its keys share
  // one with UP's.
  uint32_t blockMask = GetActionKeys(GAME_ACTION_BLOCK, 0);
  if (action != GAME_ACTION_BLOCK && (mask & blockMask) != 0 && run.MessageWaiting() &&
      (!checkPage || !run.MessageHasPage())) {
    return true;
  }
  return action == GAME_ACTION_JUMP && (mask & GetActionKeys(GAME_ACTION_UP, 0)) != 0;
}

bool ActionPressedNow(const CCoreRun& run, int action) {
  int32_t id = action & 0xFF;
  uint32_t mask = GetActionKeys(id, 0);
  // An action carrying kActionHeldLong is answered by HeldLong alone, before any of the level's
  // rules.
  if (action & kActionHeldLong) return run.HeldLong(mask);
  if (run.ActionRulesOn()) {
    // WALK and SKIP share the right soft key.
    if (id == GAME_ACTION_WALK && !run.SoftKeyWalks()) return false;
    if (id == GAME_ACTION_SKIP && run.SoftKeyWalks()) return false;
    if (RuledOut(run, id, mask, true)) return false;
  }
  // LatchKeys adds KEY_TOUCH to every nonzero press, so it is masked out here; an action bound to
  // it would otherwise answer any press.
  return (run.Pressed() & ~KEY_TOUCH & mask) != 0;
}

bool ActionHeldNow(const CCoreRun& run, int action) {
  int32_t id = action & 0xFF;
  uint32_t mask = GetActionKeys(id, 0);
  if (action & kActionHeldLong) return run.HeldLong(mask);
  if (run.ActionRulesOn() && RuledOut(run, id, mask, false)) return false;
  return (run.Held() & ~KEY_TOUCH & mask) != 0;
}

}  // namespace

// Scheme 2 maps to column 0, scheme 8 to column 2, and every other value, 1 included, to column 1.
int SchemeColumn(int32_t scheme) {
  if (scheme == 2) return 0;
  if (scheme == 8) return 2;
  return 1;
}

uint32_t GetActionKeys(int32_t action, int32_t scheme) {
  int32_t row = action & 0xFF;
  // An id beyond the table is bound to nothing.
  if (row >= kGameActionCount) return 0;
  // Scheme 0 means the running game's scheme, or scheme 1 when no game runs.
  if (scheme == 0) {
    const CCoreRun* run = CurrentCoreRun();
    scheme = run != nullptr ? run->ControlScheme() : 1;
  }
  return g_keyBindings[row][SchemeColumn(scheme)];
}

bool IsKeyPressed(uint32_t bits) {
  const CCoreRun* run = CurrentCoreRun();
  return run != nullptr && (run->Pressed() & bits) != 0;
}
bool IsKeyHeld(uint32_t bits) {
  const CCoreRun* run = CurrentCoreRun();
  return run != nullptr && (run->Held() & bits) != 0;
}

bool IsActionPressed(int action) {
  CCoreRun* run = CurrentCoreRun();
  if (run == nullptr) return false;
  // The query that finds swallowing set calls LetActionsThrough and reports false, whatever the
  // action.
  if (run->SwallowingAction()) {
    run->LetActionsThrough();
    return false;
  }
  return ActionPressedNow(*run, action);
}
bool IsActionHeld(int action) {
  const CCoreRun* run = CurrentCoreRun();
  return run != nullptr && ActionHeldNow(*run, action);
}

// True when held has any of mask and so did the oldest history sample and
// the five newest.
bool CCoreRun::HeldLong(uint32_t mask) const {
  // Besides held, the slot at historyIndex (the next one to be overwritten, so the oldest sample)
  // and the five before it must all hold a key of mask. With historyIndex 3, that is slots 3, 2,
  // 1, 0, kKeyHistory - 1 and kKeyHistory - 2.
  if ((held & mask) == 0) return false;
  int index = historyIndex;
  for (int i = 0; i < 6; ++i) {
    if ((history[(index - i + kKeyHistory) % kKeyHistory] & mask) == 0) return false;
  }
  return true;
}

void CCoreRun::LatchKeys() {
  uint32_t presses = newPresses;
  // Keys both pressed and released since the last latch.
  uint32_t sameTick = newReleases & presses;
  // While inputBlock is positive, new presses are dropped but releases still apply; it counts down
  // once per latch, so ResetInput(3, 1) ignores presses for three latches.
  if (inputBlock > 0) presses = 0;
  // Only keys not already held count as pressed this tick.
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
  // The history is sampled at most once every kKeySampleMs, not once per tick, and without
  // KEY_TOUCH.
  if (now >= nextSample) {
    history[historyIndex] = held & ~KEY_TOUCH;
    historyIndex = (historyIndex + 1) % kKeyHistory;
    nextSample = now + kKeySampleMs;
  }
}

// Clears pressed, held and the history, and restarts the sampling one interval from now. Pending
// newPresses, newReleases and released are kept; with blockTicks above 0, the next latches drop
// those presses.
void CCoreRun::ResetInput(int blockTicks, int) {
  pressed = 0;
  held = 0;
  historyIndex = 0;
  std::memset(history, 0, sizeof history);
  inputBlock = blockTicks;
  nextSample = GameTime() + kKeySampleMs;
}
