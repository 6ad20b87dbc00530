// The hero and the ropes: the root-motion move, grabbing a rope, letting go,
// climbing and pushing it, the swing animations, and throwing his own rope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "render/anim_instance.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/anchor_point.h"
#include "world/objects/rope.h"

namespace hero_test {
namespace {

// A level rope of `segments` joints hanging from 6 m above the origin.
struct HangingRope {
  explicit HangingRope(SpecialWorld& world, int32_t segments = 10) : rope(&world) {
    ok = rope.Init(0, 0, 600, segments) == 0;
    Inside(rope).listId = LIST_ROPES;
    world.lists[LIST_ROPES].push_back(&rope);
  }
  CRope rope;
  bool ok = false;
};

// The hero hanging on the rope at a joint, swinging animation 130.
void HoldRope(SpecialHero& h, CRope& rope, int32_t segment) {
  h.In(+PlayerState::ROPE_SWING, +HeroAnim::ROPE_HANG);
  Inside(h.hero).heldRope = &rope;
  rope.holder = h.hero.get();
  rope.heldSegment = segment;
}

TEST(HeroRopeTest, GrabsAHangingRopeOnTheWayDown) {
  for (bool active : {true, false}) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    HangingRope r(h.world);
    ASSERT_TRUE(r.ok);
    if (!active) Inside(r.rope).flags &= ~kObjectActive;
    h.In(+PlayerState::FALL, +HeroAnim::FALL);
    Inside(h.hero).physPos[2] = 3 * M;
    Inside(h.hero).velocity[2] = -20000;
    h.hero->Update();
    if (!active) {
      EXPECT_EQ(Inside(h.hero).state, +PlayerState::FALL) << "a rope out of play is not grabbed";
      EXPECT_EQ(Inside(h.hero).heldRope, nullptr);
      continue;
    }
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::ROPE_SWING);
    EXPECT_EQ(h.Animation(), +HeroAnim::GRAB_ENEMY);
    EXPECT_EQ(Inside(h.hero).heldRope, &r.rope);
    EXPECT_EQ(r.rope.holder, h.hero.get());
    // He falls 20000 / 65536 m to 2.695 m; the hands 0.9 m above the feet
    // and the grab 0.64 m below them: (6 - 2.695 - 0.9 - 0.64) m / 0.32 m =
    // 5.5, joint 5 down the rope.
    EXPECT_EQ(r.rope.heldSegment, 5);
    EXPECT_EQ(Inside(h.hero).velocity[0], 0);
    EXPECT_EQ(Inside(h.hero).velocity[2], 0);
    EXPECT_EQ(Inside(h.hero).bodyHeading, r.rope.GetSwingHeading());
  }
}

// Letting go: 0.32 m a frame forward and 0.48 up, plus the rope's speed at
// the hand while it swings forward, turned to his facing.
TEST(HeroRopeTest, LettingGoGivesTheJumpOffAndTheForwardSwing) {
  struct Case {
    int32_t heading;
    int32_t angularVelocity;
    int32_t vx;
  };
  // At joint 5 of a full-speed swing: ((65536000 >> 10) x 5 x 20971) >> 28
  // = 24, times the Q12 cosine of a swing angle of 0: 98304.
  const Case cases[] = {
      {1024, 0, 20971},
      {3072, 0, -20971},
      {1024, -65536000, 20971},
      {1024, 65536000, 20971 + 98304},
      {3072, 65536000, -(20971 + 98304)},
  };
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    HangingRope r(h.world);
    ASSERT_TRUE(r.ok);
    HoldRope(h, r.rope, 5);
    Inside(h.hero).bodyHeading = Inside(h.hero).desiredHeading = c.heading;
    r.rope.angularVelocity = c.angularVelocity;
    h.Input(Keys(2));
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::JUMP)
        << "heading " << c.heading << ", swing " << c.angularVelocity;
    EXPECT_EQ(h.Animation(), +HeroAnim::LEAP_OFF);
    EXPECT_EQ(Inside(h.hero).velocity[0], c.vx) << "heading " << c.heading << ", swing " << c.angularVelocity;
    EXPECT_EQ(Inside(h.hero).velocity[1], 0);
    EXPECT_EQ(Inside(h.hero).velocity[2], 31457);
    EXPECT_EQ(Inside(h.hero).jumpKeyLock, 1);
    EXPECT_EQ(r.rope.holder, nullptr);
    EXPECT_EQ(r.rope.regrabDelay, kRopeRegrabDelay);
    EXPECT_EQ(r.rope.angularVelocity, c.angularVelocity - 1048576);
  }
}

