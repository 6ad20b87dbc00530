#include "tools/demo/demo_boss38.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "actors/enemy_anims.h"
#include "tools/character_model_writer.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_objects.h"
#include "tools/synthetic_level.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.
constexpr uint16_t kKindBossTrap = 23;
constexpr uint16_t kKindSlider = 22;
// The giant's record: the animation it starts in and its mode (1: it fights).
constexpr uint16_t kStartAnimation = 0;
constexpr uint16_t kFightMode = 1;
// The hall's half length along the road.
constexpr uint16_t kHallHalf = 1600;
// The fight's camera stands 16 m farther back over the hall, not 8. The
// point it follows, halfway between the hero and the giant, lies over the
// near table while he stands on the floor before it; the camera then keeps
// that point a metre short of the table (its probe meets the table 1.31 m
// up), up to 4 m off the middle of the two, and the farther eye keeps both
// in the picture, in the upright build's narrow one too. On the Lady's turn
// it follows her in her yard, 6 m beyond the road, and the giant on the road
// stands that much nearer the eye, lower in the picture: the farther eye
// keeps it in.
constexpr int32_t kHallCameraBack = 1600;

// The trap's stand: a low block the trap sits on.
constexpr uint16_t kStandModel = 1735;
constexpr int32_t kStandHalf = 40;
constexpr uint32_t kStandColour = 0x506070;
// The stone table on the road before the giant, 1.4 m high: from it the
// hero's running jump comes down on the giant's shoulders fast enough to
// seize them (from the floor his jump never does).
constexpr uint16_t kTableModel = 1736;
static_assert(kDemoBoss38FarTableMaxX - kDemoBoss38FarTableMinX ==
                  kDemoBoss38TableMaxX - kDemoBoss38TableMinX,
              "the two tables share one model");
constexpr uint32_t kTableColour = 0x405868;
constexpr int16_t kTrapHalf = 35;
constexpr int16_t kStoneHalf = 12;

// The Lady's turn's message: its zone over the whole of her side of the
// hall (beside the road, which it leaves clear: from 1.5 m off its middle
// to 12.5 m, the length of the hall), from the floor to 20 m up (she may
// float far up: she rises on in the last way she was steered until she is
// under control again), so that wherever her last turn left her, her next
// one shows it too; the narrator says it. The zone that closes it lies over
// the hero's road (2 m wide) the length of the hall, shut until the message
// shows.
constexpr uint16_t kZoneHeight = 2000, kRoadHalf = 100;
constexpr int32_t kLadySideNear = 150, kLadySideFar = 1250;

}  // namespace

DemoText Boss38LadyTurnMessage() {
  // One line at the panel's foot (three empty ones above it), under her and
  // the trapped giant as the camera frames them on her turn: the three
  // presses of her turn in their order (down lands her, the shield aims, the
  // sword casts the stone), as the loading text and the README tell them.
  return {"^^^Down, shield, sword!", "^^^Ab, Schild, Schwert!", "^^^Bas, bouclier, épée !",
          "^^^Giù, scudo, spada!", "^^^Abajo, escudo, espada."};
}

DemoText Boss38FallMessage() {
  // One line at the panel's foot (three empty ones above it), under the
  // hero and the felled giant as the way on's framing shows them.
  return {"^^^On: over far table!", "^^^Weiter: 2. Tisch!", "^^^Par l'autre table !",
          "^^^Oltre il 2° tavolo!", "^^^Por la otra mesa."};
}

