// The enemy's record in a checkpoint. Records follow one another in the save
// image with nothing between them, so the reader takes exactly the bytes the
// writer gave, whatever state the enemy was in: the parts that only some
// states have are written and read on the same test of the state byte.
#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_patrol.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "world/collision/collision_world.h"
#include "world/objects/level_record.h"
#include "world/objects/object_ref.h"

namespace {

constexpr int32_t kNoZone = -1;
constexpr int32_t kNoScript = -1;
constexpr int32_t kLedgeBounds = 6;

// The parts of the record that only some states carry.
bool HasSlide(uint8_t state) {
  return state == static_cast<uint8_t>(AIState::KNOCKED_DOWN);
}
bool HasAim(uint8_t state) {
  return state == static_cast<uint8_t>(AIState::THROW) || state == static_cast<uint8_t>(AIState::BOW_SHOOT);
}
bool HasLedge(uint8_t state) {
  return state == static_cast<uint8_t>(AIState::HANG);
}

// An index of the level's records, or -1 for none.
bool IsRecordOrNone(int32_t index, int32_t count) {
  return index >= -1 && index < count;
}

}  // namespace

int CActorHuman::Save(CMemStream* s) {
  s->WriteU32(flags);
  if ((flags & kObjectActive) == 0) return 1;
  WriteS32(s, recordType);
  WriteS32(s, variant);
  SaveState(s);
  s->WriteU8(static_cast<uint8_t>(runFlag));
  // Widened as a signed byte: 255 goes out as -1.
  WriteS32(s, static_cast<int8_t>(lowHealthPercent));
  WriteS32(s, scriptIndex);  // the linked event
  WriteS32(s, sightEvent);
  s->WriteU8(static_cast<uint8_t>(sightMode));
  s->WriteU8(static_cast<uint8_t>(awareness));
  s->WriteU8(alwaysAlert);
  s->WriteU8(emitsStimuli);
  s->WriteU8(staysSuspicious);
  s->WriteU16(static_cast<uint16_t>(unseenTicks));
  s->WriteU16(static_cast<uint16_t>(sightCounter));
  WriteS32(s, zone != nullptr ? zone->id : kNoZone);
  WriteS32(s, x);
  WriteS32(s, y);
  WriteS32(s, z);
  for (int32_t v : velocity) WriteS32(s, v);
  for (int32_t v : acceleration) WriteS32(s, v);
  WriteS32(s, heading);
  // The state goes out as a byte; the tests below read the same byte, as
  // the load does.
  const auto state = static_cast<uint8_t>(aiState);
  s->WriteU8(state);
  if (HasSlide(state)) {
    WriteS32(s, slideSpeed);
    s->WriteU8(slideOn);
  }
  WriteS32(s, HomeNode());
  WriteS32(s, NextNode());
  WriteS32(s, Slot());
  WriteS32(s, recordIndex);
  s->WriteU16(static_cast<uint16_t>(fadeSpeed));
  s->WriteU16(static_cast<uint16_t>(fadeLevel));
  WriteS32(s, holdFacing);
  s->WriteU8(ScriptMark());
  if (anim != nullptr) {
    anim->SaveState(s);
  } else {
    const uint8_t none[kAnimStateBytes] = {};
    s->Write(none, kAnimStateBytes);
  }
  const int32_t brainKind = brain != nullptr ? brain->GetKind() : 0;
  s->WriteU8(static_cast<uint8_t>(brainKind));
  if (brainKind == AI_BRAIN_PATROL) brain->SaveState(s);
  if (HasAim(state)) {
    s->WriteU8(aimDone);
    for (int32_t v : aimPoint) WriteS32(s, v);
    WriteObjectRef(s, aimTarget);
  }
  s->WriteU8(animQueueCount);
  for (int32_t i = 0; i < animQueueCount && i < kAnimQueueCapacity; ++i) s->WriteU16(animQueue[i]);
  for (int32_t v : targetPoint) WriteS32(s, v);
  WriteS32(s, actorScale);
  const int32_t ownScript = script != nullptr && world != nullptr ? world->IndexOfScript(script) : kNoScript;
  WriteS32(s, ownScript);
  if (HasLedge(state)) {
    int32_t bounds[kLedgeBounds] = {};
    if (ledgeBox != nullptr) {
      const CollisionBox& b = *ledgeBox;
      const int32_t kept[kLedgeBounds] = {b.minX, b.maxX, b.minY, b.maxY, b.minZ, b.maxZ};
      for (int32_t i = 0; i < kLedgeBounds; ++i) bounds[i] = kept[i];
    }
    for (int32_t v : bounds) WriteS32(s, v);
  }
  return 1;
}

