/*
 * Owns the level-wide effects and drives them once per drawn frame through Render. Particle bursts
 * come from a fixed pool of emitters per type: CreateEmitters fills the pool, and SpawnParticles
 * lends a free emitter to one of the active slots, which Render draws and steps until the emitter
 * reports it is done. Effect objects are made per slot on demand, then placed, shown and advanced
 * by their callers, and their shown flags decide what Render draws. The glow, the two hero trail
 * chains and the screen flash are separate pieces drawn after the objects, with the flash last.
 */
#include "world/effects/effects_manager.h"

#include "core/alloc.h"
#include "render/anim_instance.h"
#include "world/effects/trail_chain.h"
#include "world/objects/game_object.h"
#include "world/world.h"
#include "world/world_game.h"

namespace {

// The model number of each effect object slot, indexed by slot; FxObjectModel and CreateFxObject
// read it.
constexpr int32_t kFxModels[kFxObjectCount] = {56, 57, 58, 23, 108, 109, 24, 110, 111, 112, 113, 114};
constexpr int32_t kStartFlags = ANIM_FORWARD | ANIM_LOOP;  // 17
constexpr int32_t kRestartFlags = ANIM_RESTART;            // 1024
constexpr int32_t kHeroTrailSegments = 4;
constexpr int32_t kHeroTrailModelA = 100;
constexpr int32_t kHeroTrailModelB = 104;

bool ValidSlot(int32_t slot) {
  return slot >= 0 && slot < kFxObjectCount;
}

}  // namespace

int32_t FxObjectModel(int32_t slot) {
  return ValidSlot(slot) ? kFxModels[slot] : -1;
}

// Piecewise over frame t: fade-in, hold at 255, fade-out, then -1. Each fade step is 255 divided
// by the phase length in integer maths. With fi 10, h 5 and fo 20, t 5 gives 25 * 5 = 125, t 12
// gives 255, t 25 gives 255 - 12 * 10 = 135 and t 36 gives -1. fi and fo must be at least 1, which
// StartFlash ensures.
int32_t ScreenFlashAlpha(int32_t t, int32_t fi, int32_t h, int32_t fo) {
  if (t == 0 || (t > fi && t <= fi + h)) return 255;
  if (t > 0 && t <= fi) return (255 / fi) * t;
  if (t > fi + h && t <= fi + h + fo) return 255 - (255 / fo) * (t - fi - h);
  return -1;
}

CEffectsManager::CEffectsManager(CWorld* world) : world(world) {
  createResult = CreateEmitters();
}

CEffectsManager::~CEffectsManager() {
  Free();
}

int CEffectsManager::CreateEmitters() {
  // Only the first failure's code is kept, and later entries are still tried. Entries already
  // filled are skipped, so a second call fills only the gaps.
  int result = 0;
  for (int32_t type = 0; type < kParticleTypeCount; ++type) {
    for (int32_t i = 0; i < kEmittersPerType; ++i) {
      if (emitters[type][i] != nullptr) continue;
      auto* emitter = GameNew<CParticleEmitter>(world, type);
      if (emitter == nullptr) {
        if (result == 0) result = -1;
        continue;
      }
      // An emitter without its buffers is left out of the pool.
      if (emitter->AllocBuffers() != 0) {
        GameDelete(emitter);
        if (result == 0) result = -2;
        continue;
      }
      emitters[type][i] = emitter;
    }
  }
  return result;
}

void CEffectsManager::Free() {
  for (auto& row : emitters) {
    for (CParticleEmitter*& emitter : row) {
      GameDelete(emitter);
      emitter = nullptr;
    }
  }
  // The active slots point into the pool just deleted and own nothing, so they are only cleared.
  for (CParticleEmitter*& slot : active) slot = nullptr;
  for (int32_t i = 0; i < kFxObjectCount; ++i) {
    GameDelete(fxObjects[i]);
    fxObjects[i] = nullptr;
    shown[i] = 0;
  }
  StopGlow();
  GameDelete(trailA);
  GameDelete(trailB);
  trailA = trailB = nullptr;
}

