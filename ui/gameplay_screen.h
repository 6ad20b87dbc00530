// The play screen: one play frame of the world each tick.
// Stand-in: runs the game's play frame only; its fades, touch buttons and
// level end come with the gameplay screen.
#pragma once

#include "ui/screen.h"

class CGameplayScreen : public CScreen {
 public:
  explicit CGameplayScreen(int32_t mode) : mode(mode) {}
  int32_t IsType(int32_t type) override { return type == SCREEN_GAMEPLAY; }
  void Update() override;

  int32_t mode;
};
