#include "ui/menus/boot_state.h"

#include "core/game.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "ui/boot_screen.h"
#include "ui/saving_screen.h"

namespace {

// Stand-in for the world's loader: only the profile is taken from the saved
// data (the level state comes with the world).
void LoadSavedProfile(CGame* game) {
  CSaveData* save = game->saveData;
  save->lengthStream->Rewind();
  const int32_t length = save->lengthStream->ReadU16();
  CMemStream* data = save->dataStream;
  data->Rewind();
  if (length < 8 || data->ReadU32() != kSavedGameMagic || game->profile == nullptr) return;
  data->Skip(4);
  LoadProfile(game->profile, data, true);
}

}  // namespace

void CBootState::Update() {
  if (step == 0) {
    step = 1;
    if (game->saveData == nullptr) return;
    readResult = game->saveData->ReadFile();
    if (readResult == -102) {
      game->saveData->Clear();
      if (game->savingEnabled) game->PushScreen(new CSavingScreen(0));
    } else if (readResult == 0) {
      LoadSavedProfile(game);
    }
  } else if (step == 1) {
    step = 2;
    CBootScreen* boot = new CBootScreen;
    if (boot != nullptr) boot->SetOwner(game);
    game->PushScreen(boot);
  }
}
