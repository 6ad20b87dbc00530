// The AI controllers that lead the humanoid enemies. A controller holds up to
// 16 members and gives them orders once a frame; the members report what
// happens to them (a refused step, a ledge, a drop, the end of an animation)
// through the controller's member events. CAIBrain is what every kind shares:
// the members, the step aside and its way back, the default answers to the
// events. The controllers live in the pools (ai_pools.h); the two hunts are
// in ai_hunt.h, the zones in ai_zone.h, the two creatures' brains in
// ai_prowler.h and ai_grabber.h.
#pragma once

#include <cstdint>

// In a fight, a drop of more than this (16.16 metres) can take a member off.
constexpr int32_t kFallOffDrop = 500;

class CActorHuman;
class CAIPools;
class CGameObject;
class CMemStream;
class CObjectWorld;
struct CollisionHit;

// The controller kinds (the value of CAIBrain::GetKind).
enum AIBrainKind : int32_t {
  AI_BRAIN_PATROL = 1,      // patrol and actor script, one per actor
  AI_BRAIN_HUNT = 2,        // the level's one hunt: surround and attack the hero
  AI_BRAIN_TRAIL = 3,       // one per actor
  AI_BRAIN_ZONE = 4,        // base of the zone controllers, never made
  AI_BRAIN_ZONE_TAUNT = 5,  // one per AI zone record
  AI_BRAIN_ZONE_THROW = 6,  // one per AI zone record
  AI_BRAIN_PROWLER = 7,     // one per actor
  AI_BRAIN_GRABBER = 8,     // one per actor
  AI_BRAIN_FLEE = 9,        // one per actor
  AI_BRAIN_SHADOW = 10,     // the level's one escort: surround and follow, never attack
  AI_BRAIN_DUEL = 11,       // one per actor
  AI_BRAIN_THROWER = 12,    // one per actor
};
constexpr int32_t kAIBrainKindCount = 12;

constexpr int32_t kBrainMembers = 16;
// Half the side of the square in which a member steps aside.
constexpr int32_t kBrainStepRadius = 350;
constexpr int32_t kHuntStepRadius = 200;
// A drop of 10 m (16.16) or more is not jumped down by default.
constexpr int32_t kBrainMaxFallDrop = 655360;

// The shared do-nothing body and the shared body that answers yes.
void EmptyMethod();
int ReturnOne();

class CAIBrain {
 public:
  CAIBrain() = default;
  CAIBrain(const CAIBrain&) = delete;
  CAIBrain& operator=(const CAIBrain&) = delete;
  virtual ~CAIBrain() = default;

  // Called when the last member has left: the pooled kinds go back to their
  // free list, the shared hunts only let their members go, the zones stay.
  virtual void Release() = 0;
  // Member i is not stepping aside and stands, walks, runs, faces a point or
  // is alerted.
  virtual bool IsMemberFree(int32_t i) const;
  // A timed, played or queued animation of a member has ended and the member
  // idles again; non-zero when the controller has taken the member on, so
  // the actor skips its own follow-up.
  virtual int OnMemberActionDone();
  virtual int32_t GetKind() const = 0;
  // A step of member i toward (x, y) was refused: it steps aside.
  virtual void SendMemberNear(int32_t i, int32_t x, int32_t y);
  // The hero or another actor stands in member i's way.
  virtual void OnMemberBlockedByActor(int32_t i, CGameObject* actor);
  // Member i meets a wall face it could climb (the ledge is the collision
  // world's contact, heading the face's heading).
  virtual void OnMemberFacingLedge(int32_t i, const CollisionHit* ledge, int32_t heading);
  // Member i stands at a ledge's edge (nothing raises it today).
  virtual void OnMemberAtLedgeEdge(int32_t i, const CollisionHit* ledge, int32_t heading);
  // Member i's pull-up animation wrapped.
  virtual void OnMemberClimbDone(int32_t i);
  // The floor ahead of member i is `drop` (16.16 metres) lower.
  virtual void OnMemberAtDrop(int32_t i, int32_t drop);
  // Member i has not got anywhere for 16 checks.
  virtual void OnMemberStuck(int32_t i);
  // Actor-script commands 14 and 13.
  virtual void ScriptCommandB();
  virtual void ScriptCommandA();
  virtual bool CanMemberBeHit(int32_t i) const;
  virtual bool IsMemberTargetable(int32_t i) const;
  // Called when the controller is made or taken from its free list.
  virtual void Init();
  // Every member's brain pointer is cleared and the controller is empty.
  virtual void ReleaseMembers();
  // Once a frame: members that stepped aside walk back.
  virtual void Think();
  virtual void Spare();
  // The controller's part of a member's saved record: 1 when written.
  virtual int SaveState(CMemStream* stream);
  virtual void LoadState(CMemStream* stream);
  // 1 when the actor joined; 0 for a member already in or a seventeenth. The
  // caller stores the brain pointer.
  virtual int AddMember(CActorHuman* actor);
  // Member i leaves; the last member to leave releases the controller.
  virtual void RemoveMember(int32_t i);
  // A member is taken out of the level.
  virtual void OnMemberDespawned();

  // Member i, or null outside the members.
  CActorHuman* GetMember(int32_t i) const;
  // The actor's position among the members, or -1.
  int32_t IndexOf(const CActorHuman* actor) const;
  void RemoveActor(const CActorHuman* actor);
  // Member i stops stepping aside and idles.
  void StopMember(int32_t i);
  // The hero stands on the floor and may be attacked (not jumping, falling,
  // on a ledge, climbing or dying).
  bool IsPlayerAttackable() const;

  // The links of the pool list the controller is on; null at the ends.
  CAIBrain* prev = nullptr;
  CAIBrain* next = nullptr;
  // The pools that made it and the level it leads actors in.
  CAIPools* pools = nullptr;
  CObjectWorld* world = nullptr;
  int32_t radius = 0;
  int32_t memberCount = 0;
  CActorHuman* members[kBrainMembers] = {};
  // Per member, at the member's position: it steps aside and walks back
  // afterwards; it was running, so it runs back; where it was heading.
  uint8_t returning[kBrainMembers] = {};
  uint8_t running[kBrainMembers] = {};
  int32_t homeX[kBrainMembers] = {};
  int32_t homeY[kBrainMembers] = {};
  int32_t homeZ[kBrainMembers] = {};

 protected:
  // The step-aside return of every member.
  void ReturnMembers();
  // The ledge events of the kinds that follow a goal up: member i climbs the
  // wall face, or hangs from the ledge, when its goal is higher, else steps
  // aside as the base does; the pull-up ends unless a timed animation runs.
  void ClimbOrStepAside(int32_t i, const CollisionHit* ledge, int32_t heading, bool higher);
  void HangOrStepAside(int32_t i, const CollisionHit* ledge, int32_t heading, bool higher);
  void FinishClimb(int32_t i);
  // The world's random value in [a, b] (0 without a world).
  int32_t Random(int32_t a, int32_t b) const;
};

// A kind with one controller per actor or per zone: released to its free
// list when its last member leaves.
class CPooledAIBrain : public CAIBrain {
 public:
  void Release() override;
};
