/*
 * Handles one falling-object explosion among a fixed set of slots, plus the damage falloff. Start
 * fixes the spot, the ground height and the frame count. Update counts down once per call and
 * lowers the object over the last stretch. On the frame the count reaches 0 it plays the burst
 * sound and hurts the characters in reach, then runs the burst animation until it ends. Render
 * draws the falling object and its growing ground shadow before the landing, and only the burst
 * after it.
 */
#include "world/effects/explosion.h"

#include <algorithm>

#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/mesh.h"
#include "render/model_node.h"
#include "render/rasterizer.h"
#include "render/scene_node.h"
#include "world/objects/damage_type.h"
#include "world/objects/game_object.h"
#include "world/objects/object_world.h"

namespace {

constexpr int32_t kBurstModel = 29;
constexpr int32_t kBurstScale = 512;
constexpr int32_t kFallingModel = 52;
// The floor is probed from 50 world units up; the burst sits 10 above it.
constexpr int32_t kProbeHeight = 5000;
constexpr int32_t kGroundLift = 10;
constexpr int32_t kFallHeight = 1000;
// The burst's sound. Its id, like that of the fall (-183), is negative, so
// the sound manager plays nothing and there is nothing of the fall to stop.
constexpr int32_t kBurstSound = -154;

// floor(sqrt(v)) for v >= 0.
int64_t IntSqrt64(int64_t v) {
  if (v <= 0) return 0;
  // Values that fit in 32 bits go to IntSqrt; larger ones are built bit by bit from 2^31 down.
  if (v <= 0xFFFFFFFFll) return IntSqrt(static_cast<uint32_t>(v));
  int64_t r = 0;
  for (int64_t bit = int64_t{1} << 31; bit != 0; bit >>= 1) {
    const int64_t t = r | bit;
    // The test t <= v / t checks t * t <= v without overflowing. For example, v = 5000000000 ends
    // at 70710, because 70710^2 is 4999904100 and 70711^2 is over v.
    if (t <= v / t) r = t;
  }
  return r;
}

int MakeNode(CModelNode** node, int32_t model) {
  *node = GameNew<CModelNode>(model, 0);
  if (*node == nullptr) return -1;
  // If the model fails the node is still stored, so the caller's Release deletes it.
  return (*node)->SetModel(model) == 0 ? 0 : -2;
}

}  // namespace

int32_t ExplosionDamageAt(int64_t dx, int64_t dy, int32_t radius, int32_t damage) {
  const int64_t r = radius;
  // The square test rejects far points before squaring, which keeps the squares within range.
  if (dx > r || -dx > r || dy > r || -dy > r) return 0;
  const int64_t squared = dx * dx + dy * dy;
  if (squared >= r * r) return 0;
  const int64_t d = IntSqrt64(squared);
  // Damage falls off linearly with distance, plus 100 units, and is capped at the full damage.
  // With radius 1000 and damage 50, the centre gives 55, capped to 50. Distance 500 (dx 300, dy
  // 400) gives (1000 - 500 + 100) * 50 / 1000 = 30, and distance 999 gives 5.
  const int64_t scaled = (r - d + 100) * damage / r;
  return static_cast<int32_t>(std::min<int64_t>(damage, scaled));
}

CExplosion::CExplosion(CObjectWorld* world, int32_t index) : world(world), index(index) {
  initResult = MakeNode(&burst, kBurstModel);
  // The scale is set even when the burst's model failed. The falling node is made only if the
  // burst node succeeded.
  if (burst != nullptr) burst->scale = kBurstScale;
  if (initResult != 0) return;
  initResult = MakeNode(&falling, kFallingModel);
  if (initResult != 0) return;
  falling->SetAnimation(kFirstAnimation, kNodeLoopMode, -1, 0);
}

CExplosion::~CExplosion() {
  Release();
}

void CExplosion::Release() {
  GameDelete(burst);
  GameDelete(falling);
  burst = falling = nullptr;
  active = 0;
}

bool CExplosion::Start(int32_t atX, int32_t atY, int32_t frames, int32_t newDamage, int32_t newRadius) {
  if (initResult != 0 || burst == nullptr || falling == nullptr || burst->anim == nullptr) return false;
  // The fall divides by its length: at least one frame.
  countdown = total = frames > 0 ? frames : 1;
  damage = newDamage;
  radius = newRadius;
  x = atX;
  y = atY;
  // The ground is the floor under the spot, probed from kProbeHeight and lifted by kGroundLift;
  // without a world the floor counts as 0.
  ground = (world != nullptr ? world->GetFloorHeightAt(x, y, kProbeHeight) : 0) + kGroundLift;
  z = ground;
  // The burst animation is rewound here, so after the landing Update advances it from the start.
  burst->anim->SetAnimation(kFirstAnimation, ANIM_FORWARD, 0);
  burst->anim->SetTime(0);
  active = 1;
  return true;
}

