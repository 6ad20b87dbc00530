#include "actors/rider/actor_rider.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/alloc.h"
#include "core/input.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "render/trail_mesh.h"
#include "sound/sound_ids.h"
#include "world/collision/collision_world.h"
#include "world/objects/prop.h"

namespace {

// The first mesh part's variant of the hero and mount parts.
constexpr uint8_t kHeroPartVariant = 1;
constexpr uint8_t kMountPartVariant = 3;
// The slash's ribbon.
constexpr int32_t kTrailCapacity = 50, kTrailWidth = 10, kTrailTexture = 45, kTrailHold = 3, kTrailFade = 2,
                  kTrailVStart = 31, kTrailVHold = 511;
// Effect objects: the orb's hit (7) and the three slash flashes (0 to 2).
constexpr int32_t kRiderFxObjects[] = {7, 0, 1, 2};
constexpr int32_t kSlashFxLast = 2;
constexpr int32_t kSlashFxScale = 256;
// The slash strikes at this key frame.
constexpr int32_t kSlashStrikeFrame = 9;
// The struck foe's animation and boss state.
constexpr int32_t kStruckAnimation = 9;
constexpr int32_t kStruckBossState = 15;
// Hit shares of the maximum health by difficulty, and the blink.
constexpr int32_t kHitShares[3] = {20, 10, 4};
constexpr int32_t kHitFlashFrames = 10;
// Orbs: thrown after this many frames, 350 above him, at actors ahead.
constexpr int32_t kFireFrames = 3;
constexpr int32_t kOrbRaise = 350;
// The orb's one animation.
constexpr int32_t kOrbAnimation = 0;
constexpr int32_t kOrbLaneX = 300;
constexpr int32_t kOrbNearY = 300;
constexpr int32_t kOrbFarY = 3000;
// The enemy search of a slash.
constexpr int32_t kEnemyRange = 200;
constexpr int64_t kEnemyRangeSquared = 40000;
constexpr int32_t kEnemyMargin = 40;
// Obstacles: props of the stand-area kind within this distance in y.
constexpr int32_t kObstacleRangeY = 1000;
// The floor probe starts this high above him.
constexpr int32_t kFloorProbeRaise = 180;
// Bones: the hero part and the mount part sit at bones 1 and 0 of his pose;
// the weapon at bone 1 of the hero part; the ribbon's tip, base and pivot.
constexpr int32_t kHeroSeatBone = 1, kMountSeatBone = 0;
constexpr int32_t kHeroPartWeaponBone = 1;
constexpr int32_t kTipBone = 1, kBaseBone = 8, kPivotBone = 4;
// The weapon's 2048 is relative to a character scale of 32; inside the part's
// frame, already scaled by 8 times his scale, it is 2048 >> 3, so the weapon
// keeps its model's size and sits at its bone.
constexpr int32_t kWeaponScale = 2048 >> 3;

CGameObject* MakePart(CObjectWorld* world, int32_t model, uint8_t variant) {
  auto* part = GameNew<CGameObject>(world);
  if (part == nullptr) return nullptr;
  if (part->SetModel(model) != 0) {
    GameDelete(part);
    return nullptr;
  }
  if (variant != 0 && part->MeshPartCount() > 0 && part->MeshParts()[0] != nullptr) {
    part->MeshParts()[0]->groupSelector = variant;
  }
  return part;
}

}  // namespace

CActorRider::CActorRider(CObjectWorld* w) : CActor(w) {}

CActorRider::~CActorRider() {
  GameDelete(heroPart);
  GameDelete(mountPart);
  GameDelete(weaponPart);
  GameDelete(trail);
}

