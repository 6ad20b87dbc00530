// The saving screen: writes "data.sav" on its first tick and leaves. When the
// device refuses twice, saving is switched off for the rest of the run and the
// save-failed message takes its place.
#pragma once

#include "ui/screen.h"

class CSavingScreen : public CScreen {
 public:
  // The argument is not used.
  explicit CSavingScreen(int32_t unused = 0);
  int32_t IsType(int32_t type) override { return type == SCREEN_SAVING; }
  void Update() override;

 protected:
  // Writes the save file: 0 or above on success (slot 15).
  virtual int32_t WriteSave();
};
