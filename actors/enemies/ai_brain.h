// The brains that lead the enemies, pooled by kind.
// Stand-in: each kind keeps one brain that only counts its members; what the
// brains decide waits for the AI controllers.
#pragma once

#include <cstdint>

class CActorHuman;

constexpr int32_t kBrainMembers = 16;
constexpr int32_t kBrainKinds = 12;

class CAIBrain {
 public:
  CAIBrain() = default;
  CAIBrain(const CAIBrain&) = delete;
  CAIBrain& operator=(const CAIBrain&) = delete;

  // The pooled brain of kind 1 to 12, or null for another kind.
  static CAIBrain* Create(int32_t kind);

  int32_t GetKind() const { return kind; }
  // 1 when the actor joined (or was a member), 0 when the brain is full.
  int AddMember(CActorHuman* actor);
  void RemoveActor(const CActorHuman* actor);
  // The member's index, or -1.
  int32_t MemberIndex(const CActorHuman* actor) const;
  // Until the controllers decide, every member may be hit and targeted.
  int CanMemberBeHit(int32_t index) const { return index >= 0 ? 1 : 0; }
  int IsMemberTargetable(int32_t index) const { return index >= 0 ? 1 : 0; }

  int32_t kind = 0;
  CActorHuman* members[kBrainMembers] = {};
  int32_t memberCount = 0;
};
