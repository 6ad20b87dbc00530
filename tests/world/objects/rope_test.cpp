// Ropes: the straight set-up, the random sway of an idle rope, the stop of a
// small swing, the swing step a holder's position check blocks, the chain
// below the hand, the grab test on a still and a swinging rope, taking hold
// (mirroring, the caps of the impulse), climbing limits, pushes, the hand's
// place and speed, the hero's own rope from an anchor, drawing, and the
// factory's records and the scripts' push.
#include "world/objects/rope.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/alloc.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/fixed_one.h"
#include "tests/support/object_test_access.h"
#include "tests/world/objects/object_test_world.h"
#include "world/objects/anchor_point.h"
#include "world/objects/level_record.h"
#include "world/spawn_classes.h"
#include "world/world.h"

namespace {

constexpr int32_t kTopZFixed = 655360;  // 1000 level units
constexpr int32_t kHandDrop = 117964;

// A world whose random draw is fixed (the sway asks for 0..100).
class RopeWorld : public object_test::TestWorld {
 public:
  int32_t RandomRange(int32_t, int32_t) override { return draw; }
  int32_t draw = 100;
};

// A holder whose position check answers as told and keeps the points asked.
class Holder : public CGameObject {
 public:
  using CGameObject::CGameObject;
  int IsPositionFree(const int32_t* p) override {
    asked.push_back({p[0], p[1], p[2]});
    return free;
  }
  int free = 1;
  std::vector<std::vector<int32_t>> asked;
};

class RopeTest : public ::testing::Test {
 protected:
  void SetUp() override { GameAllocFailAfter(-1); }
  // A rope of ten segments hanging from level point (0, 0, 1000).
  CRope& Rope(int32_t segments = 10) {
    EXPECT_EQ(rope.Init(0, 0, 1000, segments), 0);
    return rope;
  }
  RopeWorld world;
  CRope rope{&world};
  Holder holder{&world};
};

TEST_F(RopeTest, ConstructedEmptyWithThePushImpulse) {
  CRope fresh;
  EXPECT_EQ(fresh.segments, nullptr);
  EXPECT_EQ(fresh.segmentCount, 0);
  EXPECT_EQ(fresh.pushImpulse, 57344);
  EXPECT_EQ(fresh.holder, nullptr);
}

TEST_F(RopeTest, InitHangsTheSegmentsStraightDownFromTheTop) {
  world.floor = 40;
  ASSERT_EQ(rope.Init(150, -250, 1000, 6), 0);
  EXPECT_EQ(rope.top[0], 98304);
  EXPECT_EQ(rope.top[1], -163840);
  EXPECT_EQ(rope.top[2], kTopZFixed);
  EXPECT_EQ(rope.hangHeight, 48);
  EXPECT_EQ(rope.segmentCount, 6);
  EXPECT_EQ(rope.heldSegment, 6);
  for (int32_t k = 0; k < 6; ++k) {
    EXPECT_EQ(rope.segments[k].angle, 0);
    EXPECT_EQ(rope.segments[k].along, 0);
    EXPECT_EQ(rope.segments[k].down, -(k + 1) * 20480) << k;
  }
  EXPECT_EQ(rope.swingAngle, 0);
  EXPECT_EQ(rope.angularVelocity, 0);
  EXPECT_EQ(rope.ownRope, 0);
}

TEST_F(RopeTest, BadSegmentCountsAndNoMemoryAreRejected) {
  EXPECT_EQ(rope.Init(0, 0, 0, 0), -1);
  EXPECT_EQ(rope.Init(0, 0, 0, -3), -1);
  EXPECT_EQ(rope.segments, nullptr);
  GameAllocFailAfter(0);
  EXPECT_EQ(rope.Init(0, 0, 0, 4), -1);
  GameAllocFailAfter(0);
  EXPECT_EQ(rope.AllocSegments(), -1);
  GameAllocFailAfter(-1);
  EXPECT_EQ(rope.AllocSegments(), 0);
  EXPECT_EQ(rope.segmentCount, 16);
  EXPECT_EQ(rope.segments[15].down, 0);
}

// An idle rope gets a push of 0.875 when the draw of 0..100 is below 10; at
// rest its velocity is not positive, so the push is backward.
TEST_F(RopeTest, AnIdleRopeSwaysAtRandom) {
  struct Case {
    int32_t draw;
    int32_t velocity;
  } cases[] = {{0, -57344}, {9, -57344}, {10, 0}, {100, 0}};
  for (const Case& c : cases) {
    Rope();
    world.draw = c.draw;
    rope.Update();
    EXPECT_EQ(rope.angularVelocity, c.velocity) << c.draw;
  }
  // A held rope never sways by itself.
  Rope();
  world.draw = 0;
  rope.holder = &holder;
  rope.Update();
  EXPECT_EQ(rope.angularVelocity, 0);
}

TEST_F(RopeTest, TheScriptsPushSwingsTheRope) {
  Rope();
  rope.pushImpulse = 1000;  // as the scripts' opcode 680 gives it
  world.draw = 0;
  rope.Update();
  EXPECT_EQ(rope.angularVelocity, -1000);
}

// One swing step of an unheld rope: g = S(a) x -192, A' = A + V + g / 2 moved
// one toward 0, V' = (V + g) x 31 / 32. A swing whose whole angle stays in
// -4..4 stops dead.
TEST_F(RopeTest, ASmallSwingStopsDead) {
  struct Case {
    int32_t angle, velocity, wantAngle, wantVelocity;
  } cases[] = {
      // a = 3, S = 18: A' = 226608 - 1728 - 1 stays at 3: rest.
      {226608, 0, 0, 0},
      // a = -4, S = -25: A' = -262044 + 2400 + 1 stays at -4: rest.
      {-262044, 0, 0, 0},
      // a = 5, S = 31: g = -5952, A' = 357680 - 2976 - 1 = 354703 (still 5),
      // V' = -5952 x 31 / 32 = -5766.
      {357680, 0, 354703, -5766},
  };
  for (const Case& c : cases) {
    Rope();
    rope.swingAngle = c.angle;
    rope.angularVelocity = c.velocity;
    rope.Update();
    EXPECT_EQ(rope.swingAngle, c.wantAngle) << c.angle;
    EXPECT_EQ(rope.angularVelocity, c.wantVelocity) << c.angle;
  }
}

// Held at segment 5 at a = 20 (S = 125): g = -24000, A' = 1310720 - 12000 -
// 1 = 1298719 (whole 19), V' = -24000 x 63 / 64 = -23625. The hand at a' = 19
// is asked: s = 119 x 5 = 595, c = 4094 x 5 = 20470, so (5 x 595, 0,
// 655360 - 5 x 20470 - 117964).
TEST_F(RopeTest, AHeldSwingStopsAtTheFirstRefusalOfTheHoldersPlace) {
  struct Case {
    int free;
    uint8_t blockedBefore;
    int32_t wantAngle, wantVelocity;
    uint8_t wantBlocked;
    bool laidOut;
  } cases[] = {
      {1, 0, 1298719, -23625, 0, true},
      {0, 0, 1310720, 0, 1, false},      // the first refusal stops the swing
      {0, 1, 1298719, -23625, 1, true},  // refused again: it swings on
      {1, 1, 1298719, -23625, 0, true},  // free again: the flag clears
  };
  for (const Case& c : cases) {
    Rope();
    holder.free = c.free;
    holder.asked.clear();
    rope.holder = &holder;
    rope.heldSegment = 5;
    rope.blocked = c.blockedBefore;
    rope.swingAngle = 20 << 16;
    rope.Update();
    ASSERT_EQ(holder.asked.size(), 1u);
    EXPECT_EQ(holder.asked[0], (std::vector<int32_t>{2975, 0, 655360 - 102350 - kHandDrop}));
    EXPECT_EQ(rope.swingAngle, c.wantAngle) << c.free << int(c.blockedBefore);
    EXPECT_EQ(rope.angularVelocity, c.wantVelocity);
    EXPECT_EQ(rope.blocked, c.wantBlocked);
    if (c.laidOut) {
      for (int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(rope.segments[k].angle, 19);
        EXPECT_EQ(rope.segments[k].along, (k + 1) * 595);
        EXPECT_EQ(rope.segments[k].down, -(k + 1) * 20470);
      }
    } else {
      EXPECT_EQ(rope.segments[4].along, 0);
      EXPECT_EQ(rope.segments[4].down, -5 * 20480);
    }
  }
}

// Below a still hand the first two segments hang straight from the hand at
// the chain's spacing; a still chain below them hangs straight too.
TEST_F(RopeTest, TheChainBelowTheHandHangsAtItsSpacing) {
  Rope();
  rope.holder = &holder;
  rope.heldSegment = 4;
  rope.Update();
  const int32_t hand = -4 * 20480;
  EXPECT_EQ(rope.segments[4].down, hand - 20971);
  EXPECT_EQ(rope.segments[5].down, hand - 2 * 20971);
  EXPECT_EQ(rope.segments[6].down, hand - 3 * 20971);
  EXPECT_EQ(rope.segments[9].down, hand - 6 * 20971);
  EXPECT_EQ(rope.segments[9].angle, 0);
  // Let go: the joints in line join the line again.
  rope.holder = nullptr;
  rope.Update();
  EXPECT_EQ(rope.heldSegment, 10);
}

TEST_F(RopeTest, TheSwingHeadingTurnsTheShortWayToItsTarget) {
  struct Case {
    int32_t heading, target, want;
  } cases[] = {{0, 3000, 3983}, {4000, 100, 17}, {100, 200, 200}, {100, 213, 213}, {100, 300, 213}};
  for (const Case& c : cases) {
    Rope();
    rope.holder = &holder;  // held: an idle rope's heading goes home to 0
    rope.swingHeading = c.heading;
    rope.targetHeading = c.target;
    rope.Update();
    EXPECT_EQ(rope.swingHeading, c.want) << c.heading << " -> " << c.target;
  }
  // Unheld, in line and at rest, the heading goes back to 0 at once.
  Rope();
  rope.swingHeading = rope.targetHeading = 1000;
  rope.Update();
  EXPECT_EQ(rope.swingHeading, 0);
  EXPECT_EQ(rope.targetHeading, 0);
}

// Still rope of 10 from (0, 0, 655360): h = top.z - p.z - 0.64; index = h /
// 20971 kept to 2..8; within 1.5 of the top in x and y, and 2.25 squared.
TEST_F(RopeTest, GrabbingAStillRope) {
  struct Case {
    int32_t dx, dy, h, want;
  } cases[] = {
      {0, 0, 5 * 20971, 5},       {0, 0, 0, 2},
      {0, 0, 10 * 20971, 8},      {0, 0, -1, -1},
      {0, 0, 10 * 20971 + 1, -1}, {98304, 0, 5 * 20971, 5},       // 1.5 away: 2.25 squared still holds
      {98305, 0, 5 * 20971, -1},  {78643, 78643, 5 * 20971, -1},  // within the square, not the circle
  };
  Rope();
  for (const Case& c : cases) {
    const int32_t p[3] = {c.dx, c.dy, kTopZFixed - 41943 - c.h};
    EXPECT_EQ(rope.TryGrab(p), c.want) << c.dx << " " << c.dy << " " << c.h;
  }
  const int32_t p[3] = {0, 0, kTopZFixed - 41943 - 5 * 20971};
  rope.regrabDelay = 1;
  EXPECT_EQ(rope.TryGrab(p), -1);
  rope.regrabDelay = 0;
  rope.holder = &holder;
  EXPECT_EQ(rope.TryGrab(p), -1);
  // A rope too short to hold between its second and last-but-one joint.
  CRope shortRope(&world);
  ASSERT_EQ(shortRope.Init(0, 0, 1000, 3), 0);
  EXPECT_EQ(shortRope.TryGrab(p), -1);
}

// Swinging at a = 60 (S 376, C 4078) along heading 0: L = 209710, L >> 12 =
// 51, E = 4078 x 51 = 207978, the end seen from above at x = 376 x 51 =
// 19176. At h = 104015 the index is 10 x h / E = 5, at the joint of segment 4.
TEST_F(RopeTest, GrabbingASwingingRope) {
  Rope();
  rope.swingAngle = 60 << 16;
  for (int32_t k = 0; k < 10; ++k) rope.segments[k] = {60, (k + 1) * 1880, 0, -(k + 1) * 20390};
  struct Case {
    int32_t x, y, h, want;
  } cases[] = {
      {9400, 0, 104015, 5},
      {9400, 90000, 104015, 5},    // 90000 squared >> 16 = 123596, within 2.25
      {9400, 131072, 104015, -1},  // 2 beside the joint
      {9400, 0, 207979, -1},       // below the rope's extent
      {-(98304 + 209710) - 1, 0, 104015, -1},
  };
  for (const Case& c : cases) {
    const int32_t p[3] = {c.x, c.y, kTopZFixed - 41943 - c.h};
    EXPECT_EQ(rope.TryGrab(p), c.want) << c.x << " " << c.y << " " << c.h;
  }
}

TEST_F(RopeTest, TakingHoldFacesTheHolderAndAddsTheCappedImpulse) {
  Rope();
  Inside(holder).heading = 3000;
  rope.Attach(&holder, 5, kOne);
  EXPECT_EQ(rope.holder, &holder);
  EXPECT_EQ(rope.heldSegment, 5);
  EXPECT_EQ(rope.swingHeading, 2048);
  EXPECT_EQ(rope.targetHeading, 2048);
  EXPECT_EQ(rope.regrabDelay, -4);  // -5, then one update

  // 24.0 (24 x 45 = 1080 whole units) caps the angle at 90 degrees and the
  // velocity at 1000.0 before the update: g = 4096 x -192 = -786432, A' = 67108864 + 65536000 - 393216 - 1,
  // V' = (65536000 - 786432) x 63 / 64.
  Rope();
  Inside(holder).heading = 0;
  rope.Attach(&holder, 5, 24 * kOne);
  EXPECT_EQ(rope.swingAngle, 132251647);
  EXPECT_EQ(rope.angularVelocity, 63737856);
  EXPECT_EQ(rope.blocked, 0);  // the hand was free

  // A joint the rope does not have holds at its end.
  Rope();
  rope.Attach(&holder, 50, 0);
  EXPECT_EQ(rope.heldSegment, 10);
}

// A wide swing seen from the holder's side (base heading 0, octant 0): the
// neighbouring octants take the base, the opposite ones mirror the swing.
TEST_F(RopeTest, TakingHoldOfASwingMirrorsItWhenSeenFromBehind) {
  struct Case {
    int32_t heading, want;
    bool mirrored;
  } cases[] = {{512, 0, false}, {3584, 0, false},   {1024, 1024, false},
               {2048, 0, true}, {1536, 3584, true}, {2560, 512, true}};
  for (const Case& c : cases) {
    Rope();
    Inside(holder).heading = 100;
    rope.swingAngle = 60 << 16;
    rope.swingHeading = rope.targetHeading = c.heading;
    rope.Attach(&holder, 5, 0);
    EXPECT_EQ(rope.swingHeading, c.want) << c.heading;
    EXPECT_EQ(rope.swingAngle < 0, c.mirrored) << c.heading;
  }
}

TEST_F(RopeTest, LettingGoWaitsTwentyFramesBeforeTheNextGrab) {
  Rope();
  rope.Attach(&holder, 5, 0);
  rope.Release();
  EXPECT_EQ(rope.holder, nullptr);
  EXPECT_EQ(rope.regrabDelay, 20);
  const int32_t p[3] = {0, 0, kTopZFixed - 41943 - 5 * 20971};
  for (int i = 0; i < 19; ++i) rope.Update();
  EXPECT_EQ(rope.TryGrab(p), -1);
  rope.Update();
  EXPECT_EQ(rope.TryGrab(p), 5);
}

// Climbing first damps the velocity (x 31 / 32) and moves the angle one raw
// unit toward 0, then refuses at the ends, on the own rope, and while the
// whole angle is beyond 56.
TEST_F(RopeTest, ClimbingStopsAtTheEndsAndOnAWideSwing) {
  struct Case {
    bool up;
    int32_t held, angle;
    uint8_t own;
    int want, wantHeld;
  } cases[] = {
      {true, 3, 0, 0, -1, 3},        {true, 4, 0, 0, 0, 2},
      {false, 7, 0, 0, -1, 7},       {false, 6, 0, 0, 0, 8},
      {true, 6, 0, 1, -1, 6},        {false, 4, 0, 1, -1, 4},
      {true, 6, 58 << 16, 0, -2, 6}, {false, 4, -(58 << 16), 0, -2, 4},
      {true, 6, 57 << 16, 0, 0, 4},  // one raw unit less is 56
  };
  for (const Case& c : cases) {
    Rope();
    rope.heldSegment = c.held;
    rope.swingAngle = c.angle;
    rope.ownRope = c.own;
    rope.angularVelocity = 3200;
    EXPECT_EQ(c.up ? rope.ClimbUp() : rope.ClimbDown(), c.want) << c.up << " " << c.held;
    EXPECT_EQ(rope.heldSegment, c.wantHeld);
    EXPECT_EQ(rope.angularVelocity, 3100);
  }
}

TEST_F(RopeTest, PushesAreCappedAtAThousand) {
  struct Case {
    bool forward;
    int32_t velocity, want;
  } cases[] = {{true, 0, 57344},
               {true, 65536000 - 1, 65536000},
               {false, 0, -57344},
               {false, -65536000 + 5, -65536000}};
  for (const Case& c : cases) {
    rope.angularVelocity = c.velocity;
    c.forward ? rope.PushForward() : rope.PushBack();
    EXPECT_EQ(rope.angularVelocity, c.want);
  }
}

// The hand is 1.8 below joint H - 1; just after an attach it eases there by
// (3 x old + 5 x hand) / 8.
TEST_F(RopeTest, TheHandsPlaceEasesInAfterAnAttach) {
  Rope();
  rope.heldSegment = 4;
  int32_t p[3] = {800, 0, 463476};
  rope.GetHoldPosition(p);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[2], kTopZFixed - 81920 - kHandDrop);
  EXPECT_EQ(rope.holdOffset[2], 0);

