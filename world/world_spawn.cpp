// The level object factory: the level records become the placed objects of
// the world's lists (enemies and bosses, props and pickups, ropes and anchor
// points, trigger boxes, blocks, blades, static props, homing orbs, floor
// traps and world devices) and the world's fixed pools of trails and
// explosions. Beside it, what the props and pickups ask of the world.
#include "actors/actor.h"
#include "actors/enemies/actor_human.h"
#include "actors/enemies/bosses/boss.h"
#include "actors/enemies/bosses/boss_makers.h"
#include "actors/enemies/bosses/foe33.h"
#include "actors/enemies/bosses/homing_orb.h"
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/profile.h"
#include "host/file.h"
#include "render/trail_mesh.h"
#include "sound/sound_manager.h"
#include "world/collision/fixed_vector.h"
#include "world/effects/explosion.h"
#include "world/game_context.h"
#include "world/objects/floor_trap.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"
#include "world/spawn_classes.h"
#include "world/world.h"
#include "world/world_game.h"

namespace {

// Only this many records are looked at.
constexpr int32_t kRecordLimit = 4096;

// Slot flag: the duellist boss made there starts with 0x1000 in its flags.
constexpr uint16_t kSlotSpawnFlag = 4;
constexpr int32_t kPlatformModel = 228;
constexpr uint32_t kRecordBlockActive = 1;  // a moving block is made only with it

// The first two linked markers' positions go to the boss.
void HandSegmentPoints(CActorBoss& boss, const LevelRecord& r, const LevelRecord* records, int32_t count) {
  int32_t found = 0;
  for (int32_t l = 0; l < r.linkCount && r.links != nullptr && found < 2; ++l) {
    const int32_t at = r.links[l];
    if (at < 0 || at >= count || records[at].type != REC_TARGET_POINT) continue;
    const int32_t point[3] = {records[at].x, records[at].y, records[at].z};
    boss.SetSegmentPoint(found++, point);
  }
}

// Error codes of the factory.
constexpr int kSpawnNoMemory = -1;
constexpr int kSpawnBadAnchor = -2;
constexpr int kSpawnBadRope = -4;
constexpr int kSpawnBadBlade = -5;
constexpr int kSpawnBadStatic = -6;
constexpr int kSpawnBadProp = -7;
constexpr int kSpawnBadTrigger = -18;
constexpr int kSpawnBadBlock = -19;
constexpr int kSpawnBadFloorTrap = -20;
constexpr int kSpawnBadDevice = -66;
constexpr int kSpawnNoPickups = -111;

// Textures every level keeps resident.
constexpr int32_t kCommonTextures[] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  13,  14, 15,
                                       41,  42,  43,  44,  48,  49,  69,  70,  71,  89,  95,  93,  94, 96,
                                       108, 116, 117, 122, 123, 124, 125, 133, 146, 147, 148, 151, 154};
static_assert(sizeof(kCommonTextures) / sizeof(kCommonTextures[0]) == 41);

// The levels whose opened chests count towards the health bonus: chapter and
// level counted from 1.
constexpr int32_t kChestLevels[12][2] = {{1, 1}, {1, 2}, {3, 1}, {2, 1}, {2, 2}, {3, 2},
                                         {4, 1}, {5, 1}, {4, 2}, {5, 2}, {6, 1}, {6, 2}};

// The trail pool's ribbons.
constexpr int32_t kTrailCapacity = 6;
constexpr int32_t kTrailWidth = 10;
constexpr int32_t kTrailTexture = 39;
constexpr int32_t kTrailHold = 2;
constexpr int32_t kTrailFade = 2;
constexpr int32_t kTrailVStart = 111;
constexpr int32_t kTrailVHold = 559;

bool IsActorType(int32_t type) {
  switch (type) {
    case REC_BOSS_T0:
    case REC_ENEMY:
    case REC_ENEMY_WOMAN:
    case REC_ENEMY_BOWMAN:
    case REC_ENEMY_GUARD:
    case REC_ENEMY_BRUTE:
    case REC_ENEMY_ELITE:
    case REC_ENEMY_DUELIST:
    case REC_FRIENDLY_SHOOTER:
    case REC_ENEMY_THROWER:
    case REC_BOSS_T29:
    case REC_RIDER_FOE:
    case REC_BOSS_1:
    case REC_BOSS_3:
    case REC_BOSS_4:
      return true;
    default:
      return false;
  }
}

