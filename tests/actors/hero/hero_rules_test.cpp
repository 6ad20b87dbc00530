// The hero's movement and object rules at their edges: the collision move's
// corner pushes and its last fallbacks, the band in which he turns away from
// a path zone, the grip of a used device, the carry throw's time, the timed
// run's jump lift by the chain counter, the speed after an item leaves his
// hand on a slope, and the pole animation after 78.
#include <gtest/gtest.h>

#include <array>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/collision/collision_world.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"

namespace {

using hero_test::Floor;
using hero_test::HeroWorld;
using hero_test::HoldScenario;
using hero_test::M;
using tools::CollisionBlockSpec;

// A hero at the origin of a collision block, in a state.
struct Mover {
  explicit Mover(CollisionBlockSpec spec, int32_t state) {
    spec.SortAsStored();
    loaded = world.LoadCollision(spec) == 0;
    hero = std::make_unique<CActorPlayer>(&world);
    loaded = loaded && hero->Reset(0) == 0;
    for (int32_t& p : Inside(hero).physPos) p = 0;
    Inside(hero).state = state;
  }
  // One collision move by v from where he is; MoveTo's result.
  int Step(int32_t vx, int32_t vy, int32_t vz) {
    v = {vx, vy, vz};
    for (int i = 0; i < 3; ++i) p[i] = Inside(hero).physPos[i] + v[i];
    return hero->MoveTo(p.data(), v.data());
  }
  HeroWorld world;
  std::unique_ptr<CActorPlayer> hero;
  bool loaded = false;
  std::array<int32_t, 3> p = {}, v = {};
};

// --- the collision move --------------------------------------------------------

// In states 0, 3, 4 and 9 the floor is probed at the four diagonal points
// 0.24 m from the new position; each whose floor lies more than 0.48 m above
// the floor under him pushes his velocity 0.01 m (655) away from it on both
// axes. Falling 2 m above the floor past a block 1 m high whose corner lies
// 0.2 m off his path on a diagonal, he is not inside it and is pushed.
TEST(HeroMoveRules, TheCornerPushesAwayFromHigherFloorsOnTheDiagonals) {
  struct Case {
    int32_t sx, sy;  // the block's quadrant
    int32_t top;
    int32_t state;
    int32_t vx, vy;
  };
  const Case cases[] = {
      {1, 1, M, +PlayerState::FALL, -655, -655},     {-1, 1, M, +PlayerState::FALL, 655, -655},
      {1, -1, M, +PlayerState::FALL, -655, 655},     {-1, -1, M, +PlayerState::FALL, 655, 655},
      {1, 1, M, +PlayerState::STAND, -655, -655},    {1, 1, M, +PlayerState::RUN, -655, -655},
      {1, 1, M, +PlayerState::SPRINT, -655, -655},   {1, 1, M, +PlayerState::JUMP, 0, 0},  // not in a jump
      {1, 1, 31458, +PlayerState::FALL, -655, -655},  // just above 0.48 m
      {1, 1, 31457, +PlayerState::FALL, 0, 0},        // at 0.48 m: not above
  };
  for (const Case& c : cases) {
    CollisionBlockSpec spec = Floor();
    const int32_t near = M / 5, far = 2 * M;
    spec.AddBox(c.sx > 0 ? near : -far, c.sy > 0 ? near : -far, 0, c.sx > 0 ? far : -near,
                c.sy > 0 ? far : -near, c.top);
    Mover m(spec, c.state);
    ASSERT_TRUE(m.loaded);
    Inside(m.hero).physPos[2] = 2 * M;
    EXPECT_EQ(m.Step(0, 0, -M / 10), 0);
    EXPECT_EQ(Inside(m.hero).blockAxis, BLOCK_FREE);
    EXPECT_EQ(Inside(m.hero).velocity[0], c.vx)
        << c.sx << " " << c.sy << " state " << c.state << " top " << c.top;
    EXPECT_EQ(Inside(m.hero).velocity[1], c.vy)
        << c.sx << " " << c.sy << " state " << c.state << " top " << c.top;
    EXPECT_EQ(Inside(m.hero).physPos[2], 2 * M - M / 10);
  }
}

// Blocked where he would go and also along x alone, along y alone and at the
// half step in y, the half step in x is taken: (mid x, new y), the x
// velocity cleared, x kept (3).
TEST(HeroMoveRules, TheHalfStepInXIsTriedAfterTheHalfStepInY) {
  CollisionBlockSpec spec = Floor();
  spec.AddBox(M * 3 / 4 + 1, -3 * M, 0, 2 * M, 3 * M, 3 * M);  // a wall beyond x 0.75
  spec.AddBox(-M, M / 2, 0, -M * 3 / 10, M * 7 / 10, 3 * M);   // a post left of the path
  Mover m(spec, 5);                                            // no corner probes
  ASSERT_TRUE(m.loaded);
  Inside(m.hero).physPos[0] = M / 10;
  const int32_t startX = Inside(m.hero).physPos[0];
  EXPECT_EQ(m.Step(M * 4 / 10, M * 6 / 10, 0), 0);
  EXPECT_EQ(Inside(m.hero).blockAxis, BLOCK_X_KEPT);
  EXPECT_EQ(Inside(m.hero).physPos[0], (startX + startX + M * 4 / 10) / 2);
  EXPECT_EQ(Inside(m.hero).physPos[1], M * 6 / 10);
  EXPECT_EQ(Inside(m.hero).velocity[0], 0);
  EXPECT_EQ(Inside(m.hero).velocity[1], M * 6 / 10);
}

// Nothing tried is free, but the midpoint of the step is: he stops (5), his
// velocity is cleared, he takes the midpoint and the floor is not stored.
TEST(HeroMoveRules, StoppedHeTakesAFreeMidpoint) {
  CollisionBlockSpec spec = Floor();
  const int32_t edge = M * 76 / 100, side = M * 46 / 100;
  spec.AddBox(edge, -2 * M, 0, 2 * M, side, 3 * M);  // beyond x 0.76 up to y 0.46
  spec.AddBox(-2 * M, edge, 0, side, 2 * M, 3 * M);  // beyond y 0.76 up to x 0.46
  Mover m(spec, 5);
  ASSERT_TRUE(m.loaded);
  Inside(m.hero).floorKind = 0;
  EXPECT_EQ(m.Step(M * 6 / 10, M * 6 / 10, 0), 1);
  EXPECT_EQ(Inside(m.hero).blockAxis, BLOCK_STOPPED);
  EXPECT_EQ(Inside(m.hero).physPos[0], M * 6 / 10 / 2);
  EXPECT_EQ(Inside(m.hero).physPos[1], M * 6 / 10 / 2);
  EXPECT_EQ(Inside(m.hero).physPos[2], 0);
  for (int32_t w : Inside(m.hero).velocity) EXPECT_EQ(w, 0);
  EXPECT_EQ(Inside(m.hero).floorKind, 0);
}

// --- path zones ----------------------------------------------------------------

// Following a path along +x (nodes A (0, 0) and B (1000, 0)), an input more
// than 341 from the path direction (1024) and more than 341 from its reverse
// (3072) ends the following and turns the input to the reverse direction.
TEST(HeroMoveRules, ThePathZonesTurnedAwayBand) {
  struct Case {
    int32_t heading;
    bool follows;
  };
  const Case cases[] = {
      {1024, true},       {1024 + 341, true},  {1024 + 342, false}, {1024 - 341, true},  {1024 - 342, false},
      {3072 - 341, true}, {3072 - 342, false}, {3072 + 341, true},  {3072 + 342, false}, {2048, false},
  };
  for (const Case& c : cases) {
    hero_test::ZoneWorld world(false);
    const LevelRecord& zone = world.records[0];
    CActorPlayer hero(&world);
    ASSERT_EQ(hero.Reset(0), 0);
    Inside(hero).x = Inside(hero).y = Inside(hero).z = 0;
    int32_t heading = 1024;
    hero.SteerInPathZone(&heading);
    ASSERT_EQ(Inside(hero).pathRecords[0], &zone);
    Inside(hero).pathHeading = 0;
    heading = c.heading;
    hero.SteerInPathZone(&heading);
    if (c.follows) {
      EXPECT_EQ(heading, c.heading);
      EXPECT_EQ(Inside(hero).pathFlag, 0) << c.heading;
      EXPECT_EQ(Inside(hero).pathRecords[0], &zone) << c.heading;
    } else {
      EXPECT_EQ(heading, 3072) << c.heading;
      EXPECT_EQ(Inside(hero).pathFlag, 1) << c.heading;
      EXPECT_EQ(Inside(hero).pathRecords[0], nullptr) << c.heading;
      EXPECT_EQ(Inside(hero).pathHeading, (3072 - c.heading) & 4095) << c.heading;
    }
  }
}

// --- the prop grip -------------------------------------------------------------

// Gripping a prop's ledge, only a device (kind 16) that has been used drops
// him; a used ledge prop of kind 2 does not.
TEST(HeroPropRules, OnlyAUsedDeviceDropsTheGrip) {
  for (const auto& [kind, drops] : {std::pair{16u, true}, std::pair{2u, false}}) {
    hero_test::SpecialHero h;
    ASSERT_TRUE(h.Ready());
    CProp prop(&h.world);
    Inside(prop).kind = kind;
    Inside(prop).listId = LIST_PROPS;
    prop.SetInUse();
    h.In(+PlayerState::PROP_GRIP, +HeroAnim::PROP_GRIP);
    Inside(h.hero).attachedProp = &prop;
    h.Input(0);
    EXPECT_EQ(Inside(h.hero).state, drops ? 9 : 34) << kind;
    EXPECT_EQ(h.Animation(), drops ? +HeroAnim::FALL : +HeroAnim::PROP_GRIP) << kind;
  }
}

// --- objects -------------------------------------------------------------------

// The carried prop leaves his hands from animation time 3700 (frame 3.6) of
// the throw, not before: 0.45 m a frame along his body and 0.7 m up.
TEST(HeroObjectRules, TheCarryThrowLetsGoAtTime3700) {
  for (const auto& [time, thrown] : {std::pair{3699, false}, std::pair{3700, true}}) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    CProp* crate = s.AddProp(100, 0, 0, PROP_HEAVY);
    s.In(+PlayerState::CARRY_THROW, +HeroAnim::CARRY_THROW);
    Inside(s.hero).heldObject = crate;
    Inside(s.hero).bodyHeading = 2048;
    s.hero->Anim()->time = time;
    Inside(s.hero).animEnded = 0;
    s.hero->ObjectUpdate();
    EXPECT_EQ(Inside(s.hero).heldObject == nullptr, thrown) << time;
    EXPECT_EQ(crate->velocity[0], 0);
    EXPECT_EQ(crate->velocity[1], thrown ? 29491 : 0) << time;
    EXPECT_EQ(crate->velocity[2], thrown ? 45875 : 0) << time;
    EXPECT_EQ(crate->state == PROP_FLYING, thrown) << time;
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::CARRY_THROW);
  }
}