  int32_t q[3] = {800, 0, 463476};
  rope.regrabDelay = -1;
  rope.ownRope = 1;
  rope.GetHoldPosition(q);
  EXPECT_EQ(q[0], 300);
  EXPECT_EQ(q[2], 458476);
  EXPECT_EQ(rope.holdOffset[0], 300);
  EXPECT_EQ(rope.holdOffset[2], 3000);
  // The own rope's place follows the top plus the offset.
  EXPECT_EQ(rope.Z(), 1004);
  EXPECT_EQ(rope.GetSwingHeading(), 1024);
  rope.swingHeading = 3500;
  EXPECT_EQ(rope.GetSwingHeading(), 428);
}

// v = ((V >> 10) x (H x 20971)) >> 28 = (64000 x 209710) >> 28 = 49.
TEST_F(RopeTest, JumpingOffTakesTheSpeedAtTheHand) {
  Rope();
  rope.angularVelocity = 65536000;
  int32_t v[3] = {1, 2, 3};
  rope.AddSwingVelocity(v);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 2 - 4096 * 49);
  EXPECT_EQ(v[2], 3);
  rope.swingAngle = 1024 << 16;
  int32_t w[3] = {0, 0, 0};
  rope.AddSwingVelocity(w);
  EXPECT_EQ(w[1], 0);
  EXPECT_EQ(w[2], 4096 * 49);
}

