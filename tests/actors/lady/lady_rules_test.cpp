// The Lady's rules at their edges: the run's edge hold, the axis of the
// push-out, the jump's landing table and its chain in the air, the loosening
// of a stuck fall (also across her path's locked line), the wall grab's animation 393, the shimmy's speed,
// the vault over a bar, the grip of a device prop, and her path zones, arcs and the snap onto an arc.
#include <gtest/gtest.h>

#include <array>

#include "actors/hero/actor_player.h"
#include "tests/actors/lady/lady_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/prop.h"

namespace lady_test {
namespace {

// --- the run's edge hold -------------------------------------------------------

// A platform at height 0 on x <= 0 and a lower floor `drop` below it on
// x >= 0; she runs toward +x 0.01 m before the edge at 0.2 m a frame.
void RunOffTheEdge(LadyScenario& s, int32_t drop) {
  tools::CollisionBlockSpec spec;
  spec.AddFloor(-16 * M, -8 * M, 0, 8 * M, 0);
  spec.AddFloor(0, -8 * M, 16 * M, 8 * M, -drop);
  ASSERT_EQ(s.Load(spec), 0);
  s.In(LadyState::RUN, +LadyAnim::RUN);
  Inside(*s.lady).heading = Inside(s.lady).targetHeading = 1024;
  Inside(s.lady).physPos[0] = Inside(s.lady).lastFreePos[0] = -655;
  Inside(s.lady).velocity[0] = 13107;
  Inside(s.lady).acceleration[2] = -7034;
}

// Off the ground with the floor less than 1.58 m (103546) below, she steps
// 0.275 m (18022) on along her quadrant and stands on it. The move puts her
// at x = -655 + 13107 = 12452 and z = -7034 / 2 = -3517.
TEST(LadyRules, TheRunStepsDownAShallowEdge) {
  for (const auto& [floor, steps] : {std::pair{-3517 - 103545, true}, std::pair{-3517 - 103546, false}}) {
    LadyScenario s;
    RunOffTheEdge(s, -floor);
    s.lady->Update();
    if (steps) {
      EXPECT_EQ(Inside(s.lady).physPos[0], 12452 + 18022);
      EXPECT_EQ(Inside(s.lady).physPos[2], floor);
      EXPECT_EQ(Inside(s.lady).onGround, 1);
      EXPECT_EQ(Inside(s.lady).state, +LadyState::RUN);
    } else {
      // Held back at the edge.
      EXPECT_EQ(Inside(s.lady).physPos[0], -655) << floor;
      EXPECT_EQ(Inside(s.lady).physPos[2], 0);
      EXPECT_EQ(Inside(s.lady).state, +LadyState::RUN);
    }
  }
}

// A deeper drop holds her back where she was for two frames, on the ground
// with no standing floor, and lets her fall on the third; the count is not
// cleared on the ground.
TEST(LadyRules, TheRunIsHeldTwoFramesAtADeepEdge) {
  LadyScenario s;
  RunOffTheEdge(s, 3 * M);
  for (int frame = 1; frame <= 2; ++frame) {
    s.lady->Update();
    EXPECT_EQ(Inside(s.lady).physPos[0], -655) << frame;
    EXPECT_EQ(Inside(s.lady).physPos[2], 0) << frame;
    EXPECT_EQ(Inside(s.lady).onGround, 1) << frame;
    EXPECT_EQ(Inside(s.lady).standingFloor.kind, 0) << frame;
    EXPECT_EQ(Inside(s.lady).state, +LadyState::RUN) << frame;
    Inside(s.lady).acceleration[2] = -7034;
  }
  s.lady->Update();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::FALL);
  EXPECT_EQ(Inside(s.lady).onGround, 0);
  EXPECT_GT(Inside(s.lady).physPos[0], -655);

