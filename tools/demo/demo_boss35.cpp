#include "tools/demo/demo_boss35.h"

#include <vector>

#include "actors/enemy_anims.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_objects.h"
#include "tools/demo/demo_text_ids.h"

namespace tools {

namespace {

// Record types and flags as the world reads them.
constexpr int kGuardPostChapter = 2;
constexpr int kCaptainsYard = 1;
// The watch for his fall: the whole floor before the far wall.
constexpr uint16_t kYardWatchHalf = 1150;

// The far wall's models: a piece either side of the gate, the grille that
// shuts it, and the gate's two posts and lintel, taller than the wall and in
// the captain's gold, so that the way out shows from across the yard.
constexpr uint16_t kYardWallPieceModel = 1361;
constexpr uint16_t kYardGrilleModel = 1362;
constexpr uint16_t kYardLintelModel = 1363;
constexpr uint16_t kYardGatePostModel = 1364;
constexpr int32_t kYardWallHalfThick = 10;
constexpr int32_t kYardWallPieceHalf = (1200 - kDemoYardGateHalf) / 2;
constexpr int32_t kYardGatePostHalf = kDemoGoldGatePostHalf, kYardGatePostHeight = 400;
constexpr int32_t kYardLintelHeight = 40, kYardLintelHalf = kDemoYardGateHalf + 2 * kYardGatePostHalf;
constexpr uint32_t kYardWallColour = 0x506878, kYardGrilleColour = 0x283038, kYardGateColour = 0x30A8D8;
constexpr uint16_t kYardGrilleHeld = 0xFFFF;  // -1 as the blob stores it: held until a script lets it go
constexpr uint16_t kYardGrilleSpeed = 5;
// Near the gate: within 3 m of it, from the floor up to 3 m.
constexpr uint16_t kYardGateNearHalf = 300, kYardGateNearHeight = 300;

// --- his figure ---------------------------------------------------------------------
// A pose over an animation: his whole body's lean (a negative angle takes
// his head forward, toward the hero) and his left arm's swing from the
// shoulder (a positive angle raises it forward), each from its first key
// frame to its last, 4096 a turn. His halberd, in his right hand, leans
// with his body.
struct CaptainPose {
  Boss35Anim animation;
  int16_t leanFrom, leanTo, armFrom, armTo;
};
constexpr CaptainPose kCaptainPoses[] = {
    {Boss35Anim::IDLE, 0, 0, 0, 0},
    // The wind-up: he rears back at once, the halberd over his shoulder,
    // and further back as it goes on.
    {Boss35Anim::APPROACH, 380, 460, -500, -700},
    // The charge, run nearly upright, his arm swung back, and the blow.
    {Boss35Anim::WALK, -110, -110, -300, -300},
    {Boss35Anim::STRIKE, -250, -500, 300, 500},
    // Thrown back by the shield, and reeling.
    {Boss35Anim::MISSED, -500, 300, 500, 900},
    {Boss35Anim::OPEN, 300, 340, 900, 950},
    {Boss35Anim::HIT, 100, 450, 400, 900},
    // The throw of his halberd, and his return from a deep bow.
    {Boss35Anim::THROW, 300, -350, -700, 700},
    {Boss35Anim::REAPPEAR, -700, 0, 300, 0},
    // The call of his stone, upright, his arm raised high, so that of his
    // poses before a blow of his only his wind-up leans away from the hero;
    // and his breath caught after it: bent over from his feet as a spent man
    // stands with his hand on his knee, his free arm hanging forward to it,
    // his halberd leaning with him, and bending a little further as he
    // pants. Short and still where his wind-up stands tall and leans away,
    // and bent four times as far as in his charge, which runs nearly upright
    // with his arm swung back; yet not folded flat, so that even at the
    // upright size, where the yard is seen from afar, he keeps most of his
    // height on screen and reads as a man standing bent, not as one lying
    // down or bowing low as he rises from his return.
    {Boss35Anim::SUMMON, 0, 0, 0, 1900},
    {Boss35Anim::SUMMON_RECOVERY, -420, -470, 520, 580},
    // His fall onto his back.
    {Boss35Anim::DYING, 0, 1000, 300, 1200},
    {Boss35Anim::DEAD, 1000, 1000, 1200, 1200},
    // His hold on the hero.
    {Boss35Anim::HOLD_WINNING, -150, -150, 1000, 1000},
    {Boss35Anim::HOLD_HERO, -150, -150, 1000, 1000},
    {Boss35Anim::HOLD_LOSING, -150, -150, 1000, 1000},
};

// His right hand, which holds the halberd upright at his side (marker 1,
// where the game puts his weapon), and the halberd's tip (marker 6: its
// trail follows the two), as he would stand facing -y.
constexpr Point3 kCaptainGrip = {-29, -12, 96};
constexpr int16_t kHalberdTip = 158;

}  // namespace

void AddGoldGate(DemoLevel& demo, int32_t x) {
  for (const int32_t side : {-1, 1}) {
    const int32_t post = side * (kDemoYardGateHalf + kYardGatePostHalf);
    demo.AddCodedBox({x - kYardGatePostHalf, post - kYardGatePostHalf, 0, x + kYardGatePostHalf,
                      post + kYardGatePostHalf, kYardGatePostHeight},
                     kYardGatePostModel, 1, 0);
  }
  demo.AddCodedBox({x - kYardGatePostHalf, -kYardLintelHalf, kYardGatePostHeight - kYardLintelHeight,
                    x + kYardGatePostHalf, kYardLintelHalf, kYardGatePostHeight},
                   kYardLintelModel, 1, 0);
}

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

