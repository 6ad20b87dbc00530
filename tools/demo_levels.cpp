#include "tools/demo_levels.h"

#include <algorithm>

#include "tools/collision_writer.h"
#include "tools/synthetic_level.h"

namespace tools {

namespace {

// The texture of the demo's texture library that every face shows.
constexpr uint16_t kTexture = 1;

// The geometry models, by id (colours 0xBBGGRR).
constexpr uint16_t kGrass = 1001;   // 24 m square of grass
constexpr uint16_t kCrate = 1002;   // 1 m crate
constexpr uint16_t kPillar = 1003;  // 1 m x 1 m, 2.5 m high
constexpr uint16_t kWall = 1004;    // 4 m long, 0.5 m thick, 1.2 m high
constexpr uint16_t kBlock = 1005;   // 2 m x 2 m, 4.3 m high: a ledge to climb
constexpr int32_t kFloorHalf = 1200;

// The surface codes of a box's top (1 plain, 6 a ledge the hero can catch)
// and of its four sides (0 none: the hero jumps onto the crates; 1 a face he
// steps up or climbs at).
struct BoxShape {
  uint16_t model;
  int32_t halfX, halfY, height;
  uint32_t colour;
  uint8_t topCode, sideCode;
};
constexpr BoxShape kShapes[] = {
    {kCrate, 50, 50, 100, 0x2060B0, 1, 0},
    {kPillar, 50, 50, 250, 0x907060, 1, 0},
    {kWall, 200, 25, 120, 0x5080A0, 1, 0},
    {kBlock, 100, 100, 430, 0x804080, 6, 1},
};

const BoxShape& Shape(uint16_t model) {
  for (const BoxShape& shape : kShapes)
    if (shape.model == model) return shape;
  return kShapes[0];
}

// A box of a shape standing on the floor at (x, y), in level units.
struct Placed {
  uint16_t model;
  int32_t x, y;
};

struct LevelPlan {
  int32_t startX, startY;
  std::vector<Placed> boxes;
};

// Level 0: a yard with crates before the hero and a pillar behind them. His
// road runs along +x: the crate at x 300-400 (1 m) to get onto, the block
// just behind it at x 420-620 (4.3 m), whose wall he climbs from the crate up
// to its ledge, and the drop to the floor on its far side.
// Level 1: a row of pillars along a wall.
const LevelPlan kPlans[2] = {
    {-400,
     0,
     {{kCrate, 200, -150},
      {kCrate, 200, 150},
      {kCrate, 350, 0},
      {kBlock, 520, 0},
      {kPillar, 700, -400},
      {kWall, 600, 500}}},
    {-600,
     0,
     {{kWall, 0, 400}, {kPillar, -200, 200}, {kPillar, 200, 200}, {kPillar, 600, 200}, {kCrate, 300, -300}}},
};

Bytes BuildLevel(const LevelPlan& plan) {
  SyntheticLevel level;
  level.floorHalfSize = kFloorHalf;
  GeometryNode floor;
  floor.modelId = kGrass;
  level.nodes.push_back(floor);
  for (const Placed& placed : plan.boxes) {
    const BoxShape& shape = Shape(placed.model);
    level.AddBox({placed.x - shape.halfX, placed.y - shape.halfY, 0, placed.x + shape.halfX,
                  placed.y + shape.halfY, shape.height},
                 placed.model);
  }
  level.AddRecord(SYNTH_HERO_START, plan.startX, plan.startY, 0);
  CollisionBlockSpec collision = SyntheticCollision(level);
  for (const Placed& placed : plan.boxes) {
    const BoxShape& shape = Shape(placed.model);
    const int32_t minX = (placed.x - shape.halfX) * 65536 / 100,
                  minY = (placed.y - shape.halfY) * 65536 / 100;
    for (CollisionBoxSpec& box : collision.boxes) {
      if (box.minX != minX || box.minY != minY) continue;
      box.codes[0] = shape.topCode;
      for (int side = 2; side < 6; ++side) box.codes[side] = shape.sideCode;
    }
  }
  return BuildSyntheticLevelEntry(level, BuildCollisionBlock(collision));
}

}  // namespace

DemoLevels BuildDemoLevels() {
  DemoLevels demo;
  for (const LevelPlan& plan : kPlans) demo.levelEntries.push_back(BuildLevel(plan));
  // One raw block: the world reads and keeps the chapter's blocks.
  demo.dataBlocks = BuildBarArchive({Bytes{'d', 'e', 'm', 'o'}});
  // Every animation the hero's states play (ids below 400).
  demo.models = BuildHeroModels(kTexture, 400);
  demo.models.push_back({kShadowModelId, BuildBoxModel(20, 20, 2, 0x202020, kTexture)});
  demo.models.push_back({kCloseUpModelId, BuildBoxModel(10, 10, 20, 0x40C0F0, kTexture)});
  demo.models.push_back({kGrass, BuildFloorModel(kFloorHalf, 0x50A050, kTexture)});
  for (const BoxShape& shape : kShapes)
    demo.models.push_back(
        {shape.model, BuildBoxModel(shape.halfX, shape.halfY, shape.height, shape.colour, kTexture)});
  // Ids ascending, as the library stores them.
  std::sort(demo.models.begin(), demo.models.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return demo;
}

}  // namespace tools
