// Script opcodes for the game camera: offsets and holds, framing, the sector
// camera, the field-of-view ramp and shakes.
#include "actors/hero/actor_player.h"
#include "render/fixed_math.h"
#include "world/game_camera.h"
#include "world/game_context.h"
#include "world/scripts/script_ops.h"
#include "world/world_game.h"

namespace {

// The highest mode SET_CAMERA_MODE accepts, and the only mode in which that op leaves the hero's
// TurnControlsWithCamera setting alone.
constexpr int32_t kSectorCamera = 2;

}  // namespace

// RAMP_FIELD_OF_VIEW: a ramp of the field of view to the level's value (a0, or a1 on the
// second key scheme; either 0: the standard value) over a2 frames.
void CWorld::ScriptOps::StartFovRamp(CWorld& w, const ScriptStepRun& run) {
  CameraParameters& p = w.cameraParams;
  // While frames of an earlier ramp are left, a new request is dropped entirely: its target, step
  // and frame count are not taken.
  if (p.fovFramesLeft != 0) return;
  int32_t target = GetCameraFov();
  // Both a0 and a1 must be nonzero for either to be used. If either is 0, the target stays the
  // standard GetCameraFov value.
  if (run.Arg(0) != 0 && run.Arg(1) != 0) {
    // A missing game counts as the first scheme, so a0 is used.
    const bool second = w.game != nullptr && w.game->ControlScheme() == 1;
    target = second ? run.Arg(1) : run.Arg(0);
  }
  // Fewer than one frame is one frame.
  const int32_t frames = run.Arg(2) < 1 ? 1 : run.Arg(2);
  p.fovFramesLeft = frames;
  // The step is taken from the previous fovTarget, so it must be computed before the next line
  // overwrites it. The difference is widened to 64 bits, and the remainder is dropped: ramping
  // from 60 to 75 over 4 frames gives a step of 3.
  p.fovStep = static_cast<int32_t>((int64_t{target} - p.fovTarget) / frames);
  p.fovTarget = target;
  p.fovRamp = 1;
}

void CWorld::ScriptOps::RunCameraOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  CGameCamera* camera = w.gameCamera;
  CameraParameters& p = w.cameraParams;
  switch (run.Op()) {
    case ScriptOp::SET_CAMERA_OFFSET:
      // Offset and hold write to the game camera, so they do nothing without it. Framing and the
      // sector ops write world state and still apply.
      if (camera == nullptr) return;
      for (int i = 0; i < 3; ++i) camera->offsetGoal[i] = run.Arg(i);
      camera->offsetSpeed = run.Arg(3);
      camera->offsetOnTarget = run.Arg(4) != 0 ? 1 : 0;
      camera->fixedSide = run.Arg(5) != 0 ? 1 : 0;
      return;
    case ScriptOp::SET_CAMERA_HOLD:
      if (camera == nullptr) return;
      camera->holdXY = run.Arg(0) != 0 ? 1 : 0;
      camera->holdZ = run.Arg(1) != 0 ? 1 : 0;
      return;
    case ScriptOp::SET_CAMERA_FRAMING:
      p.lateralLeft = run.Arg(0);
      p.lateralRight = run.Arg(1);
      p.backBase = run.Arg(2);
      p.backTop = run.Arg(3);
      p.upBase = run.Arg(4);
      p.upTop = run.Arg(5);
      p.focusBase = run.Arg(6);
      p.focusTop = run.Arg(7);
      // Set only after all eight framing values are written.
      p.framingApply = 1;
      return;
    case ScriptOp::SET_FINISHER_FOCUS:
      for (int i = 0; i < 3; ++i) p.finisher[i] = run.Arg(i);
      p.finisherApply = 1;
      return;
    case ScriptOp::SET_CAMERA_MODE:
      // An out-of-range mode keeps the current one, but the control check below still runs.
      if (run.Arg(0) >= 0 && run.Arg(0) <= kSectorCamera) w.cameraMode = run.Arg(0);
      if (w.cameraMode != kSectorCamera && w.hero != nullptr) w.hero->TurnControlsWithCamera(0);
      return;
    case ScriptOp::SET_SECTOR_CENTRE:
      w.sectorCentre[0] = run.Arg(0);
      w.sectorCentre[1] = run.Arg(1);
      return;
    case ScriptOp::SET_SECTOR_ANGLES:
      for (int k = 0; k < 8; ++k)
        w.sectorBounds[k] = Atan2(run.Arg(2 * k + 1) - w.sectorCentre[1], run.Arg(2 * k) - w.sectorCentre[0]);
      return;
    case ScriptOp::SET_SECTOR_HEIGHTS:
      for (int i = 0; i < 3; ++i) w.sectorHeights[i] = run.Arg(i);
      return;
    case ScriptOp::RAMP_FIELD_OF_VIEW:
      StartFovRamp(w, run);
      return;
    case ScriptOp::SHAKE_CAMERA:
      if (camera != nullptr) camera->Shake(run.Arg(0), run.Arg(1) != 0 ? 1 : 0);
      return;
    default:
      return;
  }
}
