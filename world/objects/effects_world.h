// The level's effects that characters and objects start: effect objects,
// glow, trails, the screen flash, footprints. The level's effects answer
// these.
#pragma once

#include <cstdint>

class CGameObject;

class CEffectsWorld {
 public:
  virtual ~CEffectsWorld() = default;
  // Effect objects 0..11: made once, shown (showing a shown one restarts its
  // animation, but for slot 6) or hidden, placed (level units) and scaled
  // (256 = 1.0).
  virtual void CreateFxObject(int32_t slot) = 0;
  virtual void ShowFxObject(int32_t slot, int32_t on) = 0;
  virtual void PlaceFxObject(int32_t slot, int32_t x, int32_t y, int32_t z, int32_t heading) = 0;
  virtual void SetFxObjectParam(int32_t slot, int32_t value) = 0;
  // The bone glow on a character (modes 0..3), and its end.
  virtual void StartGlow(int32_t mode, CGameObject* target) = 0;
  virtual void StopGlow() = 0;
  // The hero's two trail chains follow an anchor point (level units).
  virtual void UpdateTrailA(int32_t x, int32_t y, int32_t z, int32_t heading) = 0;
  virtual void UpdateTrailB(int32_t x, int32_t y, int32_t z, int32_t heading) = 0;
  // The screen flash at a screen column (frames of fade-in, hold and
  // fade-out), and whether one runs.
  virtual void StartScreenFlash(int32_t column, int32_t fadeIn, int32_t hold, int32_t fadeOut) = 0;
  virtual bool IsScreenFlashRunning() = 0;
  // The hero's footprints: prints left (-1 unlimited), style, height offset.
  virtual void SetFootprintStyle(int32_t budget, int32_t style, int32_t height) = 0;
};
