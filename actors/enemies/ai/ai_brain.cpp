/*
 * Runs the parts of the enemy AI controller that every kind shares: a packed array of up to
 * kBrainMembers actors, the step aside a member takes when its way is refused, the walk back home,
 * and the default answers to member events. SendMemberNear records where a member was heading and
 * locks its commands, then each Think runs ReturnMembers, which sends it home once it is free
 * again. The returning, running and home arrays are indexed like members, so every removal moves
 * them together. Pooled kinds recycle themselves through CAIPools once their last member has gone.
 */
#include "actors/enemies/ai/ai_brain.h"

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/hero/hero_states.h"
#include "world/objects/level_record.h"
#include "world/objects/object_world.h"

void EmptyMethod() {}

int ReturnOne() {
  return 1;
}

namespace {

// These overloads turn the enum values into the raw ints that GetAIState and the hero's State
// return, so the checks below compare plain numbers.
constexpr int32_t Value(AIState state) {
  return static_cast<int32_t>(state);
}
constexpr int32_t Value(PlayerState state) {
  return static_cast<int32_t>(state);
}

// The hero is off the floor, on a ledge or wall, or dying: the jumps and
// falls, the wall and ledge states, the climbs and the deaths.
bool IsHeroOutOfReach(int32_t state) {
  // These ranges depend on the order of PlayerState's values: any state declared between two
  // bounds counts as out of reach.
  if (state >= Value(PlayerState::STEP_UP) && state <= Value(PlayerState::FALL)) return true;
  if (state == Value(PlayerState::WALL_CLIMB) || state == Value(PlayerState::WALL_SLIDE)) return true;
  if (state >= Value(PlayerState::STEP_ONTO) && state <= Value(PlayerState::ROPE_THROW)) return true;
  return state >= Value(PlayerState::DYING) && state <= Value(PlayerState::SCRIPT_DEAD);
}

// A member that cannot step aside now: fighting, dead, in the air, falling
// off, held by the hero or getting up.
bool CannotStepAside(const CActorHuman& actor) {
  const int32_t s = actor.GetAIState();
  return CActorHuman::IsFightState(s) || actor.IsDead() || s == Value(AIState::AIRBORNE) ||
         s == Value(AIState::FALL_OFF) || s == Value(AIState::HELD) || s == Value(AIState::HELD_DROPPED) ||
         s == Value(AIState::RECOVER);
}

}  // namespace

// --- the member events ----------------------------------------------------------------

bool CAIBrain::IsMemberFree(int32_t i) const {
  const CActorHuman* actor = GetMember(i);
  // A member that is stepping aside is busy even while it walks, so the kinds give it no new order
  // until ReturnMembers clears the flag.
  if (actor == nullptr || returning[i] != 0) return false;
  switch (actor->State()) {
    case AIState::IDLE:
    case AIState::WALK:
    case AIState::RUN:
    case AIState::FACE_POINT:
    case AIState::ALERTED:
      return true;
    default:
      return false;
  }
}

int CAIBrain::OnMemberActionDone() {
  return 0;
}

// The base ignores the point it is given: the member walks to a random spot within radius of where
// it stands. With radius 350 at (1000, 2000), it lands somewhere in [650, 1350] × [1650, 2350].
void CAIBrain::SendMemberNear(int32_t i, int32_t, int32_t) {
  CActorHuman* actor = GetMember(i);
  if (actor == nullptr) return;
  // A member that cannot move drops its return record and gets its commands back, so nothing later
  // sends it home.
  if (CannotStepAside(*actor)) {
    returning[i] = 0;
    actor->UnlockCommands();
    return;
  }
  // Home is stored only on the first refusal. A second refusal during the same step aside keeps
  // the original goal rather than the side point.
  if (returning[i] == 0) {
    returning[i] = 1;
    actor->GetTargetPoint(&homeX[i], &homeY[i], &homeZ[i]);
    running[i] = actor->State() == AIState::RUN ? 1 : 0;
  }
  actor->UnlockCommands();
  const int32_t dy = Random(-radius, radius);
  const int32_t dx = Random(-radius, radius);
  actor->CmdWalkTo(actor->X() + dx, actor->Y() + dy, actor->Z());
  // The kind's own orders must not override the step aside.
  actor->LockCommands();
}

void CAIBrain::OnMemberBlockedByActor(int32_t i, CGameObject* actor) {
  const CActorHuman* member = GetMember(i);
  if (member == nullptr) return;
  // The base SendMemberNear does not use this point, but an override may.
  const CGameObject* inWay = actor != nullptr ? actor : member;
  SendMemberNear(i, inWay->X(), inWay->Y());
}

void CAIBrain::OnMemberFacingLedge(int32_t i, const CollisionHit*, int32_t) {
  const CActorHuman* member = GetMember(i);
  if (member != nullptr) SendMemberNear(i, member->X(), member->Y());
}

void CAIBrain::OnMemberAtLedgeEdge(int32_t i, const CollisionHit* ledge, int32_t heading) {
  // The qualified call skips virtual dispatch, so the base step aside runs even in a kind that
  // overrides OnMemberFacingLedge.
  CAIBrain::OnMemberFacingLedge(i, ledge, heading);
}

void CAIBrain::OnMemberClimbDone(int32_t) {}

void CAIBrain::ClimbOrStepAside(int32_t i, const CollisionHit* ledge, int32_t heading, bool higher) {
  CActorHuman* member = GetMember(i);
  if (member == nullptr) return;
  if (higher) {
    member->CmdClimbUp(ledge, heading);
  } else {
    CAIBrain::OnMemberFacingLedge(i, ledge, heading);
  }
}

