/*
 * Makes particle emitters from preset types. The constructor copies the type's preset, and
 * AllocBuffers makes the per-particle arrays and a quad mesh sized by capacity. Start places the
 * emitter and marks it in use. Each Step either emits the first batch or advances the live
 * particles, and it reports when a one-shot emitter is done. Particles are kept in parallel arrays
 * indexed by slot, placed relative to the emitter's transform, and a slot with life 0 is free.
 * Draw culls by depth, turns each live particle into a textured quad and draws the mesh under the
 * emitter's transform.
 */
#include "world/effects/particle_emitter.h"

#include "core/alloc.h"
#include "render/quad_mesh.h"
#include "render/rasterizer.h"
#include "render/render_scene.h"
#include "render/texture.h"
#include "world/objects/world_queries.h"

namespace {

// count/capacity, texture, spread, velocity, velocity spread, force, life,
// continuous, burst min/max, interval, quad size, strip u0/u1/step, period.
constexpr ParticlePreset kPresets[kParticleTypeCount] = {
    {128,
     128,
     160,
     {0, 0, 50},
     {0, 0, 0},
     {30, 30, 0},
     {0, 0, 14000},
     4,
     false,
     16,
     16,
     1,
     120,
     120,
     0,
     8,
     8,
     1,
     0},
    {8, 8, 160, {10, 10, 10}, {0, 0, 0}, {15, 15, 0}, {0, 0, 1500}, 4, true, 4, 6, 1, 80, 80, 0, 8, 8, 1, 0},
    {32, 32, 133, {15, 15, 15}, {0, 0, 0}, {10, 5, 0}, {0, 0, 0}, 5, false, 2, 4, 1, 10, 10, 0, 8, 8, 0, 0},
    {32,
     32,
     20,
     {30, 30, 30},
     {0, 0, 0},
     {4, 4, 4},
     {1000, 1000, 1000},
     6,
     false,
     4,
     6,
     1,
     32,
     32,
     0,
     8,
     4,
     0,
     0},
    {64, 64, 160, {15, 15, 15}, {0, 0, 30}, {4, 4, 0}, {0, 0, 0}, 12, true, 4, 8, 1, 50, 50, 0, 8, 8, 4, 1},
    {20, 24, 160, {0, 0, 20}, {0, 0, 5}, {5, 5, 5}, {0, 0, 0}, 4, false, 8, 8, 1, 32, 16, 0, 8, 8, 1, 0},
    {20, 24, 160, {20, 20, 0}, {0, 0, 5}, {5, 5, 5}, {0, 0, 0}, 4, false, 8, 8, 1, 32, 16, 0, 8, 8, 1, 0},
};

constexpr uint32_t kNoDrawFlags = 0;

template <class T>
T* AllocArray(int32_t n) {
  // Allocates n elements of T from the game heap; AllocBuffers checks each result for null.
  return static_cast<T*>(GameAlloc(sizeof(T) * static_cast<size_t>(n)));
}

}  // namespace

const ParticlePreset& GetParticlePreset(int32_t type) {
  // An out-of-range type reads preset 0, as the constructor does.
  return kPresets[type >= 0 && type < kParticleTypeCount ? type : 0];
}

CParticleEmitter::CParticleEmitter(CWorldQueries* world, int32_t newType) : world(world) {
  MatIdentity(transform);
  type = newType >= 0 && newType < kParticleTypeCount ? newType : 0;
  const ParticlePreset& p = kPresets[type];
  // The preset's values are copied into the emitter's own fields, which Advance and Draw read from
  // then on; Start may later replace the texture.
  count = p.count;
  capacity = p.capacity;
  texture = p.texture;
  for (int a = 0; a < 3; ++a) {
    spread[a] = p.spread[a];
    velocity[a] = p.velocity[a];
    velocitySpread[a] = p.velocitySpread[a];
    force[a] = p.force[a];
  }
  lifeBase = p.lifeBase;
  continuous = p.continuous;
  burstMin = p.burstMin;
  burstMax = p.burstMax;
  intervalMax = p.intervalMax;
  width = p.width;
  height = p.height;
  u0 = p.u0;
  u1 = p.u1;
  frameStep = p.frameStep;
  period = p.period;
  periodDecrement = p.periodDecrement;
}

CParticleEmitter::~CParticleEmitter() {
  FreeBuffers();
}

