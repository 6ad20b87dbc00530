// Input latch and action queries. Stand-in: key rebinding with conflict
// classes and the key-name texts come with the key binding menus.
#include "core/input.h"

#include <cstring>

#include "core/game.h"
#include "core/touch_tracker.h"
#include "world/world.h"

namespace {

// Default masks for columns 0, 1 and 2.
constexpr uint32_t kDefaultKeys[GAME_ACTION_COUNT][3] = {
    {0x2004, 0x2010, 0x2100},       {0x4100, 0x4040, 0x4004},       {0x8040, 0x8004, 0x8010},
    {0x10010, 0x10100, 0x10040},    {0x81020, 0x81020, 0x81020},    {0x8, 0x2, 0x80},
    {0x200, 0x8, 0x2},              {0x140001, 0x140001, 0x140001}, {0x40000, 0x400, 0x40000},
    {0, 0, 0},                      {0, 0, 0},                      {0x200000, 0x400, 0x200000},
    {0x1020, 0x1020, 0x1020},       {0x40000, 0x40000, 0x40000},    {0x21020, 0x21020, 0x21020},
    {0x20000, 0x20000, 0x20000},    {0x2004, 0x2010, 0x2100},       {0x4100, 0x4040, 0x4004},
    {0x8040, 0x8004, 0x8010},       {0x10010, 0x10100, 0x10040},    {0x21020, 0x21020, 0x21020},
    {0x40000, 0x40000, 0x40000},    {0x800000, 0x800000, 0x800000}, {0, 0, 0},
    {0x2000000, 0x2000000, 0x2000000}, {0x4000000, 0x4000000, 0x4000000}, {0x8000000, 0x8000000, 0x8000000},
};

uint32_t g_keyBindings[GAME_ACTION_COUNT][3];

int ColumnOf(int scheme) {
  if (scheme == 0 && g_game != nullptr) scheme = g_game->controlScheme;
  return scheme == 2 ? 0 : scheme == 8 ? 2 : 1;
}

void ResetKeyBindings(int scheme) {
  const int column = ColumnOf(scheme);
  for (auto& row : g_keyBindings) row[column] = 0;
  const bool jumpFromUp = kDefaultKeys[GAME_ACTION_JUMP][column] == 0;
  if (jumpFromUp) g_keyBindings[GAME_ACTION_JUMP][column] = kDefaultKeys[GAME_ACTION_UP][column];
  for (int action = 0; action < GAME_ACTION_COUNT; ++action) {
    if (action == GAME_ACTION_JUMP && jumpFromUp) continue;
    uint32_t keys = kDefaultKeys[action][column] & ~0x180000u;
    if (action == GAME_ACTION_UP || action == GAME_ACTION_JUMP) keys &= ~0x20u;
    g_keyBindings[action][column] = keys;
  }
}

// Six history samples, the oldest first then stepping back through the five
// newest, all hold a key of the mask.
bool HeldForAWhile(const CGame& game, uint32_t mask) {
  if ((game.held & mask) == 0) return false;
  int index = game.historyIndex;
  for (int n = 0; n < 6; ++n) {
    if ((game.history[index & 15] & mask) == 0) return false;
    index = (index + 15) & 15;
  }
  return true;
}

bool RuledOut(const CGame& game, int action, uint32_t mask, bool pressedQuery) {
  if (!game.actionRules) return false;
  if (pressedQuery) {
    if (action == GAME_ACTION_WALK && !game.softKeyWalks) return true;
    if (action == GAME_ACTION_SKIP && game.softKeyWalks) return true;
  }
  if (action != GAME_ACTION_BLOCK && (mask & GetActionKeys(GAME_ACTION_BLOCK, 0)) && game.messageWaiting &&
      !(pressedQuery && game.world != nullptr && game.world->HasMessagePage()))
    return true;
  if (action == GAME_ACTION_JUMP && (mask & GetActionKeys(GAME_ACTION_UP, 0))) return true;
  return false;
}

bool ActionQuery(int action, bool pressedQuery) {
  if (g_game == nullptr) return false;
  const CGame& game = *g_game;
  const uint32_t mask = GetActionKeys(action, 0);
  if (action & 0x100) return HeldForAWhile(game, mask);
  if (RuledOut(game, action & 0xFF, mask, pressedQuery)) return false;
  return ((pressedQuery ? game.pressed : game.held) & mask & ~kKeyTouch) != 0;
}

}  // namespace

uint32_t GetActionKeys(int action, int scheme) {
  const int row = action & 0xFF;
  if (row >= GAME_ACTION_COUNT) return 0;
  return g_keyBindings[row][ColumnOf(scheme)];
}

bool IsKeyPressed(uint32_t bits) { return g_game != nullptr && (g_game->pressed & bits) != 0; }
bool IsKeyHeld(uint32_t bits) { return g_game != nullptr && (g_game->held & bits) != 0; }
bool IsActionPressed(int action) { return ActionQuery(action, true); }
bool IsActionHeld(int action) { return ActionQuery(action, false); }

void CGame::SetDefaultKeyBindings() {
  ResetKeyBindings(1);
  ResetKeyBindings(2);
  ResetKeyBindings(8);
}

void CGame::PressAction(uint32_t bits) {
  newPresses |= bits;
  if (bits & kKeyPause) pauseKeyDeadline = static_cast<uint64_t>(GameTime()) + 1500;
}

void CGame::ReleaseAction(uint32_t bits) {
  newReleases |= bits;
  if (bits & kKeyPause) pauseKeyDeadline = 0;
}

void CGame::ResetInput(int blockTicks, int) {
  pressed = 0;
  inputSpare = 0;
  held = 0;
  historyIndex = 0;
  std::memset(history, 0, sizeof history);
  inputBlock = blockTicks;
  nextSample = GameTime() + 50;
}

void CGame::UpdateInput() {
  g_touchTracker.Update();
  const uint32_t sameTick = newReleases & newPresses;
  if (inputBlock > 0) newPresses = 0;
  pressed = newPresses & ~held;
  if (pressed != 0) pressed |= kKeyTouch;
  held |= newPresses;
  newPresses = 0;
  released = (newReleases & ~sameTick) | deferredRelease;
  held &= ~released;
  deferredRelease = 0;
  newReleases = sameTick;
  if (inputBlock > 0) --inputBlock;
  const uint32_t now = GameTime();
  if (now >= nextSample) {
    history[historyIndex] = held & ~kKeyTouch;
    historyIndex = (historyIndex + 1) & 15;
    nextSample = now + 50;
  }
}
