#include "actors/enemies/ai/ai_trail.h"

#include "actors/enemies/actor_human.h"
#include "actors/hero/hero_states.h"
#include "actors/steer.h"
#include "world/objects/object_world.h"

namespace {

// The hero has gone far enough from the last point for a new one (squared).
constexpr int64_t kMovedOnSquared = 12000;
// Within this (squared) of its point the actor has reached it.
constexpr int64_t kReachedSquared = 8000;
// The actor walks off when the hero is farther than this (squared), and
// stops when he is nearer than the second while it is on its way.
constexpr int64_t kSetOffSquared = 40000;
constexpr int64_t kStopSquared = 25000;
// A jump point within this (squared) makes the actor jump at a drop.
constexpr int64_t kJumpHereSquared = 25000;
// What it follows must lie this much above or below it to climb or step down.
constexpr int32_t kTrailHeightStep = 40;

// The kind of point a change of the hero's state leaves, or -1.
int32_t PointKindOfState(int32_t state) {
  switch (static_cast<PlayerState>(state)) {
    case PlayerState::JUMP:
      return TRAIL_JUMPED;
    case PlayerState::FALL:
      return TRAIL_FELL;
    case PlayerState::WALL_CLIMB:
      return TRAIL_LEDGE;
    default:
      return -1;
  }
}

}  // namespace

void CAIBrain3::Init() {
  CAIBrain::Init();
  point = TrailPoint{};
  hasPoint = 0;
  jump = TrailPoint{};
  jump.x = jump.y = jump.z = kTrailNoJump;
  for (TrailPoint& entry : trail) entry = TrailPoint{};
  trailCount = 0;
  lastHeroState = -1;
}

// --- the trail ---------------------------------------------------------------------

void CAIBrain3::PushPoint(const TrailPoint& p) {
  for (int32_t k = trailCount; k > 0; --k) trail[k] = trail[k - 1];
  trail[0] = p;
  if (trailCount < kTrailCounted) ++trailCount;
}

void CAIBrain3::TakeOldest() {
  if (trailCount <= 0) return;
  point = trail[trailCount - 1];
  hasPoint = 1;
  --trailCount;
}

bool CAIBrain3::FollowTarget(int32_t* out) const {
  if (hasPoint != 0) {
    out[0] = point.x;
    out[1] = point.y;
    out[2] = point.z;
    return true;
  }
  const CGameObject* hero = world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
  if (hero == nullptr) return false;
  out[0] = hero->X();
  out[1] = hero->Y();
  out[2] = hero->Z();
  return true;
}

void CAIBrain3::RecordTrail(const CGameObject& hero, int32_t heroState) {
  const TrailPoint here{hero.X(), hero.Y(), hero.Z(), hero.Heading(), TRAIL_MOVED_ON};
  const int32_t kind = PointKindOfState(heroState);
  if (heroState != lastHeroState && kind >= 0) {
    TrailPoint p = here;
    p.kind = kind;
    PushPoint(p);
    return;
  }
  // Still in the air or on the wall: the point was taken as he got there.
  if (kind >= 0) return;
  const CActorHuman* a = members[0];
  int64_t fromX = a->X(), fromY = a->Y();
  if (trailCount > 0) {
    fromX = trail[0].x;
    fromY = trail[0].y;
  } else if (hasPoint != 0) {
    fromX = point.x;
    fromY = point.y;
  }
  if (FlatSquared(hero.X(), hero.Y(), fromX, fromY) > kMovedOnSquared) PushPoint(here);
}

void CAIBrain3::ChoosePoint(const CActorHuman& a, const CGameObject& hero) {
  const int64_t heroSquared = FlatSquared(hero.X(), hero.Y(), a.X(), a.Y());
  // The hero turned back: the points he is already nearer than are passed by.
  // Only a point the actor heads for is measured (the fields are stale
  // without one).
  while (hasPoint != 0 && trailCount > 0 && heroSquared < FlatSquared(point.x, point.y, a.X(), a.Y()))
    TakeOldest();
  if (hasPoint != 0 && FlatSquared(point.x, point.y, a.X(), a.Y()) < kReachedSquared) {
    hasPoint = 0;
    if (point.kind == TRAIL_JUMPED) jump = point;
  }
  if (hasPoint == 0) TakeOldest();
}

void CAIBrain3::Think() {
  CAIBrain::Think();
  CActorHuman* a = GetMember(0);
  const CGameObject* hero = world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
  const CHeroTarget* heroTarget = world != nullptr ? world->HeroTarget() : nullptr;
  // Nobody to follow: the trail waits.
  if (a == nullptr || hero == nullptr || heroTarget == nullptr) return;
  const int32_t heroState = heroTarget->State();
  RecordTrail(*hero, heroState);
  lastHeroState = heroState;
  ChoosePoint(*a, *hero);

  if (!IsMemberFree(0)) return;
  int32_t target[3];
  (void)FollowTarget(target);
  const int64_t d2 = FlatSquared(hero->X(), hero->Y(), a->X(), a->Y());
  if (a->IsFree()) {
    if (d2 > kSetOffSquared) {
      a->CmdWalkTo(target[0], target[1], hero->Z());
    } else {
      a->CmdFacePoint(target[0], target[1]);
    }
  } else if (d2 < kStopSquared) {
    a->CmdIdle(0);
  } else {
    a->CmdRun();
  }
}

// --- the member events -------------------------------------------------------------

bool CAIBrain3::TargetAbove(int32_t i) const {
  const CActorHuman* a = GetMember(i);
  int32_t target[3];
  return a != nullptr && FollowTarget(target) && target[2] - a->Z() > kTrailHeightStep;
}

void CAIBrain3::OnMemberFacingLedge(int32_t i, const CollisionHit* ledge, int32_t heading) {
  ClimbOrStepAside(i, ledge, heading, TargetAbove(i));
}

void CAIBrain3::OnMemberAtLedgeEdge(int32_t i, const CollisionHit* ledge, int32_t heading) {
  HangOrStepAside(i, ledge, heading, TargetAbove(i));
}

void CAIBrain3::OnMemberClimbDone(int32_t i) {
  FinishClimb(i);
}

void CAIBrain3::OnMemberAtDrop(int32_t i, int32_t drop) {
  CActorHuman* a = GetMember(i);
  if (a == nullptr) return;
  if (jump.kind == TRAIL_JUMPED && FlatSquared(jump.x, jump.y, a->X(), a->Y()) < kJumpHereSquared &&
      !a->IsDeadOrDying()) {
    a->CmdJump();
    return;
  }
  if (!IsPlayerAttackable()) return;
  int32_t target[3];
  if (FollowTarget(target) && a->Z() - target[2] > kTrailHeightStep && drop < kBrainMaxFallDrop) a->CmdFall();
}
