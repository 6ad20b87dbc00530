#include "actors/enemies/ai/ai_prowler.h"

#include <cmath>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/enemy_numbers.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/collision/collision_world.h"
#include "world/objects/damage_type.h"
#include "world/objects/object_world.h"

namespace {

// The probe's rays (16.16 metres): 2 m long, 0.5 m above the feet, the side
// rays 0.4 m off the centre.
constexpr int32_t kRayLength = 131072;
constexpr int32_t kRayRise = 32768;
constexpr int32_t kRaySide = 26214;
// The centre ray first, then one side and the other.
constexpr int32_t kRaySides[] = {0, 1, -1};
// The directions tried, in this order, around the last one.
constexpr int32_t kRoamOffsets[] = {0, 256, -256, 512, -512};

// Within this of the hero the world knows a threat is near.
constexpr int32_t kThreatDistance = 1500;
// Within 300 it turns on the hero; within 800 it prowls toward him.
constexpr int32_t kStrikeDistance = 300;
constexpr int32_t kProwlDistance = 800;
// The rolls (0 to 100): at rest, below 10 roars and 10 to 14 strikes; a
// prowling creature strikes up to its chance, 30, or 40 and 50 for the
// stronger ones; a creature standing in its strike state roars below 5.
constexpr int32_t kRestRoarRoll = 10;
constexpr int32_t kRestStrikeRoll = 15;
constexpr int32_t kStrikeChance = 30;
constexpr int32_t kStrikeChance200 = 40;
constexpr int32_t kStrikeChance300 = 50;
constexpr int32_t kStandingRoarRoll = 5;
// The strike: 60 damage in the 300 square in front; the creature then waits
// 50 frames in its after-strike state.
constexpr Harm kProwlerStrikeDamage{60};
constexpr int32_t kAfterStrikeFrames = 50;

}  // namespace

int32_t CRoamingAIBrain::Distance(int64_t dx, int64_t dy) {
  const uint64_t squared = static_cast<uint64_t>(dx * dx + dy * dy);
  if (squared <= 0xFFFFFFFFu) return static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(squared)));
  // Farther than 65535: the floating root, brought to the integer one.
  auto root = static_cast<uint64_t>(std::sqrt(static_cast<double>(squared)));
  while (root * root > squared) --root;
  while ((root + 1) * (root + 1) <= squared) ++root;
  return static_cast<int32_t>(root);
}

// --- roaming ------------------------------------------------------------------------------

void CRoamingAIBrain::OnMemberAtDrop(int32_t, int32_t) {}

void CRoamingAIBrain::Init() {
  CAIBrain::Init();
  lastProbeTime = 0;
  roamHeading = 0;
}

int32_t CRoamingAIBrain::Now() const {
  return world != nullptr ? static_cast<int32_t>(world->GameClock()) : 0;
}

int32_t CRoamingAIBrain::ProbeClearance(int32_t direction) const {
  const CActorHuman* member = GetMember(0);
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (member == nullptr || collision == nullptr) return kProbeClear;
  const int32_t c = Cos(direction), s = Sin(direction);
  const int32_t centre[3] = {LevelToFixed(member->X()), LevelToFixed(member->Y()),
                             LevelToFixed(member->Z()) + kRayRise};
  const int32_t alongX = static_cast<int32_t>(int64_t{kRayLength} * c / kOneQ12);
  const int32_t alongY = static_cast<int32_t>(int64_t{kRayLength} * s / kOneQ12);
  // The side rays start off the centre across the direction.
  const int32_t sideX = static_cast<int32_t>(int64_t{-kRaySide} * s / kOneQ12);
  const int32_t sideY = static_cast<int32_t>(int64_t{kRaySide} * c / kOneQ12);
  for (const int32_t side : kRaySides) {
    const FixedVec3 from{centre[0] + side * sideX, centre[1] + side * sideY, centre[2]};
    const FixedVec3 to{from.x + alongX, from.y + alongY, from.z};
    CollisionHit hit = {};
    if (collision->RayCast(from, to, &hit) == 0) continue;
    const int32_t metres = Distance(int64_t{hit.x} - centre[0], int64_t{hit.y} - centre[1]);
    return FixedToLevel(metres);
  }
  return kProbeClear;
}

void CRoamingAIBrain::Roam(CActorHuman* member, const CGameObject* hero) {
  const int32_t now = Now();
  const bool fresh = static_cast<uint32_t>(now - lastProbeTime) < static_cast<uint32_t>(kRoamProbeInterval);
  if (!fresh || ProbeClearance(roamHeading) != kProbeClear) {
    lastProbeTime = now;
    int32_t bestOffset = 0, bestClear = -1, bestNear = 0;
    for (const int32_t offset : kRoamOffsets) {
      const int32_t direction = roamHeading + offset;
      const int32_t clear = ProbeClearance(direction);
      const int64_t aheadX = member->X() + int64_t{kRoamAhead} * Cos(direction) / kOneQ12;
      const int64_t aheadY = member->Y() + int64_t{kRoamAhead} * Sin(direction) / kOneQ12;
      const int32_t near = Distance(aheadX - hero->X(), aheadY - hero->Y());
      // The freest wins; among the equally free the nearest to the hero, the
      // first found on a full tie.
      if (clear > bestClear || (clear == bestClear && near < bestNear)) {
        bestOffset = offset;
        bestClear = clear;
        bestNear = near;
      }
    }
    roamHeading = (roamHeading + bestOffset) & kAngleMask;
    // Boxed in on all five: back the way it came.
    if (bestClear != kProbeClear) roamHeading = (roamHeading + kHalfTurn) & kAngleMask;
  }
  member->MarkGoal(member->X() + kRoamAhead * Cos(roamHeading) / kOneQ12,
                   member->Y() + kRoamAhead * Sin(roamHeading) / kOneQ12);
}

