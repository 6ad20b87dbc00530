// The collision world: loading the level's block, the box list, and the
// overlap, push-out, contact, ray and probe queries, on small levels built
// from bytes.
#include "world/collision/collision_world.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/world/collision/collision_load.h"
#include "tools/collision_writer.h"

namespace {

using tools::Bytes;
using tools::CollisionBlockSpec;

constexpr int32_t M = 65536;  // 1 metre
constexpr int32_t kNoLower = INT32_MIN;
constexpr int32_t kNoUpper = INT32_MAX;

struct Bounds {
  int32_t b[6];
};
// min x, max x, min y, max y, min z, max z
Bounds Q(int32_t x0, int32_t x1, int32_t y0, int32_t y1, int32_t z0, int32_t z1) {
  return {{x0, x1, y0, y1, z0, z1}};
}

CollisionBox MakeBox(int32_t minX, int32_t maxX, int32_t minY = 0, int32_t maxY = M, int32_t minZ = 0,
                     int32_t maxZ = M, int32_t top = 1) {
  CollisionBox b{};
  b.minX = minX;
  b.maxX = maxX;
  b.minY = minY;
  b.maxY = maxY;
  b.minZ = minZ;
  b.maxZ = maxZ;
  b.codes[0] = b.kind = top;
  return b;
}

std::vector<CollisionBox*> ListOrder(const CCollisionWorld& world) {
  std::vector<CollisionBox*> order;
  for (CollisionBox* b = world.head; b != nullptr; b = b->next) {
    order.push_back(b);
    if (order.size() > 100) break;
  }
  // The backward links tell the same order.
  std::vector<CollisionBox*> back;
  for (CollisionBox* b = world.tail; b != nullptr; b = b->previous) {
    back.insert(back.begin(), b);
    if (back.size() > 100) break;
  }
  EXPECT_EQ(order, back);
  return order;
}

// ---- loading ----

TEST(CollisionLoad, ReadsTheBlockInFileOrder) {
  CollisionBlockSpec spec;
  spec.vertices = {{0, 0, 0}, {2 * M, 0, M}, {2 * M, 2 * M, M}, {-M, 5, 7}};
  tools::CollisionTriangleSpec t;
  t.vertices[0] = 1;
  t.vertices[1] = 2;
  t.vertices[2] = 3;
  t.neighbours[1] = 2;
  t.surface = 200;
  spec.triangles.push_back(t);
  t = {};
  t.vertices[0] = 1;  // clockwise seen from above
  t.vertices[1] = 3;
  t.vertices[2] = 2;
  t.neighbours[0] = 1;
  spec.triangles.push_back(t);
  auto& box = spec.AddBox(-M, 2, 3, 4 * M, 5, 6, 4);
  for (int i = 1; i < 6; ++i) box.codes[i] = static_cast<uint8_t>(10 + i);
  spec.AddBox(M, 0, 0, 2 * M, M, M, 12);

  CCollisionWorld world;
  ASSERT_EQ(LoadCollisionBlock(world, tools::BuildCollisionBlock(spec)), 0);
  ASSERT_EQ(world.mesh.vertexCount, 4);
  EXPECT_EQ(world.mesh.vertices[3].x, -M);
  EXPECT_EQ(world.mesh.vertices[3].y, 5);
  EXPECT_EQ(world.mesh.vertices[3].z, 7);
  ASSERT_EQ(world.mesh.triangleCount, 2);
  const CollisionTriangle& a = world.mesh.triangles[0];
  const CollisionTriangle& b = world.mesh.triangles[1];
  EXPECT_EQ(a.vertices[0], &world.mesh.vertices[0]);
  EXPECT_EQ(a.vertices[2], &world.mesh.vertices[2]);
  EXPECT_EQ(a.neighbours[0], nullptr);
  EXPECT_EQ(a.neighbours[1], &b);
  EXPECT_EQ(b.neighbours[0], &a);
  EXPECT_EQ(a.surface, 200);
  EXPECT_EQ(a.minX, 0);
  EXPECT_EQ(a.maxX, 2 * M);
  EXPECT_EQ(a.minY, 0);
  EXPECT_EQ(a.maxY, 2 * M);
  EXPECT_EQ(a.minZ, 0);
  EXPECT_EQ(a.maxZ, M);
  EXPECT_EQ(a.winding, 1);
  EXPECT_EQ(b.winding, -1);
  // (2, 0, 1) x (2, 2, 1) = (-2, 0, 4): squared length 20.0, whose root the
  // loop gives as 293084; k = (2^48 / 293084) >> 16 = 14654.
  EXPECT_EQ(a.normal.x, -2 * 14654);
  EXPECT_EQ(a.normal.y, 0);
  EXPECT_EQ(a.normal.z, 4 * 14654);
  EXPECT_EQ(b.normal.x, 2 * 14654);
  EXPECT_EQ(b.normal.z, -4 * 14654);

  ASSERT_EQ(world.levelBoxCount, 2);
  const CollisionBox& first = world.levelBoxes[0];
  EXPECT_EQ(first.minX, -M);
  EXPECT_EQ(first.minY, 2);
  EXPECT_EQ(first.minZ, 3);
  EXPECT_EQ(first.maxX, 4 * M);
  EXPECT_EQ(first.maxY, 5);
  EXPECT_EQ(first.maxZ, 6);
  EXPECT_EQ(first.kind, 4);
  EXPECT_EQ(first.codes[0], 4);
  EXPECT_EQ(first.codes[5], 15);
  EXPECT_EQ(ListOrder(world), (std::vector<CollisionBox*>{&world.levelBoxes[0], &world.levelBoxes[1]}));
}

TEST(CollisionLoad, EmptyBlockAndPlainFile) {
  CCollisionWorld world;
  EXPECT_EQ(LoadCollisionBlock(world, {0, 0, 0, 0, 0, 0}), 0);
  EXPECT_EQ(world.mesh.vertexCount, 0);
  EXPECT_EQ(world.mesh.triangleCount, 0);
  EXPECT_EQ(world.head, nullptr);

  CollisionBlockSpec spec;
  spec.AddFloor(0, 0, 2 * M, 2 * M, 0);
  spec.AddBox(0, 0, 0, M, M, M);
  EXPECT_EQ(LoadCollisionBlock(world, tools::BuildCollisionBlock(spec), false), 0);
  EXPECT_EQ(world.mesh.triangleCount, 2);
  EXPECT_EQ(world.levelBoxCount, 1);
  // A cut file read plainly fails as well.
  Bytes cut = tools::BuildCollisionBlock(spec);
  cut.resize(cut.size() - 1);
  EXPECT_EQ(LoadCollisionBlock(world, cut, false), -2);
  EXPECT_EQ(world.mesh.triangleCount, 0);
}

// Vertex references must name one of the block's vertices, and neighbour
// references one of its triangles; a failed load leaves the world empty.
TEST(CollisionLoad, BadReferencesFailTheLoad) {
  struct Case {
    int triangle;
    int slot;  // 0-2 vertex, 3-5 neighbour
    uint16_t value;
    int result;
  };
  const Case cases[] = {
      {0, 0, 0, -2},      {0, 1, 0, -2}, {1, 2, 0, -2},  // no vertex
      {0, 0, 5, -2},      {1, 1, 5, -2},                 // one past the four vertices
      {1, 2, 0xFFFF, -2},                                // far past
      {0, 3, 3, -2},                                     // neighbour past the two triangles
      {1, 5, 0xFFFF, -2}, {0, 0, 4, 0},  {1, 4, 2, 0},   // the last vertex and triangle are fine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.triangle << " " << c.slot << " " << c.value);
    CollisionBlockSpec spec;
    spec.AddFloor(0, 0, M, M, 0);
    spec.AddBox(0, 0, 0, M, M, M);
    auto& t = spec.triangles[c.triangle];
    if (c.slot < 3) {
      t.vertices[c.slot] = c.value;
    } else {
      t.neighbours[c.slot - 3] = c.value;
    }
    CCollisionWorld world;
    EXPECT_EQ(LoadCollisionBlock(world, tools::BuildCollisionBlock(spec)), c.result);
    if (c.result != 0) {
      EXPECT_EQ(world.mesh.vertexCount, 0);
      EXPECT_EQ(world.mesh.triangleCount, 0);
      EXPECT_EQ(world.mesh.triangles, nullptr);
      EXPECT_EQ(world.head, nullptr);
      CollisionHit hit;
      world.ProbeFloor(&hit, M / 2, M / 4, M, kNoLower);
      EXPECT_EQ(hit.kind, kHitNone);
    }
  }
}

TEST(CollisionLoad, TruncatedBlocksFail) {
  CollisionBlockSpec spec;
  spec.AddFloor(0, 0, M, M, 0);  // 4 vertices, 2 triangles
  spec.AddBox(0, 0, 0, M, M, M);
  const Bytes whole = tools::BuildCollisionBlock(spec);
  // 2 + 4 x 12 = 50 bytes of vertices, 2 + 2 x 13 = 28 of triangles, 2 + 30 of boxes.
  ASSERT_EQ(whole.size(), 50u + 28u + 32u);
  struct Case {
    size_t length;
    int result;
  };
  const Case cases[] = {
      {0, -1},  {1, -1},  {2, -1},  {49, -1},   // vertex count and vertices
      {50, -2}, {51, -2}, {52, -2}, {77, -2},   // triangle count and triangles
      {78, -2}, {79, -2}, {80, -2}, {109, -2},  // box count and boxes
      {110, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    CCollisionWorld world;
    EXPECT_EQ(LoadCollisionBlock(world, Bytes(whole.begin(), whole.begin() + c.length)), c.result);
    if (c.result != 0) EXPECT_EQ(world.mesh.vertexCount, 0);
  }
  // Counts far past the data fail before anything is allocated for them.
  Bytes huge = {0xFF, 0xFF};
  CCollisionWorld world;
  EXPECT_EQ(LoadCollisionBlock(world, huge), -1);
  Bytes noTriangles = {0, 0, 0xFF, 0xFF};
  EXPECT_EQ(LoadCollisionBlock(world, noTriangles), -2);
}

TEST(CollisionLoad, ReloadAndFreeEmptyTheWorld) {
  CollisionBlockSpec spec;
  spec.AddFloor(0, 0, M, M, 0);
  spec.AddBox(0, 0, 0, M, M, M);
  CCollisionWorld world;
  ASSERT_EQ(LoadCollisionBlock(world, tools::BuildCollisionBlock(spec)), 0);
  ASSERT_EQ(LoadCollisionBlock(world, tools::BuildCollisionBlock(spec)), 0);
  EXPECT_EQ(ListOrder(world).size(), 1u);
  CollisionBox prop = MakeBox(2 * M, 3 * M);
  world.AddBox(&prop);
  world.Free();
  EXPECT_EQ(world.head, nullptr);
  EXPECT_EQ(world.tail, nullptr);
  EXPECT_EQ(world.mesh.vertexCount, 0);
  EXPECT_EQ(world.levelBoxCount, 0);
}

// ---- an empty world ----

TEST(CollisionQueries, EmptyWorldFindsNothing) {
  CCollisionWorld world;
  const Bounds q = Q(-M, M, -M, M, -M, M);
  EXPECT_EQ(world.TestBox(q.b), 0);
  EXPECT_EQ(world.lastHitKind, kHitNone);
  int32_t d[3] = {7, 7, 7};
  EXPECT_EQ(world.BoxPushOut(q.b, &d[0], &d[1], &d[2]), 0);
  EXPECT_EQ(d[0], 0);
  EXPECT_EQ(d[1], 0);
  EXPECT_EQ(d[2], 0);
  BoxContact contact;
  EXPECT_EQ(world.QueryBoxContact(1, 0, 0, q.b, &contact), 0);
  CollisionHit hit;
  EXPECT_EQ(world.RayCast({0, 0, M}, {0, 0, -M}, &hit), 0);
  EXPECT_EQ(hit.kind, kHitNone);
  EXPECT_EQ(hit.z, -M);
  world.ProbeFloor(&hit, 0, 0, 0, kNoLower);
  EXPECT_EQ(hit.kind, kHitNone);
}

// ---- floor and ceiling probes ----

class CollisionLevel : public ::testing::Test {
 protected:
  void Load(CollisionBlockSpec spec) {
    spec.SortAsStored();
    ASSERT_EQ(LoadCollisionBlock(world, tools::BuildCollisionBlock(spec)), 0);
  }
  CCollisionWorld world;
  CollisionHit hit{};
};

TEST_F(CollisionLevel, FloorOverAQuadAndOverAHole) {
  CollisionBlockSpec spec;
  spec.AddFloor(0, 0, 2 * M, 2 * M, 0);
  spec.AddFloor(4 * M, 0, 6 * M, 2 * M, M / 2);
  Load(spec);
  struct Case {
    int32_t x, y, z, limit;
    int32_t kind, hitZ, triangle;
  };
  const Case cases[] = {
      {M, M / 2, M, kNoLower, kHitTriangle, 0, 0},          // first triangle (below the diagonal)
      {M / 2, 3 * M / 2, M, kNoLower, kHitTriangle, 0, 1},  // second triangle
      {2 * M, 2 * M, M, kNoLower, kHitTriangle, 0, 0},      // a shared corner: the first one
      {0, M, 0, kNoLower, kHitTriangle, 0, 1},              // on the floor and on an edge
      {M, M / 2, -1, kNoLower, kHitNone, -1, -1},           // just below the floor
      {M, M / 2, M, 0, kHitNone, M, -1},                    // the floor is not above the limit
      {M, M / 2, M, -1, kHitTriangle, 0, 0},                // it is above -1/65536
      {3 * M, M, M, kNoLower, kHitNone, M, -1},             // the hole between the floors
      {5 * M, M, M, kNoLower, kHitTriangle, M / 2, 2},      // the second floor
      {5 * M, 2 * M + 1, M, kNoLower, kHitNone, M, -1},     // just beside it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
    world.ProbeFloor(&hit, c.x, c.y, c.z, c.limit);
    EXPECT_EQ(hit.kind, c.kind);
    EXPECT_EQ(hit.x, c.x);
    EXPECT_EQ(hit.y, c.y);
    EXPECT_EQ(hit.z, c.kind == kHitNone ? c.z : c.hitZ);
    if (c.triangle >= 0) EXPECT_EQ(hit.triangle, &world.mesh.triangles[c.triangle]);
  }
}

TEST_F(CollisionLevel, FloorOnASlope) {
  CollisionBlockSpec spec;
  // Rises 0.75 m per metre of x: normal (-12, 0, 16) / 20, which normalises
  // to (-39312, 0, 52416) (k = 3276).
  spec.AddTriangle({0, 0, 0}, {4 * M, 0, 3 * M}, {4 * M, 4 * M, 3 * M});
  Load(spec);
  EXPECT_EQ(world.mesh.triangles[0].normal.x, -39312);
  EXPECT_EQ(world.mesh.triangles[0].normal.z, 52416);
  // (-39312 x -2.0) >> 16 = 78624, x 65536 / 52416 = 98304 = 1.5.
  world.ProbeFloor(&hit, 2 * M, M, 5 * M, kNoLower);
  EXPECT_EQ(hit.kind, kHitTriangle);
  EXPECT_EQ(hit.z, 3 * M / 2);
  EXPECT_EQ(CCollisionWorld::TriangleHeightAt(world.mesh.triangles[0], 2 * M, M), 3 * M / 2);
  // Outside the triangle seen from above.
  EXPECT_EQ(CCollisionWorld::TriangleHeightAt(world.mesh.triangles[0], M, 2 * M), INT32_MIN);
  world.ProbeFloor(&hit, M, 2 * M, 5 * M, kNoLower);
  EXPECT_EQ(hit.kind, kHitNone);
}

// Two floors over the same ground: the first in the block's order wins, not
// the higher one.
TEST_F(CollisionLevel, FloorTakesTheFirstTriangleNotTheHighest) {
  CollisionBlockSpec spec;
  spec.AddFloor(0, 0, 2 * M, 2 * M, 0);
  spec.AddFloor(0, 0, 2 * M, 2 * M, M / 2);
  Load(spec);
  world.ProbeFloor(&hit, M, M / 2, M, kNoLower);
  EXPECT_EQ(hit.kind, kHitTriangle);
  EXPECT_EQ(hit.z, 0);
  EXPECT_EQ(hit.triangle, &world.mesh.triangles[0]);
  // With the lower floor at the limit, the upper one answers.
  world.ProbeFloor(&hit, M, M / 2, M, 0);
  EXPECT_EQ(hit.z, M / 2);
  EXPECT_EQ(hit.triangle, &world.mesh.triangles[2]);
}

TEST_F(CollisionLevel, BoxTopRaisesTheLimit) {
  CollisionBlockSpec spec;
  spec.AddFloor(0, 0, 2 * M, 2 * M, 0);
  spec.AddBox(M / 2, M / 2, M / 4, 3 * M / 2, 3 * M / 2, M / 2);
  Load(spec);
  // From above the box: its top at 0.5 and the floor below it stays unseen.
  world.ProbeFloor(&hit, M, M, M, kNoLower);
  EXPECT_EQ(hit.kind, kHitBox);
  EXPECT_EQ(hit.z, M / 2);
  EXPECT_EQ(hit.box, &world.levelBoxes[0]);
  EXPECT_EQ(hit.triangle, nullptr);
  // On the box's top exactly: still the top.
  world.ProbeFloor(&hit, M, M, M / 2, kNoLower);
  EXPECT_EQ(hit.kind, kHitBox);
  // From inside the box, below its top: the floor.
  world.ProbeFloor(&hit, M, M, M / 2 - 1, kNoLower);
  EXPECT_EQ(hit.kind, kHitTriangle);
  EXPECT_EQ(hit.z, 0);
  // Beside the box.
  world.ProbeFloor(&hit, M / 4, M, M, kNoLower);
  EXPECT_EQ(hit.kind, kHitTriangle);
}

TEST_F(CollisionLevel, Ceiling) {
  CollisionBlockSpec spec;
  // A roof at 3.0 (its normal faces up; a ceiling probe does not care).
  spec.AddFloor(0, 0, 2 * M, 2 * M, 3 * M);
  spec.AddBox(M / 2, M / 2, 2 * M, 3 * M / 2, 3 * M / 2, 5 * M / 2);
  Load(spec);
  world.ProbeCeiling(&hit, M, M, 0, kNoUpper);
  EXPECT_EQ(hit.kind, kHitBox);
  EXPECT_EQ(hit.z, 2 * M);
  world.ProbeCeiling(&hit, M / 4, M, 0, kNoUpper);
  EXPECT_EQ(hit.kind, kHitTriangle);
  EXPECT_EQ(hit.z, 3 * M);
  // The roof is not below the limit.
  world.ProbeCeiling(&hit, M / 4, M, 0, 3 * M);
  EXPECT_EQ(hit.kind, kHitNone);
  // Above the box's bottom, the roof.
  world.ProbeCeiling(&hit, M, M, 2 * M + 1, kNoUpper);
  EXPECT_EQ(hit.kind, kHitTriangle);
  EXPECT_EQ(hit.z, 3 * M);
}

// ---- wall probes ----

TEST_F(CollisionLevel, WallProbesFindTheNearestFace) {
  CollisionBlockSpec spec;
  spec.AddBox(0, 0, 0, M, 4 * M, M);              // A: x 0..1
  spec.AddBox(2 * M, 0, 0, 3 * M, 4 * M, M);      // B: x 2..3
  spec.AddBox(2 * M, 0, 0, 3 * M, 4 * M, M);      // C: the same faces as B
  spec.AddBox(5 * M, 0, 0, 6 * M, M, M);          // D: x 5..6, y 0..1
  spec.AddBox(5 * M, 2 * M, 0, 6 * M, 3 * M, M);  // E: x 5..6, y 2..3
  Load(spec);
  CollisionBox* a = &world.levelBoxes[0];
  CollisionBox* b = &world.levelBoxes[1];
  CollisionBox* d = &world.levelBoxes[3];
  CollisionBox* e = &world.levelBoxes[4];
  const int32_t y = M / 2;
  const int32_t z = M / 2;

  world.ProbeBoxesNegX(&hit, 4 * M, y, z, kNoLower);  // B's max x (B before C), not A's
  EXPECT_EQ(hit.kind, kHitBox);
  EXPECT_EQ(hit.x, 3 * M);
  EXPECT_EQ(hit.box, b);
  world.ProbeBoxesNegX(&hit, 3 * M / 2, y, z, kNoLower);
  EXPECT_EQ(hit.x, M);
  EXPECT_EQ(hit.box, a);
  world.ProbeBoxesNegX(&hit, 3 * M / 2, y, z, M);  // A's face is not past the limit
  EXPECT_EQ(hit.kind, kHitNone);
  world.ProbeBoxesNegX(&hit, 4 * M, y, 2 * M, kNoLower);  // above them all
  EXPECT_EQ(hit.kind, kHitNone);

  world.ProbeBoxesPosX(&hit, 3 * M / 2, y, z, kNoUpper);
  EXPECT_EQ(hit.x, 2 * M);
  EXPECT_EQ(hit.box, b);
  world.ProbeBoxesPosX(&hit, 3 * M / 2, y, z, 2 * M);  // not below the limit
  EXPECT_EQ(hit.kind, kHitNone);
  world.ProbeBoxesPosX(&hit, -M, y, z, kNoUpper);
  EXPECT_EQ(hit.x, 0);
  EXPECT_EQ(hit.box, a);

  world.ProbeBoxesNegY(&hit, 11 * M / 2, 4 * M, z, kNoLower);
  EXPECT_EQ(hit.kind, kHitBox);
  EXPECT_EQ(hit.y, 3 * M);
  EXPECT_EQ(hit.box, e);
  world.ProbeBoxesNegY(&hit, 11 * M / 2, 3 * M / 2, z, kNoLower);
  EXPECT_EQ(hit.y, M);
  EXPECT_EQ(hit.box, d);
  world.ProbeBoxesPosY(&hit, 11 * M / 2, 3 * M / 2, z, kNoUpper);
  EXPECT_EQ(hit.y, 2 * M);
  EXPECT_EQ(hit.box, e);
  world.ProbeBoxesPosY(&hit, 11 * M / 2, 7 * M / 2, z, kNoUpper);
  EXPECT_EQ(hit.kind, kHitNone);
  EXPECT_EQ(hit.y, 7 * M / 2);
}

// ---- overlap ----

TEST_F(CollisionLevel, TestBoxRecordsTheHit) {
  CollisionBlockSpec spec;
  // One triangle, the half of the square below its diagonal y = x.
  spec.AddTriangle({0, 0, 0}, {2 * M, 0, 0}, {2 * M, 2 * M, 0});
  spec.AddBox(4 * M, 0, 0, 5 * M, M, M);
  Load(spec);
  struct Case {
    Bounds q;
    int result;
    int32_t kind;
  };
  const Case cases[] = {
      {Q(M, 3 * M / 2, M / 4, M / 2, -M / 4, M / 4), 1, kHitTriangle},     // across the floor
      {Q(M, 3 * M / 2, M / 4, M / 2, 0, M / 4), 1, kHitTriangle},          // resting on it (closed)
      {Q(M, 3 * M / 2, M / 4, M / 2, 1, M / 4), 0, kHitNone},              // just above
      {Q(M / 10, 4 * M / 10, 3 * M / 2, 19 * M / 10, -M / 10, M / 10), 0,  // inside the bounds,
       kHitNone},                                                          // above the diagonal
      {Q(9 * M / 2, 6 * M, M / 2, 2 * M, M / 2, 2 * M), 1, kHitBox},
      {Q(5 * M, 6 * M, M, 2 * M, M, 2 * M), 1, kHitBox},  // a shared corner point
      {Q(5 * M + 1, 6 * M, 0, M, 0, M), 0, kHitNone},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(world.TestBox(cases[i].q.b), cases[i].result);
    EXPECT_EQ(world.lastHitKind, cases[i].kind);
    EXPECT_EQ(world.lastTriangle, cases[i].kind == kHitTriangle ? &world.mesh.triangles[0] : nullptr);
    EXPECT_EQ(world.lastBox, cases[i].kind == kHitBox ? &world.levelBoxes[0] : nullptr);
  }
}

TEST(TriangleBoxOverlap, SeparatingAxes) {
  // A tilted triangle: a, b on the floor, c raised.
  FixedVec3 v[3] = {{0, 0, 0}, {4 * M, 0, 0}, {0, 4 * M, 4 * M}};
  CollisionTriangle t{};
  for (int i = 0; i < 3; ++i) t.vertices[i] = &v[i];
  struct Case {
    Bounds q;
    bool overlap;
  };
  const Case cases[] = {
      {Q(M, 2 * M, 0, M, 0, M), true},                       // straddles the plane z = y
      {Q(M, 2 * M, 0, M / 4, 3 * M / 4, M), false},          // above the plane: z > y everywhere
      {Q(M, 2 * M, M, 2 * M, 0, M / 2), false},              // below it: z < y everywhere
      {Q(3 * M, 4 * M, 3 * M, 4 * M, 3 * M, 4 * M), false},  // beyond the edge b-c, on the plane
      {Q(-M, 0, -M, 0, -M, 0), true},                        // touches vertex a
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CCollisionWorld::TriangleBoxOverlap(t, cases[i].q.b), cases[i].overlap);
  }
}

// A floor 300 m across far from the origin: edge products pass 32 bits.
TEST_F(CollisionLevel, LargeFloorFarFromTheOrigin) {
  CollisionBlockSpec spec;
  const int32_t x0 = 10000 * M;
  spec.AddFloor(x0, 0, x0 + 300 * M, 300 * M, 2 * M);
  Load(spec);
  // The cross product (90000.0 up) is halved to fit 32 bits; the normal stays
  // straight up.
  EXPECT_EQ(world.mesh.triangles[0].normal.x, 0);
  EXPECT_EQ(world.mesh.triangles[0].normal.y, 0);
  EXPECT_GT(world.mesh.triangles[0].normal.z, 0);
  EXPECT_EQ(world.mesh.triangles[0].winding, 1);
  world.ProbeFloor(&hit, x0 + 200 * M, 100 * M, 10 * M, kNoLower);
  EXPECT_EQ(hit.kind, kHitTriangle);
  EXPECT_EQ(hit.z, 2 * M);
  const Bounds across = Q(x0 + 150 * M, x0 + 151 * M, 10 * M, 11 * M, M, 3 * M);
  EXPECT_EQ(world.TestBox(across.b), 1);
  const Bounds above = Q(x0 + 150 * M, x0 + 151 * M, 10 * M, 11 * M, 2 * M + 1, 3 * M);
  EXPECT_EQ(world.TestBox(above.b), 0);
  // Down 20.0: the unit direction is -65520 (k = 3276), det = 300 x 19656000,
  // t = 58982400000 x 65536 / 5896800000 = 655520, z = 12.0 + (-65520 x 655520 >> 16)
  // = 786432 - 655360: the floor.
  EXPECT_EQ(world.RayCast({x0 + 200 * M, 100 * M, 12 * M}, {x0 + 200 * M, 100 * M, -8 * M}, &hit), 1);
  EXPECT_EQ(hit.kind, kHitTriangle);
  EXPECT_EQ(hit.z, 2 * M);
}

// ---- push-out ----

TEST_F(CollisionLevel, PushOut) {
  CollisionBlockSpec spec;
  spec.AddBox(M, 0, 0, 2 * M, M, M);
  Load(spec);
  // x: to the positive side 2.0 - 1.75 + 1 raw beats 2.25 - 1.0 + 1 raw;
  // y: 1.0 - 0.25 + 1 equals 0.75 - 0 + 1, so it goes to the negative side;
  // z: 1.0 - 0.5 + 1 beats 1.25 - 0 + 1.
  const Bounds q = Q(7 * M / 4, 9 * M / 4, M / 4, 3 * M / 4, M / 2, 5 * M / 4);
  int32_t dx = 0, dy = 0, dz = 0;
  EXPECT_EQ(world.BoxPushOut(q.b, &dx, &dy, &dz), 1);
  EXPECT_EQ(dx, M / 4 + 1);
  EXPECT_EQ(dy, -(3 * M / 4 + 1));
  EXPECT_EQ(dz, M / 2 + 1);
  const Bounds clear = Q(2 * M + 1, 3 * M, 0, M, 0, M);
  EXPECT_EQ(world.BoxPushOut(clear.b, &dx, &dy, &dz), 0);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  EXPECT_EQ(dz, 0);
}

TEST_F(CollisionLevel, PushOutKeepsTheLargestVoteEachWay) {
  CollisionBlockSpec spec;
  spec.AddBox(0, 0, 0, M, M, M);              // the query's left part is in it
  spec.AddBox(3 * M / 2, 0, 0, 4 * M, M, M);  // its right part is in this one
  Load(spec);
  const Bounds q = Q(3 * M / 4, 7 * M / 4, M / 2, M / 2, M / 2, M / 2);
  int32_t dx = 0, dy = 0, dz = 0;
  EXPECT_EQ(world.BoxPushOut(q.b, &dx, &dy, &dz), 1);
  // First box: to +x 1.0 - 0.75 + 1 = 0.25 + 1 beats 1.75 - 0 + 1.
  // Second: to +x 4.0 - 0.75 + 1 against 1.75 - 1.5 + 1 = 0.25 + 1: -x.
  EXPECT_EQ(dx, (M / 4 + 1) - (M / 4 + 1));
  // y and z: each box votes -(0.5 - 0 + 1) (ties go to the negative side).
  EXPECT_EQ(dy, -(M / 2 + 1));
  EXPECT_EQ(dz, -(M / 2 + 1));
}

// ---- contact ----

TEST(CollisionContact, TopCodesAndClosedFaces) {
  struct Case {
    int32_t top;
    int face;  // 2-5 coded 7, or -1
    int32_t dir[3];
    Bounds q;
    int hit;
    int32_t point[3];
    int32_t normal[3];
  };
  const Bounds side = Q(3 * M / 2, 5 * M / 2, M / 4, 3 * M / 4, M / 4, 3 * M / 4);
  const Bounds above = Q(5 * M / 4, 7 * M / 4, M / 4, 3 * M / 4, 3 * M / 4, 3 * M / 2);
  const Case cases[] = {
      // Moving -x into the box's max-x face: the contact is on that face.
      {4, -1, {-1, 0, 0}, side, 1, {2 * M, M / 2, M / 2}, {M, 0, 0}},
      {6, -1, {-1, 0, 0}, side, 1, {2 * M, M / 2, M / 2}, {M, 0, 0}},
      {12, 2, {-1, 0, 0}, side, 1, {2 * M, M / 2, M / 2}, {M, 0, 0}},      // the min-x face is not involved
      {1, -1, {-1, 0, 0}, side, 0, {3 * M / 2, M / 2, M / 2}, {0, 0, 0}},  // plain solid: no contact
      {10, -1, {-1, 0, 0}, side, 0, {3 * M / 2, M / 2, M / 2}, {0, 0, 0}},
      {4, 3, {-1, 0, 0}, side, 0, {3 * M / 2, M / 2, M / 2}, {0, 0, 0}},  // max-x face coded 7
      // Moving +x: the max-x face does not count and the min-x face lies behind.
      {4, -1, {1, 0, 0}, side, 0, {5 * M / 2, M / 2, M / 2}, {0, 0, 0}},
      // Settling onto the top: z = its max z, the normal points up.
      {4, -1, {0, 0, -1}, above, 1, {3 * M / 2, M / 2, M}, {0, 0, M}},
      {4, 3, {0, 0, -1}, above, 1, {3 * M / 2, M / 2, M}, {0, 0, M}},  // faces coded 7 leave the top
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    CCollisionWorld world;
    CollisionBox box = MakeBox(M, 2 * M, 0, M, 0, M, c.top);
    if (c.face >= 0) box.codes[c.face] = 7;
    world.AddBox(&box);
    BoxContact contact;
    EXPECT_EQ(world.QueryBoxContact(c.dir[0], c.dir[1], c.dir[2], c.q.b, &contact), c.hit);
    EXPECT_EQ(contact.hit, c.hit);
    EXPECT_EQ(contact.box, c.hit ? &box : nullptr);
    EXPECT_EQ(contact.x, c.point[0]);
    EXPECT_EQ(contact.y, c.point[1]);
    EXPECT_EQ(contact.z, c.point[2]);
    EXPECT_EQ(contact.normalX, c.normal[0]);
    EXPECT_EQ(contact.normalY, c.normal[1]);
    EXPECT_EQ(contact.normalZ, c.normal[2]);
  }
}

// ---- rays ----

class CollisionRays : public CollisionLevel {
 protected:
  void SetUp() override {
    CollisionBlockSpec spec;
    spec.AddFloor(0, 0, 2 * M, 2 * M, 0);  // triangles 0 and 1, normals up
    spec.AddBox(4 * M, 0, 0, 5 * M, M, M);
    spec.AddBox(M / 2, 0, -2 * M, 3 * M / 2, M, -3 * M / 2);  // under the floor
    Load(spec);
    box = &world.levelBoxes[1];
    under = &world.levelBoxes[0];
  }
  CollisionBox* box = nullptr;
  CollisionBox* under = nullptr;
};

TEST_F(CollisionRays, DownOntoTheFloor) {
  // Direction (0, 0, -2.0) normalises to exactly -1.0; det 4.0, t = 1.0.
  EXPECT_EQ(world.RayCast({M, M / 2, M}, {M, M / 2, -M}, &hit), 1);
  EXPECT_EQ(hit.kind, kHitTriangle);
  EXPECT_EQ(hit.triangle, &world.mesh.triangles[0]);
  EXPECT_EQ(hit.x, M);
  EXPECT_EQ(hit.y, M / 2);
  EXPECT_EQ(hit.z, 0);
  EXPECT_EQ(hit.box, nullptr);
}

TEST_F(CollisionRays, OneSided) {
  // From below, through the floor's back: nothing.
  EXPECT_EQ(world.RayCast({M, M / 2, -M}, {M, M / 2, M}, &hit), 0);
  EXPECT_EQ(hit.kind, kHitNone);
  EXPECT_EQ(hit.z, M);
  // Stopping short of the floor: nothing.
  EXPECT_EQ(world.RayCast({M, M / 2, M}, {M, M / 2, 1}, &hit), 0);
  // Ending on it: the floor.
  EXPECT_EQ(world.RayCast({M, M / 2, M}, {M, M / 2, 0}, &hit), 1);
  EXPECT_EQ(hit.z, 0);
  // Beside it.
  EXPECT_EQ(world.RayCast({3 * M, M / 2, M}, {3 * M, M / 2, -M}, &hit), 0);
}

TEST_F(CollisionRays, StartingInsideABoxHitsAtTheStart) {
  EXPECT_EQ(world.RayCast({9 * M / 2, M / 2, M / 2}, {10 * M, M / 2, M / 2}, &hit), 1);
  EXPECT_EQ(hit.kind, kHitBox);
  EXPECT_EQ(hit.box, box);
  EXPECT_EQ(hit.x, 9 * M / 2);
  EXPECT_EQ(hit.y, M / 2);
  EXPECT_EQ(hit.z, M / 2);
}

TEST_F(CollisionRays, EntersABoxAtItsFace) {
  // t = 1.0 / 3.0 = 21845; y and z stay 0.5, inside the face.
  EXPECT_EQ(world.RayCast({3 * M, M / 2, M / 2}, {6 * M, M / 2, M / 2}, &hit), 1);
  EXPECT_EQ(hit.kind, kHitBox);
  EXPECT_EQ(hit.box, box);
  EXPECT_EQ(hit.x, 4 * M);
  EXPECT_EQ(hit.y, M / 2);
  EXPECT_EQ(hit.z, M / 2);
  // Back the other way, at the max-x face.
  EXPECT_EQ(world.RayCast({6 * M, M / 2, M / 2}, {3 * M, M / 2, M / 2}, &hit), 1);
  EXPECT_EQ(hit.x, 5 * M);
  // Passing over it.
  EXPECT_EQ(world.RayCast({3 * M, M / 2, M + 1}, {6 * M, M / 2, M + 1}, &hit), 0);
  // Diagonally down from (3, 0.5, 2) to (4.75, 0.5, -0.25): the min-x face at
  // t = 65536 x 65536 / 114688 = 37449 gives z = 2.0 + (-147456 x 37449 >> 16)
  // = 131072 - 84261 = 46811, inside; the max-z face, tried next from there,
  // falls at x = 3.0 + 50972 raw, outside the box's x range, so it is not taken.
  EXPECT_EQ(world.RayCast({3 * M, M / 2, 2 * M}, {9 * M / 2 + M / 4, M / 2, -M / 4}, &hit), 1);
  EXPECT_EQ(hit.kind, kHitBox);
  EXPECT_EQ(hit.x, 4 * M);
  EXPECT_EQ(hit.y, M / 2);
  EXPECT_EQ(hit.z, 46811);
}

TEST_F(CollisionRays, TriangleInFrontOfABoxKeepsTheBox) {
  // The box under the floor clips the ray at its top (-1.5); the floor, nearer,
  // then wins. Direction (0, 0, -2.5) normalises to -65535 (k = 26214), det =
  // 262140, t = 262144 x 65536 / 262140 = 65537, z = 1.0 + (-65535 x 65537 >> 16) = 0.
  EXPECT_EQ(world.RayCast({M, M / 2, M}, {M, M / 2, -3 * M}, &hit), 1);
  EXPECT_EQ(hit.kind, kHitTriangle);
  EXPECT_EQ(hit.triangle, &world.mesh.triangles[0]);
  EXPECT_EQ(hit.box, under);
  EXPECT_EQ(hit.x, M);
  EXPECT_EQ(hit.y, M / 2);
  EXPECT_EQ(hit.z, 0);
  // From below the floor, the box alone.
  EXPECT_EQ(world.RayCast({M, M / 2, -M / 2}, {M, M / 2, -3 * M}, &hit), 1);
  EXPECT_EQ(hit.kind, kHitBox);
  EXPECT_EQ(hit.z, -3 * M / 2);
}

TEST(SegmentTouchesBox, Outcodes) {
  const CollisionBox b = MakeBox(0, M, 0, M, 0, M);
  struct Case {
    FixedVec3 s, e;
    bool touches;
  };
  const Case cases[] = {
      {{-M, M / 2, M / 2}, {2 * M, M / 2, M / 2}, true},       // straight through
      {{-M, -M, M / 2}, {-M / 2, 2 * M, M / 2}, false},        // both left of it
      {{M / 2, M / 2, M / 2}, {5 * M, 5 * M, 5 * M}, true},    // starts inside
      {{-M, M / 2, M / 2}, {0, M / 2, M / 2}, true},           // ends on a face
      {{-M, 0, M / 2}, {M, 2 * M, M / 2}, true},               // its midpoint is the corner (0, 1)
      {{-M, M / 8, M / 2}, {M, 2 * M + M / 8, M / 2}, false},  // passes 1/8 m above that corner
      {{-2 * M, -M, M / 2}, {2 * M, 2 * M, M / 2}, true},      // diagonal through the middle
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CCollisionWorld::SegmentTouchesBox(cases[i].s, cases[i].e, b), cases[i].touches);
  }
}

