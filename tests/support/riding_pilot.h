// A player steering a rider with the touch pad, one arm at a time, as he
// sees a riding course's hurdles come: he makes for the nearest place of his
// band clear of the nearest row of hurdles not yet behind him, across first,
// then up or down, and lets go once there. The riding levels' tests ride
// their courses with him, one frame at a time.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "actors/rider/actor_rider.h"
#include "core/game/game.h"
#include "core/input.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "world/objects/prop.h"
#include "world/world.h"

// The key his pad holds this frame (0: none).
inline uint32_t SteerPastHurdles(const CWorld& world) {
  const CActorRider& rider = *Inside(world).rider;
  const int32_t passed = LevelToFixed(rider.Y() + Inside(rider).boxOffsets[2]);
  const CollisionBox* row[8] = {};
  int count = 0;
  for (int32_t i = 0; i < world.ObjectCount(LIST_PROPS); ++i) {
    const auto* prop = static_cast<const CProp*>(world.ObjectAt(LIST_PROPS, i));
    if (prop == nullptr || prop->Kind() != PROP_STAND_AREA || prop->box == nullptr) continue;
    if (prop->box->maxY < passed) continue;
    if (count > 0 && prop->box->minY > row[0]->minY) continue;
    if (count > 0 && prop->box->minY < row[0]->minY) count = 0;
    if (count < 8) row[count++] = prop->box;
  }
  const auto clear = [&](int32_t x, int32_t z) {
    for (int i = 0; i < count; ++i) {
      const CollisionBox& b = *row[i];
      if (LevelToFixed(x + Inside(rider).boxOffsets[0]) <= b.maxX &&
          b.minX <= LevelToFixed(x + Inside(rider).boxOffsets[1]) &&
          LevelToFixed(z + Inside(rider).boxOffsets[4]) <= b.maxZ &&
          b.minZ <= LevelToFixed(z + Inside(rider).boxOffsets[5]))
        return false;
    }
    return true;
  };
  // Where he comes to rest once he lets go, and the places within reach.
  const auto band = [&](int32_t v, int axis, int32_t half) {
    return std::clamp(v, Inside(rider).home[axis] - half, Inside(rider).home[axis] + half);
  };
  const int32_t x = band(rider.X(), 0, kRiderBandX), z = band(rider.Z(), 2, kRiderBandZ);
  int32_t bestX = x, bestZ = z, bestCost = INT32_MAX;
  for (int32_t dx = -14 * kRiderStep; dx <= 14 * kRiderStep; dx += kRiderStep) {
    for (int32_t dz = -7 * kRiderStep; dz <= 7 * kRiderStep; dz += kRiderStep) {
      const int32_t tx = band(x + dx, 0, kRiderBandX), tz = band(z + dz, 2, kRiderBandZ);
      const int32_t cost = std::abs(tx - x) + std::abs(tz - z);
      if (cost < bestCost && clear(tx, tz)) {
        bestCost = cost;
        bestX = tx;
        bestZ = tz;
      }
    }
  }
  if (bestX > x) return KEY_RIGHT;
  if (bestX < x) return KEY_LEFT;
  if (bestZ > z) return KEY_UP;
  if (bestZ < z) return KEY_DOWN;
  return 0;
}

// One frame of the running riding level with `key` held (and `pressed`
// pressed afresh); true when it hurt the rider.
inline bool RideFrame(CGame& game, CWorld& world, uint32_t key, uint32_t pressed = 0) {
  InsideGame(game).held = key | pressed;
  InsideGame(game).pressed = pressed;
  const int32_t before = Inside(Inside(world).rider).health;
  world.Update();
  return Inside(Inside(world).rider).health < before;
}
