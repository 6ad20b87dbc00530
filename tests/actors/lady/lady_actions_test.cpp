// The Lady's actions: the levitated prop, the lever, the aim and the cast,
// the joint moves with the hero, and the path zones with their arcs and
// axis locks.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "render/matrix.h"
#include "render/rasterizer.h"
#include "tests/actors/lady/lady_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/prop.h"

namespace lady_test {
namespace {

CGameObject* AddProp(LadyWorld& world, uint32_t kind, int32_t px, int32_t py, int32_t pz) {
  return world.Add(LIST_PROPS, px, py, pz, kind);
}

TEST(LadyAim, GuardStartsTheAimAtLevel) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  Inside(s.lady).velocity[0] = 5000;
  s.Input(Keys(GAME_ACTION_GUARD), Keys(GAME_ACTION_GUARD));
  EXPECT_EQ(Inside(s.lady).state, +LadyState::AIM);
  EXPECT_EQ(s.Animation(), +LadyAnim::AIM_LEVEL);
  EXPECT_EQ(Inside(s.lady).aimAngle, 0);
  EXPECT_EQ(Inside(s.lady).aiming, 1);
  EXPECT_EQ(Inside(s.lady).velocity[0], 0);
  // GUARD again ends it.
  s.Input(Keys(GAME_ACTION_GUARD), Keys(GAME_ACTION_GUARD));
  EXPECT_EQ(Inside(s.lady).state, +LadyState::STAND);
  EXPECT_EQ(Inside(s.lady).aiming, 0);
}

// While she aims, her render shows the aim: three red lines, one pixel
// apart, from its start to its end where they lie on the screen. An
// orthographic view through the identity puts level point (x, y) at screen
// point (x, -y).
TEST(LadyAim, TheAimIsDrawnFromItsStartToItsEndOnTheScreen) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  s.In(LadyState::AIM, +LadyAnim::AIM_LEVEL);
  CRasterizer renderer;
  ASSERT_EQ(renderer.Init(), 0);
  std::vector<uint16_t> frame(540 * 320);
  renderer.SetRenderTarget(frame.data(), 540, 320);
  renderer.orthographic = 1;
  MatIdentity(*renderer.matrices.top);
  const int32_t start[3] = {100, -200, 0}, end[3] = {300, -100, 0};  // level units
  for (int i = 0; i < 3; ++i) {
    Inside(s.lady).aimStart[i] = LevelToFixed(start[i]);
    Inside(s.lady).aimEnd[i] = LevelToFixed(end[i]);
  }
  s.lady->Render(&renderer);
  const int32_t red = 0xFF0000;
  const std::vector<std::array<int32_t, 5>> expected = {
      {100, 199, 300, 99, red}, {100, 200, 300, 100, red}, {100, 201, 300, 101, red}};
  EXPECT_EQ(s.world.lines, expected);
  // Out of her aim nothing is drawn.
  s.world.lines.clear();
  s.In(LadyState::STAND, +LadyAnim::IDLE);
  s.lady->Render(&renderer);
  EXPECT_TRUE(s.world.lines.empty());
}

// The angle moves by 2 within -44..44; the animation runs from 35 (lowest)
// to 39 (highest).
TEST(LadyAim, TheAngleIsClampedAndPicksTheAnimation) {
  struct Case {
    int32_t angle;
    int action;
    int32_t after;
    int32_t animation;  // AIM_LOW + 1: left as it was
  };
  const Case cases[] = {
      {44, GAME_ACTION_UP, 44, +LadyAnim::AIM_LOW + 1},     {42, GAME_ACTION_UP, 44, +LadyAnim::AIM_LOW + 4},
      {-44, GAME_ACTION_DOWN, -44, +LadyAnim::AIM_LOW + 1}, {-42, GAME_ACTION_DOWN, -44, +LadyAnim::AIM_LOW},
      {0, GAME_ACTION_UP, 2, +LadyAnim::AIM_LEVEL},         {0, GAME_ACTION_DOWN, -2, +LadyAnim::AIM_LEVEL}};
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.In(LadyState::AIM, +LadyAnim::AIM_LOW + 1);
    Inside(s.lady).aimAngle = c.angle;
    s.Input(Keys(c.action));
    EXPECT_EQ(Inside(s.lady).aimAngle, c.after) << c.angle;
    EXPECT_EQ(s.Animation(), c.animation) << c.angle;
  }
}

