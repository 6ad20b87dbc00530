#include "ui/saving_screen.h"

#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "ui/message_screens.h"
#include "ui/ui_game.h"

constexpr int32_t kTextSaveFailed = 28;

CSavingScreen::CSavingScreen(int32_t) {
  if (game != nullptr && game->profile != nullptr) game->profile->unsaved = 0;
}

int32_t CSavingScreen::WriteSave() {
  return game != nullptr && game->saveData != nullptr ? game->saveData->WriteFile() : kSaveWriteFailed;
}

// Nothing is drawn: the previous frame stays while the file is written. One
// retry, then saving is given up.
void CSavingScreen::Update() {
  if (WriteSave() >= 0 || WriteSave() >= 0) {
    game->PopScreen();
    return;
  }
  game->savingEnabled = 0;
  CSaveFailedScreen* failed = new CSaveFailedScreen;
  if (failed != nullptr) failed->text = GetText(kTextSaveFailed);
  game->ReplaceScreen(failed);  // null ends on the memory-full screen
}
