// The wall of a moving box that an enemy meets walking along the octant of a
// heading: the face type the box gives that side, the heading that faces it
// and the probe's contact.
#pragma once

#include <cstdint>

#include "world/collision/collision_world.h"

// The face types a box gives its sides: a low face, a ledge that may be
// climbed, and none.
constexpr int32_t kFaceLow = 1;
constexpr int32_t kFaceLedge = 3;
constexpr int32_t kWallFaceNone = 7;

// The axis signs of the eight octants of a heading, octant
// ((heading + 256) >> 9) & 7: heading 0 faces -y, 1024 faces +x.
inline constexpr int32_t kOctantX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int32_t kOctantY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct WallFace {
  int32_t type = kWallFaceNone;
  int32_t heading = 0;
  CollisionHit contact = {};
  bool found = false;
};

// The face ahead of (px, py) at height pz (16.16), probed from 0.16 m behind
// to a metre ahead along the octant's x and y steps; a face found along y
// wins over one along x. lastProbeHit tells whether the last probe made
// found a box.
WallFace FindWallFace(CCollisionWorld* collision, int32_t px, int32_t py, int32_t pz, int octant,
                      bool* lastProbeHit);
