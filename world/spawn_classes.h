// The classes the level object factory makes from level records: the prop
// kinds of their own, moving platforms, anchor points, ropes, pendulum
// blades, static props, trigger boxes, moving blocks, floor traps, world
// devices and the level's explosions.
#pragma once

#include <cstdint>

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
  SPAWN_FLOOR_TRAP,
  SPAWN_WORLD_DEVICE,
  SPAWN_CLASS_COUNT
};

// The object of a class (index: its place among its kind), or null without
// memory.
CGameObject* MakeSpawnObject(SpawnClass cls, CObjectWorld* world, int32_t index);
// Its set-up from the record: 0, or negative when it rejects the record.
int InitSpawnObject(SpawnClass cls, CGameObject* object, const LevelRecord& record, int32_t recordIndex);
// The prop of a kind with a class of its own (chest, traps, platforms,
// levers, ...), a plain prop for any other kind; null without memory. The
// record gives the barrier its side.
CProp* MakePropOfKind(CObjectWorld* world, uint32_t kind, const LevelRecord& record);
// The moving platform of a record, null without memory; then its start point.
CProp* MakeMovingPlatform(CObjectWorld* world);
void SetPlatformStart(CProp* platform, int32_t x, int32_t y, int32_t z);
// The explosion of a slot index, or null without memory.
CExplosion* MakeExplosion(CObjectWorld* world, int32_t index);
