#include "tools/demo/demo_boss35.h"

#include <vector>

#include "tools/demo/demo_data.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_objects.h"

namespace tools {

namespace {

// Record types and flags as the world reads them.
constexpr int kGuardPostChapter = 2;
constexpr int kCaptainsYard = 1;
// The watch for his fall: the whole floor.
constexpr uint16_t kYardWatchHalf = 1150;

}  // namespace

void AddBoss35(DemoLevel& demo) {
  if (demo.chapter != kGuardPostChapter || demo.index != kCaptainsYard) return;
  SyntheticLevel& level = demo.level;
  const uint16_t index = demo.NextRecordIndex();
  // Parameters: unused, the variant of his set-up, parameter 2 (the boss
  // word; his fight is the same whatever it holds).
  BlobRecord& boss = level.AddRecord(REC_BOSS_1, kDemoBoss35X, kDemoBoss35Y, 0, {0, 0, 0});
  boss.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
  // The yard he keeps to: the square within its four pillars. A plain
  // rectangle of the level, which fires nothing.
  const uint16_t yard = demo.NextRecordIndex();
  BlobRecord& zone = level.AddRecord(REC_SCRIPT_ZONE, kDemoCaptainsYardX, kDemoCaptainsYardY, 0);
  zone.shape = kShapeRectangle;
  zone.extent1 = kDemoCaptainsYardHalfX;
  zone.extent2 = kDemoCaptainsYardHalfY;
  // The yard's exit, at the far end of the road, shut until he has fallen,
  // and the watch that opens it.
  const uint16_t watch = AddExitAfterTheFall(demo, kGuardPostExits[kCaptainsYard],
                                             kGuardPostExitTargets[kCaptainsYard], kYardWatchHalf);
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoBoss35X, kDemoBoss35Y, 0);
  atStart.flags = kZoneRunsAtStart;
  // As the level starts: the captain comes into play, a lesser one than the
  // game's (kDemoBoss35Health), kept to his yard, the hero's weapon can be
  // drawn, and the watch begins.
  atStart.script = demo.AddScript({{+ScriptOp::SWITCH_ACTOR_ACTIVE, {index, 1}},
                                   {+ScriptOp::SET_ACTOR_FULL_HEALTH, {index, kDemoBoss35Health}},
                                   {+ScriptOp::SET_WATCH_ZONE, {index, yard}},
                                   {+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}},
                                   {+ScriptOp::ENABLE_RECORD, {watch}}});
}

void AddBoss35Camera(DemoLevel& demo) {
  if (demo.chapter != kGuardPostChapter || demo.index != kCaptainsYard) return;
  AddFightCamera(demo);
}

void AddBoss35Models(DemoModels& models) {
  // His figure moves as the hero's; his body is his own, of the texture his
  // appearance draws. His fall (animations 5 and 6) is short: the stone he
  // called last goes on with him until he leaves play, and the hero who has
  // felled him beside it would still have it fall on him.
  CharacterModelSpec captain = HeroFigure(kCaptainLookTexture, kDemoFigureAnimations, {{5, 2}, {6, 2}});
  captain.body = CaptainBody();
  captain.bounds = {-40, -40, 0, 40, 40, 206};
  models.push_back({kBoss35ModelId, WriteCharacterModel(captain)});
  models.push_back({kBoss35WeaponModelId, BuildBoxModel(4, 4, 110, 0xC0C0D0, kDemoTexture)});
  // The stone he calls down stands on the floor under the hero. It is drawn
  // at half its model's size (the crusher's scale is 128): a block of dark
  // stone 70 cm across and 60 cm high that hangs 3.5 m up, well over the
  // hero's head (his figure is 1.75 m tall), while it waits and shakes, falls
  // to the floor in ten frames and rises again. A model hung 3 m up showed
  // it at 1.5 m, sitting on his head from the moment it came. Its collision
  // box keeps the model's own measures (7 m up), and its fall (9 m at the
  // ninth frame) still reaches the floor.
  constexpr int16_t kStoneHalf = 70, kStoneTop = 120, kStoneHang = 700;
  std::vector<DemoBoxFrame> drop, rise;
  for (int16_t k = 0; k <= 10; ++k)
    drop.push_back({kStoneTop, static_cast<int16_t>(kStoneHang - kStoneHang / 10 * k)});
  for (int16_t k = 10; k >= 0; --k)
    rise.push_back({kStoneTop, static_cast<int16_t>(kStoneHang - kStoneHang / 10 * k)});
  models.push_back(
      {kBoss35CrusherModelId,
       BuildAnimatedBoxModel(kStoneHalf, kStoneHalf, 0x586068,
                             {{{kStoneTop, kStoneHang}, {kStoneTop, kStoneHang}},
                              {{kStoneTop, kStoneHang}, {kStoneTop, kStoneHang + 8}, {kStoneTop, kStoneHang}},
                              drop,
                              rise})});
}

Bytes BuildBoss35Save(int language, int difficulty) {
  return BuildSaveAt(language, kGuardPostChapter, kCaptainsYard, difficulty);
}

}  // namespace tools
