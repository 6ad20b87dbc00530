#include "tools/demo/demo_trail.h"

#include <utility>
#include <vector>

#include "actors/enemies/ai/ai_brain.h"
#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

// Record types, flags and steps as the world reads them.
constexpr uint16_t kTrailVariant = 0;
// The thrower is made as a plain townsman (the Lady's model 7), which its own
// set-up keeps: its look draws the huntsman's figure there. It stands a
// little taller than the others (the scale of opcode 320, in percent).
constexpr uint16_t kThrowerScale = 115;
constexpr uint16_t kYardHeight = 200;
// Spare props (record type 20; parameters model, variant, a spare, kind low
// and high, heading, parameter, pool): the stones (kind 0x20000000) of the
// general throws (pool 0), and the hero's items (kind 4096) of his first
// item pool (pool 6) that the thrower leaves alone.
constexpr uint16_t kStoneKindHigh = 0x2000;
constexpr uint16_t kThrowPool = 0;
constexpr uint16_t kItemKind = 4096;
constexpr uint16_t kItemPool = 6;
constexpr int32_t kTrailStoneHalf = 8;
constexpr uint32_t kStoneColour = 0x707070;

// A rectangle over the yard running the steps while the hero is in it.
BlobRecord& AddYardZone(DemoLevel& demo, std::vector<BlobStep> steps) {
  const uint16_t script = demo.AddScript(std::move(steps));
  BlobRecord& zone = demo.level.AddRecord(REC_SCRIPT_ZONE, kDemoYardX, kDemoYardY, 0, {0, 0, kYardHeight});
  zone.flags = kZoneFiresInShape;
  zone.shape = kShapeRectangle;
  zone.extent1 = kDemoYardHalfX;
  zone.extent2 = kDemoYardHalfY;
  zone.script = script;
  return zone;
}

}  // namespace

void AddYardFolk(DemoLevel& demo) {
  if (demo.chapter != 2 || demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  std::vector<BlobStep> start;
  uint16_t records[3] = {};
  for (int k = 0; k < 3; ++k) {
    const DemoYardActor& actor = kDemoYardActors[k];
    const uint16_t index = demo.NextRecordIndex();
    records[k] = index;
    // Made as a townsman, then placed as its own type.
    const uint16_t made = actor.setupType == kDemoThrower ? kPlainTownsman : kTrailVariant;
    BlobRecord& record = level.AddRecord(REC_ENEMY, actor.x, actor.y, 0, {0, made});
    record.links = {static_cast<uint16_t>(index + 1)};
    record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
    level.AddRecord(REC_TARGET_POINT, actor.faceX, actor.faceY, 0);
    start.push_back({+ScriptOp::PLACE_ACTOR, {actor.setupType, kTrailVariant, index, 0, kPlaceWithoutFade}});
  }
  // The townsman stays on his patrol: the alarm sends him running.
  const uint16_t woman = records[1], thrower = records[2];
  // The thrower waits at its place, on its patrol, until the hero comes.
  start.push_back({+ScriptOp::SET_ACTOR_BRAIN, {thrower, AI_BRAIN_PATROL}});
  start.push_back({+ScriptOp::RETEXTURE_ACTOR, {thrower, 0, kThrowerScale, 0}});
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoYardX, kDemoYardY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript(std::move(start));

  // His first step into the yard: the woman takes up his trail, the thrower
  // comes for him.
  const uint16_t wake = demo.NextRecordIndex();
  AddYardZone(demo, {{+ScriptOp::SET_ACTOR_BRAIN, {woman, AI_BRAIN_TRAIL}},
                     {+ScriptOp::SET_ACTOR_BRAIN, {thrower, AI_BRAIN_THROWER}},
                     {+ScriptOp::DISABLE_RECORD, {wake}}});
  // The yard's watch cries out while he is in it: the townsman who sees him
  // runs.
  AddYardZone(demo, {{+ScriptOp::RAISE_ALARM, {}}});
}

void AddYardThrows(DemoLevel& demo) {
  if (demo.chapter != 2 || demo.index != 0) return;
  const DemoYardActor& thrower = kDemoYardActors[2];
  for (int k = 0; k < 2; ++k) {
    demo.level.AddRecord(REC_SPARE_PROP, thrower.x, thrower.y, 0,
                         {kDemoStoneModelId, 0, 0, 0, kStoneKindHigh, 0, 0, kThrowPool});
  }
  for (int k = 0; k < 2; ++k) {
    demo.level.AddRecord(REC_SPARE_PROP, thrower.x, thrower.y, 0,
                         {kDemoStoneModelId, 0, 0, kItemKind, 0, 0, 0, kItemPool});
  }
}

void AddYardModels(DemoModels& models) {
  models.push_back({kDemoStoneModelId, BuildBoxModel(kTrailStoneHalf, kTrailStoneHalf, 2 * kTrailStoneHalf,
                                                     kStoneColour, kDemoTexture)});
}

}  // namespace tools
