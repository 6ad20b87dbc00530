// The game-owned message screens: the memory-full screen (the stack's
// fallback, no way out) and the low-memory screen (pushed when an allocation
// fails; any tap or the select action returns to the screen below).
#pragma once

#include "ui/screen.h"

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