// Jumping out of the timed run: the chain counter (raised in the landing
// animation 4, else 0) lifts the jump by 0.1 m (6553) a count; at a speed of
// 40 x the speed scale or more 0.32 m forward and 0.68 m up, below it 0.45 m
// forward and 0.7 m up; past the limit the jump is refused.
TEST(HeroObjectRules, TheTimedRunsJumpIsLiftedByTheChainCounter) {
  struct Case {
    int32_t animation, counter, limit, speed;
    bool jumps;
    int32_t vx, vz, endCounter, endAnimation;
  };
  const Case cases[] = {
      {+HeroAnim::TIMED_CARRY_RUN, 2, 2, 10240, true, 10240 + 20971, 44564, 0, +HeroAnim::JUMP},
      {+HeroAnim::TIMED_CARRY_RUN, 0, 2, 10239, true, 10239 + 29491, 45875, 0, +HeroAnim::JUMP},
      {+HeroAnim::LAND_MOVING, 0, 2, 10240, true, 10240 + 20971, 6553 + 44564, 1, +HeroAnim::JUMP},
      {+HeroAnim::LAND_MOVING, 1, 2, 10239, true, 10239 + 29491, 2 * 6553 + 45875, 2, +HeroAnim::JUMP},
      {+HeroAnim::LAND_MOVING, 2, 3, 10240, true, 10240 + 20971, 3 * 6553 + 44564, 3,
       +HeroAnim::LAND_MOVING},  // a fourth chain keeps its animation
      {+HeroAnim::LAND_MOVING, 2, 2, 10240, false, 10240, 0, -1, +HeroAnim::LAND_MOVING},
  };
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    s.In(+PlayerState::TIMED_CARRY_RUN, c.animation);
    Inside(s.hero).jumpValueB = c.counter;
    Inside(s.hero).jumpLimit = c.limit;
    Inside(s.hero).bodyHeading = Inside(s.hero).desiredHeading = 1024;
    Inside(s.hero).velocity[0] = c.speed;
    Inside(s.hero).timedPickTick = static_cast<uint32_t>(s.world.FrameCounter());
    HeroInput in;
    uint32_t held = 0, pressed = 0;
    in.held = &held;
    in.pressed = &pressed;
    in.heading = 1024;
    in.moveInput = true;
    in.jumpIntent = true;
    s.hero->ObjectInput(in);
    EXPECT_EQ(Inside(s.hero).state, c.jumps ? 7 : 108) << c.animation << " " << c.counter << " " << c.limit;
    EXPECT_EQ(Inside(s.hero).velocity[0], c.vx) << c.animation << " " << c.counter;
    EXPECT_EQ(Inside(s.hero).velocity[2], c.vz) << c.animation << " " << c.counter;
    EXPECT_EQ(Inside(s.hero).jumpValueB, c.endCounter) << c.animation << " " << c.counter;
    EXPECT_EQ(s.Animation(), c.endAnimation) << c.animation << " " << c.counter;
  }
}

