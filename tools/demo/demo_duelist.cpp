#include "tools/demo/demo_duelist.h"

#include "actors/enemies/bosses/duelist.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_looks.h"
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
  // As the level starts: the duellist comes into play in its own look (its
  // texture in place of the soldiers'), with its linked event,
  // which its fall at the hero's hands (his grab) runs: it heals him whole.
  // The hero's sword can be drawn and the watch begins. The zone stands at
  // the duellist, whom the hero then faces.
  const uint16_t fall = demo.AddScript({HealTheHeroStep()});
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoDuelistX, kDemoDuelistY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{+ScriptOp::SWITCH_ACTOR_ACTIVE, {duelist, 1}},
                                   {+ScriptOp::RETEXTURE_ACTOR, {duelist, kLastDuellistLookRow, 0, 0}},
                                   {+ScriptOp::SET_ACTOR_SCRIPT, {duelist, fall}},
                                   {+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}},
                                   {+ScriptOp::ENABLE_RECORD, {watch}}});
}

void AddDuelistPoses(CharacterModelSpec& figure) {
  const auto frames = [&figure](DuelistMove move, uint16_t count) {
    if (static_cast<size_t>(+move) < figure.frameCounts.size()) figure.frameCounts[+move] = count;
  };
  frames(DuelistMove::WIND_UP, kDuelistWindUpFrames);
  frames(DuelistMove::STRIKE, kDuelistStrikeFrames);
  frames(DuelistMove::COUNTER, kDuelistCounterFrames);
  frames(DuelistMove::DYING, kDuelistFallFrames);
  // The soldiers play the idles 0 and 2, the turn (4), the climb (11) and
  // the jumps (17 to 20) of this figure; every other move up to its dying
  // is the duellist's own.
  for (int move = 0; move <= +DuelistMove::DYING; ++move) {
    if (move == 0 || move == 2 || move == 4 || move == 11 || (move >= 17 && move <= 20)) continue;
    figure.turns.push_back({static_cast<uint16_t>(move), kDuelistFigureTurn});
  }
  const auto pose = [&figure](DuelistMove move, int16_t fromLean, int16_t fromSwing, int16_t toLean,
                              int16_t toSwing) {
    const auto id = static_cast<uint16_t>(+move);
    figure.swings.push_back({id, fromSwing, toSwing});
    if (fromLean != 0 || toLean != 0) figure.leans.push_back({id, fromLean, toLean});
  };
  pose(DuelistMove::WIND_UP, kDuelistLeanDrawn, kDuelistBladeDrawn, kDuelistLeanBack, kDuelistBladeBack);
  pose(DuelistMove::HOLD, kDuelistLeanBack, kDuelistBladeBack, kDuelistLeanBack, kDuelistBladeBack);
  pose(DuelistMove::STRIKE, kDuelistLeanBack, kDuelistBladeBack, 0, kDuelistBladeAhead);
  pose(DuelistMove::RECOVER, 0, kDuelistBladeAhead, 0, kDuelistBladeAhead);
  pose(DuelistMove::COUNTER, 0, kDuelistBladeCutFrom, 0, kDuelistBladeAhead);
  figure.leans.push_back({+DuelistMove::DYING, 0, kDuelistLeanFallen});
  figure.leans.push_back({+DuelistMove::STILL_E, kDuelistLeanFallen, kDuelistLeanFallen});
  // Lying on its back it reaches 2 m from its feet; its blade drawn back or
  // lowered ahead reaches as far.
  figure.bounds = {-210, -210, -20, 210, 210, 210};
}

Bytes BuildDuelistSave(int language, int difficulty) {
  return BuildSaveAt(language, kDuelistChapter, kDuelistLevel, difficulty);
}

}  // namespace tools
