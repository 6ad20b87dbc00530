// CExplosion: one of the level's three explosion slots. A level script drops
// an object at a spot; its shadow grows on the ground while it falls, and on
// landing it bursts, hurting the hero and the enemies within its radius.
#pragma once

#include <cstdint>

class CModelNode;
class CObjectWorld;
class CRasterizer;

constexpr int32_t kExplosionSlots = 3;
// The burst must lie strictly between a character's feet less 90 and his
// feet plus 270.
constexpr int32_t kExplosionBelowFeet = 90;
constexpr int32_t kExplosionAboveFeet = 270;

// What a burst takes from a character at planar distance d (level units) of
// a burst with radius r and the damage: 0 outside the radius.
int32_t ExplosionDamageAt(int64_t dx, int64_t dy, int32_t radius, int32_t damage);

class CExplosion {
 public:
  // Makes both model nodes; initResult: 0, -1 when a node cannot be
  // allocated, -2 when its model does not load.
  CExplosion(CObjectWorld* world, int32_t index);
  ~CExplosion();
  CExplosion(const CExplosion&) = delete;
  CExplosion& operator=(const CExplosion&) = delete;

  // Drops the object at (x, y) to burst after `frames` updates (level units).
  // An explosion whose nodes could not be made never starts: false.
  bool Start(int32_t x, int32_t y, int32_t frames, int32_t damage, int32_t radius);
  void Update();
  void Render(CRasterizer* renderer);
  // Deletes both nodes.
  void Release();
  // The falling object's height band starts below this countdown.
  int32_t FallStart() const { return total * 70 / 100; }

  CModelNode* burst = nullptr;
  CModelNode* falling = nullptr;
  int32_t countdown = 0;
  int32_t total = 0;
  int32_t damage = 0;
  int32_t radius = 0;
  int32_t ground = 0;
  uint8_t active = 0;
  int32_t x = 0, y = 0, z = 0;
  CObjectWorld* world;
  int32_t index;
  int initResult = 0;

 private:
  void Burst();
};

// The first slot that exists and is not running starts (none: nothing):
// the slot's index, or -1.
int32_t StartFirstFreeExplosion(CExplosion* const* slots, int32_t x, int32_t y, int32_t frames,
                                int32_t damage, int32_t radius);
// Releases and deletes the slots' explosions.
void FreeExplosions(CExplosion** slots);
