// The "quit the game?" dialog.
// Stand-in: yes sets the game's quit request at once; the dialog's page and
// its yes/no zones come with the front end.
#pragma once

#include "core/game.h"
#include "ui/screen.h"

class CQuitDialog : public CScreen {
 public:
  int32_t IsType(int32_t type) override { return type == SCREEN_DIALOG; }
  void Update() override { game->quitRequest = 1; }
};
