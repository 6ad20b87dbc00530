/*
 * Runs the fading menu's phases. The menu opens in phase 0, and its first Update moves it to
 * active and calls OnShown. Activating an item plays the select sound and starts the confirming
 * flash. Update counts flashCounter up to kFlashUpdates, then enters the chosen phase and calls
 * OnFlashDone. After that, each Update re-activates the focused item with flags 0 so the subclass
 * runs its action. Presses are dropped while confirming or chosen, and releases are handled only
 * while active.
 */
#include "ui/menus/fade_menu.h"

#include "sound/sound_ids.h"
#include "ui/menus/menu_rows.h"
#include "ui/ui_game.h"

CFadeMenu::CFadeMenu() : CMenuScreen(1), phase(FADE_OPENING), flashCounter(-1) {}

void CFadeMenu::Update() {
  switch (phase) {
    case FADE_OPENING:
      phase = FADE_ACTIVE;
      flashCounter = 0;
      OnShown();
      return;
    case FADE_CONFIRMING:
      // flashCounter is 0 when the flash starts, so the eighth Update makes it 8 and ends the
      // flash.
      if (++flashCounter == kFlashUpdates) {
        phase = FADE_CHOSEN;
        OnFlashDone();
      }
      return;
    case FADE_CHOSEN:
      // Repeats until the action takes the menu off the top.
      flashCounter = 0;
      // With no items or an out-of-range focus, nothing runs and the phase stays chosen.
      if (items != nullptr && focus >= 0 && focus < itemCount) OnItemActivated(items[focus].id, 0);
      return;
    default:
      CMenuScreen::Update();
      return;
  }
}

void CFadeMenu::OnResume() {
  phase = FADE_OPENING;
  // Back to opening, so the next Update passes through active again and calls OnShown.
  flashCounter = -1;
}

void CFadeMenu::OnZonePressed(int32_t id, int32_t onPress) {
  if (phase == FADE_CONFIRMING || phase == FADE_CHOSEN) return;
  PressZone(id, onPress);
}

void CFadeMenu::PressZone(int32_t id, int32_t onPress) {
  CMenuScreen::OnZonePressed(id, onPress);
}

void CFadeMenu::OnZoneReleased(int32_t id, TouchZone* zone) {
  if (phase == FADE_ACTIVE) CMenuScreen::OnZoneReleased(id, zone);
}

void CFadeMenu::OnItemActivated(int32_t, uint32_t) {
  PlaySound(game, SFX_MENU_SELECT);
  phase = FADE_CONFIRMING;
  flashCounter = 0;
}

void CFadeMenu::FocusPrevious() {
  PlaySound(game, SFX_MENU_MOVE);
  CMenuScreen::FocusPrevious();
}

void CFadeMenu::FocusNext() {
  PlaySound(game, SFX_MENU_MOVE);
  CMenuScreen::FocusNext();
}

void CFadeMenu::OnShown() {}
void CFadeMenu::OnFlashDone() {}

void ReleaseInActivePhase(CFadeMenu& menu, int32_t id, TouchZone* zone) {
  if (menu.phase != FADE_ACTIVE) return;
  if (id == ZONE_SOFTKEY_BACK) {
    menu.OnBack();
    return;
  }
  // The qualified call skips any override, so a subclass whose OnZoneReleased calls this function
  // does not call itself again.
  menu.CFadeMenu::OnZoneReleased(id, zone);
}
