// CParticleEmitter: one pooled burst of camera-facing particles of one of the
// seven preset types (sparks, dust, blood, smoke ...). Particles move in level
// units relative to the emitter's transform; all arithmetic is integer and the
// buffers are made once, so starting a burst allocates nothing.
#pragma once

#include <cstdint>

#include "render/matrix.h"
#include "render/texture_library.h"

class CWorldQueries;
class CQuadMesh;
class CRasterizer;

constexpr int32_t kParticleTypeCount = 7;

// The values a type sets; everything else of an emitter starts at 0.
struct ParticlePreset {
  int32_t count, capacity;
  int32_t texture;
  int32_t spread[3];
  int32_t velocity[3];
  int32_t velocitySpread[3];
  int32_t force[3];
  int32_t lifeBase;
  bool continuous;
  int32_t burstMin, burstMax, intervalMax;
  int32_t width, height;
  int32_t u0, u1, frameStep;
  int32_t period, periodDecrement;
};
// The preset of type 0..6.
const ParticlePreset& GetParticlePreset(int32_t type);

// The emitter's depth window in front of the camera (level units).
constexpr int32_t kParticleNearest = 300;
constexpr int32_t kParticleNearestType4 = 400;
constexpr int32_t kParticleFarthest = 10000;
// Anchor flags of the particle quads: centred on the particle.
constexpr uint8_t kParticleAnchor = 17;

class CParticleEmitter {
 public:
  // The type (0..6, others take type 0) is fixed for the emitter's life.
  CParticleEmitter(CWorldQueries* world, int32_t type);
  ~CParticleEmitter();
  CParticleEmitter(const CParticleEmitter&) = delete;
  CParticleEmitter& operator=(const CParticleEmitter&) = delete;

  // The per-particle buffers and the quad mesh: 0, or -1..-7 and -10..-12 for
  // the buffers in order (positions, velocities, lives, widths, heights, u0,
  // u1, countdowns, periods, spare bytes), -13 when the quad mesh cannot be
  // set up, -15 when there is no mesh.
  int AllocBuffers();
  // Places the emitter at (x, y, z) and starts it (run state 0, in use);
  // the texture is the preset's unless textureId >= 0.
  void Start(int32_t x, int32_t y, int32_t z, int32_t textureId);
  // One frame: false when a one-shot emitter has no particle left (it then
  // leaves use).
  bool Step();
  // Draws the live particles, when the emitter lies in its depth window;
  // 1 when the mesh was handed to the renderer.
  int Draw(CRasterizer* renderer);
  // Live particles now.
  int32_t LiveCount() const;

  CWorldQueries* world;
  Mat34 transform;
  CQuadMesh* quads = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
  int32_t runState = 0;
  int32_t frame = 0;
  int32_t type = 0;
  int32_t texture = 0;
  int32_t spread[3] = {};
  int32_t velocity[3] = {};
  int32_t velocitySpread[3] = {};
  int32_t force[3] = {};
  int32_t stiffness[3] = {};
  int32_t damping[3] = {};
  int32_t lifeBase = 0;
  int32_t lifeSpread = 0;
  bool continuous = false;
  bool oneShot = true;
  int32_t width = 0, height = 0;
  int32_t u0 = 0, u1 = 0, frameStep = 0;
  int32_t live = 0;
  int32_t burstMin = 0, burstMax = 0, intervalMax = 0, burstTimer = 0;
  int32_t period = 0, periodDecrement = 0;
  bool translucent = true;
  bool inUse = false;

  // Per particle (capacity entries each).
  int32_t* countdowns = nullptr;
  int32_t* periods = nullptr;
  int32_t* positions = nullptr;   // 3 per particle
  int32_t* velocities = nullptr;  // 3 per particle
  uint8_t* lives = nullptr;
  int32_t* widths = nullptr;
  int32_t* heights = nullptr;
  int32_t* us0 = nullptr;
  int32_t* us1 = nullptr;
  uint8_t* spare = nullptr;

 private:
  void Emit(int32_t i);
  // Emits up to n particles into empty slots, in slot order.
  void EmitInto(int32_t n);
  // One step of the running emitter: whether any particle was alive.
  bool Advance();
  void FreeBuffers();
};