TEST(HeroRopeTest, ClimbsAndPushesByTheInputQuadrant) {
  enum Key { RIGHT_KEY, LEFT_KEY };
  struct Case {
    const char* what;
    int32_t animation, pathHeading;
    Key key;
    int32_t segment, swingWhole;
    int32_t state, expectAnimation, expectSegment, push;
  };
  // A path heading of 1024 turns RIGHT to 2048 (climb up) and LEFT to 0
  // (climb down); without it RIGHT pushes forward (he faces +x) and LEFT back.
  const Case cases[] = {
      {"climbs up", +HeroAnim::ROPE_HANG, 1024, RIGHT_KEY, 6, 0, +PlayerState::ROPE_SWING,
       +HeroAnim::ROPE_HANG, 4, 0},
      {"top of the rope", +HeroAnim::ROPE_HANG, 1024, RIGHT_KEY, 3, 0, +PlayerState::ROPE_SWING,
       +HeroAnim::ROPE_CLIMB_REFUSED, 3, 0},
      {"climbs down", +HeroAnim::ROPE_HANG, 1024, LEFT_KEY, 4, 0, +PlayerState::ROPE_SWING,
       +HeroAnim::ROPE_HANG, 6, 0},
      {"swinging too wide", +HeroAnim::ROPE_HANG, 1024, LEFT_KEY, 4, 60, +PlayerState::ROPE_SWING,
       +HeroAnim::ROPE_CLIMB_DOWN_REFUSED, 4, 0},
      {"end of the rope", +HeroAnim::ROPE_HANG, 1024, LEFT_KEY, 8, 0, +PlayerState::FALL, +HeroAnim::FALL, 8,
       0},
      {"not while swinging", +HeroAnim::ROPE_SWING_FORWARD, 1024, RIGHT_KEY, 6, 0, +PlayerState::ROPE_SWING,
       +HeroAnim::ROPE_SWING_FORWARD, 6, 0},
      {"pushes forward", +HeroAnim::ROPE_HANG, 0, RIGHT_KEY, 6, 0, +PlayerState::ROPE_SWING,
       +HeroAnim::ROPE_HANG, 6, 1},
      {"pushes back", +HeroAnim::ROPE_SWING_FORWARD, 0, LEFT_KEY, 6, 0, +PlayerState::ROPE_SWING,
       +HeroAnim::ROPE_SWING_FORWARD, 6, -1},
  };
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    HangingRope r(h.world);
    ASSERT_TRUE(r.ok);
    HoldRope(h, r.rope, c.segment);
    h.In(+PlayerState::ROPE_SWING, c.animation);
    Inside(h.hero).pathHeading = c.pathHeading;
    r.rope.swingAngle = c.swingWhole << 16;
    h.Input(Keys(c.key == RIGHT_KEY ? 1 : 0));
    EXPECT_EQ(Inside(h.hero).state, c.state) << c.what;
    EXPECT_EQ(h.Animation(), c.expectAnimation) << c.what;
    EXPECT_EQ(r.rope.heldSegment, c.expectSegment) << c.what;
    EXPECT_EQ(Inside(h.hero).ropePush, c.push) << c.what;
    EXPECT_EQ(r.rope.angularVelocity, c.push * kRopePushImpulse) << c.what;
    if (c.state == +PlayerState::FALL) {
      EXPECT_EQ(Inside(h.hero).heldRope, nullptr) << c.what;
      EXPECT_EQ(r.rope.holder, nullptr) << c.what;
    }
  }
}

