#include "tools/demo/demo_flow.h"

#include <utility>
#include <vector>

#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

// Fires when any enemy dies inside it, never for the hero's steps.
constexpr uint16_t kZoneEnemyDeaths = 0x100;
// The steps the zones' scripts use.
// Fires while no living enemy stands inside it.
constexpr uint16_t kZoneNoEnemyInside = 0x10;
constexpr int32_t kWatchBottom = -100;
constexpr uint16_t kWatchHeight = 400;
// A zone that counts down the frames of its first parameter, then fires;
// without a shape test where it lies does not matter.
constexpr uint16_t kZoneCounted = 0x40;
constexpr int32_t kCountedZoneHalf = 100;

// A zone of the level whose script runs `step`, then disables the zone so
// that it fires once (an exit asked for again every frame would never end).
// Its parameters: the count, a spare, its height.
void AddZoneTo(SyntheticLevel& level, const DemoFlowZone& zone, BlobStep step, uint16_t flags,
               std::vector<uint16_t> params, std::vector<BlobStep> alsoThen = {}) {
  const auto index = static_cast<uint16_t>(level.script.records.size());
  BlobScript script;
  script.id = static_cast<uint16_t>(level.script.scripts.size());
  script.steps = {std::move(step)};
  for (BlobStep& also : alsoThen) script.steps.push_back(std::move(also));
  script.steps.push_back({+ScriptOp::DISABLE_RECORD, {index}});
  level.script.scripts.push_back(script);
  BlobRecord& record = level.AddRecord(REC_SCRIPT_ZONE, zone.x, zone.y, 0, std::move(params));
  record.flags = flags;
  record.shape = kShapeRectangle;
  record.extent1 = static_cast<uint16_t>(zone.halfX);
  record.extent2 = static_cast<uint16_t>(zone.halfY);
  record.script = script.id;
}

void AddZone(DemoLevel& demo, const DemoFlowZone& zone, BlobStep step, uint16_t flags = kZoneFiresInShape) {
  AddZoneTo(demo.level, zone, std::move(step), flags, {0, 0, kDemoFlowZoneHeight});
}

}  // namespace

void AddFlow(DemoLevel& demo) {
  if (demo.index < 0 || demo.index > 1) return;
  // Chapter 4's grounds make their ways on with their foes.
  if (demo.chapter == 4) return;
  if (demo.chapter == 2) {
    // The captain's yard makes its own, shut until he has fallen.
    if (demo.index == 1) return;
    const DemoExitTarget& target = kGuardPostExitTargets[demo.index];
    AddZone(demo, kGuardPostExits[demo.index], {+ScriptOp::NEXT_LEVEL, {target.chapter, target.level}});
    return;
  }
  if (demo.chapter != 1) return;
  if (demo.index == 0) AddZone(demo, kDemoCheckpoint, {+ScriptOp::SAVE_CHECKPOINT, {}});
  if (demo.index == 0)
    AddZone(demo, kDemoFightCheckpoint, {+ScriptOp::SAVE_CHECKPOINT, {}}, kZoneEnemyDeaths);
  if (demo.index == 1) AddZone(demo, kDemoCheckpoint1, {+ScriptOp::SAVE_CHECKPOINT, {}});
  const DemoExitTarget& target = kDemoExitTargets[demo.index];
  if (demo.index == 0) {
    AddZone(demo, kDemoExit0, {+ScriptOp::NEXT_LEVEL, {target.chapter, target.level}});
  } else {
    AddZoneTo(demo.level, kDemoExit1, {+ScriptOp::NEXT_LEVEL, {target.chapter, target.level}},
              kZoneFiresInShape, {0, 0, kDemoExit1Height});
  }
}

namespace {

// A watch over the square `watchHalf` either side of the level's centre
// (from 1 m below the floor to 3 m above it) that runs `step` once no living
// enemy is left inside it, and shuts itself. It starts shut: answers its
// record, for the start script to enable.
uint16_t AddWatch(DemoLevel& demo, BlobStep step, uint16_t watchHalf, std::vector<BlobStep> alsoThen = {}) {
  const uint16_t watch = demo.NextRecordIndex();
  AddZoneTo(demo.level, {0, 0, watchHalf, watchHalf}, std::move(step), kZoneNoEnemyInside | kRecordShut,
            {0, 0, kWatchHeight}, std::move(alsoThen));
  demo.level.script.records.back().z = kWatchBottom;
  return watch;
}

}  // namespace

uint16_t AddExitAfterTheFall(DemoLevel& demo, const DemoFlowZone& exit, const DemoExitTarget& target,
                             uint16_t watchHalf, std::vector<BlobStep> alsoThen) {
  const uint16_t exitRecord = demo.NextRecordIndex();
  AddZone(demo, exit, {+ScriptOp::NEXT_LEVEL, {target.chapter, target.level}},
          kZoneFiresInShape | kRecordShut);
  return AddWatch(demo, {+ScriptOp::ENABLE_RECORD, {exitRecord}}, watchHalf, std::move(alsoThen));
}

uint16_t AddLevelEndAfter(DemoLevel& demo, const DemoExitTarget& target, uint16_t frames) {
  // A counted zone: enabled, it counts every frame, wherever the hero
  // stands, and ends the level once its count has run out.
  const uint16_t end = demo.NextRecordIndex();
  AddZoneTo(demo.level, {0, 0, kCountedZoneHalf, kCountedZoneHalf},
            {+ScriptOp::NEXT_LEVEL, {target.chapter, target.level}}, kZoneCounted | kRecordShut,
            {frames, 0, kWatchHeight});
  return end;
}

uint16_t AddStepsAfter(DemoLevel& demo, uint16_t frames, BlobStep step, std::vector<BlobStep> alsoThen) {
  // A counted zone too, which runs its steps once.
  const uint16_t zone = demo.NextRecordIndex();
  AddZoneTo(demo.level, {0, 0, kCountedZoneHalf, kCountedZoneHalf}, std::move(step),
            kZoneCounted | kRecordShut, {frames, 0, kWatchHeight}, std::move(alsoThen));
  return zone;
}

uint16_t AddEndAtTheFall(DemoLevel& demo, const DemoExitTarget& target, uint16_t watchHalf) {
  // The watch sees the last enemy gone as its fatal blow lands; its fall
  // then plays out before the level ends.
  const uint16_t end = AddLevelEndAfter(demo, target, kFallFrames);
  return AddWatch(demo, {+ScriptOp::ENABLE_RECORD, {end}}, watchHalf);
}

void AddRidingExit(SyntheticLevel& level, int index) {
  if (index < 0 || index > 1) return;
  AddTrackExit(level, kRidingExits[index], kRidingExitTargets[index]);
}

void AddTrackExit(SyntheticLevel& level, const DemoFlowZone& zone, const DemoExitTarget& target) {
  AddZoneTo(level, zone, {+ScriptOp::NEXT_LEVEL, {target.chapter, target.level}}, kZoneFiresInShape,
            {0, 0, kRidingExitHeight});
}

}  // namespace tools
