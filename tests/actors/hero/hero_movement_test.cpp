// The hero's collision move and environment tests on small collision blocks
// built from bytes: a floor, walls, a step and a ceiling.
#include <gtest/gtest.h>

#include <memory>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tools/character_model_writer.h"
#include "tools/collision_writer.h"
#include "world/objects/prop.h"

namespace {

using hero_test::Box;
using hero_test::Floor;
using hero_test::HeroWorld;
using hero_test::M;
using tools::CollisionBlockSpec;

class MoveTest : public ::testing::Test {
 protected:
  void Load(CollisionBlockSpec spec) {
    spec.SortAsStored();
    ASSERT_EQ(world.LoadCollision(spec), 0);
    hero = std::make_unique<CActorPlayer>(&world);
    ASSERT_EQ(hero->Reset(0), 0);
    Inside(hero).physPos[0] = 0;
    Inside(hero).physPos[1] = 0;
    Inside(hero).physPos[2] = 0;
  }
  // One step by v from where the hero stands.
  int Step(int32_t vx, int32_t vy, int32_t vz) {
    v[0] = vx;
    v[1] = vy;
    v[2] = vz;
    for (int i = 0; i < 3; ++i) p[i] = Inside(hero).physPos[i] + v[i];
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
  EXPECT_EQ(Inside(hero).blockAxis, BLOCK_FREE);
  EXPECT_EQ(Inside(hero).physPos[0], 255);
  EXPECT_EQ(Inside(hero).velocity[0], 255);  // kept
  EXPECT_EQ(Inside(hero).floorKind, kHitTriangle);
  EXPECT_EQ(Inside(hero).floorZ, 0);
  // From 255, another 1/256 m crosses into the next step: the box now counts.
  EXPECT_EQ(Step(1, 0, 0), 1);
  EXPECT_EQ(Inside(hero).blockAxis, BLOCK_STOPPED);
}

TEST_F(MoveTest, FreeMoveOnTheFloor) {
  Load(Floor());
  EXPECT_EQ(Step(M / 10, -M / 20, 0), 0);
  EXPECT_EQ(Inside(hero).physPos[0], M / 10);
  EXPECT_EQ(Inside(hero).physPos[1], -M / 20);
  EXPECT_EQ(Inside(hero).blockAxis, BLOCK_FREE);
  EXPECT_EQ(Inside(hero).velocity[0], M / 10);
}

TEST_F(MoveTest, StepUpWithinTheSnapAndNotAbove) {
  CollisionBlockSpec spec = Floor();
  Box(spec, M / 2, 3 * M, -M, M, 0, 19660);    // 0.3 m high: stepped onto
  Box(spec, -3 * M, -M / 2, -M, M, 0, M / 2);  // 0.5 m high: a wall
  Load(spec);
  Inside(hero).physPos[0] = M * 4 / 10;
  EXPECT_EQ(Step(M * 2 / 10, 0, 0), 0);
  EXPECT_EQ(Inside(hero).blockAxis, BLOCK_FREE);
  EXPECT_EQ(Inside(hero).physPos[2], 19660);
  EXPECT_EQ(Inside(hero).floorKind, kHitBox);
  EXPECT_EQ(Inside(hero).velocity[2], 0);

  Inside(hero).physPos[0] = 0;
  Inside(hero).physPos[2] = 0;
  EXPECT_EQ(Step(-M / 10, 0, 0), 0);
  EXPECT_EQ(Inside(hero).blockAxis, BLOCK_X_KEPT);
  EXPECT_EQ(Inside(hero).physPos[0], 0);
  EXPECT_EQ(Inside(hero).physPos[2], 0);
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
    if (c.answer == BLOCK_Z_KEPT) Inside(hero).physPos[2] = M / 10;  // in the air
    const int32_t start[3] = {Inside(hero).physPos[0], Inside(hero).physPos[1], Inside(hero).physPos[2]};
    EXPECT_EQ(Step(c.v[0], c.v[1], c.v[2]), 0) << c.name;
    EXPECT_EQ(Inside(hero).blockAxis, c.answer) << c.name;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Inside(hero).velocity[i], c.kept[i] ? 0 : c.v[i]) << c.name << " " << i;
      EXPECT_EQ(Inside(hero).physPos[i], c.kept[i] ? start[i] : start[i] + c.v[i]) << c.name << " " << i;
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
  Inside(hero).state = +PlayerState::STEP_UP;  // no corner probes
  Inside(hero).physPos[1] = M / 10;
  EXPECT_EQ(Step(M * 6 / 10, M * 4 / 10, 0), 0);
  EXPECT_EQ(Inside(hero).blockAxis, BLOCK_Y_KEPT);
  EXPECT_EQ(Inside(hero).physPos[0], M * 6 / 10);
  EXPECT_EQ(Inside(hero).physPos[1], (M / 10 + M / 10 + M * 4 / 10) / 2);
  EXPECT_EQ(Inside(hero).velocity[1], 0);
  EXPECT_EQ(Inside(hero).velocity[0], M * 6 / 10);
}

TEST_F(MoveTest, BoxedInStopsAndKeepsThePlace) {
  CollisionBlockSpec spec = Floor();
  Box(spec, -3 * M, 3 * M, -3 * M, 3 * M, M / 2, 3 * M);  // the hero is inside already
  Load(spec);
  Inside(hero).velocity[0] = 99;
  EXPECT_EQ(Step(M / 10, M / 10, 0), 1);
  EXPECT_EQ(Inside(hero).blockAxis, BLOCK_STOPPED);
  EXPECT_EQ(Inside(hero).physPos[0], 0);
  EXPECT_EQ(Inside(hero).physPos[1], 0);
  EXPECT_EQ(Inside(hero).velocity[0], 0);
  EXPECT_EQ(Inside(hero).floorKind, 0);  // the floor result is not stored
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
    Inside(hero).state = +PlayerState::STAND;
    Inside(hero).bodyHeading = 1024;
    Inside(hero).inFloorTrap = c.trap;
    EXPECT_EQ(Step(M * 6 / 10, c.startVy, 0), 0);
    EXPECT_EQ(Inside(hero).velocity[1], c.vy) << c.code << "/" << c.startVy;
    EXPECT_EQ(Inside(hero).blockAxis, BLOCK_X_KEPT);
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
      ASSERT_NE(Inside(hero).ridingBox, nullptr);
      EXPECT_EQ(Inside(hero).ridingBoxPos[0], M / 2);
      EXPECT_EQ(Inside(hero).ridingBoxPos[1], -M);
    } else {
      EXPECT_EQ(Inside(hero).ridingBox, nullptr);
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
    Inside(hero).physPos[2] = M;  // on top of the box, which the test names only
    const int32_t box[6] = {0, c.length, 0, M, 0, M};
    EXPECT_EQ(hero->TestLandingBeyondBox(box, c.sx, c.sy), c.expected)
        << c.length << " " << c.wall << " " << c.sx << "," << c.sy;
  }
}

