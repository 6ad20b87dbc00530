/*
 * Loads a level's collision block (a vertex list, a triangle mesh and a set of axis-aligned boxes)
 * and answers the world's overlap, push-out, contact, ray and probe queries against it. Load reads
 * the block through BlockReader, which checks each section's size before reading it. PrepareMesh
 * then gives every triangle its bounds, winding and unit normal, and the boxes are threaded into a
 * doubly linked list. That list, which also takes props' boxes through AddBox and RemoveBox, is
 * kept in ascending minX so that scans can stop at the first box starting past the query;
 * UpdateBox restores the order after a box moves. A box is switched off by mirroring its z range
 * through kCollisionMirror and switched back on by mirroring it again, and all arithmetic is 16.16
 * fixed point widened to 64 bits in intermediates.
 */
#include "world/collision/collision_world.h"

#include <algorithm>
#include <climits>

#include "core/alloc.h"
#include "core/data_stream.h"

namespace {

// Sizes of the block's records in bytes.
constexpr int64_t kVertexBytes = 12;
// Three 16-bit vertex indices, three 16-bit neighbour indices and one surface byte: 6 + 6 + 1 =
// 13.
constexpr int64_t kTriangleBytes = 13;
// Six 32-bit bounds (24 bytes) and six code bytes.
constexpr int64_t kBoxBytes = 30;

// Reads of the collision block that never run past the data: the decoded
// entry's end, or the file's end for a stream read plainly.
struct BlockReader {
  CDataStream* stream;

  // Compares in 64 bits so that a count times a record size cannot wrap. A stream with neither
  // decoded data nor a reader has nothing to read.
  bool Has(int64_t bytes) const {
    if (stream->decoded) return int64_t{stream->position} + bytes <= int64_t{stream->decodedBytes};
    return stream->reader != nullptr &&
           int64_t{stream->reader->Tell()} + bytes <= int64_t{stream->reader->size};
  }
  // Counts are read only where Has(2) held.
  uint32_t U16() { return static_cast<uint32_t>(stream->ReadU16()) & 0xFFFF; }
  uint32_t U8() { return static_cast<uint32_t>(stream->ReadU8()) & 0xFF; }
  // Reinterprets the raw 32 bits as signed, so coordinates may be negative.
  int32_t S32() { return static_cast<int32_t>(stream->ReadU32()); }
};

// 16.16 product of two values held in 64 bits.
inline int64_t Mul(int64_t a, int64_t b) {
  return FixedMul64(a, b);
}

// Coordinates widened to 64 bits so that differences and fixed-point products of 32-bit values do
// not overflow.
struct Wide3 {
  int64_t x, y, z;
};

inline Wide3 Sub(const FixedVec3& a, const FixedVec3& b) {
  return {int64_t{a.x} - b.x, int64_t{a.y} - b.y, int64_t{a.z} - b.z};
}
inline Wide3 Cross(const Wide3& a, const Wide3& b) {
  return {Mul(a.y, b.z) - Mul(a.z, b.y), Mul(a.z, b.x) - Mul(a.x, b.z), Mul(a.x, b.y) - Mul(a.y, b.x)};
}
inline int64_t Dot(const Wide3& a, const Wide3& b) {
  return Mul(a.x, b.x) + Mul(a.y, b.y) + Mul(a.z, b.z);
}
inline Wide3 Widen(const FixedVec3& v) {
  return {v.x, v.y, v.z};
}

// Subtracting in unsigned arithmetic wraps instead of overflowing, and Mirror(Mirror(z)) == z, so
// disabling and enabling a box are the same step.
inline int32_t Mirror(int32_t z) {
  return static_cast<int32_t>(static_cast<uint32_t>(kCollisionMirror) - static_cast<uint32_t>(z));
}

// Outcode of a point against a box: 1 x < min x, 2 x > max x, 4 y < min y,
// 8 y > max y, 16 z < min z, 32 z > max z.
inline int OutCode(const Wide3& p, const CollisionBox& b) {
  // Comparisons are strict, so a point lying on a face gets code 0.
  return (p.x < b.minX ? 1 : 0) | (p.x > b.maxX ? 2 : 0) | (p.y < b.minY ? 4 : 0) | (p.y > b.maxY ? 8 : 0) |
         (p.z < b.minZ ? 16 : 0) | (p.z > b.maxZ ? 32 : 0);
}

// One-sided segment test against a triangle (origin o, unit direction d, end
// point p): on a hit, shortens limit and writes the hit point.
bool SegmentHitsTriangle(const CollisionTriangle& t, const FixedVec3& o, const FixedVec3& d,
                         const FixedVec3& p, int64_t* limit, FixedVec3* point) {
  // Rejects at once when both ends lie beyond the same side of the triangle's bounds.
  if ((o.x < t.minX && p.x < t.minX) || (o.x > t.maxX && p.x > t.maxX) || (o.y < t.minY && p.y < t.minY) ||
      (o.y > t.maxY && p.y > t.maxY) || (o.z < t.minZ && p.z < t.minZ) || (o.z > t.maxZ && p.z > t.maxZ)) {
    return false;
  }
  const FixedVec3& a = *t.vertices[0];
  const Wide3 e1 = Sub(*t.vertices[1], a);
  const Wide3 e2 = Sub(*t.vertices[2], a);
  const Wide3 dir = Widen(d);
  const Wide3 pv = Cross(dir, e2);
  // det is e1 · (d × e2). The barycentric weights below stay scaled by det, so no division is
  // needed until the hit distance.
  const int64_t det = Dot(e1, pv);
  // Only triangles whose normal faces the segment's start.
  if (det < 2) return false;
  const Wide3 tv = Sub(o, a);
  const int64_t u = Dot(tv, pv);
  if (u < 0 || u > det) return false;
  const Wide3 q = Cross(tv, e1);
  const int64_t w = Dot(dir, q);
  // u and w are barycentric weights times det: the ray meets the triangle only when both are
  // non-negative and u + w does not exceed det.
  if (w < 0 || u + w > det) return false;
  // Distance along the unit direction, in 16.16. For example, a dot product of 1.0 (65536) and det
  // 2.0 (131072) give 65536 * 65536 / 131072 = 32768, which is 0.5.
  const int64_t along = Dot(e2, q) * 65536 / det;
  const int64_t distance = along < 0 ? -along : along;
  // Only a hit nearer than every earlier one is kept; the shortened limit makes later triangles
  // compete with it.
  if (distance > *limit) return false;
  *limit = distance;
  point->x = static_cast<int32_t>(o.x + Mul(d.x, along));
  point->y = static_cast<int32_t>(o.y + Mul(d.y, along));
  point->z = static_cast<int32_t>(o.z + Mul(d.z, along));
  return true;
}

// Moves r onto the face plane of one axis if the crossing point lies strictly
// inside the box's other two ranges.
void ClipToFace(const Wide3& s, Wide3& r, int axis, int64_t plane, const CollisionBox& b) {
  const int64_t start[3] = {s.x, s.y, s.z};
  const int64_t end[3] = {r.x, r.y, r.z};
  const int64_t lows[3] = {b.minX, b.minY, b.minZ};
  const int64_t highs[3] = {b.maxX, b.maxY, b.maxZ};
  // Fraction of the way from s to r at which this axis meets the plane, in 16.16. Callers pass a
  // plane strictly between the two ends, so the divisor is never zero. For s.x = 0, r.x = 4.0 and
  // plane 1.0, t = 16384 (0.25).
  const int64_t t = (plane - start[axis]) * 65536 / (end[axis] - start[axis]);
  int64_t crossing[3];
  for (int i = 0; i < 3; ++i) {
    if (i == axis) {
      crossing[i] = plane;
      continue;
    }
    crossing[i] = start[i] + Mul(end[i] - start[i], t);
    // A crossing on or outside the box's other two ranges misses this face, and r is left as it
    // was.
    if (crossing[i] <= lows[i] || crossing[i] >= highs[i]) return;
  }
  r = {crossing[0], crossing[1], crossing[2]};
}

}  // namespace

