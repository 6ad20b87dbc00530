// What the characters ask of the touch pad through the running level.
#include "core/input.h"
#include "world/world.h"

bool CWorld::PadDiagonalHeld() {
  return g_diagonalHeld != 0;
}
