#include "actors/enemies/ai/ai_hunt.h"

#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/steer.h"
#include "render/fixed_math.h"
#include "world/objects/object_world.h"

namespace {

// A drop the hero is more than this above or below is climbed or jumped.
constexpr int32_t kHuntHeightStep = 40;
// A drop longer than this (16.16) is never jumped down after the hero, and
// an attacking member at a drop deeper than this may fall off.
constexpr int32_t kMaxFallDrop = 655360;
// The ring: a third of a turn either way of the member's side, radii, the
// wait before a new ring point, the closeness that spreading undoes.
constexpr int32_t kJoinSpread = 683;
constexpr int32_t kJoinSpreadHalf = 341;
constexpr int32_t kRingRadiusLow = 150, kRingRadiusHigh = 200;
constexpr int32_t kEliteRingLow = 50, kEliteRingHigh = 115;
constexpr int32_t kRingWait = 20;
constexpr int32_t kSpreadGap = 256;
constexpr int32_t kSpreadMembers = 3;
// Squared distances of the ring phase: near enough for a new ring point, to
// stand, to walk rather than run, to close in; and the escort's reach.
constexpr int64_t kRingNearSquared = 202501;
constexpr int32_t kRingNearHeight = 100;
constexpr int64_t kStandSquared = 25600;
constexpr int64_t kWalkSquared = 40000;
constexpr int64_t kCloseInSquared = 250001;
constexpr int64_t kEscortCloseSquared = 250000;
// The close phase: the reach of a fighter (of the elite), the reach within
// which it walks after the hero, and the height within which it attacks.
constexpr int64_t kCloseSquared = 90000;
constexpr int64_t kEliteCloseSquared = 10000;
constexpr int64_t kFollowSquared = 122501;
constexpr int32_t kFollowHeight = 150;
constexpr int32_t kAttackHeight = 150;
constexpr int32_t kArmedWait = 10;
// The escort: near enough to count as seeing, and the reach it keeps.
constexpr int64_t kEscortNearSquared = 1000000;
constexpr int64_t kEscortFarSquared = 640000;
// Within this of its join point a leaving member is home; the elite never
// strays farther than its leash.
constexpr int32_t kHomeDistance = 30;
constexpr int32_t kEliteLeash = 600;
// The pursuit past a refused step: the hero within this on each axis and in
// distance, the sight line raised this high.
constexpr int32_t kPursuitReach = 200;
constexpr int32_t kPursuitLine = 100;
// 1.8 m (16.16): the floor under the hero is probed from this high.
// A grabbing member's fall-off chances by level (per hundred).
constexpr int32_t kFallOffChanceLevel3 = 10;
constexpr int32_t kFallOffChanceLevel2 = 15;

int32_t WrapTurn(int32_t heading) {
  return heading & kAngleMask;
}

bool IsWalkingOrRunning(const CActorHuman& actor) {
  return actor.State() == AIState::WALK || actor.State() == AIState::RUN;
}

void SheatheIfDrawn(CActorHuman& actor) {
  if (actor.IsWeaponDrawn() != 0) actor.CmdSheathe(0);
}

}  // namespace

// --- the records and the hero's ground --------------------------------------------

void CHuntAIBrain::Release() {
  ReleaseMembers();
}

void CHuntAIBrain::Init() {
  CAIBrain::Init();
  radius = kHuntStepRadius;
}

bool CHuntAIBrain::HeroPosition(int32_t* out) const {
  const CGameObject* hero = world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
  if (hero == nullptr) return false;
  out[0] = hero->X();
  out[1] = hero->Y();
  out[2] = hero->Z();
  return true;
}

void CHuntAIBrain::HeroGroundPoint(int32_t* out) const {
  out[0] = out[1] = out[2] = 0;
  if (!HeroPosition(out)) return;
  const int32_t floor =
      world->GetFloorHeight(LevelToFixed(out[0]), LevelToFixed(out[1]), LevelToFixed(out[2]) + kProbeRaise);
  // With no floor below him the hero's own height stands for it.
  if (floor != kNoFloorHeight) out[2] = FixedToLevel(floor);
}