TEST(HeroRopeTest, SwingAnimationsFollowTheLastPush) {
  struct Case {
    int32_t animation, push, next;
  };
  const Case cases[] = {
      {+HeroAnim::ROPE_HANG, 1, +HeroAnim::ROPE_SWING_FORWARD},
      {+HeroAnim::ROPE_HANG, -1, +HeroAnim::ROPE_SWING_BACK},
      {+HeroAnim::ROPE_HANG, 0, +HeroAnim::ROPE_HANG},
      {+HeroAnim::ROPE_SWING_FORWARD_END, 1, +HeroAnim::ROPE_SWING_FORWARD},
      {+HeroAnim::ROPE_SWING_BACK_END, -1, +HeroAnim::ROPE_SWING_BACK},
      {+HeroAnim::ROPE_SWING_BACK_END, 7, +HeroAnim::ROPE_SWING_BACK_END},
      {+HeroAnim::ROPE_SWING_FORWARD_HIGH, 1, +HeroAnim::ROPE_SWING_FORWARD_HIGH},
      {+HeroAnim::ROPE_SWING_FORWARD_HIGH, 0, +HeroAnim::ROPE_SWING_FORWARD_END},
      {+HeroAnim::ROPE_SWING_FORWARD, -1, +HeroAnim::ROPE_SWING_FORWARD_END},
      {+HeroAnim::ROPE_SWING_BACK_HIGH, -1, +HeroAnim::ROPE_SWING_BACK_HIGH},
      {+HeroAnim::ROPE_SWING_BACK, 1, +HeroAnim::ROPE_SWING_BACK_END},
      {+HeroAnim::ROPE_SWING_BACK, 0, +HeroAnim::ROPE_SWING_BACK_END},
      {+HeroAnim::GRAB_ENEMY, 0, +HeroAnim::ROPE_HANG},
      {+HeroAnim::ROPE_CLIMB_REFUSED, 1, +HeroAnim::ROPE_HANG},
      {+HeroAnim::ROPE_CLIMB_DOWN_REFUSED, -1, +HeroAnim::ROPE_HANG},
  };
  for (const Case& c : cases) {
    SpecialHero h(2);
    ASSERT_TRUE(h.Ready());
    HangingRope r(h.world);
    ASSERT_TRUE(r.ok);
    HoldRope(h, r.rope, 5);
    h.In(+PlayerState::ROPE_SWING, c.animation);
    Inside(h.hero).ropePush = c.push;
    for (int i = 0; i < 4 && h.Animation() == c.animation; ++i) h.hero->Update();
    EXPECT_EQ(h.Animation(), c.next) << "after " << c.animation << " with push " << c.push;
  }
}

TEST(HeroRopeTest, SwingingHeroHangsAtTheHandAndFacesTheSwing) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  HangingRope r(h.world);
  ASSERT_TRUE(r.ok);
  HoldRope(h, r.rope, 5);
  r.rope.swingHeading = 2048;
  Inside(h.hero).physPos[0] = 5 * M;
  h.hero->Update();
  int32_t hand[3] = {};
  r.rope.GetHoldPosition(hand);
  EXPECT_EQ(Inside(h.hero).physPos[0], hand[0]);
  EXPECT_EQ(Inside(h.hero).physPos[1], hand[1]);
  EXPECT_EQ(Inside(h.hero).physPos[2], hand[2]);
  EXPECT_EQ(Inside(h.hero).bodyHeading, 3072);
  EXPECT_EQ(Inside(h.hero).desiredHeading, 3072);
}

TEST(HeroRopeTest, WithoutARopeToHoldHeFalls) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  h.In(+PlayerState::ROPE_SWING, +HeroAnim::ROPE_HANG);
  Inside(h.hero).physPos[2] = 4 * M;
  h.hero->Update();
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::FALL);
  EXPECT_EQ(h.Animation(), +HeroAnim::FALL);
  EXPECT_EQ(Inside(h.hero).fallStartZ, Inside(h.hero).physPos[2]);
}

TEST(HeroRopeTest, ThrownRopeLaysOutToTheAnchorAndEnds) {
  for (int32_t event : {7, -1}) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    CRope& own = *Inside(h.hero).ownRope;
    CAnchorPoint anchor(&h.world);
    anchor.Init(500, 0, 600);
    anchor.eventIndex = event;
    h.In(+PlayerState::ROPE_THROW, +HeroAnim::ROPE_THROW);
    Inside(h.hero).ropeAnchor = &anchor;
    h.UpdateUntilChange();
    EXPECT_EQ(h.Animation(), +HeroAnim::ROPE_LAY);
    EXPECT_EQ(Inside(h.hero).heldRope, &own);
    EXPECT_EQ(Inside(h.hero).ropeLayTimer, 6);
    EXPECT_EQ(own.anchor, &anchor);
    EXPECT_EQ(h.world.scripts, event >= 0 ? std::vector<int32_t>{7} : std::vector<int32_t>{});
    // The lay timer runs out over six updates; then the rope comes back.
    EXPECT_EQ(h.UpdateUntilChange(), 6);
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::ROPE_THROW);
    EXPECT_EQ(h.Animation(), +HeroAnim::ROPE_THROW_END);
    h.UpdateUntilChange();
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::STAND);
    EXPECT_EQ(h.Animation(), +HeroAnim::IDLE);
  }
}

