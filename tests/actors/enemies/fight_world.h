// A world for the melee tests: the enemies' test world whose hero is the real
// hero (the fighter the enemies pair their moves with), animated with the
// same test model, standing 100 in front of the first enemy. Draws of the
// random sequence can be forced one by one; every draw is still recorded.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"

namespace fight_test {

// What the enemies ask of the hero through the world, answered by the hero.
class PlayerAsTarget : public CHeroTarget {
 public:
  explicit PlayerAsTarget(CActorPlayer* p) : player(p) {}
  int32_t BodyHeading() const override { return Inside(player).bodyHeading; }
  int32_t State() const override { return Inside(player).state; }
  void SetState(int32_t s) override { player->SetState(s); }
  void PlayAnimation(int32_t a, int32_t f) override { player->SetAnimation(a, f); }
  void StopMotion() override {}
  void BoxAt(const FixedVec3&, int32_t* bounds) override {
    for (int i = 0; i < 6; ++i) bounds[i] = 0;
  }
  bool IsDead() const override { return player->IsDead() != 0; }
  int32_t Health() const override { return Inside(player).health; }
  int32_t MaxHealth() const override { return Inside(player).maxHealth; }
  void AddHealth(int32_t amount) override { player->AddHealth(amount); }
  void TakeDamage(Harm harm, int32_t type) override { player->TakeDamage(harm, type); }

  CActorPlayer* player;
};

class FightWorld : public human_test::HumanWorld {
 public:
  FightWorld() : owner(std::make_unique<CActorPlayer>(this)), player(owner.get()), target(player) {
    Inside(*player).listId = LIST_HERO;
    Inside(player).health = Inside(player).maxHealth = 100;
    lists[LIST_HERO][0] = player;
  }
  ~FightWorld() override {
    if (player->Anim() != nullptr) FreeAnimInstance(player->Anim());
    Inside(*player).anim = nullptr;
  }

  // The enemies' test model, but for the sheathing (animation 100), which
  // is long enough to pass the time at which the weapon goes away, and the
  // animations given other key frame counts (id, count).
  bool LoadModel(const std::vector<std::pair<size_t, uint16_t>>& lengths = {}) {
    tools::CharacterModelSpec spec;
    spec.frameCounts.assign(460, 10);
    spec.frameCounts[100] = 12;
    for (const auto& [animation, frames] : lengths) spec.frameCounts.at(animation) = frames;
    TestDataFolder folder;
    model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
    return model != nullptr;
  }
  CHeroTarget* HeroTarget() override { return &target; }
  bool IsSequenceRunning() const override { return sequence; }
  int32_t RandomRange(int32_t a, int32_t b) override {
    if (forced.empty()) return HumanWorld::RandomRange(a, b);
    const int32_t value = forced.front();
    forced.pop_front();
    draws.push_back({a, b, value});
    return value;
  }

  std::unique_ptr<CActorPlayer> owner;
  CActorPlayer* player;
  PlayerAsTarget target;
  // The next draws, in order; past them the game's sequence goes on.
  std::deque<int32_t> forced;
  bool sequence = false;
};

// One enemy of the given kind and level at the origin facing the hero, who
// stands 100 away along -y (heading 0 faces -y), standing, weapon in hand.
class EnemyCombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.LoadModel());
    hero = world.player;
    Inside(*hero).anim = CreateAnimInstance(world.model);
    ASSERT_NE(hero->Anim(), nullptr);
    ASSERT_EQ(hero->AllocAttachments(kHeroAttachmentSlots), 0);
    hero->DrawWeapon();
    Inside(*hero).x = 0;
    Inside(*hero).y = -100;
    Inside(hero).physPos[1] = LevelToFixed(-100);
    Inside(*hero).heading = Inside(hero).bodyHeading = 2048;
  }
  void TearDown() override {
    FreeAnimInstance(hero->Anim());
    Inside(*hero).anim = nullptr;
    world.FreeModel();
  }

  CActorHuman* AddEnemy(int32_t level = 0, uint32_t kindBits = ENEMY_KIND_SOLDIER) {
    CActorHuman* e = world.AddHuman(0, 0, 0, kindBits);
    Inside(e).level = level;
    Inside(e).inRange = 1;
    EXPECT_EQ(e->ResetAttachments(), 0);
    return e;
  }
  int32_t Anim(const CActor* a) const { return a->Anim() != nullptr ? a->Anim()->animation : -1; }
  static std::vector<int32_t> Sequence(const CActor* a) {
    std::vector<int32_t> ids;
    for (int32_t id : Inside(a).sequenceAnims) {
      if (id < 0) break;
      ids.push_back(id);
    }
    return ids;
  }

  FightWorld world;
  CActorPlayer* hero = nullptr;
};

}  // namespace fight_test