bool IsBossType(int32_t type) {
  return type == REC_BOSS_T0 || type == REC_BOSS_T29 || type == REC_BOSS_1 || type == REC_BOSS_3 ||
         type == REC_BOSS_4;
}

// The bosses that hold their record's parameter 2 (bossParam).
bool TakesBossParam(int32_t type) {
  return type == REC_BOSS_T29 || type == REC_BOSS_1 || type == REC_BOSS_4;
}

// Prop kinds of prop records that have a class of their own.
bool HasOwnClass(int32_t kind) {
  switch (kind) {
    case PROP_CHEST:
    case PROP_TIMED_TRAP:
    case PROP_TRIGGERED:
    case PROP_CRUSHER:
    case PROP_BOBBING_BOX:
    case PROP_FOLLOWER:
    case PROP_ROTATING_BEAM:
    case PROP_ITEM_SOCKET:
    case PROP_DEVICE:
    case PROP_SINKING_PLATFORM:
    case PROP_PLACEABLE:
    case PROP_RISING_TRAP:
    case PROP_RISING_TRAP_2:
    case PROP_SLIDER:
    case PROP_BOSS_TRAP:
    case PROP_PISTON_TRAP:
    case PROP_LIMIT_ZONE:
    case PROP_RISING_TRAP_3:
    case PROP_COUNTDOWN:
    case PROP_HAZARD_POLE:
    case PROP_LEVER:
    case PROP_TIMED_FLOOR:
    case PROP_BARRIER:
      return true;
    default:
      return false;
  }
}

int16_t Param(const LevelRecord& record, int32_t i) {
  return record.params != nullptr && i < record.paramCount ? record.params[i] : 0;
}

bool IsSpawningSlot(const RecordSlot& slot) {
  return (slot.flags & kSlotOccupied) != 0;
}

int32_t SpawningSlots(const LevelRecord& record) {
  int32_t n = 0;
  for (int32_t s = 0; s < record.slotCount && record.slots != nullptr; ++s)
    n += IsSpawningSlot(record.slots[s]) ? 1 : 0;
  return n;
}

struct Counts {
  int32_t actors = 0;
  int32_t props = 0;
  int32_t anchors = 0;
  int32_t ropes = 0;
  int32_t triggers = 0;
  int32_t blocks = 0;
  int32_t blades = 0;
  int32_t statics = 0;
  int32_t floorTraps = 0;
  int32_t devices = 0;
  int32_t homingOrbs = 0;
};

Counts CountRecords(const LevelRecord* records, int32_t count) {
  Counts c;
  for (int32_t i = 0; i < count; ++i) {
    const LevelRecord& r = records[i];
    if (IsActorType(r.type)) c.actors += SpawningSlots(r);
    switch (r.type) {
      case REC_ACTOR_RESERVE:
        if (Param(r, 0) > 0) c.actors += Param(r, 0);
        break;
      case REC_PROP:
      case REC_SPARE_PROP:
      case REC_MOVING_PLATFORM:
        ++c.props;
        break;
      case REC_ROPE_ANCHOR:
        if (Param(r, 0) < 1) {
          ++c.anchors;
        } else {
          ++c.ropes;
        }
        break;
      case REC_TRIGGER_BOX:
        ++c.triggers;
        break;
      case REC_MOVING_BLOCK:
        if ((r.flags & kRecordBlockActive) != 0) ++c.blocks;
        break;
      case REC_PENDULUM_BLADE:
        ++c.blades;
        break;
      case REC_STATIC_PROP:
        ++c.statics;
        break;
      case REC_FLOOR_TRAP:
        ++c.floorTraps;
        break;
      case REC_WORLD_DEVICE:
        ++c.devices;
        break;
      case REC_HOMING_ORB:
        ++c.homingOrbs;
        break;
      default:
        break;
    }
  }
  return c;
}

// A zeroed array of count object pointers; true when made (or count is 0).
bool MakeList(CGameObject**& list, int32_t& listCount, int32_t count) {
  list = nullptr;
  listCount = 0;
  if (count <= 0) return true;
  list = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*) * static_cast<size_t>(count)));
  if (list == nullptr) return false;
  listCount = count;
  return true;
}

void FreeList(CGameObject**& list, int32_t& count) {
  if (list != nullptr) {
    for (int32_t i = 0; i < count; ++i) GameDelete(list[i]);
  }
  GameFree(list);
  list = nullptr;
  count = 0;
}