// The own rope: 16 segments, or |d| / 0.32 within 5.12; at most (height
// above the floor - 1.8) / 0.32; at least 4.
TEST_F(RopeTest, TheOwnRopesLengthFollowsTheAnchor) {
  struct Case {
    int32_t anchorZ, heroDx, want;
  } cases[] = {
      {500, -10 * kOne, 10},                         // (5 - 1.8) / 0.32
      {308, -10 * kOne, 4},                          // 3.08 above the floor
      {300, -10 * kOne, 4},                          // less: still 4
      {2000, -10 * kOne, 16}, {2000, -2 * kOne, 6},  // 2 / 0.32
      {2000, -kOne, 4},
  };
  for (const Case& c : cases) {
    CRope own(&world);
    ASSERT_EQ(own.AllocSegments(), 0);
    CAnchorPoint anchor(&world);
    anchor.Init(0, 0, c.anchorZ);
    const int32_t hero[3] = {c.heroDx, 0, anchor.pos[2]};
    own.HangFromAnchor(&holder, hero, &anchor, 0);
    EXPECT_EQ(own.segmentCount, c.want) << c.anchorZ << " " << c.heroDx;
    EXPECT_EQ(own.heldSegment, c.want - 2);
    EXPECT_EQ(own.ownRope, 1);
    EXPECT_EQ(own.holder, &holder);
    EXPECT_EQ(own.anchor, &anchor);
    EXPECT_EQ(own.Z(), c.anchorZ);
    EXPECT_EQ(own.swingHeading, 0);  // toward the anchor, along +x
    EXPECT_EQ(own.regrabDelay, -4);
  }
}

