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

// --- air and damage ---
#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/data_folder.h"
#include "tools/character_model_writer.h"
#include "world/collision/collision_world.h"
#include "world/collision/fixed_vector.h"

namespace hero_test {

// A hero world that records the sounds, particles, effect objects and hurt
// flashes the hero asks for; sounds in `playing` count as playing.
class AirWorld : public HeroWorld {
 public:
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  bool IsSoundPlaying(int32_t id) override { return playing.count(id) != 0; }
  int SpawnParticles(int32_t type, int32_t, int32_t, int32_t) override {
    particles.push_back(type);
    return -1;
  }
  void ShowEffectObject(int32_t slot, const int32_t*, int32_t heading) override {
    effects.push_back(slot);
    effectHeading = heading;
  }
  void FlashHurtVignette() override { ++flashes; }

  std::vector<int32_t> sounds;
  std::set<int32_t> playing;
  std::vector<int32_t> particles;
  std::vector<int32_t> effects;
  int32_t effectHeading = -1;
  int32_t flashes = 0;
};

// A character model with animations 0 to count - 1, each of `frames` key
// frames but those listed in `other` (the hero's animations are read by
// number).
inline CModel* LoadAirModel(int32_t count, uint16_t frames,
                            std::initializer_list<std::pair<int32_t, uint16_t>> other = {}) {
  tools::CharacterModelSpec spec;
  spec.frameCounts.assign(static_cast<size_t>(count), frames);
  for (const auto& [animation, n] : other) spec.frameCounts.at(static_cast<size_t>(animation)) = n;
  TestDataFolder folder;
  return skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
}

// A hero of the air and damage tests in an AirWorld: at the origin facing
// +x, 500 health of 1000, difficulty 0, animations of the model.
struct AirHero {
  // False when the reset or the animation instance fails.
  bool Make(CModel* model) {
    Difficulty(0);
    hero = std::make_unique<CActorPlayer>(&world);
    if (hero->Reset(0) != 0) return false;
    hero->anim = CreateAnimInstance(model);
    if (hero->anim == nullptr) return false;
    for (int32_t& p : hero->physPos) p = 0;
    hero->health = 500;
    hero->bodyHeading = hero->desiredHeading = 1024;
    return true;
  }
  // The difficulty with its maximum health.
  void Difficulty(uint8_t d) {
    world.profileStore.difficulty = d;
    world.profileStore.SetMaxHealth(1000);
  }
  // The hero in a state, after a previous one, playing an animation; no
  // sounds recorded yet.
  void In(int32_t state, int32_t animation = 0, int32_t previous = 0) {
    hero->state = state;
    hero->previousState = previous;
    hero->SetAnimation(animation, 17);
    world.sounds.clear();
  }
  int32_t Animation() const { return hero->anim->animation; }

  AirWorld world;
  std::unique_ptr<CActorPlayer> hero;
};

// One frame of the hero's motion as the hero's frame runs it around the air
// states' cases: gravity, the state's input case, the animation step, the
// integration at normal speed with the speed cap (and the jump's fall start
// and 15/16 drag), the collision move, then the state's update case; states
// that do not move physically (5, 6) skip the motion. It mirrors the frame
// only for what these states rely on.
inline void AirFrame(CActorPlayer& hero, HeroInput in = {}) {
  hero.acceleration[0] = hero.acceleration[1] = 0;
  hero.acceleration[2] = -7034;
  hero.AirInput(in);
  hero.animEnded = static_cast<uint8_t>(hero.AdvanceAnimation(0, 0) != 0);
  const int32_t s = hero.state;
  if (!((s >= 7 && s <= 13) || s == 39 || s == 40)) {
    hero.AirUpdate();
    return;
  }
  int32_t p[3], v[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = hero.physPos[i] + hero.velocity[i] + hero.acceleration[i] / 2;
    v[i] = hero.velocity[i] + hero.acceleration[i];
  }
  if (hero.state == 7) {
    hero.fallStartZ = std::max(hero.fallStartZ, p[2]);
    v[0] = v[0] * 15 / 16;
    v[1] = v[1] * 15 / 16;
  }
  const int64_t cap = int64_t{hero.animSpeed} * 163;
  const int64_t speed = FixedSqrt((int64_t{v[0]} * v[0] + int64_t{v[1]} * v[1]) >> 16);
  if (speed > cap) {
    v[0] = static_cast<int32_t>(v[0] * cap / speed);
    v[1] = static_cast<int32_t>(v[1] * cap / speed);
  }
  hero.MoveTo(p, v);
  hero.onGround = static_cast<uint8_t>(hero.floorZ == hero.physPos[2]);
  hero.AirUpdate();
}

}  // namespace hero_test