TEST(HeroRopeTest, RopeThrownAtAnEnemyKnocksItBack) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  CRope& own = *Inside(h.hero).ownRope;
  h.world.AddTarget(50, 0, 0, 2);
  TargetActor* enemy = h.world.AddTarget(300, 0, 0, 2);
  h.In(+PlayerState::ROPE_THROW, +HeroAnim::ROPE_THROW_RUNNING);
  Inside(h.hero).anchorOwner = enemy;
  h.UpdateUntilChange();
  // From the enemy (300 cm along +x) to the hero is heading 3072; a quarter
  // turn on is 0.
  EXPECT_EQ(h.world.knockedBack, (std::vector<std::array<int32_t, 2>>{{1, 0}}));
  EXPECT_EQ(h.Animation(), +HeroAnim::ROPE_THROW_END);
  EXPECT_EQ(Inside(h.hero).ropeLayTimer, 3);
  EXPECT_EQ(Inside(h.hero).heldRope, &own);
  EXPECT_TRUE(h.world.scripts.empty());
  EXPECT_EQ(own.anchor, &Inside(h.hero).anchor);
  // While the lay timer runs the embedded anchor follows the enemy, 80 cm
  // above it, and the rope lies toward it.
  h.hero->Update();
  EXPECT_EQ(Inside(h.hero).ropeLayTimer, 2);
  EXPECT_EQ(Inside(h.hero).anchor.X(), 300);
  EXPECT_EQ(Inside(h.hero).anchor.Z(), 80);
  EXPECT_EQ(own.top[0], 196608);
  EXPECT_EQ(own.top[2], 52428);
  h.UpdateUntilChange();
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(h.hero).ropeLayTimer, 0);
}

// Anchor points of the level, kept alive with the world's list.
struct Anchors {
  explicit Anchors(SpecialWorld& w) : world(w) {}
  CAnchorPoint* Add(int32_t px, int32_t py, int32_t pz, int32_t event = -1) {
    store.push_back(std::make_unique<CAnchorPoint>(&world));
    CAnchorPoint* a = store.back().get();
    a->Init(px, py, pz);
    a->eventIndex = event;
    Inside(*a).listId = LIST_ANCHORS;
    Inside(*a).listIndex = static_cast<int32_t>(world.lists[LIST_ANCHORS].size());
    world.lists[LIST_ANCHORS].push_back(a);
    return a;
  }
  SpecialWorld& world;
  std::vector<std::unique_ptr<CAnchorPoint>> store;
};

// The hero at the origin facing +x: the reach is the square 3.84 m either
// way of the point 3.84 m ahead, from 2 m below him to 12 m above, within
// 512 of his facing and nearer than 7.68 m in the plane.
TEST(HeroRopeTest, FindsTheAnchorAheadWithinTheRopesReach) {
  struct Case {
    const char* what;
    int32_t x, y, z;
    bool found;
  };
  const Case cases[] = {
      {"straight ahead", 384, 0, 300, true},
      {"behind him", -10, 0, 300, false},
      {"2 m below", 384, 0, -200, true},
      {"more than 2 m below", 384, 0, -201, false},
      {"12 m above", 384, 0, 1200, true},
      {"more than 12 m above", 384, 0, 1201, false},
      {"off to the side, 38 degrees", 380, 300, 0, true},
      {"off to the side, 56 degrees", 200, 300, 0, false},
      {"past the far edge", 769, 0, 0, false},
      {"7.62 m away in the plane", 700, 300, 0, true},
      {"7.80 m away in the plane", 720, 300, 0, false},
  };
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    Anchors anchors(h.world);
    CAnchorPoint* a = anchors.Add(c.x, c.y, c.z);
    EXPECT_EQ(h.hero->FindAnchorAhead(), c.found ? a : nullptr) << c.what;
  }
}

TEST(HeroRopeTest, TheNearestAnchorAheadByHisFacingWins) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  Anchors anchors(h.world);
  anchors.Add(600, 0, 300);
  CAnchorPoint* nearer = anchors.Add(400, 0, 300);
  CAnchorPoint* west = anchors.Add(-400, 0, 300);
  EXPECT_EQ(h.hero->FindAnchorAhead(), nearer);
  Inside(h.hero).bodyHeading = 3072;
  EXPECT_EQ(h.hero->FindAnchorAhead(), west);
}

