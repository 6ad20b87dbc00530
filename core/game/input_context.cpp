/*
 * Forwards the window's queries to g_game, answering false while none exists.
 */
#include "core/game/input_context.h"

#include "core/game/game.h"

bool TopScreenIsType(int32_t type) {
  return g_game != nullptr && g_game->TopScreenIs(type);
}

bool CutSceneRunning() {
  return g_game != nullptr && g_game->InCutScene();
}
