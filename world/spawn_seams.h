// What the level object factory makes through seams: the enemies and bosses,
// the prop kinds of their own, pendulum blades, static props, trigger boxes,
// moving blocks, homing orbs, floor traps and world devices, and the level's
// explosions. A seam whose class is still to come (the enemies, the homing
// orbs) answers null; the factory then places nothing (and reports no error).
// Tests put their own makers in the table.
#pragma once

#include <cstdint>

class CEnemy;
class CExplosion;
class CGameObject;
class CObjectWorld;
class CProp;
struct LevelRecord;

// The classes made with one constructor and one set-up call from a record.
enum SpawnClass : int {
  SPAWN_ANCHOR,
  SPAWN_ROPE,
  SPAWN_BLADE,
  SPAWN_STATIC,
  SPAWN_TRIGGER,
  SPAWN_BLOCK,
  SPAWN_HOMING_ORB,
  SPAWN_FLOOR_TRAP,
  SPAWN_WORLD_DEVICE,
  SPAWN_CLASS_COUNT
};

struct SpawnSeams {
  // The enemy or boss of an actor record (its type picks the class; bosses
  // take their parameters and linked points), or null.
  CEnemy* (*makeActor)(CObjectWorld* world, const LevelRecord& record);
  // A boss's own set-up after the enemy set-up: 0 or a negative code.
  int (*initBoss)(CEnemy* boss);
  // The prop of a kind with a class of its own (chest, traps, platforms,
  // levers, ...), or null; the record gives the barrier its word.
  CProp* (*makePropKind)(CObjectWorld* world, uint32_t kind, const LevelRecord& record);
  // The moving platform of a record, or null; its start point is then set.
  CProp* (*makeMovingPlatform)(CObjectWorld* world);
  void (*setPlatformStart)(CProp* platform, int32_t x, int32_t y, int32_t z);
  // The object of a class (index: its place among its kind), or null.
  CGameObject* (*make[SPAWN_CLASS_COUNT])(CObjectWorld* world, int32_t index);
  // Its set-up from the record: 0, or negative when it rejects the record.
  int (*init[SPAWN_CLASS_COUNT])(CGameObject* object, const LevelRecord& record, int32_t recordIndex);
  // The explosion of a slot index, or null.
  CExplosion* (*makeExplosion)(CObjectWorld* world, int32_t index);
};

// The seams the factory uses; the defaults answer null.
SpawnSeams& CurrentSpawnSeams();
// The defaults again.
void ResetSpawnSeams();
