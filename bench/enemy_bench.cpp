// One frame of 50 humanoid enemies walking on a level of 5,000 collision
// triangles (a 50 x 50 grid of 1 m quads with rolling heights) and 100
// boxes: each takes its step against the collision world. An enemy whose
// step was refused turns a little, so that walls, boxes and one another keep
// refusing some steps every frame. The world is the tests' world of plain
// lists, with a hero standing in the middle of the level.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "bench/grid_floor.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"

namespace {

constexpr int32_t M = 65536;
constexpr int kSide = 50;  // 2 x 50 x 50 = 5,000 triangles
constexpr int kBoxes = 100;
constexpr int kEnemies = 50;
// A walking step: 6 level units a frame, in sixteenths.
constexpr int32_t kStep = 6 * 16;

int32_t Height(int x, int y) {
  return ((x * 7 + y * 13) % 5) * M / 40;  // gentle: up to 0.1 m between neighbours
}

tools::Bytes BuildBlock() {
  tools::CollisionBlockSpec spec;
  bench::AddGridFloor(spec, kSide, Height);
  uint32_t state = 7;
  for (int i = 0; i < kBoxes; ++i) {
    const int32_t x = static_cast<int32_t>(bench::NextRandom(state) % (kSide * M));
    const int32_t y = static_cast<int32_t>(bench::NextRandom(state) % (kSide * M));
    const int32_t w = M / 4 + static_cast<int32_t>(bench::NextRandom(state) % M);
    auto& box = spec.AddBox(x, y, 0, x + w, y + w, M / 2 + 2 * w, 4);
    box.codes[2] = box.codes[3] = box.codes[4] = box.codes[5] = static_cast<uint8_t>(i % 4);
  }
  spec.SortAsStored();
  return tools::BuildCollisionBlock(spec);
}

struct Level {
  CCollisionWorld collision;
  bench::BenchDataFolder folder{"karvessa_enemy_bench", BuildBlock(), &collision};
  object_test::TestWorld world;
  std::unique_ptr<CActor> hero;
  std::vector<std::unique_ptr<CActorHuman>> enemies;

  Level() {
    world.collision = &collision;
    hero = std::make_unique<CActor>(&world);
    hero->x = hero->y = kSide * 50;
    hero->listId = LIST_HERO;
    world.lists[LIST_HERO].push_back(hero.get());
    uint32_t state = 11;
    for (int i = 0; i < kEnemies; ++i) {
      enemies.push_back(std::make_unique<CActorHuman>(&world));
      CActorHuman* e = enemies.back().get();
      e->kind = ENEMY_KIND_SOLDIER;
      e->health = e->maxHealth = 80;
      e->flags |= kObjectActive;
      e->listId = LIST_ACTORS;
      e->listIndex = i;
      e->SetAIState(AIState::WALK);
      world.lists[LIST_ACTORS].push_back(e);
      world.enemies.push_back(e);
    }
    for (int i = 0; i < kEnemies; ++i) {
      CActorHuman* e = enemies[i].get();
      e->x = 200 + static_cast<int32_t>(bench::NextRandom(state) % ((kSide - 4) * 100));
      e->y = 200 + static_cast<int32_t>(bench::NextRandom(state) % ((kSide - 4) * 100));
      e->z = world.GetFloorHeightAt(e->x, e->y, 300);
      e->heading = static_cast<int32_t>(bench::NextRandom(state) & 4095);
    }
  }

  // Walks the enemy back into the level when it reached an edge.
  static void KeepInside(CActorHuman* e) {
    if (e->x < 100 || e->x > (kSide - 1) * 100 || e->y < 100 || e->y > (kSide - 1) * 100) {
      e->heading = (e->heading + 2048) & 4095;
    }
  }
};

Level& TheLevel() {
  static Level level;
  return level;
}

void BM_EnemyMoveFrame(benchmark::State& state) {
  Level& level = TheLevel();
  for (auto _ : state) {
    for (auto& owner : level.enemies) {
      CActorHuman* e = owner.get();
      const int32_t oldX = e->x, oldY = e->y;
      e->MoveWithCollision(e->heading, 0, -kStep, -8, 4);
      if (e->x == oldX && e->y == oldY) e->heading = (e->heading + 300) & 4095;
      Level::KeepInside(e);
    }
    benchmark::DoNotOptimize(level.enemies[0]->x);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnemyMoveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
