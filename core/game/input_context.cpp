#include "core/game/input_context.h"

#include "core/game/game.h"
#include "ui/screen.h"
#include "world/world.h"

bool TopScreenIsType(int32_t type) {
  if (g_game == nullptr) return false;
  CScreen* top = g_game->GetCurrentScreen();
  return top != nullptr && top->IsType(type) != 0;
}

bool CutSceneRunning() {
  return g_game != nullptr && g_game->world != nullptr && g_game->world->InCutScene();
}