  // Counted across edges: one held frame here leaves one for the next edge.
  LadyScenario t;
  RunOffTheEdge(t, 3 * M);
  Inside(t.lady).edgeCount = 1;
  t.lady->Update();
  EXPECT_EQ(Inside(t.lady).state, +LadyState::RUN);
  Inside(t.lady).acceleration[2] = -7034;
  t.lady->Update();
  EXPECT_EQ(Inside(t.lady).state, +LadyState::FALL);
}

// --- the collision move --------------------------------------------------------

// In STAND, RUN and FALL the floor is probed at the four diagonal points
// 0.24 m from the new position; each whose floor lies more than 0.48 m above
// hers pushes her velocity 0.01 m (655) away from it on both axes. Falling
// 2 m above the floor past a block whose corner lies 0.2 m off her path on a
// diagonal, she is not inside it and is pushed.
TEST(LadyRules, TheCornerPushesAwayFromHigherFloorsOnTheDiagonals) {
  struct Case {
    int32_t sx, sy;  // the block's quadrant
    int32_t top;
    LadyState state;
    int32_t vx, vy;
  };
  const Case cases[] = {
      {1, 1, M, LadyState::FALL, -655, -655},  {-1, 1, M, LadyState::FALL, 655, -655},
      {1, -1, M, LadyState::FALL, -655, 655},  {-1, -1, M, LadyState::FALL, 655, 655},
      {1, 1, M, LadyState::STAND, -655, -655}, {1, 1, M, LadyState::RUN, -655, -655},
      {1, 1, M, LadyState::JUMP, 0, 0},        {1, 1, 31458, LadyState::FALL, -655, -655},
      {1, 1, 31457, LadyState::FALL, 0, 0},
  };
  for (const Case& c : cases) {
    tools::CollisionBlockSpec spec = FlatAt();
    const int32_t near = M / 5, far = 2 * M;
    spec.AddBox(c.sx > 0 ? near : -far, c.sy > 0 ? near : -far, 0, c.sx > 0 ? far : -near,
                c.sy > 0 ? far : -near, c.top);
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    s.In(c.state, +LadyAnim::FALL);
    Inside(s.lady).onGround = 0;
    Inside(s.lady).physPos[2] = 2 * M;
    int32_t p[3] = {0, 0, 2 * M - M / 10};
    int32_t v[3] = {0, 0, -M / 10};
    EXPECT_EQ(s.lady->MoveWithCollision(p, v), 0);
    EXPECT_EQ(Inside(s.lady).moveResult, 0);
    EXPECT_EQ(Inside(s.lady).velocity[0], c.vx) << c.sx << " " << c.sy << " " << c.top;
    EXPECT_EQ(Inside(s.lady).velocity[1], c.vy) << c.sx << " " << c.sy << " " << c.top;
    EXPECT_EQ(Inside(s.lady).physPos[2], 2 * M - M / 10);
  }
}

// The fallbacks of a blocked move in their order: along x alone keeps y (2),
// along y alone keeps x (3), then the half steps in y (2) and in x (3).
TEST(LadyRules, TheBlockedMoveFallsBackInItsOrder) {
  struct Case {
    const char* name;
    std::array<int32_t, 6> a, b;  // two boxes: min x, min y, max x, max y
    int32_t start[2];
    int32_t step[2];
    int32_t result;
    int32_t end[2];
    int32_t v[2];
  };
  const int32_t x0 = M / 10, dx = M * 4 / 10, dy = M * 6 / 10;
  const Case cases[] = {
      {"wall ahead in x", {M, -3 * M, 2 * M, 3 * M}, {}, {0, 0}, {dy, M / 10}, 3, {0, M / 10}, {0, M / 10}},
      {"wall ahead in y", {-3 * M, M, 3 * M, 2 * M}, {}, {0, 0}, {M / 10, dy}, 2, {M / 10, 0}, {M / 10, 0}},
      {"half step in y",
       {-3 * M, M * 3 / 4 + 1, 3 * M, 2 * M},
       {M / 2, -M, M * 7 / 10, -M * 3 / 10},
       {0, x0},
       {dy, dx},
       2,
       {dy, (x0 + x0 + dx) / 2},
       {dy, 0}},
      {"half step in x",
       {M * 3 / 4 + 1, -3 * M, 2 * M, 3 * M},
       {-M, M / 2, -M * 3 / 10, M * 7 / 10},
       {x0, 0},
       {dx, dy},
       3,
       {(x0 + x0 + dx) / 2, dy},
       {0, dy}},
  };
  for (const Case& c : cases) {
    tools::CollisionBlockSpec spec = FlatAt();
    spec.AddBox(c.a[0], c.a[1], 0, c.a[2], c.a[3], 3 * M);
    if (c.b[2] != 0) spec.AddBox(c.b[0], c.b[1], 0, c.b[2], c.b[3], 3 * M);
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    s.In(LadyState::JUMP, +LadyAnim::JUMP);  // no corner probes
    Inside(*s.lady).heading = 1024;
    Inside(s.lady).onGround = 0;
    Inside(s.lady).physPos[0] = c.start[0];
    Inside(s.lady).physPos[1] = c.start[1];
    int32_t p[3] = {c.start[0] + c.step[0], c.start[1] + c.step[1], 0};
    int32_t v[3] = {c.step[0], c.step[1], 0};
    EXPECT_EQ(s.lady->MoveWithCollision(p, v), 0) << c.name;
    EXPECT_EQ(Inside(s.lady).moveResult, c.result) << c.name;
    EXPECT_EQ(Inside(s.lady).physPos[0], c.end[0]) << c.name;
    EXPECT_EQ(Inside(s.lady).physPos[1], c.end[1]) << c.name;
    EXPECT_EQ(Inside(s.lady).velocity[0], c.v[0]) << c.name;
    EXPECT_EQ(Inside(s.lady).velocity[1], c.v[1]) << c.name;
  }
}

// Nothing tried is free but the midpoint of the step: she stops (5) with no
// velocity at the midpoint, and the floor is not taken from the move.
TEST(LadyRules, StoppedSheTakesAFreeMidpoint) {
  tools::CollisionBlockSpec spec = FlatAt();
  const int32_t edge = M * 76 / 100, side = M * 46 / 100;
  spec.AddBox(edge, -2 * M, 0, 2 * M, side, 3 * M);
  spec.AddBox(-2 * M, edge, 0, side, 2 * M, 3 * M);
  LadyScenario s;
  ASSERT_EQ(s.Load(spec), 0);
  s.In(LadyState::JUMP, +LadyAnim::JUMP);
  Inside(s.lady).onGround = 0;
  Inside(s.lady).floorHeight = 77;
  int32_t p[3] = {M * 6 / 10, M * 6 / 10, 0};
  int32_t v[3] = {M * 6 / 10, M * 6 / 10, 0};
  EXPECT_EQ(s.lady->MoveWithCollision(p, v), 1);
  EXPECT_EQ(Inside(s.lady).moveResult, 5);
  EXPECT_EQ(Inside(s.lady).physPos[0], M * 6 / 10 / 2);
  EXPECT_EQ(Inside(s.lady).physPos[1], M * 6 / 10 / 2);
  for (int32_t w : Inside(s.lady).velocity) EXPECT_EQ(w, 0);
  EXPECT_EQ(Inside(s.lady).floorHeight, 77);
}

// --- push-out ------------------------------------------------------------------

// Standing inside a box, she moves along the one axis of the smallest
// non-zero push; on equal sizes z goes before x and y, and x before y. The
// box reaches into her own box (0.45 m either side, 0.48 m to 1.8 m up) by
// the given depth on each axis, from below (+) or from above (-).
TEST(LadyRules, ThePushOutTakesTheSmallestAxisZThenXThenY) {
  constexpr int32_t kHalf = 29491, kFeet = 31458, kFar = 100000;
  struct Case {
    int32_t dx, dy, dz;
    int axis;
  };
  const Case cases[] = {
      {100, 200, 300, 0}, {200, 100, 300, 1}, {300, 200, 100, 2},  {100, 100, 300, 0},  {100, 300, 100, 2},
      {300, 100, 100, 2}, {100, 100, 100, 2}, {-100, 100, 300, 0}, {300, -100, 200, 1},
  };
  for (const Case& c : cases) {
    tools::CollisionBlockSpec spec;
    int32_t lo[3], hi[3];
    const int32_t edge[3] = {kHalf, kHalf, 0};
    const int32_t depth[3] = {c.dx, c.dy, c.dz};
    for (int i = 0; i < 3; ++i) {
      if (depth[i] > 0) {
        // From the low side: its max lies depth - 1 inside her min.
        lo[i] = -kFar;
        hi[i] = (i == 2 ? kFeet : -edge[i]) + depth[i] - 1;
      } else {
        lo[i] = (i == 2 ? 117964 : edge[i]) + depth[i] + 1;
        hi[i] = kFar;
      }
    }
    spec.AddBox(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    s.In(LadyState::STAND, +LadyAnim::IDLE);
    Inside(s.lady).onGround = 0;
    s.lady->Update();
    int32_t expected[3] = {0, 0, 0};
    expected[c.axis] = depth[c.axis];
    EXPECT_EQ(Inside(s.lady).physPos[0], expected[0]) << c.dx << " " << c.dy << " " << c.dz;
    EXPECT_EQ(Inside(s.lady).physPos[1], expected[1]) << c.dx << " " << c.dy << " " << c.dz;
    EXPECT_EQ(Inside(s.lady).physPos[2], expected[2]) << c.dx << " " << c.dy << " " << c.dz;
    EXPECT_EQ(Inside(s.lady).lastFreePos[c.axis], expected[c.axis]);
  }
}

// --- the jump ------------------------------------------------------------------

// Landing from a jump picks the landing animation by the jump animation (no
// fall damage); in the air the end of an animation chains to the next.
TEST(LadyRules, TheJumpsLandingTableAndItsChain) {
  struct Case {
    int32_t from, landing;
  };
  const Case landings[] = {{+LadyAnim::FALL_START, +LadyAnim::FALL},
                           {+LadyAnim::WALL_JUMP, +LadyAnim::WALL_JUMP_LAND},
                           {+LadyAnim::WALL_JUMP_FLIGHT, +LadyAnim::WALL_JUMP_LAND},
                           {+LadyAnim::JUMP, +LadyAnim::LAND},
                           {+LadyAnim::JUMP_FROM_HANG, +LadyAnim::LAND},
                           {+LadyAnim::JUMP_DESCENT, +LadyAnim::LAND},
                           {+LadyAnim::RUN_JUMP, +LadyAnim::RUN_JUMP_LAND},
                           {+LadyAnim::RUN_JUMP_DESCENT, +LadyAnim::RUN_JUMP_LAND},
                           {+LadyAnim::LONG_JUMP, +LadyAnim::LONG_JUMP_LAND},
                           {+LadyAnim::LONG_JUMP_DESCENT, +LadyAnim::LONG_JUMP_LAND},
                           {50, 50}};
  for (const Case& c : landings) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.In(LadyState::JUMP, c.from);
    Inside(s.lady).onGround = 1;
    Inside(s.lady).moveResult = 0;
    Inside(s.lady).fallStartZ = 20 * M;
    const int32_t health = Inside(s.lady).health;
    s.lady->MovementUpdate();
    EXPECT_EQ(Inside(s.lady).state, +LadyState::LAND) << c.from;
    EXPECT_EQ(s.Animation(), c.landing) << c.from;
    EXPECT_EQ(Inside(s.lady).health, health) << c.from;
  }
  struct Chain {
    int32_t from, to;
    LadyState state;
  };
  const Chain chains[] = {
      {+LadyAnim::FALL_START, +LadyAnim::FALL, LadyState::FALL},
      {+LadyAnim::WALL_JUMP_FLIGHT, +LadyAnim::FALL, LadyState::FALL},
      {+LadyAnim::JUMP_DESCENT, +LadyAnim::FALL, LadyState::FALL},
      {+LadyAnim::RUN_JUMP_DESCENT, +LadyAnim::FALL, LadyState::FALL},
      {+LadyAnim::LONG_JUMP_DESCENT, +LadyAnim::FALL, LadyState::FALL},
      {+LadyAnim::WALL_JUMP, +LadyAnim::WALL_JUMP_FLIGHT, LadyState::JUMP},
      {+LadyAnim::JUMP, +LadyAnim::JUMP_DESCENT, LadyState::JUMP},
      {+LadyAnim::JUMP_FROM_HANG, +LadyAnim::JUMP_DESCENT, LadyState::JUMP},
      {+LadyAnim::LEAP_OFF, +LadyAnim::RUN_JUMP_DESCENT, LadyState::JUMP},
      {+LadyAnim::RUN_JUMP, +LadyAnim::RUN_JUMP_DESCENT, LadyState::JUMP},
      {+LadyAnim::LONG_JUMP, +LadyAnim::LONG_JUMP_DESCENT, LadyState::JUMP},
      {50, +LadyAnim::JUMP_DESCENT, LadyState::JUMP},
  };
  for (const Chain& c : chains) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.In(LadyState::JUMP, c.from);
    Inside(s.lady).onGround = 0;
    Inside(s.lady).moveResult = 0;
    Inside(s.lady).animEnded = 1;
    s.lady->MovementUpdate();
    EXPECT_EQ(Inside(s.lady).state, +c.state) << c.from;
    EXPECT_EQ(s.Animation(), c.to) << c.from;
  }
}

