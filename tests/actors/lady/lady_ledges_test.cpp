// The Lady on bars, ledges and walls.
#include <gtest/gtest.h>

#include "tests/actors/lady/lady_fixture.h"
#include "tests/support/character_test_access.h"

namespace lady_test {
namespace {

constexpr int32_t kTop = 5 * M;
// The top code of a ledge that can be hung from.
constexpr uint8_t kLedgeTop = 6;

// A bar across y at height kTop, the given width along x, hanging her below
// it facing +x.
void HangFromBar(LadyScenario& s, int32_t width) {
  s.In(LadyState::HANG, +LadyAnim::HANG);
  Inside(*s.lady).heading = Inside(s.lady).targetHeading = 1024;
  Inside(s.lady).physPos[0] = -29491 - 5242;
  Inside(s.lady).physPos[2] = kTop - 186122;
  Inside(s.lady).onGround = 0;
  CollisionBox* bar = s.world.collision->FindBoxAtPoint(width / 2, 0, kTop - 100);
  ASSERT_NE(bar, nullptr);
  Inside(s.lady).ledgeElement = bar;
}

tools::CollisionBlockSpec BarScene(int32_t width) {
  tools::CollisionBlockSpec spec = FlatAt();
  spec.AddBox(0, -4 * M, kTop - 6553, width, 4 * M, kTop, 4);
  return spec;
}

// A bar thinner than 0.18 m is held but not climbed onto; a wider one is.
TEST(LadyBar, AThinBarIsHeldButNotClimbed) {
  for (const auto& [width, climbs] : {std::pair{11795, false}, std::pair{11796, true}}) {
    LadyScenario s;
    ASSERT_EQ(s.Load(BarScene(width)), 0);
    HangFromBar(s, width);
    const int32_t z = Inside(s.lady).physPos[2];
    s.Input(Keys(GAME_ACTION_RIGHT), Keys(GAME_ACTION_RIGHT));
    if (climbs) {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::CLIMB_UP);
      EXPECT_EQ(s.Animation(), +LadyAnim::CLIMB_UP_SIDE);
      EXPECT_EQ(Inside(s.lady).physPos[2], z + 117964);
      EXPECT_EQ(s.lady->Heading(), 0);  // (quadrant 1 + 3) x 1024
    } else {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::HANG);
      EXPECT_EQ(Inside(s.lady).physPos[2], z);
    }
  }
}

TEST(LadyBar, TheCatchOfAThinBarHangsHer) {
  LadyScenario s;
  ASSERT_EQ(s.Load(BarScene(6553)), 0);
  // Rising in a jump with the bar just ahead at head height.
  s.In(LadyState::JUMP, +LadyAnim::JUMP);
  Inside(*s.lady).heading = Inside(s.lady).targetHeading = 1024;
  Inside(s.lady).physPos[0] = -29491 - 6553;
  Inside(s.lady).physPos[2] = kTop - 2 * M;
  Inside(s.lady).onGround = 0;
  ASSERT_EQ(s.lady->CatchLedgeHigh(), 1);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::HANG);
  EXPECT_EQ(Inside(s.lady).physPos[2], kTop - 186122);
  EXPECT_EQ(Inside(s.lady).physPos[0], -29491);
  EXPECT_EQ(s.Animation(), +LadyAnim::HANG);
}

// She stepped 0.1 m off the edge of a platform toward +x: the edge behind
// her is caught only when she reverses or when the drop is 8 m or more.
TEST(LadyLedge, TheEdgeBehindIsCaughtOnlyWhenReversingOrHigh) {
  struct Case {
    int32_t floorBelow;
    uint8_t reverse;
    bool caught;
  };
  const Case cases[] = {{-3 * M, 0, false}, {-3 * M, 1, true}, {-9 * M, 0, false}, {-9 * M, 1, true}};
  for (const Case& c : cases) {
    tools::CollisionBlockSpec spec = FlatAt(c.floorBelow);
    spec.AddBox(-10 * M, -4 * M, -M, 0, 4 * M, 0, kLedgeTop);
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    s.In(LadyState::LAND, +LadyAnim::LAND);
    Inside(*s.lady).heading = 1024;
    Inside(s.lady).physPos[0] = 6553;
    Inside(s.lady).floorHeight = c.floorBelow;
    Inside(s.lady).onGround = 0;
    Inside(s.lady).reverse = c.reverse;
    EXPECT_EQ(s.lady->CatchEdgeBehind(), c.caught ? 1 : 0) << c.floorBelow;
    EXPECT_EQ(Inside(s.lady).reverse, 0);
    if (c.caught) {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::HANG_TURN);
      EXPECT_EQ(s.lady->Heading(), 3072);
      EXPECT_EQ(Inside(s.lady).physPos[0], -18350);
      EXPECT_EQ(Inside(s.lady).physPos[2], 0);
    }
  }
}

