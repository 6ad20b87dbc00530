// The rider's homing orb: its flight toward its target or straight on, its
// end beyond the track or after its burst, and its drawing.
#include "actors/enemies/bosses/homing_orb.h"

#include "actors/enemies/actor_human.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"

namespace {

constexpr int16_t kOrbFade = 0x18CC;
constexpr int32_t kOrbStep = 600;
constexpr int32_t kOrbEndY = 5000;
// The riding boss is aimed at above its feet.
constexpr int32_t kRidingBossAim = 200;
// What an orb reaches: within 100 on x and y, inside the hit cylinder with
// this margin.
constexpr int32_t kHitReach = 100;
constexpr int32_t kHitMargin = 40;
constexpr int32_t kOrbScale = 0x600;

}  // namespace

CHomingOrb::CHomingOrb(CObjectWorld* owner) : CGameObject(owner) {
  fadeLevel = kOrbFade;
}

void CHomingOrb::Launch(CGameObject* target) {
  orbTarget = target;
  orbState = OrbState::FLYING;
}

void CHomingOrb::MarkStruck() {
  SetAnimation(+OrbAnim::SHINE, kLoopFlags);
  orbState = OrbState::STRUCK;
}

int CHomingOrb::Update() {
  const int ended = AdvanceAnimation(0, 0);
  if (orbTarget == nullptr || (orbTarget->Flags() & kObjectActive) == 0) {
    y += kOrbStep;
  } else {
    const int32_t aim[3] = {
        orbTarget->X(), orbTarget->Y(),
        orbTarget->Z() + ((orbTarget->Kind() & ENEMY_KIND_RIDING_BOSS) != 0 ? kRidingBossAim : 0)};
    const int64_t delta[3] = {int64_t{aim[0]} - x, int64_t{aim[1]} - y, int64_t{aim[2]} - z};
    const int64_t squared = delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2];
    const int64_t d = IntSqrt(static_cast<uint32_t>(squared > 0xFFFFFFFFLL ? 0xFFFFFFFFLL : squared));
    if (d < kOrbStep) {
      x = aim[0];
      y = aim[1];
      z = aim[2];
    } else {
      x += static_cast<int32_t>(kOrbStep * delta[0] / d);
      y += static_cast<int32_t>(kOrbStep * delta[1] / d);
      z += static_cast<int32_t>(kOrbStep * delta[2] / d);
    }
  }
  if (orbState == OrbState::FLYING && y > kOrbEndY) flags &= ~kObjectActive;
  if (orbState == OrbState::STRUCK && ended != 0) flags &= ~kObjectActive;
  return 0;
}

void CHomingOrb::Render(CRasterizer* renderer) {
  if (renderer == nullptr) return;
  Mat34* top = renderer->matrices.Push();
  MatTranslate(*top, x, y, z);
  MatRotateZ(*top, heading);
  MatScaleUniform(*top, kOrbScale);
  // The third build draws the orb with the scenery's flags alone, unlit.
  const bool unlit = build::Current().ridingShotsUnlit;
  const uint32_t drawFlags =
      unlit ? kDrawCullBack : kDrawCullBack | (static_cast<uint32_t>(31 - ((fadeLevel >> 8) & 31)) << 12);
  for (int32_t i = 0; i < MeshPartCount(); ++i) {
    if (MeshParts()[i] != nullptr) MeshParts()[i]->Render(renderer, drawFlags, 1, unlit ? 1 : 0);
  }
  renderer->matrices.Pop();
}

CGameObject* CHomingOrb::FindHitActor(CHomingOrb* orb, const int32_t* point) {
  if (orb == nullptr || orb->World() == nullptr || orb->World()->NoTargeting() != 0) return nullptr;
  int64_t best = 0;
  CGameObject* actor = orb->World()->FindNearestInList(orb, LIST_ACTORS, -1, kHitReach,
                                                       int64_t{kHitReach} * kHitReach + 1, &best);
  if (actor == nullptr || actor->IsTargetable() == 0) return nullptr;
  int32_t p[3] = {point[0], point[1], point[2]};
  return actor->ContainsPoint(p, kHitMargin) != 0 ? actor : nullptr;
}