// --- the fall ------------------------------------------------------------------

// A fall stopped outright or blocked vertically (move result 5 or 4) with no
// horizontal speed is shaken loose: each of x and y takes a random -1..1
// times 0.08 m (the test world rolls -1). Under the path's axis lock the
// speed across the locked line moves her nowhere (the lock puts her back on
// it after every move), so it counts as none; the x lock, when set, is the
// one that holds.
TEST(LadyRules, AStuckFallIsShakenLoose) {
  enum Lock { kFree, kLockX, kLockY, kBoth };
  struct Case {
    int32_t moveResult, vx, vy;
    Lock lock;
    int32_t endX, endY;
  };
  const Case cases[] = {
      {4, 0, 0, kFree, -5242, -5242},
      {5, 0, 0, kFree, -5242, -5242},
      {3, 0, 0, kFree, 0, 0},
      {0, 0, 0, kFree, 0, 0},
      {4, 100, 0, kFree, 100, 0},
      {5, 0, -100, kFree, 0, -100},
      {4, 0, 100, kLockY, -5242, -5242},
      {4, 100, 0, kLockY, 100, 0},
      {5, 100, 0, kLockX, -5242, -5242},
      {4, 0, 100, kLockX, 0, 100},
      {4, 0, 100, kBoth, 0, 100},
      {4, 100, 0, kBoth, -5242, -5242},
      {3, 0, 100, kLockY, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.moveResult << " " << c.vx << " " << c.vy << " lock " << c.lock);
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.In(LadyState::FALL, +LadyAnim::FALL);
    Inside(s.lady).previousState = +LadyState::STAND;
    Inside(s.lady).onGround = 0;
    Inside(s.lady).moveResult = c.moveResult;
    Inside(s.lady).velocity[0] = c.vx;
    Inside(s.lady).velocity[1] = c.vy;
    if (c.lock == kLockX || c.lock == kBoth) Inside(s.lady).axisLockX = 0;
    if (c.lock == kLockY || c.lock == kBoth) Inside(s.lady).axisLockY = 0;
    s.lady->MovementUpdate();
    EXPECT_EQ(Inside(s.lady).velocity[0], c.endX);
    EXPECT_EQ(Inside(s.lady).velocity[1], c.endY);
  }
}

