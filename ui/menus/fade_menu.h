// A menu that fades in and out; zone releases count only while it is shown.
// Stand-in: the fade itself (phases and drawing) comes with the front end.
#pragma once

#include "ui/screen.h"

class CFadeMenu : public CMenuScreen {
 public:
  explicit CFadeMenu(uint32_t listFlags) : CMenuScreen(listFlags) {}
  void OnZoneReleased(int32_t id, TouchZone* zone) override {
    if (fadePhase == 1) CMenuScreen::OnZoneReleased(id, zone);
  }

  int32_t fadePhase = 1;  // 1: shown
};

// The main menu.
// Stand-in: its items and sub-menus come with the front end.
class CMainMenu : public CFadeMenu {
 public:
  CMainMenu() : CFadeMenu(1) {}
  int32_t IsType(int32_t type) override { return type == SCREEN_MAIN_MENU; }
};