int CEffectsManager::SpawnParticles(int32_t type, int32_t x, int32_t y, int32_t z) {
  if (type < 0 || type >= kParticleTypeCount) return -1;
  // The first empty active slot is taken; with every slot busy nothing is started.
  int32_t slot = 0;
  while (slot < kActiveEmitterSlots && active[slot] != nullptr) ++slot;
  if (slot == kActiveEmitterSlots) return -1;
  CParticleEmitter* emitter = nullptr;
  // Entries lent to another active slot are passed over, and the first idle one of the type is
  // used.
  for (CParticleEmitter* candidate : emitters[type]) {
    // A pool entry that could not be made is skipped.
    if (candidate != nullptr && !candidate->inUse) {
      emitter = candidate;
      break;
    }
  }
  if (emitter == nullptr) return -1;
  // Types 5 and 6 draw with the world's chapter texture; -1 tells Start to keep the emitter's own
  // texture.
  const int32_t texture = (type == 5 || type == 6) && world != nullptr ? world->ChapterTexture() : -1;
  emitter->Start(x, y, z, texture);
  active[slot] = emitter;
  // The first Step sets the emitter running, and a non-continuous type emits its whole count here.
  // A false result clears the active slot at once.
  if (!emitter->Step()) active[slot] = nullptr;
  return slot;
}

int CEffectsManager::CreateFxObject(int32_t slot) {
  if (!ValidSlot(slot)) return -1;
  // Each object is made once: a filled slot reports success without reloading its model.
  if (fxObjects[slot] != nullptr) return 0;
  auto* object = GameNew<CGameObject>(world);
  if (object == nullptr) return -1;
  if (object->SetModel(kFxModels[slot]) != 0) {
    GameDelete(object);
    return -2;
  }
  fxObjects[slot] = object;
  return 0;
}

void CEffectsManager::ShowFxObject(int32_t slot, int32_t on) {
  if (!ValidSlot(slot)) return;
  CGameObject* object = fxObjects[slot];
  // Hiding only clears the flag. The animation is left where it is, and the object is no longer
  // drawn or advanced.
  if (on == 0) {
    shown[slot] = 0;
    return;
  }
  if (object == nullptr) return;
  // The first show starts the first animation looping forward. Showing an object that is already
  // shown restarts it, except for the looping slot, which keeps playing.
  if (shown[slot] == 0) {
    shown[slot] = 1;
    object->SetAnimation(kFirstAnimation, kStartFlags);
  } else if (slot != kLoopingFxSlot) {
    object->SetAnimation(kFirstAnimation, kRestartFlags);
  }
}

void CEffectsManager::PlaceFxObject(int32_t slot, int32_t x, int32_t y, int32_t z, int32_t heading) {
  if (!ValidSlot(slot) || fxObjects[slot] == nullptr) return;
  CGameObject* object = fxObjects[slot];
  object->StandAt(x, y, z);
  object->TurnToHeading(heading);
}

void CEffectsManager::SetFxObjectParam(int32_t slot, int32_t value) {
  if (ValidSlot(slot) && fxObjects[slot] != nullptr) fxObjects[slot]->ScaleTo(value);
}

bool CEffectsManager::IsFxObjectShown(int32_t slot) const {
  return ValidSlot(slot) && shown[slot] != 0;
}

void CEffectsManager::AnimateFxObjects() {
  for (int32_t slot = 0; slot < kFxObjectCount; ++slot) {
    CGameObject* object = fxObjects[slot];
    if (object == nullptr || shown[slot] == 0) continue;
    // A nonzero result from AdvanceAnimation hides the object, so a one-shot effect vanishes when
    // its animation ends; the looping slot stays shown.
    if (object->AdvanceAnimation(0, 0) != 0 && slot != kLoopingFxSlot) shown[slot] = 0;
  }
}

void CEffectsManager::StartGlow(int32_t mode, CGameObject* target) {
  glowMode = mode;
  glowTarget = target;
}

void CEffectsManager::StopGlow() {
  glowMode = -1;
  glowTarget = nullptr;
}

