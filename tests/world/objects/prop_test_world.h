// A world for the prop, flight and pickup tests: the plain lists of the
// game-object tests, a real collision world, a hero double, floor trap
// doubles, the game's random generator (or scripted draws) and a record of
// what the props asked.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "actors/hero/hero_states.h"
#include "core/profile.h"
#include "tests/support/object_test_access.h"
#include "tests/world/objects/object_test_world.h"
#include "world/collision/collision_world.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"

namespace prop_test {

// The hero: a placed object of list 0 that answers what props ask of him.
class TestHero : public CGameObject, public CHeroTarget {
 public:
  explicit TestHero(CObjectWorld* w) : CGameObject(w) {}
  int32_t BodyHeading() const override { return bodyHeading; }
  int32_t State() const override { return heroState; }
  void SetState(int32_t s) override { heroState = s; }
  void PlayAnimation(int32_t a, int32_t) override { animation = a; }
  void StopMotion() override { ++stopped; }
  // Fills bounds as x low, x high, y low, y high, z low, z high in 16.16; the box is centred on p
  // only in x and y and stands on p.z, so p (0, 0, 0) gives -32768..32768 across and 0..65536
  // high.
  void BoxAt(const FixedVec3& p, int32_t* bounds) override {
    // 0.5 either way, 1.0 high.
    bounds[0] = p.x - 32768;
    bounds[1] = p.x + 32768;
    bounds[2] = p.y - 32768;
    bounds[3] = p.y + 32768;
    bounds[4] = p.z;
    bounds[5] = p.z + 65536;
  }
  bool IsDead() const override { return dead; }
  int32_t Health() const override { return health; }
  int32_t MaxHealth() const override { return maxHealth; }
  // Clamps only at the top: at health 90, AddHealth(25) leaves 100, while a negative amount can
  // take health below zero.
  void AddHealth(int32_t amount) override {
    health += amount;
    if (health > maxHealth) health = maxHealth;
  }
  // Damage adds up over calls, so two hits of 10 leave 20, but damageType keeps only the last
  // hit's type.
  void TakeDamage(Harm harm, int32_t type) override {
    damage += harm.Points();
    damageType = type;
  }

  int32_t bodyHeading = 0;
  int32_t heroState = +PlayerState::STAND;
  // Stays -1 until a prop calls PlayAnimation, so a test can tell that no animation was asked for.
  int32_t animation = -1;
  int32_t stopped = 0;
  bool dead = false;
  int32_t health = 100;
  int32_t maxHealth = 100;
  int32_t damage = 0;
  int32_t damageType = -1;
};

// Starts armed and not sprung; Trigger only counts calls and changes neither flag, so a test sees
// how often a prop sprang it.
class TestTrap : public CFloorTrapTarget {
 public:
  bool IsArmed() const override { return armed; }
  bool IsSprung() const override { return sprung; }
  void Trigger() override { ++triggered; }
  int32_t TrapZ() const override { return z; }
  int32_t TrapRecord() const override { return record; }

  bool armed = true;
  bool sprung = false;
  int32_t triggered = 0;
  int32_t z = 0;
  int32_t record = 0;
};

// Answers each world query from a public field the test sets, and appends each call it must record
// to a vector the test reads afterwards.
class PropWorld : public object_test::TestWorld {
 public:
  // Gives the world a single default node.
  PropWorld() { SetNodes({object_test::TestNode{}}); }
  // The props unlink their boxes from the collision world before it goes.
  ~PropWorld() override { owned.clear(); }

