// The collision block writer against the block's byte layout.
#include "tools/collision_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/le_bytes.h"
#include "tools/synthetic_level.h"

namespace {

using tools::Bytes;

TEST(CollisionWriter, Layout) {
  tools::CollisionBlockSpec spec;
  spec.vertices = {{1, -2, 3}};
  tools::CollisionTriangleSpec t;
  t.vertices[0] = 1;
  t.vertices[1] = 0x203;
  t.vertices[2] = 4;
  t.neighbours[0] = 5;
  t.neighbours[2] = 6;
  t.surface = 0x99;
  spec.triangles.push_back(t);
  auto& box = spec.AddBox(-1, 2, 3, 4, 5, 6, 12);
  box.codes[5] = 7;
  const Bytes b = tools::BuildCollisionBlock(spec);
  ASSERT_EQ(b.size(), 2u + 12 + 2 + 13 + 2 + 30);
  EXPECT_EQ(U16At(b, 0), 1u);
  EXPECT_EQ(U32At(b, 2), 1u);
  EXPECT_EQ(U32At(b, 6), 0xFFFFFFFEu);
  EXPECT_EQ(U32At(b, 10), 3u);
  EXPECT_EQ(U16At(b, 14), 1u);
  EXPECT_EQ(U16At(b, 16), 1u);
  EXPECT_EQ(U16At(b, 18), 0x203u);
  EXPECT_EQ(U16At(b, 20), 4u);
  EXPECT_EQ(U16At(b, 22), 5u);
  EXPECT_EQ(U16At(b, 24), 0u);
  EXPECT_EQ(U16At(b, 26), 6u);
  EXPECT_EQ(b[28], 0x99);
  EXPECT_EQ(U16At(b, 29), 1u);
  // min x, min y, min z, max x, max y, max z, then the codes.
  EXPECT_EQ(U32At(b, 31), 0xFFFFFFFFu);
  EXPECT_EQ(U32At(b, 35), 2u);
  EXPECT_EQ(U32At(b, 39), 3u);
  EXPECT_EQ(U32At(b, 43), 4u);
  EXPECT_EQ(U32At(b, 47), 5u);
  EXPECT_EQ(U32At(b, 51), 6u);
  EXPECT_EQ(b[55], 12);
  EXPECT_EQ(b[60], 7);
}

TEST(CollisionWriter, FloorRunsCounterClockwiseAndSortKeepsNeighbours) {
  tools::CollisionBlockSpec spec;
  spec.AddFloor(10, 0, 20, 10, 5);
  spec.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  ASSERT_EQ(spec.triangles.size(), 3u);
  const auto& v = spec.vertices;
  for (int i = 0; i < 2; ++i) {
    const auto& t = spec.triangles[i];
    const auto& a = v[t.vertices[0] - 1];
    const auto& b = v[t.vertices[1] - 1];
    const auto& c = v[t.vertices[2] - 1];
    EXPECT_GT(int64_t{b.x - a.x} * (c.y - a.y) - int64_t{b.y - a.y} * (c.x - a.x), 0);
  }
  spec.SortAsStored();
  // The lone triangle (smallest x 0) comes first; the floor's pair still
  // name each other.
  EXPECT_EQ(spec.triangles[0].vertices[0], 5);
  EXPECT_EQ(spec.triangles[1].neighbours[1], 3);
  EXPECT_EQ(spec.triangles[2].neighbours[0], 2);
}

// A synthetic level's floor: the square of its half size, or, given pieces,
// those rectangles alone (two triangles over four corners each, at the
// floor's height), so that a level can leave a hole in its floor.
TEST(SyntheticCollision, TheFloorIsTheSquareOrItsPieces) {
  const auto m = [](int32_t units) { return units * 65536 / 100; };  // level units to 16.16 metres
  const auto extent = [](const tools::CollisionBlockSpec& block) {
    struct {
      int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN, z = 0;
    } e;
    for (const auto& v : block.vertices) {
      e.minX = std::min(e.minX, v.x);
      e.maxX = std::max(e.maxX, v.x);
      e.minY = std::min(e.minY, v.y);
      e.maxY = std::max(e.maxY, v.y);
      e.z = v.z;
    }
    return e;
  };
  tools::SyntheticLevel level;
  level.floorHalfSize = 1000;
  level.floorZ = 50;
  const tools::CollisionBlockSpec square = tools::SyntheticCollision(level);
  ASSERT_EQ(square.triangles.size(), 2u);
  const auto s = extent(square);
  EXPECT_EQ(s.minX, m(-1000));
  EXPECT_EQ(s.maxY, m(1000));
  EXPECT_EQ(s.z, m(50));

  // Two strips with the hole x 100 to 300 between them.
  level.floorPieces = {{-1000, -1000, 0, 100, 1000, 0}, {300, -1000, 0, 1000, 1000, 0}};
  const tools::CollisionBlockSpec pieces = tools::SyntheticCollision(level);
  ASSERT_EQ(pieces.triangles.size(), 4u);
  ASSERT_EQ(pieces.vertices.size(), 8u);  // four corners a piece
  for (size_t t = 0; t < pieces.triangles.size(); ++t) {
    SCOPED_TRACE(t);
    for (const uint16_t index : pieces.triangles[t].vertices) {
      const tools::CollisionVertexSpec& v = pieces.vertices[index - 1u];
      EXPECT_TRUE(v.x <= m(100) || v.x >= m(300)) << v.x;
      EXPECT_EQ(v.z, m(50));
    }
  }
  const auto p = extent(pieces);
  EXPECT_EQ(p.minX, m(-1000));
  EXPECT_EQ(p.maxX, m(1000));
  EXPECT_EQ(p.minY, m(-1000));
  EXPECT_EQ(p.maxY, m(1000));
}

}  // namespace