void AddBoss38(DemoLevel& demo) {
  if (demo.chapter != kBoss38Chapter || demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  const uint16_t index = demo.NextRecordIndex();
  // The giant, linked to its two segment ends (the records right after it).
  BlobRecord& boss =
      level.AddRecord(REC_BOSS_4, kDemoBoss38X, kDemoBoss38Y, 0, {kStartAnimation, 0, kFightMode});
  boss.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
  boss.links = {static_cast<uint16_t>(index + 1), static_cast<uint16_t>(index + 2)};
  for (const auto& end : kDemoBoss38Segment) level.AddRecord(REC_TARGET_POINT, end[0], end[1], end[2]);

  level.AddRecord(REC_LADY_START, kDemoBoss38LadyX, kDemoBoss38LadyY, 0);
  // Model, variant, parameter 2, kind, kind high, heading, parameter 6.
  level.AddRecord(REC_PROP, kDemoBoss38StoneX, kDemoBoss38StoneY, 0,
                  {kBoss38StoneModelId, 0, 0, kKindSlider, 0, 0, 0});
  level.AddRecord(REC_PROP, kDemoBoss38TrapX, kDemoBoss38TrapY, kDemoBoss38TrapZ,
                  {kBoss38TrapModelId, 0, 0, kKindBossTrap, 0, 0, 0});
  demo.AddCodedBox({kDemoBoss38TrapX - kStandHalf, kDemoBoss38TrapY - kStandHalf, 0,
                    kDemoBoss38TrapX + kStandHalf, kDemoBoss38TrapY + kStandHalf, kDemoBoss38TrapZ},
                   kStandModel, kPlainTop, kNoSide);

  for (const auto& [minX, maxX] : {std::pair{kDemoBoss38TableMinX, kDemoBoss38TableMaxX},
                                   std::pair{kDemoBoss38FarTableMinX, kDemoBoss38FarTableMaxX}})
    demo.AddCodedBox({minX, -kDemoBoss38TableHalfY, 0, maxX, kDemoBoss38TableHalfY, kDemoBoss38TableHeight},
                     kTableModel, kPlainTop, kNoSide);

  // The Lady's turn: as she comes under the player's control in her yard
  // (the hero, held to his road, never enters it), the message says what
  // her turn asks. It shows on each of her turns: the hero back under
  // control on his road closes it and makes it ready for her next.
  const uint16_t message = demo.NextRecordIndex();
  const uint16_t close = static_cast<uint16_t>(message + 1);
  static_assert(kDemoBoss38LadyY > kLadySideNear && kDemoBoss38LadyY < kLadySideFar, "her start lies in it");
  BlobRecord& turn =
      level.AddRecord(REC_SCRIPT_ZONE, 0, (kLadySideNear + kLadySideFar) / 2, 0, {0, 0, kZoneHeight});
  turn.flags = kZoneFiresInShape;
  turn.shape = kShapeBox;
  turn.extent1 = kHallHalf;
  turn.extent2 = (kLadySideFar - kLadySideNear) / 2;
  turn.script =
      demo.AddScript({{+ScriptOp::SHOW_MESSAGE, {static_cast<uint16_t>(kBoss38LadyTurnText), 0, kNarrator}},
                      {+ScriptOp::DISABLE_RECORD, {message}},
                      {+ScriptOp::ENABLE_RECORD, {close}}});
  BlobRecord& back = level.AddRecord(REC_SCRIPT_ZONE, 0, 0, 0, {0, 0, kZoneHeight});
  back.flags = kZoneFiresInShape | kRecordShut;
  back.shape = kShapeBox;
  back.extent1 = kHallHalf;
  back.extent2 = kRoadHalf;
  back.script = demo.AddScript({{+ScriptOp::CLOSE_MESSAGE, {}},
                                {+ScriptOp::DISABLE_RECORD, {close}},
                                {+ScriptOp::ENABLE_RECORD, {message}}});

  // The exit, shut until the giant has fallen, and the watch that opens it
  // and, once its fall has been seen, says where the way on is.
  const uint16_t word =
      AddStepsAfter(demo, kFallSeenFrames,
                    {+ScriptOp::SHOW_MESSAGE, {static_cast<uint16_t>(kBoss38FallText), 0, kNarrator}});
  const uint16_t watch = AddExitAfterTheFall(demo, kBoss38Exit, kBoss38ExitTarget, kBoss38WatchHalf,
                                             {{+ScriptOp::ENABLE_RECORD, {word}}});
  demo.fallWatch = watch;
  // As the level starts: the giant comes into play, a lesser one than the
  // game's (kDemoBoss38Health), the hero's weapon can be drawn, and the
  // watch for its fall begins.
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDemoBoss38X, kDemoBoss38Y, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{+ScriptOp::SWITCH_ACTOR_ACTIVE, {index, 1}},
                                   {+ScriptOp::SET_ACTOR_FULL_HEALTH, {index, kDemoBoss38Health}},
                                   {+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}},
                                   {+ScriptOp::ENABLE_RECORD, {watch}}});
}

void AddBoss38Camera(DemoLevel& demo) {
  if (demo.chapter != kBoss38Chapter || demo.index != 0) return;
  AddFightCamera(demo, kHallCameraBack);
}

