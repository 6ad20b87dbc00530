/*
 * Builds level objects from records through a table of make and init function pairs indexed by
 * SpawnClass. MakeSpawnObject allocates an object with GameNew, and InitSpawnObject then hands the
 * record's position, parameters and flags to that class's Init, so the two calls must use the same
 * class. MakePropOfKind picks a prop class by kind and falls back to a plain CProp. Moving
 * platforms, their start points and explosion slots have their own makers.
 */
#include "world/spawn_classes.h"

#include "core/alloc.h"
#include "world/effects/explosion.h"
#include "world/objects/anchor_point.h"
#include "world/objects/floor_trap.h"
#include "world/objects/level_record.h"
#include "world/objects/moving_block.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/prop_mechanisms.h"
#include "world/objects/rope.h"
#include "world/objects/static_prop.h"
#include "world/objects/trigger_box.h"
#include "world/objects/world_device.h"

namespace {

// The record's parameter i as the file gives it (0 when it has none).
CGameObject* MakeTriggerBox(CObjectWorld* world, int32_t) {
  // The makers ignore the index; only the floor trap takes it.
  return GameNew<CTriggerBox>(world);
}
int InitTriggerBox(CGameObject* object, const LevelRecord& r, int32_t recordIndex) {
  // Only the trigger box, the static prop and the world device note their record index on the
  // object before Init.
  object->NoteRecord(recordIndex);
  return static_cast<CTriggerBox*>(object)->Init(r.x, r.y, r.z, RecordParam(r, 0), RecordParam(r, 1),
                                                 RecordParam(r, 2), RecordParam(r, 3), RecordParam(r, 4),
                                                 RecordParam(r, 5));
}
CGameObject* MakeMovingBlock(CObjectWorld* world, int32_t) {
  return GameNew<CMovingBlock>(world);
}
// Record flag bits 1, 2 and 3: crusher, crushing along y, lethal.
int InitMovingBlock(CGameObject* object, const LevelRecord& r, int32_t recordIndex) {
  // Unlike the others, this Init takes no position: it takes parameter 0 and the record index.
  // Example: flags 0xA (binary 1010) give crusher 1, along y 0 and lethal 1.
  return static_cast<CMovingBlock*>(object)->Init(RecordParam(r, 0), recordIndex, r.flags >> 1 & 1,
                                                  r.flags >> 2 & 1, r.flags >> 3 & 1);
}
CGameObject* MakePendulumBlade(CObjectWorld* world, int32_t) {
  return GameNew<CPendulumBlade>(world);
}
int InitPendulumBlade(CGameObject* object, const LevelRecord& r, int32_t) {
  // Takes the position, parameters 0 to 4, the record's id and bit 0 of its flags.
  return static_cast<CPendulumBlade*>(object)->Init(r.x, r.y, r.z, RecordParam(r, 0), RecordParam(r, 1),
                                                    RecordParam(r, 2), RecordParam(r, 3), RecordParam(r, 4),
                                                    r.id, r.flags & 1);
}

CGameObject* MakeAnchorPoint(CObjectWorld* world, int32_t) {
  return GameNew<CAnchorPoint>(world);
}
// The record's script is the anchor's event.
int InitAnchorPoint(CGameObject* object, const LevelRecord& r, int32_t) {
  auto* anchor = static_cast<CAnchorPoint*>(object);
  // The event is handed over before Init runs.
  anchor->TakeEvent(r.script);
  return anchor->Init(r.x, r.y, r.z);
}
CGameObject* MakeRope(CObjectWorld* world, int32_t) {
  return GameNew<CRope>(world);
}
int InitRope(CGameObject* object, const LevelRecord& r, int32_t) {
  return static_cast<CRope*>(object)->Init(r.x, r.y, r.z, RecordParam(r, 0));
}

CGameObject* MakeStaticProp(CObjectWorld* world, int32_t) {
  return GameNew<CStaticProp>(world);
}
int InitStaticProp(CGameObject* object, const LevelRecord& r, int32_t recordIndex) {
  object->NoteRecord(recordIndex);
  return static_cast<CStaticProp*>(object)->Init(r.x, r.y, r.z, RecordParam(r, 0), RecordParam(r, 1));
}
CGameObject* MakeFloorTrap(CObjectWorld* world, int32_t index) {
  // The only constructor here that takes the index.
  return GameNew<CFloorTrap>(world, index);
}
int InitFloorTrap(CGameObject* object, const LevelRecord& r, int32_t recordIndex) {
  // The record index goes to Init as its last argument rather than through NoteRecord.
  return static_cast<CFloorTrap*>(object)->Init(r.x, r.y, r.z, RecordParam(r, 0), RecordParam(r, 1),
                                                recordIndex);
}

CGameObject* MakeWorldDevice(CObjectWorld* world, int32_t) {
  return GameNew<CWorldDevice>(world);
}
int InitWorldDevice(CGameObject* object, const LevelRecord& r, int32_t recordIndex) {
  object->NoteRecord(recordIndex);
  // The whole record goes to Init. Any negative result becomes -1 and any other result becomes 0.
  return static_cast<CWorldDevice*>(object)->Init(r) < 0 ? -1 : 0;
}

// kSpawnClasses must list its entries in the order of the SpawnClass enum, because the class value
// is used directly as the index.
struct SpawnClassEntry {
  CGameObject* (*make)(CObjectWorld* world, int32_t index);
  int (*init)(CGameObject* object, const LevelRecord& record, int32_t recordIndex);
};

// By SpawnClass.
constexpr SpawnClassEntry kSpawnClasses[SPAWN_CLASS_COUNT] = {
    {MakeAnchorPoint, InitAnchorPoint},     {MakeRope, InitRope},
    {MakePendulumBlade, InitPendulumBlade}, {MakeStaticProp, InitStaticProp},
    {MakeTriggerBox, InitTriggerBox},       {MakeMovingBlock, InitMovingBlock},
    {MakeFloorTrap, InitFloorTrap},         {MakeWorldDevice, InitWorldDevice},
};

}  // namespace

