/*
 * Brings the main menu to the top of the screen stack in one of three ways, and hands back the top
 * screen only when it is a main menu.
 */
#include "ui/menus/main_menu_return.h"

#include "ui/menus/main_menu.h"
#include "ui/ui_game.h"

CMenuScreen* ReturnToMainMenu(CUiGame* game, MainMenuReturn way) {
  switch (way) {
    case MAIN_MENU_BELOW:
      // Popping stops at the first main menu found, so that menu shows again as it was.
      for (CScreen* top = game->GetCurrentScreen(); top != nullptr && !top->IsType(SCREEN_MAIN_MENU);
           top = game->GetCurrentScreen())
        game->PopScreen();
      if (game->GetCurrentScreen() == nullptr) game->PushScreen(new CMainMenu);
      break;
    case MAIN_MENU_ANEW:
      game->PopAllScreens();
      game->PushScreen(new CMainMenu);
      break;
    case MAIN_MENU_IN_PLACE:
      game->ReplaceScreen(new CMainMenu);
      break;
  }
  CScreen* top = game->GetCurrentScreen();
  return top != nullptr && top->IsType(SCREEN_MAIN_MENU) ? static_cast<CMenuScreen*>(top) : nullptr;
}
