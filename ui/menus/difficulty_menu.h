// The difficulty choice before a new game or the level select.
// Stand-in: the back action returns to the menu below; its three items, the
// new-game question and the level select come with the difficulty menu.
#pragma once

#include "ui/screen.h"

class CDifficultyMenu : public CMenuScreen {
 public:
  explicit CDifficultyMenu(int32_t titleText) : CMenuScreen(1), titleText(titleText) {}

  int32_t titleText;
};