// The opened-chest byte of a level (chapter and level from 0 within it) at a
// difficulty, or 0 outside the profile's table.
uint8_t OpenedChestByte(const CProfile* profile, int32_t difficulty, int32_t chapter, int32_t level) {
  if (profile == nullptr) return 0;
  const int32_t slot = (difficulty * 7 + chapter) * 2 + level;
  return slot >= 0 && slot < kProfileLevelSlots ? profile->levelBits[slot] : 0;
}

}  // namespace

void CWorld::FreeLevelObjects() {
  GameDelete(pickups);
  pickups = nullptr;
  for (CTrailMesh*& trail : trails) {
    GameDelete(trail);
    trail = nullptr;
  }
  for (uint8_t& busy : trailBusy) busy = 0;
  FreeExplosions(explosions);
  friendlyShooter = nullptr;
}

int CWorld::SpawnObjects() {
  int32_t recordCount = 0;
  LevelRecord* records = Records(&recordCount);
  if (recordCount > kRecordLimit) recordCount = kRecordLimit;
  if (records == nullptr) recordCount = 0;

  EmptySpawnedLists();

  // Counting pass.
  floorTrapCount = 0;
  worldDeviceCount = 0;
  nextChest = 0;
  chestOpenedBits = 0;
  const Counts counts = CountRecords(records, recordCount);
  for (int32_t id : kCommonTextures) textureLibrary.MarkUsed(id, 1);

  int result = SpawnActors(records, recordCount, counts.actors);
  if (result != 0) return result;
  result = SpawnAnchors(records, recordCount, counts.anchors);
  if (result != 0) return result;
  result = SpawnRopes(records, recordCount, counts.ropes);
  if (result != 0) return result;
  result = SpawnEachOfClass(
      records, recordCount, LIST_BLADES, SPAWN_BLADE, counts.blades,
      [](const LevelRecord& r) { return r.type == REC_PENDULUM_BLADE; }, kSpawnBadBlade);
  if (result != 0) return result;
  result = SpawnEachOfClass(
      records, recordCount, LIST_STATICS, SPAWN_STATIC, counts.statics,
      [](const LevelRecord& r) { return r.type == REC_STATIC_PROP; }, kSpawnBadStatic);
  if (result != 0) return result;
  result = SpawnDevices(records, recordCount, counts.devices);
  if (result != 0) return result;
  result = SpawnProps(records, recordCount, counts.props);
  if (result != 0) return result;
  result = SpawnEachOfClass(
      records, recordCount, LIST_TRIGGERS, SPAWN_TRIGGER, counts.triggers,
      [](const LevelRecord& r) { return r.type == REC_TRIGGER_BOX; }, kSpawnBadTrigger);
  if (result != 0) return result;
  result = SpawnEachOfClass(
      records, recordCount, LIST_BLOCKS, SPAWN_BLOCK, counts.blocks,
      [](const LevelRecord& r) { return r.type == REC_MOVING_BLOCK && (r.flags & kRecordBlockActive) != 0; },
      kSpawnBadBlock);
  if (result != 0) return result;
  result = SpawnHomingOrbs(counts.homingOrbs);
  if (result != 0) return result;
  MakeTrailsAndExplosions();
  result = SpawnFloorTraps(records, recordCount, counts.floorTraps);
  if (result != 0) return result;
  CountOpenedChests();
  return 0;
}

// The lists this factory fills start empty.
void CWorld::EmptySpawnedLists() {
  for (int list : {LIST_ACTORS, LIST_ROPES, LIST_PROPS, LIST_ANCHORS, LIST_TRIGGERS, LIST_BLOCKS, LIST_BLADES,
                   LIST_STATICS, LIST_ORBS}) {
    FreeList(objectLists[list], objectCounts[list]);
  }
  FreeList(floorTraps, floorTrapCount);
  FreeList(worldDevices, worldDeviceCount);
  props = nullptr;
  propCount = 0;
  friendlyShooter = nullptr;
  // No pool has a prop until the level's spares name theirs.
  for (int32_t& pool : propPools) pool = -1;
}