bool CRoamingAIBrain::Look(Sight* out) const {
  out->member = GetMember(0);
  out->hero = world != nullptr ? world->ObjectAt(LIST_HERO, 0) : nullptr;
  if (out->member == nullptr) return false;
  if (out->hero == nullptr) return true;
  out->dx = out->member->X() - out->hero->X();
  out->dy = out->member->Y() - out->hero->Y();
  out->dz = out->member->Z() - out->hero->Z();
  out->distance = Distance(out->dx, out->dy);
  return true;
}

void CRoamingAIBrain::FaceHero(CActorHuman* member, const Sight& sight) {
  member->TurnToHeading((Atan2(-sight.dx, -sight.dy) + 1024) & kAngleMask);
}

// --- the prowler --------------------------------------------------------------------------

void CAIBrain7::Init() {
  CRoamingAIBrain::Init();
  strikeDone = 0;
}

void CAIBrain7::Think() {
  CAIBrain::Think();
  Sight sight;
  if (!Look(&sight)) return;
  CActorHuman* a = sight.member;
  a->SwitchFlag(kObjectImmune, true);
  if (sight.hero != nullptr && sight.distance < kThreatDistance) world->SetThreatNearby();
  // Drawn every frame, used or not.
  const int32_t roll = Random(0, 100);
  if (sight.hero == nullptr) return;
  switch (a->State()) {
    case AIState::DUEL_AWAIT:  // resting
    case AIState::IDLE:
      ThinkResting(sight, roll);
      return;
    case AIState::WALK:
      ThinkProwling(sight, roll);
      return;
    case AIState::CREATURE_STRIKE:
      ThinkStriking(a, roll);
      return;
    default:
      return;
  }
}

void CAIBrain7::StartStrike(CActorHuman* member) {
  member->SetAnimation(+EnemyAnim::CREATURE_STRIKE, kLoopFlags);
  member->SetAIState(AIState::CREATURE_STRIKE);
  strikeDone = 0;
}

void CAIBrain7::ThinkResting(const Sight& sight, int32_t roll) {
  CActorHuman* a = sight.member;
  const CHeroTarget* target = world->HeroTarget();
  if (CurrentAnimation(a) != +EnemyAnim::IDLE || sight.dz < -kRestHeight || sight.dz > kRestHeight ||
      (target != nullptr && target->IsDead()))
    return;
  if (sight.distance < kStrikeDistance) {
    FaceHero(a, sight);
    if (roll < kRestRoarRoll) {
      a->SetAnimation(+EnemyAnim::CREATURE_ROAR_START, kLoopFlags);
      a->SetAIState(AIState::CREATURE_ROAR);
    } else if (roll < kRestStrikeRoll) {
      StartStrike(a);
    }
  } else if (sight.distance < kProwlDistance) {
    a->MarkGoal(sight.hero->X(), sight.hero->Y());
    a->SetAIState(AIState::WALK);
    a->StartMoveAnimation();
  }
}

void CAIBrain7::ThinkProwling(const Sight& sight, int32_t roll) {
  CActorHuman* a = sight.member;
  if (sight.dz < -kProwlHeight || sight.dz > kProwlHeight) {
    a->SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
    a->SetAIState(AIState::DUEL_AWAIT);
    return;
  }
  Roam(a, sight.hero);
  if (sight.distance > kStrikeDistance) return;
  FaceHero(a, sight);
  int32_t chance = kStrikeChance;
  if (a->Health() == 200) chance = kStrikeChance200;
  if (a->Health() == 300) chance = kStrikeChance300;
  if (roll <= chance) {
    StartStrike(a);
  } else {
    a->SetAnimation(+EnemyAnim::CREATURE_ROAR_START, kLoopFlags);
    a->SetAIState(AIState::CREATURE_ROAR);
  }
}

void CAIBrain7::ThinkStriking(CActorHuman* a, int32_t roll) {
  if (CurrentAnimation(a) == +EnemyAnim::IDLE) {
    if (roll < kStandingRoarRoll) {
      a->SetAnimation(+EnemyAnim::CREATURE_ROAR_START, kLoopFlags);
      a->SetAIState(AIState::CREATURE_ROAR);
    }
    return;
  }
  // The blow is tested once, when the animation passes its half.
  if (strikeDone == 0 && a->Anim() != nullptr && a->Anim()->time > a->Anim()->GetLastFrameTime() / 2) {
    strikeDone = 1;
    if (a->HitHeroInFront(kProwlerStrikeDamage, DAMAGE_DUEL, kStrikeDistance) != 0) a->KnockOutHero();
  }
  // The creature's own frame has no step for the strike: the brain plays it.
  if (a->AdvanceAnimation(1, 0) != 0) {
    a->WaitAfterStrike(kAfterStrikeFrames);
    a->SetAnimation(+EnemyAnim::CREATURE_WAIT, kLoopFlags);
    a->SetAIState(AIState::CREATURE_AFTER_STRIKE);
  }
}