void CExplosion::Burst() {
  if (world == nullptr) return;
  z = ground;
  // The burst must lie strictly within the band over the feet and inside
  // the radius.
  auto inBand = [this](const CGameObject* c) {
    return z > c->Z() - kExplosionBelowFeet && z < c->Z() + kExplosionAboveFeet;
  };
  // The script's damage harms the hero and the enemies alike; a negative one
  // is taken as it stands.
  if (CHeroTarget* hero = world->HeroTarget()) {
    // The hero's body is the first object of the hero list. It is hurt only when the hero target
    // exists as well.
    const CGameObject* body = world->ObjectAt(LIST_HERO, 0);
    if (body != nullptr && inBand(body)) {
      const int32_t amount =
          ExplosionDamageAt(int64_t{body->X()} - x, int64_t{body->Y()} - y, radius, damage);
      if (amount != 0) hero->TakeDamage(Harm{amount}, DAMAGE_FLOOR_TRAP);
    }
  }
  const int32_t actors = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actors; ++i) {
    // Actor i's body and enemy target i are taken as the same character; if either is missing, the
    // character is skipped.
    const CGameObject* body = world->ObjectAt(LIST_ACTORS, i);
    CEnemyTarget* enemy = world->EnemyAt(i);
    if (body == nullptr || enemy == nullptr || !inBand(body)) continue;
    const int32_t amount = ExplosionDamageAt(int64_t{body->X()} - x, int64_t{body->Y()} - y, radius, damage);
    if (amount != 0) enemy->TakeDamage(Harm{amount}, kDamageExplosion);
  }
}

void CExplosion::Update() {
  if (active == 0) return;
  --countdown;
  if (countdown > 0) {
    const int32_t fall = FallStart();
    // Over the last 70% of the count the object descends linearly to the ground. With total 100,
    // FallStart is 70, so countdown 69 puts it at ground + 69 * 1000 / 30 = ground + 2300 and
    // countdown 1 puts it at ground + 33. Before that, z stays at the ground height set by Start.
    if (countdown < fall) z = ground + countdown * kFallHeight / (total - fall);
    return;
  }
  // The sound and the damage happen once, on the frame the count reaches 0; after that the count
  // keeps falling below 0.
  if (countdown == 0) {
    if (world != nullptr) world->PlaySound(kBurstSound);
    Burst();
  }
  // From the landing on, each update advances the burst one step. A nonzero result, or a missing
  // burst, ends the explosion.
  if (burst == nullptr || burst->anim == nullptr || burst->anim->Advance(1) != 0) active = 0;
}

void CExplosion::Render(CRasterizer* renderer) {
  if (active == 0 || renderer == nullptr) return;
  if (countdown < 1) {
    if (burst != nullptr) {
      burst->SetPosition(x, y, z);
      burst->Render(renderer, kDrawCullBack, 0, 0);
    }
    return;
  }
  // The falling object is drawn only within the fall stretch, with its animation refreshed at the
  // current time.
  if (countdown < FallStart() && falling != nullptr) {
    falling->SetPosition(x, y, z);
    if (falling->anim != nullptr) falling->anim->Advance(0);
    falling->Render(renderer, 0, 0, 0);
  }
  CSceneNode* shadow = world != nullptr ? world->ShadowNode() : nullptr;
  if (shadow != nullptr) {
    shadow->SetPosition(x, y, ground);
    // The shadow grows from 256 at the start to nearly 768 at landing; with total 100 and
    // countdown 50 it is 768 - 256 = 512.
    shadow->scale = static_cast<uint16_t>(768 - countdown * 512 / total);
    shadow->Render(renderer, kDrawCullBack, 0, 0);
  }
}

int32_t StartFirstFreeExplosion(CExplosion* const* slots, int32_t x, int32_t y, int32_t frames,
                                int32_t damage, int32_t radius) {
  for (int32_t i = 0; i < kExplosionSlots; ++i) {
    CExplosion* e = slots[i];
    // Missing slots and running slots are passed over.
    if (e == nullptr || e->active != 0) continue;
    // A slot whose nodes could not be made never starts; the next one may.
    if (e->Start(x, y, frames, damage, radius)) return i;
  }
  return -1;
}

void FreeExplosions(CExplosion** slots) {
  for (int32_t i = 0; i < kExplosionSlots; ++i) {
    // GameDelete runs the destructor, whose Release frees the nodes.
    GameDelete(slots[i]);
    slots[i] = nullptr;
  }
}
