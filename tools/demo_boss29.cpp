#include "tools/demo_boss29.h"

#include "tools/demo_data.h"
#include "tools/demo_enemies.h"
#include "tools/demo_flow.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.
constexpr uint16_t kRecordBoss29 = 29;
constexpr uint16_t kRecordTriggerZone = 4;     // also the level-start script zone
constexpr uint16_t kZoneRunsAtStart = 0x2;     // runs its script once as the level starts
constexpr uint16_t kZoneNoEnemyInside = 0x10;  // fires while no enemy stands inside it
constexpr uint16_t kRecordShut = 0x1;          // no trigger test until a script enables it
constexpr uint16_t kShapeBox = 2;
constexpr uint16_t kSlotSpawns = 0x2;     // a slot at which the level makes the boss
constexpr uint16_t kOpActorActive = 703;  // the actor of the record, on or off
constexpr uint16_t kOpActorHealth = 335;  // the actor of the record: maximum health and health
constexpr uint16_t kOpHeroItem = 313;     // item, full or empty
constexpr uint16_t kItemWeapon = 2;
constexpr uint16_t kOpDisableRecord = 101;
constexpr uint16_t kOpEnableRecord = 102;
// The boss word (the record's third parameter): nonzero, it starts armed.
constexpr uint16_t kArmed = 1;

// The watch: the whole floor, from 1 m below it to 3 m above.
constexpr int32_t kWatchHalf = 1150, kWatchBottom = -100;
constexpr uint16_t kWatchHeight = 400;

}  // namespace

void AddBoss29(DemoLevel& demo) {
  if (demo.chapter != kBoss29Chapter || demo.index != kBoss29Level) return;
  SyntheticLevel& level = demo.level;
  const uint16_t boss = demo.NextRecordIndex();
  level.AddRecord(kRecordBoss29, kDemoBoss29X, kDemoBoss29Y, 0, {0, 0, kArmed}).slots = {
      BlobSlot{kSlotSpawns, 0, 0, 0}};
  const uint16_t exit = AddChapter4Exit(demo, false);
  // Once the boss has fallen (no living enemy on the ground), the watch
  // opens the exit and shuts itself.
  const uint16_t watch = demo.NextRecordIndex();
  const uint16_t opens = demo.AddScript({{kOpEnableRecord, {exit}}, {kOpDisableRecord, {watch}}});
  BlobRecord& zone = level.AddRecord(kRecordTriggerZone, 0, 0, kWatchBottom, {0, 0, kWatchHeight});
  zone.flags = kZoneNoEnemyInside | kRecordShut;
  zone.shape = kShapeBox;
  zone.extent1 = zone.extent2 = kWatchHalf;
  zone.script = opens;
  // As the level starts: the boss comes into play, a lesser one than the
  // game's (kDemoBoss29Health), the hero's weapon can be drawn, and the
  // watch begins.
  BlobRecord& atStart = level.AddRecord(kRecordTriggerZone, kDemoBoss29X, kDemoBoss29Y, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{kOpActorActive, {boss, 1}},
                                   {kOpActorHealth, {boss, kDemoBoss29Health}},
                                   {kOpHeroItem, {kItemWeapon, 1}},
                                   {kOpEnableRecord, {watch}}});
}

void AddBoss29Models(DemoModels& models) {
  models.push_back({kBoss29ModelId, BuildHeroModels(kSoldierTextureId, kDemoFigureAnimations,
                                                    {{20, kBoss29ThrowFrames}, {21, kBoss29ThrowFrames}})
                                        .front()
                                        .second});
  models.push_back({kBoss29SecondWeaponModelId, BuildBoxModel(3, 3, 70, 0xA0A0B0, kDemoTexture)});
  models.push_back({kBoss29ThrownWeaponModelId, BuildBoxModel(20, 4, 20, 0xD0C040, kDemoTexture)});
}

Bytes BuildBoss29Save(int language) {
  return BuildSaveAt(language, kBoss29Chapter, kBoss29Level);
}

}  // namespace tools