// ---- mesh ----

CCollisionMesh::~CCollisionMesh() {
  Free();
}

// Counts are zeroed together with the pointers, so no query walks freed arrays.
void CCollisionMesh::Free() {
  GameFree(vertices);
  GameFree(triangles);
  vertices = nullptr;
  triangles = nullptr;
  vertexCount = 0;
  triangleCount = 0;
}

// ---- loading ----

CCollisionWorld::~CCollisionWorld() {
  Free();
}

// Also forgets the last hit, so lastTriangle and lastBox do not keep pointers into freed arrays.
void CCollisionWorld::Free() {
  mesh.Free();
  GameFree(levelBoxes);
  levelBoxes = nullptr;
  levelBoxCount = 0;
  // Boxes of props lose their list with the level's.
  head = tail = nullptr;
  lastHitKind = kHitNone;
  lastTriangle = nullptr;
  lastBox = nullptr;
}

// Starts empty and frees again on any failure, so a failed load leaves no partial block. Returns 0
// on success, -1 for a missing stream or a bad vertex section, and -2 for a bad triangle or box
// section.
int CCollisionWorld::Load(CDataStream* stream) {
  Free();
  const int result = stream != nullptr ? ReadBlock(stream) : -1;
  if (result != 0) Free();
  return result;
}