// ---- the box list ----

TEST(CollisionBoxList, AddKeepsAscendingMinXAndEqualGoesFirst) {
  CCollisionWorld world;
  CollisionBox a = MakeBox(M, 2 * M), b = MakeBox(2 * M, 3 * M), c = MakeBox(3 * M, 4 * M);
  world.AddBox(&c);
  world.AddBox(&a);
  world.AddBox(&b);
  EXPECT_EQ(ListOrder(world), (std::vector<CollisionBox*>{&a, &b, &c}));
  // Equal to the head's min x: stays at the head.
  CollisionBox a2 = MakeBox(M, 5 * M);
  world.AddBox(&a2);
  EXPECT_EQ(ListOrder(world), (std::vector<CollisionBox*>{&a2, &a, &b, &c}));
  // Equal to a middle box's: in front of it.
  CollisionBox b2 = MakeBox(2 * M, 5 * M);
  world.AddBox(&b2);
  EXPECT_EQ(ListOrder(world), (std::vector<CollisionBox*>{&a2, &a, &b2, &b, &c}));
  // Past every box: the tail.
  CollisionBox d = MakeBox(9 * M, 10 * M);
  world.AddBox(&d);
  EXPECT_EQ(ListOrder(world), (std::vector<CollisionBox*>{&a2, &a, &b2, &b, &c, &d}));
  EXPECT_EQ(world.tail, &d);
  // Adding a box twice leaves the list alone.
  world.AddBox(&b2);
  world.AddBox(&a2);
  EXPECT_EQ(ListOrder(world).size(), 6u);
}