  // The far wall: a piece either side of the gate, the gate's posts and the
  // lintel on them, and the grille in the gate, a block of the level whose
  // node rides on it from the level's start, held until his fall lets it
  // sink its whole height.
  for (const int32_t side : {-1, 1}) {
    const int32_t y = side * (kDemoYardGateHalf + kYardWallPieceHalf);
    demo.AddCodedBox({kDemoYardGateX - kYardWallHalfThick, y - kYardWallPieceHalf, 0,
                      kDemoYardGateX + kYardWallHalfThick, y + kYardWallPieceHalf, kDemoYardGateHeight},
                     kYardWallPieceModel, 1, 0);
  }
  AddGoldGate(demo, kDemoYardGateX);
  const uint16_t grilleNode = static_cast<uint16_t>(level.nodes.size());
  demo.AddCodedBox({kDemoYardGateX - kYardWallHalfThick, -kDemoYardGateHalf, 0,
                    kDemoYardGateX + kYardWallHalfThick, kDemoYardGateHalf, kDemoYardGateHeight},
                   kYardGrilleModel, 1, 0);
  const uint16_t grille = demo.NextRecordIndex();
  BlobRecord& block = level.AddRecord(REC_MOVING_BLOCK, kDemoYardGateX, 0, kDemoYardGateHeight / 2,
                                      {kDemoYardGateGroup, kYardGrilleHeld, kYardGrilleSpeed});
  block.flags = kBlockActive;
  block.links = {static_cast<uint16_t>(grille + 1)};
  level.AddRecord(REC_ACTOR_RESERVE, kDemoYardGateX, 0, kDemoYardGateHeight / 2 - kDemoYardGateHeight,
                  {0, 0, kYardGrilleSpeed});

