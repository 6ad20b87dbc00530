// The riding chapter's way on: the riding level's course asks him to steer
// (a rider who never does meets the wall of every gate, one who steers into
// each opening rides it through) and ends in the zone the track brings to
// the rider past it, leading to the guard post; the riding boss's level brings the boss
// in, stands still while it stands, ends once it has fallen and the track
// has brought the zone ahead, and leads to the duelling ground.
#include <gtest/gtest.h>

#include "actors/enemies/bosses/boss37.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_riding_fixture.h"
#include "tests/support/riding_pilot.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_flow.h"
#include "world/world.h"

namespace {

class DemoRidingFlow : public DemoRidingFixture {
 protected:
  void Load(int32_t level) { LoadRiding(3, level); }
};

// A rider who never steers meets the wall of each of the course's twelve
// gates where he starts, in the middle of his band: each hurts him once (a
// twentieth of his health on the easy difficulty), and he rides on hurt to
// the exit.
TEST_F(DemoRidingFlow, EveryGateHurtsARiderWhoNeverSteers) {
  Load(0);
  ASSERT_NE(Inside(*world).rider, nullptr);
  RideLeftAlone(1070);
  EXPECT_EQ(hurts, 12);
  EXPECT_EQ(Inside(*world).exitKind, 1);
}

// One who steers into each gate's opening as it comes is never hurt, and
// the track brings the exit to him past the course: the zone stands 107000
// ahead, reaching 300 either side; the track brings it 100 nearer each
// frame, before the zones are tested, so on frame 1067 its centre is 300
// from him (not inside) and on frame 1068, 200.
TEST_F(DemoRidingFlow, TheCourseLetsASteeringRiderThroughToTheExitTowardsTheGuardPost) {
  Load(0);
  ASSERT_NE(Inside(*world).rider, nullptr);
  for (int frame = 0; frame < 1067; ++frame) Ride(1, SteerPastHurdles(*world));
  EXPECT_EQ(Inside(*world).exitKind, 0);
  EXPECT_EQ(hurts, 0);
  EXPECT_EQ(Inside(Inside(*world).rider).health, Inside(Inside(*world).rider).maxHealth);
  EXPECT_EQ(Inside(*world).rider->Y(), 0);  // he held his place all along
  Ride(1, 0);
  EXPECT_EQ(Inside(*world).exitKind, 1);
  EXPECT_EQ(Inside(*world).exitChapter, 2);  // the guard post's first level
  EXPECT_EQ(Inside(*world).exitLevel, 0);
}

TEST_F(DemoRidingFlow, TheBossLevelBringsTheBossInAndEndsOnlyAfterItHasFallen) {
  Load(1);
  ASSERT_NE(Inside(*world).rider, nullptr);
  CActorBoss3* boss = nullptr;
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS) && boss == nullptr; ++i)
    boss = dynamic_cast<CActorBoss3*>(world->ObjectAt(LIST_ACTORS, i));
  ASSERT_NE(boss, nullptr);
  // 5.5 m ahead of him (he starts at y -225); the first frame brings it to
  // 4.5 m, within 8 m, and it stops him.
  EXPECT_EQ(Inside(*world).rider->Y(), -225);
  EXPECT_EQ(boss->Y(), 325);
  EXPECT_EQ(Inside(Inside(*world).rider).scrollSpeed, 100);
  Frames(1);
  EXPECT_EQ(boss->Y(), 225);
  EXPECT_EQ(Inside(Inside(*world).rider).scrollSpeed, 0);
  // While it stands the track stands still: the zone ahead (4000, moved by
  // 100 as the boss came) never comes.
  Frames(60);
  EXPECT_EQ(boss->Y(), 225);
  EXPECT_EQ(Inside(Inside(*world).rider).scrollSpeed, 0);
  EXPECT_EQ(Inside(*world).exitKind, 0);
  // It falls: once its dying has played he runs on at 100 a frame.
  boss->TakeDamage(Harm{Inside(boss).health}, 0);
  int frames = 0;
  while (Inside(Inside(*world).rider).scrollSpeed == 0 && frames < 100) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(Inside(Inside(*world).rider).scrollSpeed, 100);
  // The zone, at 3900 and so 4125 ahead of him, reaching 300 either side:
  // 325 ahead after 38 frames more (not inside), 225 after 39.
  Frames(38);
  EXPECT_EQ(Inside(*world).exitKind, 0);
  Frames(1);
  EXPECT_EQ(Inside(*world).exitKind, 1);
  EXPECT_EQ(Inside(*world).exitChapter, 4);  // the duelling ground
  EXPECT_EQ(Inside(*world).exitLevel, 0);
  EXPECT_EQ(Inside(*world).rider->Y(), -225);
}

}  // namespace
