// The riding foes' track (chapter 5, level 0): every creature waits on the
// track ahead until the track brings it near the rider; its gates ask him
// to steer (a rider who never does meets the wall of every one, one who
// steers into each opening, and slashes each pouncer as it rises beside
// him, rides it through); the level ends in the zone past the course,
// towards the armed boss's ground.
#include "tools/demo/demo_riding_foes.h"

#include <gtest/gtest.h>

#include "core/input.h"
#include "tests/support/demo_riding_fixture.h"
#include "tests/support/riding_pilot.h"
#include "tests/support/world_test_access.h"

namespace {

class DemoRidingFoes : public DemoRidingFixture {
 protected:
  void SetUp() override {
    DemoRidingFixture::SetUp();
    LoadRiding(tools::kRidingFoesChapter, 0);
  }
};

// The track brings each creature 100 nearer a frame (before it acts). The
// runner (3500 ahead) and the leaper (5500) wake once less than 2000 ahead:
// on frames 16 and 36 (1900 ahead); the pouncers (18000 and 32000) once
// less than the track's pace, 100, ahead: on frames 180 and 320 (level with
// him). Both, 235 from his lane (inside the 400 within which a pouncer
// aims), aim at once, a metre ahead of him.
TEST_F(DemoRidingFoes, EachCreatureWakesAsTheTrackBringsItNear) {
  ASSERT_NE(Inside(*world).rider, nullptr);
  const FoeWake wakes[4] = {{0, -350, 3500, 16, FOE_WAITING, FOE_EMERGING},
                            {1, 1600, 5500, 36, FOE_WAITING, FOE_CROSSING},
                            {2, -235, 18000, 180, FOE_LURKING, FOE_AIMING},
                            {2, 235, 32000, 320, FOE_LURKING, FOE_AIMING}};
  ExpectWakes(wakes);
  // The second pouncer has come up level with him, keeping the track's
  // pace (the next frame's move brings it back level), and stays where it
  // lurked across the track.
  CActorRiderFoe* last = Foe(3);
  EXPECT_EQ(last->Y(), 100);
  EXPECT_EQ(last->X(), 235);
  EXPECT_EQ(Inside(*world).rider->Y(), 0);
}

// A rider who never steers meets the wall of each of the ten gates (a
// twentieth of his health each on the easy difficulty); the pouncers spring
// at him too, unless a gate's hurt still holds him.
TEST_F(DemoRidingFoes, EveryGateHurtsARiderWhoNeverSteers) {
  RideLeftAlone(985);
  EXPECT_GE(hurts, 10);
  EXPECT_LE(hurts, 12);
}

// One who steers into each gate's opening as it comes is at the left edge
// of his band (the first gate's opening) as the first pouncer rises there
// and aims 1.65 m inside it (frame 180), and slashes it (the middle
// button's key, frame 184): 165 across and 100 ahead, it stands within
// the slash's reach of 200 (165 squared and 100 squared make 37225, under
// 40000); at the right edge (the second gate's) as the second rises 1.65 m
// inside it and aims (frame 320), and slashes it (frame 324). Each slash
// strikes its pouncer before it springs; he is never hurt, and the track brings the
// exit to him. The zone stands 98500 ahead, reaching 300 either side: 300
// from him after frame 982, 200 after frame 983.
TEST_F(DemoRidingFoes, TheCourseLetsASteeringRiderThroughToTheExitTowardsTheArmedBoss) {
  const auto steer = [&](int frames) {
    for (int i = 0; i < frames; ++i) Ride(1, SteerPastHurdles(*world));
  };
  // Each gate comes into sight only once the pouncer before it has risen:
  // he holds his place at the gate's opening until he has met it.
  steer(140);
  Ride(184 - 140, 0);
  EXPECT_EQ(Foe(2)->bossState, FOE_AIMING);
  Ride(1, 0, 0x1);
  Ride(12, 0);  // his slash strikes on its ninth key frame
  steer(280 - 197);
  Ride(324 - 280, 0);
  EXPECT_EQ(Foe(3)->bossState, FOE_AIMING);
  Ride(1, 0, 0x1);
  Ride(12, 0);
  steer(982 - 337);
  EXPECT_EQ(Inside(*world).exitKind, 0);
  EXPECT_EQ(hurts, 0);
  EXPECT_EQ(Foe(2)->bossState, FOE_STRUCK);
  EXPECT_EQ(Foe(3)->bossState, FOE_STRUCK);
  Ride(1, 0);
  EXPECT_EQ(Inside(*world).exitKind, 1);
  EXPECT_EQ(Inside(*world).exitChapter, 4);  // chapter 4's second level
  EXPECT_EQ(Inside(*world).exitLevel, 1);
}

}  // namespace
