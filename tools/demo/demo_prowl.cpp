#include "tools/demo/demo_prowl.h"

#include <utility>
#include <vector>

#include "actors/enemies/ai/ai_brain.h"
#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

// Record types, flags and steps as the world reads them.
// A townsman's record: a plain humanoid enemy at each spawning slot, placed
// as a soldier (kind 0).
constexpr int32_t kWakeZoneHeight = 400;
constexpr uint16_t kProwlerVariant = 0;  // a soldier looks the same in every variant
constexpr uint16_t kPlaceWithFade = 1;   // fades in

// Where a creature stands, its brain and its health.
struct Creature {
  int32_t x, y;
  uint16_t brain;
  int32_t health;
};
constexpr Creature kCreatures[] = {
    {kDemoProwlerX, kDemoProwlerY, AI_BRAIN_PROWLER, kDemoProwlerHealth},
    {kDemoGrabberX, kDemoGrabberY, AI_BRAIN_GRABBER, kDemoGrabberHealth},
};

}  // namespace

void AddProwl(DemoLevel& demo) {
  if (demo.chapter != 2 || demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  std::vector<BlobStep> wake;
  for (const Creature& creature : kCreatures) {
    const uint16_t index = demo.NextRecordIndex();
    // Parameters: unused, the variant of its set-up.
    BlobRecord& record = level.AddRecord(REC_ENEMY, creature.x, creature.y, 0, {0, kProwlerVariant});
    record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
    // Placed at its own record's slot, then led by its creature's brain.
    wake.push_back({+ScriptOp::PLACE_ACTOR, {kKindSoldier, kProwlerVariant, index, 0, kPlaceWithFade}});
    wake.push_back({+ScriptOp::SET_ACTOR_BRAIN, {index, creature.brain}});
    wake.push_back({+ScriptOp::SET_ACTOR_FULL_HEALTH, {index, static_cast<uint16_t>(creature.health)}});
  }
  // The zone across the yard wakes them once.
  demo.AddOnceZone(kDemoProwlWakeX, 0, kShapeRectangle, static_cast<uint16_t>(kDemoProwlWakeHalfX),
                   static_cast<uint16_t>(kDemoProwlWakeHalfY), kWakeZoneHeight, std::move(wake));
}

}  // namespace tools
