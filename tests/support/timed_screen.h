// A screen whose update takes as long as the test says on the headless
// phone's virtual clock: for tests of how long a main-loop pass lasts.
#pragma once

#include <functional>

#include "host/headless.h"
#include "ui/screen.h"

class TimedScreen : public CScreen {
 public:
  void Update() override {
    if (updateMs > 0) host::headless::Advance(updateMs);
    if (onUpdate) onUpdate();
  }
  host::DWORD updateMs = 0;
  std::function<void()> onUpdate;
};
