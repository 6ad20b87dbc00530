// The enemy's ranged attacks: a thrower lobs a pooled prop, a bowman keeps
// its aim on the hero and leads him while he moves, and the heavy projectile
// flies at the world's throw target or at the aimed point with a trail.
#include "actors/enemies/actor_human.h"
#include "actors/enemies/enemy_numbers.h"
#include "actors/hero/hero_states.h"
#include "render/fixed_math.h"
#include "world/objects/prop.h"

namespace {

// The general pool of thrown props: ten props of the prop list from the
// first index of pool entry 0.
constexpr int32_t kGeneralPoolEntry = 0;
constexpr int32_t kGeneralPoolSize = 10;
// The hand the prop leaves from.
constexpr int32_t kThrowMarker = 1;
// Gravity's share of a lob: 0.08 of a metre a frame for every metre.
constexpr int64_t kLobRise = 5242;
// 16 x the sine table's 4096: a metre a frame.
constexpr int32_t kLobSpeedScale = 16;
constexpr int32_t kSpinThreshold = 500;

// The hero is aimed at 120 above his feet, the throw target 140 above its.
constexpr int32_t kAimHeight = 120;
constexpr int32_t kThrowTargetHeight = 140;
// The heavy throw leaves from bone 1, the others from bone 2.
constexpr int32_t kHeavyThrowBone = 1;
constexpr int32_t kHeavyOtherBone = 2;
constexpr int32_t kTrailStyle = 0;

// The hero moves or flies: a bowman leads him.
constexpr bool IsMovingHeroState(int32_t s) {
  return StateIn(s, {PlayerState::RUN, PlayerState::SPRINT, PlayerState::JUMP, PlayerState::FALL,
                     PlayerState::SPRINT_SPARE_A, PlayerState::SPRINT_SPARE_B, PlayerState::DRAW_TO_GUARD,
                     PlayerState::COMBAT_RUN, PlayerState::COMBAT_SPRINT});
}

// The root of a squared 3D distance, held to the root's 32-bit input.
uint32_t ClampedRoot(int64_t squared) {
  return IntSqrt(squared > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(squared));
}

}  // namespace

CGameObject* CActorHuman::ThrowProjectile(const int32_t* point) {
  if (world == nullptr) return nullptr;
  const int32_t first = world->PropPoolIndex(kGeneralPoolEntry);
  CProp* prop = nullptr;
  for (int32_t i = 0; i < kGeneralPoolSize && first >= 0 && prop == nullptr; ++i) {
    auto* candidate = dynamic_cast<CProp*>(world->ObjectAt(LIST_PROPS, first + i));
    if (candidate != nullptr && (candidate->Flags() & kObjectActive) == 0) prop = candidate;
  }
  if (prop == nullptr) return nullptr;

  int32_t hand[3];
  GetBonePosition(kThrowMarker, hand);
  RotateVector2D(hand, heading);
  const int32_t start[3] = {x + hand[0], y + hand[1], z + hand[2]};
  prop->SetPosition(start[0], start[1], start[2]);

  const int64_t dx = int64_t{point[0]} - start[0], dy = int64_t{point[1]} - start[1];
  const int32_t dz = point[2] - start[2];
  const int64_t across = LevelToFixed(static_cast<int32_t>(ClampedRoot(dx * dx + dy * dy)));
  int32_t rise = 0;
  if (across != 0) {
    rise =
        static_cast<int32_t>((int64_t{LevelToFixed(dz)} * kOneMetre) / across + ((across * kLobRise) >> 16));
  }
  // The heading of the direction to the point: the prop flies toward it.
  const int32_t direction = HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), 0) & kAngleMask;
  prop->TurnToHeading(direction);
  prop->velocity[0] = kLobSpeedScale * Sin(direction);
  prop->velocity[1] = -kLobSpeedScale * Cos(direction);
  prop->velocity[2] = rise;
  prop->state = PROP_FLYING;
  prop->broken = world->RandomRange(0, 1000) >= kSpinThreshold ? 1 : 0;
  prop->EnterPlay();
  prop->owner = this;
  return prop;
}

int CActorHuman::UpdateAimPoint(int32_t speed) {
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  if (aimTarget == nullptr || hero == nullptr || aimTarget != Hero()) return 0;
  int32_t position[3];
  hero->PhysicsPosition(position);
  for (int i = 0; i < 3; ++i) aimPoint[i] = FixedToLevel(position[i]);
  aimPoint[2] += kAimHeight;
  if (IsMovingHeroState(hero->State()) && speed > 0) {
    const int64_t dx = int64_t{aimPoint[0]} - x, dy = int64_t{aimPoint[1]} - y;
    const int64_t dz = int64_t{aimPoint[2]} - (int64_t{z} + kAimHeight);
    const int64_t distance = int64_t{ClampedRoot(dx * dx + dy * dy + dz * dz)} * kOneMetre / 100;
    const int64_t frames = (distance << 16) / speed + kOneMetre;
    int32_t velocity[3];
    hero->PhysicsVelocity(velocity);
    for (int i = 0; i < 3; ++i) {
      const int64_t ahead = int64_t{position[i]} + ((int64_t{velocity[i]} * frames) >> 16);
      aimPoint[i] = static_cast<int32_t>(ahead * 100 >> 16);
    }
    aimPoint[2] += kAimHeight;
  }
  FaceTowards(aimPoint[0], aimPoint[1]);
  return 1;
}

CGameObject* CActorHuman::LaunchHeavyProjectile(const int32_t* point, CTrailMesh** trail) {
  *trail = nullptr;
  const int32_t bone = CurrentAnimation() == +EnemyAnim::HEAVY_THROW ? kHeavyThrowBone : kHeavyOtherBone;
  CGameObject* projectile = LaunchProjectile(point, kProjectileShot, bone);
  if (projectile == nullptr || world == nullptr) return projectile;
  const int32_t at[3] = {projectile->X(), projectile->Y(), projectile->Z()};
  *trail = world->AcquireTrail(heading, at, kTrailStyle);
  if (auto* prop = dynamic_cast<CProp*>(projectile)) prop->trail = *trail;
  return projectile;
}

CTrailMesh* CActorHuman::ThrowAtTarget() {
  CGameObject* target = world != nullptr ? world->ThrowTarget() : nullptr;
  // Nothing to throw at: nothing leaves.
  if (target == nullptr) return nullptr;
  world->SetAimTarget(target);
  const int32_t point[3] = {target->X(), target->Y(), target->Z() + kThrowTargetHeight};
  CTrailMesh* trail = nullptr;
  LaunchHeavyProjectile(point, &trail);
  return trail;
}

int CActorHuman::ShootAtAimPoint() {
  CTrailMesh* trail = nullptr;
  return LaunchHeavyProjectile(aimPoint, &trail) != nullptr ? 1 : 0;
}
