#include "tools/demo/demo_zones.h"

#include <utility>
#include <vector>

#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

// Record types, flags and steps as the world reads them.
// A townsman's record: a plain humanoid enemy at its spawning slot, placed
// as a soldier (kind 0).
constexpr uint16_t kZoneTaunting = 0;   // parameter 0: a taunting zone
constexpr uint16_t kZoneAllPoints = 1;  // the command's value: taunt from every point
constexpr uint16_t kZoneOff = 0;
constexpr int32_t kTriggerHeight = 200;

}  // namespace

void AddZones(DemoLevel& demo) {
  if (demo.chapter != 2 || demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  std::vector<BlobStep> wake;
  std::vector<uint16_t> guards;
  for (const DemoGuard& guard : kDemoGuards) {
    const uint16_t index = demo.NextRecordIndex();
    BlobRecord& record = level.AddRecord(REC_ENEMY, guard.x, guard.y, 0, {0, kDemoSoldierVariant});
    record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
    guards.push_back(index);
    wake.push_back(
        {+ScriptOp::PLACE_ACTOR, {kKindSoldier, kDemoSoldierVariant, index, 0, kPlaceWithoutFade}});
  }
  const uint16_t zone = demo.NextRecordIndex();
  BlobRecord& record = level.AddRecord(REC_AI_ZONE, kDemoZoneX, kDemoZoneY, 0, {kZoneTaunting, 0});
  record.links = guards;
  for (const DemoStandPoint& point : kDemoStandPoints)
    record.slots.push_back(BlobSlot{0, point.dx, point.dy, 0});

  // Once placed (which sets their rules afresh), the guards see him walking
  // or running before them as the patrol of the demo chapter does; the
  // first to stand in the post cries the alarm as it first sees him.
  for (const uint16_t guard : guards)
    wake.push_back({+ScriptOp::SET_SIGHT_MODE, {guard, kDemoPatrolSightMode}});
  // Three of his blows fell a guard, so that a new player standing his
  // ground against the three, blow after blow, comes through.
  for (const uint16_t guard : guards)
    wake.push_back({+ScriptOp::SET_ACTOR_FULL_HEALTH, {guard, kDemoGuardHealth}});
  wake.push_back({+ScriptOp::SET_SIGHT_EVENT, {guards[0], demo.AddScript({{+ScriptOp::RAISE_ALARM, {}}})}});

  // The guards and the yard's folk fall on him here: his weapon is his as
  // the post opens, as it is in the levels before and after it.
  wake.push_back({+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}});
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoGuards[0].x, kDemoGuards[0].y, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript(std::move(wake));

  const auto addTrigger = [&](int32_t x, std::vector<BlobStep> steps) {
    demo.AddOnceZone(x, 0, kShapeRectangle, kDemoTriggerHalfX, kDemoTriggerHalfY, kTriggerHeight,
                     std::move(steps));
  };
  addTrigger(kDemoZoneOnX, {{+ScriptOp::AI_ZONE_COMMAND, {zone, kZoneAllPoints}}});
  // Off, the zone hands the guards back to their patrols, standing; only
  // then are they set on him (a guard sent to the hunt while it still
  // taunts would go on taunting, as the hunt orders only free members).
  addTrigger(kDemoZoneOffX, {{+ScriptOp::AI_ZONE_COMMAND, {zone, kZoneOff}}});
  std::vector<BlobStep> fight;
  for (uint16_t guard : guards) fight.push_back({+ScriptOp::HUNT_HERO, {guard, 1}});
  addTrigger(kDemoFightX, std::move(fight));
}

}  // namespace tools
