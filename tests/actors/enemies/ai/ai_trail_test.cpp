// The trail: the points the hero's jumps, falls, ledges and plain going on
// leave, newest first; the actor's visit of them oldest first; passing by the
// points the hero has turned back over; the walk, the run and the stop by
// the hero's distance; climbing, jumping and stepping down after him.
#include "actors/enemies/ai/ai_trail.h"

#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/hero/hero_states.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"

namespace {

using human_test::HumanTest;

constexpr int32_t kStand = static_cast<int32_t>(PlayerState::STAND);
constexpr int32_t kJump = static_cast<int32_t>(PlayerState::JUMP);
constexpr int32_t kFall = static_cast<int32_t>(PlayerState::FALL);
constexpr int32_t kLedge = static_cast<int32_t>(PlayerState::WALL_CLIMB);

class Trail : public HumanTest {
 protected:
  // An actor at the point that follows the hero's trail.
  CAIBrain3* Follower(int32_t px, int32_t py, int32_t pz = 0) {
    actor = world.AddHuman(px, py, pz);
    actor->SetBrain(AI_BRAIN_TRAIL);
    EXPECT_NE(Inside(actor).brain, nullptr);
    return static_cast<CAIBrain3*>(Inside(actor).brain);
  }
  void Hero(int32_t px, int32_t py, int32_t pz, int32_t state, int32_t heading = 0) {
    Inside(*world.hero).x = px;
    Inside(*world.hero).y = py;
    Inside(*world.hero).z = pz;
    world.hero->state = state;
    Inside(*world.hero).heading = heading;
  }
  // The actor stands at the point, idle and taking orders.
  void StandAt(int32_t px, int32_t py, int32_t pz = 0) {
    Inside(*actor).x = px;
    Inside(*actor).y = py;
    Inside(*actor).z = pz;
    actor->SetAIState(AIState::IDLE);
  }
  static void ExpectPoint(const TrailPoint& p, int32_t px, int32_t py, int32_t pz, int32_t heading,
                          int32_t kind) {
    EXPECT_EQ(p.x, px);
    EXPECT_EQ(p.y, py);
    EXPECT_EQ(p.z, pz);
    EXPECT_EQ(p.heading, heading);
    EXPECT_EQ(p.kind, kind);
  }
  void ExpectTarget(int32_t px, int32_t py, int32_t pz) const {
    EXPECT_EQ(Inside(actor).targetPoint[0], px);
    EXPECT_EQ(Inside(actor).targetPoint[1], py);
    EXPECT_EQ(Inside(actor).targetPoint[2], pz);
  }

