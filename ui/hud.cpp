// The menu backdrop and the soft keys drawn over menus.
#include "core/game.h"
#include "platform/build_config.h"
#include "ui/sprite.h"

namespace {

CSprite* LoadedBank(CGame* game, int bank) {
  return game->spriteBanks != nullptr ? game->spriteBanks[bank] : nullptr;
}

}  // namespace

void CGame::DrawBackdropQuarters() {
  if (LoadedBank(this, 13) == nullptr) return;
  constexpr int kHalfW = build::kFrameWidth / 2;
  constexpr int kHalfH = build::kFrameHeight / 2;
  const int corners[4][2] = {{0, 0}, {kHalfW, 0}, {0, kHalfH}, {kHalfW, kHalfH}};
  for (int k = 0; k < 4; ++k)
    if (CSprite* bank = LoadedBank(this, 13 + k)) bank->DrawFrame(0, corners[k][0], corners[k][1], 0);
}

void CGame::DrawMenuBackground(int) {
  surface.SetColor(0);
  surface.FillRect(0, 0, build::kFrameWidth, build::kFrameHeight);
  DrawBackdropQuarters();
  if (CSprite* frame = LoadedBank(this, 17)) frame->DrawFrame(0, 0, 0, 0);
}

// Stand-in: the soft-key icons of bank 12 by control scheme come with the HUD.
void CGame::DrawSoftKeys(int, int, int, int, int, int) {}
