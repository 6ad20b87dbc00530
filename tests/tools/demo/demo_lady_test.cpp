// The Lady's part of the demo: her start record and the ledges on level 1
// only, and her model with every animation she plays.
#include "tools/demo/demo_lady.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "render/model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/data_folder.h"

namespace tools {
namespace {

TEST(DemoLady, HerStartAndTheLedgesAreOnLevel1Only) {
  DemoLevel first;
  first.index = 0;
  AddLadyFeatures(first);
  EXPECT_TRUE(first.level.script.records.empty());
  EXPECT_TRUE(first.coded.empty());

  DemoLevel second;
  second.index = 1;
  AddLadyFeatures(second);
  ASSERT_EQ(second.level.script.records.size(), 4u);
  const BlobRecord& start = second.level.script.records[0];
  EXPECT_EQ(start.type, 30);
  EXPECT_EQ(start.x, -600);
  EXPECT_EQ(start.y, 800);
  // Two ledges 2 m high with a gap of 4 m between them, in her yard
  // (y 500 to 1200), clear of her start.
  ASSERT_EQ(second.coded.size(), 2u);
  EXPECT_EQ(second.coded[1].box.minX - second.coded[0].box.maxX, 400);
  for (const DemoLevel::Coded& c : second.coded) {
    EXPECT_EQ(c.box.maxZ, 200);
    EXPECT_GE(c.box.minY, 500);
    EXPECT_LE(c.box.maxY, 1200);
    EXPECT_GT(c.box.minX, start.x + 45);
  }
  // The lever (a prop of kind 512) stands on the far ledge's top.
  const BlobRecord& lever = second.level.script.records[1];
  const SyntheticBox& far = second.coded[1].box;
  EXPECT_EQ(lever.type, 8);
  ASSERT_GE(lever.params.size(), 4u);
  EXPECT_EQ(lever.params[3], 512);
  EXPECT_EQ(lever.z, far.maxZ);
  EXPECT_TRUE(lever.x > far.minX && lever.x < far.maxX && lever.y > far.minY && lever.y < far.maxY);
  // The two switch zones: one at the hero's start on his road (y 0),
  // one in her yard; each script switches and then disables its own zone.
  const int32_t zoneY[2] = {0, 850};
  for (int i = 0; i < 2; ++i) {
    const uint16_t index = static_cast<uint16_t>(2 + i);
    const BlobRecord& zone = second.level.script.records[index];
    EXPECT_EQ(zone.type, 4);
    EXPECT_EQ(zone.y, zoneY[i]);
    ASSERT_LT(zone.script, second.level.script.scripts.size());
    const BlobScript& script = second.level.script.scripts[zone.script];
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].opcode, 91);
    EXPECT_EQ(script.steps[1].opcode, 101);
    EXPECT_EQ(script.steps[1].args, std::vector<uint16_t>{index});
  }
  // The first fires only on the hero's reach (0x400), never as he walks
  // through it (not counted, no shape test): his start (x -600) lies inside
  // it and the block before the pit (from x -670) outside, where the rope
  // road pushes up to jump. The second fires as she lands in it.
  const BlobRecord& toLady = second.level.script.records[2];
  EXPECT_LT(std::abs(-600 - toLady.x), toLady.extent1);
  EXPECT_LT(toLady.x - toLady.extent1, -600);
  EXPECT_GT(toLady.x - toLady.extent1, -670);
  EXPECT_EQ(toLady.flags & (0x400 | 0x40 | 0x4), 0x400);
  EXPECT_EQ(second.level.script.records[3].flags & (0x400 | 0x40 | 0x4), 0x4);
}

// Pulling the lever places her by her heading's octant step (dx, dy): x at
// the lever's x - 100 (dx 1), + 60 (dx -1) or on it, y at its y - 50 (dy 1),
// + 100 (dy -1) or on it. She may pull it facing any way from anywhere in
// its reach, so every one of those places must be on the far ledge's top:
// a lever 40 cm from the edge put her 20 cm past it, and she fell off.
TEST(DemoLady, EveryPlaceTheLeverPutsHerIsOnTheLedgeTop) {
  DemoLevel second;
  second.index = 1;
  AddLadyFeatures(second);
  ASSERT_EQ(second.coded.size(), 2u);
  ASSERT_GE(second.level.script.records.size(), 2u);
  const BlobRecord& lever = second.level.script.records[1];
  const SyntheticBox& far = second.coded[1].box;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const int32_t x = dx == 1 ? lever.x - 100 : dx == -1 ? lever.x + 60 : lever.x;
      const int32_t y = dy == 1 ? lever.y - 50 : dy == -1 ? lever.y + 100 : lever.y;
      EXPECT_TRUE(x > far.minX && x < far.maxX && y > far.minY && y < far.maxY)
          << "step (" << dx << ", " << dy << ") puts her at (" << x << ", " << y << ")";
    }
  }
}

TEST(DemoLady, HerModelHasEveryAnimationSheAndTheMountPlay) {
  DemoModels models;
  AddLadyModels(models);
  ASSERT_FALSE(models.empty());
  EXPECT_EQ(models[0].first, kLadyModelId);
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, models[0].second);
  ASSERT_NE(model, nullptr);
  for (int32_t animation : {0, 2, 22, 31, 50, 57, 58, 237, 393})
    EXPECT_GT(model->GetFrameCount(animation), 0) << animation;
  DestroyModel(model);
}

}  // namespace
}  // namespace tools