// The throw by the state it starts from: on the ground the context's
// anchor, in the air the anchor ahead; the anchor's event decides between
// swinging at once and throwing.
TEST(HeroRopeTest, ThrowRopeSwingsOrThrowsByTheAnchorsEvent) {
  struct Case {
    int32_t from, animation, event;
    bool ownRope;
    int result, state, expectAnimation;
  };
  const Case cases[] = {
      {+PlayerState::STAND, +HeroAnim::IDLE, 7, true, 1, +PlayerState::ROPE_THROW, +HeroAnim::ROPE_THROW},
      {+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE, 7, true, 1, +PlayerState::ROPE_THROW,
       +HeroAnim::ROPE_THROW},
      {+PlayerState::RUN, +HeroAnim::IDLE_TIRED, 7, true, 1, +PlayerState::ROPE_THROW,
       +HeroAnim::ROPE_THROW_RUNNING},
      {+PlayerState::COMBAT_RUN, +HeroAnim::IDLE_TIRED, 7, true, 1, +PlayerState::ROPE_THROW,
       +HeroAnim::ROPE_THROW_RUNNING},
      {+PlayerState::SPRINT, +HeroAnim::RUN, 7, true, 1, +PlayerState::ROPE_THROW,
       +HeroAnim::ROPE_THROW_SPRINTING},
      {+PlayerState::COMBAT_SPRINT, +HeroAnim::RUN, 7, true, 1, +PlayerState::ROPE_THROW,
       +HeroAnim::ROPE_THROW_SPRINTING},
      {+PlayerState::FALL, +HeroAnim::FALL, 7, true, 1, +PlayerState::ROPE_THROW, +HeroAnim::FALL},
      {+PlayerState::JUMP, +HeroAnim::FAR_JUMP_RISE, 7, false, 1, +PlayerState::ROPE_THROW,
       +HeroAnim::FAR_JUMP_RISE},
      {+PlayerState::STAND, +HeroAnim::IDLE, -1, true, 1, +PlayerState::ROPE_SWING, +HeroAnim::ROPE_HANG},
      {+PlayerState::FALL, +HeroAnim::FALL, -1, true, 1, +PlayerState::ROPE_SWING, +HeroAnim::ROPE_HANG},
      {+PlayerState::STAND, +HeroAnim::IDLE, -1, false, 0, +PlayerState::STAND, +HeroAnim::IDLE},
  };
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    Anchors anchors(h.world);
    CAnchorPoint* a = anchors.Add(384, 0, 500, c.event);
    h.In(c.from, c.animation);
    if (!c.ownRope) {
      GameDelete(Inside(h.hero).ownRope);
      Inside(h.hero).ownRope = nullptr;
    }
    if (c.from != +PlayerState::JUMP && c.from != +PlayerState::FALL) Inside(h.hero).contextCandidates[4] = a;
    Inside(h.hero).velocity[0] = 30000;
    const std::string what = "from " + std::to_string(c.from) + ", event " + std::to_string(c.event);
    EXPECT_EQ(h.hero->ThrowRope(), c.result) << what;
    EXPECT_EQ(Inside(h.hero).state, c.state) << what;
    EXPECT_EQ(h.Animation(), c.expectAnimation) << what;
    EXPECT_EQ(Inside(h.hero).anchorOwner, nullptr) << what;
    if (c.state == +PlayerState::ROPE_THROW) EXPECT_EQ(Inside(h.hero).ropeAnchor, a) << what;
    if (c.state == +PlayerState::ROPE_SWING) {
      CRope& own = *Inside(h.hero).ownRope;
      EXPECT_EQ(Inside(h.hero).heldRope, &own) << what;
      EXPECT_EQ(own.holder, h.hero.get()) << what;
      EXPECT_EQ(own.anchor, a) << what;
      EXPECT_EQ(Inside(h.hero).ropeShowTimer, 1) << what;
      EXPECT_EQ(Inside(h.hero).velocity[0], 0) << what;
    }
    if (c.result == 0) EXPECT_EQ(Inside(h.hero).heldRope, nullptr) << what;
  }
}

TEST(HeroRopeTest, WithoutAnAnchorTheRopeCatchesTheEnemyOrNothing) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  h.In(+PlayerState::RUN, +HeroAnim::IDLE_TIRED);
  EXPECT_EQ(h.hero->ThrowRope(), 0);
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::RUN);
  TargetActor* enemy = h.world.AddTarget(300, -50, 20, 2);
  Inside(h.hero).contextCandidates[5] = enemy;
  EXPECT_EQ(h.hero->ThrowRope(), 1);
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::ROPE_THROW);
  EXPECT_EQ(h.Animation(), +HeroAnim::ROPE_THROW_RUNNING);
  EXPECT_EQ(Inside(h.hero).anchorOwner, enemy);
  EXPECT_EQ(Inside(h.hero).ropeAnchor, &Inside(h.hero).anchor) << "the embedded anchor";
  // 80 cm above the enemy: 300 cm is 196608, -50 cm -32768, 100 cm 65536.
  EXPECT_EQ(Inside(h.hero).anchor.X(), 300);
  EXPECT_EQ(Inside(h.hero).anchor.Y(), -50);
  EXPECT_EQ(Inside(h.hero).anchor.Z(), 100);
  EXPECT_EQ(Inside(h.hero).anchor.pos[0], 196608);
  EXPECT_EQ(Inside(h.hero).anchor.pos[1], -32768);
  EXPECT_EQ(Inside(h.hero).anchor.pos[2], 65536);
}