  // The narrator's word at his fall closes as the hero comes near the gate
  // (a zone shut until the word shows).
  const uint16_t closer = demo.NextRecordIndex();
  BlobRecord& near = level.AddRecord(REC_SCRIPT_ZONE, kDemoYardGateX, 0, 0, {0, 0, kYardGateNearHeight});
  near.flags = kZoneFiresInShape | kRecordShut;
  near.shape = kShapeBox;
  near.extent1 = kYardGateNearHalf;
  near.extent2 = kYardGateNearHalf;
  near.script = demo.AddScript({{+ScriptOp::CLOSE_MESSAGE, {}}, {+ScriptOp::DISABLE_RECORD, {closer}}});
  // The yard's exit, just past the gate (kGuardPostExits), shut until he
  // has fallen, and the watch that opens it and lets the grille sink; once
  // his fall has been seen (he lies on his back by then), the narrator says
  // where the way out is: the word's panel lies over the middle of the view,
  // where he falls.
  const uint16_t word =
      AddStepsAfter(demo, kFallSeenFrames,
                    {+ScriptOp::SHOW_MESSAGE, {static_cast<uint16_t>(kBoss35GateOpenText), 0, kNarrator}},
                    {{+ScriptOp::ENABLE_RECORD, {closer}}});
  const uint16_t watch = AddExitAfterTheFall(
      demo, kGuardPostExits[kCaptainsYard], kGuardPostExitTargets[kCaptainsYard], kYardWatchHalf,
      {{+ScriptOp::SET_BLOCK_HOLD, {kDemoYardGateGroup, 0}}, {+ScriptOp::ENABLE_RECORD, {word}}});
  demo.fallWatch = watch;
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoBoss35X, kDemoBoss35Y, 0);
  atStart.flags = kZoneRunsAtStart;
  // As the level starts: the captain comes into play, a lesser one than the
  // game's (kDemoBoss35Health), kept to his yard, the hero's weapon can be
  // drawn, the grille rides its block, and the watch begins.
  atStart.script = demo.AddScript({{+ScriptOp::SWITCH_ACTOR_ACTIVE, {index, 1}},
                                   {+ScriptOp::SET_ACTOR_FULL_HEALTH, {index, kDemoBoss35Health}},
                                   {+ScriptOp::SET_WATCH_ZONE, {index, yard}},
                                   {+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}},
                                   {+ScriptOp::ATTACH_NODE_TO_BLOCKS, {kDemoYardGateGroup, grilleNode}},
                                   {+ScriptOp::ENABLE_RECORD, {watch}}});
}

void AddBoss35Camera(DemoLevel& demo) {
  if (demo.chapter != kGuardPostChapter || demo.index != kCaptainsYard) return;
  AddFightCamera(demo);
}