TEST_F(RopeTest, TheOwnRopeIsLaidStraightTowardThePointWithoutAHolder) {
  CRope own(&world);
  ASSERT_EQ(own.AllocSegments(), 0);
  CAnchorPoint anchor(&world);
  anchor.Init(0, 0, 300);
  // 2 away on the same height: 6 segments, no floor limit; level: angle -1024.
  own.LayOutToAnchor(-2 * kOne, 0, anchor.pos[2], &anchor);
  EXPECT_EQ(own.segmentCount, 6);
  EXPECT_EQ(own.heldSegment, 4);
  EXPECT_EQ(own.holder, nullptr);
  EXPECT_EQ(own.regrabDelay, 0);
  EXPECT_EQ(own.swingAngle, -1024 * kOne);
  EXPECT_EQ(own.segments[5].along, -6 * 20480);
  EXPECT_EQ(own.segments[5].down, 0);
  // Without segments or an anchor nothing happens.
  CRope bare(&world);
  const int32_t hero[3] = {0, 0, 0};
  bare.HangFromAnchor(&holder, hero, &anchor, kOne);
  bare.LayOutToAnchor(0, 0, 0, &anchor);
  own.LayOutToAnchor(0, 0, 0, nullptr);
  EXPECT_EQ(bare.segmentCount, 0);
  EXPECT_EQ(own.segmentCount, 6);
}

