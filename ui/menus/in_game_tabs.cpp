/*
 * Implements the in-game tabs. The shared base takes the world at construction, sends the back
 * soft key to OnBack, and swaps tabs by replacing itself with a new tab. The unlocks tab builds
 * its items from the profile's unlock mask and marks the focused unlocked item as seen on each
 * update. Tab order: unlocks → prompt on next; prompt → unlocks when an unlock notice waits,
 * otherwise → info pages; info pages → unlocks or prompt. OnBack resumes play and lets the seen
 * mask catch up.
 */
#include "ui/menus/in_game_tabs.h"

#include "core/input.h"
#include "core/profile.h"
#include "ui/menus/menu_world.h"
#include "ui/ui_game.h"
#include "world/world.h"

// Item id and bit match except at list positions 7 and 8, which swap them.
const UnlockItem kUnlockTable[kUnlockItems] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                               {5, 5}, {6, 6}, {8, 7}, {7, 8}, {9, 9}};

namespace {
// This is the flags value given to an item whose unlock bit is clear.
constexpr uint32_t kLockedItem = 2;
// The items' zones and the back key.
constexpr uint32_t kUnlockZones = kUnlockItems + 4;
}  // namespace

// --- CInGameTabMenu -----------------------------------------------------------

CInGameTabMenu::CInGameTabMenu() : CMenuScreen(0), world(game != nullptr ? game->World() : nullptr) {}

void CInGameTabMenu::UnloadLevel() {
  if (world != nullptr) world->Unload(0);
}

void CInGameTabMenu::SwitchTo(CScreen* tab) {
  game->ReplaceScreen(tab);  // this tab is gone now
}

bool CInGameTabMenu::UnlockPending() const {
  return world != nullptr && world->UnlockNoticeWaiting();
}

void CInGameTabMenu::OnZoneReleased(int32_t id, TouchZone* zone) {
  if (id == ZONE_SOFTKEY_BACK) {
    OnBack();
    return;
  }
  CMenuScreen::OnZoneReleased(id, zone);
}

void CInGameTabMenu::OnBack() {
  // Game and world are copied to locals because PopScreen removes this tab; nothing after the pop
  // reads a member.
  CUiGame* g = game;
  CWorld* w = world;
  // The world's countdown is started before the tab is popped.
  if (w != nullptr) w->CountDownAfterMenu(kTabPostMenuUpdates);
  g->PopScreen();  // this tab is gone now
  ClearPendingHints(w);
  // When a waiting unlock notice is taken, every currently unlocked item counts as seen.
  if (w != nullptr && w->TakeUnlockNotice()) {
    if (g->Profile() != nullptr) g->Profile()->seenUnlockMask = g->Profile()->unlockMask;
  }
}

// --- CUnlocksTab ----------------------------------------------------------------

int32_t CUnlocksTab::OnEnter() {
  // Each failing step returns its own code: -1 for zones, -2 for items, -5 for an item zone, -6
  // for the back key.
  if (!ReserveZones(kUnlockZones)) return -1;
  if (AllocItems(kUnlockItems) != 0) return -2;
  CProfile* profile = game->Profile();
  // The mask is refreshed, passing the riding state, before any item reads it.
  if (profile != nullptr) profile->UpdateUnlockMask(world != nullptr && world->IsRiding(), nullptr);
  const uint32_t mask = profile != nullptr ? profile->unlockMask : 0;
  for (int32_t i = 0; i < kUnlockItems; ++i) {
    // For example, with bit 7 set, the item at list position 7 (id 8) gets flags 0.
    const bool open = (mask >> kUnlockTable[i].bit) & 1;
    items[i] = MenuItem{kUnlockTable[i].id, open ? 0u : kLockedItem, 0, nullptr};
  }
  for (int32_t i = 0; i < kUnlockItems; ++i)
    if (!AddZone(items[i].id, 0, 0, 0, 0)) return -5;
  if (!AddSoftKeyZones(-1, ZONE_SOFTKEY_BACK) || FindZone(ZONE_SOFTKEY_BACK) == nullptr) return -6;
  return 0;
}

void CUnlocksTab::Update() {
  CProfile* profile = game->Profile();
  // The prompt tab has no items, so it skips this block and the up/down steps.
  if (items != nullptr && itemCount > 0 && focus >= 0 && focus < itemCount && profile != nullptr) {
    // For example, focus 8 reads table bit 8, which is mask value 256.
    const uint32_t bit = 1u << kUnlockTable[focus].bit;
    // Only unlocked items are marked seen; focusing a locked item changes nothing.
    if (profile->unlockMask & bit) profile->seenUnlockMask |= bit;
  }
  if (IsActionPressed(GAME_ACTION_MENU_UP)) {
    // Up from the first item wraps to the last, and down from the last wraps to the first.
    if (itemCount > 0 && --focus < 0) focus = itemCount - 1;
  } else if (IsActionPressed(GAME_ACTION_MENU_DOWN)) {
    if (itemCount > 0 && ++focus >= itemCount) focus = 0;
  } else if (IsActionPressed(GAME_ACTION_MENU_RIGHT)) {
    NextTab();
  } else if (IsActionPressed(GAME_ACTION_MENU_LEFT)) {
    PreviousTab();
  } else if (IsActionPressed(GAME_ACTION_MENU_BACK)) {
    OnBack();
  }
}

void CUnlocksTab::OnItemActivated(int32_t, uint32_t flags) {
  // A touch activation does nothing; a key activation moves to the next tab.
  if ((flags & kMenuItemByTouch) == 0) NextTab();
}

void CUnlocksTab::NextTab() {
  SwitchTo(new CPromptTab);
}

void CUnlocksTab::PreviousTab() {
  // The prompt tab is chosen only while an unlock notice waits.
  if (UnlockPending())
    SwitchTo(new CPromptTab);
  else
    SwitchTo(new CInfoPagesTab(-1));
}

// --- CInfoPagesTab ----------------------------------------------------------------

void CInfoPagesTab::OnResume() {
  focus = 0;
  FocusPrevious();
  FocusNext();
}

void CInfoPagesTab::Update() {
  // Left, right and back are handled here, so the base Update sees only other input.
  if (IsActionPressed(GAME_ACTION_MENU_RIGHT))
    NextTab();
  else if (IsActionPressed(GAME_ACTION_MENU_LEFT))
    PreviousTab();
  else if (IsActionPressed(GAME_ACTION_MENU_BACK))
    OnBack();
  else
    CMenuScreen::Update();
}

void CInfoPagesTab::NextTab() {
  SwitchTo(new CUnlocksTab(0));
}

void CInfoPagesTab::PreviousTab() {
  SwitchTo(new CPromptTab);
}

// --- CPromptTab ---------------------------------------------------------------------

void CPromptTab::NextTab() {
  // This mirrors the unlocks tab's PreviousTab.
  if (UnlockPending())
    SwitchTo(new CUnlocksTab(0));
  else
    SwitchTo(new CInfoPagesTab(-1));
}

void CPromptTab::PreviousTab() {
  SwitchTo(new CUnlocksTab(0));
}