int CCollisionWorld::ReadBlock(CDataStream* stream) {
  BlockReader in{stream};
  if (!in.Has(2)) return -1;
  const int32_t vertexCount = static_cast<int32_t>(in.U16());
  if (vertexCount > 0) {
    // The size is checked before allocating, so a truncated block fails without reading past its
    // end; at most 65535 records keep the product small.
    if (!in.Has(vertexCount * kVertexBytes)) return -1;
    mesh.vertices = static_cast<FixedVec3*>(GameAlloc(sizeof(FixedVec3) * static_cast<size_t>(vertexCount)));
    if (mesh.vertices == nullptr) return -1;
    mesh.vertexCount = vertexCount;
    for (int32_t i = 0; i < vertexCount; ++i) {
      mesh.vertices[i].x = in.S32();
      mesh.vertices[i].y = in.S32();
      mesh.vertices[i].z = in.S32();
    }
  }

  if (!in.Has(2)) return -2;
  const int32_t triangleCount = static_cast<int32_t>(in.U16());
  if (triangleCount > 0) {
    if (!in.Has(triangleCount * kTriangleBytes)) return -2;
    mesh.triangles = static_cast<CollisionTriangle*>(
        GameAlloc(sizeof(CollisionTriangle) * static_cast<size_t>(triangleCount)));
    if (mesh.triangles == nullptr) return -2;
    mesh.triangleCount = triangleCount;
    for (int32_t i = 0; i < triangleCount; ++i) {
      CollisionTriangle& t = mesh.triangles[i];
      // Every triangle needs its three vertices.
      for (const FixedVec3*& v : t.vertices) {
        const uint32_t index = in.U16();
        // Indices are 1-based: 0 or anything past the vertex count fails the load, so with no
        // vertices any triangle fails.
        if (index == 0 || index > static_cast<uint32_t>(vertexCount)) return -2;
        v = &mesh.vertices[index - 1];
      }
      for (CollisionTriangle*& n : t.neighbours) {
        const uint32_t index = in.U16();
        if (index > static_cast<uint32_t>(triangleCount)) return -2;
        // Neighbour 0 means none. A neighbour may point to a triangle not read yet, since the
        // whole array is already allocated.
        n = index == 0 ? nullptr : &mesh.triangles[index - 1];
      }
      t.surface = static_cast<uint8_t>(in.U8());
    }
  }

  if (!in.Has(2)) return -2;
  const int32_t boxCount = static_cast<int32_t>(in.U16());
  if (boxCount > 0) {
    if (!in.Has(boxCount * kBoxBytes)) return -2;
    levelBoxes = static_cast<CollisionBox*>(GameAlloc(sizeof(CollisionBox) * static_cast<size_t>(boxCount)));
    if (levelBoxes == nullptr) return -2;
    levelBoxCount = boxCount;
    for (int32_t i = 0; i < boxCount; ++i) {
      CollisionBox& b = levelBoxes[i];
      b.minX = in.S32();
      b.minY = in.S32();
      b.minZ = in.S32();
      b.maxX = in.S32();
      b.maxY = in.S32();
      b.maxZ = in.S32();
      for (int32_t& code : b.codes) code = static_cast<int32_t>(in.U8());
      // The box's kind is its first code; codes 2..5 are the side faces' codes that
      // QueryBoxContact reads.
      b.kind = b.codes[0];
    }
  }

  // Bounds and normals are computed only after every triangle has all its vertices.
  PrepareMesh();
  // The block's boxes stay in its order.
  for (int32_t i = 0; i < levelBoxCount; ++i) {
    // Boxes are linked in block order without sorting, so the scans' early stops on minX rely on
    // the block already being in ascending minX.
    levelBoxes[i].previous = i > 0 ? &levelBoxes[i - 1] : nullptr;
    levelBoxes[i].next = i + 1 < levelBoxCount ? &levelBoxes[i + 1] : nullptr;
  }
  if (levelBoxCount > 0) {
    head = &levelBoxes[0];
    tail = &levelBoxes[levelBoxCount - 1];
  }
  return 0;
}

void CCollisionWorld::PrepareMesh() {
  for (int32_t i = 0; i < mesh.triangleCount; ++i) {
    CollisionTriangle& t = mesh.triangles[i];
    const FixedVec3& a = *t.vertices[0];
    const FixedVec3& b = *t.vertices[1];
    const FixedVec3& c = *t.vertices[2];
    // Per-triangle bounds let the scans reject a triangle without reading its vertices.
    t.minX = std::min({a.x, b.x, c.x});
    t.maxX = std::max({a.x, b.x, c.x});
    t.minY = std::min({a.y, b.y, c.y});
    t.maxY = std::max({a.y, b.y, c.y});
    t.minZ = std::min({a.z, b.z, c.z});
    t.maxZ = std::max({a.z, b.z, c.z});
    Wide3 n = Cross(Sub(b, a), Sub(c, a));
    // Winding is 1 when the normal's z is positive and -1 otherwise; TriangleContainsXY uses it to
    // walk the vertices clockwise from above.
    t.winding = n.z > 0 ? 1 : -1;
    // A cross product of edges longer than about 180 m passes 32 bits; halving
    // it keeps its direction.
    while (std::max({n.x < 0 ? -n.x : n.x, n.y < 0 ? -n.y : n.y, n.z < 0 ? -n.z : n.z}) >
           (int64_t{1} << 30)) {
      // Halves all three components together until the largest fits in 2^30. For example, (3*2^30,
      // 2^29, 0) needs two halvings to become (3*2^28, 2^27, 0).
      n = {n.x >> 1, n.y >> 1, n.z >> 1};
    }
    const FixedVec3 normal{static_cast<int32_t>(n.x), static_cast<int32_t>(n.y), static_cast<int32_t>(n.z)};
    // Unit normal in 16.16, which TriangleHeightAt reads.
    FixedNormalize(t.normal, normal);
  }
}

// ---- the box list ----

void CCollisionWorld::Unlink(CollisionBox* box) {
  // Mends the neighbours' links, or head and tail at the ends, then clears the box's own links so
  // that the membership tests see it as outside the list.
  if (box->previous != nullptr) {
    box->previous->next = box->next;
  } else {
    head = box->next;
  }
  if (box->next != nullptr) {
    box->next->previous = box->previous;
  } else {
    tail = box->previous;
  }
  box->previous = box->next = nullptr;
}

// After `at`, or at the head when `at` is null.
void CCollisionWorld::InsertAfter(CollisionBox* at, CollisionBox* box) {
  box->previous = at;
  // With `at` null, the box becomes the new head, ahead of the old one.
  box->next = at != nullptr ? at->next : head;
  if (box->next != nullptr) {
    box->next->previous = box;
  } else {
    tail = box;
  }
  if (at != nullptr) {
    at->next = box;
  } else {
    head = box;
  }
}

