// The hero's collision move and environment tests on small collision blocks
// built from bytes: a floor, walls, a step and a ceiling.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tools/collision_writer.h"

namespace {

using hero_test::HeroWorld;
using hero_test::M;
using tools::CollisionBlockSpec;

// A box by its x, y and z ranges.
tools::CollisionBoxSpec& Box(CollisionBlockSpec& spec, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                             int32_t z0, int32_t z1) {
  return spec.AddBox(x0, y0, z0, x1, y1, z1);
}

// A floor of 20 x 20 m at height 0 around the origin.
CollisionBlockSpec Floor() {
  CollisionBlockSpec spec;
  spec.AddFloor(-10 * M, -10 * M, 10 * M, 10 * M, 0);
  return spec;
}

class MoveTest : public ::testing::Test {
 protected:
  void Load(CollisionBlockSpec spec) {
    spec.SortAsStored();
    ASSERT_EQ(world.LoadCollision(spec), 0);
    hero = std::make_unique<CActorPlayer>(&world);
    ASSERT_EQ(hero->Reset(0), 0);
    hero->physPos[0] = 0;
    hero->physPos[1] = 0;
    hero->physPos[2] = 0;
  }
  // One step by v from where the hero stands.
  int Step(int32_t vx, int32_t vy, int32_t vz) {
    v[0] = vx;
    v[1] = vy;
    v[2] = vz;
    for (int i = 0; i < 3; ++i) p[i] = hero->physPos[i] + v[i];
    return hero->MoveTo(p, v);
  }
  HeroWorld world;
  std::unique_ptr<CActorPlayer> hero;
  int32_t p[3] = {};
  int32_t v[3] = {};
};

TEST_F(MoveTest, AMoveBelowOneTwoHundredFiftySixthSkipsCollision) {
  CollisionBlockSpec spec = Floor();
  Box(spec, -M, M, -M, M, 0, 2 * M);  // the hero stands inside a box
  Load(spec);
  EXPECT_EQ(Step(255, 0, 0), 0);
  EXPECT_EQ(hero->blockAxis, BLOCK_FREE);
  EXPECT_EQ(hero->physPos[0], 255);
  EXPECT_EQ(hero->velocity[0], 255);  // kept
  EXPECT_EQ(hero->floorKind, kHitTriangle);
  EXPECT_EQ(hero->floorZ, 0);
  // From 255, another 1/256 m crosses into the next step: the box now counts.
  EXPECT_EQ(Step(1, 0, 0), 1);
  EXPECT_EQ(hero->blockAxis, BLOCK_STOPPED);
}

TEST_F(MoveTest, FreeMoveOnTheFloor) {
  Load(Floor());
  EXPECT_EQ(Step(M / 10, -M / 20, 0), 0);
  EXPECT_EQ(hero->physPos[0], M / 10);
  EXPECT_EQ(hero->physPos[1], -M / 20);
  EXPECT_EQ(hero->blockAxis, BLOCK_FREE);
  EXPECT_EQ(hero->velocity[0], M / 10);
}

TEST_F(MoveTest, StepUpWithinTheSnapAndNotAbove) {
  CollisionBlockSpec spec = Floor();
  Box(spec, M / 2, 3 * M, -M, M, 0, 19660);    // 0.3 m high: stepped onto
  Box(spec, -3 * M, -M / 2, -M, M, 0, M / 2);  // 0.5 m high: a wall
  Load(spec);
  hero->physPos[0] = M * 4 / 10;
  EXPECT_EQ(Step(M * 2 / 10, 0, 0), 0);
  EXPECT_EQ(hero->blockAxis, BLOCK_FREE);
  EXPECT_EQ(hero->physPos[2], 19660);
  EXPECT_EQ(hero->floorKind, kHitBox);
  EXPECT_EQ(hero->velocity[2], 0);

  hero->physPos[0] = 0;
  hero->physPos[2] = 0;
  EXPECT_EQ(Step(-M / 10, 0, 0), 0);
  EXPECT_EQ(hero->blockAxis, BLOCK_X_KEPT);
  EXPECT_EQ(hero->physPos[0], 0);
  EXPECT_EQ(hero->physPos[2], 0);
}

TEST_F(MoveTest, FallbackPositionsAndBlockAxis) {
  struct Case {
    const char* name;
    int32_t box[6];  // min x, max x, min y, max y, min z, max z
    int32_t v[3];
    int32_t answer;
    int32_t kept[3];  // 1: the velocity component was cleared
  };
  const Case cases[] = {
      {"wall in +x, moving diagonally",
       {M, 2 * M, -3 * M, 3 * M, 0, 3 * M},
       {M * 6 / 10, M / 10, 0},
       BLOCK_X_KEPT,
       {1, 0, 0}},
      {"wall in +y", {-3 * M, 3 * M, M, 2 * M, 0, 3 * M}, {M / 10, M * 6 / 10, 0}, BLOCK_Y_KEPT, {0, 1, 0}},
      {"ceiling", {-3 * M, 3 * M, -3 * M, 3 * M, 2 * M, 3 * M}, {M / 10, 0, M / 4}, BLOCK_Z_KEPT, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Floor();
    Box(spec, c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5]);
    Load(spec);
    if (c.answer == BLOCK_Z_KEPT) hero->physPos[2] = M / 10;  // in the air
    const int32_t start[3] = {hero->physPos[0], hero->physPos[1], hero->physPos[2]};
    EXPECT_EQ(Step(c.v[0], c.v[1], c.v[2]), 0) << c.name;
    EXPECT_EQ(hero->blockAxis, c.answer) << c.name;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(hero->velocity[i], c.kept[i] ? 0 : c.v[i]) << c.name << " " << i;
      EXPECT_EQ(hero->physPos[i], c.kept[i] ? start[i] : start[i] + c.v[i]) << c.name << " " << i;
    }
  }
}

