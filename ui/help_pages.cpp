#include "ui/help_pages.h"

#include "core/game.h"
#include "core/input.h"
#include "core/string_table.h"
#include "platform/build_config.h"
#include "ui/font.h"
#include "ui/sprite.h"

void CHelpPagesScreen::Update() {
  if (IsActionPressed(GAME_ACTION_MENU_BACK) || IsActionPressed(GAME_ACTION_MENU_SELECT)) game->PopScreen();
}

void CHelpPagesScreen::Render() {
  game->DrawMenuBackground(1);
  CSprite* font = game->spriteBanks != nullptr ? game->spriteBanks[5] : nullptr;
  if (font != nullptr)
    font->DrawString(GetText(textSet), build::kFrameWidth / 2, 30, kAlignCentre | kAlignMiddle, 0);
}

void CHelpPagesScreen::OnZoneReleased(int32_t, TouchZone*) {
  game->PopScreen();
}
