#include "tools/demo/demo_riding.h"

#include <algorithm>

#include "tools/character_model_writer.h"
#include "tools/collision_writer.h"
#include "tools/demo/demo_boss37.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_riding_foes.h"
#include "tools/synthetic_level.h"
#include "tools/texture_writer.h"

namespace tools {

namespace {

constexpr uint16_t kTexture = kDemoTexture;
// The textures the appearances choose: the rider's own model shows
// variant 7, the mount variant 3.
constexpr uint16_t kRiderTexture = 7;
constexpr uint16_t kMountTexture = 3;

// Models: the rider's own, his mount, an obstacle, and the track's pieces
// (geometry models, ids past the objects').
constexpr uint16_t kRiderModelId = 8;
constexpr uint16_t kMountModelId = 7;
constexpr uint16_t kObstacleModel = 611;
constexpr uint16_t kRoadModels[4] = {1101, 1102, 1103, 1104};
constexpr uint16_t kPostModel = 1105;

// Record types and the prop kinds the level uses.
constexpr uint16_t kRecordProp = 8;
constexpr uint16_t kRecordRiderStart = 32;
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
constexpr Segment kSegments[4] = {
    {8, 2000, 0x508050},
    {15, 3000, 0x607890},
    {5, 1500, 0x806050},
    {6, 1500, 0x5070B0},
};
// The second riding level's track: three segments (nodes 0-14, 15-24,
// 25-32), each drawing the road of the first level's segment of its length.
struct BossSegment {
  int32_t nodes;
  int32_t road;  // the segment of the first level whose road it draws
};
constexpr BossSegment kBossSegments[3] = {{15, 1}, {10, 0}, {8, 2}};
constexpr int32_t kRoadHalfX = 600, kRoadHeight = 10;
constexpr int32_t kPostX = 750, kPostHalf = 40, kPostHeight = 700;

// The course, laid along the track ahead of his start (y is the distance
// ahead; the track brings it to him at 1 m a frame). Obstacles are low
// blocks: flying high over one, or steering round it, keeps him unhurt;
// riding into one hurts him. The first stands in his lane 25 m ahead, the
// second in the lane 60 m ahead, the third at the band's right edge 100 m
// ahead.
constexpr int32_t kObstacleHalf = 60, kObstacleHeight = 350;
struct Point {
  int32_t x, y, z;
};
constexpr Point kObstacles[] = {{0, 2500, 0}, {0, 6000, 0}, {400, 10000, 0}};
// Orbs to catch along the course: in the lane, high at the band's right
// edge, and in the lane again.
constexpr Point kOrbs[] = {{0, 3500, 300}, {400, 8000, 500}, {0, 13000, 300}};
// Then two of the riding foes: a runner rising on the left that runs across
// his lane, and a leaper coming from the right; his orbs meet them.
constexpr RidingFoe kCourseFoes[] = {{0, -450, 15000, 0}, {1, 1600, 19000, 0}};

// A segment of the track: the road of segment `road` of the first level and
// `nodes` - 1 posts along its sides.
void AddSegment(SyntheticLevel& level, int road, int32_t nodes) {
  const Segment& segment = kSegments[road];
  GeometryNode node;
  node.modelId = kRoadModels[road];
  node.y = static_cast<int16_t>(segment.length / 2);
  level.nodes.push_back(node);
  const int32_t posts = nodes - 1;
  for (int32_t p = 0; p < posts; ++p) {
    GeometryNode post;
    post.modelId = kPostModel;
    post.x = static_cast<int16_t>(p % 2 == 0 ? -kPostX : kPostX);
    post.y = static_cast<int16_t>((2 * p + 1) * segment.length / (2 * posts));
    level.nodes.push_back(post);
  }
}

SyntheticLevel RidingLevel() {
  SyntheticLevel level;
  level.floorHalfSize = 2000;
  for (int s = 0; s < 4; ++s) AddSegment(level, s, kSegments[s].nodes);
  level.AddRecord(kRecordRiderStart, kRidingStartX, kRidingStartY, kRidingStartZ);
  // Props: model, variant, a spare, kind (low and high), heading, parameter.
  for (const Point& at : kObstacles)
    level.AddRecord(kRecordProp, at.x, at.y, at.z, {kObstacleModel, 0, 0, kKindObstacle, 0, 0, 0});
  for (const Point& at : kOrbs) level.AddRecord(kRecordProp, at.x, at.y, at.z, {0, 0, 0, kKindOrb, 0, 0, 0});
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
  level.AddRecord(kRecordRiderStart, kRidingStartX, kRidingStartY, kRidingStartZ);
  AddBoss37(level);
  AddRidingExit(level, 1);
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
  models.push_back(
      {kObstacleModel, BuildBoxModel(kObstacleHalf, kObstacleHalf, kObstacleHeight, 0x30A0A0, kTexture)});
  for (int s = 0; s < 4; ++s) {
    models.push_back({kRoadModels[s], BuildBoxModel(kRoadHalfX, kSegments[s].length / 2, kRoadHeight,
                                                    kSegments[s].colour, kTexture)});
  }
  models.push_back({kPostModel, BuildBoxModel(kPostHalf, kPostHalf, kPostHeight, 0x909090, kTexture)});
}

std::vector<std::pair<uint16_t, Bytes>> RidingTextures() {
  const Bytes texture = WriteTextureRecord(DemoTexture());
  return {{kMountTexture, texture}, {kRiderTexture, texture}};
}

Bytes BuildRidingSave(int language, int level) {
  return BuildSaveAt(language, kRidingChapter, level);
}

}  // namespace tools
