// Small environment tests of the hero: turn flags, the beam animation, the
// downhill test, the wall ahead for the camera and the enemy in front.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "tools/collision_writer.h"

namespace {

using hero_test::HeroWorld;
using hero_test::M;

using hero_test::RecordingHero;

TEST(HeroEnvironment, TurnFlags) {
  struct Case {
    int32_t from, to, state;
    uint8_t platform;
    int32_t turn, standTurn;
  };
  const Case cases[] = {
      {1024, 3072, +PlayerState::STAND, 0, 1, 1},  // +x to -x: the x steps multiply to -1
      {1024, 1024, +PlayerState::STAND, 0, 0, 1},  // no turn; still a target with an x step
      {1024, 0, +PlayerState::STAND, 0, 1, 0},     // to -y: no x step (0 < 1)
      {1024, 3072, +PlayerState::RUN, 0, 1, 0},    // standing turns only in state 0
      {1024, 3072, +PlayerState::STAND, 1, 1, 0},  // not on a moving platform
      {512, 1536, +PlayerState::STAND, 0, 0, 1},   // (1, -1) to (1, 1)
  };
  for (const Case& c : cases) {
    CActorPlayer hero;
    Inside(hero).state = c.state;
    Inside(hero).onPlatform = c.platform;
    int32_t turn = -1, stand = -1;
    hero.ComputeTurnFlags(c.from, c.to, &turn, &stand);
    EXPECT_EQ(turn, c.turn) << c.from << "->" << c.to;
    EXPECT_EQ(stand, c.standTurn) << c.from << "->" << c.to;
  }
}

TEST(HeroEnvironment, BeamAnimationAlongOrAcross) {
  CollisionBox box{};
  box.minX = 0;
  box.maxX = 4 * M;
  box.minY = 0;
  box.maxY = M;
  struct Case {
    int32_t kind, bodyHeading;
    bool square;
    int32_t animation;
  };
  const Case cases[] = {
      {kHitTriangle, 1024, false, +HeroAnim::BEAM_STAND},  // not a box
      {kHitBox, 1024, false, +HeroAnim::BEAM_STAND},       // along the long side (x)
      {kHitBox, 0, false, +HeroAnim::BEAM_STAND_ACROSS},   // across
      {kHitBox, 0, true, +HeroAnim::BEAM_STAND},           // equal sides count as longer in y
      {kHitBox, 1024, true, +HeroAnim::BEAM_STAND_ACROSS},
  };
  for (const Case& c : cases) {
    RecordingHero hero;
    Inside(hero).bodyHeading = c.bodyHeading;
    box.maxY = c.square ? 4 * M : M;
    hero.ChooseBeamAnimation(c.kind, &box);
    EXPECT_EQ(hero.started, c.animation) << c.kind << " " << c.bodyHeading << " " << c.square;
  }
}

TEST(HeroEnvironment, DownhillByTheFloorNormal) {
  CollisionTriangle floor{};
  CActorPlayer hero;
  Inside(hero).floorTriangle = &floor;
  floor.normal = {20000, 0, 60000};  // falls away toward +x
  EXPECT_EQ(hero.IsNotDownhill(1, 0), 0);
  EXPECT_EQ(hero.IsNotDownhill(-1, 0), 1);
  EXPECT_EQ(hero.IsNotDownhill(0, 1), 1);
  floor.normal = {5710, 0, 65000};  // below 5711: flat enough
  EXPECT_EQ(hero.IsNotDownhill(1, 0), 1);
  floor.normal = {5711, 0, 65000};
  EXPECT_EQ(hero.IsNotDownhill(1, 0), 0);
}

TEST(HeroEnvironment, WallAheadOnlyFacingMinusY) {
  HeroWorld world;
  tools::CollisionBlockSpec spec;
  spec.AddBox(-M, -9 * M, M, M, -8 * M, 2 * M);  // a wall 8 to 9 m toward -y
  spec.SortAsStored();
  ASSERT_EQ(world.LoadCollision(spec), 0);
  CActorPlayer hero(&world);
  Inside(hero).bodyHeading = 0;
  EXPECT_EQ(hero.IsWallAhead(), 1);
  Inside(hero).bodyHeading = 1024;
  EXPECT_EQ(hero.IsWallAhead(), 0);
  Inside(hero).bodyHeading = 3584;  // octant 7: (-1, -1)
  EXPECT_EQ(hero.IsWallAhead(), 1);
  Inside(hero).physPos[1] = 3 * M;  // the wall now lies more than 10 m away
  EXPECT_EQ(hero.IsWallAhead(), 0);
}

TEST(HeroEnvironment, EnemyInFront) {
  HeroWorld world;
  CActorPlayer hero(&world);
  Inside(hero).z = 0;
  Inside(hero).heading = 1024;
  hero_test::TargetActor* near = world.AddTarget(50, 0, 0, 2);
  hero_test::TargetActor* far = world.AddTarget(150, 0, 0, 8);
  world.AddTarget(100, 0, 0, 1);  // kind 1 is never one
  world.AddTarget(-60, 0, 0, 2);  // behind
  int32_t angle = -1;
  EXPECT_EQ(hero.FindEnemyInFront(0, 200, &angle, 50), near);
  EXPECT_EQ(angle, 0);
  EXPECT_EQ(hero.FindEnemyInFront(60, 200, &angle, 50), far);  // nearer than the minimum
  Inside(*near).flags |= kObjectBroken;
  EXPECT_EQ(hero.FindEnemyInFront(0, 200, &angle, 50), far);
  Inside(*far).z = 60;
  EXPECT_EQ(hero.FindEnemyInFront(0, 200, &angle, 50), nullptr);
}

}  // namespace