TEST_F(RopeTest, DrawingLeavesTheMatrixStackAsItFoundIt) {
  CRasterizer renderer;
  ASSERT_EQ(renderer.matrices.Init(8), 0);
  Mat34* base = renderer.matrices.Reset();
  CRope empty(&world);
  empty.Render(&renderer);
  EXPECT_EQ(renderer.matrices.top, base);
  Rope();
  rope.swingHeading = 2500;
  rope.Render(&renderer);
  EXPECT_EQ(renderer.matrices.top, base);
  rope.ownRope = 1;
  rope.regrabDelay = -5;  // nothing shows yet
  rope.Render(&renderer);
  rope.regrabDelay = -2;
  rope.Render(&renderer);
  EXPECT_EQ(renderer.matrices.top, base);
  rope.Render(nullptr);
}

// Hung, the own rope hides its first -N x delay / 5 joints from the top
// while the regrab delay is negative; a level rope always shows whole.
TEST_F(RopeTest, TheOwnRopeHidesItsTopJointsWhileTheDelayIsNegative) {
  struct Case {
    int32_t segments, delay;
    uint8_t own;
    int32_t hidden;
  } cases[] = {
      {10, -5, 1, 10}, {10, -4, 1, 8}, {10, -1, 1, 2}, {10, 0, 1, 0}, {10, 20, 1, 0}, {16, -4, 1, 12},
      {16, -3, 1, 9},  {16, -2, 1, 6}, {16, -1, 1, 3}, {4, -1, 1, 0}, {10, -4, 0, 0},
  };
  for (const Case& c : cases) {
    Rope(c.segments);
    rope.ownRope = c.own;
    rope.regrabDelay = c.delay;
    EXPECT_EQ(rope.HiddenSegments(), c.hidden) << c.segments << " joints, delay " << c.delay;
  }
}

