/*
 * Tells the menus whether a game can be continued and writes the settings into the save data.
 * PrepareSettingsSave and FinishSettingsSave bracket the file write: SaveSettings runs both and
 * writes at once, while the options menu leaves the write to the saving screen.
 */
#include "ui/menus/menu_save.h"

#include "core/profile.h"
#include "core/save_data.h"
#include "ui/saving_screen.h"
#include "ui/ui_game.h"
#include "world/world.h"

// A stored saved game is enough. Otherwise the save data's first record must hold at least 4 bytes
// and the profile must allow continuing.
bool CanContinueGame(CUiGame* game) {
  CProfile* profile = game->Profile();
  if (profile == nullptr) return false;
  if (profile->HasSavedGame()) return true;
  return game->SaveData() != nullptr && game->SaveData()->GetRecordLength(0) >= 4 && profile->CanContinue();
}

SettingsSave PrepareSettingsSave(CUiGame* game) {
  CSaveData* save = game->SaveData();
  if (save == nullptr) return {nullptr, false, false};
  CMemStream* stream = save->GetDataStream();
  // An empty stream means nothing was written yet, so a full checkpoint is built; the image is
  // writable only when that build returns nonzero.
  if (stream->Tell() < 1) {
    const bool built = game->World() != nullptr && game->World()->SaveCheckpoint(1, 1) != 0;
    return {save, false, built};
  }
  SaveProfileOnly(game->Profile(), stream);
  save->Snapshot();
  // With no snapshot to put the saved game back from, the image stays writable but nothing is
  // restored later.
  if (save->backup == nullptr) return {save, false, true};
  if (game->World() != nullptr) (void)game->World()->SaveCheckpoint(1, 0);
  return {save, true, true};
}

void FinishSettingsSave(const SettingsSave& step) {
  if (step.keptGame) step.save->Restore();
}

void SaveSettings(CUiGame* game) {
  const SettingsSave step = PrepareSettingsSave(game);
  FinishSettingsSave(step);
  // A write refused twice keeps the old file and puts the save-failed
  // message on top, above whatever the caller shows; the menu goes on below.
  if (step.writable && game->SavingEnabled() && !WriteSaveWithRetry(game))
    game->PushScreen(NewSaveFailedScreen(SaveFailedEnd::kAnswered));
}