// Before `at`, or at the tail when `at` is null.
void CCollisionWorld::InsertBefore(CollisionBox* at, CollisionBox* box) {
  // Inserting after the tail (when `at` is null) appends; otherwise inserting after `at`'s
  // predecessor puts the box just before `at`.
  InsertAfter(at != nullptr ? at->previous : tail, box);
}

void CCollisionWorld::AddBox(CollisionBox* box) {
  // A box already in the list is left where it is.
  if (box == nullptr || box == head || box->previous != nullptr) return;
  box->previous = nullptr;
  box->next = head;
  if (head == nullptr) {
    tail = box;
  } else {
    head->previous = box;
  }
  head = box;
  // Pushed at the head first; UpdateBox then walks it forward to its minX place.
  UpdateBox(box);
}

void CCollisionWorld::RemoveBox(CollisionBox* box) {
  // Uses the same membership test as AddBox: a box that is neither the head nor has a predecessor
  // is not in the list and is ignored.
  if (box == nullptr || (box != head && box->previous == nullptr)) return;
  Unlink(box);
}

// Restores ascending minX after this box's minX changed. The box moves back past larger minX and
// returns -1, moves forward past smaller minX and returns 1, or stays and returns 0; an equal minX
// never moves it.
int CCollisionWorld::UpdateBox(CollisionBox* box) {
  CollisionBox* at = box->previous;
  bool moved = false;
  while (at != nullptr && box->minX < at->minX) {
    at = at->previous;
    moved = true;
  }
  if (moved) {
    Unlink(box);
    // For example, with the list 0, 5, box (whose minX is now 3), the walk passes 5 and stops at
    // 0, and the box goes between them: 0, 3, 5.
    InsertAfter(at, box);
    return -1;
  }
  at = box->next;
  while (at != nullptr && box->minX > at->minX) {
    at = at->next;
    moved = true;
  }
  if (moved) {
    Unlink(box);
    // `at` is the first box whose minX is not below the box's, or null to append at the tail.
    InsertBefore(at, box);
    return 1;
  }
  return 0;
}

CollisionBox* CCollisionWorld::FindBoxAtPoint(int32_t x, int32_t y, int32_t z) const {
  // Stops at the first box starting past x, since every later box starts further right; bounds are
  // inclusive.
  for (CollisionBox* b = head; b != nullptr && b->minX <= x; b = b->next) {
    if (!IsBoxDisabled(b) && x <= b->maxX && y >= b->minY && y <= b->maxY && z >= b->minZ && z <= b->maxZ) {
      return b;
    }
  }
  return nullptr;
}

CollisionBox* CCollisionWorld::FindBoxByBounds(const int32_t bounds[6]) const {
  // Scans the whole list and matches disabled boxes too, but by their mirrored z bounds.
  for (CollisionBox* b = head; b != nullptr; b = b->next) {
    if (b->minX == bounds[kBoundMinX] && b->maxX == bounds[kBoundMaxX] && b->minY == bounds[kBoundMinY] &&
        b->maxY == bounds[kBoundMaxY] && b->minZ == bounds[kBoundMinZ] && b->maxZ == bounds[kBoundMaxZ]) {
      return b;
    }
  }
  return nullptr;
}

CollisionBox* CCollisionWorld::FindDisabledBoxAtPoint(int32_t x, int32_t y, int32_t z) const {
  for (CollisionBox* b = head; b != nullptr && b->minX <= x; b = b->next) {
    if (!IsBoxDisabled(b) || x > b->maxX || y < b->minY || y > b->maxY) continue;
    // Disabled boxes hold mirrored z, so mirroring back compares z with the box's enabled range.
    if (z >= Mirror(b->minZ) && z <= Mirror(b->maxZ)) return b;
  }
  return nullptr;
}

void CCollisionWorld::SetBoxEnabled(CollisionBox* box, bool on) {
  // Acts only when the box's state differs from the one asked for. Mirroring changes only z, so
  // the list's minX order stays valid.
  if (box == nullptr || IsBoxDisabled(box) != on) return;
  box->minZ = Mirror(box->minZ);
  box->maxZ = Mirror(box->maxZ);
}

CollisionBox* CCollisionWorld::SetBoxEnabledAt(int32_t x, int32_t y, int32_t z, bool on) {
  // Enabling searches among disabled boxes and disabling among enabled ones; returns the box
  // changed, or null when none covers the point.
  CollisionBox* box = on ? FindDisabledBoxAtPoint(x, y, z) : FindBoxAtPoint(x, y, z);
  SetBoxEnabled(box, on);
  return box;
}

void CCollisionWorld::SetDebugFlags(uint32_t bits) {
  debugFlags = bits;
  // Bit 1 also zeroes the query counters.
  if (bits & 1) {
    for (uint32_t& n : queryCounts) n = 0;
  }
}

// ---- overlap, push-out, contact ----

