/*
 * Thin calls into the world that ignore a null world.
 */
#include "ui/menus/menu_world.h"

#include "world/world.h"

void CloseWorldMessage(CWorld* world) {
  if (world != nullptr) world->CloseMessage();
}

void ClearPendingHints(CWorld*) {}

void ResetMessageIndices(CWorld*) {}