// The enemies and bosses, one at each spawning slot of their records.
int CWorld::SpawnActors(LevelRecord* records, int32_t recordCount, int32_t count) {
  if (!MakeList(objectLists[LIST_ACTORS], objectCounts[LIST_ACTORS], count)) return kSpawnNoMemory;
  int32_t k = 0;
  for (int32_t i = 0; i < recordCount && k < count; ++i) {
    LevelRecord& r = records[i];
    if (!IsActorType(r.type)) continue;
    for (int32_t s = 0; s < r.slotCount && r.slots != nullptr && k < count; ++s) {
      RecordSlot& slotRecord = r.slots[s];
      if (!IsSpawningSlot(slotRecord)) continue;
      const bool boss = IsBossType(r.type) || r.type == REC_RIDER_FOE;
      BossMaker makeBoss = boss ? BossMakerFor(r.type) : nullptr;
      CActorBoss* bossActor = makeBoss != nullptr ? makeBoss(this) : nullptr;
      CEnemy* actor = boss ? bossActor : GameNew<CActorHuman>(this);
      if (boss && makeBoss != nullptr && bossActor == nullptr) return kSpawnNoMemory;
      if (actor == nullptr) {
        if (!boss) return kSpawnNoMemory;
        continue;
      }
      // The duellist at a slot marked for it starts with 0x1000.
      if (r.type == REC_BOSS_T0 && (slotRecord.flags & kSlotSpawnFlag) != 0) actor->MarkPlacedBySlot();
      objectLists[LIST_ACTORS][k] = actor;
      actor->JoinList(LIST_ACTORS, k);
      actor->LeavePlay();
      slotRecord.occupant = static_cast<uint16_t>(k);
      actor->StandAt(slotRecord.x, slotRecord.y, r.z);
      actor->TakeRecordNode(i, s);
      if (r.type == REC_FRIENDLY_SHOOTER && friendlyShooter == nullptr) friendlyShooter = actor;
      host::RunLog("enemy %d %d %d %d %d", k, actor->GetAIState(), actor->X(), actor->Y(), actor->Z());
      actor->NoteAiStateLogged();
      const int32_t variant = r.paramCount >= 2 ? Param(r, 1) : 0;
      if (bossActor != nullptr && TakesBossParam(r.type)) bossActor->TakeBossParam(Param(r, 2));
      if (bossActor != nullptr && r.type == REC_BOSS_4) {
        // Its record's first parameter is the animation it starts in (its
        // own set-up then starts it idle).
        actor->SetAnimation(Param(r, 0), kLoopFlags);
        HandSegmentPoints(*bossActor, r, records, recordCount);
      }
      const int result = actor->Setup(r.type, variant);
      if (result < 0) return result;
      // A boss that cannot make what its fight needs fails the level.
      if (bossActor != nullptr && r.type != REC_RIDER_FOE) {
        const int initResult = bossActor->Init();
        if (initResult < 0) return initResult;
      }
      if (r.type == REC_RIDER_FOE) {
        if (auto* foe = dynamic_cast<CActorRiderFoe*>(bossActor)) foe->TakeVariant(Param(r, 0));
        actor->SetAnimation(Param(r, 1), kLoopFlags);
        if (Param(r, 1) == FOE_ANIM_POISED) actor->RequestState(FOE_WAITING);
        if (riding != 0 && Param(r, 0) == FOE_POUNCER) {
          actor->SetAnimation(FOE_ANIM_POISED, kLoopFlags);
          actor->RequestState(FOE_LURKING);
        }
      } else {
        actor->FaceInitialTarget(0);
      }
      ++k;
    }
  }
  return 0;
}

// Anchor points: all made first; records with a negative first parameter
// are counted but place none.
int CWorld::SpawnAnchors(LevelRecord* records, int32_t recordCount, int32_t count) {
  if (!MakeList(objectLists[LIST_ANCHORS], objectCounts[LIST_ANCHORS], count)) return kSpawnNoMemory;
  for (int32_t a = 0; a < count; ++a) {
    CGameObject* anchor = MakeSpawnObject(SPAWN_ANCHOR, this, a);
    objectLists[LIST_ANCHORS][a] = anchor;
    if (anchor == nullptr) continue;
    anchor->JoinList(LIST_ANCHORS, a);
  }
  int32_t nextAnchor = 0;
  for (int32_t i = 0; i < recordCount; ++i) {
    LevelRecord& r = records[i];
    if (r.type != REC_ROPE_ANCHOR) continue;
    r.flags &= ~1u;
    if (Param(r, 0) != 0 || nextAnchor >= count) continue;
    CGameObject* anchor = objectLists[LIST_ANCHORS][nextAnchor++];
    if (anchor == nullptr) continue;
    anchor->NoteRecord(i);
    anchor->SetScript(r.script);
    if (InitSpawnObject(SPAWN_ANCHOR, anchor, r, i) < 0) return kSpawnBadAnchor;
  }
  return 0;
}

