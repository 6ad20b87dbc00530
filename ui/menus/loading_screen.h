// The level loading screen: lets the sounds die out, writes a checkpoint when
// there is unsaved progress, runs the world's level set-up one stage per
// update with a progress bar, shows the level's name, the difficulty and a
// scrolling description, and waits for a tap before play starts.
#pragma once

#include "ui/screen.h"

// The last stage of the level set-up; 13 is the resting value after it.
constexpr int32_t kLastLoadStage = 12;

// The number shown for a chapter (1..6) and level (0..1); 0 outside.
int32_t DisplayedLevelNumber(int32_t chapter, int32_t level);

class CLoadingScreen : public CScreen {
 public:
  // mode 0: only wait for silence; otherwise delay 0 stops the sounds for 17
  // updates and counts 17 more, a negative delay only counts up from it.
  // keep is handed to the first stage (the world's unload mask).
  CLoadingScreen(int32_t mode, int32_t delay, uint8_t keep);
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;

  // One stage of the level set-up: 0 while stages remain, 1 once the last
  // one ran, or the negative result of a failing stage.
  int32_t RunLoadStage(int32_t keepFlag);

  uint8_t started = 0;
  int32_t waitState;
  int32_t waitCounter;
  uint8_t keep;
  int32_t keepFlag;
  int32_t descriptionText = 0;
  int32_t framesAtFull = -1;
  int32_t scroll = 0;
  int32_t loadResult = 0;  // the last stage's result
};
