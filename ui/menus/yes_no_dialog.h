// A yes/no question. Zone 1062 pressed lights yes, zone 1063 clears it.
// Stand-in: the page and its texts come with the front end.
#pragma once

#include <cstdint>

#include "ui/screen.h"

extern uint8_t g_yesHighlighted;

class CYesNoDialog : public CScreen {
 public:
  int32_t IsType(int32_t type) override { return type == SCREEN_DIALOG; }
  void Update() override {}
  void OnZonePressed(int32_t id, int32_t onPress) override;
};