bool CHuntAIBrain::HeroAboveMember(int32_t i) const {
  const CActorHuman* member = GetMember(i);
  if (member == nullptr) return false;
  int32_t ground[3];
  HeroGroundPoint(ground);
  return ground[2] - member->Z() > kHuntHeightStep;
}

int CHuntAIBrain::AddMember(CActorHuman* actor) {
  if (CAIBrain::AddMember(actor) == 0) return 0;
  HuntMember& r = records[memberCount - 1];
  int32_t hero[3] = {};
  HeroPosition(hero);
  const int32_t side = Random(0, kJoinSpread - 1);
  r.bearing = WrapTurn(Atan2(actor->X() - hero[0], actor->Y() - hero[1]) + 1024 + side - kJoinSpreadHalf);
  r.ringRadius = Random(kRingRadiusLow, kRingRadiusHigh);
  r.counter = Random(5, 50);
  r.unseenFrames = 0;
  r.stuckCountdown = 0;
  r.engaged = 0;
  r.joinX = actor->X();
  r.joinY = actor->Y();
  r.joinZ = actor->Z();
  return 1;
}

void CHuntAIBrain::RemoveMember(int32_t i) {
  CActorHuman* member = GetMember(i);
  if (member == nullptr) return;
  records[i] = records[memberCount - 1];
  SheatheIfDrawn(*member);
  CAIBrain::RemoveMember(i);
}

// --- the member events -----------------------------------------------------------

void CHuntAIBrain::SendMemberNear(int32_t i, int32_t x, int32_t y) {
  CActorHuman* member = GetMember(i);
  if (member == nullptr) return;
  // A fighting member is only let go.
  if (CActorHuman::IsFightState(member->GetAIState())) {
    member->UnlockCommands();
    return;
  }
  CAIBrain::SendMemberNear(i, x, y);
}

void CHuntAIBrain::OnMemberBlockedByActor(int32_t i, CGameObject* actor) {
  CActorHuman* member = GetMember(i);
  if (member == nullptr) return;
  if (!CActorHuman::IsFightState(member->GetAIState())) {
    const CGameObject* inWay = actor != nullptr ? actor : member;
    SendMemberNear(i, inWay->X(), inWay->Y());
  } else if (actor != nullptr && actor == member->GrabPartner()) {
    member->UnlockCommands();
  }
}

void CHuntAIBrain::OnMemberFacingLedge(int32_t i, const CollisionHit* ledge, int32_t heading) {
  ClimbOrStepAside(i, ledge, heading, HeroAboveMember(i));
}

void CHuntAIBrain::OnMemberAtLedgeEdge(int32_t i, const CollisionHit* ledge, int32_t heading) {
  HangOrStepAside(i, ledge, heading, HeroAboveMember(i));
}

void CHuntAIBrain::OnMemberClimbDone(int32_t i) {
  FinishClimb(i);
}

void CHuntAIBrain::OnMemberAtDrop(int32_t i, int32_t drop) {
  CActorHuman* member = GetMember(i);
  if (member == nullptr) return;
  if (member->IsInAttackAnimation() && drop > kFallOffDrop) {
    bool fallsOff = true;
    if (member->Kind() == ENEMY_KIND_SOLDIER && member->CombatLevel() == 3) {
      fallsOff = Random(0, 100) < kFallOffChanceLevel3;
    } else if (member->Kind() == ENEMY_KIND_SOLDIER && member->CombatLevel() == 2) {
      fallsOff = Random(0, 100) < kFallOffChanceLevel2;
    }
    if (fallsOff) member->CmdFallOff();
    return;
  }
  if (!IsPlayerAttackable()) return;
  int32_t ground[3];
  HeroGroundPoint(ground);
  if (ground[2] - member->Z() > kHuntHeightStep && !member->IsDead()) {
    member->CmdJump();
  } else if (member->Z() - ground[2] > kHuntHeightStep && drop < kMaxFallDrop) {
    member->CmdFall();
  }
}

void CHuntAIBrain::OnMemberStuck(int32_t i) {
  if (GetMember(i) == nullptr) return;
  records[i].stuckCountdown = kHuntStuckFrames;
  StopMember(i);
}

// --- the ring ----------------------------------------------------------------------

