// The demo's hanging bar and pole on level 0 stand on scenery that holds
// them: an upright under each end of the bar, from the floor up to its
// underside, beside the hero's road and clear of where he hangs; and an
// upright off his road with an arm over to the pole's top. The scenery is
// drawn only: nothing of it is solid in his way.
#include "tools/demo_poles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Where the level's description puts them: his road runs along -y on x 1140
// past the turn; the bar (1 m long, across his way) 3 m up at y -750, the
// pole (3.5 m long, 12 cm square) with its foot 1.41 m up at (1060, -300).
constexpr int32_t kRoadX = 1140;
constexpr int32_t kBarX = 1140, kBarY = -750, kBarHalfLength = 50;
constexpr int32_t kPoleX = 1060, kPoleY = -300, kPoleTop = 141 + 350;

// Level 0 with the bar and the pole, and its scenery nodes standing at y.
tools::DemoLevel LevelZero() {
  tools::DemoLevel demo;
  demo.index = 0;
  tools::AddPoles(demo);
  return demo;
}
std::vector<tools::GeometryNode> NodesAtY(const tools::DemoLevel& demo, int32_t y) {
  std::vector<tools::GeometryNode> nodes;
  for (const tools::GeometryNode& node : demo.level.nodes)
    if (node.y == y) nodes.push_back(node);
  return nodes;
}

TEST(DemoPoles, EachEndOfTheBarStandsOnAPostBesideHisWay) {
  const tools::DemoLevel demo = LevelZero();
  std::vector<tools::GeometryNode> posts = NodesAtY(demo, kBarY);
  ASSERT_EQ(posts.size(), 2u);
  std::sort(posts.begin(), posts.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  // 12 cm posts just outside the bar's ends (x 1090 and 1190), standing on
  // the floor.
  EXPECT_EQ(posts[0].x, kBarX - kBarHalfLength - 6);
  EXPECT_EQ(posts[1].x, kBarX + kBarHalfLength + 6);
  for (const tools::GeometryNode& post : posts) {
    EXPECT_EQ(post.z, 0);
    EXPECT_EQ(post.modelId, posts[0].modelId);
    // He hangs at the bar's middle, on his road: each post's near face is
    // 50 cm from it.
    EXPECT_GE(std::abs(post.x - kRoadX) - 6, 50);
  }
  EXPECT_GT(posts[0].modelId, 1000) << "level geometry takes model ids above 1000";
  // Nothing of it is solid: he runs, swings and jumps as before.
  EXPECT_TRUE(demo.level.boxes.empty());
  EXPECT_TRUE(demo.coded.empty());
}

TEST(DemoPoles, ThePoleHangsFromAnArmOnAnUprightOffHisRoad) {
  const tools::DemoLevel demo = LevelZero();
  const std::vector<tools::GeometryNode> holders = NodesAtY(demo, kPoleY);
  ASSERT_EQ(holders.size(), 2u);
  const tools::GeometryNode& upright = holders[0].z == 0 ? holders[0] : holders[1];
  const tools::GeometryNode& arm = holders[0].z == 0 ? holders[1] : holders[0];
  EXPECT_EQ(upright.z, 0);
  // The upright 2 m off his road, on the side away from the bar's end of
  // the pole; the arm from it (x 934) to the pole's far face (x 1066) on top
  // of the pole.
  EXPECT_EQ(upright.x, kRoadX - 200);
  EXPECT_EQ(arm.z, kPoleTop);
  EXPECT_EQ(arm.x, (934 + kPoleX + 6) / 2);
  EXPECT_TRUE(demo.level.boxes.empty());
}

TEST(DemoPoles, TheScenerysModelsAreInTheLibrary) {
  const tools::DemoLevel demo = LevelZero();
  tools::DemoModels models;
  tools::AddPoleModels(models);
  for (const tools::GeometryNode& node : demo.level.nodes) {
    const bool found = std::any_of(models.begin(), models.end(), [&](const auto& m) {
      return m.first == node.modelId && !m.second.empty();
    });
    EXPECT_TRUE(found) << "model " << node.modelId;
  }
}

TEST(DemoPoles, LevelOneGetsNoScenery) {
  tools::DemoLevel demo;
  demo.index = 1;
  tools::AddPoles(demo);
  EXPECT_TRUE(demo.level.nodes.empty());
  EXPECT_TRUE(demo.level.script.records.empty());
}

}  // namespace
