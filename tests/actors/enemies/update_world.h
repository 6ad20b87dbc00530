// A world for the enemy frame's tests: the humanoid enemy's test world with a
// collision world built from bytes (floors of boxes and triangles), the
// floor probe's contact kept as the world keeps it, and an enemy awake in
// range that records the damage it takes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/data_stream.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"
#include "tests/world/collision/collision_load.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"

namespace update_test {

// A world unit (centimetre) in 16.16.
inline int32_t Fixed(int32_t worldUnits) {
  return static_cast<int32_t>(int64_t{worldUnits} * kMetre / 100);
}

// An enemy that notes every damage call before taking it.
class RecordingHuman : public CActorHuman {
 public:
  using CActorHuman::CActorHuman;
  struct Damage {
    int32_t amount, type;
    bool operator==(const Damage&) const = default;
  };
  void TakeDamage(Harm harm, int32_t type) override {
    damage.push_back({harm.Points(), type});
    CActorHuman::TakeDamage(harm, type);
  }
  std::vector<Damage> damage;
};

class UpdateWorld : public human_test::HumanWorld {
 public:
  ~UpdateWorld() override { CDataStream::FreeSharedBuffers(); }

  int32_t GetFloorHeight(int32_t px, int32_t py, int32_t pz) override {
    floorHit = {};
    if (collision == nullptr) return HumanWorld::GetFloorHeight(px, py, pz);
    collision->ProbeFloor(&floorHit, px, py, pz, INT32_MIN);
    return floorHit.kind != kHitNone ? floorHit.z : kNoFloorHeight;
  }
  int32_t GetFloorHeightAt(int32_t px, int32_t py, int32_t pz) override {
    return FixedToLevel(GetFloorHeight(Fixed(px), Fixed(py), Fixed(pz)));
  }
  const CollisionHit* FloorContact() const override { return &floorHit; }
  bool IsSequenceRunning() const override { return sequence; }
  bool IsSoundPlaying(int32_t id) override { return id >= 0 && playing; }

  // Loads the block: 0 or the load's failure.
  int LoadCollision(const tools::CollisionBlockSpec& spec) {
    collisionStore = std::make_unique<CCollisionWorld>();
    collision = collisionStore.get();
    return LoadCollisionBlock(*collisionStore, tools::BuildCollisionBlock(spec));
  }
  // A level floor at height 0 from -100 m to 100 m each way.
  int LoadFlatFloor() {
    tools::CollisionBlockSpec spec;
    spec.AddFloor(-100 * kMetre, -100 * kMetre, 100 * kMetre, 100 * kMetre, 0);
    return LoadCollision(spec);
  }

  // An awake enemy in range that records its damage, standing at the point.
  RecordingHuman* AddEnemy(int32_t px, int32_t py, int32_t pz, uint32_t kindBits = ENEMY_KIND_SOLDIER) {
    RecordingHuman* enemy = AddHuman<RecordingHuman>(px, py, pz, kindBits);
    Inside(enemy).inRange = 1;
    return enemy;
  }

  CollisionHit floorHit = {};
  std::unique_ptr<CCollisionWorld> collisionStore;
  bool sequence = false;
  bool playing = false;
};

// The frame's tests over a world of the frame's kind.
template <class World>
class UpdateTestOf : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.LoadModel());
    ASSERT_EQ(world.LoadFlatFloor(), 0);
    // The hero stands well away unless a test calls him.
    Inside(*world.hero).x = 100000;
  }
  void TearDown() override { world.FreeModel(); }

  int32_t Anim(const CActorHuman* enemy) const {
    return enemy->Anim() != nullptr ? enemy->Anim()->animation : -1;
  }
  // Frames until the enemy's animation changes (at most limit); the count.
  int FramesUntilAnimChanges(CActorHuman* enemy, int limit = 40) {
    const int32_t start = Anim(enemy);
    for (int i = 1; i <= limit; ++i) {
      enemy->Update();
      if (Anim(enemy) != start) return i;
    }
    return -1;
  }

  World world;
};

using UpdateTest = UpdateTestOf<UpdateWorld>;

}  // namespace update_test
