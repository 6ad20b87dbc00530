/*
 * Shared code for the actors the player controls. Animation is advanced at the game's speed, or
 * else the actor's own speed, and the global rate is reset afterwards. Health changes refresh the
 * on-screen gauge, and maximum health lives in the profile when there is one. Free functions give
 * the bounds of a held chest or liftable turned with the actor's heading, and place an actor at
 * level coordinates while setting its fixed-point physics position to match.
 */
#include "actors/playable.h"

#include "actors/actor.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/model.h"
#include "world/collision/collision_world.h"

namespace {

constexpr int32_t kNormalSpeed = 930;
constexpr int32_t kCarryLow = 13107;   // 0.2 m
constexpr int32_t kCarryHigh = 61603;  // 0.94 m

}  // namespace

int CActorPlayable::AdvanceAnimation(int32_t step, int32_t rootMotion) {
  if (animFrozen) return 0;
  // 256 is the unscaled animation rate. A game speed other than kNormalSpeed wins over the actor's
  // own speed: 465 gives 465 * 256 / 930 = 128, half rate.
  const int32_t speed = world != nullptr ? world->GameSpeed() : kNormalSpeed;
  if (speed != kNormalSpeed) {
    ::SetAnimationSpeed(speed * 256 / kNormalSpeed);
  } else if (animSpeed != 256) {
    ::SetAnimationSpeed(animSpeed);
  }
  const int result = CGameObject::AdvanceAnimation(step, rootMotion);
  ::SetAnimationSpeed(256);
  return result;
}

void CActorPlayable::SetAnimationKeepTime(int32_t animation, int32_t flags) {
  const int32_t oldTime = anim != nullptr ? anim->time : 0;
  SetAnimation(animation, flags);
  if (anim == nullptr || anim->model == nullptr) return;
  const int32_t n = anim->model->GetFrameCount(animation);
  // Animation time runs 1024 per frame. With 10 frames the limit is 9216, and an old time at or
  // past it leaves the new animation at the time SetAnimation gave it.
  const int32_t limit = n > 0 ? (n - 1) * 1024 : 0;
  if (oldTime < limit) anim->SetTime(oldTime);
}

void CActorPlayable::SetHealth(int32_t value) {
  CActor::SetHealth(value);
  if (world != nullptr) world->UpdateHealthGauge();
}

void CActorPlayable::AddHealth(int32_t delta) {
  CActor::AddHealth(delta);
  if (world != nullptr) world->UpdateHealthGauge();
}

int32_t CActorPlayable::GetMaxHealth() const {
  CProfile* profile = world != nullptr ? world->Profile() : nullptr;
  return profile != nullptr ? profile->GetMaxHealth() : maxHealth;
}

void CActorPlayable::SetMaxHealth(int32_t value) {
  CProfile* profile = world != nullptr ? world->Profile() : nullptr;
  if (profile != nullptr) {
    profile->SetMaxHealth(value);
  } else {
    maxHealth = value;
  }
  // Lowering the maximum also lowers current health to it.
  if (health > CActorPlayable::GetMaxHealth()) health = CActorPlayable::GetMaxHealth();
}

bool HoldsBoxedObject(const CActor& actor) {
  const CGameObject* held = actor.HeldObject();
  return held != nullptr && (held->Kind() == kHeldChest || held->Kind() == kHeldLiftable);
}

void GetHeldObjectBox(const CActor& actor, int32_t* box, int32_t px, int32_t py, int32_t pz) {
  // Without a boxed held object, the box has zero size at (px, py, pz). The corners are compared
  // against zero, so the box always covers the actor's own spot.
  for (int i = 0; i < 6; ++i) box[i] = 0;
  int32_t local[4] = {};
  if (HoldsBoxedObject(actor) && actor.World() != nullptr &&
      actor.World()->GetHeldObjectLocalBox(actor.HeldObject(), local) != 0) {
    int32_t offset[3];
    actor.HeldObjectOffset(offset);
    const int32_t cx = offset[0];
    const int32_t cy = offset[1];
    const int32_t s = Sin(actor.Heading()), c = Cos(actor.Heading());
    for (int corner = 0; corner < 4; ++corner) {
      const int64_t lx = LevelToFixed(local[corner & 1] + cx);
      const int64_t ly = LevelToFixed(local[2 + (corner >> 1)] + cy);
      // Sin and Cos are scaled by 4096, hence the shift by 12, which rotates each corner by the
      // heading.
      const auto rx = static_cast<int32_t>((lx * c - ly * s) >> 12);
      const auto ry = static_cast<int32_t>((lx * s + ly * c) >> 12);
      if (rx < box[kBoundMinX]) box[kBoundMinX] = rx;
      if (rx > box[kBoundMaxX]) box[kBoundMaxX] = rx;
      if (ry < box[kBoundMinY]) box[kBoundMinY] = ry;
      if (ry > box[kBoundMaxY]) box[kBoundMaxY] = ry;
    }
    const int32_t carry = LevelToFixed(offset[2]);
    // The held object spans 0.2 m to 0.94 m above its carry height.
    box[kBoundMinZ] = carry + kCarryLow;
    box[kBoundMaxZ] = carry + kCarryHigh;
  }
  box[kBoundMinX] += px;
  box[kBoundMaxX] += px;
  box[kBoundMinY] += py;
  box[kBoundMaxY] += py;
  box[kBoundMinZ] += pz;
  box[kBoundMaxZ] += pz;
}

void PlacePlayable(CActor& actor, int32_t* physPos, int32_t px, int32_t py, int32_t pz) {
  actor.StandAt(px, py, pz);
  physPos[0] = LevelToFixed(px);
  physPos[1] = LevelToFixed(py);
  physPos[2] = LevelToFixed(pz);
}
