// The level's collision geometry: a static triangle mesh read from the
// level's collision block, and a list of axis-aligned boxes (from the block
// and from props, blocks and static props while the level runs), kept in
// ascending order of min x. Everything is 16.16 fixed point, z up.
#pragma once

#include <cstdint>

#include "world/collision/fixed_vector.h"

class CDataStream;

// The word 0xD8F00000: -10000.0, below which a box's top marks it disabled.
constexpr int32_t kCollisionDisabledTop = static_cast<int32_t>(0xD8F00000u);
// Disabling mirrors a box's z range about -10000.0: z becomes -20000.0 - z.
constexpr int32_t kCollisionMirror = -20000 * 65536;

struct CollisionTriangle {
  const FixedVec3* vertices[3];      // a, b, c
  CollisionTriangle* neighbours[3];  // edge neighbours as the level gives them; null none
  uint8_t surface;
  int32_t minX, maxX, minY, maxY, minZ, maxZ;
  int32_t winding;   // +1 counter-clockwise seen from above, else -1
  FixedVec3 normal;  // unit; zero for a degenerate triangle
};

// Also filled and registered by props, moving blocks and static props, which
// own their boxes.
struct CollisionBox {
  int32_t kind;                                // level boxes: their top code
  int32_t minX, maxX, minY, maxY, minZ, maxZ;  // inclusive
  CollisionBox* previous;
  CollisionBox* next;
  // 0 the top (gates the contact query), 1 stored only, 2-5 the min-x, max-x,
  // min-y and max-y faces (7: that face gives no contact).
  int32_t codes[6];
};

// Kinds of a hit.
enum CollisionHitKind : int32_t { kHitNone = 0, kHitTriangle = 1, kHitBox = 2 };

struct CollisionHit {
  int32_t x, y, z;
  int32_t kind;
  const CollisionTriangle* triangle;
  CollisionBox* box;
};

struct BoxContact {
  int32_t hit;
  CollisionBox* box;
  int32_t x, y, z;                    // contact point
  int32_t normalX, normalY, normalZ;  // +-65536 per touching face
};

// The triangles and their vertices; owns both arrays.
class CCollisionMesh {
 public:
  CCollisionMesh() = default;
  virtual ~CCollisionMesh();
  CCollisionMesh(const CCollisionMesh&) = delete;
  CCollisionMesh& operator=(const CCollisionMesh&) = delete;
  void Free();

  int32_t vertexCount = 0;
  FixedVec3* vertices = nullptr;
  int32_t triangleCount = 0;
  CollisionTriangle* triangles = nullptr;
};

// Bounds arrays passed to the queries: min x, max x, min y, max y, min z, max z.
enum BoundsIndex { kBoundMinX, kBoundMaxX, kBoundMinY, kBoundMaxY, kBoundMinZ, kBoundMaxZ };

// The closed overlap of a box and a bounds array.
inline bool BoxOverlaps(const CollisionBox& b, const int32_t* q) {
  return b.minX <= q[kBoundMaxX] && b.maxX >= q[kBoundMinX] && b.minY <= q[kBoundMaxY] &&
         b.maxY >= q[kBoundMinY] && b.minZ <= q[kBoundMaxZ] && b.maxZ >= q[kBoundMinZ];
}

// What the query counters count while counting is on.
enum CollisionQuery { kQueryTestBox, kQueryPushOut, kQueryContact, kQueryRayCast, kQueryProbe, kQueryKinds };

class CCollisionWorld {
 public:
  CCollisionWorld() = default;
  ~CCollisionWorld();
  CCollisionWorld(const CCollisionWorld&) = delete;
  CCollisionWorld& operator=(const CCollisionWorld&) = delete;

  // Reads the collision block at the stream's position: 0, -1 when the
  // vertices cannot be allocated or are cut short, -2 when the triangles or
  // boxes cannot be allocated, are cut short, or a triangle names a vertex
  // that does not exist (or a neighbour past the triangle count). A failed
  // load leaves the world empty.
  int Load(CDataStream* stream);
  // Frees the mesh and the level's boxes; the box list becomes empty.
  void Free();

  // --- the box list (the caller owns the boxes it passes) ---
  void AddBox(CollisionBox* box);
  void RemoveBox(CollisionBox* box);
  // After a box's min x changed: -1 moved toward the head, +1 toward the
  // tail, 0 stayed.
  int UpdateBox(CollisionBox* box);
  CollisionBox* FindBoxAtPoint(int32_t x, int32_t y, int32_t z) const;
  CollisionBox* FindBoxByBounds(const int32_t bounds[6]) const;
  CollisionBox* FindDisabledBoxAtPoint(int32_t x, int32_t y, int32_t z) const;
  static void SetBoxEnabled(CollisionBox* box, bool on);
  static bool IsBoxDisabled(const CollisionBox* box) { return box->maxZ < kCollisionDisabledTop; }
  CollisionBox* SetBoxEnabledAt(int32_t x, int32_t y, int32_t z, bool on);

  // --- queries ---
  // 1 if an enabled box or a triangle overlaps the closed box; the last hit
  // fields tell which.
  int TestBox(const int32_t bounds[6]);
  int BoxPushOut(const int32_t bounds[6], int32_t* dx, int32_t* dy, int32_t* dz);
  int QueryBoxContact(int32_t dirX, int32_t dirY, int32_t dirZ, const int32_t bounds[6], BoxContact* out);
  int RayCast(const FixedVec3& from, const FixedVec3& to, CollisionHit* hit);
  void ProbeBoxesNegX(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit);
  void ProbeBoxesPosX(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit);
  void ProbeBoxesNegY(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit);
  void ProbeBoxesPosY(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit);
  void ProbeFloor(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit);
  void ProbeCeiling(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit);

  // Separating-axis test of a triangle against a closed box.
  static bool TriangleBoxOverlap(const CollisionTriangle& triangle, const int32_t bounds[6]);
  // Height of the triangle's plane at (x, y), or INT32_MIN outside it.
  static int32_t TriangleHeightAt(const CollisionTriangle& triangle, int32_t x, int32_t y);
  static bool TriangleContainsXY(const CollisionTriangle& triangle, int32_t x, int32_t y);
  static bool SegmentTouchesBox(const FixedVec3& start, const FixedVec3& end, const CollisionBox& box);
  static bool ClipSegmentToBox(const FixedVec3& start, const FixedVec3& end, const CollisionBox& box,
                               FixedVec3* result);

  // Bit 0 clears the query counters, bit 1 turns counting on.
  void SetDebugFlags(uint32_t bits);

  CCollisionMesh mesh;
  CollisionBox* head = nullptr;
  CollisionBox* tail = nullptr;
  CollisionBox* levelBoxes = nullptr;  // the block's boxes, owned
  int32_t levelBoxCount = 0;

  // The last TestBox.
  int32_t lastHitKind = kHitNone;
  const CollisionTriangle* lastTriangle = nullptr;
  CollisionBox* lastBox = nullptr;

  uint32_t debugFlags = 0;
  uint32_t queryCounts[kQueryKinds] = {};

 private:
  void Count(CollisionQuery query) {
    if (debugFlags & 2) ++queryCounts[query];
  }
  void Unlink(CollisionBox* box);
  void InsertAfter(CollisionBox* at, CollisionBox* box);
  void InsertBefore(CollisionBox* at, CollisionBox* box);
  int ReadBlock(CDataStream* stream);
  void PrepareMesh();
};
