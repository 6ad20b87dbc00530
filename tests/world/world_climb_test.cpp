// What the climbing hero asks of the world.
#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

TEST(WorldClimbTest, WallJumpsFollowTheScriptSwitch) {
  CWorld* world = GameNew<CWorld>();
  ASSERT_NE(world, nullptr);
  EXPECT_TRUE(world->WallJumpsAllowed());  // on by default
  Inside(*world).scriptHeroSwitch = 0;
  EXPECT_FALSE(world->WallJumpsAllowed());
  Inside(*world).scriptHeroSwitch = 1;
  EXPECT_TRUE(world->WallJumpsAllowed());
  world->Destroy();
  GameDelete(world);
  CDataStream::FreeSharedBuffers();
}

}  // namespace