// Drawn, the hidden joints leave the frame as it was and the rest of the
// rope shows: ten joints 31.25 level units apart hang from z 480 before a
// camera 1000 away at height 250; the middle of piece k (from joint k - 1,
// or the top, to joint k) is drawn only from the first shown joint on.
TEST_F(RopeTest, TheOwnRopeShowsItselfFromTheHandUp) {
  polygon_test::Context ctx;
  ASSERT_TRUE(ctx.ready);
  constexpr uint16_t kSky = 0x2108;
  constexpr uint16_t kFront = 0x040E;  // 0x73060B in the frame's 5-bit channels
  constexpr int32_t kDistance = 1000, kEye = 250, kFrontDepth = kDistance - 4;
  const auto screenY = [&](int32_t z) {
    return polygon_test::Context::kHeight / 2 - (z - kEye) * ctx.r.focalLength / kFrontDepth;
  };
  const int centre = polygon_test::Context::kWidth / 2;
  for (int32_t delay : {-5, -4, -3, -2, -1, 0}) {
    ASSERT_EQ(rope.Init(0, 0, 480, 10), 0);
    rope.ownRope = 1;
    rope.regrabDelay = delay;
    const int32_t hidden = -10 * delay / 5;
    polygon_test::BeginFloorFrame(ctx, kSky, kDistance, kEye, -500);
    const std::vector<uint16_t> geometry = ctx.frame;
    rope.Render(&ctx.r);
    ctx.r.FlushDeferred();
    for (int32_t k = 0; k < 10; ++k) {
      const int y = screenY(480 - (2 * k + 1) * 3125 / 200);
      const uint16_t want =
          k >= hidden ? kFront : geometry[size_t(y) * polygon_test::Context::kWidth + centre];
      EXPECT_EQ(ctx.Pixel(centre, y), want) << "delay " << delay << ", piece " << k;
    }
  }
}

