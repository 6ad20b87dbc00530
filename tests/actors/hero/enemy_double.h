// An enemy for the hero's fighting tests: it has a kind, a level, an AI
// state, health and the answers the hero asks for, records the blows it takes
// and the boss states it is asked for, and has markers 8 and 12 at fixed
// places of its body. The world it lives in records the effects and sounds
// the hero asks for and holds the prompt's mash gauge.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "actors/enemies/enemy.h"
#include "actors/enemy_states.h"
#include "render/matrix.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/default_bindings.h"
#include "tools/character_model_writer.h"

namespace combat_test {

class EnemyDouble : public CEnemy {
 public:
  // --- what the hero asks ---
  bool IsDead() const override { return health < 1 || (aiState >= 13 && aiState <= 18); }
  bool CanBeAttacked() const override { return attackable; }
  bool IsHunting() const override { return hunting; }
  int ReduceHealth(int32_t amount) override {
    blows.push_back(amount);
    health -= amount;
    return reacts;
  }
  int32_t GetBlockChance(int32_t index) const override {
    blockIndex = index;
    return blockChance;
  }
  void Die(int32_t animation) override {
    dieAnimation = animation;
    aiState = +AIState::DYING;
  }
  void KnockBack(int32_t heading) override { knockHeading = heading; }
  void RequestState(int32_t state) override { requested.push_back(state); }
  void SetStateCountdown(int32_t frames) override { stateCountdown = frames; }
  int32_t BrainKind() const override { return brainKind; }
  void OnGrabbedByHero() override { ++grabbed; }
  void SetAIState(int32_t s) override { aiState = s; }
  void CmdPlayAnimation(int32_t a, int32_t) override { played = a; }
  // Markers 8 and 12: a point in the model's space, the first axis along the
  // model's +x; no other marker.
  int GetMarkerPose(int32_t marker, Mat34* out) override {
    MatIdentity(*out);
    const int32_t* p = marker == 8 ? marker8 : marker == 12 ? marker12 : nullptr;
    if (p == nullptr) {
      MatSetTranslation(*out, x << 4, y << 4, z << 4);
      return 0;
    }
    out->m[9] = p[0] << 8;
    out->m[10] = p[1] << 8;
    out->m[11] = p[2] << 8;
    return 1;
  }
  int IsWeaponDrawn() override { return weaponDrawn; }
  int CanBeHit() override { return 1; }

  // --- the rest of the enemies' interface does nothing here ---
  int Setup(int32_t, int32_t) override { return 0; }
  void FaceInitialTarget(int32_t) override {}
  void SetBrain(int32_t) override {}
  bool IsUnaware() const override { return false; }
  bool IsIdleOrMoving() const override { return idleOrMoving; }
  void TakeDamage(Harm, int32_t) override {}
  void SetDead(int32_t, int32_t) override {}
  void Despawn(int32_t) override {}
  void KnockOver(int32_t) override {}
  void KnockDown(int32_t h) override { knockDownHeading = h; }
  void CmdIdle(int32_t) override {}
  void CmdFacePlayer() override {}
  void CmdFall() override {}
  void CmdQueueAnimation(int32_t) override {}
  void ShowWeapon(int32_t) override {}
  void EmitStimulus(int32_t, int32_t, int32_t, int32_t) override {}
  void UpdateAwareness() override {}
  const int16_t* GetCombatParams(int32_t) const override { return params; }
  void OnHeldByHero() override {}
  int Save(CMemStream*) override { return 1; }
  int Load(CMemStream*) override { return 1; }

  bool attackable = true;
  bool hunting = false;
  int reacts = 1;
  int32_t blockChance = 0;
  mutable int32_t blockIndex = 0;
  int32_t brainKind = -1;
  std::vector<int32_t> blows;
  std::vector<int32_t> requested;
  int32_t dieAnimation = -1;
  int32_t knockHeading = -1;
  int32_t knockDownHeading = -1;
  bool idleOrMoving = false;
  int32_t stateCountdown = -1;
  int32_t grabbed = 0;
  int32_t played = -1;
  int32_t marker8[3] = {10, 20, 100};
  int32_t marker12[3] = {0, -60, 0};
  int16_t params[12] = {};
  uint8_t weaponDrawn = 0;
};

// A hero world that records the effect objects, sounds and prompts the
// fighting hero asks for.
class CombatWorld : public hero_test::HeroWorld {
 public:
  struct Fx {
    int32_t slot, x, y, z, heading;
  };
  void ShowFxObject(int32_t slot, int32_t on) override {
    if (on) shown.push_back(slot);
  }
  void PlaceFxObject(int32_t slot, int32_t px, int32_t py, int32_t pz, int32_t h) override {
    placed.push_back({slot, px, py, pz, h});
  }
  void SetFxObjectParam(int32_t slot, int32_t value) override { sizes.push_back(value); }
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  int32_t RandomRange(int32_t a, int32_t b) override { return roll >= 0 ? roll : (a < b ? a : b); }
  int32_t PromptMashValue() override { return mash; }
  void ClearPrompt() override { ++promptsCleared; }
  void CalmAfterDuel() override { ++calmed; }
  int32_t GetTimeScale() const override { return 65536; }

