// The in-game pause menu.
// Stand-in: a menu without items; back returns to the game. Its items come
// with the front end.
#pragma once

#include "ui/screen.h"

class CPauseMenu : public CMenuScreen {
 public:
  CPauseMenu() : CMenuScreen(1) {}
};
