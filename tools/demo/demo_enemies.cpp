#include "tools/demo/demo_enemies.h"

#include <iterator>
#include <utility>
#include <vector>

#include "tools/demo/demo_blows.h"
#include "tools/demo/demo_duel.h"
#include "tools/demo/demo_duelist.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_prowl.h"

namespace tools {

namespace {

// Record types and flags as the world reads them.
// A townsman's record: the level makes a plain humanoid enemy at each of its
// spawning slots, which a zone's script places as a soldier (kind 0).
constexpr uint16_t kSlotPlain = 0;  // a place on the way, where no enemy is made
constexpr uint16_t kHealTheHero = 1;
// The point the guard looks at, away from the hero's road.
constexpr int32_t kGuardLooksAway = 300;
constexpr uint16_t kCryOut = 13;      // the patrol's cry in that table
constexpr uint16_t kKindHeavy = 128;  // a crate the hero lifts, carries and throws

// The records of each soldier of `soldiers`, in record order; the steps of
// the script that wakes them are added to `wake`. Answers the
// soldiers' own records.
std::vector<uint16_t> AddRounds(DemoLevel& demo, const DemoEnemy* soldiers, size_t count,
                                std::vector<BlobStep>& wake) {
  SyntheticLevel& level = demo.level;
  std::vector<uint16_t> records;
  for (size_t i = 0; i < count; ++i) {
    const DemoEnemy& enemy = soldiers[i];
    const uint16_t index = demo.NextRecordIndex();
    // Parameters: unused, the variant of its set-up. Its links: the point it
    // turns to as it is placed, and the waypoint of its round beside it.
    records.push_back(index);
    BlobRecord& record = level.AddRecord(REC_ENEMY, enemy.x, enemy.y, 0, {0, enemy.variant});
    record.links = {static_cast<uint16_t>(index + 1), static_cast<uint16_t>(index + 2)};
    record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
    level.AddRecord(REC_TARGET_POINT, enemy.targetX, enemy.targetY, 0);
    // The far end of its round: a waypoint of the same record type with a
    // plain slot, linked back to the enemy's own.
    BlobRecord& far = level.AddRecord(REC_ENEMY, enemy.roundX, enemy.roundY, 0, {0, enemy.variant});
    far.links = {index};
    far.slots = {BlobSlot{kSlotPlain, 0, 0, 0}};
    // The level made the enemies in record order; each step places the first
    // still inactive one at its own record's slot.
    wake.push_back({+ScriptOp::PLACE_ACTOR, {kKindSoldier, enemy.variant, index, 0, kPlaceWithoutFade}});
  }
  return records;
}

// The zone at (x, y) whose script runs once as the level starts.
void AddStartScript(DemoLevel& demo, int32_t x, int32_t y, std::vector<BlobStep> steps) {
  BlobRecord& atStart = demo.level.AddRecord(REC_SCRIPT_ZONE, x, y, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript(std::move(steps));
}

// The zone across the fighting corner's entry: as the hero steps in, its
// script wakes the soldiers, then shuts the zone.
void AddCornerWakeZone(DemoLevel& demo, std::vector<BlobStep> steps) {
  demo.AddOnceZone(kDemoCornerWakeX, kDemoCornerWakeY, kShapeRectangle, kDemoCornerWakeHalfX,
                   kDemoCornerWakeHalfY, kDemoCornerWakeHeight, std::move(steps));
}

}  // namespace

void AddEnemies(DemoLevel& demo) {
  std::vector<BlobStep> wake;
  if (demo.index == 1) {
    // Once placed (which sets their rules afresh), the patrol sees the hero
    // walking or running before it. The second, whose round lies farther
    // from the road than it sees, cries out as it first sees him.
    const std::vector<uint16_t> patrol =
        AddRounds(demo, kDemoYardSoldiers, std::size(kDemoYardSoldiers), wake);
    for (const uint16_t soldier : patrol)
      wake.push_back({+ScriptOp::SET_SIGHT_MODE, {soldier, kDemoPatrolSightMode}});
    const uint16_t cry = demo.AddScript({{+ScriptOp::PLAY_SCRIPT_SOUND, {kCryOut}}});
    wake.push_back({+ScriptOp::SET_SIGHT_EVENT, {patrol[1], cry}});
    // The patrol falls on him: his sword is his from the level's start, as
    // the first level's start gives it there (a level starts him without it).
    wake.push_back({+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}});
    AddStartScript(demo, kDemoYardSoldiers[0].x, kDemoYardSoldiers[0].y, std::move(wake));
    return;
  }
  if (demo.index != 0) return;
  AddRounds(demo, kDemoEnemies, std::size(kDemoEnemies), wake);
  // Parameters: model, variant, parameter 2, kind (low and high words),
  // heading in degrees, parameter 6.
  demo.level.AddRecord(REC_PROP, kDemoHeavyCrateX, kDemoHeavyCrateY, 0,
                       {kDemoHeavyCrateModel, 0, 0, kKindHeavy, 0, 0, 0});
  AddCornerWakeZone(demo, std::move(wake));
}

void AddEnemyModels(DemoModels& models) {
  // The soldiers' figure moves as the hero's, its body their own (helmet and
  // mail over a tabard) of the soldiers' texture, and the sword at their side
  // a block; the duellist of the last level wears the figure, with its own
  // moves, and the sword, which is its bright blade (tools/demo/demo_duelist.h).
  // Their blows are the hero's (the same animations, as a paired move plays
  // them), and lunge as his do, the sword in the hand before them.
  CharacterModelSpec soldier = HeroFigure(kSoldierTextureId, kDemoFigureAnimations);
  soldier.body = SoldierBody();
  AddDuelistPoses(soldier);
  AddCreaturePoses(soldier);
  AddHeroBlowPoses(soldier);
  models.push_back({kSoldierModelId, WriteCharacterModel(soldier)});
  models.push_back({kSoldierSwordModelId, BuildDuelBladeModel(kDuelistBladeHalf, kDuelistBladeLength)});
  models.push_back(
      {kDemoHeavyCrateModel, BuildBoxModel(kDemoHeavyCrateHalf, kDemoHeavyCrateHalf, kDemoHeavyCrateHeight,
                                           kDemoHeavyCrateColour, kDemoTexture)});
}

BlobStep HealTheHeroStep() {
  return {+ScriptOp::CHANGE_HEALTH, {kHealTheHero, kDemoHeroHealth}};
}

void AddEventGuard(DemoLevel& demo) {
  if (demo.chapter != kDuelGroundChapter || demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  const uint16_t guard = demo.NextRecordIndex();
  BlobRecord& record = level.AddRecord(REC_ENEMY, kDemoGuardX, kDemoGuardY, 0, {0, kDemoSoldierVariant});
  record.links = {static_cast<uint16_t>(guard + 1)};
  record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
  level.AddRecord(REC_TARGET_POINT, kDemoGuardX - kGuardLooksAway, kDemoGuardY, 0);
  // As the level starts the guard comes into play (the first enemy still
  // out of play: the duellist's start script, before this one, placed its
  // own), and then its event is linked, since placing an enemy sets it up
  // afresh, which clears any. The hero's sword can be drawn.
  const uint16_t fall = demo.AddScript({HealTheHeroStep()});
  AddStartScript(demo, kDemoGuardX, kDemoGuardY,
                 {{+ScriptOp::PLACE_ACTOR, {kKindSoldier, kDemoSoldierVariant, guard, 0, kPlaceWithoutFade}},
                  {+ScriptOp::SET_ACTOR_SCRIPT, {guard, fall}},
                  {+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}}});
}

}  // namespace tools