// The ropes, one for each anchor record with a positive first parameter.
int CWorld::SpawnRopes(LevelRecord* records, int32_t recordCount, int32_t count) {
  if (!MakeList(objectLists[LIST_ROPES], objectCounts[LIST_ROPES], count)) return kSpawnNoMemory;
  for (int32_t a = 0; a < count; ++a) {
    CGameObject* rope = MakeSpawnObject(SPAWN_ROPE, this, a);
    objectLists[LIST_ROPES][a] = rope;
    if (rope == nullptr) continue;
    rope->JoinList(LIST_ROPES, a);
  }
  int32_t nextRope = 0;
  for (int32_t i = 0; i < recordCount && nextRope < count; ++i) {
    LevelRecord& r = records[i];
    if (r.type != REC_ROPE_ANCHOR || Param(r, 0) <= 0) continue;
    CGameObject* rope = objectLists[LIST_ROPES][nextRope++];
    if (rope == nullptr) continue;
    rope->NoteRecord(i);
    if (InitSpawnObject(SPAWN_ROPE, rope, r, i) < 0) return kSpawnBadRope;
  }
  return 0;
}

// Objects of one class per record of one type, in record order.
int CWorld::SpawnEachOfClass(LevelRecord* records, int32_t recordCount, int list, SpawnClass cls,
                             int32_t count, bool (*wanted)(const LevelRecord& r), int failure) {
  CGameObject**& objects = objectLists[list];
  if (!MakeList(objects, objectCounts[list], count)) return kSpawnNoMemory;
  int32_t next = 0;
  for (int32_t i = 0; i < recordCount && next < count; ++i) {
    LevelRecord& r = records[i];
    if (!wanted(r)) continue;
    CGameObject* object = MakeSpawnObject(cls, this, next);
    if (object == nullptr) continue;
    objects[next] = object;
    object->JoinList(list, next);
    ++next;
    if (InitSpawnObject(cls, object, r, i) < 0) return failure;
  }
  return 0;
}

// The world devices.
int CWorld::SpawnDevices(LevelRecord* records, int32_t recordCount, int32_t count) {
  if (!MakeList(worldDevices, worldDeviceCount, count)) return kSpawnBadDevice;
  int32_t nextDevice = 0;
  for (int32_t i = 0; i < recordCount && nextDevice < count; ++i) {
    LevelRecord& r = records[i];
    if (r.type != REC_WORLD_DEVICE) continue;
    CGameObject* device = MakeSpawnObject(SPAWN_WORLD_DEVICE, this, nextDevice);
    if (device == nullptr) continue;
    worldDevices[nextDevice++] = device;
    if (InitSpawnObject(SPAWN_WORLD_DEVICE, device, r, i) < 0) return kSpawnBadDevice;
  }
  return 0;
}

// The props, with the pickups: each prop record's, the spares that wait for
// their launchers and a plain prop for each potion or queued orb.
int CWorld::SpawnProps(LevelRecord* records, int32_t recordCount, int32_t count) {
  if (pickups == nullptr) pickups = GameNew<CPickupManager>(this);
  if (pickups == nullptr || pickups->Init() != 0) return kSpawnNoPickups;
  if (!MakeList(objectLists[LIST_PROPS], objectCounts[LIST_PROPS], count)) return kSpawnNoMemory;
  CGameObject** propList = objectLists[LIST_PROPS];
  const CProfile* profile = Profile();
  const int32_t difficulty = profile != nullptr ? profile->difficulty : 0;
  const uint8_t openedChests =
      game != nullptr ? OpenedChestByte(profile, difficulty, game->Chapter(), game->Level()) : 0;
  int32_t nextProp = 0;
  int32_t spares = 0;
  levelOrbTotal = 0;
  for (int32_t i = 0; i < recordCount; ++i) {
    LevelRecord& r = records[i];
    if (r.type != REC_PROP && r.type != REC_MOVING_PLATFORM) continue;
    const int result = SpawnRecordProp(r, i, propList, count, openedChests, nextProp, spares);
    if (result != 0) return result;
  }
  const int result = SpawnSpareProps(records, recordCount, propList, count, spares, nextProp);
  if (result != 0) return result;
  props = propList;
  propCount = objectCounts[LIST_PROPS];
  return 0;
}

