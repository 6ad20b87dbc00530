// The enemy's record of a saved game from arbitrary bytes, read into an
// enemy of a small level: whatever the bytes, loading reads nothing outside
// the record, keeps the animation queue within its ten entries, leaves the
// enemy's nodes within the level's records when it accepts the record, and
// the enemy can be saved again and leaves its controller cleanly.
#include <cstdint>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_patrol.h"
#include "actors/enemies/ai/ai_pools.h"
#include "core/save_data.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/character_test_access.h"
#include "tests/world/objects/object_test_world.h"

namespace {

// The largest record: a hanging or aiming enemy with a patrol and a full
// queue, with room to spare.
constexpr size_t kRecordLargest = 512;

class FuzzWorld : public object_test::TestWorld {
 public:
  CAIPools* AIPools() override { return &pools; }
  CAIPools pools;
};

FuzzWorld& World() {
  static FuzzWorld* world = [] {
    auto* w = new FuzzWorld;
    w->Add(LIST_HERO, 0, 0, 0);
    w->SetNodes({{7, 0, 0, 0, 0, {1, 2}, {}},
                 {0, 0, 500, 0, 0, {0}, {RecordSlot{500, 0, 0, 0, kNoOccupant, 0, 0}}},
                 {0, 0, 0, 500, 0, {0}, {RecordSlot{0, 500, 0, 0, kNoOccupant, 0, 0}}}});
    return w;
  }();
  return *world;
}

const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    CActorHuman enemy(&World());
    (void)enemy.Setup(16, 3);
    Inside(enemy).flags |= kObjectActive;
    enemy.SetBrain(AI_BRAIN_PATROL);
    enemy.SetAIState(AIState::THROW);
    Inside(enemy).aimTarget = World().lists[LIST_HERO][0];
    Inside(enemy).animQueueCount = 2;
    Inside(enemy).homeNode = 1;
    Inside(enemy).slot = 0;
    tools::Bytes bytes(kRecordLargest, 0);
    CMemStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    enemy.Save(&stream);
    bytes.resize(static_cast<size_t>(stream.position));
    return bytes;
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(enemy_record_fuzz) {
  tools::Bytes record = fuzz::MakeInput(data, size, Seed());
  FuzzWorld& world = World();
  for (RecordSlot* s : {&world.records[1].slots[0], &world.records[2].slots[0]}) {
    s->flags = 0;
    s->occupant = kNoOccupant;
  }
  CActorHuman enemy(&world);
  if (enemy.Setup(16, 0) != 0) return 0;
  CMemStream stream(record.data(), static_cast<int32_t>(record.size()));
  const int accepted = enemy.Load(&stream);
  if (Inside(enemy).animQueueCount > kAnimQueueCapacity) __builtin_trap();
  if (accepted != 0) {
    const auto count = static_cast<int32_t>(world.records.size());
    if (stream.Tell() > static_cast<int32_t>(record.size())) __builtin_trap();
    if (enemy.HomeNode() < -1 || enemy.HomeNode() >= count || enemy.NextNode() < -1 ||
        enemy.NextNode() >= count)
      __builtin_trap();
    if (Inside(enemy).health < 0 || Inside(enemy).health > enemy.GetMaxHealth()) __builtin_trap();
  }
  tools::Bytes again(kRecordLargest, 0);
  CMemStream out(again.data(), static_cast<int32_t>(again.size()));
  enemy.Save(&out);
  return 0;
}
