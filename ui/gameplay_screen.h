// The play screen, top of the stack for the whole level: each frame runs one
// play frame of the game (world update and render, message box, pause check,
// fades) and then draws the on-screen touch buttons, and over them, for a
// moment after a checkpoint could not be written, the save-failed message.
// The level title card shows the chapter and level while the next level is
// prepared.
#pragma once

#include <cstdint>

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

  // How long the save-failed message stays over play, in game time.
  static constexpr uint32_t kSaveFailedShownMs = 2500;
  // Whether the save-failed message shows over play now.
  bool SaveFailedShown() const;

  uint8_t mode;  // the first-frame flag, cleared by the first frame
  uint8_t updateWorld = 1;
  uint8_t saveFailed = 0;     // the save-failed message shows over play
  uint32_t saveFailedAt = 0;  // game time of the failed write

 private:
  void DrawSaveFailed();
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
