#include "tools/demo/demo_boss29.h"

#include "actors/enemy_anims.h"
#include "tools/demo/demo_boss35.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_text_ids.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.
// The boss word (the record's third parameter): nonzero, it starts armed.
constexpr uint16_t kArmed = 1;

// A pose over an animation: its whole body's lean from its first key frame
// to its last (4096 a turn; a positive angle takes its head back, away from
// the hero it faces, a negative one forward, toward him).
struct ChampionPose {
  Boss29Anim animation;
  int16_t from, to;
  // The key frame it reaches `to` and holds it from (0: the last).
  uint16_t end = 0;
};
constexpr ChampionPose kChampionPoses[] = {
    // Walking and running at the hero, bent a little forward.
    {Boss29Anim::WALK, -120, -120},
    // The wind-up: it rears back at once, and on, far back; the strike comes
    // down forward.
    {Boss29Anim::WIND_UP, 150, 380},
    {Boss29Anim::STRIKE, -300, -300},
    // Its throws, and the catch of the weapon that comes back.
    {Boss29Anim::THROW_HIGH, 250, -300},
    {Boss29Anim::THROW_LOW, 250, -300},
    {Boss29Anim::CATCH_HIGH, -100, 0},
    {Boss29Anim::CATCH_LOW, -100, 0},
    // Staggered by a blow, and reeling.
    {Boss29Anim::STAGGER, 100, 450},
    {Boss29Anim::STAGGERED, 450, 300},
    // A grab at the wrong moment: it bends into him and heaves him off, its
    // body thrown forward by its second key frame (as he is thrown).
    {Boss29Anim::THROW_HERO, -150, -600, 2},
    // Grabbed by the hero: doubled over; then up again.
    {Boss29Anim::GRABBED, -250, -550},
    {Boss29Anim::RECOVER, -550, 0},
    // Its knees giving way, and its fall onto its back (from either, and
    // from its grab, it falls).
    {Boss29Anim::HOLD_BROKEN, 100, 450},
    {Boss29Anim::COLLAPSE, -200, -400},
    {Boss29Anim::DEFEATED, 0, 1000, kBoss29DownFrames},
    {Boss29Anim::HELD, 0, 1000},
};

}  // namespace

void AddBoss29(DemoLevel& demo) {
  if (demo.chapter != kBoss29Chapter || demo.index != kBoss29Level) return;
  SyntheticLevel& level = demo.level;
  const uint16_t boss = demo.NextRecordIndex();
  level.AddRecord(REC_BOSS_T29, kDemoBoss29X, kDemoBoss29Y, 0, {0, 0, kArmed}).slots = {
      BlobSlot{kSlotSpawns, 0, 0, 0}};
  // The exit, shut until the boss has fallen, and the watch over the whole
  // ground that opens it and, once its fall has been seen, says where the
  // way on is: wherever it stands, even against the wall beyond the exit, it
  // holds the exit shut.
  const uint16_t word =
      AddStepsAfter(demo, kFallSeenFrames,
                    {+ScriptOp::SHOW_MESSAGE, {static_cast<uint16_t>(kBoss29FallText), 0, kNarrator}});
  const uint16_t watch = AddExitAfterTheFall(demo, kChapter4Exit, kChapter4ExitTargets[1],
                                             kWholeGroundWatchHalf, {{+ScriptOp::ENABLE_RECORD, {word}}});
  demo.fallWatch = watch;
  // The way on shows from across the ground: the captain's gold gate stands
  // at the road's far right end, just beyond the exit, so that the hero has
  // gone out before he comes to its posts (the near one stands between him
  // and the camera).
  AddGoldGate(demo, kChapter4Exit.x + kChapter4Exit.halfX + kDemoGoldGatePostHalf);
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

CharacterModelSpec Boss29Figure() {
  // Its figure moves as the hero's; its body is its own, of the texture its
  // appearance draws.
  CharacterModelSpec boss = HeroFigure(kArmedBossLookTexture, kDemoFigureAnimations,
                                       {{+Boss29Anim::THROW_HIGH, kBoss29ThrowFrames},
                                        {+Boss29Anim::THROW_LOW, kBoss29ThrowFrames},
                                        {+Boss29Anim::WIND_UP, kBoss29WindUpFrames},
                                        {+Boss29Anim::STRIKE, kBoss29StrikeFrames},
                                        {+Boss29Anim::COLLAPSE, kBoss29CollapseFrames},
                                        {+Boss29Anim::DEFEATED, kBoss29DefeatedFrames}});
  // The game draws it half a turn round from its heading, so its figure
  // faces +y where the hero's faces -y: its body, its hand and its poses are
  // the hero-facing ones mirrored front to back (a turn about the side to
  // side axis then goes the other way).
  boss.body = ArmedBossBody();
  for (BodyBox& box : boss.body) {
    const int16_t front = box.min[1];
    box.min[1] = static_cast<int16_t>(-box.max[1]);
    box.max[1] = static_cast<int16_t>(-front);
  }
  for (const int marker : {1, 2, 6}) boss.markers[marker][1] = static_cast<int16_t>(-boss.markers[marker][1]);
  boss.swings.clear();
  for (const ChampionPose& pose : kChampionPoses)
    boss.leans.push_back({static_cast<uint16_t>(+pose.animation), static_cast<int16_t>(-pose.from),
                          static_cast<int16_t>(-pose.to), 0, pose.end});
  // Lying on its back it reaches 2 m along the road from its feet.
  boss.bounds = {-60, -210, -20, 60, 210, 210};
  return boss;
}

void AddBoss29Models(DemoModels& models) {
  models.push_back({kBoss29ModelId, WriteCharacterModel(Boss29Figure())});
  models.push_back({kBoss29SecondWeaponModelId, BuildBoxModel(3, 3, 70, 0xA0A0B0, kDemoTexture)});
  // The weapon it throws is steel, as its second weapon is.
  models.push_back({kBoss29ThrownWeaponModelId, BuildBoxModel(20, 4, 20, 0xC8C0B8, kDemoTexture)});
}

DemoText Boss29FallMessage() {
  // One line at the panel's foot (three empty ones above it), under the
  // hero and the felled champion as the way on's framing shows them.
  return {"^^^On: the gold gate!", "^^^Weiter: zum Goldtor!", "^^^Va à la porte d'or !",
          "^^^Vai alla porta d'oro!", "^^^Sal: puerta de oro."};
}

Bytes BuildBoss29Save(int language, int difficulty) {
  return BuildSaveAt(language, kBoss29Chapter, kBoss29Level, difficulty);
}

}  // namespace tools
