#include "ui/ui_game.h"

namespace {
CUiGame* g_uiGame = nullptr;
}  // namespace

void SetRunningUiGame(CUiGame* game) {
  g_uiGame = game;
}

CUiGame* RunningUiGame() {
  return g_uiGame;
}