  CActorHuman* actor = nullptr;
};

// The hero jumps, falls and catches a ledge in three frames: three points of
// kinds 3, 2 and 1, newest first, each with his heading. The actor heads for
// the jump point at once and, reaching each point, goes on to the next older
// one; the jump point it reached is kept as its last jump.
TEST_F(Trail, JumpFallAndLedgeAreRecordedNewestFirstAndVisitedOldestFirst) {
  CAIBrain3* trail = Follower(0, 0);
  EXPECT_EQ(trail->jump.x, 9999999);
  Hero(100, 0, 0, kStand);  // within 12,000 squared of the actor: no point
  trail->Think();
  EXPECT_EQ(trail->trailCount, 0);
  EXPECT_EQ(trail->hasPoint, 0);

  Hero(300, 0, 0, kJump, 1024);
  trail->Think();
  // The jump point is taken at once; the hero is 300 off: a walk to it at his
  // height.
  EXPECT_EQ(trail->hasPoint, 1);
  ExpectPoint(trail->point, 300, 0, 0, 1024, TRAIL_JUMPED);
  EXPECT_EQ(actor->State(), AIState::WALK);
  ExpectTarget(300, 0, 0);

  Hero(600, 0, 0, kFall, 1100);
  trail->Think();
  EXPECT_EQ(actor->State(), AIState::RUN);  // on its way, the hero far: it runs
  Hero(900, 0, 200, kLedge, 1200);
  trail->Think();
  trail->Think();  // the hero stays on the wall: nothing more recorded
  ASSERT_EQ(trail->trailCount, 2);
  ExpectPoint(trail->trail[0], 900, 0, 200, 1200, TRAIL_LEDGE);
  ExpectPoint(trail->trail[1], 600, 0, 0, 1100, TRAIL_FELL);
  ExpectPoint(trail->point, 300, 0, 0, 1024, TRAIL_JUMPED);

  // Reaching the jump point: the fall point next, walked to at the hero's height.
  StandAt(300, 0);
  trail->Think();
  ExpectPoint(trail->jump, 300, 0, 0, 1024, TRAIL_JUMPED);
  ExpectPoint(trail->point, 600, 0, 0, 1100, TRAIL_FELL);
  EXPECT_EQ(trail->trailCount, 1);
  ExpectTarget(600, 0, 200);

  // Within sqrt(8000) of the fall point (89 off): the ledge point last. The
  // last jump stays.
  StandAt(600 - 89, 0);
  trail->Think();
  ExpectPoint(trail->point, 900, 0, 200, 1200, TRAIL_LEDGE);
  EXPECT_EQ(trail->trailCount, 0);
  EXPECT_EQ(trail->jump.x, 300);
  ExpectTarget(900, 0, 200);
}

// 90 off (8,100 squared) the point is not reached yet.
TEST_F(Trail, APointIsReachedWithinEightThousandSquared) {
  CAIBrain3* trail = Follower(0, 0);
  trail->hasPoint = 1;
  trail->point = {500, 0, 0, 0, TRAIL_JUMPED};
  trail->PushPoint({900, 0, 0, 0, TRAIL_MOVED_ON});
  Hero(950, 0, 0, kStand);
  StandAt(410, 0);
  trail->Think();
  EXPECT_EQ(trail->point.x, 500);
  EXPECT_EQ(trail->jump.x, 9999999);
  StandAt(411, 0);
  trail->Think();
  EXPECT_EQ(trail->point.x, 900);
  EXPECT_EQ(trail->jump.x, 500);
}

// A point of kind 0 is left when the hero is more than 12,000 (squared) from
// the newest point, else from the point the actor heads for, else from the
// actor. A change into a jump, fall or ledge state is recorded wherever he
// is; staying in one records nothing.
TEST_F(Trail, WhereTheHeroLeavesAPoint) {
  struct Case {
    const char* name;
    bool newest, current;  // what the reference point is
    int32_t heroX, heroY, lastState, state;
    bool pushed;
    int32_t kind;
    int32_t count;  // points counted after the frame
    bool taken;     // the new point became the one the actor heads for
  };
  // The actor stands at (0, 0). With a newest entry the trail holds (2000, 0)
  // and an older (9000, 0); the point the actor heads for lies at (1000, 0);
  // the hero is never nearer to the actor than that point. Without a point
  // the actor takes the oldest entry as its point in the same frame.
  const Case cases[] = {
      {"newest, 11,981 off", true, true, 2109, 10, kStand, kStand, false, 0, 2, false},
      {"newest, 12,002 off", true, true, 2109, 11, kStand, kStand, true, TRAIL_MOVED_ON, 3, false},
      {"current, 11,981 off", false, true, 1109, 10, kStand, kStand, false, 0, 0, false},
      {"current, 12,002 off", false, true, 1109, 11, kStand, kStand, true, TRAIL_MOVED_ON, 1, false},
      {"actor, 11,981 off", false, false, 109, 10, kStand, kStand, false, 0, 0, false},
      {"actor, 12,002 off", false, false, 109, 11, kStand, kStand, true, TRAIL_MOVED_ON, 0, true},
      {"jumps on the spot", true, true, 2000, 0, kStand, kJump, true, TRAIL_JUMPED, 3, false},
      {"falls", true, true, 2000, 0, kJump, kFall, true, TRAIL_FELL, 3, false},
      {"catches a ledge", true, true, 2000, 0, kFall, kLedge, true, TRAIL_LEDGE, 3, false},
      {"still in the air, far", true, true, 5000, 0, kJump, kJump, false, 0, 2, false},
      {"still falling, far", true, true, 5000, 0, kFall, kFall, false, 0, 2, false},
      {"lands, far", true, true, 5000, 0, kFall, kStand, true, TRAIL_MOVED_ON, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAIBrain3* trail = Follower(0, 0);
    trail->hasPoint = c.current ? 1 : 0;
    trail->point = {1000, 0, 0, 0, TRAIL_MOVED_ON};
    if (c.newest) {
      trail->PushPoint({9000, 0, 0, 0, TRAIL_MOVED_ON});
      trail->PushPoint({2000, 0, 0, 0, TRAIL_MOVED_ON});
    }
    trail->lastHeroState = c.lastState;
    // The actor is busy: only the recording is looked at.
    actor->SetAIState(AIState::HIT);
    Hero(c.heroX, c.heroY, 7, c.state, 333);
    trail->Think();
    EXPECT_EQ(trail->lastHeroState, c.state);
    EXPECT_EQ(trail->trailCount, c.count);
    if (c.taken) {
      ExpectPoint(trail->point, c.heroX, c.heroY, 7, 333, c.kind);
    } else if (c.pushed) {
      ExpectPoint(trail->trail[0], c.heroX, c.heroY, 7, 333, c.kind);
    }
    if (!c.current) EXPECT_EQ(trail->hasPoint, c.taken ? 1 : 0);
    actor->SetBrain(AI_BRAIN_PATROL);
  }
}

// Four points are counted; a fifth push drops the oldest into the spare
// entry.
TEST_F(Trail, AFullTrailDropsItsOldestPoint) {
  CAIBrain3* trail = Follower(0, 0);
  for (int32_t k = 1; k <= 5; ++k) trail->PushPoint({k * 100, 0, 0, 0, TRAIL_MOVED_ON});
  EXPECT_EQ(trail->trailCount, 4);
  const int32_t newestFirst[] = {500, 400, 300, 200, 100};
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(trail->trail[k].x, newestFirst[k]) << k;
  trail->TakeOldest();
  EXPECT_EQ(trail->point.x, 200);
  EXPECT_EQ(trail->trailCount, 3);
}

// The hero has turned back and is nearer to the actor than its point: the
// actor passes by the points until the next is nearer than he is.
TEST_F(Trail, TheActorPassesByThePointsTheHeroTurnedBackOver) {
  CAIBrain3* trail = Follower(0, 0);
  trail->hasPoint = 1;
  trail->point = {800, 0, 0, 0, TRAIL_MOVED_ON};
  for (int32_t px : {1000, 250, 200}) trail->PushPoint({px, 0, 0, 0, TRAIL_MOVED_ON});
  // 300 off the actor; 100 from the newest point: nothing recorded.
  Hero(300, 0, 0, kStand);
  trail->Think();
  // 800 and 1000 lie beyond the hero; 250 is nearer than he is, and 200 waits.
  EXPECT_EQ(trail->point.x, 250);
  ASSERT_EQ(trail->trailCount, 1);
  EXPECT_EQ(trail->trail[0].x, 200);
  ExpectTarget(250, 0, 0);

  // With the hero beyond its point it keeps the point.
  trail->point = {800, 0, 0, 0, TRAIL_MOVED_ON};
  trail->PushPoint({1000, 0, 0, 0, TRAIL_MOVED_ON});
  Hero(900, 0, 0, kStand);
  trail->Think();
  EXPECT_EQ(trail->point.x, 800);
  EXPECT_EQ(trail->trailCount, 2);
}

// With the hero farther than 200 a free actor walks to what it follows at
// the hero's height, nearer it faces it; on its way it stops nearer than
// sqrt(25,000) and runs otherwise.
TEST_F(Trail, TheHerosDistanceDecidesWalkFaceRunOrStop) {
  struct Case {
    int32_t heroX, heroY;
    AIState before, after;
  };
  const Case cases[] = {
      {200, 0, AIState::IDLE, AIState::FACE_POINT},  // 40,000
      {201, 0, AIState::IDLE, AIState::WALK},        // 40,401
      {150, 49, AIState::WALK, AIState::IDLE},       // 24,901
      {150, 50, AIState::WALK, AIState::RUN},        // 25,000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heroX << " " << c.heroY);
    CAIBrain3* trail = Follower(0, 0);
    // It follows a point 150 above the hero; the hero is near the point.
    trail->hasPoint = 1;
    trail->point = {c.heroX + 100, c.heroY, 180, 0, TRAIL_MOVED_ON};
    Hero(c.heroX, c.heroY, 30, kStand);
    actor->SetAIState(c.before);
    trail->Think();
    EXPECT_EQ(actor->State(), c.after);
    if (c.after == AIState::WALK) ExpectTarget(c.heroX + 100, c.heroY, 30);
    if (c.after == AIState::FACE_POINT) {
      EXPECT_EQ(Inside(actor).targetPoint[0], c.heroX + 100);
      EXPECT_EQ(Inside(actor).targetPoint[1], c.heroY);
    }
    actor->SetBrain(AI_BRAIN_PATROL);
  }
}

// At a drop the actor jumps when its last jump point lies within
// sqrt(25,000); otherwise, while the hero may be attacked, it steps down when
// it is more than 40 above what it follows and the drop is under 10 m.
TEST_F(Trail, AtADropItJumpsWhereTheHeroJumpedOrStepsDownAfterHim) {
  struct Case {
    const char* name;
    int32_t jumpX, jumpY, jumpKind;
    bool dead, heroOnGround;
    int32_t actorZ, drop;
    AIState after;
  };
  const Case cases[] = {
      {"jump point 24,901 off", 150, 49, TRAIL_JUMPED, false, true, 0, 65536, AIState::JUMP},
      {"jump point 25,000 off", 150, 50, TRAIL_JUMPED, false, true, 0, 65536, AIState::WALK},
      {"no jump point", 9999999, 9999999, TRAIL_MOVED_ON, false, true, 0, 65536, AIState::WALK},
      {"a dead actor does not jump", 0, 0, TRAIL_JUMPED, true, true, 0, 65536, AIState::WALK},
      {"41 above the target", 9999999, 9999999, TRAIL_MOVED_ON, false, true, 141, 65536, AIState::AIRBORNE},
      {"40 above the target", 9999999, 9999999, TRAIL_MOVED_ON, false, true, 140, 65536, AIState::WALK},
      {"a drop of 10 m", 9999999, 9999999, TRAIL_MOVED_ON, false, true, 141, 655360, AIState::WALK},
      {"the hero in the air", 9999999, 9999999, TRAIL_MOVED_ON, false, false, 141, 65536, AIState::WALK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAIBrain3* trail = Follower(0, 0, c.actorZ);
    trail->jump = {c.jumpX, c.jumpY, 0, 0, c.jumpKind};
    // The target is the trail point at 100; the hero himself stands at 500.
    trail->hasPoint = 1;
    trail->point = {1000, 0, 100, 0, TRAIL_MOVED_ON};
    Hero(2000, 0, 500, kStand);
    world.hero->onGround = c.heroOnGround;
    actor->SetAIState(AIState::WALK);
    if (c.dead) Inside(actor).health = 0;
    trail->OnMemberAtDrop(0, c.drop);
    EXPECT_EQ(actor->State(), c.after);
    Inside(actor).health = 80;
    actor->SetBrain(AI_BRAIN_PATROL);
  }
}

// A wall face is climbed, and a ledge hung from, when what the actor follows
// is more than 40 above it: the trail point while it has one, else the hero.
// Otherwise it steps aside.
TEST_F(Trail, ItClimbsWhenWhatItFollowsIsHigher) {
  struct Case {
    bool hasPoint;
    int32_t pointZ, heroZ;
    bool climbs;
  };
  const Case cases[] = {
      {true, 41, 0, true}, {true, 40, 500, false}, {false, 500, 41, true}, {false, 500, 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hasPoint << " " << c.pointZ << " " << c.heroZ);
    CAIBrain3* trail = Follower(0, 0);
    trail->hasPoint = c.hasPoint ? 1 : 0;
    trail->point = {0, 500, c.pointZ, 0, TRAIL_MOVED_ON};
    Hero(0, 900, c.heroZ, kStand);
    world.draws.clear();
    trail->OnMemberFacingLedge(0, nullptr, 1024);
    EXPECT_EQ(actor->State(), c.climbs ? AIState::CLIMB_UP : AIState::WALK);
    EXPECT_EQ(world.draws.size(), c.climbs ? 0u : 2u);  // a step aside draws twice
    trail->StopMember(0);
    actor->SetAIState(AIState::IDLE);
    trail->OnMemberAtLedgeEdge(0, nullptr, 1024);
    EXPECT_EQ(actor->State(), c.climbs ? AIState::HANG : AIState::WALK);
    actor->UnlockCommands();
    actor->SetBrain(AI_BRAIN_PATROL);
  }
}

// A new trail controller, or one taken back from the pool, starts empty.
TEST_F(Trail, ATrailFromThePoolStartsEmpty) {
  CAIBrain3* trail = Follower(0, 0);
  trail->PushPoint({500, 0, 0, 0, TRAIL_JUMPED});
  trail->TakeOldest();
  trail->jump = {1, 2, 3, 4, TRAIL_JUMPED};
  trail->lastHeroState = kJump;
  actor->SetBrain(AI_BRAIN_PATROL);
  EXPECT_EQ(world.pools.FreeHead(AI_BRAIN_TRAIL), trail);
  EXPECT_EQ(Follower(0, 0), trail);
  EXPECT_EQ(trail->trailCount, 0);
  EXPECT_EQ(trail->hasPoint, 0);
  EXPECT_EQ(trail->jump.x, 9999999);
  EXPECT_EQ(trail->jump.y, 9999999);
  EXPECT_EQ(trail->jump.z, 9999999);
  EXPECT_EQ(trail->lastHeroState, -1);
}

}  // namespace
