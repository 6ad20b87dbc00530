// The level's collision block from arbitrary bytes, read from a decoded entry
// as the level set-up reads it: the load succeeds or fails with its code and
// an empty world, and a loaded world answers queries over its own geometry.
#include <cstdint>
#include <cstring>

#include "core/data_stream.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"

namespace {

constexpr int32_t M = 65536;

const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    tools::CollisionBlockSpec spec;
    spec.AddFloor(0, 0, 4 * M, 4 * M, 0);
    spec.AddTriangle({M, 0, 0}, {2 * M, 0, M}, {2 * M, 2 * M, 2 * M}, 3);
    spec.AddBox(M, M, 0, 2 * M, 2 * M, M, 4);
    spec.AddBox(3 * M, 0, 0, 5 * M, M, 3 * M, 12);
    spec.SortAsStored();
    return tools::BuildCollisionBlock(spec);
  }();
  return seed;
}

void Query(CCollisionWorld& world) {
  CollisionHit hit;
  BoxContact contact;
  int32_t d[3];
  for (int32_t i = 0; i < world.mesh.vertexCount && i < 8; ++i) {
    const FixedVec3& v = world.mesh.vertices[i];
    const int32_t bounds[6] = {v.x - M, v.x + M, v.y - M, v.y + M, v.z - M, v.z + M};
    world.TestBox(bounds);
    world.BoxPushOut(bounds, &d[0], &d[1], &d[2]);
    world.QueryBoxContact(i - 4, 1, -1, bounds, &contact);
    world.ProbeFloor(&hit, v.x, v.y, v.z + M, INT32_MIN);
    world.ProbeCeiling(&hit, v.x, v.y, v.z - M, INT32_MAX);
    world.ProbeBoxesNegX(&hit, v.x, v.y, v.z, INT32_MIN);
    world.ProbeBoxesPosY(&hit, v.x, v.y, v.z, INT32_MAX);
    world.RayCast({v.x, v.y, v.z + 3 * M}, {v.x + M, v.y - M, v.z - 3 * M}, &hit);
  }
  for (int32_t i = 0; i < world.levelBoxCount && i < 8; ++i) {
    CollisionBox& b = world.levelBoxes[i];
    CCollisionWorld::SetBoxEnabled(&b, false);
    world.ProbeFloor(&hit, b.minX, b.minY, b.minZ, INT32_MIN);
    world.SetBoxEnabledAt(b.minX, b.minY, b.maxZ, true);
    world.RayCast({b.minX, b.minY, b.maxZ}, {b.maxX, b.maxY, b.minZ}, &hit);
  }
}

}  // namespace

KARVESSA_FUZZ_TARGET(collision_fuzz) {
  const tools::Bytes block = fuzz::MakeInput(data, size, Seed());
  // The block stands where a decoded level entry would.
  size_t n = 0;
  CDataStream* stream = fuzz::DecodedStream(block, &n);
  if (stream == nullptr) return 0;
  CCollisionWorld world;
  const int result = world.Load(stream);
  CDataStream::Close(&stream);
  if (result != 0) {
    if (result != -1 && result != -2) __builtin_trap();
    if (world.mesh.vertexCount != 0 || world.mesh.triangleCount != 0 || world.head != nullptr)
      __builtin_trap();
    return 0;
  }
  Query(world);
  return 0;
}
