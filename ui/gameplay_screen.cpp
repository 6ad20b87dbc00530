#include "ui/gameplay_screen.h"

#include "core/game.h"

void CGameplayScreen::Update() {
  game->GameplayFrame(1);
}
