// A world for the riding enemies' tests: the humanoid enemies' world with a
// profile whose boss kills it counts, the sounds already playing, the
// rider's target, the effects shown, and the rider's orbs in their list.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "actors/enemies/bosses/homing_orb.h"
#include "actors/rider/actor_rider.h"
#include "core/profile.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"

namespace riding_test {

class RidingWorld : public human_test::HumanWorld {
 public:
  RidingWorld() {
    profileStore.difficulty = 0;
    profile = &profileStore;
  }
  void CountBossKill() override { ++profileStore.levelKills; }
  bool IsSoundPlaying(int32_t id) override { return playing.count(id) != 0; }
  CGameObject* RiderTarget() override { return target; }
  void ClearRiderTarget() override { target = nullptr; }
  void SetRiderTarget(CGameObject* actor) override { target = actor; }
  void ShowEffectObject(int32_t slot, const int32_t* at, int32_t heading) override {
    effects.push_back({slot, at[0], at[1], at[2], heading});
  }

  // The rider in his list, 2000 health.
  CActorRider* AddRider() {
    auto owner = std::make_unique<CActorRider>(this);
    CActorRider* rider = owner.get();
    Inside(*rider).listId = LIST_RIDER;
    Inside(rider).maxHealth = Inside(rider).health = 2000;
    lists[LIST_RIDER].push_back(rider);
    owned.push_back(std::move(owner));
    return rider;
  }
  // An orb at the point, flying (and active unless told otherwise).
  CHomingOrb* AddOrb(int32_t px, int32_t py, int32_t pz, bool active = true) {
    auto owner = std::make_unique<CHomingOrb>(this);
    CHomingOrb* orb = owner.get();
    Inside(*orb).x = px;
    Inside(*orb).y = py;
    Inside(*orb).z = pz;
    Inside(*orb).flags = active ? kObjectActive : 0;
    orb->orbState = OrbState::FLYING;
    Inside(*orb).listId = LIST_ORBS;
    Inside(*orb).listIndex = static_cast<int32_t>(lists[LIST_ORBS].size());
    lists[LIST_ORBS].push_back(orb);
    owned.push_back(std::move(owner));
    return orb;
  }

  CProfile profileStore;
  std::set<int32_t> playing;
  CGameObject* target = nullptr;
  std::vector<std::vector<int32_t>> effects;
};

}  // namespace riding_test
