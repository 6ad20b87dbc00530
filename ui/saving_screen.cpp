#include "ui/saving_screen.h"

#include <cstdio>
#include <cstring>

#include "core/build_settings.h"
#include "core/data_path.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "host/file.h"
#include "ui/ui_game.h"

void NoticeSaveFailed() {
  char path[512];
  if (!BuildDataPath(path, sizeof path, kSaveFileName)) std::snprintf(path, sizeof path, "%s", kSaveFileName);
  host::Notice(
      "%s: the save file \"%s\" could not be written (is its folder read-only, or the disk full?); the "
      "next save tries again\n",
      build::Current().programName, path);
}

// Before a language is chosen (the first start's fresh save) no pack is
// loaded: the failure is told in the game's first language, not as a text
// that is missing.
constexpr const char* kSaveFailedBeforeLanguage = "Saving failed.";

const char* SaveFailedText() {
  const char* text = GetText(texts::kTextSavingFailed);
  return std::strcmp(text, kTextNotLoaded) == 0 ? kSaveFailedBeforeLanguage : text;
}

CSaveFailedScreen* NewSaveFailedScreen(SaveFailedEnd end) {
  NoticeSaveFailed();
  CSaveFailedScreen* failed = new CSaveFailedScreen(end);
  if (failed != nullptr) failed->text = SaveFailedText();
  return failed;
}

bool WriteSaveWithRetry(CUiGame* game) {
  CSaveData* save = game != nullptr ? game->SaveData() : nullptr;
  return save != nullptr && (save->WriteFile() >= 0 || save->WriteFile() >= 0);
}

CSavingScreen::CSavingScreen(int32_t) {
  if (game != nullptr && game->Profile() != nullptr) game->Profile()->unsaved = 0;
}

int32_t CSavingScreen::WriteSave() {
  return game != nullptr && game->SaveData() != nullptr ? game->SaveData()->WriteFile() : kSaveWriteFailed;
}

bool CSavingScreen::Save() {
  CUiGame* g = game;
  if (WriteSave() >= 0 || WriteSave() >= 0) {
    g->PopScreen();
    return true;
  }
  g->ReplaceScreen(NewSaveFailedScreen(failureEnd));  // null ends on the memory-full screen
  return false;
}

// Nothing is drawn: the previous frame stays while the file is written.
void CSavingScreen::Update() {
  (void)Save();
}
