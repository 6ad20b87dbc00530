/*
 * Holds the running game and, whenever one is set, installs on it the front end's door to the
 * world and the front end's screen makers. The door is a stateless adapter that casts the world's
 * game back to a CUiGame and forwards each call.
 */
#include "ui/ui_game.h"

#include "ui/module_image.h"
#include "ui/world_screens.h"

namespace {

CUiGame* g_uiGame = nullptr;

// The front end's door that it hands the world on the game: every game it is
// given is a CUiGame.
class CUiWorldFrontEnd final : public CWorldFrontEnd {
 public:
  int LoadSpriteBanks(CWorldGame& game) override { return Ui(game).LoadSpriteBanks(); }
  void PushScreen(CWorldGame& game, CScreen* screen) override { Ui(game).PushScreen(screen); }
  void ReplaceScreen(CWorldGame& game, CScreen* screen) override { Ui(game).ReplaceScreen(screen); }
  void DrawLevelBackdrop(CWorldGame& game, int32_t blitMode) override {
    // The backdrop is drawn in the requested blit mode, and the mode is reset to 0 afterwards so
    // later drawing uses the default.
    SetBlitMode(blitMode);
    Ui(game).DrawLevelBackdrop();
    SetBlitMode(0);
  }
  void UpdateHealthGauge(CWorldGame& game, int32_t health, int32_t maxHealth) override {
    Ui(game).UpdateHealthGauge(health, maxHealth);
  }
  void DrawStatusPanel(CWorldGame& game) override { Ui(game).DrawStatusPanel(); }
  bool IsSwitchBannerActive(const CWorldGame& game) override { return Ui(game).IsSwitchBannerActive(); }
  void StartSwitchBanner(CWorldGame& game) override { Ui(game).StartSwitchBanner(); }

 private:
  static CUiGame& Ui(CWorldGame& game) { return static_cast<CUiGame&>(game); }
  static const CUiGame& Ui(const CWorldGame& game) { return static_cast<const CUiGame&>(game); }
};
CUiWorldFrontEnd g_worldFrontEnd;

}  // namespace

void SetRunningUiGame(CUiGame* game) {
  g_uiGame = game;
  // Null only clears the running game; hooks already installed stay on the old game.
  if (game == nullptr) return;
  game->UseFrontEnd(&g_worldFrontEnd);
  game->UseScreenMakers(&kFrontEndWorldScreens);
}

CUiGame* RunningUiGame() {
  return g_uiGame;
}
