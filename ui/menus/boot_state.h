// The first screen of a run: reads "data.sav" into the save container and the
// profile on its first update, then starts the boot screen. It stays at the
// bottom of the stack and starts a new boot screen whenever it is on top
// again.
#pragma once

#include "ui/screen.h"

enum BootStateStep : int32_t {
  BOOT_READ_SAVE = 1,
  BOOT_SAVE_READ = 2,
};

class CBootState : public CScreen {
 public:
  int32_t IsType(int32_t type) override { return type == SCREEN_DIALOG; }
  void Update() override;

  int32_t state = BOOT_READ_SAVE;
  int32_t readResult = 0;  // what reading "data.sav" answered
};