TEST(CollisionBoxList, UpdateMovesLocally) {
  CCollisionWorld world;
  CollisionBox a = MakeBox(M, 2 * M), b = MakeBox(2 * M, 3 * M), c = MakeBox(3 * M, 4 * M);
  for (CollisionBox* x : {&c, &b, &a}) world.AddBox(x);
  struct Case {
    CollisionBox* box;
    int32_t minX;
    int result;
    std::vector<CollisionBox*> order;
  };
  const std::vector<Case> cases = {
      {&b, 2 * M, 0, {&a, &b, &c}},   // unchanged
      {&b, M, 0, {&a, &b, &c}},       // equal to its predecessor's: stays
      {&b, M - 1, -1, {&b, &a, &c}},  // before a: the new head
      {&b, 3 * M, 1, {&a, &b, &c}},   // equal to c's: in front of c
      {&b, 5 * M, 1, {&a, &c, &b}},   // past c: the tail
      {&a, 4 * M, 1, {&c, &a, &b}},   // between c and b
      {&b, 0, -1, {&b, &c, &a}},      // from the tail to the head
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    cases[i].box->minX = cases[i].minX;
    EXPECT_EQ(world.UpdateBox(cases[i].box), cases[i].result);
    EXPECT_EQ(ListOrder(world), cases[i].order);
  }
}

