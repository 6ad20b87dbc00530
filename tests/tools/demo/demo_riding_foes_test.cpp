// The riding foes' track (chapter 5, level 0): every creature waits on the
// track ahead until the track brings it near the rider; past them its
// course asks him to steer (a rider who never does falls to its hurdles,
// one who steers past each rides it through); the level ends in the zone
// past the course, towards the armed boss's ground.
#include "tools/demo/demo_riding_foes.h"

#include <gtest/gtest.h>

#include "core/input.h"
#include "tests/support/demo_riding_fixture.h"
#include "tests/support/riding_pilot.h"

namespace {

class DemoRidingFoes : public DemoRidingFixture {
 protected:
  void SetUp() override {
    DemoRidingFixture::SetUp();
    LoadRiding(tools::kRidingFoesChapter, 0);
  }
};

// The track brings each creature 100 nearer a frame (before it acts). The
// runner (4000 ahead) and the leaper (9000) wake once less than 2000 ahead:
// on frames 21 and 71 (1900 ahead); the pouncers (16000 and 24000) once
// less than the track's pace, 100, ahead: on frames 160 and 240 (level with
// him). The first pouncer, 390 from his lane, aims at once; the second, 900
// off, first runs in towards the lane.
TEST_F(DemoRidingFoes, EachCreatureWakesAsTheTrackBringsItNear) {
  ASSERT_NE(world->rider, nullptr);
  const FoeWake wakes[4] = {{0, -350, 4000, 21, FOE_WAITING, FOE_EMERGING},
                            {1, 1600, 9000, 71, FOE_WAITING, FOE_CROSSING},
                            {2, -390, 16000, 160, FOE_LURKING, FOE_AIMING},
                            {2, 900, 24000, 240, FOE_LURKING, FOE_LURKING}};
  ExpectWakes(wakes);
  // The second pouncer has come up level with him, keeping the track's
  // pace (the next frame's move brings it back level), and runs in at 40 a
  // frame.
  CActorRiderFoe* last = Foe(3);
  EXPECT_EQ(last->y, 100);
  EXPECT_EQ(last->x, 860);
  EXPECT_EQ(world->rider->y, 0);
}

// A rider who never steers is hurt by the two pouncers as they spring at
// him, then by every row of the course (a twentieth of his health each on
// the easy difficulty), and falls before the exit.
TEST_F(DemoRidingFoes, TheCourseFellsARiderWhoNeverSteers) {
  ExpectFelledLeftAlone(900);
}

// One who rides as the run does (tests/runs/riding_foes_road.cmake) lets
// the first pouncer come (it hurts him once), steers towards the second as
// it aims (frames 261 to 265) and slashes it (the middle button's key, on
// frame 269), then steers past each hurdle of the course as it comes: he is
// hurt no more, and the track brings the exit to him. The zone stands 94000
// ahead, reaching 300 either side: 300 from him after frame 937, 200 after
// frame 938.
TEST_F(DemoRidingFoes, TheCourseLetsASteeringRiderThroughToTheExitTowardsTheArmedBoss) {
  Ride(261, 0);
  Ride(5, KEY_RIGHT);
  Ride(3, 0);
  Ride(1, 0, 0x1);
  Ride(20, 0);
  EXPECT_EQ(hurts, 1);
  for (int frame = 290; frame < 937; ++frame) Ride(1, SteerPastHurdles(*world));
  EXPECT_EQ(world->exitKind, 0);
  EXPECT_EQ(hurts, 1);
  Ride(1, 0);
  EXPECT_EQ(world->exitKind, 1);
  EXPECT_EQ(world->exitChapter, 4);  // chapter 4's second level
  EXPECT_EQ(world->exitLevel, 1);
}

}  // namespace