TEST_F(MoveTest, MidpointsAreTriedBeforeGivingUp) {
  // A wall beyond y 0.75 and a post at x 0.5 to 0.7 below y -0.3: the full
  // step and the steps along one axis are blocked, the half step in y is not.
  CollisionBlockSpec spec = Floor();
  Box(spec, -3 * M, 3 * M, M * 3 / 4 + 1, 2 * M, 0, 3 * M);
  Box(spec, M / 2, M * 7 / 10, -M, -M * 3 / 10, 0, 3 * M);
  Load(spec);
  hero->state = 5;  // no corner probes
  hero->physPos[1] = M / 10;
  EXPECT_EQ(Step(M * 6 / 10, M * 4 / 10, 0), 0);
  EXPECT_EQ(hero->blockAxis, BLOCK_Y_KEPT);
  EXPECT_EQ(hero->physPos[0], M * 6 / 10);
  EXPECT_EQ(hero->physPos[1], (M / 10 + M / 10 + M * 4 / 10) / 2);
  EXPECT_EQ(hero->velocity[1], 0);
  EXPECT_EQ(hero->velocity[0], M * 6 / 10);
}

TEST_F(MoveTest, BoxedInStopsAndKeepsThePlace) {
  CollisionBlockSpec spec = Floor();
  Box(spec, -3 * M, 3 * M, -3 * M, 3 * M, M / 2, 3 * M);  // the hero is inside already
  Load(spec);
  hero->velocity[0] = 99;
  EXPECT_EQ(Step(M / 10, M / 10, 0), 1);
  EXPECT_EQ(hero->blockAxis, BLOCK_STOPPED);
  EXPECT_EQ(hero->physPos[0], 0);
  EXPECT_EQ(hero->physPos[1], 0);
  EXPECT_EQ(hero->velocity[0], 0);
  EXPECT_EQ(hero->floorKind, 0);  // the floor result is not stored
}

TEST_F(MoveTest, CornerSlideOfFourHundredthsAFrame) {
  // Walking along +x into the min-x face of a box whose max y lies just
  // below the hero's y: the margin of 0.32 m catches him and each blocked
  // frame raises the y velocity by 0.04 while it is below 0.16.
  struct Case {
    int32_t code;  // the min-x face's code
    uint8_t trap;  // in a floor trap
    int32_t startVy;
    int32_t vy;  // afterwards
  };
  const Case cases[] = {
      {0, 0, 0, 2621},      {0, 0, 2621, 5242},
      {0, 0, 10484, 13105}, {0, 0, 13105, 13105},  // at 0.16 or more: no more
      {3, 0, 0, 0},                                // code 3 outside a floor trap: no margin
      {3, 1, 0, 2621},                             // in a floor trap the margin holds again
  };
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Floor();
    tools::CollisionBoxSpec& box = Box(spec, M, 3 * M, -3 * M, M / 10, 0, 3 * M);
    box.codes[2] = static_cast<uint8_t>(c.code);
    Load(spec);
    hero->state = 0;
    hero->bodyHeading = 1024;
    hero->inFloorTrap = c.trap;
    EXPECT_EQ(Step(M * 6 / 10, c.startVy, 0), 0);
    EXPECT_EQ(hero->velocity[1], c.vy) << c.code << "/" << c.startVy;
    EXPECT_EQ(hero->blockAxis, BLOCK_X_KEPT);
  }
}