// Without the reverse flag only a drop of 8 m or more is caught.
TEST(LadyLedge, ADropOf8mIsCaughtWithoutReversing) {
  for (const auto& [floor, caught] : {std::pair{-524287, 0}, std::pair{-8 * M, 1}}) {
    tools::CollisionBlockSpec spec = FlatAt(floor);
    spec.AddBox(-10 * M, -4 * M, -M, 0, 4 * M, 0, kLedgeTop);
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    s.In(LadyState::LAND, +LadyAnim::LAND);
    Inside(s.lady).physPos[0] = 6553;
    Inside(s.lady).floorHeight = floor;
    EXPECT_EQ(s.lady->CatchLedgeBelow(3072, -1, 0, 54066), caught) << floor;
    EXPECT_EQ(Inside(s.lady).state, caught ? +LadyState::HANG_TURN : +LadyState::LAND);
  }
}

// The hang turn ends hanging 2.84 m lower; a ledge climb ends standing on the
// top, a catch ends hanging.
TEST(LadyLedge, HangTurnClimbAndCatchEnd) {
  tools::CollisionBlockSpec spec = FlatAt(-9 * M);
  spec.AddBox(-10 * M, -4 * M, -M, 0, 4 * M, 0, kLedgeTop);
  LadyScenario s;
  ASSERT_EQ(s.Load(spec, 2), 0);
  s.In(LadyState::LAND, +LadyAnim::LAND);
  Inside(s.lady).physPos[0] = 6553;
  Inside(s.lady).floorHeight = -9 * M;
  ASSERT_EQ(s.lady->CatchLedgeBelow(3072, -1, 0, 54066), 1);
  for (int i = 0; i < 10 && Inside(s.lady).state == +LadyState::HANG_TURN; ++i) s.lady->Update();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::HANG);
  EXPECT_EQ(Inside(s.lady).physPos[0], -18350 + 23592);
  EXPECT_EQ(Inside(s.lady).physPos[2], -186122);
  // Pressing toward the ledge climbs it: 0.52 m on and 2.84 m up.
  s.Input(Keys(GAME_ACTION_LEFT), Keys(GAME_ACTION_LEFT));
  EXPECT_EQ(Inside(s.lady).state, +LadyState::CLIMB_UP);
  for (int i = 0; i < 10 && Inside(s.lady).state == +LadyState::CLIMB_UP; ++i) s.lady->Update();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::STAND);
  EXPECT_EQ(Inside(s.lady).physPos[0], -18350 + 23592 - 34078);
  EXPECT_EQ(Inside(s.lady).physPos[2], 0);

  // A caught ledge (state 14) hangs her at the end of its animation.
  s.In(LadyState::CATCH_LEDGE, +LadyAnim::CATCH_LEDGE);
  CollisionBox* box = s.world.collision->FindBoxAtPoint(-M, 0, -M / 2);
  ASSERT_NE(box, nullptr);
  Inside(s.lady).ledgeElement = box;
  for (int i = 0; i < 10 && Inside(s.lady).state == +LadyState::CATCH_LEDGE; ++i) s.lady->Update();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::HANG);
  EXPECT_EQ(Inside(s.lady).physPos[2], -186122);
}

// The wall climb ends in the slide once she is above the climb target.
TEST(LadyWall, TheClimbStops2mUp) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  CollisionBox wall = {};
  s.In(LadyState::WALL_GRAB, +LadyAnim::WALL_HANG);
  Inside(s.lady).ledgeElement = &wall;
  Inside(s.lady).physPos[2] = M;
  s.Input(Keys(GAME_ACTION_RIGHT), Keys(GAME_ACTION_RIGHT));
  ASSERT_EQ(Inside(s.lady).state, +LadyState::WALL_CLIMB);
  EXPECT_EQ(Inside(s.lady).climbTarget, 3 * M);
  EXPECT_EQ(s.Animation(), +LadyAnim::WALL_CLIMB);
  for (const auto& [z, climbing] : {std::pair{3 * M, true}, std::pair{3 * M + 1, false}}) {
    s.In(LadyState::WALL_CLIMB, +LadyAnim::WALL_CLIMB);
    Inside(s.lady).physPos[2] = z;
    Inside(s.lady).moveResult = 0;
    s.lady->LedgeUpdate();
    EXPECT_EQ(Inside(s.lady).state, climbing ? +LadyState::WALL_CLIMB : +LadyState::WALL_SLIDE) << z;
  }
  // A blocked move ends it earlier.
  s.In(LadyState::WALL_CLIMB, +LadyAnim::WALL_CLIMB);
  Inside(s.lady).physPos[2] = 2 * M;
  Inside(s.lady).moveResult = 4;
  s.lady->LedgeUpdate();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::WALL_SLIDE);
  EXPECT_EQ(Inside(s.lady).stateTimer, 20);
}