TEST(LadyAim, ACastSendsTheFirstSliderOrNothing) {
  for (bool slider : {false, true}) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt(), 2), 0);
    AddProp(s.world, PROP_LEDGE, 1000, 0, 0);
    CGameObject* first = slider ? AddProp(s.world, PROP_SLIDER, 2000, 0, 0) : nullptr;
    if (slider) AddProp(s.world, PROP_SLIDER, 3000, 0, 0);
    s.In(LadyState::AIM, +LadyAnim::AIM_LEVEL);
    s.Input(Keys(GAME_ACTION_ATTACK), Keys(GAME_ACTION_ATTACK));
    EXPECT_EQ(Inside(s.lady).state, +LadyState::CAST);
    EXPECT_EQ(s.Animation(), +LadyAnim::CAST);
    for (int i = 0; i < 10 && Inside(s.lady).state == +LadyState::CAST; ++i) s.lady->Update();
    EXPECT_EQ(Inside(s.lady).state, +LadyState::STAND);
    EXPECT_EQ(s.world.cast, first);
  }
}

TEST(LadyLever, APullPlacesHerByTheLever) {
  struct Case {
    int32_t leverState;
    int32_t state;
    int32_t animation;
  };
  const Case cases[] = {{2, +LadyState::PULL_LEVER, +LadyAnim::LEVER_PULL_BACK},
                        {0, +LadyState::PULL_LEVER, +LadyAnim::LEVER_PULL},
                        {-1, +LadyState::STAND, +LadyAnim::IDLE}};
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.world.leverState = c.leverState;
    Inside(s.lady).canUse = 1;
    Inside(s.lady).usableProp = AddProp(s.world, PROP_LEVER, 500, 300, 0);
    s.Input(Keys(GAME_ACTION_ATTACK), Keys(GAME_ACTION_ATTACK));
    EXPECT_EQ(Inside(s.lady).state, c.state);
    EXPECT_EQ(s.Animation(), c.animation);
    EXPECT_EQ(Inside(s.lady).canUse, 0);
    if (c.state == +LadyState::PULL_LEVER) {
      // Facing +x: 100 cm before the lever, level with it.
      EXPECT_EQ(Inside(s.lady).physPos[0], 400 * M / 100);
      EXPECT_EQ(Inside(s.lady).physPos[1], 300 * M / 100);
      EXPECT_EQ(s.world.sounds, std::vector<int32_t>{32});
    }
  }
}

TEST(LadyProp, SheLiftsARestingPropCarriesItAheadAndThrowsIt) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  CGameObject* prop = AddProp(s.world, PROP_PLACEABLE, 200, 0, 0);
  s.world.resting = false;
  s.Input(Keys(GAME_ACTION_ATTACK), Keys(GAME_ACTION_ATTACK));
  EXPECT_EQ(Inside(s.lady).carriedProp, nullptr);
  s.world.resting = true;
  s.Frame(Keys(GAME_ACTION_ATTACK), Keys(GAME_ACTION_ATTACK));
  ASSERT_EQ(Inside(s.lady).carriedProp, prop);
  EXPECT_EQ(s.lady->IsCarrying(), 1);
  // 3 m ahead along her quadrant and 2.5 m up.
  EXPECT_EQ(s.world.placed[0], s.lady->X() + 300);
  EXPECT_EQ(s.world.placed[1], s.lady->Y());
  EXPECT_EQ(s.world.placed[2], s.lady->Z() + 250);
  // Carrying, UP does not levitate her and GUARD does not aim.
  s.Input(Keys(GAME_ACTION_UP));
  EXPECT_EQ(Inside(s.lady).state, +LadyState::STAND);
  s.Input(Keys(GAME_ACTION_GUARD), Keys(GAME_ACTION_GUARD));
  EXPECT_EQ(Inside(s.lady).state, +LadyState::STAND);
  // ATTACK throws it, and the lever test of the same frame follows.
  s.world.leverState = 1;
  Inside(s.lady).canUse = 1;
  Inside(s.lady).usableProp = AddProp(s.world, PROP_LEVER, 100, 0, 0);
  s.Input(Keys(GAME_ACTION_ATTACK), Keys(GAME_ACTION_ATTACK));
  EXPECT_EQ(s.world.launchedProp, prop);
  EXPECT_EQ(Inside(s.lady).carriedProp, nullptr);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::PULL_LEVER);
}