// Let down out of her float beside a ledge 1.2 m high (down ends the float
// a metre or less above the floor), her body's box, which starts 0.48 m
// above her feet, comes down on the ledge's edge: she hangs there blocked,
// and the shake must free her. A shake that gave her speed only across her
// path's line (y, locked) left her hanging for good; the next one, along x
// (the test world rolls -1), takes her off the edge onto the floor.
TEST(LadyRules, AFallHungOnALedgesEdgeAcrossHerLineComesLoose) {
  tools::CollisionBlockSpec spec = FlatAt();
  spec.AddBox(0, -4 * M, 0, 2 * M, 4 * M, 78643);  // 1.2 m
  LadyScenario s;
  ASSERT_EQ(s.Load(spec), 0);
  s.In(LadyState::FALL, +LadyAnim::FALL);
  Inside(s.lady).previousState = +LadyState::LEVITATE;
  Inside(s.lady).onGround = 0;
  // 30 cm short of the face: her box reaches 15 cm over the ledge, its
  // bottom just above the top.
  Inside(s.lady).physPos[0] = Inside(s.lady).lastFreePos[0] = -19660;
  Inside(s.lady).physPos[2] = Inside(s.lady).lastFreePos[2] = 78643 - 31457 + 100;
  Inside(s.lady).axisLockY = 0;
  Inside(s.lady).velocity[1] = 5242;  // the shake's earlier draw: across the line only
  int framesInTheFall = 0;
  for (int frame = 0; frame < 100; ++frame) {
    s.Frame(0);
    if (Inside(s.lady).state == +LadyState::FALL) ++framesInTheFall;
  }
  EXPECT_LT(framesInTheFall, 20);
  EXPECT_NE(Inside(s.lady).state, +LadyState::FALL);
  EXPECT_EQ(Inside(s.lady).physPos[2], 0);
  EXPECT_LE(Inside(s.lady).physPos[0], -29491);  // clear of the ledge
  EXPECT_EQ(Inside(s.lady).physPos[1], 0);
}