void CHuntAIBrain::SpreadBearings() {
  if (memberCount < kSpreadMembers) return;
  struct Copy {
    int32_t bearing, member;
  };
  Copy copies[kBrainMembers];
  const int32_t n = memberCount;
  for (int32_t i = 0; i < n; ++i) copies[i] = {records[i].bearing, i};
  for (int32_t pass = 0; pass < n - 1; ++pass) {
    for (int32_t j = 0; j + 1 < n - pass; ++j) {
      if (copies[j].bearing > copies[j + 1].bearing) {
        const Copy swap = copies[j];
        copies[j] = copies[j + 1];
        copies[j + 1] = swap;
      }
    }
  }
  // Bearings near 0 and near a full turn are neighbours: the low one counts
  // a turn further when the other lies in the last quarter.
  const auto compare = [](int32_t own, int32_t other, int32_t* ownOut, int32_t* otherOut) {
    int32_t a = own % kAngleTurn, b = other % kAngleTurn;
    const int32_t a0 = a, b0 = b;
    if (a0 <= 1024 && b0 >= 3072) a += kAngleTurn;
    if (b0 <= 1024 && a0 >= 3072) b += kAngleTurn;
    *ownOut = a;
    *otherOut = b;
    return std::abs(a - b) < kSpreadGap;
  };
  for (int32_t k = 0; k < n; ++k) {
    Copy& p = copies[k == 0 ? n - 1 : k - 1];
    Copy& q = copies[k == n - 1 ? 0 : k + 1];
    int32_t own = 0, other = 0;
    if (compare(copies[k].bearing, p.bearing, &own, &other))
      p.bearing = own - kSpreadGap - Random(0, kSpreadGap);
    if (compare(copies[k].bearing, q.bearing, &own, &other))
      q.bearing = own + kSpreadGap + Random(0, kSpreadGap);
  }
  for (int32_t k = 0; k < n; ++k) records[copies[k].member].bearing = copies[k].bearing;
}

void CHuntAIBrain::MoveOnRing(int32_t i, const int32_t* ground, bool escort) {
  CActorHuman* member = members[i];
  HuntMember& r = records[i];
  const int64_t g2 = FlatSquared(int64_t{ground[0]} - member->X(), int64_t{ground[1]} - member->Y());
  const int32_t dz = std::abs(ground[2] - member->Z());
  if (dz <= kRingNearHeight && g2 < kRingNearSquared) {
    if (r.counter > kRingWait) {
      const int32_t px = ground[0] + static_cast<int32_t>(int64_t{Sin(r.bearing)} * r.ringRadius / 4096);
      const int32_t py = ground[1] - static_cast<int32_t>(int64_t{Cos(r.bearing)} * r.ringRadius / 4096);
      member->CmdWalkTo(px, py, member->Z());
      r.bearing += Random(-128, 128);
      const bool elite = !escort && (member->Kind() & ENEMY_KIND_ELITE) != 0;
      r.ringRadius = elite ? Random(kEliteRingLow, kEliteRingHigh) : Random(kRingRadiusLow, kRingRadiusHigh);
      r.counter = Random(5, 50);
      SpreadBearings();
    }
    return;
  }
  const int32_t toMember = Atan2(member->X() - ground[0], member->Y() - ground[1]) + 1024;
  if (escort) {
    r.bearing = WrapTurn(toMember + Random(-512, 512));
    member->CmdWalkTo(ground[0], ground[1], ground[2]);
  } else {
    r.bearing = WrapTurn(toMember + Random(0, 512));
    member->CmdRunTo(ground[0], ground[1], ground[2]);
  }
}

// --- the way home ------------------------------------------------------------------

bool CHuntAIBrain::WalkHome(int32_t i) {
  CActorHuman* member = members[i];
  const HuntMember& r = records[i];
  if (member->IsFree()) member->CmdWalkTo(r.joinX, r.joinY, r.joinZ);
  return FlatSquared(int64_t{r.joinX} - member->X(), int64_t{r.joinY} - member->Y()) <
         int64_t{kHomeDistance} * kHomeDistance;
}

void CHuntAIBrain::Leave(int32_t i) {
  CActorHuman* member = members[i];
  member->ForgetHero();
  member->CmdIdle(1);
  member->SetBrain(AI_BRAIN_PATROL);
}

// --- the hunt ----------------------------------------------------------------------

