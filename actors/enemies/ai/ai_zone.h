// The zone controllers. A zone belongs to one AI zone record of the level:
// the record links the records of the actors that belong to it and carries
// its stand points (the record's slots, at the record's height). While the
// level script has the zone switched on, the controller takes those actors
// over, sends each to a free stand point and lets it act there: CAIBrain5
// makes them taunt the hero, CAIBrain6 makes them throw at the hero or at
// the soldiers around them. Switched off, or when one of them dies or is
// missing, the zone hands its actors back to the patrol.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_brain.h"

class CActorHuman;
class CGameObject;
struct LevelRecord;

// One actor of the zone: the record it was placed from, where it stands in
// the world's actor list, the stand point it was sent to and the delay of
// its next action there.
struct ZoneSlot {
  int32_t linkedRecord = -1;
  int32_t actor = -1;
  int32_t node = -1;
  int32_t timer = 0;  // frames
};

// Within 30 of its stand point (squared, flat) an actor is there.
constexpr int64_t kZoneAtNodeSquared = 900;
// What the zone controller does, by kind (state 0 is off).
enum ZoneState : int32_t {
  ZONE_OFF = 0,
  ZONE_TAUNT_FIRST_FREE = 1,  // taunting: the first stand point stays free
  ZONE_TAUNT_ALL = 2,         // taunting from every stand point
  ZONE_TAUNT_LAST_FREE = 3,   // taunting: the last stand point stays free
  ZONE_THROW_AROUND = 1,      // throwing at the soldiers around
  ZONE_THROW_AT_HERO = 2,     // throwing at the hero
};

// The zones' common base; never made itself.
class CAIBrain4 : public CPooledAIBrain {
 public:
  ~CAIBrain4() override;
  int32_t GetKind() const override { return AI_BRAIN_ZONE; }
  // A zone stays for the whole level.
  void Release() override;
  // Binds the actors, watches the hero, plans the stand points and moves the
  // actors there; the zone returns its own step-aside members as it moves them.
  void Think() override;
  // The member's slot loses its actor and its stand point.
  void RemoveMember(int32_t i) override;
  // A member taken out of the level switches the zone off.
  void OnMemberDespawned() override;

  virtual void WatchHero();
  virtual void MoveMembersToNodes();
  // The level script's zone command (values by kind); no effect on a zone
  // whose slots could not be made: it stays off.
  virtual void SetZoneMode(int32_t value);
  virtual void PlanNodes();
  // Every actor of the zone goes back to the patrol and idles.
  virtual void DismissMembers();
  virtual void OnMemberAtNode(int32_t k);
  // Slot k is sent to stand point n (n >= 0).
  virtual void AssignNode(int32_t n, int32_t k);
  // Stand point n is free again, and its slot has none.
  virtual void UnassignNode(int32_t n);

  // The zone belongs to the level record: one slot per stand point, per
  // linked actor or per parameter 1, whichever is most; the slots take the
  // record's links in order. Without memory for the slots the zone has none
  // and stays off.
  void BindRecord(int32_t recordIndex);
  // Takes over the linked actors that are free to come; a dead one, one
  // taken out of the level or one the level lacks switches the zone off.
  void BindMembers();
  // Gathers into the pools' candidate list the objects of the world list
  // around point (x, y, z): active, not broken, of a kind of the mask,
  // within height, within range on each axis and in distance, and no more
  // than angle off heading; at most 11. Answers how many.
  int32_t FindObjectsInView(const int32_t* point, int32_t heading, int32_t list, uint32_t kindMask,
                            int32_t range, int32_t angle, int32_t height);

  // The zone's record, or null (no world, or a record the level lacks).
  const LevelRecord* Record() const;
  // The record's stand points.
  int32_t NodeCount() const;
  // The actor of slot k, or null.
  CActorHuman* SlotActor(int32_t k) const;

  int32_t state = ZONE_OFF;
  int32_t slotCount = 0;
  int32_t record = -1;
  int32_t group = 0;  // the record's parameter 0
  ZoneSlot* slots = nullptr;
  int32_t* nodeToSlot = nullptr;  // per stand point: the slot sent there, or -1
  // The slots could not be made: the zone stays off.
  uint8_t slotsUnmade = 0;

 protected:
  // The first slot with an actor and no stand point, or -1.
  int32_t FirstWaitingSlot() const;
  // Gives every stand point below the record's count that has no slot to a
  // waiting slot; the points keepFree0 and keepFree1 (-1: none) stay free.
  void FillNodes(int32_t keepFree0, int32_t keepFree1);
  // The hero, or null.
  CGameObject* Hero() const;

 private:
  void FreeSlots();
};

// Taunts the hero from the zone's stand points.
class CAIBrain5 : public CAIBrain4 {
 public:
  int32_t GetKind() const override { return AI_BRAIN_ZONE_TAUNT; }
  // Value 1 taunts from every point, 2 keeps the first free, 3 the last.
  void SetZoneMode(int32_t value) override;
  void PlanNodes() override;
  void OnMemberAtNode(int32_t k) override;
};

// Throws at the hero or at the soldiers around.
class CAIBrain6 : public CAIBrain4 {
 public:
  int32_t GetKind() const override { return AI_BRAIN_ZONE_THROW; }
  // Value 1 throws at the hero, 2 at the soldiers around.
  void SetZoneMode(int32_t value) override;
  void PlanNodes() override;
  void OnMemberAtNode(int32_t k) override;
};
