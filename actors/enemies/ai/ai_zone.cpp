/*
 * Runs the zone controllers each frame. BindMembers takes over the actors linked from the level
 * record into slots. PlanNodes gives free stand points to slots that are waiting without one.
 * MoveMembersToNodes runs each slot's actor to its point and, once it is there, lets the subclass
 * act. The slots and the per-point nodeToSlot table are sized together in BindRecord and kept in
 * step by AssignNode and UnassignNode. CAIBrain5 taunts from its points on a random timer,
 * CAIBrain6 throws at the hero or at a random soldier in range, and an off state sends every actor
 * back to the patrol.
 */
#include "actors/enemies/ai/ai_zone.h"

#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/steer.h"
#include "core/alloc.h"
#include "render/fixed_math.h"
#include "world/objects/game_object.h"
#include "world/objects/level_record.h"
#include "world/objects/object_world.h"

namespace {

// The taunts at a stand point: the first a quarter of the time.
constexpr int32_t kTauntAChance = 25;
// The delay before the next throw, in frames.
constexpr int32_t kThrowWaitMin = 10;
constexpr int32_t kThrowWaitMax = 40;
// The soldiers a thrower aims at: within 10 m on each axis and in distance,
// half a metre up or down, in any direction.
constexpr uint32_t kThrowTargetKinds = ENEMY_KIND_SOLDIER;
constexpr int32_t kThrowRange = 1000;
constexpr int32_t kThrowAnyHeading = 4096;
constexpr int32_t kZoneThrowHeight = 50;

}  // namespace

// --- the record and its slots ----------------------------------------------------------

CAIBrain4::~CAIBrain4() {
  FreeSlots();
}

void CAIBrain4::FreeSlots() {
  GameFree(slots);
  GameFree(nodeToSlot);
  // Nulled and zeroed so that SlotActor, FillNodes and every loop over slotCount see an empty zone
  // rather than freed memory.
  slots = nullptr;
  nodeToSlot = nullptr;
  slotCount = 0;
}

const LevelRecord* CAIBrain4::Record() const {
  int32_t count = 0;
  const LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  // A negative or too-large record index, or a world without records, yields null; NodeCount then
  // answers 0 and MoveMembersToNodes does nothing.
  if (records == nullptr || record < 0 || record >= count) return nullptr;
  return &records[record];
}

int32_t CAIBrain4::NodeCount() const {
  const LevelRecord* r = Record();
  if (r == nullptr || r->slots == nullptr || r->slotCount < 0) return 0;
  return r->slotCount;
}

void CAIBrain4::BindRecord(int32_t recordIndex) {
  // Rebinding drops any earlier slots and clears the failure flag, so a zone can be bound again.
  FreeSlots();
  slotsUnmade = 0;
  record = recordIndex;
  const LevelRecord* r = Record();
  if (r == nullptr) return;
  const int32_t links = r->links != nullptr && r->linkCount > 0 ? r->linkCount : 0;
  const bool hasParams = r->params != nullptr && r->paramCount > 0;
  group = hasParams ? r->params[0] : 0;
  // The slot count is the largest of the stand points, parameter 1 and the links. For example, 3
  // stand points, a parameter 1 of 4 and 2 links give 4 slots: slots 0 and 1 take the links, and
  // slots 2 and 3 keep linkedRecord -1, so BindMembers passes them over.
  int32_t count = r->slotCount > 0 ? r->slotCount : 0;
  if (hasParams && r->paramCount > 1 && r->params[1] > count) count = r->params[1];
  if (links > count) count = links;
  // Nothing to hold: the arrays stay null and slotCount stays 0.
  if (count == 0) return;
  slots = static_cast<ZoneSlot*>(GameAlloc(sizeof(ZoneSlot) * static_cast<size_t>(count)));
  nodeToSlot = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * static_cast<size_t>(count)));
  if (slots == nullptr || nodeToSlot == nullptr) {
    // Without its slots the zone leads no one: it stays off.
    FreeSlots();
    slotsUnmade = 1;
    // From here on SetZoneMode sees slotsUnmade and keeps the state off.
    state = ZONE_OFF;
    return;
  }
  slotCount = count;
  for (int32_t k = 0; k < count; ++k) {
    slots[k] = ZoneSlot{};
    if (k < links) slots[k].linkedRecord = r->links[k];
    // Every stand point starts without a slot; the slots' own node, actor and timer come from
    // ZoneSlot's defaults.
    nodeToSlot[k] = -1;
  }
}

