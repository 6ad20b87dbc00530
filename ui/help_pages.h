// The paged help texts.
// Stand-in: shows the text set's title and goes back on a tap or the back
// action; the pages and their turning come with the help pages screen.
#pragma once

#include "ui/screen.h"

class CHelpPagesScreen : public CScreen {
 public:
  explicit CHelpPagesScreen(int32_t textSet) : textSet(textSet) {}
  void Update() override;
  void Render() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;

  int32_t textSet;
};
