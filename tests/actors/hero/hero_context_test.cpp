// The hero's context search, target choice, path locks, movement limits,
// the stop before a drop and the level-start reset.
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/alloc.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tools/collision_writer.h"

namespace {

using hero_test::HeroWorld;
using hero_test::M;
using hero_test::TargetActor;

// A hard Reset(0) must return 0 and restore every field below. A physPos[2] of M goes with a Z()
// of 100, so Z counts hundredths of the metre that physPos holds in 16.16.
TEST(HeroReset, LevelStartValues) {
  HeroWorld world;
  CActorPlayer hero(&world);
  // These three fields are dirtied first, so the checks after the reset show that Reset cleared
  // them rather than that they started out clear.
  Inside(hero).shotCount = 3;
  // Any non-null pointer serves here; the test only checks that the reset sets it back to null.
  Inside(hero).pathRecords[1] = reinterpret_cast<LevelRecord*>(&hero);
  Inside(hero).arenaEnemy = &hero;
  ASSERT_EQ(hero.Reset(0), 0);
  EXPECT_EQ(Inside(hero).physPos[2], M);
  EXPECT_EQ(hero.Z(), 100);
  EXPECT_EQ(Inside(hero).bodyHeading, 1024);
  EXPECT_EQ(Inside(hero).sideDirection, 1024);
  EXPECT_EQ(Inside(hero).desiredHeading, 1024);
  EXPECT_EQ(hero.Heading(), 1024);
  EXPECT_EQ(Inside(hero).lastFreePos[2], M);
  EXPECT_EQ(Inside(hero).lastFreeHeading, 1024);
  EXPECT_EQ(Inside(hero).appearance, 0);
  // Only the sum of the three light channels is checked, so the test does not fix how 765 is split
  // among them.
  EXPECT_EQ(Inside(hero).lightColour[0] + Inside(hero).lightColour[1] + Inside(hero).lightColour[2], 765);
  EXPECT_EQ(Inside(hero).health, 200);  // the profile's maximum
  EXPECT_EQ(Inside(hero).attachmentCount, kHeroAttachmentSlots);
  // All of the first eight bone slots must start at -1 after a hard reset.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Inside(hero).attachmentBones[i], -1);
  ASSERT_NE(Inside(hero).weaponTrail, nullptr);
  EXPECT_EQ(Inside(hero).queuedAttack, 1);
  EXPECT_EQ(Inside(hero).comboLevel, -1);
  EXPECT_EQ(Inside(hero).shotCount, 0);
  EXPECT_EQ(Inside(hero).pathWords[0], -1);
  EXPECT_EQ(Inside(hero).pathWords[1], -1);
  EXPECT_EQ(Inside(hero).pathSide, 1024);
  EXPECT_EQ(Inside(hero).pathFlag, 1);
  EXPECT_EQ(Inside(hero).pathRecords[1], nullptr);
  EXPECT_EQ(Inside(hero).arenaEnemy, nullptr);
  // The world counts its level-start clears, and one hard reset must trigger exactly one.
  EXPECT_EQ(world.levelStartClears, 1);

  // The soft reset keeps health, the slots, the trail and the counts.
  CTrailMesh* trail = Inside(hero).weaponTrail;
  Inside(hero).health = 20;
  Inside(hero).shotCount = 4;
  Inside(hero).attachmentBones[3] = 2;
  // The position is not among the kept values: five metres along x must go back to 0 on the soft
  // reset.
  Inside(hero).physPos[0] = 5 * M;
  ASSERT_EQ(hero.Reset(1), 0);
  EXPECT_EQ(Inside(hero).health, 20);
  EXPECT_EQ(Inside(hero).shotCount, 4);
  EXPECT_EQ(Inside(hero).attachmentBones[3], 2);
  EXPECT_EQ(Inside(hero).weaponTrail, trail);
  EXPECT_EQ(Inside(hero).physPos[0], 0);
}

// Each hero is built before the allocator is armed, so only the allocations made inside Reset(0)
// can fail.
TEST(HeroReset, AFailedAllocationFailsTheReset) {
  HeroWorld world;
  int failures = 0;
  for (int n = 0; n < 12; ++n) {
    CActorPlayer hero(&world);
    // The failure setting is turned off with -1 right after the reset and before any check, so it
    // cannot reach the asserts or the next hero's construction.
    GameAllocFailAfter(n);
    const int result = hero.Reset(0);
    GameAllocFailAfter(-1);
    EXPECT_TRUE(result == 0 || result == -1) << n;
    if (result == -1) ++failures;
    // With no allocation allowed, the reset must fail at its first allocation.
    if (n == 0) EXPECT_EQ(result, -1);  // the attachment arrays
  }
  // At least two different budgets must fail, which shows that more than one allocation inside
  // Reset reports its failure.
  EXPECT_GE(failures, 2);  // the arrays and the trail
}

// Headings run over 4096 units with +x at 1024. A heading within 340 of 0 or 2048 locks y to the
// current y, and one within 340 of 1024 or 3072 locks x. Each lock sets the other axis to
// kNoLimit. For example, 341 and 3755 lie just outside the y bands and 1365 just outside the x
// band, so nothing changes. The case 4096 + 100 wraps to 100 and locks y.
TEST(HeroPath, LockByHeading) {
  struct Case {
    int32_t pathHeading;
    bool lockY, lockX;
  };
  const Case cases[] = {{340, true, false},  {341, false, false},      {0, true, false},
                        {3756, true, false}, {3755, false, false},     {2048, true, false},
                        {1024, false, true}, {1364, false, true},      {1365, false, false},
                        {3072, false, true}, {4096 + 100, true, false}};
  for (const Case& c : cases) {
    CActorPlayer hero;
    // The position and the preset locks are all distinct, so the last branch can tell a heading
    // that changes nothing from one that writes a lock.
    Inside(hero).x = 123;
    Inside(hero).y = -456;
    Inside(hero).axisLockX = 7;
    Inside(hero).axisLockY = 8;
    Inside(hero).pathHeading = c.pathHeading;
    hero.LockPathAxis();
    if (c.lockY) {
      EXPECT_EQ(Inside(hero).axisLockY, -456) << c.pathHeading;
      EXPECT_EQ(Inside(hero).axisLockX, kNoLimit) << c.pathHeading;
    } else if (c.lockX) {
      EXPECT_EQ(Inside(hero).axisLockX, 123) << c.pathHeading;
      EXPECT_EQ(Inside(hero).axisLockY, kNoLimit) << c.pathHeading;
    } else {
      EXPECT_EQ(Inside(hero).axisLockX, 7) << c.pathHeading;  // unchanged
      EXPECT_EQ(Inside(hero).axisLockY, 8) << c.pathHeading;
    }
  }
  CActorPlayer hero;
  Inside(hero).axisLockX = 5;
  Inside(hero).axisLockY = kNoLimit;
  // Unlocking must clear the x lock even while y is already unlocked.
  hero.UnlockPathAxis();
  EXPECT_EQ(Inside(hero).axisLockX, kNoLimit);
}

// A pathWords[1] of 0 or -1 means there is no circle, so the desired heading and pathHeading must
// both stay as they were.
TEST(HeroPath, SteeringWithoutACircleDoesNothing) {
  CActorPlayer hero;
  Inside(hero).velocity[0] = M;
  int32_t desired = 777;
  Inside(hero).pathWords[1] = 0;
  hero.SteerOnCircle(&desired);
  Inside(hero).pathWords[1] = -1;
  hero.SteerOnCircle(&desired);
  EXPECT_EQ(desired, 777);
  EXPECT_EQ(Inside(hero).pathHeading, 0);
  // A speed far above the radius clamps the sine instead of leaving its table.
  Inside(hero).pathWords[1] = 1;
  Inside(hero).pathSide = 1024;
  Inside(hero).x = 100;  // east of the centre: b = atan2 (0) + 1024 = 1024
  hero.SteerOnCircle(&desired);
  // d = 1024 - 2048 (camera at 0): the second way, b + 1024, plus the arc
  // sine of 1.0, 1024.
  EXPECT_EQ(desired, 3072);
  // pathHeading takes b + 1024 without the arc sine term that the desired heading adds on top.
  EXPECT_EQ(Inside(hero).pathHeading, 2048);
}

// Place sets the current position and the position from the previous limit pass. Both share the
// same y, so between passes the hero has moved along x only.
class LimitTest : public ::testing::Test {
 protected:
  void Place(int32_t px, int32_t py, int32_t lastX) {
    Inside(hero).x = px;
    Inside(hero).y = py;
    Inside(hero).limitedPos[0] = lastX;
    Inside(hero).limitedPos[1] = py;
  }
  HeroWorld world;
  CActorPlayer hero{&world};
};

// With both axis locks off and the fixture's other limits as constructed, even a jump from 9000 to
// -5000 is kept, and limitedPos follows the new x.
TEST_F(LimitTest, NoLimitsChangeNothing) {
  Inside(hero).axisLockX = Inside(hero).axisLockY = kNoLimit;
  Place(-5000, 300, 9000);
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.X(), -5000);
  EXPECT_EQ(Inside(hero).limitedPos[0], -5000);
}