CActorHuman* CAIBrain4::SlotActor(int32_t k) const {
  // The dynamic_cast gives null for an object in the actor list that is not a CActorHuman.
  if (world == nullptr || k < 0 || k >= slotCount || slots[k].actor < 0) return nullptr;
  return dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, slots[k].actor));
}

// --- the pass --------------------------------------------------------------------------

void CAIBrain4::Release() {}

void CAIBrain4::Think() {
  // Binding comes before planning, so an actor taken over this frame can get a stand point and
  // start moving in the same frame.
  BindMembers();
  WatchHero();
  PlanNodes();
  MoveMembersToNodes();
}

void CAIBrain4::BindMembers() {
  if (state == ZONE_OFF || world == nullptr) return;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t k = 0; k < slotCount; ++k) {
    ZoneSlot& slot = slots[k];
    // Slots that already hold an actor, and slots with no linked record, are skipped.
    if (slot.actor >= 0 || slot.linkedRecord < 0) continue;
    int32_t position = -1;
    // Takes the first actor in the world's list that was placed from the linked record.
    for (int32_t i = 0; i < count && position < 0; ++i) {
      const CGameObject* object = world->ObjectAt(LIST_ACTORS, i);
      if (object != nullptr && object->RecordIndex() == slot.linkedRecord) position = i;
    }
    if (position < 0) {
      SetZoneMode(0);  // the level lacks it
      continue;
    }
    auto* actor = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, position));
    // A dead or inactive linked actor switches the zone off, clears the slot and ends this pass
    // over the slots.
    if (actor == nullptr || actor->IsDead() || (actor->Flags() & kObjectActive) == 0) {
      SetZoneMode(0);
      OnMemberDespawned();
      slot.actor = -1;
      return;
    }
    if (actor->IsHunting()) continue;  // taken once it leaves the hunt
    // The slot keeps the list position, not the pointer; SlotActor looks the actor up again each
    // time.
    slot.actor = position;
    actor->AttachBrain(this);
  }
}

void CAIBrain4::WatchHero() {}

void CAIBrain4::PlanNodes() {}

void CAIBrain4::OnMemberAtNode(int32_t) {}

int32_t CAIBrain4::FirstWaitingSlot() const {
  for (int32_t k = 0; k < slotCount; ++k)
    if (slots[k].actor >= 0 && slots[k].node < 0) return k;
  return -1;
}

void CAIBrain4::FillNodes(int32_t keepFree0, int32_t keepFree1) {
  const int32_t points = NodeCount();
  // Stand points at or past slotCount are never given out, since nodeToSlot has only slotCount
  // entries. For example, taunting with the last point kept free and 3 points gives keepFree1 = 2:
  // points 0 and 1 go to the first waiting slots, and point 2 is emptied.
  for (int32_t n = 0; n < points && n < slotCount; ++n) {
    // A kept-free point is emptied on every pass, so its slot waits again and may take a later
    // free point in the same pass.
    if (n == keepFree0 || n == keepFree1) {
      UnassignNode(n);
      continue;
    }
    if (nodeToSlot[n] >= 0) continue;
    const int32_t k = FirstWaitingSlot();
    if (k >= 0) AssignNode(n, k);
  }
}

