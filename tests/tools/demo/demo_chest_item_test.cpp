// The chest's item as its close-up shows it: three animations (the chest
// counter's 0, 1 and 2), each a whole turn of the same length.
#include "tools/demo/demo_chest_item.h"

#include <gtest/gtest.h>

#include "render/model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/data_folder.h"
#include "tools/demo/demo_kit.h"

namespace {

TEST(DemoChestItem, ItsThreeAnimationsAreEachAWholeTurn) {
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, tools::BuildChestItemModel(tools::kDemoTexture));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->animCount, 3);
  for (int32_t animation = 0; animation < 3; ++animation)
    EXPECT_EQ(model->GetFrameCount(animation), tools::kDemoChestItemTurnFrames) << animation;
  DestroyModel(model);
}

}  // namespace
