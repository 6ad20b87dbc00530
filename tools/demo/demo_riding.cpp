#include "tools/demo/demo_riding.h"

#include <algorithm>
#include <span>
#include <utility>

#include "tools/character_model_writer.h"
#include "tools/collision_writer.h"
#include "tools/demo/demo_boss37.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_riding_foes.h"
#include "tools/synthetic_level.h"
#include "tools/texture_writer.h"

namespace tools {

namespace {

// The textures the appearances choose: the rider's own model shows
// variant 7, the mount variant 3.
constexpr uint16_t kRiderTexture = 7;
constexpr uint16_t kMountTexture = 3;

// Models: the rider's own, his mount, the course's hurdles, and the track's
// pieces (geometry models, ids past the objects').
constexpr uint16_t kRiderModelId = 8;
constexpr uint16_t kMountModelId = 7;
constexpr uint16_t kRoadModels[4] = {1101, 1102, 1103, 1104};
constexpr uint16_t kRoadPostModel = 1105;

// The prop kinds the level uses.
constexpr uint16_t kKindObstacle = 15;
constexpr uint16_t kKindOrb = 256;

// The track of the chapter's first riding level: four segments of geometry
// nodes (0-7, 8-22, 23-27, 28-33), each a road with posts along its sides.
// Every segment is laid out from y 0 on; the track puts them one after the
// other.
struct Segment {
  int32_t nodes;  // the road and its posts
  int32_t length;
  uint32_t colour;
};
// The roads keep to cool greens, slates and blues, so that nothing on the
// track but the gates (and the orbs) shows yellow or amber; and dark, as
// the night skies over them, so that the road seen through a gate's bottom
// opening shows as dark as the sky through its top one.
constexpr Segment kRoadSegments[4] = {
    {8, 2000, 0x285828},
    {15, 3000, 0x564840},
    {5, 1500, 0x4C3A30},
    {6, 1500, 0x485248},
};
// The second riding level's track: three segments (nodes 0-14, 15-24,
// 25-32), each drawing the road of the first level's segment of its length.
struct BossSegment {
  int32_t nodes;
  int32_t road;  // the segment of the first level whose road it draws
};
constexpr BossSegment kBossSegments[3] = {{15, 1}, {10, 0}, {8, 2}};
constexpr int32_t kRoadHalfX = 600, kRoadHeight = 10;
constexpr int32_t kPostX = 750, kRoadPostHalf = 40, kRoadPostHeight = 700;

// The gates. The track brings each to him at 1 m a frame; he steers within
// 4 m of his start across the band and 2 m up or down (held, an arm takes
// him 60 cm past that for the frame), and his box is 60 cm wide, from 20 cm
// below his place to 1.7 m above it. So at the band's left edge he fills
// x -490 to -370, at its right edge 370 to 490; at its top (his start
// 3 m up, plus 2 m) he fills 480 to 730 up, at its bottom 20 to 270, and
// at his start's height 280 to 470. A gate's frame (two posts and a lintel)
// stands just outside all of that; inside it, three columns (the left
// edge, the middle, the right edge) of three bands (bottom, middle, top)
// are walled but for the opening, each column's wall one piece. Where he
// can be, 20 cm or more of air lies between him and the wall, so a rider
// who reaches the opening passes it and one elsewhere meets the wall.
constexpr int32_t kGateDepth = 70;  // each piece is 70 cm deep along the track
constexpr int32_t kFrameOuter = 620, kFrameInner = 520, kFrameTop = 800, kLintelBottom = 760;
constexpr int32_t kColumnEdge = 340;  // the middle column from -340 to 340
constexpr int32_t kBottomBandTop = 290, kTopBandBottom = 460;
constexpr uint32_t kGateWall = 0x30D8F8, kGateFrame = 0x1890D0;  // 0xBBGGRR: yellow, amber
// The pieces' models: the frame's post and lintel, and a column's wall
// (an edge's or the middle's) walled all up, below its top opening or
// above its bottom opening.
constexpr uint16_t kGatePostModel = 620, kGateLintelModel = 621;
// A gate that opens only at its top or its bottom lights that band beside
// both its posts, outside the frame (and out of his reach): a lamp as tall
// as the band, pale cyan, which no yellow of a gate and nothing of the
// track shows. His own figure, in front of the view, hides the part of a
// gate below him as it comes, never the lamps at its sides, so a player
// sees from afar whether the way lies under him or over him.
constexpr uint16_t kGateLampModels[2] = {628, 629};  // the bottom band's, the top band's
constexpr int32_t kLampHalf = 30, kLampGap = 10;
constexpr uint32_t kGateLamp = 0xFFF0B0;  // 0xBBGGRR
enum class Walled { kAll, kBelowTop, kAboveBottom };
constexpr uint16_t kGateWallModels[2][3] = {{622, 623, 624}, {625, 626, 627}};  // [edge, middle][walled]
struct WallSpan {
  int32_t bottom, top;
};
constexpr WallSpan kWalledSpans[3] = {
    {0, kLintelBottom}, {0, kTopBandBottom}, {kBottomBandTop, kLintelBottom}};
// A column's half width and middle: the left edge, the middle, the right edge.
struct Column {
  int32_t middle, half;
  bool edge;
};
constexpr Column kColumns[3] = {{-(kFrameInner + kColumnEdge) / 2, (kFrameInner - kColumnEdge) / 2, true},
                                {0, kColumnEdge, false},
                                {(kFrameInner + kColumnEdge) / 2, (kFrameInner - kColumnEdge) / 2, true}};

// Whether the gate opens column `c` (0 left edge, 1 middle, 2 right edge).
bool OpensColumn(Side side, int c) {
  switch (side) {
    case Side::kLeft:
      return c == 0;
    case Side::kRight:
      return c == 2;
    case Side::kAcross:
      return true;
  }
  return false;
}

// The course of the chapter's first riding level. It teaches the moves one
// at a time: a side, the other side, the top, the bottom, then the four
// mixed, a gate every 65 to 70 m (4 s at the track's pace), the first 100 m
// off so that he has some seconds in the saddle first; then gates that open
// in a corner, 75 m apart. Each gate asks one move (a side or a height) from
// where the last one left him: a gate reads plainly only about 3.5 s before
// it reaches him, which leaves a player time for one crossing of the band
// but not for a crossing and a climb after it. A rider who holds one arm
// the whole ride (or none) meets all but two of them.
constexpr Gate kRidingCourse[] = {
    {100, Side::kLeft, Height::kFull},   {170, Side::kRight, Height::kFull},
    {240, Side::kAcross, Height::kTop},  {310, Side::kAcross, Height::kBottom},
    {375, Side::kLeft, Height::kFull},   {440, Side::kAcross, Height::kTop},
    {505, Side::kRight, Height::kFull},  {570, Side::kAcross, Height::kBottom},
    {645, Side::kLeft, Height::kBottom}, {720, Side::kLeft, Height::kTop},
    {795, Side::kRight, Height::kTop},   {870, Side::kRight, Height::kBottom},
};

struct Point {
  int32_t x, y, z;
};
// Orbs to catch in the openings of the second and third gates and of two
// corner ones, where he passes them.
constexpr Point kOrbs[] = {{430, 17000, 400}, {430, 24000, 560}, {-430, 64500, 100}, {-430, 72000, 560}};
// Then two of the riding foes past the course: a runner rising on the
// right that runs off across the track, and a leaper coming from the right;
// his orbs meet them. The runner passes close by him on the road below, in
// sight: a rider who turns towards it is on the side the leaper comes from,
// where his orbs meet it early.
constexpr RidingFoe kCourseFoes[] = {{0, 450, 94500, 0}, {1, 1600, 98500, 0}};

// A segment of the track: the road of segment `road` of the first level and
// `nodes` - 1 posts along its sides.
void AddSegment(SyntheticLevel& level, int road, int32_t nodes) {
  const Segment& segment = kRoadSegments[road];
  GeometryNode node;
  node.modelId = kRoadModels[road];
  node.y = static_cast<int16_t>(segment.length / 2);
  level.nodes.push_back(node);
  const int32_t posts = nodes - 1;
  for (int32_t p = 0; p < posts; ++p) {
    GeometryNode post;
    post.modelId = kRoadPostModel;
    post.x = static_cast<int16_t>(p % 2 == 0 ? -kPostX : kPostX);
    post.y = static_cast<int16_t>((2 * p + 1) * segment.length / (2 * posts));
    level.nodes.push_back(post);
  }
}

}  // namespace

void AddRidingCamera(SyntheticLevel& level) {
  // The camera's offset: none across or along, kRidingCameraLower down, at
  // once (its speed the whole drop), the aim moved with the eye. The track
  // sets the offset's height anew each frame, so the zone, a box round the
  // band from the road up, gives it again while he rides in it.
  constexpr int32_t kBandReach = 600, kZoneHeight = 2000;
  BlobScript script;
  script.id = static_cast<uint16_t>(level.script.scripts.size());
  script.steps = {{+ScriptOp::SET_CAMERA_OFFSET,
                   {0, 0, static_cast<uint16_t>(-kRidingCameraLower), kRidingCameraLower, 1, 0}}};
  level.script.scripts.push_back(std::move(script));
  BlobRecord& zone = level.AddRecord(REC_SCRIPT_ZONE, kRidingStartX, kRidingStartY, 0, {0, 0, kZoneHeight});
  zone.flags = kZoneFiresInShape;
  zone.shape = kShapeBox;
  zone.extent1 = kBandReach;
  zone.extent2 = kBandReach;
  zone.script = level.script.scripts.back().id;
}

namespace {

SyntheticLevel RidingLevel() {
  SyntheticLevel level;
  level.floorHalfSize = 2000;
  for (int s = 0; s < 4; ++s) AddSegment(level, s, kRoadSegments[s].nodes);
  level.AddRecord(REC_RIDER_START, kRidingStartX, kRidingStartY, kRidingStartZ);
  AddRidingCamera(level);
  AddCourse(level, kRidingCourse);
  for (const Point& at : kOrbs) level.AddRecord(REC_PROP, at.x, at.y, at.z, {0, 0, 0, kKindOrb, 0, 0, 0});
  AddHomingOrbs(level);
  for (const RidingFoe& foe : kCourseFoes) AddRidingFoe(level, foe);
  AddRidingExit(level, 0);
  return level;
}

// A character model whose animations below `count` have two key frames but
// for those from `first` on, which have `frames`.
CharacterModelSpec Figure(int count, int first, uint16_t frames, uint16_t texture) {
  CharacterModelSpec spec;
  spec.frameCounts.assign(static_cast<size_t>(count), 2);
  for (int a = first; a < count; ++a) spec.frameCounts[static_cast<size_t>(a)] = frames;
  spec.texture = texture;
  return spec;
}

}  // namespace

void AddCourse(SyntheticLevel& level, std::span<const Gate> gates) {
  // Props: model, variant, a spare, kind (low and high), heading, parameter.
  const auto piece = [&](int32_t x, int32_t y, int32_t z, uint16_t model) {
    level.AddRecord(REC_PROP, x, y, z, {model, 0, 0, kKindObstacle, 0, 0, 0});
  };
  for (const Gate& gate : gates) {
    const int32_t y = gate.metres * 100;
    const int32_t postMiddle = (kFrameOuter + kFrameInner) / 2;
    piece(-postMiddle, y, 0, kGatePostModel);
    piece(postMiddle, y, 0, kGatePostModel);
    if (gate.height != Height::kFull) {
      const bool top = gate.height == Height::kTop;
      const int32_t lampX = kFrameOuter + kLampGap + kLampHalf;
      for (const int32_t x : {-lampX, lampX})
        piece(x, y, top ? kTopBandBottom : 0, kGateLampModels[top ? 1 : 0]);
    }
    piece(0, y, kLintelBottom, kGateLintelModel);
    for (int c = 0; c < 3; ++c) {
      Walled walled = Walled::kAll;
      if (OpensColumn(gate.side, c)) {
        if (gate.height == Height::kFull) continue;
        walled = gate.height == Height::kTop ? Walled::kBelowTop : Walled::kAboveBottom;
      }
      piece(kColumns[c].middle, y, kWalledSpans[static_cast<int>(walled)].bottom,
            kGateWallModels[kColumns[c].edge ? 0 : 1][static_cast<int>(walled)]);
    }
  }
}

void AddOrbToFind(SyntheticLevel& level) {
  level.AddRecord(REC_PROP, kRidingStartX, kRidingStartY + 3000, kRidingStartZ + 200,
                  {0, 0, 0, kPropKindOrb, 0, 0, 0});
}

void AddTrackSegment(SyntheticLevel& level, int road, int32_t nodes) {
  AddSegment(level, road, nodes);
}

Bytes BuildRidingLevel() {
  const SyntheticLevel level = RidingLevel();
  return BuildSyntheticLevelEntry(level, BuildCollisionBlock(SyntheticCollision(level)));
}

Bytes BuildRidingBossLevel() {
  SyntheticLevel level;
  level.floorHalfSize = 2000;
  for (const BossSegment& segment : kBossSegments) AddSegment(level, segment.road, segment.nodes);
  level.AddRecord(REC_RIDER_START, kBoss37RiderX, kBoss37RiderY, kBoss37RiderZ);
  AddRidingCamera(level);
  AddBoss37(level);
  AddRidingExit(level, 1);
  AddOrbToFind(level);
  return BuildSyntheticLevelEntry(level, BuildCollisionBlock(SyntheticCollision(level)));
}

void AddRidingModels(DemoModels& models) {
  // The rider's own figure: a saddle under the hero, with his eight
  // animations (a slash strikes at its ninth key frame).
  CharacterModelSpec rider = Figure(8, 0, 12, kRiderTexture);
  rider.body = {{{-20, -30, -8}, {20, 30, 2}, 0x204080}};
  models.push_back({kRiderModelId, WriteCharacterModel(rider)});
  // The flying mount: a body with wings and a head, playing animations 50
  // to 57 with the rider.
  const bool hasMount =
      std::any_of(models.begin(), models.end(), [](const auto& m) { return m.first == kMountModelId; });
  if (!hasMount) {
    CharacterModelSpec mount = Figure(58, 50, 8, kMountTexture);
    mount.bounds = {-110, -100, -60, 110, 100, 10};
    mount.body = {
        {{-25, -70, -55}, {25, 70, -8}, 0x3070D0},
        {{-110, -20, -25}, {-25, 20, -15}, 0x60A0F0},
        {{25, -20, -25}, {110, 20, -15}, 0x60A0F0},
        {{-12, -100, -35}, {12, -70, -5}, 0x2050A0},
    };
    models.push_back({kMountModelId, WriteCharacterModel(mount)});
  }
  const int32_t postHalf = (kFrameOuter - kFrameInner) / 2;
  models.push_back(
      {kGatePostModel, BuildBoxModel(postHalf, kGateDepth / 2, kFrameTop, kGateFrame, kDemoTexture)});
  models.push_back({kGateLintelModel, BuildBoxModel(kFrameOuter, kGateDepth / 2, kFrameTop - kLintelBottom,
                                                    kGateFrame, kDemoTexture)});
  models.push_back({kGateLampModels[0],
                    BuildBoxModel(kLampHalf, kGateDepth / 2, kBottomBandTop, kGateLamp, kDemoTexture)});
  models.push_back(
      {kGateLampModels[1],
       BuildBoxModel(kLampHalf, kGateDepth / 2, kLintelBottom - kTopBandBottom, kGateLamp, kDemoTexture)});
  for (int w = 0; w < 3; ++w) {
    const WallSpan span = kWalledSpans[w];
    for (int column = 0; column < 2; ++column) {
      const int32_t half = kColumns[column].half;  // the left edge's, then the middle's
      models.push_back(
          {kGateWallModels[column][w],
           BuildBoxModel(half, kGateDepth / 2, span.top - span.bottom, kGateWall, kDemoTexture)});
    }
  }
  for (int s = 0; s < 4; ++s) {
    models.push_back({kRoadModels[s], BuildBoxModel(kRoadHalfX, kRoadSegments[s].length / 2, kRoadHeight,
                                                    kRoadSegments[s].colour, kDemoTexture)});
  }
  models.push_back(
      {kRoadPostModel, BuildBoxModel(kRoadPostHalf, kRoadPostHalf, kRoadPostHeight, 0x606060, kDemoTexture)});
}

std::vector<std::pair<uint16_t, Bytes>> RidingTextures() {
  const Bytes texture = WriteTextureRecord(DemoTexture());
  return {{kMountTexture, texture}, {kRiderTexture, texture}};
}

Bytes BuildRidingSave(int language, int level) {
  return BuildSaveAt(language, kRidingChapter, level);
}

}  // namespace tools
