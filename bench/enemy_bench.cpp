// 50 humanoid enemies on a level of 5,000 collision triangles (a 50 x 50
// grid of 1 m quads with rolling heights) and 100 boxes, each running to a
// point of the level and given another when it gets there: one frame of
// their whole update (CActorHuman::Update, with the animation step, the
// floor under the feet and the step against the collision world), and one
// frame of their steps alone (CActorHuman::MoveWithCollision). They are led
// by patrol brains, which their refused steps send aside. The world is the
// tests' world of plain lists, with the AI pools and a hero standing in the
// middle of the level.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_pools.h"
#include "bench/grid_floor.h"
#include "core/data_stream.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/support/character_test_access.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/character_model_writer.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"

namespace {

constexpr int32_t M = 65536;
constexpr int kSide = 50;  // 2 x 50 x 50 = 5,000 triangles
constexpr int kBoxes = 100;
constexpr int kEnemies = 50;
// A walking step: 6 level units a frame, in sixteenths.
constexpr int32_t kStep = 6 * 16;

tools::Bytes BuildBlock() {
  tools::CollisionBlockSpec spec;
  bench::AddGridFloor(spec, kSide, bench::GentleHeight);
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

// The tests' world with the AI pools of a running level and the game's
// random sequence (the brains send refused enemies aside at random).
class EnemyBenchWorld : public object_test::TestWorld {
 public:
  CAIPools* AIPools() override { return &pools; }
  int32_t RandomRange(int32_t a, int32_t b) override {
    random = random * 1664525u + 1013904223u;
    const int32_t low = a < b ? a : b, high = a < b ? b : a;
    return low + static_cast<int32_t>((random >> 16) % static_cast<uint32_t>(high - low + 1));
  }
  CAIPools pools;
  uint32_t random = 5000;
};

struct Level {
  CCollisionWorld collision;
  bench::BenchDataFolder folder{"karvessa_enemy_bench", BuildBlock(), &collision};
  EnemyBenchWorld world;
  CModel* model = nullptr;
  std::unique_ptr<CActor> hero;
  std::vector<std::unique_ptr<CActorHuman>> enemies;
  uint32_t targets = 13;
  std::vector<std::array<int32_t, 2>> start;

  Level() {
    world.collision = &collision;
    LoadEnemyModel();
    hero = std::make_unique<CActor>(&world);
    Inside(*hero).x = Inside(*hero).y = kSide * 50;
    Inside(*hero).listId = LIST_HERO;
    world.lists[LIST_HERO].push_back(hero.get());
    uint32_t state = 11;
    for (int i = 0; i < kEnemies; ++i) {
      enemies.push_back(std::make_unique<CActorHuman>(&world));
      CActorHuman* e = enemies.back().get();
      Inside(*e).kind = ENEMY_KIND_SOLDIER;
      Inside(e).health = Inside(e).maxHealth = 80;
      Inside(*e).flags |= kObjectActive;
      e->MarkInRange(true);
      Inside(*e).listId = LIST_ACTORS;
      Inside(*e).listIndex = i;
      world.lists[LIST_ACTORS].push_back(e);
      world.enemies.push_back(e);
      Inside(*e).anim = CreateAnimInstance(model);
      if (e->Anim() == nullptr) std::abort();
    }
    for (auto& owner : enemies) {
      CActorHuman* e = owner.get();
      Inside(*e).x = RandomInside(state);
      Inside(*e).y = RandomInside(state);
      Inside(*e).z = world.GetFloorHeightAt(e->X(), e->Y(), 300);
      Inside(*e).heading = static_cast<int32_t>(bench::NextRandom(state) & 4095);
      e->SetAnimation(0, 17);
      e->SetAIState(AIState::IDLE);
      e->SetBrain(AI_BRAIN_PATROL);
      start.push_back({e->X(), e->Y()});
    }
  }
  ~Level() {
    for (auto& owner : enemies) {
      FreeAnimInstance(owner->Anim());
      Inside(*owner).anim = nullptr;
    }
    enemies.clear();
    world.pools.FreeEvery();
    DestroyModel(model);
    CDataStream::FreeSharedBuffers();
  }

  // The enemies' model: 460 animations of 10 frames.
  void LoadEnemyModel() {
    tools::CharacterModelSpec spec;
    spec.frameCounts.assign(460, 10);
    const tools::Bytes entry = tools::WriteCharacterModel(spec);
    folder.Write("model.bar", entry);
    CDataStream* stream = CDataStream::Open("model.bar", 0);
    if (stream == nullptr) std::abort();
    model = LoadModel(stream, nullptr, 0, nullptr, 0, nullptr, 0, 0, static_cast<int32_t>(entry.size()));
    CDataStream::Close(&stream);
    if (model == nullptr) std::abort();
  }

  static int32_t RandomInside(uint32_t& state) {
    return 200 + static_cast<int32_t>(bench::NextRandom(state) % ((kSide - 4) * 100));
  }
  // An enemy standing runs to another point of the level.
  void SendOn(CActorHuman* e) {
    if (e->State() != AIState::IDLE) return;
    const int32_t tx = RandomInside(targets), ty = RandomInside(targets);
    e->CmdRunTo(tx, ty, world.GetFloorHeightAt(tx, ty, 300));
  }
  // Turns the enemy back into the level when it reached an edge.
  static void KeepInside(CActorHuman* e) {
    if (e->X() < 100 || e->X() > (kSide - 1) * 100 || e->Y() < 100 || e->Y() > (kSide - 1) * 100) {
      Inside(*e).heading = (e->Heading() + 2048) & 4095;
    }
  }
};

Level& TheLevel() {
  static Level level;
  return level;
}

void BM_EnemyUpdateFrame(benchmark::State& state) {
  Level& level = TheLevel();
  for (auto _ : state) {
    for (auto& owner : level.enemies) {
      level.SendOn(owner.get());
      owner->Update();
    }
    level.world.pools.ThinkAll();
    benchmark::DoNotOptimize(level.enemies[0]->X());
  }
  state.SetItemsProcessed(state.iterations());
  // How many run at the end, and how far they all got (level units).
  int32_t running = 0;
  int64_t travelled = 0;
  for (auto& owner : level.enemies) {
    running += owner->State() == AIState::RUN ? 1 : 0;
    travelled += std::abs(owner->X() - level.start[&owner - level.enemies.data()][0]) +
                 std::abs(owner->Y() - level.start[&owner - level.enemies.data()][1]);
  }
  state.counters["running"] = running;
  state.counters["moved"] = static_cast<double>(travelled);
}
BENCHMARK(BM_EnemyUpdateFrame)->Unit(benchmark::kMicrosecond);

void BM_EnemyMoveFrame(benchmark::State& state) {
  Level& level = TheLevel();
  for (auto _ : state) {
    for (auto& owner : level.enemies) {
      CActorHuman* e = owner.get();
      const int32_t oldX = e->X(), oldY = e->Y();
      e->MoveWithCollision(e->Heading(), 0, -kStep, -8, 4);
      if (e->X() == oldX && e->Y() == oldY) Inside(*e).heading = (e->Heading() + 300) & 4095;
      Level::KeepInside(e);
    }
    benchmark::DoNotOptimize(level.enemies[0]->X());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnemyMoveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
