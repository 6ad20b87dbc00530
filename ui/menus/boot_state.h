// The first screen of a run.
// Stand-in: reading "data.sav" and leading to the boot screen come with the
// front end.
#pragma once

#include "ui/screen.h"

class CBootState : public CScreen {
 public:
  int32_t IsType(int32_t type) override { return type == SCREEN_DIALOG; }
  void Update() override {}
};
