// What the renderer reads of the running game besides its scene: the
// animation time step and the game speed, and the one pose workspace. While
// the game has handed down none (no game, or no context yet) the renderer
// uses its own.
#pragma once

#include <cstdint>

#include "render/matrix.h"

// The one place where skeletal poses are built: the node matrix the last
// ApplyFrame prepared (Q12), the bone matrices (Q14), the decoded pose and the
// pose of the animation being blended out (Q12 quaternions). A pose is valid
// until another instance builds one; the key of the pose last built is the
// pose cache of the animation instances.
struct CPoseWorkspace {
  Mat34 nodeMatrix;
  Mat34 boneMatrices[64];
  Quat16 pose[64];
  Quat16 previousPose[64];
};

// The game context is built on it (world/game_context.h) and the game hands
// it down when it makes the context.
class CRenderRun {
 public:
  // The animation time step (-1 until a level sets it).
  int32_t animTimeStep;
  // Game speed; 930 is normal speed.
  int32_t timeScale;
  CPoseWorkspace pose;
};

// The game hands its context down when it makes it; null takes it back.
void SetRenderRun(CRenderRun* run);
// The running game's state, or null.
CRenderRun* CurrentRenderRun();

// Camera field of view in degrees: the build's.
int GetCameraFov();
