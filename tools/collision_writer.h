// Writes the collision block of a level entry: the vertices, the triangles
// (1-based vertex and neighbour indices, 0 for none, and a surface byte) and
// the boxes (bounds, then six surface codes), little-endian, counts as u16.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

// 1.0 metre in 16.16.
constexpr int32_t kCollisionOne = 65536;

struct CollisionVertexSpec {
  int32_t x = 0, y = 0, z = 0;  // 16.16
};

struct CollisionTriangleSpec {
  uint16_t vertices[3] = {0, 0, 0};    // 1-based; 0 none
  uint16_t neighbours[3] = {0, 0, 0};  // 1-based; 0 none
  uint8_t surface = 0;
};

struct CollisionBoxSpec {
  int32_t minX = 0, minY = 0, minZ = 0;
  int32_t maxX = 0, maxY = 0, maxZ = 0;
  uint8_t codes[6] = {0, 0, 0, 0, 0, 0};
};

struct CollisionBlockSpec {
  std::vector<CollisionVertexSpec> vertices;
  std::vector<CollisionTriangleSpec> triangles;
  std::vector<CollisionBoxSpec> boxes;

  // Appends a triangle over three new vertices; its 1-based number.
  uint16_t AddTriangle(CollisionVertexSpec a, CollisionVertexSpec b, CollisionVertexSpec c,
                       uint8_t surface = 0);
  // A flat rectangle at height z as two triangles running counter-clockwise
  // seen from above (so that their normals face up).
  void AddFloor(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t z, uint8_t surface = 0);
  CollisionBoxSpec& AddBox(int32_t minX, int32_t minY, int32_t minZ, int32_t maxX, int32_t maxY, int32_t maxZ,
                           uint8_t topCode = 1);
  // Orders the triangles by their smallest vertex x and the boxes by min x,
  // as a level stores them (stable; neighbour numbers follow their triangles).
  void SortAsStored();
};

// The block's bytes, exactly as given (counts are not checked against u16).
Bytes BuildCollisionBlock(const CollisionBlockSpec& block);

}  // namespace tools
