// The demo's level objects: only level 1 gets them, as records the factory
// reads (the rope over the pit between two raised blocks on the hero's road, the sinking
// platform in its walled well, the floor trap with its zone, the crusher over the near block and the chest),
// on the road or just beyond it between the cut-scene's spot and the exit, with a model for every id they
// name; and no face of a demo model shows one texel alone (the chest, the crushers, the climbing block and
// the thrown boulder were drawn black, the texel at their corners).
#include "tools/demo/demo_objects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "render/model.h"
#include "render/vertex_anim_model.h"
#include "tests/render/skeletal_fixture.h"
#include "tools/demo/demo_levels.h"

namespace {

TEST(DemoObjects, LevelOneGetsTheObjects) {
  tools::DemoLevel other;
  other.index = 0;
  tools::AddDemoObjects(other);
  EXPECT_TRUE(other.level.script.records.empty());
  EXPECT_TRUE(other.coded.empty());

  tools::DemoLevel demo;
  demo.index = 1;
  tools::AddDemoObjects(demo);
  tools::DemoModels models;
  tools::AddDemoObjectModels(models);
  auto hasModel = [&](uint16_t id) {
    return std::any_of(models.begin(), models.end(), [id](const auto& m) { return m.first == id; });
  };
  // The two blocks either side of the pit, 1.5 m apart, 1 m high, on the
  // hero's road (y 0) ahead of him, past the cut-scene's spot (to x 800);
  // then the high step against the far block, 2 m high, a climb of 1 m from
  // it; then, past the sinking platform, the wall that closes the well it
  // sinks in: across the whole yard, at the floor's end (x 2120), higher
  // than his jump from the step (2 m and 2.3 m more) and with faces he
  // cannot climb.
  ASSERT_EQ(demo.coded.size(), 4u);
  EXPECT_EQ(demo.coded[1].box.minX - demo.coded[0].box.maxX, 150);
  EXPECT_EQ(demo.coded[0].box.maxZ, 100);
  EXPECT_GE(demo.coded[0].box.minX, 800);
  EXPECT_LT(demo.coded[0].box.minY, 0);
  EXPECT_GT(demo.coded[0].box.maxY, 0);
  EXPECT_EQ(demo.coded[2].box.minX, demo.coded[1].box.maxX);
  EXPECT_EQ(demo.coded[2].box.maxZ, 200);
  const tools::SyntheticBox& wall = demo.coded[3].box;
  EXPECT_EQ(wall.maxX, 2120);
  EXPECT_GT(wall.maxZ, 200 + 230);
  EXPECT_LE(wall.minY, -1800);
  EXPECT_GE(wall.maxY, 1800);
  EXPECT_EQ(demo.coded[3].side, 0);
  const auto& records = demo.level.script.records;
  ASSERT_EQ(records.size(), 5u);
  int rope = 0, trap = 0;
  std::vector<uint16_t> kinds;
  for (const auto& r : records) {
    if (r.type == 9) {
      ++rope;
      EXPECT_EQ(r.y, 0);
      EXPECT_EQ(r.params[0], 10);
      EXPECT_EQ(r.x, (demo.coded[0].box.maxX + demo.coded[1].box.minX) / 2);
      continue;
    }
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.y, 150);
    EXPECT_GT(r.x, 800);
    EXPECT_LT(r.x, wall.minX);
    if (r.type == 19) {
      ++trap;
      EXPECT_TRUE(hasModel(r.params[0]));
      EXPECT_TRUE(hasModel(r.params[1]));
      EXPECT_EQ(r.shape, 2);
    } else {
      ASSERT_EQ(r.type, 8);
      EXPECT_TRUE(hasModel(r.params[0]));
      kinds.push_back(r.params[3]);
      // The sinking platform (kind 17) sinks 2 m below where it rests: it
      // rests level with the high step, 2 m up, so that it stops on the
      // floor, more than half a character's box (45 cm) off it and less
      // than his whole box (90 cm), so that nothing but the platform takes
      // him down into the well; the wall stands right behind it (its half
      // side 50).
      if (r.params[3] == 17) {
        EXPECT_EQ(r.z, demo.coded[2].box.maxZ);
        EXPECT_GE(r.z - 200, 0);
        EXPECT_GT(r.x - 50 - demo.coded[2].box.maxX, 45);
        EXPECT_LT(r.x - 50 - demo.coded[2].box.maxX, 90);
        EXPECT_EQ(r.x + 50, wall.minX);
      }
      // The crusher (kind 10, half side 50) hangs over the near block's
      // near part and drops 2.5 m onto its top; where the hero leaves the
      // block's far edge (his box 45 cm either side of him, the last 10 cm
      // of the block) lies clear of it, so that a jump there never strikes
      // it.
      if (r.params[3] == 10) {
        EXPECT_EQ(r.z - 250, demo.coded[0].box.maxZ);
        EXPECT_LT(r.x - 50, demo.coded[0].box.minX + 50);
        EXPECT_LT(r.x + 50, demo.coded[0].box.maxX - 10 - 45);
        EXPECT_GT(r.x + 50, demo.coded[0].box.minX + 45);
      }
    }
  }
  EXPECT_EQ(rope, 1);
  EXPECT_EQ(trap, 1);
  EXPECT_EQ(kinds, (std::vector<uint16_t>{17, 10, 1}));
}

// No face of a demo model sits on one texel: each spans at least two texels
// of its 8-texel texture (128 texture units a texel) along u or v.
TEST(DemoModelFaces, EveryFaceShowsMoreThanOneTexel) {
  const tools::DemoLevels demo = tools::BuildDemoLevels();
  TestDataFolder folder;
  int morphs = 0;
  for (const auto& [id, entry] : demo.models) {
    CModel* model = skeletal_test::LoadEntry(folder, entry);
    ASSERT_NE(model, nullptr) << id;
    if (model->GetType() == kModelTypeMorph) {
      ++morphs;
      const auto* morph = static_cast<CMorphModel*>(model);
      for (int32_t n = 0; n < morph->nodeCount; ++n) {
        const MorphNode& node = morph->data->nodes[n];
        for (int32_t p = 0; p < node.polygonCount; ++p) {
          const uint16_t* uv = node.polygons[p].uv;
          const int spanU = std::max({uv[0], uv[2], uv[4]}) - std::min({uv[0], uv[2], uv[4]});
          const int spanV = std::max({uv[1], uv[3], uv[5]}) - std::min({uv[1], uv[3], uv[5]});
          EXPECT_GT(std::max(spanU, spanV), 0) << "model " << id << " node " << n << " face " << p;
        }
      }
    }
    DestroyModel(model);
  }
  EXPECT_GT(morphs, 20);
}

}  // namespace
