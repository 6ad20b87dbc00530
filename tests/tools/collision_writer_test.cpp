// The collision block writer against the block's byte layout.
#include "tools/collision_writer.h"

#include <gtest/gtest.h>

namespace {

using tools::Bytes;

uint32_t U16(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8;
}
uint32_t U32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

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
  EXPECT_EQ(U16(b, 0), 1u);
  EXPECT_EQ(U32(b, 2), 1u);
  EXPECT_EQ(U32(b, 6), 0xFFFFFFFEu);
  EXPECT_EQ(U32(b, 10), 3u);
  EXPECT_EQ(U16(b, 14), 1u);
  EXPECT_EQ(U16(b, 16), 1u);
  EXPECT_EQ(U16(b, 18), 0x203u);
  EXPECT_EQ(U16(b, 20), 4u);
  EXPECT_EQ(U16(b, 22), 5u);
  EXPECT_EQ(U16(b, 24), 0u);
  EXPECT_EQ(U16(b, 26), 6u);
  EXPECT_EQ(b[28], 0x99);
  EXPECT_EQ(U16(b, 29), 1u);
  // min x, min y, min z, max x, max y, max z, then the codes.
  EXPECT_EQ(U32(b, 31), 0xFFFFFFFFu);
  EXPECT_EQ(U32(b, 35), 2u);
  EXPECT_EQ(U32(b, 39), 3u);
  EXPECT_EQ(U32(b, 43), 4u);
  EXPECT_EQ(U32(b, 47), 5u);
  EXPECT_EQ(U32(b, 51), 6u);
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

}  // namespace
