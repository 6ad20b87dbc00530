// CTrailChain: a short chain of model segments dragged behind a character's
// anchor point (a tail of cloth or hair). Each joint follows the one before it
// at 0.3 world units and is bent a little toward the side the camera sees
// while the owner faces across the camera.
#pragma once

#include <cstdint>

#include "world/collision/fixed_vector.h"

class CGameObject;
class CObjectWorld;
class CRasterizer;

// The fixed length of a segment: 0.3 world units in 16.16.
constexpr int32_t kTrailChainLength = 19660;
constexpr int32_t kTrailChainMaxSegments = 4;

class CTrailChain {
 public:
  explicit CTrailChain(CObjectWorld* world);
  virtual ~CTrailChain();
  CTrailChain(const CTrailChain&) = delete;
  CTrailChain& operator=(const CTrailChain&) = delete;

  // count segments (1..4) with models first .. first + count - 1: 0, or
  // -1001 when the segment records cannot be allocated. A segment whose
  // object cannot be made is left out.
  int Init(int32_t count, int32_t firstModel);
  // Moves the anchor (level units) and the joints.
  void Update(int32_t x, int32_t y, int32_t z, int32_t heading);
  void Render(CRasterizer* renderer);

  CObjectWorld* world;
  FixedVec3 anchor;  // 16.16
  int32_t heading = 0;
  int32_t segmentCount = 0;
  FixedVec3* joints = nullptr;  // 16.16, one per segment
  CGameObject* segments[kTrailChainMaxSegments] = {};
  uint8_t bends[kTrailChainMaxSegments] = {};

 private:
  void FreeSegments();
};

// The bend of one joint: the elevation e of the unit direction u (16.16)
// toward the camera's side, the joint's flag updated for the facing, and the
// direction bent. Exposed for the tests.
int32_t TrailChainElevation(const FixedVec3& u, int32_t cameraHeading);