// The x lock wins: X goes to 250, and physPos[0] is rewritten to match (250 * 65536 / 100 =
// 163840). Y is not touched until the x lock is removed, and then it snaps to 99.
TEST_F(LimitTest, AxisLockFirstXThenY) {
  Inside(hero).axisLockX = 250;
  Inside(hero).axisLockY = 99;
  Place(10, 20, 10);
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.X(), 250);
  EXPECT_EQ(Inside(hero).physPos[0], 250 * 65536 / 100);
  EXPECT_EQ(hero.Y(), 20);  // y is not looked at while x is locked
  Inside(hero).axisLockX = kNoLimit;
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.Y(), 99);
}

// With limitSide 1, limitX is an upper bound, and x values of 600 to 602 are pulled back to 500 on
// every frame. While that x barrier is set, limitY 100 has no effect on y 200.
TEST_F(LimitTest, BarrierOnXHidesTheOneOnY) {
  Inside(hero).axisLockX = Inside(hero).axisLockY = kNoLimit;
  Inside(hero).limitX = 500;
  Inside(hero).limitSide = 1;
  Inside(hero).limitY = 100;
  for (int frame = 0; frame < 3; ++frame) {
    Place(600 + frame, 200, 600);
    hero.ApplyMovementLimits();
    EXPECT_EQ(hero.X(), 500);
    EXPECT_EQ(hero.Y(), 200);
  }
  // With limitSide 0 the bound is a lower one, so 450 is pushed up to 500.
  Inside(hero).limitSide = 0;  // a lower bound
  Place(450, 200, 450);
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.X(), 500);
  Inside(hero).limitX = kNoLimit;
  Place(450, 50, 450);
  // Once the x barrier is gone, limitY acts, also as a lower bound, and raises y 50 to 100.
  // physPos[1] becomes 100 * 65536 / 100 = 65536.
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.Y(), 100);
  EXPECT_EQ(Inside(hero).physPos[1], 65536);
}