CGameObject* MakeSpawnObject(SpawnClass cls, CObjectWorld* world, int32_t index) {
  // An out-of-range class makes nothing.
  if (cls < 0 || cls >= SPAWN_CLASS_COUNT) return nullptr;
  return kSpawnClasses[cls].make(world, index);
}

int InitSpawnObject(SpawnClass cls, CGameObject* object, const LevelRecord& record, int32_t recordIndex) {
  // A bad class or a null object answers -1 without calling any init.
  if (cls < 0 || cls >= SPAWN_CLASS_COUNT || object == nullptr) return -1;
  return kSpawnClasses[cls].init(object, record, recordIndex);
}

// The prop kinds of their own: chest, platforms, traps, levers, crusher,
// bobbing box, winch, socket, placeable, slider, boss trap, arena gate,
// flood, rising hazard, timed floor and barrier.
CProp* MakePropOfKind(CObjectWorld* world, uint32_t kind, const LevelRecord& record) {
  // Each kind listed gets its own class, and the three rising-trap kinds share one. Unlisted kinds
  // get a plain CProp.
  switch (kind) {
    case PROP_CHEST:
      return GameNew<CPropChest>(world);
    case PROP_TIMED_TRAP:
      return GameNew<CPropTimedTrap>(world);
    case PROP_TRIGGERED:
      return GameNew<CPropTriggered>(world);
    case PROP_CRUSHER:
      return GameNew<CPropCrusher>(world);
    case PROP_BOBBING_BOX:
      return GameNew<CPropBobbingBox>(world);
    case PROP_FOLLOWER:
      return GameNew<CPropFollower>(world);
    case PROP_ROTATING_BEAM:
      return GameNew<CPropRotatingBeam>(world);
    case PROP_ITEM_SOCKET:
      return GameNew<CPropItemSocket>(world);
    case PROP_DEVICE:
      return GameNew<CPropDevice>(world);
    case PROP_SINKING_PLATFORM:
      return GameNew<CPropSinkingPlatform>(world);
    case PROP_PLACEABLE:
      return GameNew<CPropPlaceable>(world);
    case PROP_RISING_TRAP:
    case PROP_RISING_TRAP_2:
    case PROP_RISING_TRAP_3:
      return GameNew<CPropRisingTrap>(world);
    case PROP_SLIDER:
      return GameNew<CPropSlider>(world);
    case PROP_BOSS_TRAP:
      return GameNew<CPropBossTrap>(world);
    case PROP_PISTON_TRAP:
      return GameNew<CPropPistonTrap>(world);
    case PROP_LIMIT_ZONE:
      return GameNew<CPropLimitZone>(world);
    case PROP_COUNTDOWN:
      return GameNew<CPropCountdown>(world);
    case PROP_HAZARD_POLE:
      return GameNew<CPropRisingHazard>(world);
    case PROP_LEVER:
      return GameNew<CPropLever>(world);
    case PROP_TIMED_FLOOR:
      return GameNew<CPropTimedFloor>(world);
    case PROP_BARRIER: {
      CPropBarrier* barrier = GameNew<CPropBarrier>(world);
      // The barrier takes its side from parameter 6, and only when the allocation succeeded.
      if (barrier != nullptr) barrier->TakeSide(RecordParam(record, 6));
      return barrier;
    }
    default:
      return GameNew<CProp>(world);
  }
}

CProp* MakeMovingPlatform(CObjectWorld* world) {
  return GameNew<CPropMovingPlatform>(world);
}

void SetPlatformStart(CProp* platform, int32_t x, int32_t y, int32_t z) {
  // Through dynamic_cast, only a moving platform takes a start point; any other prop is left as it
  // is.
  if (auto* moving = dynamic_cast<CPropMovingPlatform*>(platform)) moving->SetStart(x, y, z);
}

// The level's explosion slots.
CExplosion* MakeExplosion(CObjectWorld* world, int32_t index) {
  return GameNew<CExplosion>(world, index);
}
