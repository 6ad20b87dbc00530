#include "tools/demo_enemies.h"

#include <iterator>
#include <utility>
#include <vector>

#include "tools/demo_looks.h"

namespace tools {

namespace {

// Record types and flags as the world reads them.
// A townsman's record: the level makes a plain humanoid enemy at each of its
// spawning slots, which the start script places as a soldier (kind 0).
constexpr uint16_t kRecordEnemy = 2;
constexpr uint16_t kKindSoldier = 0;
constexpr uint16_t kRecordTarget = 1;       // a point an enemy turns to as it is placed
constexpr uint16_t kRecordTriggerZone = 4;  // also the level-start script zone
constexpr uint16_t kZoneRunsAtStart = 0x2;  // runs its script once as the level starts
constexpr uint16_t kSlotSpawns = 0x2;       // a slot at which the level makes an enemy
constexpr uint16_t kSlotPlain = 0;          // a place on the way, where no enemy is made
constexpr uint16_t kOpPlaceActor = 107;     // kind, variant, record, slot, fade-in
constexpr uint16_t kPlaceWithoutFade = 0;   // drawn whole at once
constexpr uint16_t kRecordProp = 8;
constexpr uint16_t kKindHeavy = 128;  // a crate the hero lifts, carries and throws

// The records of each soldier of `soldiers`, in record order; the steps of
// the level's start script that wake them are added to `wake`.
void AddRounds(DemoLevel& demo, const DemoEnemy* soldiers, size_t count, std::vector<BlobStep>& wake) {
  SyntheticLevel& level = demo.level;
  for (size_t i = 0; i < count; ++i) {
    const DemoEnemy& enemy = soldiers[i];
    const uint16_t index = demo.NextRecordIndex();
    // Parameters: unused, the variant of its set-up. Its links: the point it
    // turns to as it is placed, and the waypoint of its round beside it.
    BlobRecord& record = level.AddRecord(kRecordEnemy, enemy.x, enemy.y, 0, {0, enemy.variant});
    record.links = {static_cast<uint16_t>(index + 1), static_cast<uint16_t>(index + 2)};
    record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
    level.AddRecord(kRecordTarget, enemy.targetX, enemy.targetY, 0);
    // The far end of its round: a waypoint of the same record type with a
    // plain slot, linked back to the enemy's own.
    BlobRecord& far = level.AddRecord(kRecordEnemy, enemy.roundX, enemy.roundY, 0, {0, enemy.variant});
    far.links = {index};
    far.slots = {BlobSlot{kSlotPlain, 0, 0, 0}};
    // The level made the enemies in record order; each step places the first
    // still inactive one at its own record's slot.
    wake.push_back({kOpPlaceActor, {kKindSoldier, enemy.variant, index, 0, kPlaceWithoutFade}});
  }
}

// The zone at (x, y) whose script runs once as the level starts.
void AddStartScript(DemoLevel& demo, int32_t x, int32_t y, std::vector<BlobStep> steps) {
  BlobRecord& atStart = demo.level.AddRecord(kRecordTriggerZone, x, y, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript(std::move(steps));
}

}  // namespace

void AddEnemies(DemoLevel& demo) {
  std::vector<BlobStep> wake;
  if (demo.index == 1) {
    AddRounds(demo, kDemoYardSoldiers, std::size(kDemoYardSoldiers), wake);
    AddStartScript(demo, kDemoYardSoldiers[0].x, kDemoYardSoldiers[0].y, std::move(wake));
    return;
  }
  if (demo.index != 0) return;
  AddRounds(demo, kDemoEnemies, std::size(kDemoEnemies), wake);
  // Parameters: model, variant, parameter 2, kind (low and high words),
  // heading in degrees, parameter 6.
  demo.level.AddRecord(kRecordProp, kDemoHeavyCrateX, kDemoHeavyCrateY, 0,
                       {kDemoHeavyCrateModel, 0, 0, kKindHeavy, 0, 0, 0});
  AddStartScript(demo, kDemoEnemies[0].x, kDemoEnemies[0].y, std::move(wake));
}

void AddEnemyModels(DemoModels& models) {
  // The soldiers' figure moves as the hero's, its body their own (helmet and
  // mail over a tabard) of the soldiers' texture, and the sword at their side
  // a small block.
  CharacterModelSpec soldier = HeroFigure(kSoldierTextureId, kDemoFigureAnimations);
  soldier.body = SoldierBody();
  models.push_back({kSoldierModelId, WriteCharacterModel(soldier)});
  models.push_back({kSoldierSwordModelId, BuildBoxModel(3, 3, 70, 0xA0A0A0, kDemoTexture)});
  models.push_back({kDemoHeavyCrateModel, BuildBoxModel(kDemoHeavyCrateHalf, kDemoHeavyCrateHalf,
                                                        kDemoHeavyCrateHeight, 0x3070A0, kDemoTexture)});
}

}  // namespace tools
