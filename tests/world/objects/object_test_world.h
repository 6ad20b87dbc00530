// A world of plain lists for the game-object tests: objects per list, enemy
// doubles for the actor list, level records with their links and slots, and
// a record of what the objects asked of it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "actors/enemy_states.h"
#include "tests/actors/character_services_double.h"
#include "tests/support/object_test_access.h"
#include "world/objects/game_object.h"
#include "world/objects/level_record.h"

namespace object_test {

// An enemy that records what blasts and stuns do to it.
class TestEnemy : public CGameObject, public CEnemyTarget {
 public:
  explicit TestEnemy(CObjectWorld* w) : CGameObject(w) {}
  bool IsDead() const override { return dead; }
  // Each call adds harm.Points() to the running total, so several blasts sum up, while only the
  // most recent damage type is kept.
  void TakeDamage(Harm harm, int32_t damageType) override {
    damage += harm.Points();
    lastDamageType = damageType;
  }
  int32_t GetAIState() const override { return aiState; }
  void SetAIState(int32_t s) override { aiState = s; }
  void SetPreviousAIState(int32_t s) override { previousAIState = s; }
  // Counts calls instead of setting a flag, so a test can tell one clear from several.
  void ClearMotion() override { ++motionCleared; }
  void CmdPlayAnimation(int32_t a, int32_t f) override {
    animation = a;
    animationFlags = f;
  }
  void SetStunCounters(int32_t a, int32_t b) override {
    stun[0] = a;
    stun[1] = b;
  }

  // The enemy starts in PLAY_ANIMATION; the -1 values mark fields that no call has set yet.
  bool dead = false;
  int32_t damage = 0;
  int32_t lastDamageType = -1;
  int32_t aiState = +AIState::PLAY_ANIMATION;
  int32_t previousAIState = -1;
  int32_t motionCleared = 0;
  int32_t animation = -1;
  int32_t animationFlags = -1;
  int32_t stun[2] = {-1, -1};
};

// A record of the waypoint graph with its own link and slot storage.
struct TestNode {
  int16_t type = 0;
  uint32_t flags = 0;
  int32_t x = 0, y = 0, z = 0;
  // SetNodes points each record's links and slots at these vectors, so they must not be resized
  // while the records are in use.
  std::vector<int16_t> links;
  std::vector<RecordSlot> slots;
};

class TestWorld : public CCharacterServicesDouble {
 public:
  // An out-of-range list id counts as an empty list, so ObjectAt's index check also rejects a bad
  // list id: list -1 has count 0, and every index fails.
  int32_t ObjectCount(int32_t listId) const override {
    return listId >= 0 && listId < kWorldListCount ? static_cast<int32_t>(lists[listId].size()) : 0;
  }
  CGameObject* ObjectAt(int32_t listId, int32_t index) const override {
    if (index < 0 || index >= ObjectCount(listId)) return nullptr;
    return lists[listId][index];
  }
  // Enemies are numbered in the order AddEnemy added them, and any other index gives null.
  CEnemyTarget* EnemyAt(int32_t index) const override {
    return index >= 0 && index < static_cast<int32_t>(enemies.size()) ? enemies[index] : nullptr;
  }
  // The index is taken unchecked into the props list, so it must name a prop already added there.
  // The index is logged and that prop is flagged broken.
  void BreakProp(int32_t index) override {
    broken.push_back(index);
    Inside(*lists[LIST_PROPS][index]).flags |= kObjectBroken;
  }
  void RaiseAlarm() override { ++alarms; }
  // The count is written even for an empty table, which then returns null instead of a pointer
  // into an empty vector.
  LevelRecord* Records(int32_t* count) override {
    *count = static_cast<int32_t>(records.size());
    return records.empty() ? nullptr : records.data();
  }
  CPathScratch* PathScratch() override { return &scratch; }
  // The collision world's floor when the test gives one, else the fixed floor.
  int32_t GetFloorHeight(int32_t x, int32_t y, int32_t z) override {
    // With no collision world, floor is read in level units and turned into 16.16: floor 50 gives
    // 50 * 65536 / 100 = 32768. Only this branch notes the probe height.
    if (collision != nullptr) return CCharacterServicesDouble::GetFloorHeight(x, y, z);
    floorProbeZ = z;
    return floor * 65536 / 100;
  }
  // Unlike GetFloorHeight, this returns floor as it stands, with no unit change.
  int32_t GetFloorHeightAt(int32_t, int32_t, int32_t z) override {
    floorProbeZ = z;
    return floor;
  }
  int SpawnParticles(int32_t, int32_t, int32_t, int32_t) override { return -1; }
  void ReleaseTrail(const CTrailMesh*) override {}
  void FlashHurtVignette() override {}
  int32_t GetTimeScale() const override { return 65536; }
  void StartGaugeTimer(int32_t) override {}
  void SwitchCharacter(int) override {}
  void DetonateProjectile(CGameObject*) override {}
  void DrawMarkerNodes(const int32_t*, int32_t) override {}
  CObjectLibrary* ObjectLibrary() override { return library; }
  CViewCamera* ViewCamera() override { return nullptr; }
  void DrawDebugLine(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}