  CCollisionWorld* Collision() override { return &collision; }
  // The floor in 16.16 (floor16) and in level units (floor, for SnapToGround).
  int32_t GetFloorHeight(int32_t, int32_t, int32_t z) override {
    // Keeps the z asked so a test can check the probe's start; x and y are ignored, so the floor
    // is flat everywhere.
    floorProbeZ16 = z;
    return floor16;
  }
  int32_t GetTimeScale() const override { return timeScale; }
  // Scripted draws first, then the game's generator.
  int32_t RandomRange(int32_t a, int32_t b) override {
    // Scripted draws are returned as given, even outside a..b.
    if (!draws.empty()) {
      const int32_t v = draws.front();
      draws.pop_front();
      return v;
    }
    // With the seed 5000 the state becomes 746594631, its top 16 bits are 11392, and a draw of
    // 0..100 gives 11392 mod 101 = 80.
    randomState = randomState * 1664525u + 1013904223u;
    const uint32_t r = randomState >> 16;
    // Ends given in either order work, and both are inclusive.
    const int32_t low = a < b ? a : b, high = a < b ? b : a;
    return low + static_cast<int32_t>(r % static_cast<uint32_t>(high - low + 1));
  }
  void DetonateProjectile(CGameObject* object) override { detonated.push_back(object); }
  // Records each list asked for, fills hit even when nothing is found, and returns onSegment only
  // for onSegmentList.
  CGameObject* FindObjectOnSegment(const int32_t*, const int32_t* to, int32_t list, int32_t* hit,
                                   int32_t) override {
    segmentLists.push_back(list);
    if (hit != nullptr) {
      for (int i = 0; i < 3; ++i) hit[i] = onSegmentEntry != nullptr ? onSegmentEntry[i] : to[i];
    }
    return list == onSegmentList ? onSegment : nullptr;
  }
  int32_t IsInZone(const LevelRecord*, int32_t, int32_t, int32_t) override { return inZone ? 1 : 0; }
  void RunScript(int32_t script, int32_t caller, int32_t) override {
    scriptsRun.push_back(script);
    scriptCallers.push_back(caller);
  }
  int32_t FrameCounter() override { return frame; }
  uint32_t GameClock() override { return clock; }
  // entry must lie in 0..15, the size of pools.
  int32_t PropPoolIndex(int32_t entry) override { return pools[entry]; }
  CProfile* Profile() override { return &profile; }
  CHeroTarget* HeroTarget() override { return hero; }
  CGameObject* ControlledCharacter() override { return controlled; }
  bool IsRiding() const override { return riding; }
  void CarryPoint(int32_t* out) override {
    for (int i = 0; i < 3; ++i) out[i] = carry[i];
  }
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  bool IsMessageHolding() override { return holding; }
  CGameObject* FriendlyShooter() override { return shooter; }
  int32_t EnemyHealth(int32_t) override { return enemyHealth; }
  void EnemyEmitStimulus(int32_t index, int32_t kind, int32_t x, int32_t y, int32_t z) override {
    stimuli.push_back({index, kind, x, y, z});
  }
  int32_t FloorTrapCount() override { return static_cast<int32_t>(traps.size()); }
  // i must lie in 0..FloorTrapCount() - 1; it is not checked.
  CFloorTrapTarget* FloorTrapAt(int32_t i) override { return traps[i]; }
  CPickupManager* Pickups() override { return pickups; }
  void NoteChestOpened(int32_t index) override { chestsNoted.push_back(index); }

  // Also makes the hero the controlled character; a second call repoints both, and the first hero
  // stays in the hero list.
  TestHero* AddHero(int32_t x, int32_t y, int32_t z) {
    auto owner = std::make_unique<TestHero>(this);
    hero = owner.get();
    Own(std::move(owner), LIST_HERO, x, y, z);
    controlled = hero;
    return hero;
  }
  // The prop is listed at the origin and then placed by Init; kind's low 16 bits and high 16 bits
  // go in as two values, so 0x00030002 passes 2 and 3.
  CProp* AddProp(int32_t x, int32_t y, int32_t z, uint32_t kind) {
    auto owner = std::make_unique<CProp>(this);
    CProp* prop = owner.get();
    Own(std::move(owner), LIST_PROPS, 0, 0, 0);
    prop->Init(x, y, z, 0, 0, 0, static_cast<int32_t>(kind & 0xFFFF), static_cast<int32_t>(kind >> 16), -1,
               0);
    return prop;
  }
  // Puts an object made outside at the end of a list.
  void Own(std::unique_ptr<CGameObject> object, int32_t list, int32_t x, int32_t y, int32_t z) {
    CGameObject* o = object.get();
    owned.push_back(std::move(object));
    Inside(*o).x = x;
    Inside(*o).y = y;
    Inside(*o).z = z;
    Inside(*o).listId = list;
    Inside(*o).listIndex = static_cast<int32_t>(lists[list].size());
    lists[list].push_back(o);
  }

  // One record per EnemyEmitStimulus call, in call order.
  struct Stimulus {
    int32_t index, kind, x, y, z;
  };

  CCollisionWorld collision;
  int32_t floor16 = 0;
  int32_t floorProbeZ16 = 0;
  // 1.0 in 16.16.
  int32_t timeScale = 65536;
  std::deque<int32_t> draws;
  uint32_t randomState = 5000;
  std::vector<CGameObject*> detonated;
  CGameObject* onSegment = nullptr;
  // -1 so that no list matches until a test sets one.
  int32_t onSegmentList = -1;
  const int32_t* onSegmentEntry = nullptr;  // where the segment enters him (16.16); else its end
  std::vector<int32_t> segmentLists;
  bool inZone = true;
  std::vector<int32_t> scriptsRun;
  std::vector<int32_t> scriptCallers;
  int32_t frame = 0;
  uint32_t clock = 0;
  int32_t pools[16] = {};
  CProfile profile;
  TestHero* hero = nullptr;
  CGameObject* controlled = nullptr;
  bool riding = false;
  int32_t carry[3] = {};
  std::vector<int32_t> sounds;
  bool holding = false;
  CGameObject* shooter = nullptr;
  int32_t enemyHealth = 0;
  std::vector<Stimulus> stimuli;
  std::vector<CFloorTrapTarget*> traps;
  CPickupManager* pickups = nullptr;
  std::vector<int32_t> chestsNoted;
};

}  // namespace prop_test