void CAIBrain4::MoveMembersToNodes() {
  const LevelRecord* r = Record();
  if (r == nullptr) return;
  for (int32_t k = 0; k < slotCount; ++k) {
    const ZoneSlot& slot = slots[k];
    // Only slots with an actor and a stand point inside the record's count are moved.
    if (slot.actor < 0 || slot.node < 0 || slot.node >= NodeCount()) continue;
    CActorHuman* actor = SlotActor(k);
    // The returning, running and home arrays are indexed by the actor's member index, not by its
    // slot.
    const int32_t i = IndexOf(actor);
    if (actor == nullptr || i < 0) continue;
    // A returning member is let out of its command lock. Once it is free it is sent home, running
    // or walking as recorded, and the flag clears. While it is still busy the lock goes back on
    // and it carries on below.
    if (returning[i] != 0) {
      actor->UnlockCommands();
      if (actor->IsFree()) {
        returning[i] = 0;
        if (running[i] != 0) {
          actor->CmdRunTo(homeX[i], homeY[i], homeZ[i]);
        } else {
          actor->CmdWalkTo(homeX[i], homeY[i], homeZ[i]);
        }
        continue;
      }
      actor->LockCommands();
    }
    if ((actor->Flags() & kObjectActive) == 0 || !IsMemberFree(i)) continue;
    // The stand point stands at the zone record's height.
    const RecordSlot& point = r->slots[slot.node];
    // The test is flat, so height does not count. For example, an actor 20 off on x and 20 off on
    // y gives 800, which is within 900, so it acts at the point instead of running.
    if (FlatSquared(point.x - actor->X(), point.y - actor->Y()) <= kZoneAtNodeSquared) {
      OnMemberAtNode(k);
    } else {
      actor->CmdRunTo(point.x, point.y, r->z);
    }
  }
}

// --- members and stand points ----------------------------------------------------------

void CAIBrain4::RemoveMember(int32_t i) {
  const CActorHuman* actor = GetMember(i);
  if (actor == nullptr) return;
  // The record index is read from member i before the base removal.
  const int32_t from = actor->RecordIndex();
  CPooledAIBrain::RemoveMember(i);
  for (int32_t k = 0; k < slotCount; ++k) {
    // A member placed from no record (index below 0) frees no slot; otherwise every slot linked to
    // its record loses its stand point and its actor.
    if (slots[k].linkedRecord != from || from < 0) continue;
    // UnassignNode ignores a node of -1, so a slot without a point is only cleared.
    UnassignNode(slots[k].node);
    slots[k].node = -1;
    slots[k].actor = -1;
  }
}

void CAIBrain4::OnMemberDespawned() {
  SetZoneMode(0);
}

void CAIBrain4::SetZoneMode(int32_t) {}

void CAIBrain4::DismissMembers() {
  for (int32_t k = 0; k < slotCount; ++k) {
    CActorHuman* actor = SlotActor(k);
    if (actor == nullptr) continue;
    actor->SetBrain(AI_BRAIN_PATROL);  // leaving frees the slot and its point
    actor->CmdIdle(1);
  }
}

void CAIBrain4::AssignNode(int32_t n, int32_t k) {
  // Both indices are checked against slotCount, the size of both arrays; a call out of range does
  // nothing.
  if (n < 0 || n >= slotCount || k < 0 || k >= slotCount) return;
  slots[k].node = n;
  nodeToSlot[n] = k;
}

void CAIBrain4::UnassignNode(int32_t n) {
  if (n < 0 || n >= slotCount || nodeToSlot[n] < 0) return;
  slots[nodeToSlot[n]].node = -1;
  nodeToSlot[n] = -1;
}

CGameObject* CAIBrain4::Hero() const {
  return world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
}

int32_t CAIBrain4::FindObjectsInView(const int32_t* point, int32_t heading, int32_t list, uint32_t kindMask,
                                     int32_t range, int32_t angle, int32_t height) {
  if (world == nullptr || pools == nullptr) return 0;
  int32_t found = 0;
  const int32_t count = world->ObjectCount(list);
  const int64_t rangeSquared = static_cast<int64_t>(range) * range;
  // The search stops once kAICandidateSlots objects are found, so later objects in the list are
  // not considered.
  for (int32_t i = 0; i < count && found < kAICandidateSlots; ++i) {
    CGameObject* object = world->ObjectAt(list, i);
    if (object == nullptr || (object->Flags() & kObjectActive) == 0 || (object->Flags() & kObjectBroken) != 0)
      continue;
    if ((object->Kind() & kindMask) == 0) continue;
    const int32_t dx = object->X() - point[0], dy = object->Y() - point[1];
    // The cheap height and per-axis tests come first; only objects inside that box get the squared
    // distance and then the heading test.
    if (std::abs(object->Z() - point[2]) > height || std::abs(dx) > range || std::abs(dy) > range) continue;
    if (FlatSquared(dx, dy) > rangeSquared) continue;
    if (std::abs(HeadingDelta(dx, dy, heading)) > angle) continue;
    // Each search writes over the pools' list from index 0.
    pools->candidates[found++] = object;
  }
  return found;
}