// Both gate pairs hold the same band from 1000 to 1200. A hero coming from below is stopped one
// short at 999 and one coming from above at 1201, depending on the previous x and not the current
// one. Passing right through the band still stops at 999, and stopping short of it is left alone.
TEST_F(LimitTest, SingleGateHoldsEitherSide) {
  Inside(hero).axisLockX = Inside(hero).axisLockY = kNoLimit;
  Inside(hero).arenaLimits[0] = Inside(hero).arenaLimits[2] = 1000;
  Inside(hero).arenaLimits[1] = Inside(hero).arenaLimits[3] = 1200;
  Place(1100, 0, 900);  // from the low side into the band
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.X(), 999);
  Place(1100, 0, 1300);  // from the high side
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.X(), 1201);
  Place(1500, 0, 900);  // right through the band
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.X(), 999);
  Place(950, 0, 900);  // short of it
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.X(), 950);
  // With the camera along x the gates work on y.
  world.cameraHeading = 1024;
  Inside(hero).x = 0;
  Inside(hero).y = 1100;
  Inside(hero).limitedPos[1] = 900;
  hero.ApplyMovementLimits();
  EXPECT_EQ(hero.Y(), 999);
  EXPECT_EQ(hero.X(), 0);
}

// From x 2000, between the bands 1000 to 1200 and 3000 to 3200, the low gate keeps x at 1201 or
// more and the high gate keeps it at 2999 or less. For example, 1200 becomes 1201, 3000 becomes
// 2999, and 2999 is kept.
TEST_F(LimitTest, TwoGatesHoldTheHeroBetween) {
  Inside(hero).axisLockX = Inside(hero).axisLockY = kNoLimit;
  Inside(hero).arenaLimits[0] = 1000;
  Inside(hero).arenaLimits[1] = 1200;
  Inside(hero).arenaLimits[2] = 3000;
  Inside(hero).arenaLimits[3] = 3200;
  const int32_t cases[][2] = {{1100, 1201}, {1200, 1201}, {1201, 1201}, {2000, 2000},
                              {2999, 2999}, {3000, 2999}, {5000, 2999}};
  for (const auto& c : cases) {
    Place(c[0], 0, 2000);
    hero.ApplyMovementLimits();
    EXPECT_EQ(hero.X(), c[1]) << c[0];
  }
}