int CActorRider::CreateParts() {
  if (heroPart == nullptr) heroPart = MakePart(world, kRiderHeroModel, kHeroPartVariant);
  if (mountPart == nullptr) mountPart = MakePart(world, kRiderMountModel, kMountPartVariant);
  if (weaponPart == nullptr) weaponPart = MakePart(world, kRiderWeaponModel, 0);
  if (trail == nullptr) {
    trail = GameNew<CTrailMesh>(static_cast<int16_t>(0));
    if (trail != nullptr && trail->Setup(kTrailCapacity, kTrailWidth, kTrailTexture, kTrailHold, kTrailFade,
                                         kTrailVStart, kTrailVHold) == 0) {
      GameDelete(trail);
      trail = nullptr;
    }
  }
  if (world != nullptr) {
    for (int32_t slot : kRiderFxObjects) world->CreateFxObject(slot);
  }
  return heroPart != nullptr && mountPart != nullptr && weaponPart != nullptr && trail != nullptr ? 1 : 0;
}

void CActorRider::SetAnimation(int32_t animation, int32_t animFlags) {
  CGameObject::SetAnimation(animation, animFlags);
  if (animation < 0 || animation >= kRiderAnimationCount) return;
  if (heroPart != nullptr) heroPart->SetAnimation(kRiderHeroAnimationBase + animation, kLoopFlags);
  if (mountPart != nullptr) mountPart->SetAnimation(kRiderMountAnimationBase + animation, kLoopFlags);
}

int32_t CActorRider::Animation() const {
  return CurrentAnimation(this);
}

bool CActorRider::IsDead() const {
  return Animation() == RIDER_FALL;
}

CGameObject* CActorRider::FindEnemyAt(const int32_t* point) {
  if (world == nullptr || point == nullptr || world->NoTargeting() != 0) return nullptr;
  CGameObject* enemy =
      world->FindNearestInList(this, LIST_ACTORS, -1, kEnemyRange, kEnemyRangeSquared, nullptr);
  if (enemy == nullptr || enemy->IsTargetable() == 0) return nullptr;
  return enemy->ContainsPoint(point, kEnemyMargin) != 0 ? enemy : nullptr;
}

void CActorRider::TakeHit() {
  const int32_t a = Animation();
  if (a == RIDER_HURT || a == RIDER_FALL) return;
  if (world != nullptr && !world->IsSoundPlaying(SFX_HURT)) world->PlaySound(SFX_HURT);
  SetAnimation(RIDER_HURT, kLoopFlags);
  // A difficulty outside the table counts as the first.
  const CProfile* profile = world != nullptr ? world->Profile() : nullptr;
  const int32_t d = profile != nullptr && profile->difficulty <= 2 ? profile->difficulty : 0;
  // Below 0 is left for the update, which turns it into the fall.
  health -= GetMaxHealth() / kHitShares[d];
  hitFlash = kHitFlashFrames;
}

bool CActorRider::Held(int action) const {
  return (heldKeys & ~KEY_TOUCH & GetActionKeys(action, 0)) != 0;
}

// The camera leans into the steering and rights itself by 0.7 a frame.
void CActorRider::RollCamera() {
  if (world == nullptr) return;
  int32_t roll = std::clamp(world->CameraRoll() + sway, -kRiderRollLimit, kRiderRollLimit);
  if (sway == 0 && roll != 0) roll = static_cast<int32_t>(roll * 0.7);
  world->SetCameraRoll(roll);
  sway = 0;
}