// Lady 40 -> 42 -> 45 -> 44 -> 43 -> 46, with the hero 40 -> 39 and 37 -> 38.
TEST(LadyJointMoves, TheChainWithTheHero) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt(), 2), 0);
  CActorPlayer hero(&s.world);
  ASSERT_TRUE(s.AddHero(hero));
  s.world.lists[LIST_LADY].push_back(s.lady.get());
  Inside(hero).bodyHeading = 1024;
  s.world.gameSpeed = 930;

  // A grip 0.9 m above her in a jump.
  s.world.owned.push_back(std::make_unique<CProp>(&s.world));
  CProp* grip = static_cast<CProp*>(s.world.owned.back().get());
  Inside(*grip).kind = PROP_LEDGE;
  Inside(*grip).x = 0;
  Inside(*grip).y = 0;
  Inside(*grip).z = 290;
  Inside(*grip).heading = 1024;
  s.world.lists[LIST_PROPS].push_back(grip);
  s.In(LadyState::JUMP, +LadyAnim::JUMP);
  Inside(s.lady).physPos[2] = 2 * M;
  ASSERT_EQ(s.lady->CatchPropGrip(), 1);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::HOLD_PROP);
  EXPECT_EQ(Inside(s.lady).interactionProp, grip);
  EXPECT_EQ(Inside(s.lady).grabPoint[2], 290 * M / 100);
  EXPECT_EQ(Inside(hero).state, +PlayerState::LADY_BOOST);
  EXPECT_EQ(hero.Anim()->animation, +HeroAnim::LADY_BOOST);
  EXPECT_EQ(Inside(hero).velocity[0], 15728);
  EXPECT_EQ(Inside(hero).velocity[2], 20971);

  // The hero's boost ends: he goes up and she picks the grip.
  for (int i = 0; i < 10 && Inside(hero).state == +PlayerState::LADY_BOOST; ++i) hero.Update();
  EXPECT_EQ(Inside(hero).state, +PlayerState::THROWN_UP);
  EXPECT_EQ(Inside(s.lady).state, +LadyState::HANG_PICK_THROW);
  for (int i = 0; i < 10 && Inside(s.lady).state == +LadyState::HANG_PICK_THROW; ++i) s.lady->Update();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::HANG_WAIT);
  EXPECT_EQ(s.Animation(), +LadyAnim::HANG);

  // The hero on the grip throws her (his state 37 sets her throw start).
  Inside(hero).state = +PlayerState::PROP_LEDGE_HOLD;
  Inside(hero).bodyHeading = 3072;
  Inside(hero).physPos[0] = 3 * M;
  Inside(*s.lady).heading = Inside(hero).bodyHeading;
  s.lady->SetAnimation(+LadyAnim::THROW_START, kLoopFlags);
  s.lady->SetState(LadyState::THROW_START);
  for (int i = 0; i < 10 && Inside(s.lady).state == +LadyState::THROW_START; ++i) s.lady->Update();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::THROWN);
  EXPECT_EQ(Inside(hero).state, +PlayerState::PROP_LEDGE_THROW);
  EXPECT_EQ(hero.Anim()->animation, +HeroAnim::THROW_LADY);
  EXPECT_EQ(s.lady->Heading(), 3072);
  EXPECT_EQ(s.world.sounds.back(), 31);

  for (int i = 0; i < 10 && Inside(s.lady).state == +LadyState::THROWN; ++i) s.lady->Update();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::THROWN_END);
  // At its end he hops off her: 0.16 m along his body's heading (-x) and
  // 0.24 m up, on top of his motion.
  const int32_t before[3] = {100, 200, 300};
  for (int i = 0; i < 3; ++i) Inside(hero).velocity[i] = before[i];
  for (int i = 0; i < 10 && Inside(s.lady).state == +LadyState::THROWN_END; ++i) s.lady->Update();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::FALL);
  EXPECT_EQ(Inside(hero).state, +PlayerState::LADY_BOOST);
  EXPECT_EQ(hero.Anim()->animation, +HeroAnim::LADY_BOOST);
  EXPECT_EQ(Inside(hero).velocity[0], 100 - 10485);
  EXPECT_EQ(Inside(hero).velocity[1], 200);
  EXPECT_EQ(Inside(hero).velocity[2], 300 + 15728);
  s.world.lists[LIST_HERO].clear();
}