// --- walls, ledges and bars ----------------------------------------------------

// The wall grab's timer counts down each update; when an animation ends it is
// 78 again while the timer is 21 or more, then 393; at 0 she falls.
TEST(LadyRules, TheWallGrabTurnsToAnimationThreeNinetyThree) {
  tools::CollisionBlockSpec spec = FlatAt();
  spec.AddBox(M, -4 * M, 0, 2 * M, 4 * M, 6 * M, 3);
  struct Case {
    int32_t timer;
    int ended;
    LadyState state;
    int32_t animation;
  };
  const Case cases[] = {
      {22, 1, LadyState::WALL_GRAB, +LadyAnim::WALL_HANG},
      {21, 1, LadyState::WALL_GRAB, +LadyAnim::WALL_HANG_TIRED},
      {2, 1, LadyState::WALL_GRAB, +LadyAnim::WALL_HANG_TIRED},
      {21, 0, LadyState::WALL_GRAB, +LadyAnim::WALL_HANG},
      {1, 1, LadyState::FALL, +LadyAnim::FALL},
      {1, 0, LadyState::FALL, +LadyAnim::FALL},
  };
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    s.In(LadyState::WALL_GRAB, +LadyAnim::WALL_HANG);
    Inside(s.lady).onGround = 0;
    Inside(s.lady).ledgeElement = s.world.collision->FindBoxAtPoint(3 * M / 2, 0, 3 * M);
    ASSERT_NE(Inside(s.lady).ledgeElement, nullptr);
    Inside(s.lady).stateTimer = c.timer;
    Inside(s.lady).animEnded = c.ended;
    s.lady->LedgeUpdate();
    EXPECT_EQ(Inside(s.lady).state, +c.state) << c.timer << " " << c.ended;
    EXPECT_EQ(s.Animation(), c.animation) << c.timer << " " << c.ended;
    EXPECT_EQ(Inside(s.lady).stateTimer, c.timer - 1);
  }
}