int CCollisionWorld::TestBox(const int32_t bounds[6]) {
  Count(kQueryTestBox);
  // Clears the last hit first, so a miss leaves no stale box or triangle behind.
  lastHitKind = kHitNone;
  lastTriangle = nullptr;
  lastBox = nullptr;
  // Boxes are tried before triangles, and the first overlap found ends the test.
  for (CollisionBox* b = head; b != nullptr && b->minX <= bounds[kBoundMaxX]; b = b->next) {
    if (!IsBoxDisabled(b) && BoxOverlaps(*b, bounds)) {
      lastHitKind = kHitBox;
      lastBox = b;
      return 1;
    }
  }
  for (int32_t i = 0; i < mesh.triangleCount; ++i) {
    const CollisionTriangle& t = mesh.triangles[i];
    // The break relies on the triangles being stored in ascending minX; nothing here sorts them.
    if (t.minX > bounds[kBoundMaxX]) break;
    if (t.maxX < bounds[kBoundMinX] || t.minY > bounds[kBoundMaxY] || t.maxY < bounds[kBoundMinY] ||
        t.minZ > bounds[kBoundMaxZ] || t.maxZ < bounds[kBoundMinZ]) {
      continue;
    }
    if (TriangleBoxOverlap(t, bounds)) {
      lastHitKind = kHitTriangle;
      lastTriangle = &t;
      return 1;
    }
  }
  return 0;
}

bool CCollisionWorld::TriangleBoxOverlap(const CollisionTriangle& triangle, const int32_t bounds[6]) {
  // Moves into the box's frame: the triangle is taken relative to the box centre, and the box is
  // kept as half extents, with halves truncated toward zero.
  const int64_t centre[3] = {(int64_t{bounds[kBoundMinX]} + bounds[kBoundMaxX]) / 2,
                             (int64_t{bounds[kBoundMinY]} + bounds[kBoundMaxY]) / 2,
                             (int64_t{bounds[kBoundMinZ]} + bounds[kBoundMaxZ]) / 2};
  const int64_t half[3] = {(int64_t{bounds[kBoundMaxX]} - bounds[kBoundMinX]) / 2,
                           (int64_t{bounds[kBoundMaxY]} - bounds[kBoundMinY]) / 2,
                           (int64_t{bounds[kBoundMaxZ]} - bounds[kBoundMinZ]) / 2};
  int64_t v[3][3];
  for (int k = 0; k < 3; ++k) {
    const FixedVec3& p = *triangle.vertices[k];
    v[k][0] = p.x - centre[0];
    v[k][1] = p.y - centre[1];
    v[k][2] = p.z - centre[2];
  }
  int64_t e[3][3];
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 3; ++i) e[k][i] = v[(k + 1) % 3][i] - v[k][i];
  }
  // The nine axes: each edge crossed with x, y and z. Edge k runs from vertex
  // k to vertex k + 1, which project alike, so the edge's start and the
  // vertex opposite it are projected.
  for (int k = 0; k < 3; ++k) {
    const int64_t* edge = e[k];
    const int64_t* p = v[k];
    const int64_t* q = v[(k + 2) % 3];
    // Separating axis test: any axis on which the triangle's projected range misses the box's
    // projected radius proves there is no overlap.
    for (int axis = 0; axis < 3; ++axis) {
      // The axis is (unit axis) x edge; i and j are the two other components.
      const int i = (axis + 1) % 3;
      const int j = (axis + 2) % 3;
      const int64_t p0 = Mul(edge[i], p[j]) - Mul(edge[j], p[i]);
      const int64_t p1 = Mul(edge[i], q[j]) - Mul(edge[j], q[i]);
      const int64_t ai = edge[i] < 0 ? -edge[i] : edge[i];
      const int64_t aj = edge[j] < 0 ? -edge[j] : edge[j];
      // The box's projection radius on this axis. For example, an edge along x (2.0, 0, 0) with
      // axis z gives i = x and j = y, so the radius is 2 * half[y].
      const int64_t radius = Mul(aj, half[i]) + Mul(ai, half[j]);
      if (std::min(p0, p1) > radius || std::max(p0, p1) < -radius) return false;
    }
  }
  // The box's own axes.
  for (int i = 0; i < 3; ++i) {
    const int64_t lo = std::min({v[0][i], v[1][i], v[2][i]});
    const int64_t hi = std::max({v[0][i], v[1][i], v[2][i]});
    // The triangle's bounds against the box's half extents, one axis at a time.
    if (lo > half[i] || hi < -half[i]) return false;
  }
  // The triangle's plane.
  const Wide3 normal = Cross({e[0][0], e[0][1], e[0][2]}, {e[1][0], e[1][1], e[1][2]});
  const int64_t n[3] = {normal.x, normal.y, normal.z};
  int64_t nearest = 0;
  int64_t farthest = 0;
  for (int i = 0; i < 3; ++i) {
    // Picks the box corner least along the normal. nearest and farthest are the signed plane
    // distances of that corner and the opposite corner, and the box meets the plane when they
    // differ in sign or one is zero.
    const int64_t nearCorner = n[i] <= 0 ? half[i] : -half[i];
    nearest += Mul(n[i], nearCorner - v[0][i]);
    farthest += Mul(n[i], -nearCorner - v[0][i]);
  }
  return nearest <= 0 && farthest >= 0;
}

