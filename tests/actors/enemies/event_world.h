// A world for the enemy's death, its script and its animation events: the
// frame's test world with a level script database, the combat-event screens
// pushed, the effect objects, glows and trail anchors asked for, the message
// box's hold, and a pickup pool whose entries start free.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/enemies/ai/ai_brain.h"
#include "tests/actors/enemies/update_world.h"
#include "tests/support/object_test_access.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/script_header.h"

namespace event_test {

// A brain of kind 1 that notes what its member tells it; it may take the
// member on when an action is done.
class NotingBrain : public CAIBrain {
 public:
  void Release() override { ++released; }
  int32_t GetKind() const override { return 1; }
  int OnMemberActionDone() override {
    ++actionsDone;
    return takesOver;
  }
  void OnMemberDespawned() override { ++despawned; }
  void ScriptCommandA() override { ++commandsA; }
  void ScriptCommandB() override { ++commandsB; }

  int takesOver = 0;
  int released = 0;
  int actionsDone = 0;
  int despawned = 0;
  int commandsA = 0;
  int commandsB = 0;
};

// A script of the database: its kind and its steps (opcode and arguments).
struct TestStep {
  int16_t opcode;
  std::vector<int16_t> args;
};

class EventWorld : public update_test::UpdateWorld {
 public:
  EventWorld() {
    pickupStore = std::make_unique<CPickupManager>(this);
    // Without the pickup model every entry starts free.
    for (CProp& entry : Inside(*pickupStore).entries) Inside(entry).flags &= ~kObjectActive;
    pickups = pickupStore.get();
  }

  // --- the level script database ---
  ScriptHeader* GetScript(int32_t, int32_t, int32_t index) override {
    return index >= 0 && index < static_cast<int32_t>(headers.size()) ? headers[index].get() : nullptr;
  }
  // Adds a script; its index.
  int32_t AddScript(int16_t kind, const std::vector<TestStep>& steps) {
    auto header = std::make_unique<ScriptHeader>();
    header->kind = kind;
    header->stepCount = static_cast<int16_t>(steps.size());
    auto& stored = stepStore.emplace_back(steps.size());
    auto& argStore = args.emplace_back();
    for (const TestStep& s : steps) argStore.push_back(std::make_unique<std::vector<int16_t>>(s.args));
    for (size_t i = 0; i < steps.size(); ++i) {
      stored[i].opcode = steps[i].opcode;
      stored[i].argCount = static_cast<int16_t>(steps[i].args.size());
      stored[i].args = argStore[i]->empty() ? nullptr : argStore[i]->data();
    }
    header->steps = stored.empty() ? nullptr : stored.data();
    headers.push_back(std::move(header));
    return static_cast<int32_t>(headers.size()) - 1;
  }

  // --- what the enemy shows ---
  void PushCombatEventScreen(CEnemy* enemy) override { combatScreens.push_back(enemy); }
  bool IsMessageHolding() override { return messageHolding; }
  void CreateFxObject(int32_t slot) override { fx.push_back("create " + std::to_string(slot)); }
  void ShowFxObject(int32_t slot, int32_t on) override {
    fx.push_back("show " + std::to_string(slot) + " " + std::to_string(on));
  }
  // The facing is noted with the slot, the point apart.
  void PlaceFxObject(int32_t slot, int32_t px, int32_t py, int32_t pz, int32_t facing) override {
    fx.push_back("place " + std::to_string(slot) + " " + std::to_string(facing));
    placed.push_back({px, py, pz});
  }
  void SetFxObjectParam(int32_t slot, int32_t value) override {
    fx.push_back("param " + std::to_string(slot) + " " + std::to_string(value));
  }
  CTrailMesh* HeroWeaponTrail() override { return heroTrail; }
  void StartGlow(int32_t mode, CGameObject*) override { glows.push_back(mode); }
  void UpdateTrailA(int32_t, int32_t, int32_t, int32_t facing) override { trails.push_back(facing); }
  void UpdateTrailB(int32_t, int32_t, int32_t, int32_t facing) override { trails.push_back(-facing); }

  // The orb entries that are in play.
  int32_t ActiveOrbs() const {
    int32_t n = 0;
    for (int32_t i = kPotionEntries; i < kPickupEntries; ++i) {
      n += (Inside(*pickupStore).entries[i].Flags() & kObjectActive) != 0 ? 1 : 0;
    }
    return n;
  }

  std::unique_ptr<CPickupManager> pickupStore;
  std::vector<std::unique_ptr<ScriptHeader>> headers;
  std::vector<std::vector<ScriptStep>> stepStore;
  std::vector<std::vector<std::unique_ptr<std::vector<int16_t>>>> args;
  std::vector<CEnemy*> combatScreens;
  bool messageHolding = false;
  std::vector<std::string> fx;
  std::vector<std::vector<int32_t>> placed;
  std::vector<int32_t> glows;
  std::vector<int32_t> trails;
  CTrailMesh* heroTrail = nullptr;
};

class EventTest : public update_test::UpdateTestOf<EventWorld> {
 protected:
  // Frames of the enemy's update until its state leaves `state` (at most
  // limit); the count, or -1.
  int FramesInState(CActorHuman* enemy, AIState state, int limit = 60) {
    for (int i = 1; i <= limit; ++i) {
      enemy->Update();
      if (enemy->State() != state) return i;
    }
    return -1;
  }

  ~EventTest() override {
    // The enemies leave their brains while the test's brain still stands.
    for (auto& enemy : world.enemyOwners) enemy->AttachBrain(nullptr);
  }

  NotingBrain brain;
};

}  // namespace event_test
