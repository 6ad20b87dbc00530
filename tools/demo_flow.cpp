#include "tools/demo_flow.h"

#include <utility>
#include <vector>

namespace tools {

namespace {

constexpr uint16_t kRecordTriggerZone = 4;
constexpr uint16_t kZoneFiresInShape = 0x4;  // fires while the hero is inside its shape
// Fires when any enemy dies inside it, never for the hero's steps.
constexpr uint16_t kZoneEnemyDeaths = 0x100;
constexpr uint16_t kShapeRectangle = 2;
// The steps the zones' scripts use.
constexpr uint16_t kOpCheckpoint = 140;     // save the running level as the checkpoint
constexpr uint16_t kOpNextLevel = 300;      // end the level: chapter, level counted from 1
constexpr uint16_t kOpDisableRecord = 101;  // the zone fires once

// A zone of the level whose script runs `step`, then disables the zone so
// that it fires once (an exit asked for again every frame would never end).
void AddZone(DemoLevel& demo, const DemoFlowZone& zone, BlobStep step, uint16_t flags = kZoneFiresInShape) {
  const uint16_t index = demo.NextRecordIndex();
  const uint16_t script = demo.AddScript({std::move(step), {kOpDisableRecord, {index}}});
  BlobRecord& record =
      demo.level.AddRecord(kRecordTriggerZone, zone.x, zone.y, 0, {0, 0, kDemoFlowZoneHeight});
  record.flags = flags;
  record.shape = kShapeRectangle;
  record.extent1 = static_cast<uint16_t>(zone.halfX);
  record.extent2 = static_cast<uint16_t>(zone.halfY);
  record.script = script;
}

}  // namespace

void AddFlow(DemoLevel& demo) {
  if (demo.index < 0 || demo.index > 1) return;
  if (demo.chapter == 2) {
    const DemoExitTarget& target = kGuardPostExitTargets[demo.index];
    AddZone(demo, kGuardPostExits[demo.index], {kOpNextLevel, {target.chapter, target.level}});
    return;
  }
  if (demo.chapter != 1) return;
  if (demo.index == 0) AddZone(demo, kDemoCheckpoint, {kOpCheckpoint, {}});
  if (demo.index == 0) AddZone(demo, kDemoFightCheckpoint, {kOpCheckpoint, {}}, kZoneEnemyDeaths);
  const DemoExitTarget& target = kDemoExitTargets[demo.index];
  AddZone(demo, demo.index == 0 ? kDemoExit0 : kDemoExit1, {kOpNextLevel, {target.chapter, target.level}});
}

}  // namespace tools
