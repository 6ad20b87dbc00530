// What the collision benchmarks share: a floor of side x side one-metre
// quads (two triangles each) whose heights a function gives, and a small
// repeatable random sequence for placing boxes on it.
#pragma once

#include <cstdint>

#include "tools/collision_writer.h"

namespace bench {

inline uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Vertex (x, y) at (x m, y m, height(x, y)); vertex numbers start at 1.
template <class Height>
void AddGridFloor(tools::CollisionBlockSpec& spec, int side, Height height) {
  constexpr int32_t kMetre = 65536;
  for (int y = 0; y <= side; ++y) {
    for (int x = 0; x <= side; ++x) spec.vertices.push_back({x * kMetre, y * kMetre, height(x, y)});
  }
  auto at = [side](int x, int y) { return static_cast<uint16_t>(y * (side + 1) + x + 1); };
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      tools::CollisionTriangleSpec t;
      t.vertices[0] = at(x, y);
      t.vertices[1] = at(x + 1, y);
      t.vertices[2] = at(x + 1, y + 1);
      spec.triangles.push_back(t);
      t.vertices[1] = at(x + 1, y + 1);
      t.vertices[2] = at(x, y + 1);
      spec.triangles.push_back(t);
    }
  }
}

}  // namespace bench
