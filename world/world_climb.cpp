// What the climbing hero asks of the world.
#include "world/world.h"

bool CWorld::WallJumpsAllowed() {
  return scriptHeroSwitch != 0;
}