  // --- what props and pickups ask of the world ---
  void RunScript(int32_t, int32_t, int32_t) override {}
  // Props see no hero, no controlled character and no riding, and the carry point is always the
  // origin.
  CHeroTarget* HeroTarget() override { return nullptr; }
  CGameObject* ControlledCharacter() override { return nullptr; }
  bool IsRiding() const override { return false; }
  void CarryPoint(int32_t* out) override { out[0] = out[1] = out[2] = 0; }
  void PlaySound(int32_t) override {}
  bool IsSoundPlaying(int32_t) override { return false; }
  bool IsMessageHolding() override { return false; }
  CGameObject* FriendlyShooter() override { return nullptr; }
  int32_t EnemyHealth(int32_t) override { return 0; }
  void EnemyEmitStimulus(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  int32_t FloorTrapCount() override { return 0; }
  CFloorTrapTarget* FloorTrapAt(int32_t) override { return nullptr; }
  CPickupManager* Pickups() override { return nullptr; }
  void NoteChestOpened(int32_t) override {}

  // The enemy is listed in the actors list and in enemies. EnemyAt(i) and ObjectAt(LIST_ACTORS, i)
  // name the same object only while every actor comes from AddEnemy.
  TestEnemy* AddEnemy(int32_t x, int32_t y, int32_t z, uint32_t kind = 2) {
    auto* enemy =
        static_cast<TestEnemy*>(Place(std::make_unique<TestEnemy>(this), LIST_ACTORS, x, y, z, kind));
    enemies.push_back(enemy);
    return enemy;
  }
  CGameObject* Add(int32_t list, int32_t x, int32_t y, int32_t z, uint32_t kind = 0) {
    return Place(std::make_unique<CGameObject>(this), list, x, y, z, kind);
  }
  // Lays the nodes out as the level's records.
  void SetNodes(std::vector<TestNode> list) {
    // Record i gets id i and the node's position, type and flags. Its link and slot pointers refer
    // to the vectors inside nodes, and an empty vector gives null with count 0.
    nodes = std::move(list);
    records.assign(nodes.size(), LevelRecord{});
    for (size_t i = 0; i < nodes.size(); ++i) {
      LevelRecord& r = records[i];
      TestNode& n = nodes[i];
      r.id = static_cast<int16_t>(i);
      r.type = n.type;
      r.flags = n.flags;
      r.x = n.x;
      r.y = n.y;
      r.z = n.z;
      r.linkCount = static_cast<int16_t>(n.links.size());
      r.links = n.links.empty() ? nullptr : n.links.data();
      r.slotCount = static_cast<int16_t>(n.slots.size());
      r.slots = n.slots.empty() ? nullptr : n.slots.data();
      // -1 leaves each record bound to no prop.
      r.propIndex = -1;
    }
  }

  std::vector<CGameObject*> lists[kWorldListCount];
  std::vector<CEnemyTarget*> enemies;
  std::vector<std::unique_ptr<CGameObject>> owned;
  std::vector<int32_t> broken;
  int32_t alarms = 0;
  std::vector<TestNode> nodes;
  std::vector<LevelRecord> records;
  CPathScratch scratch;
  int32_t floor = 0;
  int32_t floorProbeZ = 0;
  CObjectLibrary* library = nullptr;

 private:
  // Puts the object at the end of its list, owned by the world.
  CGameObject* Place(std::unique_ptr<CGameObject> owner, int32_t list, int32_t x, int32_t y, int32_t z,
                     uint32_t kind) {
    // The world keeps ownership in owned and each list holds raw pointers. listIndex is the list's
    // size before the push, so the third object in a list gets index 2, matching its position.
    CGameObject* object = owner.get();
    owned.push_back(std::move(owner));
    Inside(*object).x = x;
    Inside(*object).y = y;
    Inside(*object).z = z;
    Inside(*object).kind = kind;
    Inside(*object).listId = list;
    Inside(*object).listIndex = static_cast<int32_t>(lists[list].size());
    lists[list].push_back(object);
    return object;
  }
};

}  // namespace object_test
