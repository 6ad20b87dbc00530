// Collision queries over a level-sized block: 5,000 triangles (a 50 x 50
// grid of 1 m quads with rolling heights) and 500 boxes, loaded through the
// game's loader. Times are per query.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/grid_floor.h"
#include "core/data_path.h"
#include "core/data_stream.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"

namespace {

constexpr int32_t M = 65536;
constexpr int kSide = 50;  // quads per side: 2 x 50 x 50 = 5,000 triangles
constexpr int kBoxes = 500;

tools::Bytes BuildBlock() {
  tools::CollisionBlockSpec spec;
  auto height = [](int x, int y) { return ((x * 7 + y * 13) % 11) * M / 20; };
  bench::AddGridFloor(spec, kSide, height);
  uint32_t state = 7;
  for (int i = 0; i < kBoxes; ++i) {
    const int32_t x = static_cast<int32_t>(bench::NextRandom(state) % (kSide * M));
    const int32_t y = static_cast<int32_t>(bench::NextRandom(state) % (kSide * M));
    const int32_t w = M / 4 + static_cast<int32_t>(bench::NextRandom(state) % M);
    spec.AddBox(x, y, M / 2, x + w, y + w, M / 2 + w, 4);
  }
  spec.SortAsStored();
  return tools::BuildCollisionBlock(spec);
}

struct Level {
  CCollisionWorld world;
  bench::BenchDataFolder folder{"karvessa_collision_bench", BuildBlock(), &world};
};

Level& TheLevel() {
  static Level level;
  return level;
}

// Points spread over the grid, the same for every run.
std::vector<FixedVec3> Points(int n) {
  std::vector<FixedVec3> points;
  uint32_t state = 99;
  for (int i = 0; i < n; ++i) {
    points.push_back({static_cast<int32_t>(bench::NextRandom(state) % (kSide * M)),
                      static_cast<int32_t>(bench::NextRandom(state) % (kSide * M)), 2 * M});
  }
  return points;
}

// Runs the query on each of 256 fixed points in turn.
template <class Query>
void OverPoints(benchmark::State& state, int queriesEach, Query query) {
  CCollisionWorld& world = TheLevel().world;
  const std::vector<FixedVec3> points = Points(256);
  size_t i = 0;
  for (auto _ : state) query(world, points[i++ & 255]);
  state.SetItemsProcessed(state.iterations() * queriesEach);
}

void BM_RayCastDown(benchmark::State& state) {
  OverPoints(state, 1, [](CCollisionWorld& world, const FixedVec3& p) {
    CollisionHit hit;
    benchmark::DoNotOptimize(world.RayCast(p, {p.x, p.y, -M}, &hit));
  });
}
BENCHMARK(BM_RayCastDown)->Unit(benchmark::kMicrosecond);

// Line-of-sight rays 5 m long across the level.
void BM_RayCastAcross(benchmark::State& state) {
  OverPoints(state, 1, [](CCollisionWorld& world, const FixedVec3& p) {
    CollisionHit hit;
    benchmark::DoNotOptimize(world.RayCast({p.x, p.y, M}, {p.x + 4 * M, p.y + 3 * M, M / 2}, &hit));
  });
}
BENCHMARK(BM_RayCastAcross)->Unit(benchmark::kMicrosecond);

void BM_ProbeFloor(benchmark::State& state) {
  OverPoints(state, 1, [](CCollisionWorld& world, const FixedVec3& p) {
    CollisionHit hit;
    world.ProbeFloor(&hit, p.x, p.y, p.z, INT32_MIN);
    benchmark::DoNotOptimize(hit.z);
  });
}
BENCHMARK(BM_ProbeFloor)->Unit(benchmark::kMicrosecond);

// The four wall probes, 2 m each way.
void BM_ProbeWalls(benchmark::State& state) {
  OverPoints(state, 4, [](CCollisionWorld& world, const FixedVec3& p) {
    CollisionHit hit;
    world.ProbeBoxesNegX(&hit, p.x, p.y, M, p.x - 2 * M);
    world.ProbeBoxesPosX(&hit, p.x, p.y, M, p.x + 2 * M);
    world.ProbeBoxesNegY(&hit, p.x, p.y, M, p.y - 2 * M);
    world.ProbeBoxesPosY(&hit, p.x, p.y, M, p.y + 2 * M);
    benchmark::DoNotOptimize(hit.y);
  });
}
BENCHMARK(BM_ProbeWalls)->Unit(benchmark::kMicrosecond);

// A character-sized box against the mesh and the boxes.
void BM_TestBox(benchmark::State& state) {
  OverPoints(state, 1, [](CCollisionWorld& world, const FixedVec3& p) {
    const int32_t bounds[6] = {p.x - M / 4, p.x + M / 4, p.y - M / 4, p.y + M / 4, M / 4, 2 * M};
    benchmark::DoNotOptimize(world.TestBox(bounds));
  });
}
BENCHMARK(BM_TestBox)->Unit(benchmark::kMicrosecond);

}  // namespace
