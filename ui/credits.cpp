#include "ui/credits.h"

#include "core/game.h"
#include "core/input.h"
#include "ui/menus/main_menu.h"

void CCreditsScreen::Update() {
  if (IsActionPressed(GAME_ACTION_MENU_BACK)) game->ReplaceScreen(new CMainMenu);
}

void CCreditsScreen::OnZoneReleased(int32_t, TouchZone*) {
  game->ReplaceScreen(new CMainMenu);
}
