// A world for the humanoid enemy's tests: plain lists with a hero in the hero
// list, the game's random sequence (seeded, every draw recorded), and a
// record of the sounds, scripts and stimuli the enemy asked for. The enemy
// gets a character model with animations 0 to 459, so that the animation it
// plays can be read back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/actor.h"
#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/character_model_writer.h"

namespace human_test {

// The hero as the enemies see him: a character with a state, health and
// whether he stands on the floor.
class TestHero : public CActor, public CHeroTarget {
 public:
  explicit TestHero(CObjectWorld* w) : CActor(w) {}
  int32_t BodyHeading() const override { return heading; }
  int32_t State() const override { return state; }
  void SetState(int32_t s) override { state = s; }
  void PlayAnimation(int32_t, int32_t) override {}
  void StopMotion() override {}
  void BoxAt(const FixedVec3&, int32_t* bounds) override {
    for (int i = 0; i < 6; ++i) bounds[i] = 0;
  }
  bool IsDead() const override { return health < 1; }
  bool IsOnGround() const override { return onGround; }
  int32_t Health() const override { return health; }
  int32_t MaxHealth() const override { return maxHealth; }
  void AddHealth(int32_t amount) override { health += amount; }
  void TakeDamage(Harm harm, int32_t) override { health -= harm.Points(); }
  void FaceHeading(int32_t h) override { heading = h; }
  bool InCombatState() const override { return fighting; }
  CGameObject* StandingFloorTrap() override { return trap; }
  // His physics position is his place in metres, less what his frame moves
  // the drawn body by (`drawnShift`); his run is `motion`.
  void PhysicsPosition(int32_t* out) const override {
    const int32_t at[3] = {x - drawnShift[0], y - drawnShift[1], z - drawnShift[2]};
    for (int i = 0; i < 3; ++i) out[i] = static_cast<int32_t>(int64_t{at[i]} * 65536 / 100);
  }
  void PhysicsVelocity(int32_t* out) const override {
    for (int i = 0; i < 3; ++i) out[i] = motion[i];
  }

  int32_t state = +PlayerState::STAND;
  int32_t motion[3] = {};
  int32_t drawnShift[3] = {};
  bool onGround = true;
  bool fighting = false;
  CGameObject* trap = nullptr;
};

// One draw of the random sequence: its range and its value.
struct Draw {
  int32_t low, high, value;
  bool operator==(const Draw&) const = default;
};

// The generator's state whose next draw in [low, high] is `wanted` (the
// game's sequence: state x 1664525 + 1013904223, the value state >> 16).
inline uint32_t StateForDraw(int32_t low, int32_t high, int32_t wanted) {
  for (uint32_t s = 1;; ++s) {
    const uint32_t next = s * 1664525u + 1013904223u;
    if (low + static_cast<int32_t>((next >> 16) % static_cast<uint32_t>(high - low + 1)) == wanted) return s;
  }
}

class HumanWorld : public object_test::TestWorld {
 public:
  HumanWorld() {
    auto owner = std::make_unique<TestHero>(this);
    hero = owner.get();
    Inside(hero).health = Inside(hero).maxHealth = 100;
    Inside(*hero).listId = LIST_HERO;
    lists[LIST_HERO].push_back(hero);
    owned.push_back(std::move(owner));
  }
  ~HumanWorld() override {
    // The enemies leave their brains before the pools are emptied.
    enemyOwners.clear();
    pools.FreeEvery();
  }

  // The game's generator: state x 1664525 + 1013904223, the value state >> 16.
  int32_t RandomRange(int32_t a, int32_t b) override {
    state = state * 1664525u + 1013904223u;
    const uint32_t r = state >> 16;
    const int32_t low = a < b ? a : b, high = a < b ? b : a;
    const int32_t value = low + static_cast<int32_t>(r % static_cast<uint32_t>(high - low + 1));
    draws.push_back({a, b, value});
    return value;
  }
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  void RunScript(int32_t script, int32_t caller, int32_t step) override {
    scripts.push_back({script, caller, step});
  }
  CHeroTarget* HeroTarget() override { return hasHero ? hero : nullptr; }
  CAIPools* AIPools() override { return &pools; }
  CPickupManager* Pickups() override { return pickups; }
  int32_t CurrentChapter() override { return chapter; }
  int32_t GetAlarmPercent() override { return alarm; }
  void SetMarkedActor(CGameObject* actor) override { marked = actor; }
  void RequestThrowTarget() override { ++throwTargetRequests; }
  CGameObject* ThrowTarget() override { return throwTarget; }
  void SetThrowTarget(CGameObject* target) override { throwTarget = target; }
  void ClearThrowTargetRequest() override { throwTargetRequests = 0; }
  bool ActorCollisionOff() override { return actorCollisionOff; }

  // An enemy in the actor list with the test model, idle at the point.
  template <class Human = CActorHuman>
  Human* AddHuman(int32_t px, int32_t py, int32_t pz, uint32_t kindBits = ENEMY_KIND_SOLDIER) {
    auto owner = std::make_unique<Human>(this);
    Human* enemy = owner.get();
    Inside(*enemy).x = px;
    Inside(*enemy).y = py;
    Inside(*enemy).z = pz;
    Inside(*enemy).kind = kindBits;
    Inside(enemy).health = Inside(enemy).maxHealth = 80;
    Inside(*enemy).listId = LIST_ACTORS;
    Inside(*enemy).listIndex = static_cast<int32_t>(lists[LIST_ACTORS].size());
    lists[LIST_ACTORS].push_back(enemy);
    enemies.push_back(enemy);
    if (model != nullptr) {
      Inside(*enemy).anim = CreateAnimInstance(model);
      enemy->CActorHuman::SetAnimation(+EnemyAnim::IDLE, 17);
    }
    enemy->SetAIState(AIState::IDLE);
    enemyOwners.push_back(std::move(owner));
    return enemy;
  }
  // Loads the character model the enemies animate with; false on failure.
  bool LoadModel() {
    tools::CharacterModelSpec spec;
    spec.frameCounts.assign(460, 10);
    TestDataFolder folder;
    model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
    return model != nullptr;
  }
  void FreeModel() {
    for (auto& enemy : enemyOwners) {
      FreeAnimInstance(enemy->Anim());
      Inside(*enemy).anim = nullptr;
    }
    if (model != nullptr) DestroyModel(model);
    model = nullptr;
  }

  struct ScriptCall {
    int32_t script, caller, step;
    bool operator==(const ScriptCall&) const = default;
  };

  TestHero* hero = nullptr;
  bool hasHero = true;
  CAIPools pools;
  uint32_t state = 5000;
  std::vector<Draw> draws;
  std::vector<int32_t> sounds;
  std::vector<ScriptCall> scripts;
  CPickupManager* pickups = nullptr;
  int32_t chapter = 1;
  int32_t alarm = 0;
  CGameObject* marked = nullptr;
  int32_t throwTargetRequests = 0;
  CGameObject* throwTarget = nullptr;
  bool actorCollisionOff = false;
  CModel* model = nullptr;
  std::vector<std::unique_ptr<CActorHuman>> enemyOwners;
};

// A world whose enemies animate: the model is loaded before the test and
// freed after it.
class HumanTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.LoadModel()); }
  void TearDown() override { world.FreeModel(); }

  int32_t Anim(const CActorHuman* enemy) const {
    return enemy->Anim() != nullptr ? enemy->Anim()->animation : -1;
  }

  HumanWorld world;
};

}  // namespace human_test
