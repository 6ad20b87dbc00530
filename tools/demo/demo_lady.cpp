#include "tools/demo/demo_lady.h"

#include <algorithm>
#include <array>

#include "tools/character_model_writer.h"
#include "tools/demo/demo_cutscene.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_objects.h"
#include "tools/morph_model_writer.h"
#include "world/objects/game_object.h"

namespace tools {

namespace {

// Her start on level 1: behind the wall of the hero's road (y 375-425), in
// the yard beyond it.
constexpr int32_t kStartX = -600, kStartY = 800;
// Two ledges 1.2 m high and 2 m deep across her yard, 4 m apart, too far
// apart to jump; she levitates over them. Floating along she keeps about a
// metre (84 to 116 cm) above the floor and rises only while up is held; her
// body's box starts 48 cm above her feet, so it clears 1.32 m: lower ledges
// pass under her as she floats along, where a higher one would hold her
// against its face until up is held.
constexpr uint16_t kLedgeModel = 1734;
constexpr int32_t kLedgeHalfX = 100, kLedgeHalfY = 200, kLedgeHeight = 120;
constexpr int32_t kLedgeY = 850;
constexpr int32_t kNearLedgeX = -100, kFarLedgeX = 500;
constexpr uint32_t kLedgeColour = 0x7060C0;
// Her yard's two ends and its beam: a fence across the yard at each end (x
// -1000, behind her start, and x 1000, past the zone that hands control
// back), 40 cm thick and 4.3 m high over the yard's whole depth (y 650 to
// the floor's edge at 1800), and on them a beam 1.2 m wide over her line (y
// 800), its underside 4.3 m up. Up held she rises until her head (1.8 m
// above her feet) meets the beam, her feet at most 2.5 m up; her body's box
// starts 48 cm above her feet, so it never clears a fence, floating along
// (at about a metre) or as high as she can. Beyond the far fence lies the pit
// (from x 1450) and beyond both the level's edge, where a float going on let
// her down to her death.
constexpr uint16_t kFenceModel = 1738, kBeamModel = 1739;
constexpr int32_t kFenceX[2] = {-1000, 1000};
constexpr int32_t kYardCeiling = 430;
constexpr int32_t kFenceHalfX = 20, kFenceY = 1225, kFenceHalfY = 575, kFenceHeight = kYardCeiling;
constexpr int32_t kBeamHalfX = 1020, kBeamHalfY = 60, kBeamThickness = 30;
constexpr uint32_t kFenceColour = 0x406080;
constexpr int32_t kLadyTall = 180, kLadyBoxStart = 48;  // her box: from 48 cm above her feet to 1.8 m
static_assert(kFenceX[1] + kFenceHalfX < kDemoPitNearX, "the far fence stands before the pit");
static_assert(kYardCeiling - kLadyTall + kLadyBoxStart < kFenceHeight,
              "her box never clears a fence under the beam");
// The lever on the far ledge's top, a post 1 m high: only she gets up there.
// Pulled, it sinks the door by the road (tools/demo/demo_cutscene.h) with its
// sound, which a short scene shows, and opens her way back: the zone that
// hands control back stays shut until then. Pulling it puts her 1 m before it or 0.6 m beyond it along x,
// whichever way she faces, so it stands where both lie on the top. Its model is an object's (ids up to 999),
// animated: upright (0), pulled over (1), held over (2).
constexpr uint16_t kLeverKind = 512;
constexpr uint16_t kLeverModel = 735;
constexpr int32_t kLeverX = 520, kLeverY = 900;
constexpr int16_t kLeverHalf = 8, kLeverHeight = 100, kLeverLean = 40;
constexpr uint16_t kLeverPullFrames = 8;
constexpr uint32_t kLeverColour = 0x2040E0;
// Her mesh's texture group: the one her appearance (row 1) selects, which is
// also the variant the rider's mount shows.
constexpr uint16_t kLadyTexture = 3;
// The character switch: a zone behind the hero's start, 3 m along -x on his
// road, hands control to her; one in her yard beyond the far ledge hands it
// back once the lever has opened it. Each disables itself. Once the banner
// that names her has gone, a message says what she is there for and where
// control comes back (a zone around her start, opened by the switch, that
// the scan reaches only after the banner: it lies before the switch's zone
// in the records, and nothing is scanned while the banner shows); it closes
// as control goes back to the hero.
constexpr uint16_t kToHeroZoneRadius = 150;
// Control goes to her when the hero, standing at his start, pushes up on
// the pad: he reaches out to use what is before him (a cask, below), and a
// zone there that fires on that reach hands control over. Runs that set off
// along his road, either way, pass through it without a reach. Control
// comes back in her yard beyond the lever, where a plain zone fires as she
// lands in it.
constexpr uint16_t kZoneFiresOnReach = 0x400;
constexpr int32_t kToLadyX = -580, kToLadyY = 0, kToLadyRadius = 60, kToLadyHeight = 200;
constexpr int32_t kToHeroX = 800, kToHeroY = 850;
// What he reaches for there: two stout casks 80 cm beyond his road (y 0),
// 90 cm either side of the zone's centre, that only a blast breaks. Facing
// along the road either way, from 17 cm on the -x side of his start (x -600)
// to 57 cm on its +x side, one of them lies in his reach (1.5 m, 60 degrees
// either side of his facing), so the push up is that reach whatever idle he
// plays at the time; farther on, where his runs along the road take off into
// their running jumps, neither does and the push up jumps. His road keeps
// him 15 cm clear of them.
constexpr uint16_t kCaskModel = 887;
static_assert(kCaskModel <= kMaxModelId);
constexpr int32_t kCaskHalf = 20, kCaskHeight = 70;
constexpr int32_t kCaskY = 80, kCaskOffsetX = 90;
constexpr uint16_t kBlastBreakableHigh = 0x800;  // prop kind 0x8000000
constexpr uint32_t kCaskColour = 0x204870;

constexpr uint16_t kErrandZoneRadius = 150;

// A zone that hands control over, with `step` before the switch.
void AddSwitchZone(DemoLevel& demo, int32_t x, int32_t y, uint16_t flags, uint16_t height, uint16_t radius,
                   const BlobStep& step) {
  const uint16_t index = demo.NextRecordIndex();
  const uint16_t script =
      demo.AddScript({step, {+ScriptOp::SWITCH_CHARACTER, {}}, {+ScriptOp::DISABLE_RECORD, {index}}});
  BlobRecord& zone = demo.level.AddRecord(REC_SCRIPT_ZONE, x, y, 0, {0, 0, height});
  zone.flags = flags;
  zone.shape = kShapeCircle;
  zone.extent1 = radius;
  zone.script = script;
}

}  // namespace

void AddLadyFeatures(DemoLevel& demo) {
  if (demo.index != 1) return;
  demo.level.AddRecord(REC_LADY_START, kStartX, kStartY, 0);
  for (int32_t x : {kNearLedgeX, kFarLedgeX}) {
    demo.AddCodedBox(
        {x - kLedgeHalfX, kLedgeY - kLedgeHalfY, 0, x + kLedgeHalfX, kLedgeY + kLedgeHalfY, kLedgeHeight},
        kLedgeModel, kPlainTop, kNoSide);
  }
  for (int32_t x : kFenceX) {
    demo.AddCodedBox(
        {x - kFenceHalfX, kFenceY - kFenceHalfY, 0, x + kFenceHalfX, kFenceY + kFenceHalfY, kFenceHeight},
        kFenceModel, kPlainTop, kNoSide);
  }
  demo.AddCodedBox({-kBeamHalfX, kStartY - kBeamHalfY, kYardCeiling, kBeamHalfX, kStartY + kBeamHalfY,
                    kYardCeiling + kBeamThickness},
                   kBeamModel, kPlainTop, kNoSide);
  // The records in order: the lever, the errand's zone, the zone that hands
  // control to her, the one that hands it back.
  const auto errand = static_cast<uint16_t>(demo.NextRecordIndex() + 1);
  const auto back = static_cast<uint16_t>(errand + 2);
  // Model, variant, parameter 2, kind, kind high, heading, parameter 6. Its
  // script opens the zone that hands control back.
  BlobRecord& lever = demo.level.AddRecord(REC_PROP, kLeverX, kLeverY, kLedgeHeight,
                                           {kLeverModel, 0, 0, kLeverKind, 0, 0, 0});
  // The pull shows what it did: a short scene watches the door sink, and
  // the narrator says where she goes next.
  const uint16_t scene = AddDoorSinkingScene(demo);
  lever.script = demo.AddScript({{+ScriptOp::SET_BLOCK_HOLD, {kCutsceneDoorGroup, 0}},
                                 {+ScriptOp::PLAY_SOUND, {kCutsceneDoorSound}},
                                 {+ScriptOp::ENABLE_RECORD, {back}},
                                 {+ScriptOp::PLAY_SEQUENCE, {scene, 0}}});
  BlobRecord& message = demo.level.AddRecord(REC_SCRIPT_ZONE, kStartX, kStartY, 0, {0, 0, 0});
  message.flags = kZoneFiresInShape | kRecordShut;
  message.shape = kShapeCircle;
  message.extent1 = kErrandZoneRadius;
  message.script =
      demo.AddScript({{+ScriptOp::SHOW_MESSAGE, {static_cast<uint16_t>(kLadyErrandText), 0, kNarrator}},
                      {+ScriptOp::DISABLE_RECORD, {errand}}});
  AddSwitchZone(demo, kToLadyX, kToLadyY, kZoneFiresOnReach, kToLadyHeight, kToLadyRadius,
                {+ScriptOp::ENABLE_RECORD, {errand}});
  AddSwitchZone(demo, kToHeroX, kToHeroY, kZoneFiresInShape | kRecordShut, 0, kToHeroZoneRadius,
                {+ScriptOp::CLOSE_MESSAGE, {}});
  for (const int32_t side : {1, -1})
    demo.level.AddRecord(REC_PROP, kToLadyX + side * kCaskOffsetX, kCaskY, 0,
                         {kCaskModel, 0, 0, 0, kBlastBreakableHigh, 0, 0});
}

namespace {

constexpr uint16_t kMountHurtAnimation = 56, kMountHurtFrames = 12, kMountRearHeld = 6;
constexpr int16_t kMountRear = 512;  // 45 degrees back (4096 a turn)

// The lever's post as a vertex-animated model: the base stays, the top
// leans along x by each key frame's lean.
Bytes LeverModel() {
  MorphModelSpec spec;
  spec.nodes.push_back(ShadedBoxNode(kLeverColour, kDemoTexture, kLeverHeight));
  const auto frame = [](int16_t lean) {
    const int16_t h = kLeverHalf, top = kLeverHeight;
    const int16_t l = static_cast<int16_t>(lean - h), r = static_cast<int16_t>(lean + h);
    // The root, the four base corners, the four top corners.
    return std::vector<int16_t>{0, 0, 0,  -h,  -h, 0,  h,   -h, 0, h,   h, 0, -h, h,
                                0, l, -h, top, r,  -h, top, r,  h, top, l, h, top};
  };
  MorphAnimSpec upright, pull, over;
  upright.frames = {frame(-kLeverLean), frame(-kLeverLean)};
  for (int f = 0; f < kLeverPullFrames; ++f)
    pull.frames.push_back(
        frame(static_cast<int16_t>(-kLeverLean + 2 * kLeverLean * f / (kLeverPullFrames - 1))));
  over.frames = {frame(kLeverLean), frame(kLeverLean)};
  spec.anims = {upright, pull, over};
  return BuildMorphModelEntry(spec);
}

}  // namespace

void AddLadyModels(DemoModels& models) {
  CharacterModelSpec spec;
  // Two key frames in her idle and run (0 to 3), eight in the others.
  spec.frameCounts.assign(400, 8);
  for (int a = 0; a < 4; ++a) spec.frameCounts[static_cast<size_t>(a)] = 2;
  // The thrower's throw (animation 93) lets its stone go at frame 8: ten.
  spec.frameCounts[93] = 10;
  // As the rider's mount, her figure plays his hurt (its animation 56) as
  // long as he does, twelve key frames: a hit rears it up under him at once,
  // held while the wall he struck passes, and it settles again.
  spec.frameCounts[kMountHurtAnimation] = kMountHurtFrames;
  spec.leans.push_back({kMountHurtAnimation, kMountRear, 0, kMountRearHeld, 0});
  spec.texture = kLadyTexture;
  // A figure 1.65 m tall in a long dress, facing -y.
  spec.body = {
      {{-22, -14, 0}, {22, 14, 95}, 0xA02070},  {{-16, -9, 95}, {16, 9, 138}, 0xC04090},
      {{-25, -6, 95}, {-17, 6, 135}, 0xC04090}, {{17, -6, 95}, {25, 6, 135}, 0xC04090},
      {{-9, -9, 139}, {9, 9, 165}, 0x80B0F0},
  };
  // Beside hers, the figure of the bowman and the thrower, made from her
  // model as plain townsmen.
  const std::vector<BodyBox> others = LadyModelOtherFigures();
  spec.body.insert(spec.body.end(), others.begin(), others.end());
  // Her hands (1 and 2), shoulders (3) and waist (4).
  spec.markers[1] = {0, -12, 120};
  spec.markers[2] = {20, 0, 135};
  spec.markers[3] = {0, 0, 140};
  spec.markers[4] = {0, 0, 100};
  // Her model also serves the rider's mount: it takes the place of a
  // stand-in mount added before it, so the library holds one model 7.
  Bytes lady = WriteCharacterModel(spec);
  const auto same =
      std::find_if(models.begin(), models.end(), [](const auto& m) { return m.first == kLadyModelId; });
  if (same != models.end()) {
    same->second = std::move(lady);
  } else {
    models.push_back({kLadyModelId, std::move(lady)});
  }
  models.push_back(
      {kLedgeModel, BuildBoxModel(kLedgeHalfX, kLedgeHalfY, kLedgeHeight, kLedgeColour, kDemoTexture)});
  models.push_back({kLeverModel, LeverModel()});
  models.push_back({kCaskModel, BuildBoxModel(kCaskHalf, kCaskHalf, kCaskHeight, kCaskColour, kDemoTexture)});
  models.push_back(
      {kFenceModel, BuildBoxModel(kFenceHalfX, kFenceHalfY, kFenceHeight, kFenceColour, kDemoTexture)});
  models.push_back(
      {kBeamModel, BuildBoxModel(kBeamHalfX, kBeamHalfY, kBeamThickness, kFenceColour, kDemoTexture)});
}

}  // namespace tools