TEST(HeroDrop, StopsBeforeADropOfOnePointOneMetres) {
  struct Case {
    int32_t lower;  // the floor beyond x 0.5, below the hero
    int32_t vx;     // afterwards
  };
  const Case cases[] = {{71434, M / 5}, {72089, 0}, {72090, 0}};  // 1.09 m, 1.1 m
  for (const Case& c : cases) {
    HeroWorld world;
    tools::CollisionBlockSpec spec;
    spec.AddFloor(-5 * M, -5 * M, M / 2, 5 * M, 0);
    spec.AddFloor(M / 2, -5 * M, 5 * M, 5 * M, -c.lower);
    spec.SortAsStored();
    ASSERT_EQ(world.LoadCollision(spec), 0);
    CActorPlayer hero(&world);
    Inside(hero).physPos[0] = M * 4 / 10;
    Inside(hero).velocity[0] = M / 5;
    Inside(hero).velocity[1] = M / 5;  // along the upper floor: kept
    hero.StopBeforeDrop();
    EXPECT_EQ(Inside(hero).velocity[0], c.vx) << c.lower;
    EXPECT_EQ(Inside(hero).velocity[1], M / 5) << c.lower;
  }
}

// Candidate slot 2 takes a marked actor nearer than 150, and slot 3 takes one from 150 to 400. At
// 401 neither slot is filled and no cue is sent. The unmarked actor at 50 is never chosen, so only
// scriptMark decides.
TEST(HeroContext, MarkedActorNearAndFar) {
  for (int32_t distance : {149, 150, 400, 401}) {
    HeroWorld world;
    CActorPlayer hero(&world);
    TargetActor* marked = world.AddTarget(distance, 0, 0, 2);
    Inside(*marked).scriptMark = 1;
    world.AddTarget(50, 0, 0, 2);  // unmarked, nearer: not taken
    hero.UpdateContextAction();
    CGameObject* nearOne = Inside(hero).contextCandidates[2];
    CGameObject* farOne = Inside(hero).contextCandidates[3];
    if (distance == 149) {
      EXPECT_EQ(nearOne, marked);
      EXPECT_EQ(farOne, nullptr);
    } else if (distance <= 400) {
      EXPECT_EQ(nearOne, nullptr) << distance;
      EXPECT_EQ(farOne, marked) << distance;
    } else {
      EXPECT_EQ(nearOne, nullptr);
      EXPECT_EQ(farOne, nullptr);
    }
    EXPECT_EQ(world.cues.empty(), distance > 400) << distance;
  }
}

