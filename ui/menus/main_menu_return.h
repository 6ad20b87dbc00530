// The way back to the main menu, for every screen that returns to it.
#pragma once

#include <cstdint>

#include "ui/screen.h"

class CUiGame;

// How the main menu comes back on top of the screen stack.
enum MainMenuReturn : int32_t {
  // The screens above the main menu go and it shows again as it was; a new
  // one only when none is left, so that going to and fro never fills the
  // stack (leaving a level, its dialogs and results).
  MAIN_MENU_BELOW = 0,
  // Every screen goes, the main menu with them, and a new main menu is the
  // only screen (the back of the options and of the difficulty menu).
  MAIN_MENU_ANEW = 1,
  // A new main menu takes the top screen's place; the screens under it stay
  // (the back of the credits).
  MAIN_MENU_IN_PLACE = 2,
};

// Brings the main menu to the top of the stack the given way. Returns it (null
// when there was no memory for one).
CMenuScreen* ReturnToMainMenu(CUiGame* game, MainMenuReturn way);
