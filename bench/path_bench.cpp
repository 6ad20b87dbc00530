// The waypoint path search over 4,096 records: a 64 x 64 grid of walkable
// nodes, each linked to its four neighbours, searched from one corner to the
// other (every node is visited). Times are per search.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/world/objects/object_test_world.h"
#include "world/objects/game_object.h"

namespace {

constexpr int kSide = 64;

std::vector<object_test::TestNode> Grid() {
  std::vector<object_test::TestNode> nodes(kSide * kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      object_test::TestNode& n = nodes[y * kSide + x];
      n.x = x * 100;
      n.y = y * 100;
      if (x > 0) n.links.push_back(static_cast<int16_t>(y * kSide + x - 1));
      if (x + 1 < kSide) n.links.push_back(static_cast<int16_t>(y * kSide + x + 1));
      if (y > 0) n.links.push_back(static_cast<int16_t>((y - 1) * kSide + x));
      if (y + 1 < kSide) n.links.push_back(static_cast<int16_t>((y + 1) * kSide + x));
    }
  }
  return nodes;
}

void BM_PathStepAcross4096Records(benchmark::State& state) {
  object_test::TestWorld world;
  world.SetNodes(Grid());
  CGameObject walker(&world);
  walker.MoveHome(kSide * kSide - 1);
  int32_t step = 0;
  for (auto _ : state) {
    step = walker.PathStep(0);
    benchmark::DoNotOptimize(step);
  }
  if (step != 1 && step != kSide) state.SkipWithError("no path across the grid");
}
BENCHMARK(BM_PathStepAcross4096Records)->Unit(benchmark::kMicrosecond);

}  // namespace