int CActorRider::Update() {
  // 1. The animations step.
  const int ended = AdvanceAnimation(0, 0);
  if (heroPart != nullptr) heroPart->AdvanceAnimation(0, 0);
  if (mountPart != nullptr) mountPart->AdvanceAnimation(0, 0);
  heldKeys = pressedKeys = 0;
  if (world != nullptr) world->FrameKeys(&heldKeys, &pressedKeys);

  // 2. No health left: he falls.
  const int32_t before = Animation();
  int32_t a = before;
  if (health < 1 && a != RIDER_FALL) {
    health = 0;
    SetAnimation(RIDER_FALL, kOnceFlags);
    a = RIDER_FALL;
  }

  // 3.
  ++fireCounter;
  RollCamera();

  // 4. By the animation.
  const int32_t lastLateral = lateralSpeed, lastClimb = climbSpeed;
  const bool right = Held(GAME_ACTION_RIGHT), left = Held(GAME_ACTION_LEFT);
  switch (a) {
    case RIDER_RIDING:
      lateralSpeed = forwardSpeed = climbSpeed = 0;
      if (right) {
        SetAnimation(RIDER_STEER_RIGHT, kLoopFlags);
        slashSide = 0;
        lateralSpeed = kRiderStep;
      } else if (left) {
        SetAnimation(RIDER_STEER_LEFT, kLoopFlags);
        slashSide = 0;
        lateralSpeed = -kRiderStep;
      }
      AttackStep();
      break;
    case RIDER_STEER_LEFT:
      sway = -kRiderSway;
      if (!left) {
        slashSide = 1;
        SetAnimation(RIDER_RIDING, kLoopFlags);
      }
      AttackStep();
      break;
    case RIDER_STEER_RIGHT:
      sway = kRiderSway;
      if (!right) {
        slashSide = 0;
        SetAnimation(RIDER_RIDING, kLoopFlags);
      }
      AttackStep();
      break;
    case RIDER_THROW:
    case RIDER_HURT:
      lateralSpeed = forwardSpeed = climbSpeed = 0;
      if (right) {
        lateralSpeed = kRiderStep;
      } else if (left) {
        lateralSpeed = -kRiderStep;
      }
      if (ended) SetAnimation(RIDER_RIDING, kLoopFlags);
      if (a == RIDER_THROW && (pressedKeys & kRiderThrowSlashKey) != 0) AttackStep();
      break;
    case RIDER_SLASH_RIGHT:
    case RIDER_SLASH_LEFT:
      Slash();
      if (ended) {
        slashSide = a == RIDER_SLASH_LEFT ? 1 : 0;
        slashDone = 0;
        SetAnimation(RIDER_RIDING, kLoopFlags);
      }
      lateralSpeed = forwardSpeed = climbSpeed = 0;
      if (right) {
        lateralSpeed += kRiderStep;
        slashSide = 0;
      } else if (left) {
        lateralSpeed -= kRiderStep;
        slashSide = 0;
      }
      break;
    case RIDER_FALL:
      if (ended) hidden = 1;
      break;
    default:
      break;
  }

  // 6. Up and down.
  if (Held(GAME_ACTION_DOWN)) {
    climbSpeed = -kRiderStep;
  } else if (Held(GAME_ACTION_UP)) {
    climbSpeed = kRiderStep;
  } else {
    climbSpeed = 0;
  }

  // 7. Back into the band, then the step (which may pass it for a frame).
  x = std::clamp(x, home[0] - kRiderBandX, home[0] + kRiderBandX);
  z = std::clamp(z, home[2] - kRiderBandZ, home[2] + kRiderBandZ);
  x += lateralSpeed;
  y += forwardSpeed;
  z += climbSpeed;

  // 8. The hit box.
  const int32_t position[3] = {x, y, z};
  for (int i = 0; i < 6; ++i) hitBox[i] = LevelToFixed(position[i / 2] + boxOffsets[i]);

  // 9.
  HitObstacles();
  // The run log follows his steering, his hurts and his fall.
  const int32_t now = Animation();
  const bool struck = now != before && (now == RIDER_HURT || now == RIDER_FALL);
  if (world != nullptr && (lateralSpeed != lastLateral || climbSpeed != lastClimb || struck)) {
    world->LogRider(now, x, y, z);
  }

  // 10. The shadow on the floor below him.
  PlaceShadow(x, y, z + kFloorProbeRaise);

  // 11, 12.
  FollowParts();
  StepTrail(Animation());
  return 0;
}

void CActorRider::AttackStep() {
  if ((pressedKeys & kRiderSlashKeys) != 0) {
    const CGameObject* target = world != nullptr ? world->RiderTarget() : nullptr;
    if (target != nullptr) slashSide = target->X() < x ? 1 : 0;
    SetAnimation(slashSide != 0 ? RIDER_SLASH_LEFT : RIDER_SLASH_RIGHT, kLoopFlags);
    slashSide = lateralSpeed = climbSpeed = 0;
  } else if (fireCounter > kFireFrames) {
    fireCounter = 0;
    SetAnimation(RIDER_THROW, kLoopFlags);
    FireOrb();
  }
}

