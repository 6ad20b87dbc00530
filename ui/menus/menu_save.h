// What the menus read and write in the save data: whether there is a game to
// continue, and the settings.
#pragma once

class CUiGame;
class CSaveData;

// Whether a game can be continued: a saved game, or save data that holds a
// game other than the very start.
bool CanContinueGame(CUiGame* game);

// Writes the current settings into the save data without disturbing a
// stored saved game, then "data.sav" at once while saving is enabled. A write
// refused twice puts the save-failed message on top of the stack: a caller
// that changes the stack puts the screen that follows first.
void SaveSettings(CUiGame* game);

// The settings save in two steps, for a caller that writes the file later
// (the options' back leaves it to the saving screen). Prepare puts the
// settings into the save data and tells whether the image may be written to
// the file: a header-only save must have been built whole; a stored saved
// game always is, as its settings bytes are patched in place (without a
// snapshot to put it back from, the rewrite is left out). Finish puts a
// stored saved game back after the rewrite.
struct SettingsSave {
  CSaveData* save;
  bool keptGame;  // a saved game was stored: put it back after the rewrite
  bool writable;
};
SettingsSave PrepareSettingsSave(CUiGame* game);
void FinishSettingsSave(const SettingsSave& step);
