// CEffectsManager: the level's visual effects that belong to no one object:
// twelve effect objects (hit flashes, auras) that characters place and show,
// the pool of particle emitters of the seven preset types (three run at a
// time), the bone glow on one character, the hero's two trail chains and the
// screen flash. The world makes one at level set-up and frees it at unload.
#pragma once

#include <cstdint>

#include "world/effects/particle_emitter.h"

class CGameObject;
class CRasterizer;
class CSurface;
class CTrailChain;
class CWorld;

constexpr int32_t kFxObjectCount = 12;
constexpr int32_t kEmittersPerType = 6;
constexpr int32_t kActiveEmitterSlots = 3;
// The effect object that loops (the Lady's aura) and the one whose shown
// flag blacks the frame out.
constexpr int32_t kLoopingFxSlot = 6;
constexpr int32_t kBlackoutFxSlot = 8;
// The surface colours of the bone glow (ARGB) and of the screen flash (RGB).
constexpr uint32_t kGlowColour = 0xE0FCB603;
constexpr uint32_t kFlashColour = 0xFFFCE7;

// The model of each effect object slot.
int32_t FxObjectModel(int32_t slot);
// The screen flash's alpha at frame t (fade-in fi, hold h, fade-out fo), or
// -1 once the flash is over.
int32_t ScreenFlashAlpha(int32_t t, int32_t fadeIn, int32_t hold, int32_t fadeOut);

class CEffectsManager {
 public:
  // Builds the emitter pool (a failure leaves the emitter out: see
  // createResult).
  explicit CEffectsManager(CWorld* world);
  ~CEffectsManager();
  CEffectsManager(const CEffectsManager&) = delete;
  CEffectsManager& operator=(const CEffectsManager&) = delete;

  // Six emitters of each type: 0, -1 when an emitter cannot be allocated,
  // -2 when its buffers cannot.
  int CreateEmitters();
  // Deletes the emitters, effect objects and trail chains; no glow.
  void Free();

  // A burst of the type at (x, y, z) in level units: the active slot 0..2,
  // or -1 when no slot or no emitter of the type is free.
  int SpawnParticles(int32_t type, int32_t x, int32_t y, int32_t z);

  // The slot's object, made once: 0, -1 without memory (or a bad slot), -2
  // when its model does not load (the slot then stays empty).
  int CreateFxObject(int32_t slot);
  void ShowFxObject(int32_t slot, int32_t on);
  void PlaceFxObject(int32_t slot, int32_t x, int32_t y, int32_t z, int32_t heading);
  // The object's scale (256 = 1.0).
  void SetFxObjectParam(int32_t slot, int32_t value);
  void AnimateFxObjects();
  bool IsFxObjectShown(int32_t slot) const;
  bool Blackout() const { return shown[kBlackoutFxSlot] != 0; }

  void StartGlow(int32_t mode, CGameObject* target);
  void StopGlow();

  // The hero's chains (4 segments, models 100-103 and 104-107), made once:
  // 0, or -1 without memory.
  int CreateHeroTrailA();
  int CreateHeroTrailB();
  void UpdateTrailA(int32_t x, int32_t y, int32_t z, int32_t heading);
  void UpdateTrailB(int32_t x, int32_t y, int32_t z, int32_t heading);

  void StartFlash(int32_t column, int32_t fadeIn, int32_t hold, int32_t fadeOut);
  bool FlashActive() const { return flashActive; }

  // Once per drawn frame: emitters, shown objects, glow, trail chains, flash.
  void Render(CRasterizer* renderer);

  CWorld* world;
  CGameObject* fxObjects[kFxObjectCount] = {};
  uint8_t shown[kFxObjectCount] = {};
  CParticleEmitter* emitters[kParticleTypeCount][kEmittersPerType] = {};
  CParticleEmitter* active[kActiveEmitterSlots] = {};
  CGameObject* glowTarget = nullptr;
  int32_t glowMode = -1;
  CTrailChain* trailA = nullptr;
  CTrailChain* trailB = nullptr;
  bool flashActive = false;
  int32_t flashFadeIn = 0, flashHold = 0, flashFadeOut = 0;
  int32_t flashColumn = -1;
  int32_t flashFrame = 0;
  int createResult = 0;

 private:
  int CreateHeroTrail(CTrailChain** chain, int32_t firstModel);
  void RenderGlow();
  void RenderFlash();
  CSurface* Surface() const;
};