// The slash strikes once, at its key frame: the rider target, when an enemy
// stands at its place.
void CActorRider::Slash() {
  if (anim == nullptr || anim->time / kAnimFrameTime < kSlashStrikeFrame || slashDone != 0) return;
  slashDone = 1;
  CGameObject* target = world != nullptr ? world->RiderTarget() : nullptr;
  if (target == nullptr) return;
  const int32_t at[3] = {target->X(), target->Y(), target->Z()};
  if (FindEnemyAt(at) == nullptr) return;
  const int32_t slot = world->RandomRange(0, kSlashFxLast);
  world->ShowFxObject(slot, 1);
  world->SetFxObjectParam(slot, kSlashFxScale);
  world->PlaceFxObject(slot, at[0], at[1], at[2], 0);
  target->SetAnimation(kStruckAnimation, kLoopFlags);
  world->RequestBossState(target, kStruckBossState);
  world->ClearRiderTarget();
}

// The actor ahead that an orb goes for: active, within the lane, more than
// 300 ahead and nearest in y, not chosen by another orb; none beyond 3000.
CGameObject* CActorRider::ChooseOrbTarget() {
  CGameObject* best = nullptr;
  int32_t bestIndex = -1;
  int64_t bestY = 0;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CGameObject* actor = world->ObjectAt(LIST_ACTORS, i);
    if (actor == nullptr || (actor->Flags() & kObjectActive) == 0) continue;
    const int64_t dx = std::llabs(int64_t{actor->X()} - x);
    const int64_t dy = int64_t{actor->Y()} - y;
    if (dx >= kOrbLaneX || dy <= kOrbNearY || !world->OrbMayChoose(i)) continue;
    if (best == nullptr || dy < bestY) {
      best = actor;
      bestIndex = i;
      bestY = dy;
    }
  }
  if (best == nullptr || bestY >= kOrbFarY) return nullptr;
  world->MarkOrbChosen(bestIndex);
  return best;
}

void CActorRider::FireOrb() {
  if (world == nullptr) return;
  CGameObject* orb = nullptr;
  const int32_t count = world->ObjectCount(LIST_ORBS);
  for (int32_t i = 0; i < count && orb == nullptr; ++i) {
    CGameObject* o = world->ObjectAt(LIST_ORBS, i);
    if (o != nullptr && (o->Flags() & kObjectActive) == 0) orb = o;
  }
  if (orb == nullptr) return;  // every orb is in flight
  orb->EnterPlayAfresh();
  orb->StandAt(x, y, z + kOrbRaise);
  CGameObject* target = ChooseOrbTarget();
  orb->SetAnimation(kOrbAnimation, kLoopFlags);
  world->LaunchHomingOrb(orb, target);
  if (!world->IsSoundPlaying(kRiderOrbSound)) world->PlaySound(kRiderOrbSound);
}

void CActorRider::HitObstacles() {
  if (world == nullptr) return;
  const int32_t count = world->ObjectCount(LIST_PROPS);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t a = Animation();
    if (a == RIDER_HURT || a == RIDER_FALL) return;
    auto* prop = static_cast<CProp*>(world->ObjectAt(LIST_PROPS, i));
    if (prop == nullptr || prop->Kind() != PROP_STAND_AREA || prop->box == nullptr) continue;
    if (std::llabs(int64_t{prop->Y()} - y) > kObstacleRangeY) continue;
    if (BoxOverlaps(*prop->box, hitBox)) TakeHit();
  }
}

bool CActorRider::PartBone(const CGameObject* part, int32_t bone, int32_t* out) const {
  Mat34 m;
  constexpr int32_t kUntouched = INT32_MIN;
  m.m[0] = kUntouched;
  if (part != nullptr && part->Anim() != nullptr) {
    part->Anim()->BuildPose();
    part->Anim()->GetMarkerMatrix(&m, 0, bone, 8);
  }
  if (m.m[0] == kUntouched) return false;
  int32_t v[2] = {m.m[9] >> 8, m.m[10] >> 8};
  RotateVector2D(v, heading);
  out[0] = v[0];
  out[1] = v[1];
  out[2] = m.m[11] >> 8;
  return true;
}