// JUMP on UP's keys for the life of a test (the default bindings leave it
// without a key).
class JumpOnUp {
 public:
  JumpOnUp() {
    std::memcpy(saved_, g_keyBindings[GAME_ACTION_JUMP], sizeof saved_);
    std::memcpy(g_keyBindings[GAME_ACTION_JUMP], g_keyBindings[GAME_ACTION_UP], sizeof saved_);
  }
  ~JumpOnUp() { std::memcpy(g_keyBindings[GAME_ACTION_JUMP], saved_, sizeof saved_); }

 private:
  uint32_t saved_[kSchemeColumns];
};

// Jumping, falling or balancing on a beam, an anchor ahead posts cue 19 and
// JUMP pressed throws the rope to it.
TEST(HeroRopeTest, InTheAirAndOnABeamJumpThrowsTheRopeToTheAnchorAhead) {
  struct Case {
    int32_t state, animation;
    bool press;
  };
  const Case cases[] = {{+PlayerState::JUMP, +HeroAnim::FAR_JUMP_RISE, true},
                        {+PlayerState::FALL, +HeroAnim::FALL, true},
                        {+PlayerState::BEAM_BALANCE, +HeroAnim::BEAM_STAND, true},
                        {+PlayerState::JUMP, +HeroAnim::FAR_JUMP_RISE, false},
                        {+PlayerState::FALL, +HeroAnim::FALL, false}};
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    CRope* own = Inside(h.hero).ownRope;
    Anchors anchors(h.world);
    anchors.Add(384, 0, 500);
    h.In(c.state, c.animation);
    Inside(h.hero).physPos[2] = 2 * M;
    Inside(h.hero).stateTimer = 20;
    const JumpOnUp bound;
    const uint32_t jump = Keys(GAME_ACTION_JUMP);
    ASSERT_NE(jump, 0u);
    h.Input(c.press ? jump : 0, c.press ? jump : 0);
    const std::string what = "state " + std::to_string(c.state) + (c.press ? ", JUMP" : "");
    EXPECT_NE(std::find(h.world.cues.begin(), h.world.cues.end(), 19), h.world.cues.end()) << what;
    EXPECT_EQ(Inside(h.hero).state, c.press ? 32 : c.state) << what;
    EXPECT_EQ(Inside(h.hero).heldRope, c.press ? own : nullptr) << what;
  }
}

TEST(HeroRopeTest, TheUseActionThrowsTheRopeToTheContextsAnchor) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  Anchors anchors(h.world);
  CAnchorPoint* a = anchors.Add(384, 0, 500, 3);
  h.In(+PlayerState::STAND, +HeroAnim::IDLE);
  h.hero->UpdateContextAction();
  EXPECT_EQ(Inside(h.hero).contextCandidates[4], a);
  EXPECT_EQ(h.world.cues, std::vector<int32_t>{19});
  EXPECT_EQ(h.hero->StartGrab(), 1);
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::ROPE_THROW);
  EXPECT_EQ(h.Animation(), +HeroAnim::ROPE_THROW);
  // The throw lays the rope out and runs the anchor's script.
  h.UpdateUntilChange();
  EXPECT_EQ(h.Animation(), +HeroAnim::ROPE_LAY);
  EXPECT_EQ(h.world.scripts, std::vector<int32_t>{3});
  EXPECT_EQ(Inside(h.hero).ownRope->anchor, a);
}

// A throw started in the air keeps its animation; when that ends the throw
// goes on as after a throw animation instead of holding him for ever.
TEST(HeroRopeTest, AThrowThatKeptItsAnimationEndsWithIt) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  Anchors anchors(h.world);
  CAnchorPoint* a = anchors.Add(384, 0, 500, 4);
  h.In(+PlayerState::FALL, +HeroAnim::FALL);
  ASSERT_EQ(h.hero->ThrowRope(), 1);
  ASSERT_EQ(Inside(h.hero).ropeAnchor, a);
  EXPECT_LE(h.UpdateUntilChange(), 20);
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::ROPE_THROW);
  EXPECT_EQ(h.Animation(), +HeroAnim::ROPE_LAY);
  EXPECT_EQ(Inside(h.hero).ropeLayTimer, 6);
}

