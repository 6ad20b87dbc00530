#include "ui/menus/options_menu.h"

#include "core/game/game.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "world/world.h"

void SaveSettings(CGame* game) {
  CSaveData* save = game->saveData;
  if (save == nullptr || game->world == nullptr) return;
  CMemStream* stream = save->GetDataStream();
  if (stream->Tell() < 1) {
    game->world->SaveCheckpoint(1, 1);
  } else {
    // A saved game is stored: only the settings bytes of its profile change.
    SaveProfileOnly(game->profile, stream);
    save->Snapshot();
    game->world->SaveCheckpoint(1, 0);
    save->Restore();
  }
  // A failed write keeps the old file; the menu goes on either way.
  if (game->savingEnabled) (void)save->WriteFile();
}