int CActorHuman::Load(CMemStream* s) {
  flags = s->ReadU32();
  if ((flags & kObjectActive) == 0) return s->Tell() <= s->capacity ? 1 : 0;
  const uint32_t savedFlags = flags;
  const int32_t type = ReadS32(s);
  const int32_t savedVariant = ReadS32(s);
  if (Setup(type, savedVariant) < 0) return 0;
  flags = savedFlags;
  // Bones past the four slots are read and passed over.
  LoadState(s);

  runFlag = static_cast<int8_t>(s->ReadU8());
  lowHealthPercent = static_cast<uint8_t>(s->ReadU32());
  scriptIndex = ReadS32(s);
  sightEvent = ReadS32(s);
  sightMode = static_cast<int8_t>(s->ReadU8());
  awareness = s->ReadU8();
  alwaysAlert = s->ReadU8();
  emitsStimuli = s->ReadU8();
  staysSuspicious = s->ReadU8();
  unseenTicks = static_cast<int16_t>(s->ReadU16());
  sightCounter = static_cast<int16_t>(s->ReadU16());

  int32_t count = 0;
  LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  if (records == nullptr) count = 0;
  const int32_t zoneId = ReadS32(s);
  zone = nullptr;
  for (int32_t i = 0; zoneId > 0 && i < count && zone == nullptr; ++i) {
    if (records[i].id == zoneId) zone = &records[i];
  }

  x = ReadS32(s);
  y = ReadS32(s);
  z = ReadS32(s);
  for (int32_t& v : velocity) v = ReadS32(s);
  for (int32_t& v : acceleration) v = ReadS32(s);
  heading = ReadS32(s);
  const uint8_t state = s->ReadU8();
  aiState = state;
  slideSpeed = 0;
  slideOn = 0;
  if (HasSlide(state)) {
    slideSpeed = ReadS32(s);
    slideOn = s->ReadU8();
  }

  // The reservation the level set-up made is given up, whoever holds it now.
  if (HomeNode() >= 0 && HomeNode() < count) {
    LevelRecord& node = records[HomeNode()];
    if (Slot() >= 0) {
      if (node.slots != nullptr && Slot() < node.slotCount) {
        node.slots[Slot()].flags = static_cast<uint16_t>(node.slots[Slot()].flags & ~kSlotOccupied);
        node.slots[Slot()].occupant = kNoOccupant;
      }
    } else {
      node.flags &= ~kRecordOccupied;
      node.propIndex = static_cast<int16_t>(kNoOccupant);
    }
  }
  const int32_t savedHome = ReadS32(s);
  const int32_t savedNext = ReadS32(s);
  const int32_t savedSlot = ReadS32(s);
  const int32_t savedRecord = ReadS32(s);
  // The nodes must be the level's. The slot is kept as written: an enemy a
  // script placed on a record without that slot stands at the record itself
  // and holds a slot number its node lacks; every reader of the slot tests it
  // against its node.
  if (!IsRecordOrNone(savedHome, count) || !IsRecordOrNone(savedNext, count) ||
      !IsRecordOrNone(savedRecord, count))
    return 0;
  RestoreWaypoints(savedHome, savedNext, savedSlot, savedRecord);
  fadeSpeed = static_cast<int16_t>(s->ReadU16());
  fadeLevel = static_cast<int16_t>(s->ReadU16());
  holdFacing = ReadS32(s);
  RestoreScriptMark(s->ReadU8());
  if (anim != nullptr) {
    anim->LoadState(s);
  } else {
    s->Skip(kAnimStateBytes);
  }
  // A waypoint of an actor reserve lends its neighbours to the enemy.
  if (HomeNode() >= 0 && records[HomeNode()].type == REC_ACTOR_RESERVE) {
    const int32_t neighbour = FindFreeNeighbourNode();
    if (neighbour >= 0) (void)ReserveNode(neighbour);
  }

  const int32_t brainKind = s->ReadU8();
  if (brainKind != 0 && brainKind != AI_BRAIN_ZONE && brainKind != AI_BRAIN_ZONE_TAUNT &&
      brainKind != AI_BRAIN_ZONE_THROW)
    SetBrain(brainKind);
  if (brainKind == AI_BRAIN_PATROL) {
    // Without a patrol to read it, its part of the record is passed over so
    // that the records after this one are read from their own place.
    if (brain != nullptr && brain->GetKind() == AI_BRAIN_PATROL) {
      brain->LoadState(s);
    } else {
      s->Skip(kPatrolRecordBytes);
    }
  }

  if (HasAim(state)) {
    aimDone = s->ReadU8();
    for (int32_t& v : aimPoint) v = ReadS32(s);
    // A list or a slot the level does not have reads as no target.
    aimTarget = ReadObjectRef(s, world);
  }
  const uint8_t queued = s->ReadU8();
  if (queued > kAnimQueueCapacity) return 0;
  animQueueCount = queued;
  for (int32_t i = 0; i < queued; ++i) animQueue[i] = s->ReadU16();
  for (int32_t& v : targetPoint) v = ReadS32(s);
  actorScale = ReadS32(s);
  const int32_t ownScript = ReadS32(s);
  // Only a script the level has: any negative index is none.
  script = ownScript >= 0 && world != nullptr ? world->GetScript(-1, -1, ownScript) : nullptr;
  ledgeBox = nullptr;
  if (HasLedge(state)) {
    int32_t bounds[kLedgeBounds];
    for (int32_t& v : bounds) v = ReadS32(s);
    CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
    ledgeBox = collision != nullptr ? collision->FindBoxByBounds(bounds) : nullptr;
  }
  return s->Tell() <= s->capacity ? 1 : 0;
}
