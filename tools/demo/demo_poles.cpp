#include "tools/demo/demo_poles.h"

#include <vector>

#include "tools/demo/demo_numbers.h"
#include "tools/synthetic_level.h"

namespace tools {

namespace {

// Prop kinds: a pole (not one that slides all the way down) and a bar.
constexpr uint16_t kKindPole = 64;
constexpr uint16_t kKindHangBar = 7;

// Model ids of props stay below 1000.
constexpr uint16_t kPoleModel = 961;  // 12 cm square, 3.5 m high
constexpr uint16_t kBarModel = 962;   // the bar, 10 cm thick, hanging from a beam 2 m long on posts
constexpr int32_t kPoleHalf = 6, kPoleHeight = 350;
constexpr int32_t kBarHalfLength = 100, kBarHalf = 5;

// Past the high block the hero runs on along y 0 into a circle of 60 cm at
// x 1140; its path runs along +y there, so the run to the right turns to run
// along -y, under the pole and the bar and on along x 1140 to the far end of
// the road (tools/demo/demo_levels.cpp).
constexpr int32_t kTurnX = kDemoTurnX, kTurnRadius = kDemoTurnRadius, kPoleTurnBand = 100;
constexpr int32_t kPathY = 1000;
// The bar 3 m up across his way at y -750, before the moving platform.
constexpr int32_t kBarX = 1140, kBarY = -750, kBarZ = 300;
// The pole hangs between the turn and the bar, its foot 1.41 m above the
// floor: he runs under it, and his running jump toward the bar starts past
// its reach (1.5 m). Jumping off the bar back along +y he catches it 2.7 m
// up and slides down it; at the end of the first slide animation his feet
// are 1.29 m up, below the foot, so he holds there, and climbing is allowed
// from just below the foot (within one climbing step of 0.24 m) upward. Its
// x lies between the path line (1140) and where the bar leaves him (1004).
constexpr int32_t kPoleX = 1060, kPoleY = -300, kPoleZ = 141;

// The bar hangs down from a beam on two posts, all of one model. He hangs
// from it at the height at which he caught it (anywhere in its reach below
// its place) and climbs it until his feet are at its place, so it runs
// from his hands (the top of his head) as he catches it jumping from the
// floor up to his hands at the top of its reach. Met along y, he hangs
// 1.35 m toward -x of its place: it hangs there, and its beam runs along y
// with a post at each end, so that the camera, beside his road along y,
// sees him on it between them.
constexpr int32_t kHeroHands = 175;  // above his feet
constexpr int32_t kBarShift = 135;
constexpr int32_t kBarFoot = kHeroHands - kBarZ, kBarTop = kHeroHands + 2 * kBarHalf;  // from its place
constexpr int32_t kBeamTop = kBarTop + 2 * kBarHalf;

// What holds the pole, drawn only (no collision, so nothing blocks his run,
// his swing or his jumps): beside it, 2 m off his road along -x, an upright
// with an arm over to the pole's top.
constexpr uint16_t kPoleUprightModel = 1012;  // 12 cm square, 5.03 m high
constexpr uint16_t kPoleArmModel = 1013;      // 1.32 m long, 12 cm square
constexpr int32_t kUprightHalf = 6;
constexpr int32_t kPoleUprightX = 940, kPoleTop = kPoleZ + kPoleHeight, kPoleArmHeight = 2 * kUprightHalf;
constexpr int32_t kPoleArmHalf = (kPoleX + kPoleHalf - (kPoleUprightX - kUprightHalf)) / 2;

void AddScenery(SyntheticLevel& level, uint16_t model, int32_t x, int32_t y, int32_t z) {
  GeometryNode node;
  node.modelId = model;
  node.x = static_cast<int16_t>(x);
  node.y = static_cast<int16_t>(y);
  node.z = static_cast<int16_t>(z);
  level.nodes.push_back(node);
}

// A prop record: model, two unused words, kind (low, high), heading in
// degrees, its parameter.

}  // namespace

void AddPoles(DemoLevel& demo) {
  if (demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  const uint16_t zone = demo.NextRecordIndex();
  BlobRecord& turn = level.AddRecord(REC_PATH_ZONE, kTurnX, 0, 0, {kPoleTurnBand});
  turn.flags = kPathZoneOn;
  turn.shape = kShapeCircle;
  turn.extent1 = kTurnRadius;
  turn.links = {static_cast<uint16_t>(zone + 1), static_cast<uint16_t>(zone + 2)};
  BlobRecord& from = level.AddRecord(REC_ACTOR_RESERVE, kTurnX, -kPathY, 0);
  from.flags = kFirstPathNode;
  level.AddRecord(REC_ACTOR_RESERVE, kTurnX, kPathY, 0);

  // A bar of the long kind (5.2 m of reach below it) and a pole that holds.
  AddProp(demo, kBarX, kBarY, kBarZ, kBarModel, kKindHangBar, 0);
  AddProp(demo, kPoleX, kPoleY, kPoleZ, kPoleModel, kKindPole, 1);

  AddScenery(level, kPoleUprightModel, kPoleUprightX, kPoleY, 0);
  AddScenery(level, kPoleArmModel, kPoleUprightX - kUprightHalf + kPoleArmHalf, kPoleY, kPoleTop);
}

std::vector<SyntheticBox> HangingBarBoxes() {
  const int32_t x0 = -kBarShift - kBarHalf, x1 = -kBarShift + kBarHalf;
  const int32_t post = kBarHalfLength + kUprightHalf;
  return {
      {x0, -kBarHalf, kBarFoot, x1, kBarHalf, kBarTop},                        // the bar
      {x0, -post - kUprightHalf, kBarTop, x1, post + kUprightHalf, kBeamTop},  // the beam
      {-kBarShift - kUprightHalf, -post - kUprightHalf, -kBarZ, -kBarShift + kUprightHalf,
       -post + kUprightHalf, kBeamTop},
      {-kBarShift - kUprightHalf, post - kUprightHalf, -kBarZ, -kBarShift + kUprightHalf, post + kUprightHalf,
       kBeamTop},
  };
}

void AddPoleModels(DemoModels& models) {
  models.emplace_back(kPoleModel, BuildBoxModel(kPoleHalf, kPoleHalf, kPoleHeight, 0x2080C0, kDemoTexture));
  models.emplace_back(kBarModel, BuildBoxesModel(HangingBarBoxes(), 0x4088C0, kDemoTexture));
  models.emplace_back(kPoleUprightModel, BuildBoxModel(kUprightHalf, kUprightHalf, kPoleTop + kPoleArmHeight,
                                                       0x305070, kDemoTexture));
  models.emplace_back(kPoleArmModel,
                      BuildBoxModel(kPoleArmHalf, kUprightHalf, kPoleArmHeight, 0x305070, kDemoTexture));
}

}  // namespace tools
