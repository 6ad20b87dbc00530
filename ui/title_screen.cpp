#include "ui/title_screen.h"

#include "core/game.h"
#include "core/input.h"
#include "platform/build_config.h"
#include "ui/menus/main_menu.h"

void CTitleScreen::Update() {
  if (IsActionPressed(GAME_ACTION_MENU_SELECT)) game->ReplaceScreen(new CMainMenu);
}

void CTitleScreen::Render() {
  game->surface.SetColor(0);
  game->surface.FillRect(0, 0, build::kFrameWidth, build::kFrameHeight);
}

void CTitleScreen::OnZoneReleased(int32_t, TouchZone*) { game->ReplaceScreen(new CMainMenu); }