TEST(CollisionBoxList, Remove) {
  CCollisionWorld world;
  CollisionBox a = MakeBox(M, 2 * M), b = MakeBox(2 * M, 3 * M), c = MakeBox(3 * M, 4 * M);
  for (CollisionBox* x : {&c, &b, &a}) world.AddBox(x);
  world.RemoveBox(&b);  // middle
  EXPECT_EQ(ListOrder(world), (std::vector<CollisionBox*>{&a, &c}));
  EXPECT_EQ(b.previous, nullptr);
  EXPECT_EQ(b.next, nullptr);
  world.RemoveBox(&b);  // not in the list: nothing
  EXPECT_EQ(ListOrder(world), (std::vector<CollisionBox*>{&a, &c}));
  world.RemoveBox(&a);  // head
  EXPECT_EQ(ListOrder(world), (std::vector<CollisionBox*>{&c}));
  world.RemoveBox(&c);  // the only one
  EXPECT_EQ(world.head, nullptr);
  EXPECT_EQ(world.tail, nullptr);
  world.AddBox(&a);
  world.AddBox(&c);
  world.RemoveBox(&c);  // tail
  EXPECT_EQ(ListOrder(world), (std::vector<CollisionBox*>{&a}));
}

TEST(CollisionBoxList, FindByBoundsAndAtPoint) {
  CCollisionWorld world;
  CollisionBox a = MakeBox(0, 2 * M), b = MakeBox(M, 3 * M);
  world.AddBox(&b);
  world.AddBox(&a);
  EXPECT_EQ(world.FindBoxAtPoint(3 * M / 2, M / 2, M / 2), &a);  // both hold it: the first
  EXPECT_EQ(world.FindBoxAtPoint(3 * M, M, M), &b);              // closed bounds
  EXPECT_EQ(world.FindBoxAtPoint(3 * M + 1, M, M), nullptr);
  const int32_t bounds[6] = {M, 3 * M, 0, M, 0, M};
  EXPECT_EQ(world.FindBoxByBounds(bounds), &b);
  const int32_t other[6] = {M, 3 * M, 0, M, 0, M + 1};
  EXPECT_EQ(world.FindBoxByBounds(other), nullptr);
}