// The prop, potion or orb of a prop record, or the moving platform of a
// platform record; the record names the prop made.
int CWorld::SpawnRecordProp(LevelRecord& r, int32_t i, CGameObject** propList, int32_t count,
                            uint8_t openedChests, int32_t& nextProp, int32_t& spares) {
  CProp* prop = nullptr;
  if (r.type == REC_PROP) {
    const int16_t kind = Param(r, 3);
    if (kind < 0) {
      pickups->SpawnPotion(r.x, r.y, r.z, Param(r, 2), 0, 1);
      ++spares;
    } else if ((kind & PROP_ORB) != 0) {
      pickups->QueueOrb(r.x, r.y, r.z, Param(r, 5));
      ++spares;
      ++levelOrbTotal;
    } else {
      // A crate the hero breaks drops a pickup, which holds one orb at
      // most: that orb belongs to the level's total. A chest gives its
      // item and no orb.
      const uint32_t fullKind = static_cast<uint16_t>(kind) | static_cast<uint32_t>(Param(r, 4)) << 16;
      if (fullKind == PROP_BREAKABLE) ++levelOrbTotal;
      prop = HasOwnClass(kind) ? MakePropOfKind(this, static_cast<uint32_t>(kind), r) : GameNew<CProp>(this);
      if (prop != nullptr && nextProp < count) {
        prop->JoinList(LIST_PROPS, nextProp);
        propList[nextProp++] = prop;
        if (prop->Init(r.x, r.y, r.z, Param(r, 0), Param(r, 1), Param(r, 2), kind, Param(r, 4), r.script,
                       Param(r, 6)) < 0) {
          return kSpawnBadProp;
        }
        prop->SetHeadingDegrees(Param(r, 5));
        prop->NoteRecord(i);
        if (kind == PROP_CHEST) {
          prop->NumberChest(nextChest++);
          // The opened bits hold eight chests a level.
          if (prop->chestIndex < 8 && (openedChests >> prop->chestIndex & 1) != 0) {
            prop->ShowOpened();
          }
        }
      } else if (prop == nullptr && !HasOwnClass(kind)) {
        return kSpawnNoMemory;
      }
    }
  } else {
    prop = MakeMovingPlatform(this);
    if (prop != nullptr && nextProp < count) {
      prop->JoinList(LIST_PROPS, nextProp);
      propList[nextProp++] = prop;
      if (prop->Init(r.x, r.y, r.z, kPlatformModel, 0, 0, PROP_MOVING_PLATFORM, 0, r.script, 0) < 0) {
        return kSpawnBadProp;
      }
      int32_t recordsTotal = 0;
      LevelRecord* all = Records(&recordsTotal);
      const LevelRecord* start = &r;
      if (r.linkCount == 1 && r.links != nullptr && r.links[0] >= 0 && r.links[0] < recordsTotal) {
        start = &all[r.links[0]];
      }
      SetPlatformStart(prop, start->x, start->y, start->z);
      prop->NoteRecord(i);
    }
  }
  // The record names its prop; a record that made none names none.
  r.propIndex = static_cast<int16_t>(prop != nullptr ? prop->ListIndex() : -1);
  return 0;
}

// The spare props of REC_SPARE_PROP records wait, inactive, for their launchers:
// arrows, throws, the hero's items, blast and stun effects. Each record's
// parameter 7 names the pool it belongs to, and the pool starts at the
// first spare that names it (a level keeps one pool's spares together).
int CWorld::SpawnSpareProps(LevelRecord* records, int32_t recordCount, CGameObject** propList, int32_t count,
                            int32_t spares, int32_t& nextProp) {
  for (int32_t i = 0; i < recordCount && nextProp < count; ++i) {
    const LevelRecord& r = records[i];
    if (r.type != REC_SPARE_PROP) continue;
    CProp* spare = GameNew<CProp>(this);
    if (spare == nullptr) return kSpawnNoMemory;
    spare->JoinList(LIST_PROPS, nextProp);
    propList[nextProp] = spare;
    if (spare->Init(r.x, r.y, r.z, Param(r, 0), Param(r, 1), Param(r, 2), Param(r, 3), Param(r, 4), r.script,
                    Param(r, 6)) < 0) {
      return kSpawnBadProp;
    }
    spare->SetHeadingDegrees(Param(r, 5));
    spare->NoteRecord(i);
    spare->LeavePlay();
    const int16_t entry = Param(r, 7);
    if (entry >= 0 && entry < kPropPoolSlots && propPools[entry] < 0) propPools[entry] = nextProp;
    ++nextProp;
  }
  // One more plain prop for each potion or queued orb.
  for (int32_t n = 0; n < spares && nextProp < count; ++n) {
    CProp* spare = GameNew<CProp>(this);
    if (spare == nullptr) return kSpawnNoMemory;
    spare->JoinList(LIST_PROPS, nextProp);
    propList[nextProp++] = spare;
  }
  return 0;
}

