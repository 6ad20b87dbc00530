/*
 * Keeps the one SpawnSeams table. Its defaults make no boss or orb and accept any boss set-up with
 * 0. ResetSpawnSeams restores them.
 */
#include "world/spawn_seams.h"

namespace {

CEnemy* NoBoss(CObjectWorld*, const LevelRecord&) {
  return nullptr;
}
int NoBossInit(CEnemy*) {
  return 0;
}
CGameObject* NoHomingOrb(CObjectWorld*, int32_t) {
  return nullptr;
}

SpawnSeams g_seams{NoBoss, NoBossInit, NoHomingOrb};

}  // namespace

SpawnSeams& CurrentSpawnSeams() {
  return g_seams;
}

void ResetSpawnSeams() {
  g_seams = SpawnSeams{NoBoss, NoBossInit, NoHomingOrb};
}
