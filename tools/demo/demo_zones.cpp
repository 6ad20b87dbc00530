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
constexpr uint16_t kRecordAIZone = 10;    // an AI zone: its actors and stand points
constexpr uint16_t kOpZoneCommand = 112;  // the AI zone's record, value
constexpr uint16_t kOpHuntHero = 218;     // the actors of a record, 1: they hunt the hero
constexpr uint16_t kZoneTaunting = 0;     // parameter 0: a taunting zone
constexpr uint16_t kZoneAllPoints = 1;    // the command's value: taunt from every point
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
    BlobRecord& record = level.AddRecord(kRecordEnemy, guard.x, guard.y, 0, {0, kDemoSoldierVariant});
    record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
    guards.push_back(index);
    wake.push_back({kOpPlaceActor, {kKindSoldier, kDemoSoldierVariant, index, 0, kPlaceWithoutFade}});
  }
  const uint16_t zone = demo.NextRecordIndex();
  BlobRecord& record = level.AddRecord(kRecordAIZone, kDemoZoneX, kDemoZoneY, 0, {kZoneTaunting, 0});
  record.links = guards;
  for (const DemoStandPoint& point : kDemoStandPoints)
    record.slots.push_back(BlobSlot{0, point.dx, point.dy, 0});

  // Once placed (which sets their rules afresh), the guards see him walking
  // or running before them as the patrol of the demo chapter does; the
  // first to stand in the post cries the alarm as it first sees him.
  for (const uint16_t guard : guards) wake.push_back({kOpSightMode, {guard, kDemoPatrolSightMode}});
  // Three of his blows fell a guard, so that a new player standing his
  // ground against the three, blow after blow, comes through.
  for (const uint16_t guard : guards) wake.push_back({kOpActorHealth, {guard, kDemoGuardHealth}});
  wake.push_back({kOpSightEvent, {guards[0], demo.AddScript({{kOpRaiseAlarm, {}}})}});

  // The guards and the yard's folk fall on him here: his weapon is his as
  // the post opens, as it is in the levels before and after it.
  wake.push_back({kOpHeroItem, {kItemWeapon, 1}});
  BlobRecord& atStart = level.AddRecord(kRecordTriggerZone, kDemoGuards[0].x, kDemoGuards[0].y, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript(std::move(wake));

  const auto addTrigger = [&](int32_t x, std::vector<BlobStep> steps) {
    demo.AddOnceZone(x, 0, kShapeRectangle, kDemoTriggerHalfX, kDemoTriggerHalfY, kTriggerHeight,
                     std::move(steps));
  };
  addTrigger(kDemoZoneOnX, {{kOpZoneCommand, {zone, kZoneAllPoints}}});
  // Off, the zone hands the guards back to their patrols, standing; only
  // then are they set on him (a guard sent to the hunt while it still
  // taunts would go on taunting, as the hunt orders only free members).
  addTrigger(kDemoZoneOffX, {{kOpZoneCommand, {zone, kZoneOff}}});
  std::vector<BlobStep> fight;
  for (uint16_t guard : guards) fight.push_back({kOpHuntHero, {guard, 1}});
  addTrigger(kDemoFightX, std::move(fight));
}

}  // namespace tools
