#include "actors/enemies/bosses/foe33.h"

#include <cstdlib>

#include "actors/enemies/bosses/homing_orb.h"
#include "actors/enemies/enemy_numbers.h"
#include "actors/rider/actor_rider.h"
#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"

namespace {

// The leap aims this far above the rider and reaches him in ten frames.
constexpr int32_t kLeapRaise = 150;
constexpr int32_t kLeapFrames = 10;
// A leaper runs alongside the rider this many frames before it leaps.
constexpr int32_t kAlongsideFrames = 30;
// A runner leaves play this far from the lane centre.
constexpr int32_t kRunOffReach = 5000;
// A pouncer comes up to this distance from the lane centre, then aims for
// this many frames.
constexpr int32_t kPounceReach = 400;
constexpr int32_t kAimFrames = 30;
// Its fade level once it shows itself.
constexpr int16_t kShown = 0x1F00;
// An orb's hit: the effect slot shown where it struck.
constexpr int32_t kOrbHitEffect = 7;
// It is drawn at an eighth of its model's size (256 = 1).
constexpr int32_t kFoeScale = 32;

int32_t Distance2D(const CGameObject& a, const CGameObject& b) {
  return CActorBoss::Distance(int64_t{a.X()} - b.X(), int64_t{a.Y()} - b.Y());
}

}  // namespace

CActorRiderFoe::CActorRiderFoe(CObjectWorld* owner) : CActorBoss(owner) {}

void CActorRiderFoe::Start(int32_t animation, RiderFoeState state) {
  SetAnimation(animation, kLoopFlags);
  bossState = state;
}

void CActorRiderFoe::StrikeRider(CActorRider& rider) {
  const int32_t at[3] = {x, y, z};
  if (rider.FindEnemyAt(at) != nullptr) rider.TakeHit();
}

void CActorRiderFoe::StepWaiting(const CActorRider& rider) {
  if (int64_t{y} - rider.Y() >= kFoeWakeDistance) return;
  if (foeVariant != FOE_LEAPER) {
    Start(FOE_ANIM_EMERGE, FOE_EMERGING);
    return;
  }
  speed[1] = rider.ScrollSpeed();
  speed[0] = x < rider.X() ? kFoeRunStep : -kFoeRunStep;
  bossTimer = static_cast<int32_t>(std::llabs(int64_t{x} - rider.X()) / kFoeRunStep);
  Start(FOE_ANIM_CROSS, FOE_CROSSING);
  yaw += speed[0] > 0 ? kQuarterTurn : -kQuarterTurn;
}

void CActorRiderFoe::StepCrossing(CActorRider& rider) {
  --bossTimer;
  if (bossTimer >= 0) return;
  // Across: it runs alongside him.
  speed[0] = speed[2] = 0;
  speed[1] = rider.ScrollSpeed();
  yaw = 0;
  if (bossTimer >= -kAlongsideFrames) return;
  speed[1] = static_cast<int32_t>((int64_t{rider.Y()} - y) / kLeapFrames + rider.ScrollSpeed());
  speed[2] = static_cast<int32_t>((int64_t{rider.Z()} - z + kLeapRaise) / kLeapFrames);
  Start(FOE_ANIM_LEAP, FOE_LEAPING);
  StrikeRider(rider);
}

void CActorRiderFoe::StepLurking(const CActorRider& rider) {
  if (int64_t{y} - rider.Y() >= rider.ScrollSpeed()) return;
  fadeLevel = kShown;
  y = rider.Y();
  speed[1] = rider.ScrollSpeed();
  fromLeft = int64_t{x} - rider.X() <= 0 ? 1 : 0;
  speed[0] = fromLeft != 0 ? kFoeRunStep : -kFoeRunStep;
  const int64_t toCentre = fromLeft != 0 ? int64_t{rider.Home()[0]} - x : int64_t{x} - rider.Home()[0];
  if (toCentre >= kPounceReach) return;
  speed[0] = 0;
  Start(FOE_ANIM_POISED, FOE_AIMING);
  const int64_t dx = int64_t{rider.X()} - x, dy = int64_t{rider.Y()} - y, dz = int64_t{rider.Z()} - z;
  const int32_t length = Distance(dx, dy, dz);
  if (length == 0) {
    // Standing on the rider it has no way to aim: it keeps his pace.
    leap[0] = leap[2] = 0;
    leap[1] = rider.ScrollSpeed();
  } else {
    leap[0] = static_cast<int32_t>(kFoePounceSpeed * dx / length);
    leap[1] = static_cast<int32_t>(kFoePounceSpeed * dy / length);
    leap[2] = static_cast<int32_t>(kFoePounceSpeed * dz / length);
  }
  bossTimer = kAimFrames;
}

void CActorRiderFoe::ClaimTarget(const CActorRider& rider) {
  if (world == nullptr || (flags & kObjectActive) == 0) return;
  if (bossState != FOE_AIMING && bossState != FOE_POUNCING) return;
  const CGameObject* target = world->RiderTarget();
  if (target == this) return;
  if (target == nullptr || Distance2D(*this, rider) < Distance2D(*target, rider)) world->SetRiderTarget(this);
}