TEST_F(MoveTest, FallStartsTwentyOneCentimetresAboveTheFloor) {
  Load(Floor());
  world.floor = 0;
  for (int32_t height : {20, 21}) {
    Inside(*hero).z = height;
    Inside(hero).state = +PlayerState::RUN;
    Inside(hero).physPos[2] = height * M / 100;
    const int expected = height == 21 ? 1 : 0;
    EXPECT_EQ(hero->StartFallIfAboveFloor(-1), expected) << height;
    EXPECT_EQ(world.floorProbeZ, height + 180);
    if (expected) {
      EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
      EXPECT_EQ(Inside(hero).previousState, +PlayerState::RUN);
      EXPECT_EQ(Inside(hero).velocity[2], -20971);
      EXPECT_EQ(Inside(hero).fallStartZ, Inside(hero).physPos[2]);
    } else {
      EXPECT_EQ(Inside(hero).state, +PlayerState::RUN);
    }
  }
  Inside(hero).state = +PlayerState::FINISHER_LEAP;  // the finisher leap never falls here
  Inside(*hero).z = 500;
  EXPECT_EQ(hero->StartFallIfAboveFloor(-1), 0);
}

TEST_F(MoveTest, SmallPredicates) {
  Load(Floor());
  EXPECT_EQ(CActorPlayer::IsVulnerableAnimation(+HeroAnim::COLLAPSE), 1);
  EXPECT_EQ(CActorPlayer::IsVulnerableAnimation(+HeroAnim::HELD_BY_GRABBER), 1);
  EXPECT_EQ(CActorPlayer::IsVulnerableAnimation(+HeroAnim::IDLE_TIRED), 0);
  Inside(hero).state = +PlayerState::DEAD;
  EXPECT_EQ(hero->IsDead(), 1);
  Inside(hero).state = 120;
  EXPECT_EQ(hero->IsDead(), 0);
  for (int32_t s : {0, 4, 6, 12, 17, 42, 53, 140}) {
    Inside(hero).state = s;
    EXPECT_EQ(hero->CanBePushedOut(), 1) << s;
  }
  for (int32_t s : {5, 13, 54, 141}) {
    Inside(hero).state = s;
    EXPECT_EQ(hero->CanBePushedOut(), 0) << s;
  }
  hero->SetActionMode(2, 1);
  EXPECT_EQ(Inside(hero).actionMode, 2);
  hero->SetActionMode(2, 0);
  EXPECT_EQ(Inside(hero).actionMode, 5);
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
  EXPECT_EQ(Inside(hero).state, +PlayerState::DEAD);
  EXPECT_EQ(Inside(hero).stateTimer, 100);
  EXPECT_EQ(world.deathTime, 1234u);
}

