// What the renderer reads of the running game besides its scene: the
// animation time step and the game speed, the one pose workspace, the view
// word the camera's field of view is kept in, and the current level's object
// lists. The game object installs the sources; while they answer nothing (no
// game, or no context yet) the renderer uses its own.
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

class CRenderRun {
 public:
  // The animation time step (-1 until a level sets it).
  virtual int32_t& AnimTimeStep() = 0;
  // Game speed; 930 is normal speed.
  virtual int32_t TimeScale() const = 0;
  virtual CPoseWorkspace& Pose() = 0;
  // Keeps the camera's field of view in the game's view settings.
  virtual void KeepCameraFov(int degrees) = 0;

 protected:
  ~CRenderRun() = default;
};

using RenderRunSource = CRenderRun* (*)();
void SetRenderRunSource(RenderRunSource source);
// The running game's state, or null.
CRenderRun* CurrentRenderRun();

// The current level's object list 1..4 and its length, or null (count 0).
using LevelListSource = const uint16_t* (*)(int list, int32_t* countOut);
void SetLevelListSource(LevelListSource source);
const uint16_t* CurrentLevelList(int list, int32_t* countOut);

// Camera field of view in degrees: the build's; setting it keeps it in the
// running game's view settings.
int GetCameraFov();
void SetCameraFov(int degrees);
