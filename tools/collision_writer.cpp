/*
 * Collects a collision block's vertices, triangles and boxes by appending and writes them out in
 * that order, each section after its count. Vertex and triangle numbers are the 1-based vector
 * size after appending, so references are by position. SortAsStored reorders in place and
 * renumbers neighbours, so it belongs after all adding and before BuildCollisionBlock.
 */
#include "tools/collision_writer.h"

#include <algorithm>
#include <numeric>

namespace tools {

uint16_t CollisionBlockSpec::AddTriangle(CollisionVertexSpec a, CollisionVertexSpec b, CollisionVertexSpec c,
                                         uint8_t surface) {
  // With 4 vertices already held, this triangle gets new vertices 5, 6 and 7.
  const uint16_t first = static_cast<uint16_t>(vertices.size() + 1);
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  CollisionTriangleSpec t;
  t.vertices[0] = first;
  t.vertices[1] = static_cast<uint16_t>(first + 1);
  t.vertices[2] = static_cast<uint16_t>(first + 2);
  t.surface = surface;
  triangles.push_back(t);
  // After the push the size is the new triangle's 1-based number; its neighbours stay 0.
  return static_cast<uint16_t>(triangles.size());
}

void CollisionBlockSpec::AddFloor(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t z,
                                  uint8_t surface) {
  const uint16_t base = static_cast<uint16_t>(vertices.size() + 1);
  vertices.push_back({minX, minY, z});
  vertices.push_back({maxX, minY, z});
  vertices.push_back({maxX, maxY, z});
  vertices.push_back({minX, maxY, z});
  CollisionTriangleSpec first;
  first.vertices[0] = base;
  first.vertices[1] = static_cast<uint16_t>(base + 1);
  first.vertices[2] = static_cast<uint16_t>(base + 2);
  first.surface = surface;
  CollisionTriangleSpec second;
  second.vertices[0] = base;
  second.vertices[1] = static_cast<uint16_t>(base + 2);
  second.vertices[2] = static_cast<uint16_t>(base + 3);
  second.surface = surface;
  // The two share the diagonal.
  const uint16_t n = static_cast<uint16_t>(triangles.size() + 1);
  first.neighbours[1] = static_cast<uint16_t>(n + 1);
  second.neighbours[0] = n;
  triangles.push_back(first);
  triangles.push_back(second);
}

CollisionBoxSpec& CollisionBlockSpec::AddBox(int32_t minX, int32_t minY, int32_t minZ, int32_t maxX,
                                             int32_t maxY, int32_t maxZ, uint8_t topCode) {
  CollisionBoxSpec box;
  box.minX = minX;
  box.minY = minY;
  box.minZ = minZ;
  box.maxX = maxX;
  box.maxY = maxY;
  box.maxZ = maxZ;
  box.codes[0] = topCode;
  boxes.push_back(box);
  // The reference stays valid only until the next push_back into boxes, which may reallocate.
  return boxes.back();
}

void CollisionBlockSpec::SortAsStored() {
  auto smallestX = [&](const CollisionTriangleSpec& t) {
    // A triangle with no vertex number in range keeps INT32_MAX and sorts last.
    int32_t x = INT32_MAX;
    for (uint16_t v : t.vertices) {
      if (v >= 1 && v <= vertices.size()) x = std::min(x, vertices[v - 1].x);
    }
    return x;
  };
  std::vector<size_t> order(triangles.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return smallestX(triangles[a]) < smallestX(triangles[b]); });
  // Maps old 1-based numbers to new ones, with slot 0 unused so 0 stays none: smallest x of 10 and
  // 5 give order {1, 0}, so newNumber[1] = 2 and newNumber[2] = 1.
  std::vector<uint16_t> newNumber(triangles.size() + 1, 0);
  for (size_t i = 0; i < order.size(); ++i) newNumber[order[i] + 1] = static_cast<uint16_t>(i + 1);
  std::vector<CollisionTriangleSpec> sorted;
  sorted.reserve(triangles.size());
  for (size_t i : order) {
    CollisionTriangleSpec t = triangles[i];
    for (uint16_t& n : t.neighbours) {
      // Neighbour 0 and numbers past the old count keep their value.
      if (n >= 1 && n < newNumber.size()) n = newNumber[n];
    }
    sorted.push_back(t);
  }
  triangles = std::move(sorted);
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const CollisionBoxSpec& a, const CollisionBoxSpec& b) { return a.minX < b.minX; });
}

Bytes BuildCollisionBlock(const CollisionBlockSpec& block) {
  Bytes out;
  // Each vertex takes 12 bytes, each triangle 13 and each box 30, so one AddFloor alone gives 2 +
  // 48 + 2 + 26 + 2 = 80 bytes.
  PutU16(out, static_cast<uint32_t>(block.vertices.size()));
  for (const CollisionVertexSpec& v : block.vertices) {
    PutU32(out, static_cast<uint32_t>(v.x));
    PutU32(out, static_cast<uint32_t>(v.y));
    PutU32(out, static_cast<uint32_t>(v.z));
  }
  PutU16(out, static_cast<uint32_t>(block.triangles.size()));
  for (const CollisionTriangleSpec& t : block.triangles) {
    for (uint16_t v : t.vertices) PutU16(out, v);
    for (uint16_t n : t.neighbours) PutU16(out, n);
    PutU8(out, t.surface);
  }
  PutU16(out, static_cast<uint32_t>(block.boxes.size()));
  for (const CollisionBoxSpec& b : block.boxes) {
    for (int32_t v : {b.minX, b.minY, b.minZ, b.maxX, b.maxY, b.maxZ}) PutU32(out, static_cast<uint32_t>(v));
    for (uint8_t c : b.codes) PutU8(out, c);
  }
  return out;
}

}  // namespace tools