int CEffectsManager::CreateHeroTrail(CTrailChain** chain, int32_t firstModel) {
  // Each chain is made once: an existing chain is kept and reported as success. A chain whose Init
  // fails is deleted, and the pointer stays null.
  if (*chain != nullptr) return 0;
  auto* made = GameNew<CTrailChain>(world);
  if (made == nullptr) return -1;
  if (made->Init(kHeroTrailSegments, firstModel) != 0) {
    GameDelete(made);
    return -1;
  }
  *chain = made;
  return 0;
}

int CEffectsManager::CreateHeroTrailA() {
  return CreateHeroTrail(&trailA, kHeroTrailModelA);
}

int CEffectsManager::CreateHeroTrailB() {
  return CreateHeroTrail(&trailB, kHeroTrailModelB);
}

void CEffectsManager::UpdateTrailA(int32_t x, int32_t y, int32_t z, int32_t heading) {
  if (trailA != nullptr) trailA->Update(x, y, z, heading);
}

void CEffectsManager::UpdateTrailB(int32_t x, int32_t y, int32_t z, int32_t heading) {
  if (trailB != nullptr) trailB->Update(x, y, z, heading);
}

void CEffectsManager::StartFlash(int32_t column, int32_t fadeIn, int32_t hold, int32_t fadeOut) {
  // The fades divide by their lengths: a length below 1 counts as 1.
  flashFadeIn = fadeIn > 0 ? fadeIn : 1;
  // A negative hold counts as no hold.
  flashHold = hold > 0 ? hold : 0;
  flashFadeOut = fadeOut > 0 ? fadeOut : 1;
  flashColumn = column;
  flashActive = true;
}

CSurface* CEffectsManager::Surface() const {
  return world != nullptr && world->Game() != nullptr ? &world->Game()->Surface() : nullptr;
}

void CEffectsManager::RenderGlow() {
  if (glowTarget == nullptr) return;
  // The surface colour is set whenever there is a target, before the mode is checked.
  if (CSurface* surface = Surface()) surface->SetColor(kGlowColour);
  if (glowMode < 0 || glowMode > 3 || glowTarget->Anim() == nullptr) return;
  // Modes 0 and 1 take marker 5 of the target's animation and modes 2 and 3 take marker 2; any
  // other mode goes no further.
  const int32_t bone = glowMode <= 1 ? 5 : 2;
  Mat34 pose;
  (void)glowTarget->Anim()->GetMarkerMatrix(&pose, 0, bone, 0);
}

void CEffectsManager::RenderFlash() {
  if (!flashActive) return;
  // flashFrame counts the frames drawn since the flash began; it was reset to 0 when the previous
  // flash ended.
  const int32_t alpha = ScreenFlashAlpha(flashFrame, flashFadeIn, flashHold, flashFadeOut);
  if (alpha < 0) {
    flashActive = false;
    flashFrame = 0;
    return;
  }
  // The alpha goes into the top byte, above the RGB flash colour; for example, alpha 125 puts 0x7D
  // in bits 24 to 31.
  if (CSurface* surface = Surface()) surface->SetColor(static_cast<uint32_t>(alpha) << 24 | kFlashColour);
  ++flashFrame;
}

void CEffectsManager::Render(CRasterizer* renderer) {
  // Each active emitter is drawn and then stepped, so particles move once per drawn frame. An
  // emitter whose Step returns false gives up its slot.
  for (CParticleEmitter*& slot : active) {
    if (slot == nullptr) continue;
    slot->Draw(renderer);
    if (!slot->Step()) slot = nullptr;
  }
  for (int32_t i = 0; i < kFxObjectCount; ++i) {
    if (shown[i] != 0 && fxObjects[i] != nullptr) fxObjects[i]->Render(renderer);
  }
  RenderGlow();
  if (trailA != nullptr) trailA->Render(renderer);
  if (trailB != nullptr) trailB->Render(renderer);
  // The flash comes last, so while a flash runs its surface colour is set after the glow's.
  RenderFlash();
}