void CParticleEmitter::FreeBuffers() {
  GameFree(positions);
  GameFree(velocities);
  GameFree(lives);
  GameFree(widths);
  GameFree(heights);
  GameFree(us0);
  GameFree(us1);
  GameFree(countdowns);
  GameFree(periods);
  GameFree(spare);
  positions = velocities = widths = heights = us0 = us1 = countdowns = periods = nullptr;
  lives = spare = nullptr;
  GameDelete(quads);
  quads = nullptr;
}

int CParticleEmitter::AllocBuffers() {
  // Any earlier buffers are freed first, so a second call replaces them.
  FreeBuffers();
  // Each buffer has its own error code. On a failure the buffers already made stay until
  // FreeBuffers or the destructor.
  if ((positions = AllocArray<int32_t>(capacity * 3)) == nullptr) return -1;
  if ((velocities = AllocArray<int32_t>(capacity * 3)) == nullptr) return -2;
  if ((lives = AllocArray<uint8_t>(capacity)) == nullptr) return -3;
  if ((widths = AllocArray<int32_t>(capacity)) == nullptr) return -4;
  if ((heights = AllocArray<int32_t>(capacity)) == nullptr) return -5;
  if ((us0 = AllocArray<int32_t>(capacity)) == nullptr) return -6;
  if ((us1 = AllocArray<int32_t>(capacity)) == nullptr) return -7;
  if ((countdowns = AllocArray<int32_t>(capacity)) == nullptr) return -10;
  if ((periods = AllocArray<int32_t>(capacity)) == nullptr) return -11;
  if ((spare = AllocArray<uint8_t>(capacity)) == nullptr) return -12;
  quads = GameNew<CQuadMesh>();
  if (quads == nullptr) return -15;
  // The quad mesh holds one quad per particle slot.
  if (quads->Allocate(capacity) != 0) return -13;
  // The texture is wanted whenever the level's textures are loaded.
  if (CRenderScene* scene = CurrentRenderScene()) {
    if (CTextureLibrary* library = scene->Textures()) library->MarkUsed(texture, kTextureNeeded);
  }
  return 0;
}

void CParticleEmitter::Start(int32_t x, int32_t y, int32_t z, int32_t textureId) {
  // A negative id keeps the current texture, which a pooled emitter carries over from its last
  // use.
  if (textureId >= 0) texture = textureId;
  // The transform holds only the spot; particle positions are offsets from it.
  MatMakeTranslation(transform, x, y, z);
  // Setting runState to 0 makes the next Step emit afresh.
  runState = 0;
  inUse = true;
}

int32_t CParticleEmitter::LiveCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < capacity && lives != nullptr; ++i) n += lives[i] != 0;
  return n;
}

void CParticleEmitter::Emit(int32_t i) {
  widths[i] = width;
  heights[i] = height;
  us0[i] = u0;
  us1[i] = u1;
  for (int a = 0; a < 3; ++a) {
    // On each axis the particle gets a random offset within plus or minus spread, and the base
    // velocity plus a random amount within plus or minus velocitySpread.
    positions[3 * i + a] = world->RandomRange(-spread[a], spread[a]);
    velocities[3 * i + a] = velocity[a] + world->RandomRange(-velocitySpread[a], velocitySpread[a]);
  }
  int32_t life = lifeBase + world->RandomRange(-lifeSpread, lifeSpread);
  // A negative life becomes 1, and life is stored in 8 bits.
  if (life < 0) life = 1;
  lives[i] = static_cast<uint8_t>(life);
  // The strip frame changes every period steps, counted down per particle.
  countdowns[i] = period;
  periods[i] = period;
}

void CParticleEmitter::EmitInto(int32_t n) {
  // Fills the first free slots, at most n of them; once the end of the array is reached the rest
  // are dropped.
  for (int32_t i = 0; i < capacity && n > 0; ++i) {
    if (lives[i] != 0) continue;
    Emit(i);
    ++live;
    --n;
  }
}