// Combines every overlapping enabled box's push into one move. Each box votes on every axis for
// the shorter way out (a tie goes negative), and each direction keeps its largest vote.
int CCollisionWorld::BoxPushOut(const int32_t bounds[6], int32_t* dx, int32_t* dy, int32_t* dz) {
  Count(kQueryPushOut);
  int64_t toward[3] = {0, 0, 0};  // largest vote for the positive side
  int64_t away[3] = {0, 0, 0};    // largest vote for the negative side, as a distance
  int found = 0;
  for (CollisionBox* b = head; b != nullptr && b->minX <= bounds[kBoundMaxX]; b = b->next) {
    if (IsBoxDisabled(b) || !BoxOverlaps(*b, bounds)) continue;
    found = 1;
    const int64_t lows[3] = {b->minX, b->minY, b->minZ};
    const int64_t highs[3] = {b->maxX, b->maxY, b->maxZ};
    for (int i = 0; i < 3; ++i) {
      // The +1 leaves one unit of gap. For bounds x 0..10 and a box x 8..20, positive is 21 and
      // negative is 3, so dx = -3 and the bounds move to -3..7, clear of 8.
      const int64_t positive = highs[i] - bounds[2 * i] + 1;
      const int64_t negative = bounds[2 * i + 1] - lows[i] + 1;
      if (positive >= negative) {
        away[i] = std::max(away[i], negative);
      } else {
        toward[i] = std::max(toward[i], positive);
      }
    }
  }
  *dx = static_cast<int32_t>(toward[0] - away[0]);
  *dy = static_cast<int32_t>(toward[1] - away[1]);
  *dz = static_cast<int32_t>(toward[2] - away[2]);
  // With no overlap all three deltas are 0 and 0 is returned; opposing votes on one axis subtract.
  return found;
}

int CCollisionWorld::QueryBoxContact(int32_t dirX, int32_t dirY, int32_t dirZ, const int32_t bounds[6],
                                     BoxContact* out) {
  Count(kQueryContact);
  const int32_t dir[3] = {dirX, dirY, dirZ};
  int32_t point[3];
  for (int i = 0; i < 3; ++i) {
    const int32_t lo = bounds[2 * i];
    const int32_t hi = bounds[2 * i + 1];
    // The start point is the bounds' leading face on each moving axis, or the centre where the
    // direction is 0.
    point[i] = dir[i] > 0 ? hi : dir[i] < 0 ? lo : static_cast<int32_t>((int64_t{lo} + hi) / 2);
  }
  int32_t normal[3] = {0, 0, 0};
  out->hit = 0;
  out->box = nullptr;
  for (CollisionBox* b = head; b != nullptr && b->minX <= bounds[kBoundMaxX]; b = b->next) {
    if (IsBoxDisabled(b) || !BoxOverlaps(*b, bounds)) continue;
    // Only boxes whose first code is 4, 6 or 12 give contact.
    if (b->codes[0] != 4 && b->codes[0] != 6 && b->codes[0] != 12) continue;
    const int32_t lows[3] = {b->minX, b->minY, b->minZ};
    const int32_t highs[3] = {b->maxX, b->maxY, b->maxZ};
    // Faces coded 7 give no contact; the top and bottom have no such code.
    const bool lowOpen[3] = {b->codes[2] != 7, b->codes[4] != 7, true};
    const bool highOpen[3] = {b->codes[3] != 7, b->codes[5] != 7, true};
    bool touched = false;
    for (int i = 0; i < 3; ++i) {
      // A low face lying inside the bounds is touched when the motion is not away from it: the
      // point is pulled back to the face and the normal gains -1.0. For example, moving +x with
      // bounds x 0..10 against a box starting at 8 gives x 8 and normal x -1.0.
      if (dir[i] >= 0 && lowOpen[i] && lows[i] > bounds[2 * i]) {
        point[i] = std::min(point[i], lows[i]);
        normal[i] -= kFixedOne;
        touched = true;
      }
      if (dir[i] <= 0 && highOpen[i] && highs[i] < bounds[2 * i + 1]) {
        point[i] = std::max(point[i], highs[i]);
        // Normals add up across boxes and faces without normalising, so two touched faces on one
        // axis give 2.0 in size. The box reported is the last one touched.
        normal[i] += kFixedOne;
        touched = true;
      }
    }
    if (touched) {
      out->hit = 1;
      out->box = b;
    }
  }
  out->x = point[0];
  out->y = point[1];
  out->z = point[2];
  out->normalX = normal[0];
  out->normalY = normal[1];
  out->normalZ = normal[2];
  return out->hit;
}

// ---- segments ----

bool CCollisionWorld::SegmentTouchesBox(const FixedVec3& start, const FixedVec3& end,
                                        const CollisionBox& box) {
  Wide3 s = Widen(start);
  Wide3 e = Widen(end);
  // Cohen-Sutherland outcodes: a shared outside bit means both ends lie beyond the same face, and
  // an end with code 0 is inside.
  int startCode = OutCode(s, box);
  int endCode = OutCode(e, box);
  if (startCode & endCode) return false;
  if (startCode == 0 || endCode == 0) return true;
  bool lastShared = false;
  auto apart = [](int64_t d) { return d >= 2 || d <= -2; };
  // Bisects until the ends are within one unit on every axis. A midpoint inside decides at once,
  // and the half whose ends share an outside bit is dropped.
  while (apart(e.x - s.x) || apart(e.y - s.y) || apart(e.z - s.z)) {
    const Wide3 mid{s.x + (e.x - s.x) / 2, s.y + (e.y - s.y) / 2, s.z + (e.z - s.z) / 2};
    const int midCode = OutCode(mid, box);
    if (midCode == 0) return true;
    if ((midCode & startCode) && (midCode & endCode)) return false;
    lastShared = (midCode & startCode) != 0;
    if (!lastShared) {
      e = mid;
      endCode = midCode;
    } else {
      s = mid;
      startCode = midCode;
    }
  }
  // When bisection runs out undecided, the answer is whether the last step kept the start half.
  return !lastShared;
}

