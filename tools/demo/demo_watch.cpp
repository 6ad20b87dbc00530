#include "tools/demo/demo_watch.h"

#include "tools/demo/demo_numbers.h"
#include "tools/synthetic_level.h"

namespace tools {

namespace {

// Record types and flags as the world reads them.
// Placing an actor: kind, variant, record, slot, fade-in. Kind 12 sets it up
// as a bowman, variant 0; it keeps the model it was made with, the plain
// townsman's (variant 1 of its record: the Lady's model 7), and its look
// draws the huntsman's figure there.
constexpr uint16_t kKindBowman = 12;
// The turn's circle is held this high above the floor (centre) and this far
// either way, so that only a jump there turns his road.
constexpr int32_t kTurnZ = 100;
constexpr uint16_t kWatchTurnBand = 60;
// The way back counts him only on the floor: within 60 cm of it.
constexpr uint16_t kWatchBackBand = 60;
// The archer turns to a point on the road, straight before it, as it is
// placed.
constexpr int32_t kArcherLooks = -kDemoArcherY;
// The arrows: spare props (record type 20; parameters model, variant, a
// spare, kind low and high, heading, parameter, pool) of kind 2048 in the
// world's arrow pool.
constexpr uint16_t kArrowKind = 2048;
constexpr uint16_t kArrowPool = 2;
constexpr int kArrows = 10;
constexpr int32_t kArrowHalfWidth = 2, kArrowHalfLength = 35;
constexpr uint32_t kArrowColour = 0x3060A0;

}  // namespace

void AddWatch(DemoLevel& demo) {
  if (demo.index != 1) return;
  SyntheticLevel& level = demo.level;
  const uint16_t zone = demo.NextRecordIndex();
  BlobRecord& turn = level.AddRecord(REC_PATH_ZONE, kDemoWatchTurnX, 0, kTurnZ, {kWatchTurnBand});
  turn.flags = kPathZoneOn;
  turn.shape = kShapeCircle;
  turn.extent1 = kDemoWatchTurnRadius;
  turn.links = {static_cast<uint16_t>(zone + 1), static_cast<uint16_t>(zone + 2)};
  BlobRecord& from = level.AddRecord(REC_ACTOR_RESERVE, kDemoWatchRoadX, kDemoWatchRoadEndY, 0);
  from.flags = kFirstPathNode;
  level.AddRecord(REC_ACTOR_RESERVE, kDemoWatchRoadX, 0, 0);
  // The way back: its path runs along the road (+x), so that the run back up
  // the side road, across it, takes the road's line again.
  const uint16_t back = demo.NextRecordIndex();
  BlobRecord& way = level.AddRecord(REC_PATH_ZONE, 0, kDemoWatchBackY, 0, {kWatchBackBand});
  way.flags = kPathZoneOn;
  way.shape = kShapeBox;
  way.extent1 = kDemoWatchBackHalfX;
  way.extent2 = kDemoWatchBackHalfY;
  way.links = {static_cast<uint16_t>(back + 1), static_cast<uint16_t>(back + 2)};
  BlobRecord& start = level.AddRecord(REC_ACTOR_RESERVE, -kDemoWatchBackHalfX, 0, 0);
  start.flags = kFirstPathNode;
  level.AddRecord(REC_ACTOR_RESERVE, kDemoWatchBackHalfX, 0, 0);

  // The archer: made as a plain townsman at its record's slot, then placed
  // as a bowman by the level's start script. Parameters: unused, the variant.
  const uint16_t archer = demo.NextRecordIndex();
  BlobRecord& record = level.AddRecord(REC_ENEMY, kDemoArcherX, kDemoArcherY, 0, {0, kPlainTownsman});
  record.shape = kShapeCircle;
  record.extent1 = kDemoArcherWatchRadius;
  record.links = {static_cast<uint16_t>(archer + 1)};
  record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
  level.AddRecord(REC_TARGET_POINT, kDemoArcherX, kDemoArcherY + kArcherLooks, 0);
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoArcherX, kDemoArcherY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{+ScriptOp::PLACE_ACTOR, {kKindBowman, 0, archer, 0, kPlaceWithoutFade}}});
}

void AddWatchArrows(DemoLevel& demo) {
  if (demo.chapter != 1 || demo.index != 1) return;
  for (int k = 0; k < kArrows; ++k) {
    demo.level.AddRecord(REC_SPARE_PROP, kDemoArcherX, kDemoArcherY, 0,
                         {kDemoArrowModelId, 0, 0, kArrowKind, 0, 0, 0, kArrowPool});
  }
}

void AddWatchModels(DemoModels& models) {
  models.push_back({kDemoArrowModelId, BuildBoxModel(kArrowHalfWidth, kArrowHalfLength, 2 * kArrowHalfWidth,
                                                     kArrowColour, kDemoTexture)});
}

}  // namespace tools
