// The options menu and the settings save.
#pragma once

#include "ui/screen.h"

// Writes the current settings into the save data without disturbing a
// stored saved game, then "data.sav" at once while saving is enabled.
void SaveSettings(CGame* game);

// Stand-in: answers as the options menu and goes back on the back action; its
// items (sound, language, erase data) and its settings save on leaving come
// with the options menu.
class COptionsMenu : public CMenuScreen {
 public:
  COptionsMenu() : CMenuScreen(1) {}
  int32_t IsType(int32_t type) override { return type == SCREEN_OPTIONS; }
};
