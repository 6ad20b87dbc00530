#include "tools/demo/demo_duel.h"

#include "tools/demo/demo_data.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.
constexpr uint16_t kActorOpZone = 672;  // actor script: the record that is its ground
constexpr uint16_t kDuellistType = 21;
constexpr uint16_t kDuelController = 11;

}  // namespace

void AddDuel(DemoLevel& demo) {
  if (demo.chapter != kDuelGroundChapter || demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  const uint16_t index = demo.NextRecordIndex();
  // The start script first: an actor script numbered 0 would be no script,
  // and on a ground of its own the duellist's may be the level's first. It
  // gives the duellist its linked event, which runs each time the hero beats
  // it in an exchange (and is cleared as it runs): each beat's event names
  // the next beat's, and the last opens the way on.
  const uint16_t wake = demo.AddScript({});
  // Its ground is its own record's box; the actor script that names it runs
  // when the fighter is placed.
  BlobRecord& record = level.AddRecord(kRecordEnemy, kDemoDuellistX, kDemoDuellistY, 0, {0, 0});
  record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
  record.extent1 = kDemoDuelGroundHalfX;
  record.extent2 = kDemoDuelGroundHalfY;
  record.script = demo.AddScript({{kActorOpZone, {index}}});
  BlobRecord& atStart = level.AddRecord(kRecordTriggerZone, kDemoDuellistX, kDemoDuellistY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = wake;
  const uint16_t exit = AddChapter4Exit(demo);
  uint16_t beat = demo.AddScript({{kOpEnableRecord, {exit}}});
  for (int more = 1; more < kDuelBeatsToOpen; ++more) beat = demo.AddScript({{kOpLinkEvent, {index, beat}}});
  level.script.scripts[wake].steps = {{kOpPlaceActor, {kDuellistType, 0, index, 0, kPlaceWithoutFade}},
                                      {kOpSetBrain, {index, kDuelController}},
                                      {kOpLinkEvent, {index, beat}}};
}

void AddDuelModels(DemoModels& models) {
  models.push_back({kDuelSwordModelId, BuildBoxModel(3, 3, 80, 0xC0C0C0, kDemoTexture)});
}

Bytes BuildDuelGroundSave(int language) {
  return BuildSaveAt(language, kDuelGroundChapter, 0);
}

}  // namespace tools
