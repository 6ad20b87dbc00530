// A hero in a world of plain lists, with a profile (difficulty 2: 20 health
// a unit) and, when asked, a collision world built from bytes.
#pragma once

#include <memory>

#include "actors/hero/actor_player.h"
#include "core/data_stream.h"
#include "core/profile.h"
#include "tests/world/collision/collision_load.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/collision_writer.h"

namespace hero_test {

constexpr int32_t M = 65536;  // 1 metre

// A character of the actor list that the hero's searches can ask about.
class TargetActor : public CActor, public CEnemyTarget {
 public:
  using CActor::CActor;
  bool IsDead() const override { return dead; }
  void TakeDamage(int32_t, int32_t) override {}
  int32_t GetAIState() const override { return aiState; }
  void SetAIState(int32_t s) override { aiState = s; }
  void SetPreviousAIState(int32_t) override {}
  void ClearMotion() override {}
  void CmdPlayAnimation(int32_t, int32_t) override {}
  void SetStunCounters(int32_t, int32_t) override {}
  bool CanBeAttacked() const override { return attackable; }
  int32_t CombatLevel() const override { return level; }
  int CanBeHit() override { return 1; }

  bool dead = false;
  bool attackable = true;
  int32_t aiState = 0;
  int32_t level = 0;
};

class HeroWorld : public object_test::TestWorld {
 public:
  HeroWorld() {
    profileStore.difficulty = 2;
    profileStore.SetMaxHealth(200);
    profile = &profileStore;
  }
  ~HeroWorld() override { CDataStream::FreeSharedBuffers(); }

  // Loads the block into the world's collision world: 0 or the load's failure.
  int LoadCollision(const tools::CollisionBlockSpec& spec) {
    collisionStore = std::make_unique<CCollisionWorld>();
    collision = collisionStore.get();
    return LoadCollisionBlock(*collisionStore, tools::BuildCollisionBlock(spec));
  }

  TargetActor* AddTarget(int32_t px, int32_t py, int32_t pz, uint32_t kind) {
    targets.push_back(std::make_unique<TargetActor>(this));
    TargetActor* t = targets.back().get();
    t->x = px;
    t->y = py;
    t->z = pz;
    t->kind = kind;
    t->listId = LIST_ACTORS;
    t->listIndex = static_cast<int32_t>(lists[LIST_ACTORS].size());
    lists[LIST_ACTORS].push_back(t);
    enemies.push_back(t);
    return t;
  }

  CProfile profileStore;
  std::unique_ptr<CCollisionWorld> collisionStore;
  std::vector<std::unique_ptr<TargetActor>> targets;
};

}  // namespace hero_test