TEST_F(MoveTest, WallGrabAnswers) {
  // A face of code 8 ahead (heading 1024: +x), 0.5 m from the hero.
  struct Case {
    int32_t top;  // of the wall box
    int32_t code;
    bool inside;  // the hero stands in another box
    int expected;
  };
  const Case cases[] = {
      {3 * M, 8, false, 0}, {3 * M, 7, false, -1}, {M / 2, 8, false, -2}, {3 * M, 8, true, -3}};
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Floor();
    tools::CollisionBoxSpec& wall = Box(spec, M / 2, M, -M, M, 0, c.top);
    wall.codes[2] = static_cast<uint8_t>(c.code);
    if (c.inside) Box(spec, -M / 4, 0, -M / 4, M / 4, M, 2 * M);
    Load(spec);
    EXPECT_EQ(hero->TestWallGrab(1024, 0, 0, 0, 1), c.expected) << c.code << " " << c.top;
    if (c.expected == 0) {
      ASSERT_NE(hero->ridingBox, nullptr);
      EXPECT_EQ(hero->ridingBoxPos[0], M / 2);
      EXPECT_EQ(hero->ridingBoxPos[1], -M);
    } else {
      EXPECT_EQ(hero->ridingBox, nullptr);
    }
  }
}

TEST_F(MoveTest, LandingBeyondABox) {
  // The hero stands on a 1 m box; beyond it the floor is free unless a wall
  // stands 2.5 m past the box's low end.
  struct Case {
    int32_t length;  // of the box along x
    bool wall;
    int32_t sx, sy;
    int expected;
  };
  const Case cases[] = {
      {M, false, 1, 0, 2},      {M, true, 1, 0, 1},   {144178, false, 1, 0, 0},  // 2.2 m: 0
      {144177, false, 1, 0, 2}, {M, false, 0, 0, -1}, {M, false, -1, 0, 2},
      {M, true, 1, 1, 1},  // the smaller of x (1) and y (2)
  };
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Floor();
    if (c.wall) Box(spec, M * 5 / 2, 3 * M, -3 * M, 3 * M, 0, 3 * M);
    Load(spec);
    hero->physPos[2] = M;  // on top of the box, which the test names only
    const int32_t box[6] = {0, c.length, 0, M, 0, M};
    EXPECT_EQ(hero->TestLandingBeyondBox(box, c.sx, c.sy), c.expected)
        << c.length << " " << c.wall << " " << c.sx << "," << c.sy;
  }
}

TEST_F(MoveTest, FallStartsTwentyOneCentimetresAboveTheFloor) {
  Load(Floor());
  world.floor = 0;
  for (int32_t height : {20, 21}) {
    hero->z = height;
    hero->state = 3;
    hero->physPos[2] = height * M / 100;
    const int expected = height == 21 ? 1 : 0;
    EXPECT_EQ(hero->StartFallIfAboveFloor(-1), expected) << height;
    EXPECT_EQ(world.floorProbeZ, height + 180);
    if (expected) {
      EXPECT_EQ(hero->state, 9);
      EXPECT_EQ(hero->previousState, 3);
      EXPECT_EQ(hero->velocity[2], -20971);
      EXPECT_EQ(hero->fallStartZ, hero->physPos[2]);
    } else {
      EXPECT_EQ(hero->state, 3);
    }
  }
  hero->state = 42;  // the finisher leap never falls here
  hero->z = 500;
  EXPECT_EQ(hero->StartFallIfAboveFloor(-1), 0);
}

TEST_F(MoveTest, SmallPredicates) {
  Load(Floor());
  EXPECT_EQ(CActorPlayer::IsVulnerableAnimation(178), 1);
  EXPECT_EQ(CActorPlayer::IsVulnerableAnimation(457), 1);
  EXPECT_EQ(CActorPlayer::IsVulnerableAnimation(1), 0);
  hero->state = 118;
  EXPECT_EQ(hero->IsDead(), 1);
  hero->state = 120;
  EXPECT_EQ(hero->IsDead(), 0);
  for (int32_t s : {0, 4, 6, 12, 17, 42, 53, 140}) {
    hero->state = s;
    EXPECT_EQ(hero->CanBePushedOut(), 1) << s;
  }
  for (int32_t s : {5, 13, 54, 141}) {
    hero->state = s;
    EXPECT_EQ(hero->CanBePushedOut(), 0) << s;
  }
  hero->SetActionMode(2, 1);
  EXPECT_EQ(hero->actionMode, 2);
  hero->SetActionMode(2, 0);
  EXPECT_EQ(hero->actionMode, 5);
  EXPECT_EQ(world.hudRefreshes, 2);

  int32_t out[2] = {7, 7};
  const int32_t box[4] = {100, 300, -50, 50};
  CActorPlayer::GetBoxSidePoint(out, box, 0, 10, 1);
  EXPECT_EQ(out[0], 200);
  EXPECT_EQ(out[1], 60);
  CActorPlayer::GetBoxSidePoint(out, box, 1024, 10, 0);
  EXPECT_EQ(out[0], 90);
  EXPECT_EQ(out[1], 60);
  CActorPlayer::GetBoxSidePoint(out, box, 512, 10, 1);  // other headings: unchanged
  EXPECT_EQ(out[0], 90);

  world.clock = 1234;
  hero->EnterDead();
  EXPECT_EQ(hero->state, 118);
  EXPECT_EQ(hero->stateTimer, 100);
  EXPECT_EQ(world.deathTime, 1234u);
}

}  // namespace
