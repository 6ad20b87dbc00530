#include "tools/demo/demo_duelist.h"

#include "tools/demo/demo_data.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.
// A slot at which the level makes an actor, with the mark that gives the
// duellist made there its spawn flag.
constexpr uint16_t kSlotDuelist = 0x4;

}  // namespace

void AddDuelist(DemoLevel& demo) {
  if (demo.chapter != kDuelistChapter || demo.index != kDuelistLevel) return;
  SyntheticLevel& level = demo.level;
  const uint16_t duelist = demo.NextRecordIndex();
  BlobRecord& record = level.AddRecord(REC_BOSS_T0, kDemoDuelistX, kDemoDuelistY, 0, {0, 0});
  record.slots = {BlobSlot{kSlotSpawns | kSlotDuelist, 0, 0, 0}};
  // The watch that ends the level as the duellist falls.
  const uint16_t watch = AddEndAtTheFall(demo, kDuelistExitTarget, kDuelistWatchHalf);
  // As the level starts: the duellist comes into play with its linked event,
  // which its fall at the hero's hands (his grab) runs: it heals him whole.
  // The hero's sword can be drawn and the watch begins. The zone stands at
  // the duellist, whom the hero then faces.
  const uint16_t fall = demo.AddScript({HealTheHeroStep()});
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoDuelistX, kDemoDuelistY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{+ScriptOp::SWITCH_ACTOR_ACTIVE, {duelist, 1}},
                                   {+ScriptOp::SET_ACTOR_SCRIPT, {duelist, fall}},
                                   {+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}},
                                   {+ScriptOp::ENABLE_RECORD, {watch}}});
}

Bytes BuildDuelistSave(int language, int difficulty) {
  return BuildSaveAt(language, kDuelistChapter, kDuelistLevel, difficulty);
}

}  // namespace tools
