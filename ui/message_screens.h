// The message screens: the memory-full screen (the stack's fallback, no way
// out), the low-memory screen (pushed when an allocation fails; any tap or the
// select action returns to the screen below) and the save-failed screen.
#pragma once

#include "ui/screen.h"

class CUiGame;
class CSprite;

// The font of the message screens (sprite bank 5), or null while it is not loaded.
CSprite* MessageFont(CUiGame* game);

class CMemoryFullScreen : public CScreen {
 public:
  void Update() override;
};

class CLowMemoryScreen : public CScreen {
 public:
  void Update() override;
  void Render() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  virtual void OnConfirm();  // 15
};

// Shown when saving has been given up; the game stays on it.
class CSaveFailedScreen : public CScreen {
 public:
  void Update() override {}
  void Render() override;

  const char* text = nullptr;
};