// Hanging from a ledge, a side held one quadrant on from her facing shimmies
// at 0.06 m (3932) a frame along that quadrant (animation 28), one quadrant
// back the same with animation 27.
TEST(LadyRules, TheShimmyMovesSixCentimetresAFrame) {
  struct Case {
    int32_t heading;
    int action;
    int32_t vx, animation;
  };
  const Case cases[] = {
      {0, GAME_ACTION_RIGHT, 3932, +LadyAnim::SHIMMY_RIGHT},
      {0, GAME_ACTION_LEFT, -3932, +LadyAnim::SHIMMY_LEFT},
      {2048, GAME_ACTION_RIGHT, 3932, +LadyAnim::SHIMMY_LEFT},
      {2048, GAME_ACTION_LEFT, -3932, +LadyAnim::SHIMMY_RIGHT},
  };
  for (const Case& c : cases) {
    tools::CollisionBlockSpec spec = FlatAt();
    spec.AddBox(-4 * M, M, 0, 4 * M, 2 * M, 5 * M, 6);
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    s.In(LadyState::HANG, +LadyAnim::HANG);
    Inside(*s.lady).heading = Inside(s.lady).targetHeading = c.heading;
    Inside(s.lady).onGround = 0;
    Inside(s.lady).physPos[2] = 5 * M - 186122;
    Inside(s.lady).ledgeElement = s.world.collision->FindBoxAtPoint(0, 3 * M / 2, M);
    ASSERT_NE(Inside(s.lady).ledgeElement, nullptr);
    s.Input(Keys(c.action));
    EXPECT_EQ(Inside(s.lady).state, +LadyState::SHIMMY) << c.heading << " " << c.action;
    EXPECT_EQ(Inside(s.lady).velocity[0], c.vx) << c.heading << " " << c.action;
    EXPECT_EQ(Inside(s.lady).velocity[1], 0);
    EXPECT_EQ(Inside(s.lady).velocity[2], 0);
    EXPECT_EQ(s.Animation(), c.animation) << c.heading << " " << c.action;
  }
}

constexpr int32_t kBarTop = 5 * M;
constexpr int32_t kBarWidth = 6553;