// The full reset makes his own rope: sixteen cleared joints, made once and
// given fresh joints at each full reset; the soft reset leaves it alone.
TEST(HeroOwnRopeTest, TheFullResetMakesHisRopeOfSixteenClearedJoints) {
  HeroWorld world;
  CActorPlayer hero(&world);
  ASSERT_EQ(hero.Reset(0), 0);
  CRope* own = Inside(hero).ownRope;
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->segments, nullptr);
  EXPECT_EQ(own->segmentCount, 16);
  EXPECT_EQ(own->World(), &world);
  for (int32_t k = 0; k < 16; ++k) {
    const RopeSegment& seg = own->segments[k];
    EXPECT_TRUE(seg.angle == 0 && seg.along == 0 && seg.across == 0 && seg.down == 0) << k;
  }
  own->segments[3].down = 99;
  own->segmentCount = 5;
  ASSERT_EQ(hero.Reset(0), 0);
  EXPECT_EQ(Inside(hero).ownRope, own);
  EXPECT_EQ(own->segmentCount, 16);
  EXPECT_EQ(own->segments[3].down, 0);
  own->segments[3].down = 99;
  ASSERT_EQ(hero.Reset(1), 0);
  EXPECT_EQ(Inside(hero).ownRope, own);
  EXPECT_EQ(own->segments[3].down, 99);
}

// No memory for the rope (the reset's first allocation) or for its joints
// (the second) fails the reset with -1; a later reset makes what is missing.
TEST(HeroOwnRopeTest, TheResetFailsWithoutMemoryForTheRopeOrItsJoints) {
  for (int n : {0, 1}) {
    HeroWorld world;
    CActorPlayer hero(&world);
    GameAllocFailAfter(n);
    const int result = hero.Reset(0);
    GameAllocFailAfter(-1);
    EXPECT_EQ(result, -1) << n;
    if (n == 0) {
      EXPECT_EQ(Inside(hero).ownRope, nullptr);
    } else {
      ASSERT_NE(Inside(hero).ownRope, nullptr);
      EXPECT_EQ(Inside(hero).ownRope->segments, nullptr);
    }
    EXPECT_EQ(hero.Reset(0), 0) << n;
    ASSERT_NE(Inside(hero).ownRope, nullptr);
    EXPECT_EQ(Inside(hero).ownRope->segmentCount, 16);
  }
}

// Hung from an anchor 3.84 m ahead, his rope has 16 joints, or as many as
// fit between the anchor and 1.8 m above the floor under it at 0.32 m a
// joint, and at least 4: 5 m above the floor gives (5 - 1.8) / 0.32 = 10,
// anything below 3.08 m still 4. He holds the second joint from the end.
TEST(HeroOwnRopeTest, TheRopeHangsNoLongerThanTheRoomUnderTheAnchor) {
  struct Case {
    int32_t anchorZ, joints;
  } cases[] = {{1000, 16}, {500, 10}, {436, 8}, {308, 4}, {300, 4}, {200, 4}};
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    Anchors anchors(h.world);
    CAnchorPoint* a = anchors.Add(384, 0, c.anchorZ);
    h.In(+PlayerState::STAND, +HeroAnim::IDLE);
    Inside(h.hero).contextCandidates[4] = a;
    ASSERT_EQ(h.hero->ThrowRope(), 1);
    ASSERT_EQ(Inside(h.hero).state, +PlayerState::ROPE_SWING);
    const CRope& own = *Inside(h.hero).ownRope;
    EXPECT_EQ(own.segmentCount, c.joints) << "anchor at " << c.anchorZ;
    EXPECT_EQ(own.heldSegment, c.joints - 2) << "anchor at " << c.anchorZ;
    EXPECT_EQ(own.ownRope, 1);
  }
}

// Once hung the rope swings with him every frame, and shows itself from the
// hand up: 10 joints, regrab delay -4 after the hang's own update (8 hidden),
// then -3, -2, -1 and 0 (6, 4, 2, 0 hidden).
TEST(HeroOwnRopeTest, HisRopeSwingsAndShowsItselfOverFiveFrames) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  Anchors anchors(h.world);
  CAnchorPoint* a = anchors.Add(384, 0, 500);
  h.In(+PlayerState::STAND, +HeroAnim::IDLE);
  Inside(h.hero).contextCandidates[4] = a;
  ASSERT_EQ(h.hero->ThrowRope(), 1);
  const CRope& own = *Inside(h.hero).ownRope;
  ASSERT_EQ(own.segmentCount, 10);
  EXPECT_EQ(own.regrabDelay, -4);
  EXPECT_EQ(own.HiddenSegments(), 8);
  for (int32_t hidden : {6, 4, 2, 0}) {
    const int32_t angle = own.swingAngle;
    h.hero->Update();
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::ROPE_SWING);
    EXPECT_EQ(own.HiddenSegments(), hidden);
    EXPECT_NE(own.swingAngle, angle) << "the rope swings";
  }
  EXPECT_EQ(own.regrabDelay, 0);
  // Let go, the rope is neither moved nor drawn any more.
  h.Input(Keys(2));
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::JUMP);
  EXPECT_EQ(Inside(h.hero).ropeShowTimer, 0);
  const int32_t angle = own.swingAngle;
  h.hero->Update();
  EXPECT_EQ(own.swingAngle, angle);
}