void AddBoss38Models(DemoModels& models) {
  CharacterModelSpec spec;
  // Its animations by number: idle 0, walk 1, throw 3 (the boulder leaves
  // the hand at frame 7), 5, dying 7, recovering 8, the strikes 9 and 10
  // (they land at frame 10), reeling 12, stunned 13, wrestling 14, trapped
  // 15. The throw is a slow wind-up and follow-through (40 frames, 2.5 s):
  // a boulder every 2.5 s takes a newcomer's 300 health in some 50 s, time
  // to find the way onto the table.
  // Its reel after a strike takes 12 frames (0.75 s): thrown back, it tells
  // the stun that follows, when its shoulders are open. Its fall goes down
  // in 14 frames, and then it lies where it fell, in sight, for ten seconds,
  // time for the hero to climb on past it to the exit, before it leaves the
  // hall.
  spec.frameCounts = {8, 8, 8, 40, 8, 8, 8, kBoss38DyingFrames, 12, 14, 14, 8, 12, 8, 16, 8};
  // Its walk carries it forward (+y in its own frame: it is drawn half a
  // turn round) 160 a key frame.
  spec.rootStep = {0, -160, 0};
  spec.rootStepAnimations = {1};
  // The texture its appearance draws.
  spec.texture = kGiantLookTexture;
  // A figure 1.9 m tall at a man's scale (drawn twice that), facing +y: legs,
  // trunk, arms, head and its eyes. It wears magenta, a colour of its own in
  // the hall (nothing of it the hero's red or gold, the Lady's violet or the
  // tables' brown), so that a player tells it at a glance; its eyes are
  // dark.
  spec.body = {
      {{-22, -10, 0}, {-4, 10, 90}, 0x702090},   {{4, -10, 0}, {22, 10, 90}, 0x702090},
      {{-26, -13, 90}, {26, 13, 160}, 0x9030D0}, {{-38, -9, 90}, {-27, 9, 158}, 0xB050E0},
      {{27, -9, 90}, {38, 9, 158}, 0xB050E0},    {{-12, -12, 161}, {12, 12, 190}, 0x5080A0},
      {{-8, 12, 175}, {-3, 14, 180}, 0x181818},  {{3, 12, 175}, {8, 14, 180}, 0x181818},
  };
  // Its poses, each from the first key frame of an animation to its last (a
  // positive angle takes its head forward, toward the hero; 4096 a turn):
  // the throw rears back and swings forward, a strike bends it forward, the
  // reel after it throws it back, and it falls onto its back and lies
  // there. Stunned,
  // wrestled and trapped it stands upright, its shoulders where the hero
  // lands.
  spec.leans = {
      {static_cast<uint16_t>(+Boss38Anim::THROW), -300, 300},
      {static_cast<uint16_t>(+Boss38Anim::STRIKE), 100, 450},
      {static_cast<uint16_t>(+Boss38Anim::HEAVY_STRIKE), 100, 450},
      {static_cast<uint16_t>(+Boss38Anim::STAGGER), -350, -100},
      {static_cast<uint16_t>(+Boss38Anim::DYING), 0, -1000, 0, kBoss38DownFrames},
  };
  // The club's hand (bone 0) and the boulder's (bone 1).
  spec.markers[0] = {33, 10, 95};
  spec.markers[1] = {-33, 10, 150};
  spec.bounds = {-40, -40, 0, 40, 40, 190};
  models.push_back({kBoss38ModelId, WriteCharacterModel(spec)});
  // The club: held still (0) or raised while the giant reels and after (1).
  models.push_back(
      {kBoss38ClubModelId, BuildAnimatedBoxModel(4, 4, 0x305070, {{{60, 0}, {60, 0}}, {{60, 0}, {60, 10}}})});
  // The boulder: whole (0) or broken on whatever it hit (1).
  models.push_back(
      {kBoss38BoulderModelId,
       BuildAnimatedBoxModel(15, 15, 0x707070, {{{30, -15}, {30, -15}}, {{10, -15}, {6, -15}}})});
  // The trap: open (0), snapping shut once (1).
  models.push_back(
      {kBoss38TrapModelId,
       BuildAnimatedBoxModel(kTrapHalf, kTrapHalf, 0x2050A0,
                             {{{10, 0}, {10, 0}}, {{10, 0}, {30, 0}, {50, 0}, {60, 0}, {60, 0}, {10, 0}}})});
  models.push_back(
      {kBoss38StoneModelId, BuildBoxModel(kStoneHalf, kStoneHalf, 2 * kStoneHalf, 0xA0A0A0, kDemoTexture)});
  models.push_back(
      {kTableModel, BuildBoxModel((kDemoBoss38TableMaxX - kDemoBoss38TableMinX) / 2, kDemoBoss38TableHalfY,
                                  kDemoBoss38TableHeight, kTableColour, kDemoTexture)});
  models.push_back(
      {kStandModel, BuildBoxModel(kStandHalf, kStandHalf, kDemoBoss38TrapZ, kStandColour, kDemoTexture)});
}

Bytes BuildBoss38Save(int language, int difficulty) {
  return BuildSaveAt(language, kBoss38Chapter, 0, difficulty);
}

}  // namespace tools
