// The first screen of a run: reads "data.sav", then leads on to the boot
// screen.
// Stand-in: it reads the save file and starts a fresh one when it is missing
// or damaged; the saving screen, the world's loader and the boot screen come
// with their own screens.
#pragma once

#include "ui/screen.h"

class CBootState : public CScreen {
 public:
  int32_t IsType(int32_t type) override { return type == SCREEN_DIALOG; }
  void Update() override;

  int32_t step = 0;
  int32_t readResult = 0;
};