// The homing orbs, waiting out of play.
int CWorld::SpawnHomingOrbs(int32_t count) {
  if (!MakeList(objectLists[LIST_ORBS], objectCounts[LIST_ORBS], count)) return kSpawnNoMemory;
  for (int32_t n = 0; n < count; ++n) {
    CGameObject* orb = GameNew<CHomingOrb>(this);
    if (orb == nullptr) return kSpawnNoMemory;
    objectLists[LIST_ORBS][n] = orb;
    orb->JoinList(LIST_ORBS, n);
    orb->SetModel(kHomingOrbModel);
    orb->LeavePlay();
  }
  return 0;
}

// The fixed pools: a slot that cannot be made stays empty.
void CWorld::MakeTrailsAndExplosions() {
  for (int32_t t = 0; t < kTrailCount; ++t) {
    GameDelete(trails[t]);
    trails[t] = GameNew<CTrailMesh>(static_cast<int16_t>(t));
    trailBusy[t] = 0;
    trailOwners[t] = 0;
    if (trails[t] != nullptr) {
      trails[t]->Setup(kTrailCapacity, kTrailWidth, kTrailTexture, kTrailHold, kTrailFade, kTrailVStart,
                       kTrailVHold);
    }
  }
  for (int32_t e = 0; e < kExplosionCount; ++e) {
    if (explosions[e] == nullptr) explosions[e] = MakeExplosion(this, e);
  }
}

// The floor traps.
int CWorld::SpawnFloorTraps(LevelRecord* records, int32_t recordCount, int32_t count) {
  if (!MakeList(floorTraps, floorTrapCount, count)) return kSpawnNoMemory;
  int32_t nextTrap = 0;
  for (int32_t i = 0; i < recordCount && nextTrap < count; ++i) {
    LevelRecord& r = records[i];
    if (r.type != REC_FLOOR_TRAP) continue;
    CGameObject* trap = MakeSpawnObject(SPAWN_FLOOR_TRAP, this, nextTrap);
    if (trap == nullptr) continue;
    floorTraps[nextTrap++] = trap;
    trap->NoteRecord(i);
    if (InitSpawnObject(SPAWN_FLOOR_TRAP, trap, r, i) < 0) return kSpawnBadFloorTrap;
  }
  return 0;
}

// The chests opened so far at this difficulty.
void CWorld::CountOpenedChests() {
  const CProfile* profile = Profile();
  const int32_t difficulty = profile != nullptr ? profile->difficulty : 0;
  int32_t opened = 0;
  for (const auto& chestLevel : kChestLevels) {
    uint32_t bits = OpenedChestByte(profile, difficulty, chestLevel[0], chestLevel[1] - 1);
    for (; bits != 0; bits &= bits - 1) ++opened;
  }
  chestsOpened = opened;
}

// --- what the props and pickups ask of the world ------------------------------

namespace {

// The hero as the blocks, blades, props, traps and enemies see him: his
// physics position and velocity, his body heading, his collision box standing
// or crouching, his health, and whether he is hidden.
constexpr uint32_t kHeroHidden = 4;  // bit 2 of his state flags

class CHeroAsTarget final : public CHeroTarget {
 public:
  // --- blocks and blades ---
  void PhysicsPosition(int32_t* out) const override {
    for (int i = 0; i < 3; ++i) out[i] = hero->PhysicsPosition()[i];
  }
  void MovePhysicsPosition(int32_t dx, int32_t dy, int32_t dz) override { hero->ShiftPhysics(dx, dy, dz); }
  void SetPendingPush(int32_t heading) override { hero->PushToward(heading); }
  void SetPendingKnock(CGameObject* source) override { hero->KnockFrom(source); }

