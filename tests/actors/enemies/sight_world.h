// A world for what the enemies see and throw: the humanoid enemy's test
// world with the level's real stimulus list (and its alarm gauge), a hero
// whose 16.16 position, velocity and hidden flag the test sets, ten props in
// the general pool of thrown props and four in the heavy projectiles' pool,
// and a record of the trails asked for.
#pragma once

#include <memory>
#include <vector>

#include "actors/actor.h"
#include "render/trail_mesh.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"
#include "world/objects/prop.h"
#include "world/stimulus_list.h"

namespace sight_test {

class SightHero : public human_test::TestHero {
 public:
  using TestHero::TestHero;
  void PhysicsPosition(int32_t* out) const override {
    for (int i = 0; i < 3; ++i) out[i] = phys[i];
  }
  void PhysicsVelocity(int32_t* out) const override {
    for (int i = 0; i < 3; ++i) out[i] = motion[i];
  }
  bool IsHidden() const override { return hidden; }
  // Puts him at the point (level units; multiples of 25 go to 16.16 metres
  // and back unchanged).
  void PutAt(int32_t px, int32_t py, int32_t pz) {
    x = px;
    y = py;
    z = pz;
    phys[0] = LevelToFixed(px);
    phys[1] = LevelToFixed(py);
    phys[2] = LevelToFixed(pz);
  }

  int32_t phys[3] = {};
  int32_t motion[3] = {};
  bool hidden = false;
};

// Where the pools start in the prop list.
constexpr int32_t kGeneralPoolFirst = 2;
constexpr int32_t kHeavyPoolFirst = 13;

class SightWorld : public human_test::HumanWorld {
 public:
  SightWorld() {
    auto owner = std::make_unique<SightHero>(this);
    seer = owner.get();
    Inside(seer).health = Inside(seer).maxHealth = 100;
    Inside(*seer).listId = LIST_HERO;
    lists[LIST_HERO][0] = seer;
    hero = seer;
    owned.push_back(std::move(owner));
    // Two props before the general pool, its ten, one between, the heavy four.
    for (int32_t i = 0; i < kHeavyPoolFirst + 4; ++i) {
      auto prop = std::make_unique<CProp>(this);
      Inside(*prop).listId = LIST_PROPS;
      Inside(*prop).listIndex = i;
      Inside(*prop).flags &= ~kObjectActive;
      lists[LIST_PROPS].push_back(prop.get());
      owned.push_back(std::move(prop));
    }
    propPools[0] = kGeneralPoolFirst;
    propPools[4] = kHeavyPoolFirst;
  }

  int32_t StimulusCount() const override { return stimuli.Count(); }
  void GetStimulus(int32_t i, int32_t* kind, int32_t* px, int32_t* py, int32_t* pz) const override {
    stimuli.Get(i, kind, px, py, pz);
  }
  int32_t GetAlarmPercent() override { return stimuli.GetAlarmPercent(); }
  void PostStimulus(int32_t kind, int32_t px, int32_t py, int32_t pz) override {
    stimuli.Post(kind, px, py, pz);
  }

  CGameObject* ThrowTarget() override { return throwTarget; }
  CGameObject* AimTarget() override { return aimTarget; }
  void SetAimTarget(CGameObject* target) override { aimTarget = target; }

  struct TrailAsk {
    int32_t heading, x, y, z, style;
    bool operator==(const TrailAsk&) const = default;
  };
  CTrailMesh* AcquireTrail(int32_t heading, const int32_t* start, int32_t style) override {
    trails.push_back({heading, start[0], start[1], start[2], style});
    return trailsFree ? &trail : nullptr;
  }

  CProp* Prop(int32_t index) { return static_cast<CProp*>(lists[LIST_PROPS][index]); }

  SightHero* seer = nullptr;
  CStimulusList stimuli;
  CGameObject* throwTarget = nullptr;
  CGameObject* aimTarget = nullptr;
  std::vector<TrailAsk> trails;
  bool trailsFree = true;
  CTrailMesh trail{0};
};

}  // namespace sight_test
