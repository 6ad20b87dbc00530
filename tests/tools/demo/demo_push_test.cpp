// The demo's pushable block: one prop record of the block kind on level 0,
// beside the hero's road, just beyond it, and its model.
#include "tools/demo/demo_push.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoPush, LevelZeroGetsOneBlockRecordBesideTheRoad) {
  tools::DemoLevel demo;
  demo.index = 0;
  tools::AddPushBlock(demo);
  ASSERT_EQ(demo.level.script.records.size(), 1u);
  const tools::BlobRecord& r = demo.level.script.records[0];
  EXPECT_EQ(r.type, 8) << "a prop";
  EXPECT_EQ(r.x, 1300);
  EXPECT_EQ(r.y, -2150);
  EXPECT_EQ(r.z, 0);
  // Model, variant, second value, kind low and high words (1024: a block
  // the hero pushes and pulls), heading, parameter.
  EXPECT_EQ(r.params, (std::vector<uint16_t>{613, 0, 0, 1024, 0, 0, 0}));
  // The whole cube lies beyond the road's second leg (x 1140), clear of the
  // hero running along it (his 30 cm and more), and before the exit (from y
  // -2250).
  EXPECT_GE(r.x - tools::kPushBlockHalf, 1140 + 100);
  EXPECT_GE(r.y - tools::kPushBlockHalf, -2250);
}

TEST(DemoPush, OtherLevelsGetNone) {
  tools::DemoLevel demo;
  demo.index = 1;
  tools::AddPushBlock(demo);
  EXPECT_TRUE(demo.level.script.records.empty());
}

TEST(DemoPush, TheModelIsAPropModelOfTheLibrary) {
  tools::DemoModels models;
  tools::AddPushBlockModels(models);
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].first, tools::kPushBlockModelId);
  EXPECT_LE(models[0].first, 999) << "props take model ids up to 999";
  EXPECT_FALSE(models[0].second.empty());
}

}  // namespace