// A range of -1 reaches every target here, and a half angle of 4096 accepts all directions.
// Priority picks kind 8 (200) over kind 2 (level 5 + 100 = 105), then falls back as targets drop
// out: the dead one, then the one that cannot be attacked.
TEST(HeroTargets, FindTargetChoosesByPriorityAndSight) {
  HeroWorld world;
  CActorPlayer hero(&world);
  Inside(hero).heading = 1024;                           // facing +x
  TargetActor* plain = world.AddTarget(100, 0, 0, 1);    // kind 1, first in the list
  TargetActor* fighter = world.AddTarget(200, 0, 0, 2);  // priority level + 100
  fighter->level = 5;
  TargetActor* shield = world.AddTarget(150, 0, 0, 8);  // priority 200
  EXPECT_EQ(hero.FindTarget(0, -1, 4096), shield);
  shield->dead = true;
  EXPECT_EQ(hero.FindTarget(0, -1, 4096), fighter);
  fighter->attackable = false;
  // The kind-1 actor came before the armed one in the list: the mark was not
  // raised yet when it was looked at.
  EXPECT_EQ(hero.FindTarget(0, -1, 4096), plain);
  // Behind the hero with a half angle of 512: no target.
  Inside(*plain).x = -100;
  EXPECT_EQ(hero.FindTarget(0, -1, 512), nullptr);
  // The plain actor is 100 away, so a range of 99 misses it and a range of 100 includes it. With a
  // full half angle, being behind the hero no longer matters.
  EXPECT_EQ(hero.FindTarget(0, 99, 4096), nullptr);  // beyond the range
  EXPECT_EQ(hero.FindTarget(0, 100, 4096), plain);
}

// An armed actor that cannot be attacked is still looked at and raises the mark, so the kind-1
// actor after it in the list is skipped and nothing is found.
TEST(HeroTargets, AKindOneActorAfterAnArmedOneIsSkipped) {
  HeroWorld world;
  CActorPlayer hero(&world);
  TargetActor* armed = world.AddTarget(250, 0, 0, 2);
  armed->attackable = false;  // raises the mark, is not taken
  world.AddTarget(100, 0, 0, 1);
  EXPECT_EQ(hero.FindTarget(0, -1, 4096), nullptr);
}

// A downed actor is taken at a distance of 200 but not at 201.
TEST(HeroTargets, DownedActorsNeedToBeClose) {
  HeroWorld world;
  CActorPlayer hero(&world);
  TargetActor* downed = world.AddTarget(201, 0, 0, 2);
  downed->aiState = +AIState::DOWNED;
  EXPECT_EQ(hero.FindTarget(0, -1, 4096), nullptr);
  Inside(*downed).x = 200;
  EXPECT_EQ(hero.FindTarget(0, -1, 4096), downed);
}

// The rope target needs ropeAvailable. The enemy at 223 qualifies, but at 222 it is too close,
// since 222^2 = 49284 is below 223^2 = 49729. At 300, level 3 is refused. In the FALL state no
// target is found even at level 0.
TEST(HeroTargets, RopeTargetRules) {
  HeroWorld world;
  CActorPlayer hero(&world);
  Inside(hero).heading = 1024;
  TargetActor* enemy = world.AddTarget(223, 0, 0, 2);
  enemy->level = 2;
  EXPECT_EQ(hero.FindRopeTarget(), nullptr);  // no rope in this level
  Inside(hero).ropeAvailable = 1;
  EXPECT_EQ(hero.FindRopeTarget(), enemy);
  Inside(*enemy).x = 222;  // 222^2 < 49729
  EXPECT_EQ(hero.FindRopeTarget(), nullptr);
  Inside(*enemy).x = 300;
  enemy->level = 3;
  EXPECT_EQ(hero.FindRopeTarget(), nullptr);
  Inside(hero).state = +PlayerState::FALL;
  enemy->level = 0;
  EXPECT_EQ(hero.FindRopeTarget(), nullptr);
}

