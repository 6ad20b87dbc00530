// The saving screen: writes "data.sav" on its first tick and leaves. When the
// device refuses twice, the save-failed message takes its place; saving stays
// on, and the next save tries again.
#pragma once

#include "ui/message_screens.h"
#include "ui/screen.h"

class CSavingScreen : public CScreen {
 public:
  // The argument is not used.
  explicit CSavingScreen(int32_t unused = 0);
  int32_t IsType(int32_t type) override { return type == SCREEN_SAVING; }
  void Update() override;
  // Writes the file, once more when the first write fails. Written: the top
  // screen is popped and the answer is true. Not written: the save-failed
  // message (ending as `failureEnd` says) takes the top screen's place.
  bool Save();

  SaveFailedEnd failureEnd = SaveFailedEnd::kAnswered;

 protected:
  // Writes the save file: 0 or above on success (slot 15).
  virtual int32_t WriteSave();
};

// Writes "data.sav" from the save data, once more when the first write
// fails: whether it was written. Nothing is shown: the caller puts the
// save-failed message where the player will see it.
bool WriteSaveWithRetry(CUiGame* game);

// A save whose two writes failed: the console names the file.
void NoticeSaveFailed();
// What tells the player: the language pack's text.
const char* SaveFailedText();

// The save-failed message for a save whose two writes failed: the console
// names the file, and the screen shows the text above. Null when it cannot
// be allocated (which, pushed, shows the memory-full screen).
CSaveFailedScreen* NewSaveFailedScreen(SaveFailedEnd end);
