// The base of the front-end menus: a vertical list that opens, takes input
// while active, and flashes a chosen item for eight updates before the item's
// action runs.
//
// A subclass's OnItemActivated calls CFadeMenu::OnItemActivated while the
// phase is 1 (the flash starts and nothing else happens) and performs the
// item's action when called again in phase 3 (flags 0).
#pragma once

#include "ui/screen.h"

enum FadePhase : int32_t {
  FADE_OPENING = 0,
  FADE_ACTIVE = 1,
  FADE_CONFIRMING = 2,
  FADE_CHOSEN = 3,
};

constexpr int32_t kFlashUpdates = 8;

class CFadeMenu : public CMenuScreen {
 public:
  CFadeMenu();
  void Update() override;
  void OnResume() override;
  // A press on a zone: once the choice flashes the choice is made, so a press
  // then (a stray tap just after Resume, say) moves no focus and the item
  // chosen is the one whose action runs.
  void OnZonePressed(int32_t id, int32_t onPress) final;
  // What a press on a zone does while the menu takes presses.
  virtual void PressZone(int32_t id, int32_t onPress);
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void FocusPrevious() override;
  void FocusNext() override;

  virtual void OnShown();      // 21: once, from opening to active
  virtual void OnFlashDone();  // 22: the flash ended, the action follows

  int32_t phase;
  int32_t flashCounter;  // -1 until active; 1..8 through the flash
};

// The release handling of the options and of the level select: only while
// the menu is active; the back soft key goes back, other zones as a fading
// menu's.
void ReleaseInActivePhase(CFadeMenu& menu, int32_t id, TouchZone* zone);
