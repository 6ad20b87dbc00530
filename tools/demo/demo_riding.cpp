#include "tools/demo/demo_riding.h"

#include <algorithm>
#include <span>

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

// Record types and the prop kinds the level uses.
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
constexpr Segment kRoadSegments[4] = {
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
constexpr int32_t kPostX = 750, kRoadPostHalf = 40, kRoadPostHeight = 700;

// The course: rows of hurdles on the track ahead of his start, which the
// track brings to him at 1 m a frame. Each is a prop of the obstacle kind
// whose box is its model's; his box (60 cm wide, from 20 cm below his place
// to 1.7 m above it) meeting one hurts him. He steers within 4 m of his
// start across the band and 2 m up or down: at its top his box clears the
// low wall (3.8 m) and a rock, at its bottom it passes under the board
// (from 3.3 m up); the pillars are higher than he flies.
struct HurdleLook {
  uint16_t model;
  int32_t halfX, halfY, height;
  uint32_t colour;  // 0xBBGGRR: orange to go round, yellow to fly over, green to duck under
  int32_t z;        // its foot
};
// All are 1.4 m deep, so that a row's hurdles meet him on the same frames.
constexpr HurdleLook kHurdleLooks[] = {
    {611, 90, 70, 350, 0x1860E8, 0},     // rock: round it
    {612, 70, 70, 600, 0x1860E8, 0},     // pillar, higher than he flies: round it
    {615, 560, 70, 380, 0x30E0F8, 0},    // low wall across the band: over it
    {616, 560, 70, 230, 0x30D040, 330},  // board across the band, 3.3 m up: under it
};
// What stands on the track: a rock, a pillar, a low wall or a board.
enum class Hurdle { kRock, kPillar, kLowWall, kBoard };
struct CourseHurdle {
  int32_t metres;  // how far ahead of his start it stands
  Hurdle kind;
  int32_t x;  // its place across the track
};
// The level's course: a row every 30 m from 60 m to 690 m, the corner each
// leaves open one move from the last's (the first two moves from his start).
constexpr CourseRow kRidingCourseRows[] = {
    {60, Open::kEdges, Pass::kOver},   {90, Open::kRight, Pass::kOver},   {120, Open::kEdges, Pass::kUnder},
    {150, Open::kLeft, Pass::kUnder},  {180, Open::kLeft, Pass::kOver},   {210, Open::kEdges, Pass::kUnder},
    {240, Open::kRight, Pass::kUnder}, {270, Open::kRight, Pass::kOver},  {300, Open::kLeft, Pass::kOver},
    {330, Open::kLeft, Pass::kUnder},  {360, Open::kEdges, Pass::kOver},  {390, Open::kRight, Pass::kOver},
    {420, Open::kRight, Pass::kUnder}, {450, Open::kLeft, Pass::kUnder},  {480, Open::kEdges, Pass::kOver},
    {510, Open::kRight, Pass::kOver},  {540, Open::kEdges, Pass::kUnder}, {570, Open::kLeft, Pass::kUnder},
    {600, Open::kLeft, Pass::kOver},   {630, Open::kRight, Pass::kOver},  {660, Open::kRight, Pass::kUnder},
    {690, Open::kEdges, Pass::kOver},
};
// The pillars of a row stand 2 m apart, so that he passes between none: each
// bars 1 m either side of its middle to him. Open to the left they stand at
// 0, 2 and 4 m to the right of his start, open to the right as far to the
// left, open at both edges at -2, 0 and 2 m. Where he passes under a board,
// the one at the band's closed edge is a rock, which bars the edge below
// the board as well.
constexpr int32_t kPillarRows[3][3] = {{0, 200, 400}, {0, -200, -400}, {-200, 0, 200}};

// A course's hurdles, row by row.
std::vector<CourseHurdle> Hurdles(std::span<const CourseRow> rows) {
  std::vector<CourseHurdle> hurdles;
  for (const CourseRow& r : rows) {
    const int32_t* pillars = kPillarRows[static_cast<int>(r.open)];
    for (int i = 0; i < 3; ++i) {
      const bool rock = i == 2 && r.open != Open::kEdges && r.pass == Pass::kUnder;
      hurdles.push_back({r.metres, rock ? Hurdle::kRock : Hurdle::kPillar, pillars[i]});
    }
    hurdles.push_back({r.metres, r.pass == Pass::kOver ? Hurdle::kLowWall : Hurdle::kBoard, 0});
  }
  return hurdles;
}

struct Point {
  int32_t x, y, z;
};
// Orbs to catch on his way through: one he crosses as he steers from the
// first row's corner to the second's, and others in the corners the rows
// leave open.
constexpr Point kOrbs[] = {{0, 7000, 500},    {-400, 18000, 500}, {400, 24000, 100},
                           {400, 39000, 500}, {-400, 45000, 100}, {-400, 60000, 500}};
// Then two of the riding foes past the course: a runner rising on the left
// that runs across his lane, and a leaper coming from the right; his orbs
// meet them.
constexpr RidingFoe kCourseFoes[] = {{0, -450, 73000, 0}, {1, 1600, 77000, 0}};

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

SyntheticLevel RidingLevel() {
  SyntheticLevel level;
  level.floorHalfSize = 2000;
  for (int s = 0; s < 4; ++s) AddSegment(level, s, kRoadSegments[s].nodes);
  level.AddRecord(kRecordRiderStart, kRidingStartX, kRidingStartY, kRidingStartZ);
  AddCourse(level, kRidingCourseRows);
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

void AddCourse(SyntheticLevel& level, std::span<const CourseRow> rows) {
  // Props: model, variant, a spare, kind (low and high), heading, parameter.
  for (const CourseHurdle& hurdle : Hurdles(rows)) {
    const HurdleLook& look = kHurdleLooks[static_cast<int>(hurdle.kind)];
    level.AddRecord(kRecordProp, hurdle.x, hurdle.metres * 100, look.z,
                    {look.model, 0, 0, kKindObstacle, 0, 0, 0});
  }
}

void AddOrbToFind(SyntheticLevel& level) {
  level.AddRecord(kRecordProp, kRidingStartX, kRidingStartY + 3000, kRidingStartZ + 200,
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
  level.AddRecord(kRecordRiderStart, kBoss37RiderX, kBoss37RiderY, kBoss37RiderZ);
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
  for (const HurdleLook& look : kHurdleLooks)
    models.push_back(
        {look.model, BuildBoxModel(look.halfX, look.halfY, look.height, look.colour, kDemoTexture)});
  for (int s = 0; s < 4; ++s) {
    models.push_back({kRoadModels[s], BuildBoxModel(kRoadHalfX, kRoadSegments[s].length / 2, kRoadHeight,
                                                    kRoadSegments[s].colour, kDemoTexture)});
  }
  models.push_back(
      {kRoadPostModel, BuildBoxModel(kRoadPostHalf, kRoadPostHalf, kRoadPostHeight, 0x909090, kDemoTexture)});
}

std::vector<std::pair<uint16_t, Bytes>> RidingTextures() {
  const Bytes texture = WriteTextureRecord(DemoTexture());
  return {{kMountTexture, texture}, {kRiderTexture, texture}};
}

Bytes BuildRidingSave(int language, int level) {
  return BuildSaveAt(language, kRidingChapter, level);
}

}  // namespace tools
