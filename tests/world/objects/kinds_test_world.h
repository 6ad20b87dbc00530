// A world for the prop kinds, the chests, levers and platforms and the world
// device: the props' world with a hero who has a physics position, the hero's
// link (use offers, limits, beam, velocity), the delivered object, the jump
// key, the device's waypoints, a camera's rising words and a record of the
// sounds, screens and chest bits asked for. Kinds<T> lets a test say when an
// animation ends.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "tests/world/objects/prop_test_world.h"
#include "world/objects/prop_hero_link.h"
#include "world/objects/prop_mechanisms.h"

namespace kinds_test {

constexpr int32_t kNone = -655360000;

// The hero with a physics position (16.16) of his own.
class KindHero : public prop_test::TestHero {
 public:
  using prop_test::TestHero::TestHero;
  void PhysicsPosition(int32_t* out) const override {
    for (int i = 0; i < 3; ++i) out[i] = phys[i];
  }
  void MovePhysicsPosition(int32_t dx, int32_t dy, int32_t dz) override {
    phys[0] += dx;
    phys[1] += dy;
    phys[2] += dz;
  }
  // Puts him at a level position, both as placed and in 16.16.
  void Place(int32_t px, int32_t py, int32_t pz) {
    x = px;
    y = py;
    z = pz;
    phys[0] = LevelToFixed(px);
    phys[1] = LevelToFixed(py);
    phys[2] = LevelToFixed(pz);
  }
  int32_t phys[3] = {};
};

class TestLink : public CPropHeroLink {
 public:
  void OfferUse(CGameObject* prop) override {
    usable = prop;
    canUse = 1;
  }
  void WithdrawUse(CGameObject* prop) override {
    if (usable == prop) canUse = 0;
  }
  void ClearUse() override { canUse = 0; }
  CGameObject* AttachedProp() override { return attached; }
  void SetMoveLimits(int32_t xl, int32_t yl, uint8_t s) override {
    limitX = xl;
    limitY = yl;
    side = s;
  }
  int32_t ArenaLimit(int32_t which) override { return arena[which]; }
  void SetArenaSpan(int32_t lowLimit, int32_t low, int32_t high) override {
    arena[lowLimit] = low;
    arena[lowLimit + 1] = high;
  }
  void CountGateUp() override { ++gates; }
  void CountGateDown() override { --gates; }
  int32_t GateCount() override { return gates; }
  int32_t ArenaEnemy() override { return arenaEnemy; }
  void SetArenaEnemy(int32_t i) override { arenaEnemy = i; }
  CGameObject* BeamObject() override { return beam; }
  void SetBeamObject(CGameObject* b) override { beam = b; }
  void Velocity(int32_t* out) override {
    for (int i = 0; i < 3; ++i) out[i] = velocity[i];
  }
  void SetVelocity(const int32_t* v) override {
    for (int i = 0; i < 3; ++i) velocity[i] = v[i];
  }
  void SetPhysicsPosition(const int32_t* p) override {
    for (int i = 0; i < 3; ++i) hero->phys[i] = p[i];
  }
  int32_t CurrentAnimation() override { return hero->animation; }
  void SetFallStart(int32_t z16) override { fallStart = z16; }
  void SetHeading(int32_t h) override {
    heading = h;
    hero->bodyHeading = h;
  }
  int32_t SpeedValue() override { return speed; }

  KindHero* hero = nullptr;
  CGameObject* usable = nullptr;
  int canUse = 0;
  CGameObject* attached = nullptr;
  int32_t limitX = 0, limitY = 0;
  int32_t side = -1;
  int32_t arena[4] = {kNone, kNone, kNone, kNone};
  int32_t gates = 0;
  int32_t arenaEnemy = -1;
  CGameObject* beam = nullptr;
  int32_t velocity[3] = {};
  int32_t fallStart = 0;
  int32_t heading = -1;
  int32_t speed = 256;
};

class KindsWorld : public prop_test::PropWorld {
 public:
  CPropHeroLink* HeroLink() override { return &link; }
  CGameObject* DeliveredObject() override { return delivered; }
  void ClearDeliveredObject() override { delivered = nullptr; }
  bool IsSoundPlaying(int32_t id) override { return playing.count(id) != 0; }
  void StopSound(int32_t id) override { stopped.push_back(id); }
  bool ActionPressed(int32_t action) override { return pressedAction == action; }
  void ShowChestOpened(int32_t heading) override { chestScreens.push_back(heading); }
  void MarkChestBit(int32_t index) override { chestBits.push_back(index); }
  int32_t ScriptFirstArgs(int32_t, int32_t* out, int32_t capacity) override {
    int32_t n = 0;
    for (int32_t a : waypointArgs) {
      if (n < capacity) out[n++] = a;
    }
    return n;
  }
  void CloseMessageBox() override { ++messagesClosed; }
  void PostCue(int32_t id) override { cues.push_back(id); }
  bool CameraRise(CameraRiseLink* out) override {
    if (!hasCamera) return false;
    out->fixedSide = &fixedSide;
    out->offsetGoalZ = &offsetGoalZ;
    out->offsetZ = &offsetZ;
    out->offsetSpeed = &offsetSpeed;
    out->offsetOnTarget = &offsetOnTarget;
    return true;
  }
  int32_t GetFloorHeightAt(int32_t, int32_t, int32_t z) override {
    floorProbeZ = z;
    return floor;
  }

  KindHero* AddKindHero(int32_t px, int32_t py, int32_t pz) {
    auto owner = std::make_unique<KindHero>(this);
    KindHero* h = owner.get();
    Own(std::move(owner), LIST_HERO, 0, 0, 0);
    h->Place(px, py, pz);
    hero = h;
    controlled = h;
    link.hero = h;
    return h;
  }
  // A prop of class T in list 3, set up as the factory does (no model).
  template <class T>
  T* AddKind(int32_t px, int32_t py, int32_t pz, uint32_t kind, int32_t parameter = 0, int32_t script = -1,
             int32_t p1 = 0, int32_t p2 = 0) {
    auto owner = std::make_unique<T>(this);
    T* prop = owner.get();
    Own(std::move(owner), LIST_PROPS, 0, 0, 0);
    prop->Init(px, py, pz, 0, p1, p2, static_cast<int32_t>(kind & 0xFFFF), static_cast<int32_t>(kind >> 16),
               script, parameter);
    return prop;
  }

  TestLink link;
  CGameObject* delivered = nullptr;
  std::set<int32_t> playing;
  std::vector<int32_t> stopped;
  int32_t pressedAction = -1;
  std::vector<int32_t> chestScreens;
  std::vector<int32_t> chestBits;
  std::vector<int32_t> waypointArgs;
  int32_t messagesClosed = 0;
  std::vector<int32_t> cues;
  bool hasCamera = false;
  uint8_t fixedSide = 0;
  int32_t offsetGoalZ = 0, offsetZ = 0, offsetSpeed = 0;
  uint8_t offsetOnTarget = 0;
};

// A prop class whose animation ends when the test says, and which records
// the animations it was given.
template <class T>
class Kinds : public T {
 public:
  using T::T;
  int AdvanceAnimation(int32_t, int32_t) override {
    ++advanced;
    return endNext ? (endNext = false, 1) : 0;
  }
  void SetAnimation(int32_t animation, int32_t flags) override {
    animations.push_back(animation);
    lastFlags = flags;
  }
  bool endNext = false;
  int32_t advanced = 0;
  std::vector<int32_t> animations;
  int32_t lastFlags = -1;
};

}  // namespace kinds_test
