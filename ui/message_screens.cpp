#include "ui/message_screens.h"

#include "core/game.h"
#include "platform/build_config.h"

// Stand-in: the message text is drawn once the font exists.
void CMemoryFullScreen::Update() {
  if (game != nullptr) {
    game->surface.SetColor(0);
    game->surface.FillRect(0, 0, build::kFrameWidth, build::kFrameHeight);
  }
}

void CLowMemoryScreen::Update() {
  if (IsActionPressed(GAME_ACTION_MENU_SELECT)) OnConfirm();
}

// Stand-in: the two texts are drawn once the font exists.
void CLowMemoryScreen::Render() {}

void CLowMemoryScreen::OnZoneReleased(int32_t, TouchZone*) { OnConfirm(); }

void CLowMemoryScreen::OnConfirm() { game->PopScreen(); }
