// The narrow pass (chapter 5, level 1): the game sets it up as a riding
// level on its own track; the creatures wait on the track ahead until it
// brings them near the rider; its gates ask him to steer (a rider who never
// does meets the wall of every one, one who steers into each opening, and
// slashes each pouncer as the gates bring him to its side, rides it
// through), and the level ends in the zone past the course, towards the
// giant's hall.
#include "tools/demo/demo_riding_pass.h"

#include <gtest/gtest.h>

#include "core/input.h"
#include "tests/support/demo_riding_fixture.h"
#include "tests/support/riding_pilot.h"
#include "tests/support/world_test_access.h"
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
// 2000 ahead, on frame 41; the pouncers (19500 and 34000), 235 from his
// lane, as he comes level with them, on frames 195 and 340, and aim at once.
TEST_F(DemoRidingPass, ARidingLevelWhoseCreaturesWakeAsTheTrackBringsThemNear) {
  EXPECT_EQ(Inside(*world).riding, 1);
  ASSERT_NE(Inside(*world).rider, nullptr);
  EXPECT_EQ(Inside(*world).hero, nullptr);
  EXPECT_EQ(Inside(*world).trackRow, 3);
  EXPECT_EQ(Inside(*world).trackStepCount, 10);
  EXPECT_EQ(Inside(*world).trackLoopLength, 19500);
  const FoeWake wakes[3] = {{1, -1600, 6000, 41, FOE_WAITING, FOE_CROSSING},
                            {2, 235, 19500, 195, FOE_LURKING, FOE_AIMING},
                            {2, -235, 34000, 340, FOE_LURKING, FOE_AIMING}};
  ExpectWakes(wakes);
  EXPECT_EQ(Foe(3), nullptr);
}

// A rider who never steers meets the wall of each of the nine gates where
// he starts, in the middle of his band (a twentieth of his health each on
// the easy difficulty); the pouncers spring at him too, unless a gate's
// hurt still holds him.
TEST_F(DemoRidingPass, EveryGateHurtsARiderWhoNeverSteers) {
  RideLeftAlone(925);
  EXPECT_GE(hurts, 9);
  EXPECT_LE(hurts, 11);
}

// One who steers into each gate's opening as it comes is at the right edge
// of his band (the first gate's opening) as the first pouncer rises 1.65 m
// inside it and aims (frame 195), and slashes it (the middle button's key,
// frame 199); at the left edge (the second gate's) as the second rises as
// far inside it (frame 340), and slashes it (frame 344). His orbs bring the leaper down.
// He is never hurt, and the track brings the exit to him: the zone stands
// 92500 ahead, reaching 300 either side, 300 from him after frame 922, 200
// after frame 923; it leads to the giant's hall.
TEST_F(DemoRidingPass, TheCourseLetsASteeringRiderWhoSlashesThePouncersThroughToTheGiantsHall) {
  const auto steer = [&](int frames) {
    for (int i = 0; i < frames; ++i) Ride(1, SteerPastHurdles(*world));
  };
  // Each gate comes into sight only once the pouncer before it has risen:
  // he holds his place at the gate's opening until he has met it.
  steer(150);
  Ride(199 - 150, 0);
  EXPECT_EQ(Foe(1)->bossState, FOE_AIMING);
  Ride(1, 0, 0x1);
  Ride(12, 0);  // his slash strikes on its ninth key frame
  steer(295 - 212);
  Ride(344 - 295, 0);
  EXPECT_EQ(Foe(2)->bossState, FOE_AIMING);
  Ride(1, 0, 0x1);
  Ride(12, 0);
  steer(922 - 357);
  EXPECT_EQ(Inside(*world).exitKind, 0);
  EXPECT_EQ(hurts, 0);
  EXPECT_EQ(Foe(0)->bossState, FOE_FALLING);
  EXPECT_EQ(Foe(1)->bossState, FOE_STRUCK);
  EXPECT_EQ(Foe(2)->bossState, FOE_STRUCK);
  Ride(1, 0);
  EXPECT_EQ(Inside(*world).exitKind, 1);
  EXPECT_EQ(Inside(*world).exitChapter, tools::kBoss38Chapter);
  EXPECT_EQ(Inside(*world).exitLevel, 0);
  EXPECT_EQ(Inside(*world).rider->Y(), 0);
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