// The return value is the raw angle, where +x is 1024, +y is 2048 and -y is 0, so (-100, 0) gives
// -1024. The hero's three headings store it wrapped into 0 to 4095 (3072), and the other object is
// turned 2048 away to face back.
TEST(HeroTargets, FaceEachOther) {
  struct Case {
    int32_t dx, dy;
    int32_t raw, hero, other;
  };
  const Case cases[] = {{100, 0, 1024, 1024, 3072},
                        {0, 100, 2048, 2048, 0},
                        {0, -100, 0, 0, 2048},
                        {-100, 0, -1024, 3072, 1024}};
  for (const Case& c : cases) {
    CActorPlayer hero;
    CGameObject other;
    Inside(other).x = c.dx;
    Inside(other).y = c.dy;
    EXPECT_EQ(hero.FaceEachOther(&other), c.raw) << c.dx << "," << c.dy;
    EXPECT_EQ(hero.Heading(), c.hero);
    EXPECT_EQ(Inside(hero).bodyHeading, c.hero);
    EXPECT_EQ(Inside(hero).desiredHeading, c.hero);
    EXPECT_EQ(other.Heading(), c.other);
  }
}

// The point (260, 0, 100) lies 10 from the enemy and is found, while (340, 0, 100) lies 90 away,
// beyond the 80 the two radii allow.
TEST(HeroTargets, EnemyAtThePoint) {
  HeroWorld world;
  CActorPlayer hero(&world);
  TargetActor* enemy = world.AddTarget(250, 0, 0, 2);
  const int32_t onIt[3] = {260, 0, 100};
  const int32_t past[3] = {340, 0, 100};
  EXPECT_EQ(hero.FindEnemyAt(onIt), enemy);
  EXPECT_EQ(hero.FindEnemyAt(past), nullptr);  // outside the cylinder of 40 + 40
  world.noTargeting = 1;
  EXPECT_EQ(hero.FindEnemyAt(onIt), nullptr);
  world.noTargeting = 0;
  Inside(*enemy).x = 300;  // 300 is outside the search
  // The point is only 40 from the enemy at 300, yet the enemy is not returned.
  EXPECT_EQ(hero.FindEnemyAt(onIt), nullptr);
}

}  // namespace