// When an item has left his hand and he is moving, he runs on at 20 x the
// speed scale; on a mesh slope (normal z below 63301) at 81 x when the floor
// does not fall away along his compass step (normal parts below 5711 count
// as 0), else at 0.
TEST(HeroObjectRules, TheSpeedAfterAnItemLeavesHisHandOnASlope) {
  struct Case {
    int32_t nx, ny, nz;
    int32_t floorKind;
    int32_t heading;
    int32_t vx, vy;
  };
  const Case cases[] = {
      {0, 0, 65536, kHitTriangle, 1024, 5120, 0},  {-20000, 0, 62000, kHitTriangle, 1024, 20736, 0},
      {20000, 0, 62000, kHitTriangle, 1024, 0, 0}, {20000, 0, 63301, kHitTriangle, 1024, 5120, 0},
      {20000, 0, 63300, kHitTriangle, 1024, 0, 0}, {5710, 0, 62000, kHitTriangle, 1024, 20736, 0},
      {5711, 0, 62000, kHitTriangle, 1024, 0, 0},  {0, 20000, 62000, kHitTriangle, 1024, 20736, 0},
      {0, 20000, 62000, kHitTriangle, 2048, 0, 0}, {0, -20000, 62000, kHitTriangle, 2048, 0, 20736},
      {20000, 0, 62000, kHitBox, 1024, 5120, 0},
  };
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    CProp* item = s.AddProp(0, 0, 0, 0x2000000);
    Inside(s.hero).itemInHand = Inside(s.hero).heldObject = item;
    Inside(s.hero).actionMode = ACTION_THROWABLE_A;
    Inside(s.hero).itemCountA = 2;
    s.In(+PlayerState::ITEM_PLACE, +HeroAnim::BOX_OTHER_SIDE_IN_LAST);
    Inside(s.hero).bodyHeading = Inside(s.hero).desiredHeading = c.heading;
    CollisionTriangle slope = hero_test::SlopeWithNormal(c.nx, c.ny, c.nz);
    Inside(s.hero).floorKind = c.floorKind;
    Inside(s.hero).floorTriangle = &slope;
    Inside(s.hero).moveInput = 1;
    Inside(s.hero).animEnded = 1;
    s.hero->ObjectUpdate();
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::SPRINT)
        << c.nx << " " << c.ny << " " << c.nz << " " << c.heading;
    EXPECT_EQ(s.Animation(), +HeroAnim::RUN);
    EXPECT_EQ(Inside(s.hero).velocity[0], c.vx) << c.nx << " " << c.ny << " " << c.nz << " " << c.heading;
    EXPECT_EQ(Inside(s.hero).velocity[1], c.vy) << c.nx << " " << c.ny << " " << c.nz << " " << c.heading;
    Inside(s.hero).floorTriangle = nullptr;
  }
}