  // --- what the enemies see ---
  void PhysicsVelocity(int32_t* out) const override {
    for (int i = 0; i < 3; ++i) out[i] = hero->Velocity()[i];
  }
  bool IsHidden() const override { return (hero->HeroFlags() & kHeroHidden) != 0; }

  int32_t BodyHeading() const override { return hero->BodyHeading(); }
  int32_t State() const override { return hero->State(); }
  void SetState(int32_t s) override { hero->SetState(s); }
  void PlayAnimation(int32_t animation, int32_t flags) override { hero->SetAnimation(animation, flags); }
  void StopMotion() override { hero->StopMotion(); }
  void BoxAt(const FixedVec3& p, int32_t* bounds) override { hero->GetCollisionBox(bounds, p.x, p.y, p.z); }
  bool IsDead() const override { return hero->Health() <= 0; }
  bool IsOnGround() const override { return hero->IsOnGround(); }
  int32_t Health() const override { return hero->Health(); }
  int32_t MaxHealth() const override { return hero->GetMaxHealth(); }
  void AddHealth(int32_t amount) override { hero->AddHealth(amount); }
  void TakeDamage(Harm harm, int32_t type) override { hero->TakeDamage(harm, type); }
  // --- the enemies ---
  void FaceHeading(int32_t h) override { hero->FaceHeading(h); }
  bool InCombatState() const override { return hero->IsCombatState(hero->State()) != 0; }
  CTrailMesh* WeaponTrail() override { return hero->WeaponTrail(); }
  CGameObject* StandingFloorTrap() override { return hero->FloorTrap(); }

  CActorPlayer* hero = nullptr;
};

}  // namespace

int32_t CWorld::IsInZone(const LevelRecord* record, int32_t x, int32_t y, int32_t margin) {
  return IsInZone(record, x, y, margin, -1);
}

int32_t CWorld::FrameCounter() {
  return game != nullptr ? static_cast<int32_t>(game->TickCount()) : 0;
}

uint32_t CWorld::GameClock() {
  return game != nullptr ? game->GameTime() : 0;
}

int32_t CWorld::PropPoolIndex(int32_t entry) {
  return entry >= 0 && entry < kPropPoolSlots ? propPools[entry] : -1;
}

CProfile* CWorld::Profile() {
  return game != nullptr ? game->Profile() : nullptr;
}

CHeroTarget* CWorld::HeroTarget() {
  static CHeroAsTarget adapter;
  adapter.hero = hero;
  return hero != nullptr ? &adapter : nullptr;
}

CGameObject* CWorld::ControlledCharacter() {
  return controlled;
}

void CWorld::CarryPoint(int32_t* out) {
  const CGameContext* context = game != nullptr ? game->Context() : nullptr;
  for (int i = 0; i < 3; ++i) out[i] = context != nullptr ? context->carryPoint[i] : 0;
}

void CWorld::PlaySound(int32_t id) {
  if (game != nullptr && game->SoundManager() != nullptr && id >= 0) game->SoundManager()->Play(id);
}

bool CWorld::IsSoundPlaying(int32_t id) {
  return game != nullptr && game->SoundManager() != nullptr && id >= 0 &&
         game->SoundManager()->IsPlaying(id) != 0;
}

// An open message box holds the props still, unless the sequence that shows
// it lets the world run on for a while.
bool CWorld::IsMessageHolding() {
  return messageState > 0 && messageRunOn == 0;
}

int32_t CWorld::EnemyHealth(int32_t index) {
  const CEnemy* enemy = EnemyAt(index);
  return enemy != nullptr ? enemy->Health() : 0;
}

void CWorld::EnemyEmitStimulus(int32_t index, int32_t kind, int32_t x, int32_t y, int32_t z) {
  CEnemy* enemy = EnemyAt(index);
  if (enemy != nullptr) enemy->EmitStimulus(kind, x, y, z);
}

CFloorTrapTarget* CWorld::FloorTrapAt(int32_t index) {
  if (floorTraps == nullptr || index < 0 || index >= floorTrapCount) return nullptr;
  return dynamic_cast<CFloorTrap*>(floorTraps[index]);
}

void CWorld::NoteChestOpened(int32_t chestIndex) {
  ++chestsOpened;
  // Eight chests a level have a bit.
  if (chestIndex >= 0 && chestIndex < 8)
    chestOpenedBits = static_cast<uint8_t>(chestOpenedBits | 1u << chestIndex);
}
