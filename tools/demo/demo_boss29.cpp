#include "tools/demo/demo_boss29.h"

#include "tools/demo/demo_data.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.
// The boss word (the record's third parameter): nonzero, it starts armed.
constexpr uint16_t kArmed = 1;

}  // namespace

void AddBoss29(DemoLevel& demo) {
  if (demo.chapter != kBoss29Chapter || demo.index != kBoss29Level) return;
  SyntheticLevel& level = demo.level;
  const uint16_t boss = demo.NextRecordIndex();
  level.AddRecord(REC_BOSS_T29, kDemoBoss29X, kDemoBoss29Y, 0, {0, 0, kArmed}).slots = {
      BlobSlot{kSlotSpawns, 0, 0, 0}};
  // The exit, shut until the boss has fallen, and the watch over the whole
  // ground that opens it: wherever it stands, even against the wall beyond
  // the exit, it holds the exit shut.
  const uint16_t watch =
      AddExitAfterTheFall(demo, kChapter4Exit, kChapter4ExitTargets[1], kWholeGroundWatchHalf);
  // As the level starts: the boss comes into play, a lesser one than the
  // game's (kDemoBoss29Health), the hero's weapon can be drawn, and the
  // watch begins.
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoBoss29X, kDemoBoss29Y, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{+ScriptOp::SWITCH_ACTOR_ACTIVE, {boss, 1}},
                                   {+ScriptOp::SET_ACTOR_FULL_HEALTH, {boss, kDemoBoss29Health}},
                                   {+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}},
                                   {+ScriptOp::ENABLE_RECORD, {watch}}});
}

void AddBoss29Models(DemoModels& models) {
  // Its figure moves as the hero's; its body is its own, of the texture its
  // appearance draws.
  CharacterModelSpec boss = HeroFigure(kArmedBossLookTexture, kDemoFigureAnimations,
                                       {{20, kBoss29ThrowFrames},
                                        {21, kBoss29ThrowFrames},
                                        {28, kBoss29WindUpFrames},
                                        {22, kBoss29StrikeFrames}});
  boss.body = ArmedBossBody();
  models.push_back({kBoss29ModelId, WriteCharacterModel(boss)});
  models.push_back({kBoss29SecondWeaponModelId, BuildBoxModel(3, 3, 70, 0xA0A0B0, kDemoTexture)});
  models.push_back({kBoss29ThrownWeaponModelId, BuildBoxModel(20, 4, 20, 0xD0C040, kDemoTexture)});
}

Bytes BuildBoss29Save(int language) {
  return BuildSaveAt(language, kBoss29Chapter, kBoss29Level);
}

}  // namespace tools