// A ledge box from x 1 to 3 m whose top (2 m) has the given code.
CollisionBlockSpec Ledge(uint8_t top) {
  CollisionBlockSpec spec = Floor();
  Box(spec, M, 3 * M, -2 * M, 2 * M, 0, 2 * M).codes[0] = top;
  return spec;
}

TEST_F(MoveTest, LedgeFoundFacingTheHeroWithRoomToHang) {
  Load(Ledge(4));
  BoxContact contact = {};
  const int32_t point[3] = {M / 2, 0, M / 2};
  EXPECT_EQ(hero->FindLedge(point, 1, 0, &contact), 1);
  EXPECT_EQ(contact.x, M);
  EXPECT_EQ(contact.z, 2 * M);
  EXPECT_EQ(contact.normalX, -M);
  ASSERT_NE(Inside(hero).contactBox, nullptr);
  // Looking the other way there is no edge facing the hero.
  EXPECT_EQ(hero->FindLedge(point, -1, 0, &contact), 0);
  // The side of the box without its top in reach: a contact, but no top edge.
  const int32_t low[3] = {M / 2, 0, -M};
  EXPECT_EQ(hero->FindLedge(low, 1, 0, &contact), 0);
  EXPECT_NE(Inside(hero).contactBox, nullptr);
  // Far above: nothing in the query box.
  const int32_t high[3] = {M / 2, 0, 5 * M};
  EXPECT_EQ(hero->FindLedge(high, 1, 0, &contact), 0);
  EXPECT_EQ(Inside(hero).contactBox, nullptr);
}

TEST_F(MoveTest, LedgeWithoutRoomToHangIsRefused) {
  CollisionBlockSpec spec = Ledge(4);
  Box(spec, 0, M / 4, -M, M, M, M * 3 / 2);  // a block where the body would hang
  Load(spec);
  BoxContact contact = {};
  const int32_t point[3] = {M / 2, 0, M / 2};
  EXPECT_EQ(hero->FindLedge(point, 1, 0, &contact), 0);
  EXPECT_NE(Inside(hero).contactBox, nullptr);  // the edge was seen
}

TEST_F(MoveTest, ClimbOntoALedgeNeedsRoomBeyondIt) {
  Load(Ledge(4));
  BoxContact contact = {};
  const int32_t point[3] = {M / 2, 0, M / 2};
  // Beyond the edge at (1.55, 0, 2.0) the hero's box stands on the top.
  EXPECT_EQ(hero->CanClimbOntoLedge(point, 1, 0, &contact), 1);
  CollisionBlockSpec roofed = Ledge(4);
  Box(roofed, M, 3 * M, -2 * M, 2 * M, 3 * M, 4 * M);  // a roof 1 m above the top
  Load(roofed);
  EXPECT_EQ(hero->CanClimbOntoLedge(point, 1, 0, &contact), 0);
}

TEST_F(MoveTest, LedgeCatchWhileFalling) {
  struct Case {
    uint8_t top;
    int32_t floorBelow;  // the hero's height over floorZ
    uint8_t opposite;
    int expected;
  };
  const Case cases[] = {
      {4, 0, 0, 1},      // an open top is caught from any height
      {6, 7 * M, 0, 0},  // less than 8 m below
      {6, 8 * M, 0, 1},  // 8 m or more
      {6, 7 * M, 1, 1},  // or the player pushes against the facing
  };
  for (const Case& c : cases) {
    Load(Ledge(c.top));
    Inside(hero).physPos[0] = M * 6 / 10;
    Inside(hero).physPos[2] = M * 19 / 10;
    Inside(hero).floorZ = Inside(hero).physPos[2] - c.floorBelow;
    Inside(hero).inputOpposite = c.opposite;
    Inside(hero).velocity[2] = -M / 10;
    Inside(hero).bodyHeading = 0;
    EXPECT_EQ(hero->GrabLedgeAt(1024, 1, 0, 0), c.expected) << int(c.top) << " " << c.floorBelow;
    if (!c.expected) {
      EXPECT_EQ(Inside(hero).physPos[0], M * 6 / 10);
      continue;
    }
    EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_LOWER);
    EXPECT_EQ(Inside(hero).physPos[0], M + 18350);
    EXPECT_EQ(Inside(hero).physPos[2], 2 * M);
    EXPECT_EQ(Inside(hero).velocity[2], 0);
    ASSERT_NE(Inside(hero).ridingBox, nullptr);
    EXPECT_EQ(Inside(hero).ridingBoxPos[0], M);
    // Only a closed top turns the hero to the ledge.
    EXPECT_EQ(Inside(hero).bodyHeading, c.top == 4 ? 0 : 1024);
  }
}