// The parts take his heading and sit at their bones of his pose.
void CActorRider::FollowParts() {
  const struct {
    CGameObject* part;
    int32_t bone;
  } seats[2] = {{heroPart, kHeroSeatBone}, {mountPart, kMountSeatBone}};
  for (const auto& seat : seats) {
    if (seat.part == nullptr) continue;
    int32_t offset[3] = {};
    if (!PartBone(this, seat.bone, offset)) offset[0] = offset[1] = offset[2] = 0;
    seat.part->StandAt(x + offset[0], y + offset[1], z + offset[2]);
    seat.part->TurnToHeading(heading);
  }
}

// The ribbon follows the blade through a slash and is cleared outside one.
void CActorRider::StepTrail(int32_t animation) {
  if (trail == nullptr) return;
  if (trail->active) trail->Update();
  if (animation != RIDER_SLASH_RIGHT && animation != RIDER_SLASH_LEFT) {
    trail->Reset();
    trail->active = 0;
    return;
  }
  trail->active = 1;
  int32_t tip[3] = {}, base[3] = {}, pivot[3] = {};
  PartBone(heroPart, kTipBone, tip);
  PartBone(heroPart, kBaseBone, base);
  PartBone(heroPart, kPivotBone, pivot);
  if (heroPart != nullptr) {
    const int32_t at[3] = {heroPart->X(), heroPart->Y(), heroPart->Z()};
    for (int i = 0; i < 3; ++i) {
      tip[i] += at[i];
      base[i] += at[i];
      pivot[i] += at[i];
    }
  }
  trail->AddEdgeSmooth(tip, base, pivot);
}

void CActorRider::RenderPart(CRasterizer* renderer, CGameObject* part, bool withWeapon) {
  if (part == nullptr) return;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, part->X(), part->Y(), part->Z());
  MatRotateZ(*top, heading);
  MatScaleUniform(*top, actorScale << 3);
  for (int32_t i = 0; i < part->MeshPartCount(); ++i) {
    if (part->MeshParts()[i] != nullptr) part->MeshParts()[i]->Render(renderer, kDrawCullBack, 1, 0);
  }
  if (withWeapon && weaponPart != nullptr && part->Anim() != nullptr) {
    Mat34 bone;
    constexpr int32_t kUntouched = INT32_MIN;
    bone.m[0] = kUntouched;
    part->Anim()->BuildPose();
    part->Anim()->GetMarkerMatrix(&bone, 0, kHeroPartWeaponBone, 8);
    if (bone.m[0] != kUntouched) {
      // The bone's rotation in Q12 and its translation in sixteenths.
      for (int i = 0; i < 9; ++i) bone.m[i] >>= 2;
      for (int i = 9; i < 12; ++i) bone.m[i] >>= 4;
      Mat34* held = renderer->matrices.Push();
      MatScaleUniform(*held, kWeaponScale);
      MatMul(*held, bone);
      for (int32_t i = 0; i < weaponPart->MeshPartCount(); ++i) {
        if (weaponPart->MeshParts()[i] != nullptr)
          weaponPart->MeshParts()[i]->Render(renderer, kDrawCullBack, 1, 0);
      }
      renderer->matrices.Pop();
    }
  }
  renderer->matrices.Pop();
}

void CActorRider::Render(CRasterizer* renderer) {
  if (hidden != 0 || renderer == nullptr) return;
  // A blink while hurt: drawn on even counts only.
  if (hitFlash > 0) --hitFlash;
  if (hitFlash % 2 != 0) return;
  CActor::Render(renderer);
  RenderPart(renderer, heroPart, true);
  RenderPart(renderer, mountPart, false);
  if (trail != nullptr && trail->active) trail->Draw(renderer);
}
