// The Lady in a world of plain lists with a collision world built from
// bytes, a character model whose animations all have the same number of key
// frames, the default key bindings, and a record of what she asks of the
// world (sounds, particles, effect objects, props).
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "actors/lady/actor_lady.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/default_bindings.h"

namespace lady_test {

constexpr int32_t M = 65536;

// The hero as the props and the Lady see him: his state.
class HeroDouble : public CHeroTarget {
 public:
  int32_t BodyHeading() const override { return 1024; }
  int32_t State() const override { return state; }
  void SetState(int32_t s) override { state = s; }
  void PlayAnimation(int32_t, int32_t) override {}
  void StopMotion() override {}
  void BoxAt(const FixedVec3&, int32_t*) override {}
  bool IsDead() const override { return false; }
  int32_t Health() const override { return 100; }
  int32_t MaxHealth() const override { return 100; }
  void AddHealth(int32_t) override {}
  void TakeDamage(Harm, int32_t) override {}
  int32_t state = +PlayerState::STAND;
};

class LadyWorld : public hero_test::HeroWorld {
 public:
  CGameObject* ControlledCharacter() override { return controlled; }
  CHeroTarget* HeroTarget() override { return &hero; }
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  int SpawnParticles(int32_t type, int32_t, int32_t, int32_t) override {
    particles.push_back(type);
    return 0;
  }
  void FlashHurtVignette() override { ++flashes; }
  bool IsScreenFlashRunning() override { return screenFlash; }
  bool IsSwitchBannerShowing() override { return banner; }
  int32_t InputLockCountdown() override { return lockCountdown; }
  void ShowFxObject(int32_t slot, int32_t on) override { fx.push_back(on ? slot : -slot); }
  int32_t PullLever(CGameObject*) override { return leverState; }
  void CastSlider(CGameObject* slider, const int32_t*, const int32_t*) override { cast = slider; }
  bool IsPlaceablePropResting(CGameObject*) override { return resting; }
  void PlacePlaceableProp(CGameObject*, int32_t px, int32_t py, int32_t pz) override {
    placed[0] = px;
    placed[1] = py;
    placed[2] = pz;
  }
  void LaunchPlaceableProp(CGameObject* prop) override { launchedProp = prop; }
  int32_t IsInZone(const LevelRecord*, int32_t, int32_t, int32_t) override { return inZone; }
  bool PadDiagonalHeld() override { return diagonal; }
  void DrawDebugLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override {
    lines.push_back({x0, y0, x1, y1, static_cast<int32_t>(colour)});
  }

  CGameObject* controlled = nullptr;
  HeroDouble hero;
  std::vector<int32_t> sounds;
  std::vector<int32_t> particles;
  std::vector<int32_t> fx;
  int32_t flashes = 0;
  bool screenFlash = false;
  bool banner = false;
  int32_t lockCountdown = 0;
  int32_t leverState = -1;
  CGameObject* cast = nullptr;
  bool resting = true;
  int32_t placed[3] = {};
  CGameObject* launchedProp = nullptr;
  int32_t inZone = 0;
  bool diagonal = false;
  std::vector<std::array<int32_t, 5>> lines;  // x0, y0, x1, y1, colour
};

// A flat floor 32 m on a side at height z.
inline tools::CollisionBlockSpec FlatAt(int32_t z = 0) {
  tools::CollisionBlockSpec spec;
  spec.AddFloor(-16 * M, -16 * M, 16 * M, 16 * M, z);
  return spec;
}

inline uint32_t Keys(int action) {
  return GetActionKeys(action, 0);
}

class LadyScenario {
 public:
  // The default key bindings, put back as they were afterwards.
  DefaultBindings bindings;

  ~LadyScenario() {
    lady.reset();
    if (model != nullptr) DestroyModel(model);
  }

  // 0 when the Lady stands at the origin on the block, under control, at
  // difficulty 0 with 1000 health.
  int Load(tools::CollisionBlockSpec spec, uint16_t frames = 10) {
    spec.SortAsStored();
    if (world.LoadCollision(spec) != 0) return -1;
    model = hero_test::LoadAirModel(400, frames);
    if (model == nullptr) return -1;
    world.profileStore.difficulty = 0;
    world.profileStore.SetMaxHealth(1000);
    lady = std::make_unique<CActorLady>(&world);
    if (lady->Reset() != 0) return -1;
    Inside(*lady).anim = CreateAnimInstance(model);
    if (lady->Anim() == nullptr) return -1;
    lady->SetAnimation(+LadyAnim::IDLE, kLoopFlags);
    for (int i = 0; i < 3; ++i) Inside(lady).physPos[i] = Inside(lady).lastFreePos[i] = 0;
    Inside(*lady).x = Inside(*lady).y = Inside(*lady).z = 0;
    Inside(lady).axisLockX = Inside(lady).axisLockY = kLadyNoLock;
    Inside(lady).onGround = 1;
    Inside(lady).floorHeight = 0;
    world.controlled = lady.get();
    world.sounds.clear();
    world.particles.clear();
    world.fx.clear();
    return 0;
  }

  int32_t Animation() const { return lady->Anim() != nullptr ? lady->Anim()->animation : -1; }

  // The hero in her world's hero list, animated with her model; false when
  // he cannot be made.
  bool AddHero(CActorPlayer& hero) {
    if (hero.Reset(0) != 0) return false;
    Inside(hero).anim = CreateAnimInstance(model);
    if (hero.Anim() == nullptr) return false;
    Inside(hero).listId = LIST_HERO;
    world.lists[LIST_HERO].push_back(&hero);
    return true;
  }

  // The Lady in a state, playing an animation.
  void In(LadyState s, int32_t animation) {
    Inside(lady).state = +s;
    lady->SetAnimation(animation, kLoopFlags);
  }

  void Input(uint32_t held, uint32_t pressed = 0) {
    heldMask = held;
    pressedMask = pressed;
    lady->HandleInput(heldMask, pressedMask);
  }

  // One frame: her input step, then her update.
  void Frame(uint32_t held, uint32_t pressed = 0) {
    Input(held, pressed);
    lady->Update();
  }

  LadyWorld world;
  std::unique_ptr<CActorLady> lady;
  CModel* model = nullptr;
  uint32_t heldMask = 0, pressedMask = 0;
};

// A path zone (record 0, half-height 500) at the origin naming its two
// points by id: the second point (record 1) and the flagged first point
// (record 2), which names the third point (record 3) with its second
// parameter; the world's zone test holds her.
struct ZoneScene {
  ZoneScene(LadyScenario& s, std::array<int32_t, 2> second, std::array<int32_t, 2> first,
            std::array<int32_t, 2> third) {
    s.world.SetNodes({{}, {}, {}, {}});
    LevelRecord* r = s.world.records.data();
    r[0].type = 27;
    r[0].flags = 1;
    params[0] = {1, 2, 500};
    r[0].params = params[0].data();
    r[0].paramCount = 3;
    r[1].x = second[0];
    r[1].y = second[1];
    r[2].x = first[0];
    r[2].y = first[1];
    r[2].flags = 1;
    params[1] = {0, 3, 0};
    r[2].params = params[1].data();
    r[2].paramCount = 3;
    r[3].x = third[0];
    r[3].y = third[1];
    s.world.inZone = 1;
  }
  std::array<int16_t, 3> params[2];
};

}  // namespace lady_test