// The hero draws his rope after himself only while the show or the lay
// timer runs, not bare and not dead; here it lies straight down from an
// anchor 4.8 m up in front of the camera of the floor frame.
TEST(HeroOwnRopeTest, HisRopeIsDrawnWhileATimerRuns) {
  polygon_test::Context ctx;
  ASSERT_TRUE(ctx.ready);
  struct Case {
    const char* what;
    int32_t show, lay, bare, state;
    bool drawn;
  } cases[] = {
      {"no timer", 0, 0, 0, 0, false}, {"lay timer", 0, 3, 0, 33, true}, {"show timer", 1, 0, 0, 32, true},
      {"bare", 1, 3, 1, 32, false},    {"dead", 1, 3, 0, 118, false},
  };
  constexpr uint16_t kFront = 0x040E;  // 0x73060B in the frame's 5-bit channels
  for (const Case& c : cases) {
    HeroWorld world;
    CActorPlayer hero(&world);
    ASSERT_EQ(hero.Reset(0), 0);
    CAnchorPoint anchor(&world);
    anchor.Init(0, 0, 480);
    Inside(hero).ownRope->LayOutToAnchor(0, 0, M, &anchor);
    Inside(hero).ropeShowTimer = c.show;
    Inside(hero).ropeLayTimer = c.lay;
    Inside(hero).state = c.state;
    polygon_test::BeginFloorFrame(ctx, 0x2108, 1000, 250, -500);
    hero.RenderTinted(&ctx.r, c.bare);
    ctx.r.FlushDeferred();
    const int front = static_cast<int>(std::count(ctx.frame.begin(), ctx.frame.end(), kFront));
    if (c.drawn) {
      EXPECT_GT(front, 100) << c.what;
    } else {
      EXPECT_EQ(front, 0) << c.what;
    }
  }
}

// The root-motion move ends by where he stands and what he played.
TEST(HeroRopeTest, RootMotionMoveEndsByTheFloorAndTheAnimation) {
  struct Case {
    int32_t animation;
    bool floor;
    int32_t state, next;
  };
  const Case cases[] = {
      {+HeroAnim::DAZED_FALL, true, +PlayerState::DAZED, +HeroAnim::DAZED},  // thrown: down for 40 frames
      {+HeroAnim::IDLE, true, +PlayerState::STAND, +HeroAnim::GET_UP},       // a vulnerable animation
      {+HeroAnim::SEIZE_GRAB_POINT, true, +PlayerState::STAND, +HeroAnim::IDLE},  // any other: idle
      {+HeroAnim::SEIZE_GRAB_POINT, false, +PlayerState::FALL, +HeroAnim::FALL},  // off the ground: he falls
  };
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    if (c.floor) ASSERT_EQ(h.world.LoadCollision(Flat()), 0);
    h.In(+PlayerState::ROOT_MOTION_MOVE, c.animation);
    Inside(h.hero).onGround = c.floor ? 1 : 0;
    h.UpdateUntilChange();
    EXPECT_EQ(Inside(h.hero).state, c.state) << "animation " << c.animation;
    EXPECT_EQ(h.Animation(), c.next) << "animation " << c.animation;
    if (c.state == +PlayerState::DAZED) EXPECT_EQ(Inside(h.hero).stateTimer, 40);
  }
}

TEST(HeroRopeTest, RootMotionMoveTakesItsSpeedFromTheRootOffset) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  h.In(+PlayerState::ROOT_MOTION_MOVE, +HeroAnim::SEIZE_GRAB_POINT);
  // 100 cm forward at heading 0 (-y), in sixteenths of a centimetre.
  Inside(*h.hero).rootDelta[1] = -1600;
  Inside(*h.hero).rootTotal[1] = -3200;
  Inside(h.hero).velocity[2] = 999;
  h.Input(0);
  EXPECT_EQ(Inside(h.hero).velocity[0], 65536) << "1 m a frame toward +x, his facing";
  EXPECT_EQ(Inside(h.hero).velocity[1], 0);
  EXPECT_EQ(Inside(h.hero).velocity[2], 0);
  EXPECT_EQ(Inside(h.hero).acceleration[2], 0);
  EXPECT_EQ(h.hero->RootDelta()[1], 0);
  EXPECT_EQ(h.hero->RootTotal()[1], 0);
}

}  // namespace
}  // namespace hero_test
