// What the characters, objects and scripts ask of the level's effects: the
// effect objects, the bone glow, the hero's trail chains, the screen flash,
// the footprints and the explosions. Each does nothing while the level has
// no effects manager (or footprints).
#include "world/effects/effects_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/footprints.h"
#include "world/world.h"

namespace {

// The effect objects the hero brings: the three hit flashes, his aura, the
// blackout and the grab flash.
constexpr int32_t kHeroFxObjects[] = {0, 1, 2, 5, 8, 9};

}  // namespace

int CWorld::CreateHeroEffects() {
  if (effects == nullptr) return 0;
  for (int32_t slot : kHeroFxObjects) {
    // A model that does not load leaves its slot empty; only memory fails.
    if (effects->CreateFxObject(slot) == -1) return -1;
  }
  if (effects->CreateHeroTrailA() != 0 || effects->CreateHeroTrailB() != 0) return -1;
  return 0;
}

void CWorld::ShowEffectObject(int32_t slot, const int32_t* position, int32_t heading) {
  if (effects == nullptr || position == nullptr) return;
  effects->ShowFxObject(slot, 1);
  effects->PlaceFxObject(slot, position[0], position[1], position[2], heading);
}

void CWorld::CreateFxObject(int32_t slot) {
  if (effects != nullptr) (void)effects->CreateFxObject(slot);
}

void CWorld::ShowFxObject(int32_t slot, int32_t on) {
  if (effects != nullptr) effects->ShowFxObject(slot, on);
}

void CWorld::PlaceFxObject(int32_t slot, int32_t x, int32_t y, int32_t z, int32_t heading) {
  if (effects != nullptr) effects->PlaceFxObject(slot, x, y, z, heading);
}

void CWorld::SetFxObjectParam(int32_t slot, int32_t value) {
  if (effects != nullptr) effects->SetFxObjectParam(slot, value);
}

void CWorld::StartGlow(int32_t mode, CGameObject* target) {
  if (effects != nullptr) effects->StartGlow(mode, target);
}

void CWorld::StopGlow() {
  if (effects != nullptr) effects->StopGlow();
}

void CWorld::UpdateTrailA(int32_t x, int32_t y, int32_t z, int32_t heading) {
  if (effects != nullptr) effects->UpdateTrailA(x, y, z, heading);
}

void CWorld::UpdateTrailB(int32_t x, int32_t y, int32_t z, int32_t heading) {
  if (effects != nullptr) effects->UpdateTrailB(x, y, z, heading);
}

void CWorld::StartScreenFlash(int32_t column, int32_t fadeIn, int32_t hold, int32_t fadeOut) {
  if (effects != nullptr) effects->StartFlash(column, fadeIn, hold, fadeOut);
}

bool CWorld::IsScreenFlashRunning() {
  return effects != nullptr && effects->FlashActive();
}

void CWorld::SetFootprintStyle(int32_t budget, int32_t style, int32_t height) {
  if (footprints != nullptr) footprints->SetStyle(budget, style, height);
}

int32_t CWorld::StartExplosion(int32_t x, int32_t y, int32_t frames, int32_t damage, int32_t radius) {
  return StartFirstFreeExplosion(explosions, x, y, frames, damage, radius);
}