void CActorRiderFoe::TakeOrbHits(const CActorRider& rider) {
  if (bossState == FOE_FALLING || bossState == FOE_STRUCK || foeVariant == FOE_POUNCER) return;
  CHomingOrb* orb = FirstOrbHit();
  if (orb == nullptr) return;
  const int32_t at[3] = {x, y, z};
  speed[0] = speed[2] = 0;
  // Felled, it falls back toward the rider at a quarter of the track's
  // pace: kept at his pace it would stay where it fell, straight ahead of
  // him, hidden behind him; so it slides down the picture below him, still
  // some way ahead when it is gone.
  speed[1] = rider.ScrollSpeed() - rider.ScrollSpeed() / 4;
  if (foeVariant == FOE_RUNNER && bossState == FOE_RUNNING_OFF) {
    Start(FOE_ANIM_STRUCK, FOE_STRUCK);
  } else {
    Start(FOE_ANIM_FALL, FOE_FALLING);
  }
  world->PlaySound(kOrbHitSound);
  world->ShowEffectObject(kOrbHitEffect, at, 0);
  orb->MarkStruck();
}

int CActorRiderFoe::Update() {
  // Once defeated it stays out of play, even when the riding scroll brings
  // it back within range: it neither dies nor counts a second time.
  if ((flags & kObjectDead) != 0) {
    flags &= ~kObjectActive;
    return 0;
  }
  animEnded = static_cast<uint8_t>(AdvanceAnimation(0, 0));
  CActorRider* rider = Rider();
  // Outside a riding level there is no one to attack: it only stands.
  if (rider == nullptr) return 0;
  switch (bossState) {
    case FOE_WAITING:
      StepWaiting(*rider);
      break;
    case FOE_EMERGING:
      if (animEnded != 0) {
        Start(FOE_ANIM_RUN, FOE_RUNNING_OFF);
        speed[0] = x < rider->Home()[0] ? kFoeRunStep : -kFoeRunStep;
        if (speed[0] > 0) yaw += kHalfTurn;
      }
      break;
    case FOE_RUNNING_OFF:
      if (std::llabs(int64_t{x} - rider->Home()[0]) > kRunOffReach) flags &= ~kObjectActive;
      break;
    case FOE_CROSSING:
      StepCrossing(*rider);
      break;
    case FOE_LEAPING:
      StrikeRider(*rider);
      if (y < kFoePassedY) flags &= ~kObjectActive;
      break;
    case FOE_LURKING:
      StepLurking(*rider);
      break;
    case FOE_AIMING:
      if (bossTimer-- == 0) Start(FOE_ANIM_LEAP, FOE_POUNCING);
      break;
    case FOE_POUNCING: {
      x += leap[0];
      y += leap[1];
      z += leap[2];
      const int32_t riding = rider->Animation();
      if (riding != RIDER_SLASH_RIGHT && riding != RIDER_SLASH_LEFT) StrikeRider(*rider);
      if (y < kFoePassedY) flags &= ~kObjectActive;
      break;
    }
    case FOE_STRUCK:
      // A pouncer struck beside the rider is thrown on ahead of him as it
      // falls, at his own pace again: kept at his pace it would lie at the
      // edge of the picture, under the controls or past the view's side.
      if (foeVariant == FOE_POUNCER) {
        speed[0] = speed[2] = 0;
        speed[1] = 2 * rider->ScrollSpeed();
      }
      [[fallthrough]];
    case FOE_FALLING:
      if (animEnded != 0) {
        RemoveDefeated();
        flags |= kObjectDead;
        CountKill();
      }
      break;
    default:
      break;
  }
  ClaimTarget(*rider);
  TakeOrbHits(*rider);
  x += speed[0];
  y += speed[1];
  z += speed[2];
  return 0;
}

void CActorRiderFoe::Render(CRasterizer* renderer) {
  if (renderer == nullptr || (flags & kObjectActive) == 0) return;
  const int32_t* row = AppearanceRow();
  if (MeshParts() != nullptr && MeshPartCount() > 0 && MeshParts()[0] != nullptr && row != nullptr)
    MeshParts()[0]->groupSelector = static_cast<uint8_t>(row[0]);
  Mat34* top = renderer->matrices.Push();
  if (top == nullptr) return;
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, yaw + kQuarterTurn);
  MatScaleUniform(*top, kFoeScale);
  // The fade level's high byte: 31 opaque, less shows through.
  const uint32_t see = 31u - ((static_cast<uint32_t>(fadeLevel) >> 8) & 31u);
  for (int32_t i = 0; MeshParts() != nullptr && i < MeshPartCount(); ++i) {
    if (MeshParts()[i] != nullptr) MeshParts()[i]->Render(renderer, kDrawCullBack + (see << 12), 1, 0);
  }
  renderer->matrices.Pop();
}