namespace {

TEST(HeroContext, FinisherTargetFacingAwayInFront) {
  struct Case {
    int32_t dx, dy, enemyHeading;
    bool found;
  };
  // The hero faces +x (1024); an enemy in front facing the same way shows
  // its back: (1024 - 1024 - 1024) & 2048 is set.
  const Case cases[] = {
      {100, 0, 1024, true},   {100, 0, 3072, false},  // facing the hero
      {170, 0, 1024, true},                           // 170^2 = 28900, below 28901
      {171, 0, 1024, false},                          // beyond 170 in x
      {0, 120, 1024, true},                           // straight to the side: |turn| 1024 is below 1025
      {-1, 120, 1024, false},                         // a step further round: 1025 and more
      {-100, 0, 1024, false},                         // behind
  };
  for (const Case& c : cases) {
    HeroWorld world;
    CActorPlayer hero(&world);
    // The hero is put at height 0, and his body heading and combat stance are set directly,
    // because this finisher candidate (slot 1) is checked in combat stance.
    Inside(hero).z = 0;
    Inside(hero).bodyHeading = 1024;
    Inside(hero).state = +PlayerState::COMBAT_STANCE;
    TargetActor* enemy = world.AddTarget(c.dx, c.dy, 0, 2);
    Inside(*enemy).heading = c.enemyHeading;
    hero.UpdateContextAction();
    EXPECT_EQ(Inside(hero).contextCandidates[1] != nullptr, c.found) << c.dx << " " << c.enemyHeading;
    if (c.found) {
      EXPECT_EQ(Inside(hero).contextCandidates[1], enemy);
      EXPECT_EQ(world.cues.back(), 24);  // frame 0: bit 2 clear
    }
  }
}

// Until SetScriptedTarget arms the sequence, the start does nothing and the hero stays in STAND.
// Once armed, the hero is moved to scriptedStart, enters SLIDE_LINE and gets a state timer of 5.
TEST(HeroContext, ScriptedSequenceStartsOnlyWhenArmed) {
  HeroWorld world;
  CActorPlayer hero(&world);
  Inside(hero).scriptedStart[0] = 5 * M;
  hero.StartScriptedSequence();
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  hero.SetScriptedTarget(1, nullptr);
  hero.StartScriptedSequence();
  EXPECT_EQ(Inside(hero).state, +PlayerState::SLIDE_LINE);
  EXPECT_EQ(Inside(hero).physPos[0], 5 * M);
  EXPECT_EQ(Inside(hero).stateTimer, 5);
  // Arrival: within animSpeed x 162 of the target.
  Inside(hero).scriptedTarget[0] = 5 * M + 256 * 162 - 1;
  // 256 * 162 = 41472, so a target 41471 away counts as arrived, the call returns 1 and
  // scriptedBytes[1] is set.
  EXPECT_EQ(hero.CheckScriptedTarget(), 1);
  EXPECT_EQ(Inside(hero).scriptedBytes[1], 1);
  Inside(hero).scriptedTarget[0] = 5 * M + 256 * 300;  // between: the prompt goes
  EXPECT_EQ(hero.CheckScriptedTarget(), 0);
  EXPECT_EQ(world.promptClears, 1);
  // At 256 * 486 from the start the call again returns 0, and the prompt count stays at 1.
  Inside(hero).scriptedTarget[0] = 5 * M + 256 * 486;
  EXPECT_EQ(hero.CheckScriptedTarget(), 0);
  EXPECT_EQ(world.promptClears, 1);
}

TEST(HeroContext, CarriedBelowTheLady) {
  HeroWorld world;
  CActorLady lady(&world);
  Inside(lady).physPos[0] = M;
  Inside(lady).physPos[2] = 4 * M;
  Inside(lady).heading = 2048;
  // The lady must be in the world's LIST_LADY for the hero to find her.
  world.lists[LIST_LADY].push_back(&lady);
  CActorPlayer hero(&world);
  hero.StartCarriedByLady();
  EXPECT_EQ(Inside(hero).physPos[0], M);
  // The hero takes the lady's x and her heading, and hangs 170393 (about 2.6 m in 16.16) below her
  // z.
  EXPECT_EQ(Inside(hero).physPos[2], 4 * M - 170393);
  EXPECT_EQ(Inside(hero).bodyHeading, 2048);
  EXPECT_EQ(Inside(hero).state, +PlayerState::CARRIED_BY_LADY);
}

// The grab needs a downward speed of at least 256 * 162 = 41472, so -41471 fails and -41472
// succeeds. On success the hero snaps onto the enemy at x 50 and z 100, and his vertical speed
// drops to 0.
TEST(HeroContext, GrabFromAboveOnlyWhileFallingFastEnough) {
  HeroWorld world;
  CActorPlayer hero(&world);
  TargetActor* enemy = world.AddTarget(50, 0, 0, 2);
  Inside(hero).z = 150;
  Inside(hero).velocity[2] = -256 * 162 + 1;  // not fast enough
  hero.GrabFromAbove();
  EXPECT_EQ(Inside(hero).grabRequest, 0);
  Inside(hero).velocity[2] = -256 * 162;
  hero.GrabFromAbove();
  EXPECT_EQ(Inside(hero).grabRequest, 1);
  EXPECT_EQ(Inside(hero).grabTarget, enemy);
  EXPECT_EQ(hero.X(), 50);
  EXPECT_EQ(hero.Z(), 100);
  EXPECT_EQ(Inside(hero).velocity[2], 0);
  Inside(hero).onGround = 1;  // never from the ground
  // From the ground the call does not just skip the grab: it sets grabRequest from 1 back to 0.
  hero.GrabFromAbove();
  EXPECT_EQ(Inside(hero).grabRequest, 0);
}

}  // namespace