void AddBoss35Models(DemoModels& models) {
  // His figure is of the hero's build, its body his own, of the texture his
  // appearance draws; each animation he plays is a pose of its own, its
  // length the one that lets a player answer it.
  CharacterModelSpec captain = HeroFigure(kCaptainLookTexture, kDemoFigureAnimations,
                                          {{+Boss35Anim::APPROACH, kBoss35WindUpFrames},
                                           {+Boss35Anim::SUMMON, kBoss35SummonFrames},
                                           {+Boss35Anim::MISSED, kBoss35MissedFrames},
                                           {+Boss35Anim::HIT, kBoss35HitFrames},
                                           {+Boss35Anim::THROW, kBoss35ThrowFrames},
                                           {+Boss35Anim::REAPPEAR, kBoss35ReappearFrames},
                                           {+Boss35Anim::DYING, kBoss35DyingFrames},
                                           {+Boss35Anim::DEAD, kBoss35DeadFrames}});
  // The game draws him half a turn round from his heading, so his figure
  // faces +y where the hero's faces -y: his body, his grip and his poses
  // are the hero-facing ones mirrored front to back (a turn about the side
  // to side axis then goes the other way).
  captain.body = CaptainBody();
  for (BodyBox& box : captain.body) {
    const int16_t front = box.min[1];
    box.min[1] = static_cast<int16_t>(-box.max[1]);
    box.max[1] = static_cast<int16_t>(-front);
  }
  captain.secondBonePivot = {0, 0, static_cast<int16_t>(kCaptainShoulder * 32)};
  captain.swings.clear();
  for (const CaptainPose& pose : kCaptainPoses) {
    const auto animation = static_cast<uint16_t>(+pose.animation);
    captain.leans.push_back(
        {animation, static_cast<int16_t>(-pose.leanFrom), static_cast<int16_t>(-pose.leanTo)});
    captain.swings.push_back(
        {animation, static_cast<int16_t>(-pose.armFrom), static_cast<int16_t>(-pose.armTo)});
  }
  const Point3 grip = {kCaptainGrip[0], static_cast<int16_t>(-kCaptainGrip[1]), kCaptainGrip[2]};
  captain.markers[1] = grip;
  captain.markers[6] = {grip[0], grip[1], static_cast<int16_t>(grip[2] + kHalberdTip)};
  captain.markerBones[1] = captain.markerBones[6] = 0;
  // Lying on his back he reaches 2 m along the road from his feet.
  captain.bounds = {-60, -210, -20, 60, 210, 210};
  models.push_back({kBoss35ModelId, WriteCharacterModel(captain)});
  // His halberd stands on his grip: its shaft, its blade toward his front
  // (+y, as his figure faces), the hook behind it and the spike on top,
  // bright steel, which reads as a weapon even lying flat in its flight.
  models.push_back({kBoss35WeaponModelId, BuildBoxesModel({{-4, -4, -60, 4, 4, 130},
                                                           {-3, 4, 84, 3, 38, 128},
                                                           {-3, -18, 98, 3, -4, 112},
                                                           {-3, -3, 130, 3, 3, kHalberdTip}},
                                                          0xE8DCD0, kDemoTexture)});
  // The stone he calls down stands on the floor under the hero. It is drawn
  // at half its model's size (the crusher's scale is 128): a block of pale
  // sandstone 80 cm across and 70 cm high, nothing like a man lying, that
  // hangs 2.6 m up, plainly over the hero's head (his figure is 1.75 m
  // tall), while it waits and shakes, falls to the floor in ten frames and
  // rises again. Its collision box keeps the model's own measures (5.2 m
  // up), and its fall (9 m at the ninth frame) still reaches the floor.
  // Under it, from his call on, its shadow marks on the floor where it will
  // land: a black square a little wider than the stone (1.1 m across), lying
  // still while the stone hangs, shakes, falls and rises, so that a player
  // sees where not to stand from the moment it is called.
  constexpr int16_t kStoneHalf = 80, kStoneTop = 140, kStoneHang = 520;
  constexpr DemoFloorMark kStoneShadow = {110, 12, 0x080808};
  std::vector<DemoBoxFrame> drop, rise;
  for (int16_t k = 0; k <= 10; ++k)
    drop.push_back({kStoneTop, static_cast<int16_t>(kStoneHang - kStoneHang / 10 * k)});
  for (int16_t k = 10; k >= 0; --k)
    rise.push_back({kStoneTop, static_cast<int16_t>(kStoneHang - kStoneHang / 10 * k)});
  models.push_back(
      {kBoss35CrusherModelId,
       BuildAnimatedBoxModel(kStoneHalf, kStoneHalf, 0xB0D8F0,
                             {{{kStoneTop, kStoneHang}, {kStoneTop, kStoneHang}},
                              {{kStoneTop, kStoneHang}, {kStoneTop, kStoneHang + 8}, {kStoneTop, kStoneHang}},
                              drop,
                              rise},
                             kStoneShadow)});
  // The far wall's pieces, its grille (dark iron), and the gate's posts and
  // lintel, in the captain's gold.
  models.push_back({kYardWallPieceModel, BuildBoxModel(kYardWallHalfThick, kYardWallPieceHalf,
                                                       kDemoYardGateHeight, kYardWallColour, kDemoTexture)});
  models.push_back({kYardGrilleModel, BuildBoxModel(kYardWallHalfThick, kDemoYardGateHalf,
                                                    kDemoYardGateHeight, kYardGrilleColour, kDemoTexture)});
  models.push_back({kYardGatePostModel, BuildBoxModel(kYardGatePostHalf, kYardGatePostHalf,
                                                      kYardGatePostHeight, kYardGateColour, kDemoTexture)});
  models.push_back({kYardLintelModel, BuildBoxModel(kYardGatePostHalf, kYardLintelHalf, kYardLintelHeight,
                                                    kYardGateColour, kDemoTexture)});
}

DemoText Boss35GateOpenMessage() {
  // One line at the panel's foot (three empty ones above it), under the
  // hero and the felled captain as the way on's framing shows them.
  return {"^^^On: his gold gate!", "^^^Weiter: Goldtor!", "^^^Va : porte d'or !", "^^^Vai: porta d'oro!",
          "^^^Sal: puerta de oro."};
}

Bytes BuildBoss35Save(int language, int difficulty) {
  return BuildSaveAt(language, kGuardPostChapter, kCaptainsYard, difficulty);
}

}  // namespace tools