int CAIBrain2::AddMember(CActorHuman* actor) {
  if (CHuntAIBrain::AddMember(actor) == 0) return 0;
  HuntMember& r = records[memberCount - 1];
  r.giveUp = 0;
  // A new hunter goes straight for the hero.
  r.engaged = 1;
  return 1;
}

void CAIBrain2::SendMemberNear(int32_t i, int32_t x, int32_t y) {
  CHuntAIBrain::SendMemberNear(i, x, y);
  CActorHuman* member = GetMember(i);
  int32_t hero[3];
  if (member == nullptr || CActorHuman::IsFightState(member->GetAIState()) || returning[i] == 0 ||
      !HeroPosition(hero)) {
    return;
  }
  const int64_t dx = int64_t{hero[0]} - member->X(), dy = int64_t{hero[1]} - member->Y();
  if (std::llabs(dx) >= kPursuitReach || std::llabs(dy) >= kPursuitReach ||
      FlatSquared(dx, dy) >= int64_t{kPursuitReach} * kPursuitReach) {
    return;
  }
  const int32_t from[3] = {member->X(), member->Y(), member->Z() + kPursuitLine};
  const int32_t to[3] = {hero[0], hero[1], hero[2] + kPursuitLine};
  CGameObject* inWay = nullptr;
  const CGameObject* heroObject = world->ObjectAt(LIST_HERO, 0);
  if (member->IsSegmentBlocked(from, to, &inWay, 0) != 0 && inWay != heroObject && inWay != member) return;
  // Nothing but the hero between them: straight at him.
  member->UnlockCommands();
  member->CmdFacePoint(hero[0], hero[1]);
  returning[i] = 0;
}

void CAIBrain2::RecallAll() {
  for (int32_t i = 0; i < memberCount; ++i) records[i].giveUp = 1;
}

void CAIBrain2::Think() {
  CAIBrain::Think();
  int32_t hero[3];
  if (!HeroPosition(hero)) return;
  for (int32_t i = 0; i < memberCount; ++i) {
    CActorHuman* member = members[i];
    HuntMember& r = records[i];
    if (member->CanSeePoint(hero[0], hero[1], hero[2], 0) != 0) {
      world->RaiseAlarm();
      r.unseenFrames = 0;
    } else {
      ++r.unseenFrames;
    }
    if (r.stuckCountdown > 0 && --r.stuckCountdown == 0) {
      Leave(i);
      return;
    }
    const bool elite = (member->Kind() & ENEMY_KIND_ELITE) != 0;
    // Farther than the leash: its distance's whole part above 600.
    const bool strayed =
        elite && FlatSquared(int64_t{r.joinX} - member->X(), int64_t{r.joinY} - member->Y()) >=
                     int64_t{kEliteLeash + 1} * (kEliteLeash + 1);
    if (r.giveUp != 0 || r.stuckCountdown != 0 || r.unseenFrames > kHuntUnseenLimit || strayed) {
      r.engaged = 0;
      SheatheIfDrawn(*member);
      if (WalkHome(i)) {
        Leave(i);
        return;
      }
      continue;
    }
    if (!IsMemberFree(i)) continue;
    if (!IsPlayerAttackable()) r.engaged = 0;
    if (r.engaged == 0) {
      ThinkRing(i, hero);
    } else {
      ThinkClose(i, hero);
    }
  }
}

void CAIBrain2::ThinkRing(int32_t i, const int32_t* hero) {
  CActorHuman* member = members[i];
  HuntMember& r = records[i];
  int32_t ground[3];
  HeroGroundPoint(ground);
  const int64_t g2 = FlatSquared(int64_t{ground[0]} - member->X(), int64_t{ground[1]} - member->Y());
  MoveOnRing(i, ground, false);
  if (g2 < kStandSquared) member->CmdIdle(0);
  const bool attackable = IsPlayerAttackable();
  if (member->IsFree()) {
    member->CmdFacePoint(hero[0], hero[1]);
    if (member->IsWeaponDrawn() == 0) member->CmdDrawWeapon();
    if (g2 < kCloseInSquared && attackable) r.engaged = 1;
  }
  if (IsWalkingOrRunning(*member)) {
    if (g2 < kStandSquared) {
      member->CmdIdle(0);
    } else if (g2 <= kWalkSquared) {
      member->CmdWalk();
    } else {
      member->CmdRun();
    }
  }
  if (attackable) ++r.counter;
}