// Hanging below a bar (top code 4) across y, jump intent vaults her over it:
// the point 0.675 m (44236) beyond its far face must be free; she is put
// 0.45 m (29491) beyond that face and jumps with 0.64 m forward and 0.68 m
// up. A wall that takes the 0.675 m point but not the 0.45 m one stops her.
TEST(LadyRules, TheBarVaultPlacesHerBeyondTheBar) {
  struct Case {
    int32_t heading;
    bool wall;
  };
  for (const Case& c : {Case{1024, false}, Case{1024, true}, Case{3072, false}}) {
    tools::CollisionBlockSpec spec = FlatAt();
    spec.AddBox(0, -4 * M, kBarTop - 6553, kBarWidth, 4 * M, kBarTop, 4);
    if (c.wall) spec.AddBox(kBarWidth + 60000, -4 * M, 0, kBarWidth + 3 * M, 4 * M, 6 * M);
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    s.In(LadyState::HANG, +LadyAnim::HANG);
    Inside(*s.lady).heading = Inside(s.lady).targetHeading = c.heading;
    const int32_t x0 = c.heading == 1024 ? -29491 - 5242 : kBarWidth + 29491 + 5242;
    Inside(s.lady).physPos[0] = x0;
    Inside(s.lady).physPos[2] = kBarTop - 186122;
    Inside(s.lady).onGround = 0;
    Inside(s.lady).ledgeElement = s.world.collision->FindBoxAtPoint(kBarWidth / 2, 0, kBarTop - 100);
    ASSERT_NE(Inside(s.lady).ledgeElement, nullptr);
    s.Input(Keys(GAME_ACTION_UP));
    EXPECT_EQ(Inside(s.lady).jumpKeyLock, 1);
    if (c.wall) {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::HANG);
      EXPECT_EQ(Inside(s.lady).physPos[0], x0);
      EXPECT_EQ(Inside(s.lady).velocity[0], 0);
      continue;
    }
    const int32_t sign = c.heading == 1024 ? 1 : -1;
    EXPECT_EQ(Inside(s.lady).state, +LadyState::JUMP) << c.heading;
    EXPECT_EQ(s.Animation(), +LadyAnim::JUMP_FROM_HANG);
    EXPECT_EQ(Inside(s.lady).physPos[0], c.heading == 1024 ? kBarWidth + 29491 : -29491) << c.heading;
    EXPECT_EQ(Inside(s.lady).physPos[2], kBarTop - 186122);
    EXPECT_EQ(Inside(s.lady).velocity[0], sign * 41943);
    EXPECT_EQ(Inside(s.lady).velocity[2], 44564);
    EXPECT_EQ(Inside(s.lady).ledgeElement, nullptr);
    EXPECT_EQ(Inside(s.lady).onGround, 0);
    EXPECT_EQ(Inside(s.lady).fallStartZ, kBarTop - 186122);
  }
}

// --- the prop grip -------------------------------------------------------------

// Jumping up to a ledge prop of kind 2 or a device of kind 16 she takes hold
// of its grip (HOLD_PROP) and the hero is called to climb to her; the other
// props with a ledge are only set going.
TEST(LadyRules, SheHoldsTheGripOfALedgeOrADeviceProp) {
  struct Case {
    uint32_t kind;
    bool holds;
  };
  for (const Case& c : {Case{PROP_LEDGE, true}, Case{PROP_DEVICE, true}, Case{PROP_TIMED_TRAP, false},
                        Case{PROP_TRIGGERED, false}}) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt(), 2), 0);
    CActorPlayer hero(&s.world);
    ASSERT_TRUE(s.AddHero(hero));
    Inside(hero).bodyHeading = 1024;
    s.world.owned.push_back(std::make_unique<CProp>(&s.world));
    CProp* grip = static_cast<CProp*>(s.world.owned.back().get());
    Inside(*grip).kind = c.kind;
    Inside(*grip).z = 290;
    Inside(*grip).heading = 1024;
    s.world.lists[LIST_PROPS].push_back(grip);
    s.In(LadyState::JUMP, +LadyAnim::JUMP);
    Inside(s.lady).physPos[2] = 2 * M;
    Inside(s.lady).velocity[0] = 1000;
    EXPECT_EQ(s.lady->CatchPropGrip(), 1) << c.kind;
    EXPECT_EQ(Inside(s.lady).interactionProp, grip);
    EXPECT_EQ(Inside(s.lady).state, c.holds ? +LadyState::HOLD_PROP : +LadyState::JUMP) << c.kind;
    EXPECT_EQ(Inside(s.lady).velocity[0], c.holds ? 0 : 1000) << c.kind;
    EXPECT_EQ(Inside(hero).state, c.holds ? 40 : 0) << c.kind;
    s.world.lists[LIST_HERO].clear();
  }
}

// --- path zones and arcs -------------------------------------------------------

// A current zone at the origin whose second point lies at (0, 1000), so that
// the zone's direction s is 0; her first and third points make a right turn.
struct BandScene {
  explicit BandScene(LadyScenario& s) : zone(s, {0, 1000}, {0, -500}, {500, -500}) {
    LevelRecord* r = s.world.records.data();
    Inside(s.lady).pathRecords[0] = &r[0];
    Inside(s.lady).pathRecords[1] = &r[2];
    Inside(s.lady).pathRecords[2] = &r[1];
    Inside(s.lady).pathRecords[3] = &r[3];
    Inside(s.lady).zoneLeft = 0;
    Inside(s.lady).onArc = 1;
  }
  ZoneScene zone;
};

