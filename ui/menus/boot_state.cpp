#include "ui/menus/boot_state.h"

#include "core/game.h"
#include "core/save_data.h"

void CBootState::Update() {
  if (step == 0) {
    step = 1;
    if (game->saveData == nullptr) return;
    readResult = game->saveData->ReadFile();
    if (readResult == -102) game->saveData->Clear();
  }
}