TEST_F(MoveTest, TheLastSpecialShotEndsTheShotMode) {
  Load(Floor());
  for (int i = 0; i < 8; ++i) Inside(*world.Add(LIST_PROPS, 0, 0, 0)).flags = 0;
  world.propPools[4] = 2;
  Inside(hero).bodyHeading = 1024;
  Inside(hero).actionMode = ACTION_SPECIAL_SHOT;
  Inside(hero).shotCount = 2;
  Inside(hero).specialShotPending = 1;
  hero->FireSpecialShot();
  EXPECT_EQ(Inside(hero).shotCount, 1);
  EXPECT_EQ(Inside(hero).actionMode, ACTION_SPECIAL_SHOT);
  EXPECT_EQ(Inside(hero).specialShotPending, 0);
  EXPECT_EQ(world.launched, world.lists[LIST_PROPS][2]);
  EXPECT_EQ(world.launched->Heading(), 1024);  // straight ahead without a target
  hero->FireSpecialShot();
  EXPECT_EQ(Inside(hero).shotCount, 0);
  EXPECT_EQ(Inside(hero).actionMode, ACTION_NONE);
  EXPECT_EQ(world.stimuli, (std::vector<int32_t>{4, 4}));
}

// Held up in a fall over a gap, he is set on the nearest free place ahead of
// him, or else behind him: a wall on one side of the gap never keeps him
// hanging there, whichever way he faces. Heading 0 faces -y, 2048 +y; a step
// is 0.16 m (10485), and the first free step wins.
TEST_F(MoveTest, HeldUpInAFallHeStepsOffAheadOrElseBehind) {
  constexpr int32_t kHalf = 29491;  // his box's half width
  constexpr int32_t kStep = 10485;
  struct Case {
    const char* name;
    bool wallBelowY, wallAboveY;
    int32_t heading;
    bool found;
    int32_t y;
  } cases[] = {
      {"wall ahead (-y): behind", true, false, 0, true, kStep},
      {"free ahead (+y)", true, false, 2048, true, kStep},
      {"free ahead (-y), wall behind", false, true, 0, true, -kStep},
      {"wall ahead (+y): behind", false, true, 2048, true, -kStep},
      {"walls either side", true, true, 0, false, 0},
  };
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Floor();
    if (c.wallBelowY) Box(spec, -3 * M, 3 * M, -3 * M, -kHalf - M / 50, 0, 8 * M);
    if (c.wallAboveY) Box(spec, -3 * M, 3 * M, kHalf + M / 50, 3 * M, 0, 8 * M);
    Load(spec);
    Inside(hero).state = +PlayerState::FALL;
    Inside(hero).physPos[2] = 4 * M;
    Inside(hero).bodyHeading = c.heading;
    EXPECT_EQ(hero->StepOffEdges(), c.found) << c.name;
    EXPECT_EQ(Inside(hero).physPos[0], 0) << c.name;
    EXPECT_EQ(Inside(hero).physPos[1], c.y) << c.name;
    EXPECT_EQ(Inside(hero).physPos[2], 4 * M) << c.name;
  }
}

TEST_F(MoveTest, TheSpecialShotTurnsTowardAnEnemyWithinFortyFourDegrees) {
  Load(Floor());
  for (int i = 0; i < 4; ++i) Inside(*world.Add(LIST_PROPS, 0, 0, 0)).flags = 0;
  Inside(hero).bodyHeading = 1024;
  Inside(hero).shotCount = 5;
  hero_test::TargetActor* wide = world.AddTarget(1000, 1100, 0, 2);   // about 48 degrees off
  hero_test::TargetActor* within = world.AddTarget(1000, 900, 0, 2);  // about 42 degrees off
  hero->FireSpecialShot();
  EXPECT_EQ(within->Heading(), (Inside(hero).bodyHeading - 2048) & 4095);
  EXPECT_NE(Inside(hero).bodyHeading, 1024);
  EXPECT_EQ(wide->Heading(), 0);
}

