#include "world/spawn_seams.h"

#include "core/alloc.h"
#include "world/effects/explosion.h"

namespace {

// The enemies, the bosses and their AI are still to come.
CEnemy* NoActor(CObjectWorld*, const LevelRecord&) {
  return nullptr;
}
int NoBossInit(CEnemy*) {
  return 0;
}

// The chest, the platforms, traps and levers, and the prop kinds of their own
// (crusher, bobbing box, follower, socket, placeable, slider, boss trap,
// limit zone, countdown, rising hazard, timed floor, barrier) are still to come.
CProp* NoPropKind(CObjectWorld*, uint32_t, const LevelRecord&) {
  return nullptr;
}
CProp* NoPlatform(CObjectWorld*) {
  return nullptr;
}
void NoPlatformStart(CProp*, int32_t, int32_t, int32_t) {}

// Anchor points and ropes, pendulum blades and moving blocks, static props
// and floor traps, trigger boxes, homing orbs and the two-model world
// devices are still to come.
CGameObject* NoObject(CObjectWorld*, int32_t) {
  return nullptr;
}
int NoInit(CGameObject*, const LevelRecord&, int32_t) {
  return 0;
}

// The level's explosion slots; null without memory.
CExplosion* MakeExplosion(CObjectWorld* world, int32_t index) {
  return GameNew<CExplosion>(world, index);
}

SpawnSeams Defaults() {
  SpawnSeams seams{};
  seams.makeActor = NoActor;
  seams.initBoss = NoBossInit;
  seams.makePropKind = NoPropKind;
  seams.makeMovingPlatform = NoPlatform;
  seams.setPlatformStart = NoPlatformStart;
  for (int i = 0; i < SPAWN_CLASS_COUNT; ++i) {
    seams.make[i] = NoObject;
    seams.init[i] = NoInit;
  }
  seams.makeExplosion = MakeExplosion;
  return seams;
}

SpawnSeams g_seams = Defaults();

}  // namespace

SpawnSeams& CurrentSpawnSeams() {
  return g_seams;
}

void ResetSpawnSeams() {
  g_seams = Defaults();
}