bool CParticleEmitter::Advance() {
  if (continuous) {
    if (--burstTimer < 1) {
      // A negative intervalMax gives a fixed timer and batch: -5 fires burstMax particles every 5
      // steps. Otherwise the timer is random in 0..intervalMax and the batch is random in
      // burstMin..burstMax. A batch is fired only while live is below burstMax.
      const bool fixed = intervalMax < 0;
      burstTimer = fixed ? -intervalMax : world->RandomRange(0, intervalMax);
      if (live < burstMax) EmitInto(fixed ? burstMax : burstMin + world->RandomRange(0, burstMax - burstMin));
    }
  }
  bool alive = false;
  for (int32_t i = 0; i < capacity; ++i) {
    if (lives[i] == 0) continue;
    alive = true;
    for (int a = 0; a < 3; ++a) {
      int32_t& p = positions[3 * i + a];
      int32_t& v = velocities[3 * i + a];
      // A spring and damper in 8.8 fixed point: force minus stiffness times position minus damping
      // times velocity, divided by 256. With force 1500 and no spring or damping, the velocity
      // grows by 5 each step. Velocity is updated before position.
      const int32_t acceleration = force[a] - stiffness[a] * p - damping[a] * v;
      v += acceleration / 256;
      p += v;
    }
    // When a particle's countdown runs out, its strip window moves by frameStep and its period
    // shrinks by periodDecrement, never below 1. Period 8 with decrement 4 gives waits of 8, 4, 1,
    // 1 and so on.
    if (--countdowns[i] < 1) {
      us0[i] += frameStep;
      us1[i] += frameStep;
      periods[i] -= periodDecrement;
      if (periods[i] < 1) periods[i] = 1;
      countdowns[i] = periods[i];
    }
    // A negative lifeBase keeps particles alive forever.
    if (lifeBase >= 0) --lives[i];
  }
  if (continuous) {
    for (int32_t i = 0; i < capacity; ++i) live -= lives[i] == 0;
    // A continuous emitter always reports itself alive; only a burst emitter runs out.
    return true;
  }
  return alive;
}

bool CParticleEmitter::Step() {
  if (lives == nullptr) return false;
  bool going = true;
  if (runState == 0) {
    // A continuous emitter starts empty and fills through Advance's timer.
    if (!continuous) EmitInto(count);
    runState = 1;
  } else if (!Advance()) {
    // A one-shot emitter stops and returns to the pool; any other emitter restarts with a fresh
    // batch on the next Step.
    if (oneShot) {
      going = false;
      inUse = false;
    } else {
      runState = 0;
    }
  }
  ++frame;
  return going;
}

int CParticleEmitter::Draw(CRasterizer* renderer) {
  if (renderer == nullptr || quads == nullptr || quads->count <= 0 || lives == nullptr) return 0;
  // The translation part of the transform, shifted down 4 bits, is run through the current view
  // matrix to give the emitter's depth, which is also shifted.
  const Vec3 spot{transform.m[9] >> 4, transform.m[10] >> 4, transform.m[11] >> 4};
  const int32_t depth = -(MatTransformPoint(*renderer->matrices.top, spot).z >> 4);
  const int32_t nearest = type == 4 ? kParticleNearestType4 : kParticleNearest;
  // Emitters nearer than the limit (type 4 has its own) or farther than kParticleFarthest are not
  // drawn.
  if (depth < nearest || depth > kParticleFarthest) return 0;

  CRenderScene* scene = CurrentRenderScene();
  CTextureLibrary* library = scene != nullptr ? scene->Textures() : nullptr;
  TextureRef ref = library != nullptr ? library->GetTextureSlot(texture) : nullptr;
  const CTexture* tex = ref != nullptr ? *ref : nullptr;
  // Without a loaded texture the width is 0 and nothing is drawn.
  const int32_t texWidth = tex != nullptr ? 1 << tex->log2Width : 0;
  if (texWidth <= 0) return 0;
  const uint32_t fill = translucent ? kQuadTranslucent : kQuadOpaque;
  int32_t k = 0;
  for (int32_t i = 0; i < capacity; ++i) {
    if (lives[i] == 0) continue;
    // The live particles are packed into the first k quads. Strip u values in texels become
    // 0..1023 across the texture: width 64 with u0 8 and u1 16 gives 127 and 255.
    quads->SetQuad(k++, positions[3 * i], positions[3 * i + 1], positions[3 * i + 2], widths[i], heights[i],
                   kParticleAnchor, ref, us0[i] * 1023 / texWidth, 0, us1[i] * 1023 / texWidth, 1023, fill);
  }
  if (k == 0) return 0;
  // The quads past the live ones stay out of the pass.
  for (int32_t i = k; i < quads->count; ++i) quads->alphas[i] = 0;
  // Type 4, and type 0 nearer than 1000, pass 1 as DrawEx's extra argument.
  const int32_t extra = type == 4 || (type == 0 && depth < 1000) ? 1 : 0;
  Mat34* top = renderer->matrices.Push();
  if (top == nullptr) return 0;
  // The emitter's transform is multiplied on top of the view, so the particle offsets land at its
  // spot.
  MatMul(*top, transform);
  quads->DrawEx(renderer, kNoDrawFlags, extra);
  renderer->matrices.Pop();
  return 1;
}