// ---- disabled boxes ----

TEST(CollisionDisabledBoxes, NoQueryButTheFloorFindsThem) {
  CCollisionWorld world;
  CollisionBox b = MakeBox(M, 2 * M, 0, M, 0, M, 4);
  world.AddBox(&b);
  CCollisionWorld::SetBoxEnabled(&b, false);
  // Mirrored about -10000.0: -20000.0 - 0 and -20000.0 - 1.0.
  EXPECT_EQ(b.minZ, -20000 * M);
  EXPECT_EQ(b.maxZ, -20001 * M);
  EXPECT_EQ(b.minX, M);
  EXPECT_TRUE(CCollisionWorld::IsBoxDisabled(&b));
  // Disabling again does nothing.
  CCollisionWorld::SetBoxEnabled(&b, false);
  EXPECT_EQ(b.maxZ, -20001 * M);

  const Bounds inside = Q(5 * M / 4, 7 * M / 4, M / 4, 3 * M / 4, M / 4, 3 * M / 4);
  EXPECT_EQ(world.TestBox(inside.b), 0);
  int32_t d[3];
  EXPECT_EQ(world.BoxPushOut(inside.b, &d[0], &d[1], &d[2]), 0);
  BoxContact contact;
  const Bounds side = Q(3 * M / 2, 5 * M / 2, M / 4, 3 * M / 4, M / 4, 3 * M / 4);
  EXPECT_EQ(world.QueryBoxContact(-1, 0, 0, side.b, &contact), 0);
  CollisionHit hit;
  world.ProbeBoxesNegX(&hit, 3 * M, M / 2, M / 2, kNoLower);
  EXPECT_EQ(hit.kind, kHitNone);
  world.ProbeBoxesPosX(&hit, 0, M / 2, M / 2, kNoUpper);
  EXPECT_EQ(hit.kind, kHitNone);
  world.ProbeBoxesNegY(&hit, 3 * M / 2, 2 * M, M / 2, kNoLower);
  EXPECT_EQ(hit.kind, kHitNone);
  world.ProbeBoxesPosY(&hit, 3 * M / 2, -M, M / 2, kNoUpper);
  EXPECT_EQ(hit.kind, kHitNone);
  world.ProbeCeiling(&hit, 3 * M / 2, M / 2, -30000 * M, kNoUpper);
  EXPECT_EQ(hit.kind, kHitNone);
  EXPECT_EQ(world.RayCast({3 * M / 2, M / 2, 2 * M}, {3 * M / 2, M / 2, -M}, &hit), 0);
  EXPECT_EQ(world.FindBoxAtPoint(3 * M / 2, M / 2, M / 2), nullptr);
  // With no lower limit and no other floor, the floor probe meets its
  // mirrored top.
  world.ProbeFloor(&hit, 3 * M / 2, M / 2, M, kNoLower);
  EXPECT_EQ(hit.kind, kHitBox);
  EXPECT_EQ(hit.box, &b);
  EXPECT_EQ(hit.z, -20001 * M);

  // Found again where it stood.
  EXPECT_EQ(world.FindDisabledBoxAtPoint(3 * M / 2, M / 2, M / 2), &b);
  EXPECT_EQ(world.FindDisabledBoxAtPoint(3 * M / 2, M / 2, M + 1), nullptr);
  EXPECT_EQ(world.SetBoxEnabledAt(3 * M / 2, M / 2, M / 2, true), &b);
  EXPECT_EQ(b.minZ, 0);
  EXPECT_EQ(b.maxZ, M);
  EXPECT_EQ(world.TestBox(inside.b), 1);
  // Enabling an enabled box does nothing; disabling by point finds it.
  CCollisionWorld::SetBoxEnabled(&b, true);
  EXPECT_EQ(b.maxZ, M);
  EXPECT_EQ(world.SetBoxEnabledAt(3 * M / 2, M / 2, M / 2, false), &b);
  EXPECT_EQ(b.maxZ, -20001 * M);
  EXPECT_EQ(world.SetBoxEnabledAt(3 * M / 2, M / 2, M / 2, false), nullptr);
}