namespace {

// A target that records its death.
class DyingTarget : public TargetActor {
 public:
  using TargetActor::TargetActor;
  // A deathAnimation of -1 means Die was never called.
  void Die(int32_t animation) override { deathAnimation = animation; }
  int32_t deathAnimation = -1;
};

// In r, h is the target's heading. For example, h = 3584 gives 1024 - 3584 - 1536 = -4096, and
// -4096 & 3072 = 0, which picks 64. h = 2560 gives 1024 (66), h = 1536 gives 2048 (339) and h =
// 512 gives 3072 (68). The close finisher kills at once: health 0, the hero stopped and facing +x,
// and knockSource set to the target.
TEST(HeroFinisher, PairByHowTheTwoStand) {
  struct Case {
    int32_t targetHeading;
    int32_t targetAnimation;
  };
  // The hero faces +x (1024) toward the target: r = (1024 - h - 1536) & 3072.
  const Case cases[] = {{3584, 64}, {2560, 66}, {1536, 339}, {512, 68}};
  for (const Case& c : cases) {
    HeroWorld world;
    CActorPlayer hero(&world);
    DyingTarget target(&world);
    Inside(target).x = 100;
    Inside(target).heading = c.targetHeading;
    target.SetMaxHealth(50);
    target.SetHealth(50);
    Inside(hero).velocity[0] = M;
    hero.StartFinisher(&target, 0);
    EXPECT_EQ(Inside(hero).state, +PlayerState::FINISHER_CLOSE);
    EXPECT_EQ(Inside(hero).bodyHeading, 1024);
    EXPECT_EQ(Inside(hero).velocity[0], 0);
    EXPECT_EQ(Inside(hero).knockSource, &target);
    EXPECT_EQ(target.deathAnimation, c.targetAnimation) << c.targetHeading;
    EXPECT_EQ(Inside(target).health, 0);
  }
  HeroWorld world;
  CActorPlayer hero(&world);
  DyingTarget target(&world);
  Inside(target).y = -100;
  // Mode 1 with the target at -y starts the leap instead. The hero turns to heading 0, the world
  // time scale becomes 50, and the target is not killed yet.
  hero.StartFinisher(&target, 1);
  EXPECT_EQ(Inside(hero).state, +PlayerState::FINISHER_LEAP);
  EXPECT_EQ(hero.Heading(), 0);
  EXPECT_EQ(world.timeScale, 50);
  EXPECT_EQ(target.deathAnimation, -1);
}

// Record 1 of type 3 with flags 4 is the quiet zone at x 500, extent1 200. A kind-4 guard there is
// offered in slot 7 while the hero stands at 400. A second actor at y 299 takes the offer away,
// and at y 301 it no longer does. With flags 0 the offer is gone.
TEST(HeroContext, QuietZoneWithNobodyNear) {
  HeroWorld world;
  world.records.assign(2, LevelRecord{});
  world.records[1].type = 3;
  world.records[1].flags = 4;
  world.records[1].x = 500;
  world.records[1].extent1 = 200;
  CActorPlayer hero(&world);
  Inside(hero).z = 0;
  Inside(hero).heading = 1024;
  Inside(hero).x = 400;
  TargetActor* guard = world.AddTarget(500, 0, 0, 4);
  hero.UpdateContextAction();
  EXPECT_EQ(Inside(hero).contextCandidates[7], guard);
  TargetActor* friendOfHis = world.AddTarget(500, 299, 0, 2);
  hero.UpdateContextAction();
  EXPECT_EQ(Inside(hero).contextCandidates[7], nullptr);
  Inside(*friendOfHis).y = 301;
  hero.UpdateContextAction();
  EXPECT_EQ(Inside(hero).contextCandidates[7], guard);
  world.records[1].flags = 0;  // not a quiet zone
  hero.UpdateContextAction();
  EXPECT_EQ(Inside(hero).contextCandidates[7], nullptr);
}

}  // namespace