void CAIBrain::HangOrStepAside(int32_t i, const CollisionHit* ledge, int32_t heading, bool higher) {
  CActorHuman* member = GetMember(i);
  if (member == nullptr) return;
  if (higher) {
    member->CmdHang(ledge, heading);
  } else {
    CAIBrain::OnMemberAtLedgeEdge(i, ledge, heading);
  }
}

void CAIBrain::FinishClimb(int32_t i) {
  CActorHuman* member = GetMember(i);
  if (member != nullptr && !member->IsTimedAnimationRunning()) member->CmdClimbFinish();
}

void CAIBrain::OnMemberAtDrop(int32_t i, int32_t drop) {
  CActorHuman* member = GetMember(i);
  // Only drops below 10 m are jumped. A drop of exactly 655360 gets no order at all.
  if (member != nullptr && drop < kBrainMaxFallDrop) member->CmdFall();
}

void CAIBrain::OnMemberStuck(int32_t) {}

void CAIBrain::ScriptCommandB() {}

void CAIBrain::ScriptCommandA() {}

bool CAIBrain::CanMemberBeHit(int32_t) const {
  return false;
}

bool CAIBrain::IsMemberTargetable(int32_t) const {
  // ReturnOne makes every member targetable.
  return ReturnOne() != 0;
}

void CAIBrain::OnMemberDespawned() {}

// --- life cycle ----------------------------------------------------------------------

void CAIBrain::Init() {
  radius = kBrainStepRadius;
  // Entries past memberCount are never read, because GetMember and IndexOf stop at the count.
  memberCount = 0;
}

void CAIBrain::ReleaseMembers() {
  for (int32_t i = 0; i < memberCount; ++i) {
    // The link is cleared only if the actor still points here, so an actor that has moved to
    // another brain keeps its new one.
    if (members[i] != nullptr && members[i]->Brain() == this) members[i]->LeaveBrain();
    members[i] = nullptr;
  }
  memberCount = 0;
}

void CAIBrain::Think() {
  ReturnMembers();
}

void CAIBrain::Spare() {}

int CAIBrain::SaveState(CMemStream*) {
  return 1;
}

void CAIBrain::LoadState(CMemStream*) {}

void CAIBrain::ReturnMembers() {
  for (int32_t i = 0; i < memberCount; ++i) {
    CActorHuman* actor = members[i];
    if (returning[i] == 0 || actor == nullptr) continue;
    // The lock is lifted for the check and put back while the member is busy, so the step aside
    // stays guarded until a later frame finds it free.
    actor->UnlockCommands();
    if (!actor->IsFree()) {
      actor->LockCommands();
      continue;
    }
    returning[i] = 0;
    // The member goes home at the pace it had when it was first refused.
    if (running[i] != 0) {
      actor->CmdRunTo(homeX[i], homeY[i], homeZ[i]);
    } else {
      actor->CmdWalkTo(homeX[i], homeY[i], homeZ[i]);
    }
  }
}

// --- members -------------------------------------------------------------------------

int CAIBrain::AddMember(CActorHuman* actor) {
  if (actor == nullptr || IndexOf(actor) >= 0 || memberCount >= kBrainMembers) return 0;
  // A new member starts with no command lock left over from an earlier brain.
  actor->UnlockCommands();
  const int32_t i = memberCount;
  members[i] = actor;
  returning[i] = 0;
  running[i] = 0;
  ++memberCount;
  return 1;
}

void CAIBrain::RemoveMember(int32_t i) {
  if (i < 0 || i >= memberCount) return;
  if (members[i] != nullptr && members[i]->Brain() == this) members[i]->LeaveBrain();
  // Removing the only member empties the controller and releases it; a pooled kind returns to its
  // free list here.
  if (memberCount <= 1) {
    members[i] = nullptr;
    --memberCount;
    Release();
    return;
  }
  // The last member fills the gap and takes its step-aside record along.
  const int32_t last = memberCount - 1;
  // With 5 members, removing index 1 moves member 4 into slot 1 and leaves 4 members. Any index
  // held for the moved actor is no longer valid.
  members[i] = members[last];
  returning[i] = returning[last];
  running[i] = running[last];
  homeX[i] = homeX[last];
  homeY[i] = homeY[last];
  homeZ[i] = homeZ[last];
  members[last] = nullptr;
  returning[last] = running[last] = 0;
  memberCount = last;
}

CActorHuman* CAIBrain::GetMember(int32_t i) const {
  return i >= 0 && i < memberCount ? members[i] : nullptr;
}

int32_t CAIBrain::IndexOf(const CActorHuman* actor) const {
  for (int32_t i = 0; i < memberCount; ++i) {
    if (members[i] == actor) return i;
  }
  return -1;
}

void CAIBrain::RemoveActor(const CActorHuman* actor) {
  const int32_t i = IndexOf(actor);
  if (i >= 0) RemoveMember(i);
}

void CAIBrain::StopMember(int32_t i) {
  CActorHuman* actor = GetMember(i);
  // Clearing returning keeps ReturnMembers from sending the member back home afterwards.
  if (actor == nullptr) return;
  returning[i] = 0;
  actor->UnlockCommands();
  actor->CmdIdle(1);
}

bool CAIBrain::IsPlayerAttackable() const {
  const CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  return hero != nullptr && hero->IsOnGround() && !IsHeroOutOfReach(hero->State());
}

int32_t CAIBrain::Random(int32_t a, int32_t b) const {
  // Without a world every draw is 0, so a step aside walks to the member's own position.
  return world != nullptr ? world->RandomRange(a, b) : 0;
}

// --- the kinds -----------------------------------------------------------------------

void CPooledAIBrain::Release() {
  // The members are released first, so the controller reaches the pool empty.
  ReleaseMembers();
  if (pools != nullptr) pools->Recycle(this);
}
