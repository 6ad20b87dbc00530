// One frame of the world's character step: input to the hero, his update,
// and the update of 30 other characters, on a level of 5,000 collision
// triangles (a 50 x 50 grid of 1 m quads with rolling heights) and 100 boxes.
// The world is the tests' world of plain lists; the hero runs right.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/hero/actor_player.h"
#include "bench/grid_floor.h"
#include "core/data_path.h"
#include "core/data_stream.h"
#include "core/input.h"
#include "core/profile.h"
#include "tests/support/character_test_access.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"

namespace {

// One metre in the fixed-point position units, as in the floor builder, so 25 * M is y 25 m and M
// / 4 is a quarter metre.
constexpr int32_t M = 65536;
constexpr int kSide = 50;  // 2 x 50 x 50 = 5,000 triangles
constexpr int kBoxes = 100;
constexpr int kActors = 30;

// The floor comes first, then 100 boxes from a sequence seeded with 7, so every run builds the
// same block. A box's x is anywhere in 0 to 50 m, and its y is in 0 to 15 m or, on a set random
// bit, 32 to 47 m. That keeps boxes out of the band around the hero's row at 25 m. Its side w runs
// from 0.25 m to 1.25 m, and it rises from 0.5 m to 0.5 m + w.
tools::Bytes BuildBlock() {
  tools::CollisionBlockSpec spec;
  bench::AddGridFloor(spec, kSide, bench::GentleHeight);
  uint32_t state = 7;
  for (int i = 0; i < kBoxes; ++i) {
    // Away from the hero's row (y 20 to 30 m).
    const int32_t x = static_cast<int32_t>(bench::NextRandom(state) % (kSide * M));
    const int32_t y = static_cast<int32_t>(bench::NextRandom(state) % (15 * M)) +
                      (bench::NextRandom(state) & 1 ? 32 * M : 0);
    const int32_t w = M / 4 + static_cast<int32_t>(bench::NextRandom(state) % M);
    spec.AddBox(x, y, M / 2, x + w, y + w, M / 2 + w, 4);
  }
  spec.SortAsStored();
  return tools::BuildCollisionBlock(spec);
}

// A character of the actor list: the base update only.
class BenchActor : public CActor, public CEnemyTarget {
 public:
  using CActor::CActor;
  // Each hook is a constant or does nothing (never dead, AI state 0, damage, motion, animation and
  // stun commands dropped), so an actor's Update runs only the base work.
  bool IsDead() const override { return false; }
  void TakeDamage(Harm, int32_t) override {}
  int32_t GetAIState() const override { return 0; }
  void SetAIState(int32_t) override {}
  void SetPreviousAIState(int32_t) override {}
  void ClearMotion() override {}
  void CmdPlayAnimation(int32_t, int32_t) override {}
  void SetStunCounters(int32_t, int32_t) override {}
};

// Member order matters: collision is built before folder, whose constructor loads the block into
// it and aborts on failure. In reverse, the folder is removed before collision goes.
struct Level {
  CCollisionWorld collision;
  bench::BenchDataFolder folder{"karvessa_hero_bench", BuildBlock(), &collision};
  CProfile profile;
  object_test::TestWorld world;
  std::unique_ptr<CActorPlayer> hero;
  std::vector<std::unique_ptr<BenchActor>> actors;

  Level() {
    profile.difficulty = 1;
    profile.SetMaxHealth(200);
    world.profile = &profile;
    world.collision = &collision;
    hero = std::make_unique<CActorPlayer>(&world);
    // A failed reset aborts the whole benchmark rather than timing a hero in a broken state.
    if (hero->Reset(0) != 0) std::abort();
    Inside(*hero).listId = LIST_HERO;
    world.lists[LIST_HERO].push_back(hero.get());
    // Seed 11 gives the same 30 placements every run: x from 0 to 4999 and y from 2000 to 2999.
    // Each actor's listIndex is its position in the actor list, and it is also entered as an
    // enemy.
    uint32_t state = 11;
    for (int i = 0; i < kActors; ++i) {
      actors.push_back(std::make_unique<BenchActor>(&world));
      BenchActor* a = actors.back().get();
      Inside(*a).x = static_cast<int32_t>(bench::NextRandom(state) % (kSide * 100));
      Inside(*a).y = 2000 + static_cast<int32_t>(bench::NextRandom(state) % 1000);
      Inside(*a).kind = 2;
      Inside(*a).listId = LIST_ACTORS;
      Inside(*a).listIndex = i;
      world.lists[LIST_ACTORS].push_back(a);
      world.enemies.push_back(a);
    }
    PlaceHero();
  }

  // Both the position and the last free position are set, so the start also counts as free. The
  // hero starts 2 m up, above a floor at most about 0.1 m high.
  void PlaceHero() {
    Inside(hero).physPos[0] = Inside(hero).lastFreePos[0] = 2 * M;
    Inside(hero).physPos[1] = Inside(hero).lastFreePos[1] = 25 * M;
    Inside(hero).physPos[2] = Inside(hero).lastFreePos[2] = 2 * M;
  }
};

// Built once, on first use, and shared by every run of the benchmark, so loading and setup stay
// out of the timed loop.
Level& TheLevel() {
  static Level level;
  return level;
}

void BM_HeroFrame(benchmark::State& state) {
  Level& level = TheLevel();
  const uint32_t right = GetActionKeys(GAME_ACTION_RIGHT, 0);
  for (auto _ : state) {
    // Right is held every frame and nothing is newly pressed, so the hero keeps running right.
    uint32_t held = right, pressed = 0;
    level.hero->HandleInput(held, pressed);
    level.hero->Update();
    for (auto& actor : level.actors) actor->Update();
    // Past 48 m, within 2 m of the floor's far edge at 50 m, the hero goes back to 2 m so the runs
    // stay on the floor. The reset is counted in the frame's time.
    if (Inside(level.hero).physPos[0] > (kSide - 2) * M) level.PlaceHero();
    benchmark::DoNotOptimize(Inside(level.hero).physPos[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeroFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
