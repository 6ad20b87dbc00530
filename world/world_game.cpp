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

bool CWorldGame::FollowMenuFlags(uint32_t now) {
  if (inGameMenu != 0 && menuStamp == 0) {
    menuStamp = now;
    playTime += now - static_cast<uint32_t>(playSegmentStart);
  } else if (inGameMenu == 0 && menuStamp != 0) {
    playSegmentStart = static_cast<int32_t>(now);
    menuStamp = 0;
    return true;
  }
  return false;
}

void CWorldGame::StopPlayClock() {
  if (menuStamp != 0) return;
  const uint32_t now = GameTime();
  menuStamp = now;
  playTime += now - static_cast<uint32_t>(playSegmentStart);
}

uint32_t CWorldGame::PlayClock() const {
  uint32_t total = playTime;
  if (menuStamp == 0) total += GameTime() - static_cast<uint32_t>(playSegmentStart);
  return total;
}

void CWorldGame::StartLevelPlayClock() {
  if (playSegmentStart == 0) {
    playTime = 0;
    playSegmentStart = static_cast<int32_t>(GameTime());
  } else {
    // A retry from the checkpoint goes on with the time played before the
    // death (the clock stopped there); the dialog and the loading are no
    // play, so the clock runs on from now rather than from its old start.
    playSegmentStart = static_cast<int32_t>(GameTime());
  }
}
