// Per-run shared state owned by the game object: camera settings, the AI
// controllers' pools, the sprite blit context, and in its base what the
// renderer reads (game speed, the animation time step, the skeletal pose
// workspace), which the game hands down to the renderer.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_pools.h"
#include "render/render_run.h"
#include "render/surface.h"

class CGameContext : public CRenderRun {
 public:
  CGameContext();

  // viewSettings[0] is the camera's field of view in degrees (KeepCameraFov
  // writes it); the others are the gameplay camera's settings.
  int32_t viewSettings[13];
  // Keeps the field of view the renderer was set to in the view settings.
  void KeepCameraFov(int degrees) { viewSettings[0] = degrees; }
  // The AI controllers' pools (empty while zero-filled); the world's unload
  // frees them.
  CAIPools aiPools;
  // The game speed the time scale moves toward.
  int32_t timeScaleTarget;
  CBlitContext blitContext;  // where sprites are blitted
  // The scrolling menus' window: rows shown and the first item shown (-1 not
  // set yet).
  int32_t menuVisibleRows;
  int32_t menuFirstRow;
  // Stage of the level set-up, 0..13; unloading the world sets it to 0.
  int32_t loadStage;
  // Where a carried object or a flying pickup sits on a character: added to
  // the character's position at 1/256 scale, turned with his heading.
  int32_t carryPoint[3] = {};
};
