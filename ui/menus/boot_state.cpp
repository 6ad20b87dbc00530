#include "ui/menus/boot_state.h"

#include "core/save_data.h"
#include "ui/boot_screen.h"
#include "ui/saving_screen.h"
#include "ui/ui_game.h"
#include "world/world.h"

void CBootState::Update() {
  if (state == BOOT_READ_SAVE) {
    state = BOOT_SAVE_READ;
    readResult = game->SaveData() != nullptr ? game->SaveData()->ReadFile() : kSaveBadArgument;
    if (readResult == kSaveOk) {
      if (game->World() != nullptr) game->World()->ReadSavedProfile();
    } else {
      // Missing or damaged (a damaged file was kept aside by the reader): a
      // fresh file is written before anything else. A damaged file that
      // could not be kept aside stays: the game does not save over it.
      if (readResult == kSaveDamagedNotKept) game->StopSaving();
      if (game->SaveData() != nullptr) game->SaveData()->Clear();
      if (game->SavingEnabled()) {
        game->PushScreen(new CSavingScreen(0));
        return;
      }
    }
  }
  CBootScreen* boot = new CBootScreen;
  if (boot != nullptr) boot->SetOwner(game);
  game->PushScreen(boot);
}