  EnemyDouble* AddEnemy(int32_t px, int32_t py, int32_t pz, uint32_t enemyKind, int32_t hp = 100) {
    doubles.push_back(std::make_unique<EnemyDouble>());
    EnemyDouble* e = doubles.back().get();
    Inside(*e).x = px;
    Inside(*e).y = py;
    Inside(*e).z = pz;
    Inside(*e).kind = enemyKind;
    Inside(e).health = Inside(e).maxHealth = hp;
    Inside(*e).listId = LIST_ACTORS;
    Inside(*e).listIndex = static_cast<int32_t>(lists[LIST_ACTORS].size());
    lists[LIST_ACTORS].push_back(e);
    enemies.push_back(e);
    return e;
  }

  std::vector<std::unique_ptr<EnemyDouble>> doubles;
  std::vector<int32_t> shown;
  std::vector<Fx> placed;
  std::vector<int32_t> sizes;
  std::vector<int32_t> sounds;
  int32_t roll = -1;
  int32_t mash = 0;
  int32_t promptsCleared = 0;
  int32_t calmed = 0;
};

// The key the tests press for SPECIAL (the default bindings give it none).
constexpr uint32_t kSpecialKey = 0x10000000;

// A fighting hero standing at the origin of a flat floor, facing +x, with
// the weapon unlocked, in a CombatWorld. His model has animations 0 to 459
// of `frames` key frames each (but those the test lists). The key bindings
// are the default table's with SPECIAL on kSpecialKey, put back afterwards.
class CombatScenario {
 public:
  DefaultBindings bindings;

  CombatScenario() {
    // The default bindings (put back afterwards), SPECIAL on its test key.
    for (uint32_t& keys : g_keyBindings[GAME_ACTION_SPECIAL]) keys = kSpecialKey;
  }
  ~CombatScenario() {
    hero.reset();
    if (model != nullptr) DestroyModel(model);
  }
  CombatScenario(const CombatScenario&) = delete;
  CombatScenario& operator=(const CombatScenario&) = delete;

  // 0 when the hero stands ready.
  int Load(uint16_t frames = 10, std::initializer_list<std::pair<int32_t, uint16_t>> other = {}) {
    tools::CollisionBlockSpec spec = hero_test::Flat();
    spec.SortAsStored();
    if (world.LoadCollision(spec) != 0) return -1;
    model = hero_test::LoadAirModel(460, frames, other);
    if (model == nullptr) return -1;
    hero = std::make_unique<CActorPlayer>(&world);
    if (hero->Reset(0) != 0) return -1;
    Inside(*hero).anim = CreateAnimInstance(model);
    if (hero->Anim() == nullptr) return -1;
    hero->SetAnimation(+HeroAnim::IDLE, kLoopFlags);
    world.gameSpeed = 930;
    Inside(hero).health = hero->GetMaxHealth();
    for (int32_t& p : Inside(hero).physPos) p = 0;
    Inside(*hero).x = Inside(*hero).y = Inside(*hero).z = 0;
    Inside(hero).axisLockX = kNoLimit;
    Inside(hero).axisLockY = 0;
    Inside(hero).onGround = 1;
    Inside(hero).floorKind = kHitTriangle;
    Inside(*hero).heading = Inside(hero).bodyHeading = Inside(hero).desiredHeading = 1024;
    Inside(hero).weaponUnlocked = 1;
    return 0;
  }

  // The hero in a state playing an animation from its start.
  void In(int32_t state, int32_t animation) {
    Inside(hero).state = state;
    hero->SetAnimation(animation, kLoopFlags);
    hero->Anim()->time = 0;
  }
  int32_t Animation() const { return hero->Anim()->animation; }
  void Input(uint32_t held, uint32_t pressed) {
    heldMask = held;
    pressedMask = pressed;
    hero->HandleInput(heldMask, pressedMask);
  }
  void Frame(uint32_t held = 0, uint32_t pressed = 0) {
    Input(held, pressed);
    hero->Update();
  }

  CombatWorld world;
  std::unique_ptr<CActorPlayer> hero;
  CModel* model = nullptr;
  uint32_t heldMask = 0, pressedMask = 0;
};

}  // namespace combat_test