// ---- query counters ----

TEST(CollisionDebugFlags, CountQueriesWhileOn) {
  CCollisionWorld world;
  const Bounds q = Q(0, M, 0, M, 0, M);
  CollisionHit hit;
  world.TestBox(q.b);  // counting is off
  EXPECT_EQ(world.queryCounts[kQueryTestBox], 0u);
  world.SetDebugFlags(3);
  world.TestBox(q.b);
  world.TestBox(q.b);
  world.RayCast({0, 0, 0}, {M, 0, 0}, &hit);
  world.ProbeFloor(&hit, 0, 0, 0, kNoLower);
  world.ProbeBoxesPosY(&hit, 0, 0, 0, kNoUpper);
  EXPECT_EQ(world.queryCounts[kQueryTestBox], 2u);
  EXPECT_EQ(world.queryCounts[kQueryRayCast], 1u);
  EXPECT_EQ(world.queryCounts[kQueryProbe], 2u);
  world.SetDebugFlags(2);  // counting on, counters kept
  world.TestBox(q.b);
  EXPECT_EQ(world.queryCounts[kQueryTestBox], 3u);
  world.SetDebugFlags(1);  // cleared, counting off
  world.TestBox(q.b);
  EXPECT_EQ(world.queryCounts[kQueryTestBox], 0u);
  EXPECT_EQ(world.debugFlags, 1u);
}

}  // namespace
