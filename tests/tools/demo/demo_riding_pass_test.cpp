// The narrow pass (chapter 5, level 1): the game sets it up as a riding
// level on its own track; the creatures wait on the track ahead until it
// brings them near the rider; its course asks him to steer (a rider who
// never does falls to its hurdles, one who steers past each, and slashes
// each pouncer as the course brings him to its side, rides it through), and
// the level ends in the zone past the course, towards the giant's hall.
#include "tools/demo/demo_riding_pass.h"

#include <gtest/gtest.h>

#include "core/input.h"
#include "tests/support/demo_riding_fixture.h"
#include "tests/support/riding_pilot.h"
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

// A rider who never steers meets every row of the course where he starts,
// in the middle of his band, and each hurts him (a twentieth of his health
// on the easy difficulty; each pouncer springs while a row's hurt still
// holds him, which spares him its own): he falls to the twentieth row, 615
// m ahead, before the last two and the exit.
TEST_F(DemoRidingPass, TheCourseFellsARiderWhoNeverSteers) {
  EXPECT_GT(ExpectFelledLeftAlone(700), 600);
}

// One who steers past each row as it comes, as the run does
// (tests/runs/riding_pass_road.cmake): the row at 105 m leaves him the
// right of his band, and he makes for the nearest place clear of the row
// after it (3.6 m right of his lane), where the first pouncer rises beside
// him on frame 120; he steers on towards it (frames 121 to 123) and slashes
// it (the middle button's key, on frame 125); the row at 165 m leaves him
// the left, and the second rises beside him (3.2 m left of his lane) on
// frame 180, and he meets it so (frames 181 to 183, 185). His orbs bring
// the leaper down. He is never hurt, and the track brings the exit to him:
// the zone stands 71500 ahead, reaching 300 either side, 300 from him after
// frame 712, 200 after frame 713; it leads to the giant's hall.
TEST_F(DemoRidingPass, TheCourseLetsASteeringRiderWhoSlashesThePouncersThroughToTheGiantsHall) {
  const auto steer = [&](int frames) {
    for (int i = 0; i < frames; ++i) Ride(1, SteerPastHurdles(*world));
  };
  steer(121);
  EXPECT_EQ(world->rider->x, 360);
  EXPECT_EQ(Foe(1)->bossState, FOE_AIMING);
  Ride(3, KEY_RIGHT);
  Ride(1, 0);
  Ride(1, 0, 0x1);
  steer(55);
  EXPECT_EQ(world->rider->x, -320);
  EXPECT_EQ(Foe(2)->bossState, FOE_AIMING);
  Ride(3, KEY_LEFT);
  Ride(1, 0);
  Ride(1, 0, 0x1);
  steer(712 - 186);
  EXPECT_EQ(world->exitKind, 0);
  EXPECT_EQ(hurts, 0);
  EXPECT_EQ(Foe(0)->bossState, FOE_FALLING);
  EXPECT_EQ(Foe(1)->bossState, FOE_STRUCK);
  EXPECT_EQ(Foe(2)->bossState, FOE_STRUCK);
  Ride(1, 0);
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
