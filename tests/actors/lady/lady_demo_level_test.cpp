// The Lady's demo content on level 1, set up from the demo data: her model
// draws under her appearance, plays her lever pull for its eight key frames
// and carries the mount's animations; the lever on the far ledge has its
// own animations, so a pull runs to its end and leaves it held over.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/lady/actor_lady.h"
#include "core/game/game.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_lady.h"
#include "world/objects/prop_mechanisms.h"
#include "world/world.h"

namespace {

class DemoLadyLevel : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    world = game->World();
    SetUpDemoLevel(1, 1);
    if (HasFatalFailure()) return;
    lady = Inside(*world).companion;
    ASSERT_NE(lady, nullptr);
    ASSERT_NE(lady->Anim(), nullptr);
  }
  void TearDown() override {
    if (world != nullptr) world->Unload(0);
    DemoGameFixture::TearDown();
  }
  // Updates until the animation reports its end (at most 100).
  static int StepsToEnd(CGameObject& object) {
    for (int step = 1; step <= 100; ++step) {
      if (object.AdvanceAnimation(1, 0) != 0) return step;
    }
    return -1;
  }

  CWorld* world = nullptr;
  CActorLady* lady = nullptr;
};

TEST_F(DemoLadyLevel, HerModelIsDrawnUnderHerAppearance) {
  // Her appearance picks one texture group of her mesh to draw; her mesh
  // must hold it, or nothing of her is drawn.
  ASSERT_GE(Inside(lady).appearance, 0);
  ASSERT_LT(Inside(lady).appearance, kAppearanceRows);
  const int32_t* row = kActorAppearance[Inside(lady).appearance];
  ASSERT_GT(lady->MeshPartCount(), 0);
  const CMeshInstance* mesh = lady->MeshParts()[0];
  ASSERT_NE(mesh, nullptr);
  bool held = false;
  for (int g = 0; g < mesh->groupCount; ++g) held = held || mesh->groupTextureIds[g] == row[3];
  EXPECT_TRUE(held) << "selector " << row[3];
}

TEST_F(DemoLadyLevel, HerLeverPullsLastTheirEightKeyFrames) {
  // Animations 33 (the lever held over) and 34 (upright) have eight key
  // frames, 7 x 1024 of animation time; at 930 an update (normal speed) the
  // end comes on the eighth update. The mount's 50 to 57 are there too.
  CModel* model = lady->Anim()->model;
  for (int32_t a : {33, 34, 50, 57}) EXPECT_EQ(model->GetFrameCount(a), 8) << a;
  for (int32_t a : {33, 34}) {
    lady->SetAnimation(a, kLoopFlags);
    EXPECT_EQ(StepsToEnd(*lady), 8) << a;
  }
}

TEST_F(DemoLadyLevel, TheLeverRunsItsPullAndStaysOver) {
  CPropLever* lever = nullptr;
  for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
    if (auto* found = dynamic_cast<CPropLever*>(world->ObjectAt(LIST_PROPS, i))) lever = found;
  }
  ASSERT_NE(lever, nullptr);
  ASSERT_NE(lever->Anim(), nullptr);  // an animated model: its update can see the pull end
  EXPECT_EQ(lever->Anim()->model->animCount, 3);
  lever->Use();
  EXPECT_EQ(lever->state, 1);
  // Eight key frames: the pull ends on the eighth update, as hers does.
  for (int k = 0; k < 7; ++k) lever->Update();
  EXPECT_EQ(lever->state, 1);
  lever->Update();
  EXPECT_EQ(lever->state, 2);
  EXPECT_EQ(lever->Anim()->animation, 2);
  // Held over: its animation loops and nothing leaves state 2.
  for (int k = 0; k < 30; ++k) lever->Update();
  EXPECT_EQ(lever->state, 2);
}

// Her model serves the rider's mount as well: a model 7 added before hers
// (the riding content's stand-in) gives way, so the library holds one.
TEST(DemoLadyModels, HerModelTakesThePlaceOfAnEarlierModel7) {
  const tools::Bytes standIn = {1, 2, 3};
  tools::DemoModels models = {{3, tools::Bytes{}}, {tools::kLadyModelId, standIn}};
  tools::AddLadyModels(models);
  int sevens = 0;
  for (const auto& [id, bytes] : models) {
    if (id != tools::kLadyModelId) continue;
    ++sevens;
    EXPECT_NE(bytes, standIn);
  }
  EXPECT_EQ(sevens, 1);
  EXPECT_EQ(models[0].first, 3);
}

}  // namespace
