// The title screen.
// Stand-in: a black screen that leads to the main menu on a tap or the select
// action; the title picture and its animation come with the title screen.
#pragma once

#include "ui/screen.h"

class CTitleScreen : public CScreen {
 public:
  int32_t IsType(int32_t type) override { return type == SCREEN_TITLE; }
  void Update() override;
  void Render() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
};