// In a zone she turns away from the path when her direction (path heading +
// side direction) differs from the zone's by more than 340 and less than
// 3756: the arc is left, the axis locked, and the input turns to the reverse
// of the zone's direction.
TEST(LadyRules, ThePathZonesTurnedAwayBand) {
  struct Case {
    int32_t direction;
    bool turned;
  };
  for (const Case& c : {Case{0, false}, Case{340, false}, Case{341, true}, Case{2048, true}, Case{3755, true},
                        Case{3756, false}}) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    BandScene scene(s);
    Inside(s.lady).sideDirection = 1024;
    Inside(s.lady).pathHeading = (c.direction - 1024) & 4095;
    int32_t desired = c.direction;
    s.lady->FollowPathZones(&desired);
    if (c.turned) {
      EXPECT_EQ(Inside(s.lady).onArc, 0) << c.direction;
      EXPECT_EQ(desired, 2048) << c.direction;
      EXPECT_EQ(Inside(s.lady).pathHeading, 1024) << c.direction;
      // With the side direction she now runs along y: x is locked at hers.
      EXPECT_EQ(Inside(s.lady).axisLockX, 0) << c.direction;
      EXPECT_EQ(Inside(s.lady).axisLockY, kLadyNoLock);
      EXPECT_EQ(Inside(s.lady).arcRadius, -1);
    } else {
      EXPECT_EQ(Inside(s.lady).onArc, 1) << c.direction;
      EXPECT_EQ(desired, c.direction);
      EXPECT_EQ(Inside(s.lady).axisLockX, kLadyNoLock);
      EXPECT_EQ(Inside(s.lady).axisLockY, kLadyNoLock);
    }
  }
}

// On an arc centred at the origin, standing still at (0, -1000) (θ = 0): with
// side direction 1024 the tangent θ - 1024 is taken when |θ - c| is below 341
// or above 3755 (c = camera heading - 2048), else θ + 1024; side direction
// 3072 swaps the two. The path heading keeps the side's meaning.
TEST(LadyRules, TheArcTangentByTheCamera) {
  struct Case {
    int32_t side, d;
    int32_t desired;
  };
  const Case cases[] = {
      {1024, 0, 3072},   {1024, 340, 3072}, {1024, 341, 1024},  {1024, 3755, 1024}, {1024, 3756, 3072},
      {3072, 340, 1024}, {3072, 341, 3072}, {3072, 3755, 3072}, {3072, 3756, 1024},
  };
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    Inside(s.lady).onArc = 1;
    Inside(s.lady).arcRadius = 1000;
    Inside(s.lady).arcCentre[0] = Inside(s.lady).arcCentre[1] = 0;
    Inside(s.lady).physPos[1] = LevelToFixed(-1000);
    Inside(s.lady).sideDirection = c.side;
    s.world.cameraHeading = (c.d + 2048) & 4095;
    int32_t desired = 77;
    s.lady->SteerAlongArc(&desired);
    EXPECT_EQ(desired, c.desired) << c.side << " " << c.d;
    EXPECT_EQ(Inside(s.lady).pathHeading, (c.desired - c.side) & 4095) << c.side << " " << c.d;
  }
}

// The snap keeps her on the circle through the arc's first point: that
// point's offset from the centre, turned to her own direction from it.
TEST(LadyRules, TheSnapHoldsHerOnTheArcThroughTheFirstPoint) {
  struct Case {
    int32_t x, y;
    int32_t endX, endY;
  };
  const Case cases[] = {
      {0, 500, 0, 1000}, {-300, 0, -1000, 0}, {0, -2000, 0, -1000}, {1000, 0, 1000, 0}, {300, 300, 707, 707},
  };
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.world.SetNodes({{}, {}});
    s.world.records[1].x = 1000;  // the first point
    Inside(s.lady).pathRecords[1] = &s.world.records[1];
    Inside(s.lady).onArc = 1;
    Inside(s.lady).arcRadius = 1000;
    Inside(s.lady).arcCentre[0] = Inside(s.lady).arcCentre[1] = 0;
    Inside(s.lady).physPos[0] = LevelToFixed(c.x);
    Inside(s.lady).physPos[1] = LevelToFixed(c.y);
    s.lady->SnapToArc();
    // The angle table answers in steps of 2 units (about 3 cm at 10 m).
    EXPECT_NEAR(s.lady->X(), c.endX, 3) << c.x << ", " << c.y;
    EXPECT_NEAR(s.lady->Y(), c.endY, 3) << c.x << ", " << c.y;
    EXPECT_EQ(Inside(s.lady).physPos[0], LevelToFixed(s.lady->X()));
    EXPECT_EQ(Inside(s.lady).physPos[1], LevelToFixed(s.lady->Y()));
  }
}

}  // namespace
}  // namespace lady_test