TEST(LadyPath, TheLockFollowsThePathHeading) {
  struct Case {
    int32_t path;
    int32_t lockX, lockY;
  };
  constexpr int32_t kKept = 77;
  const Case cases[] = {{1100, 120, kLadyNoLock}, {1400, kKept, kKept},     {340, kLadyNoLock, -40},
                        {341, kKept, kKept},      {3072, 120, kLadyNoLock}, {2048 + 340, kLadyNoLock, -40}};
  for (const Case& c : cases) {
    CActorLady lady;
    Inside(lady).x = 120;
    Inside(lady).y = -40;
    Inside(lady).axisLockX = Inside(lady).axisLockY = kKept;
    Inside(lady).pathHeading = c.path;
    lady.LockPathAxis();
    EXPECT_EQ(Inside(lady).axisLockX, c.lockX) << c.path;
    EXPECT_EQ(Inside(lady).axisLockY, c.lockY) << c.path;
  }
}

// A zone at the origin with its second point behind it (along -x), its
// first point 500 cm ahead and a third point: the arc of the turn.
TEST(LadyPath, ARightAngleZoneGivesAnArc) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  ZoneScene zone(s, {-1000, 0}, {500, 0}, {500, 1000});
  int32_t desired = 1024;
  s.lady->FollowPathZones(&desired);
  EXPECT_EQ(Inside(s.lady).pathRecords[0], &s.world.records[0]);
  EXPECT_EQ(Inside(s.lady).pathRecords[1], &s.world.records[2]);
  EXPECT_EQ(Inside(s.lady).pathRecords[2], &s.world.records[1]);
  EXPECT_EQ(Inside(s.lady).pathRecords[3], &s.world.records[3]);
  EXPECT_EQ(Inside(s.lady).onArc, 1);
  // R = 500 x 4096 / (2 x 2896), the centre R back along the normal.
  EXPECT_EQ(Inside(s.lady).arcRadius, 353);
  EXPECT_EQ(Inside(s.lady).arcCentre[0], 147);
  EXPECT_EQ(Inside(s.lady).arcCentre[1], 0);
}

TEST(LadyPath, CollinearSegmentsMakeNoArc) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  ZoneScene zone(s, {-1000, 0}, {500, 0}, {1500, 0});
  int32_t desired = 1024;
  s.lady->FollowPathZones(&desired);
  EXPECT_EQ(Inside(s.lady).pathRecords[0], &s.world.records[0]);
  EXPECT_EQ(Inside(s.lady).arcRadius, -1);
  EXPECT_EQ(desired, 1024);
}

TEST(LadyPath, NoRadiusNoSteering) {
  for (int32_t radius : {0, -1}) {
    CActorLady lady;
    Inside(lady).onArc = 1;
    Inside(lady).arcRadius = radius;
    Inside(lady).pathHeading = 12;
    Inside(lady).velocity[0] = 20000;
    int32_t desired = 1036;
    lady.SteerAlongArc(&desired);
    EXPECT_EQ(desired, 1036);
    EXPECT_EQ(Inside(lady).pathHeading, 12);
  }
}

}  // namespace
}  // namespace lady_test
