#include "tools/demo_duelist.h"

#include "tools/demo_data.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.
constexpr uint16_t kRecordDuelist = 0;
constexpr uint16_t kRecordTriggerZone = 4;   // also the level-start script zone
constexpr uint16_t kZoneDisabled = 0x1;      // tested by nothing until enabled
constexpr uint16_t kZoneRunsAtStart = 0x2;   // runs its script once as the level starts
constexpr uint16_t kZoneFiresInShape = 0x4;  // fires while the hero is inside its shape
constexpr uint16_t kZoneNoEnemy = 0x10;      // fires while no enemy is inside its shape
constexpr uint16_t kShapeRectangle = 2;
// A slot at which the level makes an actor, and the mark that makes the
// duellist there rather than a plain soldier.
constexpr uint16_t kSlotSpawns = 0x2;
constexpr uint16_t kSlotDuelist = 0x4;
constexpr uint16_t kOpActorActive = 703;  // the actor of the record, on or off
constexpr uint16_t kOpHeroItem = 313;     // item, full or empty
constexpr uint16_t kItemWeapon = 2;
constexpr uint16_t kOpDisableRecord = 101;
constexpr uint16_t kOpEnableRecord = 102;
constexpr uint16_t kOpNextLevel = 300;  // end the level: chapter, level counted from 1
// The exit reaches from the floor to 2 m; the watch from 1 m below the
// floor to 3 m above it, so that the duellist's feet on the floor lie well
// inside it.
constexpr uint16_t kExitHeight = 200;
constexpr int32_t kWatchBottom = -100;
constexpr uint16_t kWatchHeight = 400;

BlobRecord& AddRectangle(DemoLevel& demo, int32_t x, int32_t y, int32_t z, uint16_t halfX, uint16_t halfY,
                         uint16_t height, uint16_t flags) {
  BlobRecord& zone = demo.level.AddRecord(kRecordTriggerZone, x, y, z, {0, 0, height});
  zone.flags = flags;
  zone.shape = kShapeRectangle;
  zone.extent1 = halfX;
  zone.extent2 = halfY;
  return zone;
}

}  // namespace

void AddDuelist(DemoLevel& demo) {
  if (demo.chapter != kDuelistChapter || demo.index != kDuelistLevel) return;
  SyntheticLevel& level = demo.level;
  const uint16_t duelist = demo.NextRecordIndex();
  BlobRecord& record = level.AddRecord(kRecordDuelist, kDemoDuelistX, kDemoDuelistY, 0, {0, 0});
  record.slots = {BlobSlot{kSlotSpawns | kSlotDuelist, 0, 0, 0}};
  // As the level starts: the duellist comes into play and the hero's sword
  // can be drawn. The zone stands at the duellist, whom the hero then faces.
  BlobRecord& atStart = level.AddRecord(kRecordTriggerZone, kDemoDuelistX, kDemoDuelistY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{kOpActorActive, {duelist, 1}}, {kOpHeroItem, {kItemWeapon, 1}}});

  // The exit, closed while the duellist stands.
  const uint16_t exit = demo.NextRecordIndex();
  AddRectangle(demo, kDuelistExit.x, kDuelistExit.y, 0, kDuelistExit.halfX, kDuelistExit.halfY, kExitHeight,
               kZoneDisabled | kZoneFiresInShape)
      .script = demo.AddScript(
      {{kOpNextLevel, {kDuelistExitTarget.chapter, kDuelistExitTarget.level}}, {kOpDisableRecord, {exit}}});
  // Once no living enemy is left on the ground (its health run out by the
  // last blow or the grab), the exit opens; the watch ends.
  const uint16_t watch = demo.NextRecordIndex();
  AddRectangle(demo, 0, 0, kWatchBottom, kDuelistWatchHalf, kDuelistWatchHalf, kWatchHeight, kZoneNoEnemy)
      .script = demo.AddScript({{kOpEnableRecord, {exit}}, {kOpDisableRecord, {watch}}});
}

Bytes BuildDuelistSave(int language) {
  return BuildSaveAt(language, kDuelistChapter, kDuelistLevel);
}

}  // namespace tools
