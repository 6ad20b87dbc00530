#include "tools/demo/demo_boss35.h"

#include <vector>

#include "tools/demo/demo_data.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_objects.h"

namespace tools {

namespace {

// Record types and flags as the world reads them.
constexpr uint16_t kRecordBoss35 = 35;
constexpr uint16_t kOpZone = 677;  // the actors of a record, the record of the zone they keep to
constexpr int kGuardPostChapter = 2;
constexpr int kCaptainsYard = 1;

}  // namespace

void AddBoss35(DemoLevel& demo) {
  if (demo.chapter != kGuardPostChapter || demo.index != kCaptainsYard) return;
  SyntheticLevel& level = demo.level;
  const uint16_t index = demo.NextRecordIndex();
  // Parameters: unused, the variant of his set-up, parameter 2 (the boss
  // word; his fight is the same whatever it holds).
  BlobRecord& boss = level.AddRecord(kRecordBoss35, kDemoBoss35X, kDemoBoss35Y, 0, {0, 0, 0});
  boss.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
  // The yard he keeps to: the square within its four pillars. A plain
  // rectangle of the level, which fires nothing.
  const uint16_t yard = demo.NextRecordIndex();
  BlobRecord& zone = level.AddRecord(kRecordTriggerZone, kDemoCaptainsYardX, kDemoCaptainsYardY, 0);
  zone.shape = kShapeRectangle;
  zone.extent1 = kDemoCaptainsYardHalfX;
  zone.extent2 = kDemoCaptainsYardHalfY;
  BlobRecord& atStart = level.AddRecord(kRecordTriggerZone, kDemoBoss35X, kDemoBoss35Y, 0);
  atStart.flags = kZoneRunsAtStart;
  // As the level starts: the captain comes into play, a lesser one than the
  // game's (kDemoBoss35Health), kept to his yard, and the hero's weapon can
  // be drawn.
  atStart.script = demo.AddScript({{kOpActorActive, {index, 1}},
                                   {kOpActorHealth, {index, kDemoBoss35Health}},
                                   {kOpZone, {index, yard}},
                                   {kOpHeroItem, {kItemWeapon, 1}}});
}

void AddBoss35Models(DemoModels& models) {
  // His figure moves as the hero's; his body is his own, of the texture his
  // appearance draws.
  CharacterModelSpec captain = HeroFigure(kCaptainLookTexture, kDemoFigureAnimations);
  captain.body = CaptainBody();
  captain.bounds = {-40, -40, 0, 40, 40, 206};
  models.push_back({kBoss35ModelId, WriteCharacterModel(captain)});
  models.push_back({kBoss35WeaponModelId, BuildBoxModel(4, 4, 110, 0xC0C0D0, kDemoTexture)});
  // The crusher stands on the floor under the hero: its block hangs 3 m up
  // while it rests and shakes, drops to the floor in ten frames and rises.
  std::vector<DemoBoxFrame> drop, rise;
  for (int16_t k = 0; k <= 10; ++k) drop.push_back({100, static_cast<int16_t>(300 - 30 * k)});
  for (int16_t k = 10; k >= 0; --k) rise.push_back({100, static_cast<int16_t>(300 - 30 * k)});
  models.push_back(
      {kBoss35CrusherModelId,
       BuildAnimatedBoxModel(60, 60, 0x9098A8,
                             {{{100, 300}, {100, 300}}, {{100, 300}, {100, 304}, {100, 300}}, drop, rise})});
}

Bytes BuildBoss35Save(int language, int difficulty) {
  return BuildSaveAt(language, kGuardPostChapter, kCaptainsYard, difficulty);
}

}  // namespace tools
