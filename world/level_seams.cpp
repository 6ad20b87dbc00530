/*
 * Answers null to every request for a zone's controller and frees nothing.
 */
#include "world/level_seams.h"

namespace level_seams {

CAIBrain* TakeZoneBrain(CWorld*, int32_t, LevelRecord*) {
  return nullptr;
}

void FreeAllBrains(CWorld*) {}

}  // namespace level_seams
