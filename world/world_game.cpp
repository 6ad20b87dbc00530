#include "world/world_game.h"

namespace {
CWorldGame* g_running = nullptr;
}  // namespace

void SetRunningWorldGame(CWorldGame* game) {
  g_running = game;
}

CWorldGame* RunningWorldGame() {
  return g_running;
}

void CWorldGame::StartFade(int mode, int startLevel, int period, int nextMode) {
  fadeMode = mode;
  fadeLevel = startLevel;
  fadePeriod = period;
  fadeNext = nextMode;
  fadeTick = 0;
}

void CWorldGame::UpdateFade() {
  ++fadeTick;
  const bool step = fadeTick == fadePeriod;
  if (fadeMode == kFadeIn) {
    if (step) ++fadeLevel;
    if (fadeLevel >= 1) {
      fadeLevel = 0;
      fadeMode = fadeNext;
    }
  } else if (fadeMode == kFadeOut) {
    if (step) --fadeLevel;
    if (fadeLevel < -16) {
      fadeLevel = -16;
      fadeMode = fadeNext;
    }
  }
  if (step) fadeTick = 0;
}