void CAIBrain2::ThinkClose(int32_t i, const int32_t* hero) {
  CActorHuman* member = members[i];
  HuntMember& r = records[i];
  const bool elite = (member->Kind() & ENEMY_KIND_ELITE) != 0;
  const int64_t limit = elite ? kEliteCloseSquared : kCloseSquared;
  const int64_t d2 = FlatSquared(int64_t{hero[0]} - member->X(), int64_t{hero[1]} - member->Y());
  const int32_t dz = std::abs(hero[2] - member->Z());
  if (d2 > limit) {
    if ((member->Kind() & ENEMY_KIND_BOWMAN) != 0) {
      // A bowman does not chase: he goes back to his post. The member moved
      // into his place waits for the next frame.
      member->CmdSheathe(0);
      member->SetBrain(AI_BRAIN_PATROL);
    } else if (d2 < kFollowSquared && dz <= kFollowHeight) {
      if (++r.counter > kRingWait) member->CmdWalkTo(hero[0], hero[1], hero[2]);
    } else {
      r.engaged = 0;
    }
    return;
  }
  if (!member->IsFree()) {
    if (IsWalkingOrRunning(*member)) {
      if (elite) member->TryGrabHero();
      r.counter = Random(0, 10);
      member->CmdFacePoint(hero[0], hero[1]);
    }
    return;
  }
  r.counter = Random(0, 10);
  member->CmdFacePoint(hero[0], hero[1]);
  if (member->IsWeaponDrawn() == 0 && !elite) {
    member->CmdDrawWeapon();
    return;
  }
  const CActor* heroActor = dynamic_cast<const CActor*>(world->ObjectAt(LIST_HERO, 0));
  const CActor* holder = heroActor != nullptr ? heroActor->GrabPartner() : nullptr;
  if (holder != nullptr && holder != member) {
    // Another holds the hero: nobody else starts an attack.
    member->ResetArmedIdle();
    return;
  }
  if (member->ArmedIdleTicks() > kArmedWait && dz < kAttackHeight) {
    if (elite) {
      member->TryGrabHero();
    } else {
      member->ChooseAttack();
    }
    member->ResetArmedIdle();
    r.counter = Random(10, 50);
  }
}

// --- the escort ------------------------------------------------------------------

void CAIBrain10::Think() {
  CAIBrain::Think();
  int32_t hero[3];
  if (!HeroPosition(hero)) return;
  for (int32_t i = 0; i < memberCount; ++i) {
    CActorHuman* member = members[i];
    HuntMember& r = records[i];
    const int64_t d2 = FlatSquared(int64_t{hero[0]} - member->X(), int64_t{hero[1]} - member->Y());
    if (d2 <= kEscortNearSquared) {
      world->RaiseAlarm();
      r.unseenFrames = 0;
    } else {
      ++r.unseenFrames;
    }
    if (r.stuckCountdown > 0) --r.stuckCountdown;
    if (r.stuckCountdown != 0 || r.unseenFrames > kHuntUnseenLimit) {
      if (WalkHome(i)) {
        Leave(i);
        return;
      }
      continue;
    }
    if (!IsMemberFree(i)) continue;
    if (r.engaged == 0) {
      int32_t ground[3];
      HeroGroundPoint(ground);
      const int64_t g2 = FlatSquared(int64_t{ground[0]} - member->X(), int64_t{ground[1]} - member->Y());
      MoveOnRing(i, ground, true);
      ++r.counter;
      if (!member->IsFree() || g2 > kEscortCloseSquared) {
        if (IsWalkingOrRunning(*member)) member->CmdWalk();
      } else {
        member->CmdFacePoint(hero[0], hero[1]);
        r.engaged = 1;
      }
      continue;
    }
    if (d2 > kEscortFarSquared) {
      r.engaged = 0;
    } else if (member->IsFree()) {
      r.counter = Random(0, 10);
      member->CmdFacePoint(hero[0], hero[1]);
    } else if (IsWalkingOrRunning(*member)) {
      r.counter = Random(0, 10);
      member->CmdFacePoint(hero[0], hero[1]);
    }
  }
}
