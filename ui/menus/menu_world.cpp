#include "ui/menus/menu_world.h"

#include "world/world.h"

void CloseWorldMessage(CWorld* world) {
  if (world != nullptr && world->messageState > 0) world->messageState = -1;
}

void ClearPendingHints(CWorld*) {}

void ResetMessageIndices(CWorld*) {}
