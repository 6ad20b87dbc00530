// The demo's hanging bar and pole on level 0 and what holds them. The bar
// hangs from a beam on two posts, all of its own model, where the hero is
// drawn hanging from it: met along y he is drawn 1.35 m toward -x of the
// bar's place, and he hangs at whatever height he caught it, anywhere in
// its reach, and climbs it until his feet are at its place; so the bar
// runs through where his hands are, from a catch jumping off the floor to
// the top of his climb. The pole hangs from an arm on an upright off his
// road. The scenery is drawn only: nothing of it is solid in his way.
#include "tools/demo/demo_poles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/hero/actor_player.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/objects/prop.h"
#include "world/world.h"

namespace {

// Where the level's description puts them: his road runs along -y on x 1140
// past the turn; the bar 3 m up at y -750, the pole (3.5 m long, 12 cm
// square) with its foot 1.41 m up at (1060, -300).
constexpr int32_t kRoadX = 1140;
constexpr int32_t kPoleX = 1060, kPoleY = -300, kPoleTop = 141 + 350;
// His hands hanging (the top of his head) above his feet.
constexpr int32_t kHands = 175;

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

using DemoBar = DemoGameFixture;

// Caught jumping off the floor (his feet 20 cm up), met along y either
// way, and at the top of his climb (his feet 10 cm below the bar's place,
// as climbing leaves him): he is drawn with his hands on the bar.
TEST_F(DemoBar, HeIsDrawnWithHisHandsOnTheBarWhereverHeHangsFromIt) {
  SetUpDemoLevel(1, 0);
  CWorld* world = game->World();
  CProp* bar = nullptr;
  for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS) && bar == nullptr; ++i) {
    auto* prop = dynamic_cast<CProp*>(world->ObjectAt(LIST_PROPS, i));
    if (prop != nullptr && prop->Kind() == PROP_HANG_BAR) bar = prop;
  }
  ASSERT_NE(bar, nullptr);
  const tools::SyntheticBox rod = tools::HangingBarBoxes().front();
  CActorPlayer* hero = Inside(*world).hero;
  ASSERT_NE(hero, nullptr);
  const auto expectHandsOnTheBar = [&] {
    EXPECT_GE(hero->X(), bar->X() + rod.minX);
    EXPECT_LE(hero->X(), bar->X() + rod.maxX);
    EXPECT_GE(hero->Y(), bar->Y() + rod.minY);
    EXPECT_LE(hero->Y(), bar->Y() + rod.maxY);
    EXPECT_GE(hero->Z() + kHands, bar->Z() + rod.minZ);
    EXPECT_LE(hero->Z() + kHands, bar->Z() + rod.maxZ);
  };
  for (const int32_t heading : {0, 2048}) {
    SCOPED_TRACE("heading " + std::to_string(heading));
    PlaceHero(bar->X(), bar->Y() + (heading == 0 ? 100 : -100), 20);
    hero->UnlockPathAxis();  // as past the turn that leads there
    Inside(hero).attachedProp = nullptr;
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = heading;
    hero->SetState(PlayerState::JUMP);
    hero->TryGrabProp();
    ASSERT_EQ(Inside(hero).state, +PlayerState::BAR_HANG);
    world->Update();
    ASSERT_EQ(Inside(hero).state, +PlayerState::BAR_HANG);
    {
      SCOPED_TRACE("caught from the floor");
      expectHandsOnTheBar();
    }
    Inside(*hero).z = bar->Z() - 10;
    Inside(hero).physPos[2] = hero->Z() * 65536 / 100;
    world->Update();
    ASSERT_EQ(Inside(hero).state, +PlayerState::BAR_HANG);
    {
      SCOPED_TRACE("at the top of his climb");
      expectHandsOnTheBar();
    }
  }
  world->Unload(0);
}

// The bar hangs from the middle of a beam whose posts stand on the floor,
// one either side of where he hangs along y; the beam's top is the model's
// top. None of it is on his road.
TEST(DemoPoles, TheBarHangsFromABeamOnTwoPostsOffHisRoad) {
  const std::vector<tools::SyntheticBox> boxes = tools::HangingBarBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  const tools::SyntheticBox& rod = boxes[0];
  const tools::SyntheticBox& beam = boxes[1];
  EXPECT_EQ(beam.minZ, rod.maxZ);
  EXPECT_LE(beam.minY, rod.minY);
  EXPECT_GE(beam.maxY, rod.maxY);
  for (int i = 2; i < 4; ++i) {
    const tools::SyntheticBox& post = boxes[static_cast<size_t>(i)];
    EXPECT_EQ(post.minZ, -300) << "a post stands on the floor, 3 m below the bar's place";
    EXPECT_EQ(post.maxZ, beam.maxZ);
    EXPECT_TRUE(post.maxY < rod.minY - 50 || post.minY > rod.maxY + 50) << "post " << i;
  }
  EXPECT_LT(boxes[2].maxY, rod.minY);
  EXPECT_GT(boxes[3].minY, rod.maxY);
  for (const tools::SyntheticBox& box : boxes) EXPECT_LT(box.maxX, -50) << "clear of his road (the bar's x)";
  // Nothing of the level's is solid: he runs, swings and jumps as before.
  const tools::DemoLevel demo = LevelZero();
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