TEST_F(MoveTest, TakingAnItemFromThePool) {
  Load(Floor());
  for (int i = 0; i < 14; ++i) {
    auto prop = std::make_unique<CProp>(&world);
    Inside(*prop).flags = 0;
    Inside(*prop).listId = LIST_PROPS;
    Inside(*prop).listIndex = i;
    world.lists[LIST_PROPS].push_back(prop.get());
    world.owned.push_back(std::move(prop));
  }
  for (int e : {6, 8, 10, 12}) world.propPools[e] = e;
  EXPECT_EQ(hero->TakeItem(90, 100, 0), 0);  // none left
  Inside(hero).itemCountA = 2;
  Inside(*world.lists[LIST_PROPS][10]).flags = kObjectActive;  // one of the pool is out
  EXPECT_EQ(hero->TakeItem(90, 100, 0), 0);
  Inside(*world.lists[LIST_PROPS][10]).flags = 0;
  EXPECT_EQ(hero->TakeItem(90, 100, 0), 1);
  EXPECT_EQ(Inside(hero).itemInHand, world.lists[LIST_PROPS][6]);
  // In use, and launched by the hero when he throws it.
  EXPECT_EQ(static_cast<CProp*>(Inside(hero).itemInHand)->counter, 1);
  EXPECT_EQ(static_cast<CProp*>(Inside(hero).itemInHand)->owner, hero.get());
  EXPECT_EQ(Inside(hero).heldObject, Inside(hero).itemInHand);
  EXPECT_EQ(Inside(hero).holdBone, 1);
  EXPECT_EQ(Inside(hero).itemCountA, 1);
  EXPECT_EQ(Inside(hero).state, +PlayerState::BLOCK_GRAB);
  EXPECT_EQ(hero->TakeItem(90, 100, 0), 0);  // the item is out now
}

// The sweep of animation 240 on a character model whose animation 0 stands
// in for it (the sweep reads only the time).
class SweepTest : public MoveTest {
 protected:
  void SetUp() override {
    tools::CharacterModelSpec spec;
    spec.frameCounts = {12};
    {
      TestDataFolder folder;
      model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
    }
    ASSERT_NE(model, nullptr);
    Load(Floor());
    Inside(*hero).anim = CreateAnimInstance(model);
    hero->Anim()->SetAnimation(0, 17, 0);
    Inside(hero).bodyHeading = 0;
    Inside(*hero).z = 0;  // level with the enemies
  }
  void TearDown() override {
    hero.reset();
    DestroyModel(model);
  }
  CModel* model = nullptr;
};

TEST_F(SweepTest, OneSliceAFrameOverTheWindow) {
  hero_test::TargetActor* east = world.AddTarget(100, 0, 0, 2);    // direction 1024
  hero_test::TargetActor* north = world.AddTarget(0, -100, 0, 2);  // direction 0
  struct Frame {
    int32_t frame;
    size_t stimuli;
  };
  // Window 5 to 9, a step of 512: frame 5 sweeps 1024 (east), frame 7 sweeps
  // 0 (north), frames 4 and 10 lie outside.
  const Frame frames[] = {{4, 0}, {5, 1}, {6, 1}, {7, 2}, {10, 2}};
  EXPECT_EQ(hero->IsLineOfSightBlocked(east, 150), 0);
  EXPECT_EQ(east->CanBeHit(), 1);
  for (const Frame& f : frames) {
    hero->Anim()->time = f.frame * 1024;
    hero->SweepStrike(0);
    EXPECT_EQ(world.stimuli.size(), f.stimuli) << f.frame;
  }
  EXPECT_EQ(east->Heading(), 3072);  // turned to face the hero
  EXPECT_EQ(north->Heading(), 2048);
}

TEST_F(SweepTest, AWideSweepWithAnEmptyWindowStrikesNothing) {
  // The model has no animation 240: its frame count is 0, the window 10 to 5
  // is empty, and no step is divided by it.
  world.AddTarget(100, 0, 0, 2);
  for (int32_t frame : {0, 5, 10, 20}) {
    hero->Anim()->time = frame * 1024;
    hero->SweepStrike(1);
  }
  EXPECT_TRUE(world.stimuli.empty());
}

}  // namespace