// Seen from above, the drawn rope runs from its top to the joint the hand
// hangs from (1.8 below it), in the direction of its swing heading, where
// the hand's place puts it. Let go at 512 (45 degrees) and at rest, six
// joints lie in line at 507 (see rope_golden_test.cpp): the end lies
// 6 x 5 S(507) (about 131 level units) out along the heading and 6 x 5 C(507)
// below the top, at (-40, 30, 480). The camera stands 1500 up, looking down,
// screen up along +y: a level point (x, y, z) shows at (270 + x f / d,
// 160 - y f / d), d = 1500 - z. A piece of the rope is drawn within 2 pixels
// of the end's point; where the end would lie with the heading turned
// halfway round, nothing is.
TEST_F(RopeTest, TheDrawnRopeEndsWhereTheHandHangsFromIt) {
  polygon_test::Context ctx;
  ASSERT_TRUE(ctx.ready);
  constexpr int32_t kTop[3] = {-40, 30, 480};
  constexpr int32_t kCameraZ = 1500;
  const int32_t out = 6 * 5 * Sin(507), drop = 6 * 5 * Cos(507);
  for (int32_t heading : {0, 1024, 2048, 3072, 512}) {
    SCOPED_TRACE(heading);
    ASSERT_EQ(rope.Init(kTop[0], kTop[1], kTop[2], 6), 0);
    rope.swingAngle = 512 << 16;
    rope.Update();
    ASSERT_EQ(rope.swingAngle >> 16, 507);
    rope.swingHeading = rope.targetHeading = heading;
    // The end in 16.16, by hand, and the hand 1.8 below it.
    const int64_t endX = LevelToFixed(kTop[0]) + int64_t{out} * Cos(heading) / 4096;
    const int64_t endY = LevelToFixed(kTop[1]) + int64_t{out} * Sin(heading) / 4096;
    const int64_t endZ = LevelToFixed(kTop[2]) - drop;
    int32_t hand[3] = {};
    rope.GetHoldPosition(hand);
    EXPECT_NEAR(hand[0], endX, 2);
    EXPECT_NEAR(hand[1], endY, 2);
    EXPECT_EQ(hand[2], endZ - kHandDrop);

    polygon_test::BeginSkyFrame(ctx, 0x2108, 0, 0);
    Mat34* view = ctx.r.matrices.Reset();
    MatClear(*view);
    view->At(0, 0) = view->At(1, 1) = view->At(2, 2) = 4096;
    view->m[11] = -kCameraZ * 16;
    rope.Render(&ctx.r);
    ctx.r.FlushDeferred();
    const int32_t depth = kCameraZ - static_cast<int32_t>(endZ * 100 / 65536);
    const auto drawnNear = [&](int64_t x, int64_t y) {
      const int sx =
          polygon_test::Context::kWidth / 2 + static_cast<int>(x * 100 / 65536 * ctx.r.focalLength / depth);
      const int sy =
          polygon_test::Context::kHeight / 2 - static_cast<int>(y * 100 / 65536 * ctx.r.focalLength / depth);
      int drawn = 0;
      for (int py = sy - 2; py <= sy + 2; ++py) {
        for (int px = sx - 2; px <= sx + 2; ++px) {
          if (px >= 0 && py >= 0 && px < polygon_test::Context::kWidth && py < polygon_test::Context::kHeight)
            drawn += ctx.Depth(px, py) != 0;
        }
      }
      return drawn;
    };
    EXPECT_GT(drawnNear(endX, endY), 0);
    EXPECT_EQ(drawnNear(2 * LevelToFixed(kTop[0]) - endX, 2 * LevelToFixed(kTop[1]) - endY), 0);
  }
}

TEST_F(RopeTest, TheFactoryMakesRopesFromRecordsAndRejectsBadOnes) {
  int16_t params[1] = {3};
  LevelRecord record{};
  record.x = 100;
  record.z = 500;
  record.params = params;
  record.paramCount = 1;
  CGameObject* object = MakeSpawnObject(SPAWN_ROPE, &world, 0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(InitSpawnObject(SPAWN_ROPE, object, record, 2), 0);
  auto* made = static_cast<CRope*>(object);
  EXPECT_EQ(made->segmentCount, 3);
  EXPECT_EQ(made->top[0], kOne);
  params[0] = -2;
  EXPECT_EQ(InitSpawnObject(SPAWN_ROPE, object, record, 2), -1);
  record.paramCount = 0;
  EXPECT_EQ(InitSpawnObject(SPAWN_ROPE, object, record, 2), -1);
  GameDelete(object);
}

}  // namespace
