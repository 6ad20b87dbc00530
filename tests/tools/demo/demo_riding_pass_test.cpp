// The narrow pass (chapter 5, level 1): the game sets it up as a riding
// level on its own track; the creatures wait on the track ahead until it
// brings them near the rider, and the level ends in the zone past the last
// of them, towards the giant's hall.
#include "tools/demo/demo_riding_pass.h"

#include <gtest/gtest.h>

#include "tests/support/demo_riding_fixture.h"
#include "tools/demo/demo_boss38.h"

namespace {

class DemoRidingPass : public DemoRidingFixture {
 protected:
  void SetUp() override {
    DemoRidingFixture::SetUp();
    LoadRiding(tools::kRidingPassChapter, tools::kRidingPassLevel);
  }
};

// A rider, no hero, on the track of the riding tables' fourth row (chapter
// 5, level 1): its three segments of 15, 15 and 30 m in the row's order
// 0, 0, 2, 0, 1, 2, 1, 0, 2, 0, 195 m a loop. The track brings each
// creature 100 nearer a frame: the leaper (6000 ahead) wakes once less than
// 2000 ahead, on frame 41; the pouncers (12000 and 18000), 380 from his
// lane, as he comes level with them, on frames 120 and 180, and aim at once.
TEST_F(DemoRidingPass, ARidingLevelWhoseCreaturesWakeAsTheTrackBringsThemNear) {
  EXPECT_EQ(world->riding, 1);
  ASSERT_NE(world->rider, nullptr);
  EXPECT_EQ(world->hero, nullptr);
  EXPECT_EQ(world->trackRow, 3);
  EXPECT_EQ(world->trackStepCount, 10);
  EXPECT_EQ(world->trackLoopLength, 19500);
  const FoeWake wakes[3] = {{1, -1600, 6000, 41, FOE_WAITING, FOE_CROSSING},
                            {2, 380, 12000, 120, FOE_LURKING, FOE_AIMING},
                            {2, -380, 18000, 180, FOE_LURKING, FOE_AIMING}};
  ExpectWakes(wakes);
  EXPECT_EQ(Foe(3), nullptr);
}

// The exit zone stands 24000 ahead, reaching 300 either side: 300 from him
// after frame 237, 200 after frame 238; it leads to the giant's hall.
TEST_F(DemoRidingPass, TheLevelEndsWhereTheTrackBringsItsExitTowardsTheGiantsHall) {
  Frames(237);
  EXPECT_EQ(world->exitKind, 0);
  Frames(1);
  EXPECT_EQ(world->exitKind, 1);
  EXPECT_EQ(world->exitChapter, tools::kBoss38Chapter);
  EXPECT_EQ(world->exitLevel, 0);
  EXPECT_EQ(world->rider->y, 0);
}

// The narrow pass's road's helper: the save that puts Continue at the
// narrow pass (the run sets KARVESSA_RIDING_PASS_SAVE to its path). Skipped
// without it.
TEST(RidingPassRoad, WriteSave) {
  const char* path = RunSavePath("KARVESSA_RIDING_PASS_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_RIDING_PASS_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildRidingPassSave(0)));
}

}  // namespace