// --- taunting --------------------------------------------------------------------------

void CAIBrain5::SetZoneMode(int32_t value) {
  static constexpr int32_t kStates[] = {ZONE_OFF, ZONE_TAUNT_ALL, ZONE_TAUNT_FIRST_FREE,
                                        ZONE_TAUNT_LAST_FREE};
  // Values index kStates: 0 is off, 1 taunts from every point, 2 keeps the first point free and 3
  // keeps the last point free; any other value is ignored.
  if (value < 0 || value >= 4) return;
  state = slotsUnmade != 0 ? ZONE_OFF : kStates[value];
}

void CAIBrain5::PlanNodes() {
  if (state == ZONE_OFF) {
    DismissMembers();
    return;
  }
  const int32_t points = NodeCount();
  // Only the matching kept-free state names a point; otherwise -1 is passed, so no point is held
  // back.
  FillNodes(state == ZONE_TAUNT_FIRST_FREE ? 0 : -1, state == ZONE_TAUNT_LAST_FREE ? points - 1 : -1);
}

void CAIBrain5::OnMemberAtNode(int32_t k) {
  CActorHuman* actor = SlotActor(k);
  if (actor == nullptr) return;
  ZoneSlot& slot = slots[k];
  // A free actor whose timer has run out starts a looping taunt and draws a new delay. Otherwise
  // the timer counts down by one per call and the actor keeps facing the hero.
  if (actor->IsFree() && slot.timer < 1 && state != ZONE_OFF) {
    const int32_t animation = Random(0, 100) < kTauntAChance ? +EnemyAnim::TAUNT : +EnemyAnim::TAUNT_B;
    actor->CmdPlayAnimation(animation, kLoopFlags);
    slot.timer = Random(0, 100);
    return;
  }
  if (slot.timer >= 1) --slot.timer;
  if (const CGameObject* hero = Hero()) actor->CmdFacePoint(hero->X(), hero->Y());
}

// --- throwing --------------------------------------------------------------------------

void CAIBrain6::SetZoneMode(int32_t value) {
  static constexpr int32_t kStates[] = {ZONE_OFF, ZONE_THROW_AT_HERO, ZONE_THROW_AROUND};
  // By this table, value 1 maps to throwing at the hero and value 2 to throwing at the soldiers
  // around; values outside 0 to 2 are ignored.
  if (value < 0 || value >= 3) return;
  state = slotsUnmade != 0 ? ZONE_OFF : kStates[value];
}

void CAIBrain6::PlanNodes() {
  if (state == ZONE_OFF) {
    DismissMembers();
    return;
  }
  FillNodes(-1, -1);
}

void CAIBrain6::OnMemberAtNode(int32_t k) {
  CActorHuman* actor = SlotActor(k);
  if (actor == nullptr || !actor->IsFree() || state == ZONE_OFF) return;
  ZoneSlot& slot = slots[k];
  // The delay counts down only while the actor is free at its point and the zone is on.
  if (slot.timer > 0) {
    --slot.timer;
    return;
  }
  if (state == ZONE_THROW_AT_HERO) {
    CGameObject* hero = Hero();
    if (hero == nullptr) return;
    const int32_t at[3] = {hero->X(), hero->Y(), hero->Z()};
    actor->CmdThrowAt(hero, at);
    slot.timer = Random(kThrowWaitMin, kThrowWaitMax);
    return;
  }
  // Searches from the actor's own position and heading. When nobody is found the timer stays 0, so
  // the search repeats on the next call.
  const int32_t at[3] = {actor->X(), actor->Y(), actor->Z()};
  const int32_t found = FindObjectsInView(at, actor->Heading(), LIST_ACTORS, kThrowTargetKinds, kThrowRange,
                                          kThrowAnyHeading, kZoneThrowHeight);
  if (found == 0) return;
  // One of the found soldiers is picked at random as the target.
  CGameObject* target = pools->candidates[Random(0, found - 1)];
  const int32_t point[3] = {target->X(), target->Y(), target->Z()};
  actor->CmdThrowAt(target, point);
  slot.timer = Random(kThrowWaitMin, kThrowWaitMax);
}