bool CCollisionWorld::ClipSegmentToBox(const FixedVec3& start, const FixedVec3& end, const CollisionBox& box,
                                       FixedVec3* result) {
  if (!SegmentTouchesBox(start, end, box)) return false;
  // A start strictly inside the box is its own entry point.
  if (start.x > box.minX && start.x < box.maxX && start.y > box.minY && start.y < box.maxY &&
      start.z > box.minZ && start.z < box.maxZ) {
    *result = start;
    return true;
  }
  const Wide3 s = Widen(start);
  Wide3 r = Widen(end);
  // x faces, then y, then z, each with the segment shortened so far.
  if (box.minX > s.x && box.minX < r.x) {
    // Each face is used only when its plane lies strictly between the start and the end so far.
    // For example, from (0, 5.0, 5.0) to (10.0, 5.0, 5.0) against x 4.0..8.0 with y and z 0..10.0,
    // the x face gives t = 0.4 and the end (4.0, 5.0, 5.0).
    ClipToFace(s, r, 0, box.minX, box);
  } else if (box.maxX < s.x && box.maxX > r.x) {
    ClipToFace(s, r, 0, box.maxX, box);
  }
  if (box.minY > s.y && box.minY < r.y) {
    ClipToFace(s, r, 1, box.minY, box);
  } else if (box.maxY < s.y && box.maxY > r.y) {
    ClipToFace(s, r, 1, box.maxY, box);
  }
  if (box.minZ > s.z && box.minZ < r.z) {
    ClipToFace(s, r, 2, box.minZ, box);
  } else if (box.maxZ < s.z && box.maxZ > r.z) {
    ClipToFace(s, r, 2, box.maxZ, box);
  }
  *result = {static_cast<int32_t>(r.x), static_cast<int32_t>(r.y), static_cast<int32_t>(r.z)};
  return true;
}

int CCollisionWorld::RayCast(const FixedVec3& from, const FixedVec3& to, CollisionHit* hit) {
  Count(kQueryRayCast);
  *hit = {to.x, to.y, to.z, kHitNone, nullptr, nullptr};
  // end shrinks with each hit, so every later box and triangle is tested against the segment only
  // up to the nearest hit so far.
  FixedVec3 end = to;
  for (CollisionBox* b = head; b != nullptr; b = b->next) {
    if (IsBoxDisabled(b)) continue;
    FixedVec3 entry;
    // Each box the shortened segment still reaches moves end to its entry point, so the box
    // recorded last is the one whose entry ended the segment.
    if (ClipSegmentToBox(from, end, *b, &entry)) {
      end = entry;
      hit->kind = kHitBox;
      hit->box = b;
    }
  }
  const FixedVec3 direction{static_cast<int32_t>(int64_t{end.x} - from.x),
                            static_cast<int32_t>(int64_t{end.y} - from.y),
                            static_cast<int32_t>(int64_t{end.z} - from.z)};
  FixedVec3 unit;
  // Triangles are tested along the unit direction up to the box-shortened length; a zero-length
  // segment skips them.
  const int32_t length = FixedNormalize(unit, direction);
  if (length > 0) {
    int64_t limit = length;
    for (int32_t i = 0; i < mesh.triangleCount; ++i) {
      FixedVec3 point;
      // Only front-facing triangles count, and limit carries the nearest distance from one
      // triangle to the next.
      if (SegmentHitsTriangle(mesh.triangles[i], from, unit, end, &limit, &point)) {
        end = point;
        hit->kind = kHitTriangle;
        hit->triangle = &mesh.triangles[i];
      }
    }
  }
  hit->x = end.x;
  hit->y = end.y;
  hit->z = end.z;
  return hit->kind != kHitNone ? 1 : 0;
}

// ---- probes ----
// A probe's hit starts at the probed point with no kind; a found face sets
// the one coordinate it was probed along.

namespace {

inline void StartProbe(CollisionHit* hit, int32_t x, int32_t y, int32_t z) {
  *hit = {x, y, z, kHitNone, nullptr, nullptr};
}

// Sets only the probed coordinate; the other two stay at the probed point.
inline void HitBox(CollisionHit* hit, int32_t* coordinate, int32_t value, CollisionBox* box) {
  *coordinate = value;
  hit->kind = kHitBox;
  hit->box = box;
}

}  // namespace

void CCollisionWorld::ProbeBoxesNegX(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit) {
  Count(kQueryProbe);
  StartProbe(hit, x, y, z);
  // Finds the nearest face at or below x along -x that lies above limit, since each hit raises
  // limit. For example, x = 10, limit 0 and faces at 3 and 7 end at 7.
  for (CollisionBox* b = head; b != nullptr && b->minX <= x; b = b->next) {
    if (IsBoxDisabled(b) || y < b->minY || y > b->maxY || z < b->minZ || z > b->maxZ) continue;
    if (b->maxX <= x && b->maxX > limit) {
      limit = b->maxX;
      HitBox(hit, &hit->x, limit, b);
    }
  }
}

void CCollisionWorld::ProbeBoxesPosX(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit) {
  Count(kQueryProbe);
  StartProbe(hit, x, y, z);
  // With the list in ascending minX, the first box at or past x is the nearest; its minX becomes
  // limit, which ends the loop.
  for (CollisionBox* b = head; b != nullptr && b->minX < limit; b = b->next) {
    if (IsBoxDisabled(b) || y < b->minY || y > b->maxY || z < b->minZ || z > b->maxZ) continue;
    if (b->minX >= x) {
      limit = b->minX;
      HitBox(hit, &hit->x, limit, b);
    }
  }
}

