// The scrolling credits.
// Stand-in: goes back to a new main menu on a tap or the back action; the
// scrolling texts come with the credits screen.
#pragma once

#include "ui/screen.h"

class CCreditsScreen : public CScreen {
 public:
  void Update() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
};