// --- poles ---------------------------------------------------------------------

// At the end of an animation on a pole: a fixed pole plays 133 while he is
// below the pole's height, else 71 after 78, 133 after 133 and the next
// number after any other; a sliding pole goes to 133 after 78 and 133 and to
// the next number after any other.
TEST(HeroPoleRules, TheAnimationAfterSeventyEight) {
  struct Case {
    uint8_t sliding;
    bool below;
    int32_t from, to;
  };
  const Case cases[] = {
      {0, false, +HeroAnim::POLE_SLIDE_END, +HeroAnim::POLE_GRAB},
      {0, false, +HeroAnim::POLE_HOLD, +HeroAnim::POLE_HOLD},
      {0, false, +HeroAnim::POLE_GRAB, +HeroAnim::POLE_GRAB + 1},
      {0, false, +HeroAnim::POLE_GRAB + 4, +HeroAnim::POLE_GRAB + 5},
      {0, true, +HeroAnim::POLE_SLIDE_END, +HeroAnim::POLE_HOLD},
      {0, true, +HeroAnim::POLE_GRAB, +HeroAnim::POLE_HOLD},
      {1, false, +HeroAnim::POLE_SLIDE_END, +HeroAnim::POLE_HOLD},
      {1, false, +HeroAnim::POLE_HOLD, +HeroAnim::POLE_HOLD},
      {1, false, +HeroAnim::POLE_GRAB, +HeroAnim::POLE_GRAB + 1},
      {1, true, +HeroAnim::POLE_SLIDE_END - 1, +HeroAnim::POLE_SLIDE_END},
      {1, true, +HeroAnim::POLE_SLIDE_END, +HeroAnim::POLE_HOLD},
  };
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(false), 0);
    s.In(+PlayerState::POLE_HOLD, c.from);
    Inside(s.hero).poleFree = c.sliding;
    Inside(s.hero).onGround = 0;
    Inside(s.hero).physPos[2] = 2 * M;
    Inside(s.hero).propHangPos[2] = c.below ? 2 * M + 1 : 2 * M;
    Inside(s.hero).animEnded = 1;
    s.hero->PoleUpdate();
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::POLE_HOLD);
    EXPECT_EQ(s.Animation(), c.to) << int{c.sliding} << " " << c.below << " " << c.from;
  }
}

}  // namespace