void CCollisionWorld::ProbeBoxesNegY(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit) {
  Count(kQueryProbe);
  StartProbe(hit, x, y, z);
  // The y probes consider only boxes spanning x. This one finds the nearest top at or below y that
  // lies above limit.
  for (CollisionBox* b = head; b != nullptr && b->minX <= x; b = b->next) {
    if (IsBoxDisabled(b) || x > b->maxX || z < b->minZ || z > b->maxZ) continue;
    if (b->maxY <= y && b->maxY > limit) {
      limit = b->maxY;
      HitBox(hit, &hit->y, limit, b);
    }
  }
}

void CCollisionWorld::ProbeBoxesPosY(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit) {
  Count(kQueryProbe);
  StartProbe(hit, x, y, z);
  // Finds the nearest bottom at or above y that lies below limit.
  for (CollisionBox* b = head; b != nullptr && b->minX <= x; b = b->next) {
    if (IsBoxDisabled(b) || x > b->maxX || z < b->minZ || z > b->maxZ) continue;
    if (b->minY >= y && b->minY < limit) {
      limit = b->minY;
      HitBox(hit, &hit->y, limit, b);
    }
  }
}

void CCollisionWorld::ProbeFloor(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit) {
  Count(kQueryProbe);
  StartProbe(hit, x, y, z);
  // Disabled boxes count here too: their mirrored tops lie below -10000.0.
  for (CollisionBox* b = head; b != nullptr && b->minX <= x; b = b->next) {
    if (x > b->maxX || y < b->minY || y > b->maxY) continue;
    // The highest top at or below z that lies above limit wins; limit rises with each hit and then
    // bounds the triangles.
    if (b->maxZ <= z && b->maxZ > limit) {
      limit = b->maxZ;
      HitBox(hit, &hit->z, limit, b);
    }
  }
  for (int32_t i = 0; i < mesh.triangleCount; ++i) {
    const CollisionTriangle& t = mesh.triangles[i];
    if (t.minX > x) break;
    if (x > t.maxX || y < t.minY || y > t.maxY || t.minZ > z || t.maxZ <= limit) continue;
    const int32_t h = TriangleHeightAt(t, x, y);
    // The first triangle in array order whose height lies in (limit, z] ends the probe, replacing
    // any box hit.
    if (h > limit && h <= z) {
      hit->z = h;
      hit->kind = kHitTriangle;
      hit->triangle = &t;
      return;
    }
  }
}

void CCollisionWorld::ProbeCeiling(CollisionHit* hit, int32_t x, int32_t y, int32_t z, int32_t limit) {
  Count(kQueryProbe);
  StartProbe(hit, x, y, z);
  for (CollisionBox* b = head; b != nullptr && b->minX <= x; b = b->next) {
    if (IsBoxDisabled(b) || x > b->maxX || y < b->minY || y > b->maxY) continue;
    if (b->minZ >= z && b->minZ < limit) {
      limit = b->minZ;
      HitBox(hit, &hit->z, limit, b);
    }
  }
  for (int32_t i = 0; i < mesh.triangleCount; ++i) {
    const CollisionTriangle& t = mesh.triangles[i];
    if (t.minX > x) break;
    if (x > t.maxX || y < t.minY || y > t.maxY || t.minZ >= limit || t.maxZ < z) continue;
    const int32_t h = TriangleHeightAt(t, x, y);
    // The mirror of the floor probe: the first triangle whose height lies in [z, limit) ends it.
    if (h >= z && h < limit) {
      hit->z = h;
      hit->kind = kHitTriangle;
      hit->triangle = &t;
      return;
    }
  }
}

int32_t CCollisionWorld::TriangleHeightAt(const CollisionTriangle& triangle, int32_t x, int32_t y) {
  // Returns INT32_MIN when (x, y) lies outside the triangle seen from above.
  if (!TriangleContainsXY(triangle, x, y)) return INT32_MIN;
  const FixedVec3& a = *triangle.vertices[0];
  const FixedVec3& n = triangle.normal;
  // A vertical triangle has no single height at a point, so its first vertex's z is returned.
  if (n.z == 0) return a.z;
  const int64_t rise = Mul(n.x, int64_t{a.x} - x) + Mul(n.y, int64_t{a.y} - y);
  // Solves n · (p - a) = 0 for z. For example, normal (0.6, 0, 0.8), a at the origin and x = 1.0
  // give a rise of -0.6 and z = -0.6 / 0.8 = -0.75.
  return static_cast<int32_t>(a.z + rise * 65536 / n.z);
}

bool CCollisionWorld::TriangleContainsXY(const CollisionTriangle& triangle, int32_t x, int32_t y) {
  // Walked clockwise seen from above; points on an edge are inside.
  const FixedVec3* order[3] = {triangle.vertices[0], triangle.vertices[1], triangle.vertices[2]};
  // Winding 1 means the stored order runs counterclockwise from above, so swapping the last two
  // vertices makes the walk clockwise.
  if (triangle.winding == 1) std::swap(order[1], order[2]);
  for (int k = 0; k < 3; ++k) {
    const FixedVec3& p = *order[k];
    const FixedVec3& q = *order[(k + 1) % 3];
    // A 2D cross product per edge: a point strictly on the outer side of any edge fails, so points
    // on an edge pass.
    if (Mul(int64_t{p.y} - q.y, int64_t{x} - p.x) > Mul(int64_t{p.x} - q.x, int64_t{y} - p.y)) return false;
  }
  return true;
}