// The back jump off a wall needs the scripts' switch.
TEST(LadyWall, NoBackJumpWithTheSwitchClear) {
  for (bool allowed : {false, true}) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    CollisionBox wall = {};
    s.world.wallJumps = allowed;
    s.In(LadyState::WALL_GRAB, +LadyAnim::WALL_HANG);
    Inside(s.lady).ledgeElement = &wall;
    Inside(s.lady).physPos[2] = 2 * M;
    s.Input(Keys(GAME_ACTION_UP));
    if (allowed) {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::JUMP);
      EXPECT_EQ(s.lady->Heading(), 3072);
      EXPECT_EQ(Inside(s.lady).velocity[0], -39320);
      EXPECT_EQ(Inside(s.lady).velocity[2], 60292);
      EXPECT_EQ(Inside(s.lady).jumpKeyLock, 1);
      EXPECT_EQ(Inside(s.lady).ledgeElement, nullptr);
    } else {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::WALL_GRAB);
      EXPECT_EQ(s.lady->Heading(), 1024);
    }
  }
}

// A run into a wall whose face has code 8 ends hugging it, just clear of it.
TEST(LadyWall, ARunIntoAHuggableWallHugsIt) {
  tools::CollisionBlockSpec spec = FlatAt();
  tools::CollisionBoxSpec& wall = spec.AddBox(M, -2 * M, 0, 2 * M, 2 * M, 3 * M);
  wall.codes[2] = 8;
  LadyScenario s;
  ASSERT_EQ(s.Load(spec), 0);
  for (int i = 0; i < 12 && Inside(s.lady).state != +LadyState::WALL_HUG; ++i)
    s.Frame(Keys(GAME_ACTION_RIGHT));
  EXPECT_EQ(Inside(s.lady).state, +LadyState::WALL_HUG);
  EXPECT_EQ(s.Animation(), +LadyAnim::WALL_HUG);
  EXPECT_EQ(Inside(s.lady).physPos[0], M - 29492);
  EXPECT_EQ(s.lady->Heading(), 1024);
}

// Hugging a wall (face code 8) she faces along +x, with the path turned so
// that RIGHT leads along +y: the leap of 1.28 m needs the wall to go on.
TEST(LadyWall, AHugLeapNeedsTheWallToGoOn) {
  for (const auto& [wallEnd, leaps] : {std::pair{M / 2, false}, std::pair{3 * M, true}}) {
    tools::CollisionBlockSpec spec = FlatAt();
    tools::CollisionBoxSpec& wall = spec.AddBox(0, -M / 2, 0, M / 2, wallEnd, 3 * M);
    wall.codes[2] = 8;
    LadyScenario s;
    ASSERT_EQ(s.Load(spec), 0);
    s.In(LadyState::WALL_HUG, +LadyAnim::WALL_HUG);
    Inside(s.lady).physPos[0] = -29492;  // just clear of the face
    Inside(s.lady).pathHeading = 1024;
    s.Input(Keys(GAME_ACTION_RIGHT) | Keys(GAME_ACTION_UP));
    if (leaps) {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::WALL_LEAP);
      EXPECT_EQ(s.Animation(), +LadyAnim::WALL_LEAP_RIGHT);
      EXPECT_EQ(Inside(s.lady).velocity[0], 0);
      EXPECT_EQ(Inside(s.lady).velocity[1], 83886);
    } else {
      EXPECT_EQ(Inside(s.lady).state, +LadyState::WALL_HUG);
      EXPECT_EQ(s.Animation(), +LadyAnim::WALL_HUG);
      EXPECT_EQ(Inside(s.lady).velocity[1], 0);
    }
    EXPECT_EQ(Inside(s.lady).physPos[1], 0);
    EXPECT_EQ(Inside(s.lady).jumpKeyLock, 1);
  }
}

}  // namespace
}  // namespace lady_test
