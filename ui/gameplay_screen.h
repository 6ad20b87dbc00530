// The play screen, top of the stack for the whole level: each frame runs one
// play frame of the game (world update and render, message box, pause check,
// fades) and then draws the on-screen touch buttons. The level title card
// shows the chapter and level while the next level is prepared.
#pragma once

#include "ui/screen.h"

class CGameplayScreen : public CScreen {
 public:
  // firstFrame: the first frame starts black, fades in and saves a checkpoint.
  explicit CGameplayScreen(int32_t firstFrame) : mode(static_cast<uint8_t>(firstFrame)) {}
  int32_t IsType(int32_t type) override { return type == SCREEN_GAMEPLAY; }
  void Update() override {}
  void Render() override;
  void UnloadLevel() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;

  void DrawTouchButtons();

  uint8_t mode;  // the first-frame flag, cleared by the first frame
  uint8_t updateWorld = 1;
};

class CLevelTitleScreen : public CScreen {
 public:
  // Loads the banks the next level needs: 0, or -1 when a load failed (the
  // card then draws with what is loaded).
  int32_t OnEnter() override;
  // No update of its own: the loading screen replaces the card.
  void Update() override {}
  void Render() override;
};

// The two figures of the card's completion percentage: the level's counter
// now and its best counter at completion on the current difficulty.
int32_t LevelCompletionPercent(int32_t first, int32_t second);
