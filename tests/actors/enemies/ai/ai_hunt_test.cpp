// The two hunts: the records members join with, the spreading of their
// bearings round the hero, the ring and close phases, the way home after 121
// frames without the hero, the stuck member, the call-off, the escort that
// never fights, and one attacker while the hero is held.
#include "actors/enemies/ai/ai_hunt.h"

#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/hero/hero_states.h"
#include "render/fixed_math.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"

namespace {

using human_test::Draw;
using human_test::HumanTest;
using human_test::StateForDraw;

class Hunt : public HumanTest {
 protected:
  // A soldier at the point that joins the hunt of the kind.
  CActorHuman* Member(int32_t kind, int32_t px, int32_t py, int32_t pz = 0) {
    CActorHuman* a = world.AddHuman(px, py, pz);
    a->SetBrain(kind);
    EXPECT_NE(Inside(a).brain, nullptr);
    return a;
  }
  CHuntAIBrain* Shared(int32_t kind) { return static_cast<CHuntAIBrain*>(world.pools.Shared(kind)); }
  // The member's record (the first's, after a failure, when it is none).
  HuntMember& Record(int32_t kind, const CActorHuman* a) {
    CHuntAIBrain* hunt = Shared(kind);
    const int32_t i = hunt->IndexOf(a);
    EXPECT_GE(i, 0) << "not a member";
    return hunt->records[i < 0 ? 0 : i];
  }
  // A member standing armed, facing the hero, engaged and ready to strike.
  void ReadyToStrike(CActorHuman* a) {
    ASSERT_EQ(a->ResetAttachments(), 0);
    Inside(a).attachmentBones[3] = 2;  // the weapon drawn
    Inside(a).inCombat = 1;
    a->SetAnimation(+EnemyAnim::ARMED_IDLE, 17);
    a->SetAIState(AIState::FACE_POINT);
    Inside(a).armedIdleTicks = 11;
    Record(AI_BRAIN_HUNT, a).engaged = 1;
  }
  // Three hunters round the hero at 400, on the ring and done waiting but
  // the first, which has waited `waited` frames with bearing 1024 and
  // radius 180: the first.
  CActorHuman* ThreeOnTheRing(int32_t waited) {
    CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, -400), Member(AI_BRAIN_HUNT, 400, 0),
                               Member(AI_BRAIN_HUNT, 0, 400)};
    for (CActorHuman* m : members) {
      HuntMember& r = Record(AI_BRAIN_HUNT, m);
      r.engaged = 0;
      r.counter = 0;
    }
    HuntMember& first = Record(AI_BRAIN_HUNT, members[0]);
    first.counter = waited;
    first.bearing = 1024;
    first.ringRadius = 180;
    return members[0];
  }
  // How many draws of the range were made.
  int DrawsOf(int32_t low, int32_t high) const {
    int n = 0;
    for (const Draw& d : world.draws) n += d.low == low && d.high == high ? 1 : 0;
    return n;
  }
};

// A member joins with its ring point on its own side of the hero, a third of
// a turn either way (bearing = heading from the hero + r - 341, r the first
// draw of 0..682), a radius of 150 to 200, a wait of 5 to 50 and its join
// point. A hunter starts in the close phase, an escort on the ring.
TEST_F(Hunt, MembersJoinOnTheirSideOfTheHero) {
  Inside(*world.hero).x = 1000;
  Inside(*world.hero).y = 1000;
  struct Case {
    int32_t kind, x, y, side;
    uint8_t engaged;
  };
  // Heading 0 faces -y, 1024 +x, 2048 +y, 3072 -x.
  const Case cases[] = {
      {AI_BRAIN_HUNT, 1000, 0, 0, 1},       {AI_BRAIN_HUNT, 2000, 1000, 1024, 1},
      {AI_BRAIN_HUNT, 1000, 1500, 2048, 1}, {AI_BRAIN_SHADOW, 500, 1000, 3072, 0},
      {AI_BRAIN_SHADOW, 1000, 0, 0, 0},     {AI_BRAIN_SHADOW, 2000, 1000, 1024, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.x << " " << c.y);
    world.draws.clear();
    CActorHuman* a = Member(c.kind, c.x, c.y, 30);
    const HuntMember& r = Record(c.kind, a);
    ASSERT_EQ(world.draws.size(), 3u);
    EXPECT_EQ(world.draws[0], (Draw{0, 682, world.draws[0].value}));
    EXPECT_EQ(r.bearing, (c.side + world.draws[0].value - 341) & 4095);
    EXPECT_EQ(world.draws[1].low, 150);
    EXPECT_EQ(world.draws[1].high, 200);
    EXPECT_EQ(r.ringRadius, world.draws[1].value);
    EXPECT_EQ(world.draws[2].low, 5);
    EXPECT_EQ(world.draws[2].high, 50);
    EXPECT_EQ(r.counter, world.draws[2].value);
    EXPECT_EQ(r.engaged, c.engaged);
    EXPECT_EQ(r.unseenFrames, 0);
    EXPECT_EQ(r.stuckCountdown, 0);
    EXPECT_EQ(r.joinX, c.x);
    EXPECT_EQ(r.joinY, c.y);
    EXPECT_EQ(r.joinZ, 30);
  }
}

// Neighbours on the ring closer than 256 are pushed apart by 256 and a draw
// of 0..256; bearings near 0 and near a full turn are neighbours. With two
// members nothing moves.
TEST_F(Hunt, BearingsSpreadWithThreeMembersOrMore) {
  CActorHuman* a = Member(AI_BRAIN_HUNT, 0, -500);
  CActorHuman* b = Member(AI_BRAIN_HUNT, 0, -500);
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);
  hunt->records[0].bearing = 0;
  hunt->records[1].bearing = 100;
  world.draws.clear();
  hunt->SpreadBearings();
  EXPECT_TRUE(world.draws.empty());
  EXPECT_EQ(hunt->records[1].bearing, 100);

  CActorHuman* c = Member(AI_BRAIN_HUNT, 0, -500);
  hunt->records[hunt->IndexOf(a)].bearing = 0;
  hunt->records[hunt->IndexOf(b)].bearing = 100;
  hunt->records[hunt->IndexOf(c)].bearing = 4000;
  world.draws.clear();
  hunt->SpreadBearings();
  // In order 0, 100, 4000: the first pushes 4000 to 4096 - 256 - r and 100
  // to 256 + r; the others are then far enough apart.
  ASSERT_EQ(world.draws.size(), 2u);
  EXPECT_EQ(world.draws[0].low, 0);
  EXPECT_EQ(world.draws[0].high, 256);
  EXPECT_EQ(Record(AI_BRAIN_HUNT, a).bearing, 0);
  EXPECT_EQ(Record(AI_BRAIN_HUNT, c).bearing, 3840 - world.draws[0].value);
  EXPECT_EQ(Record(AI_BRAIN_HUNT, b).bearing, 256 + world.draws[1].value);

  // Spread already: nothing moves and nothing is drawn.
  hunt->records[0].bearing = 0;
  hunt->records[1].bearing = 1365;
  hunt->records[2].bearing = 2730;
  world.draws.clear();
  hunt->SpreadBearings();
  EXPECT_TRUE(world.draws.empty());
  EXPECT_EQ(hunt->records[1].bearing, 1365);
  EXPECT_EQ(hunt->records[2].bearing, 2730);
}

// Bearings are compared by the remainder of their division by a turn,
// truncated: a negative bearing stays negative (-100 lies 200 from 100),
// and one past a turn comes back within it (4150 lies 4 from 50). The
// pushes are k's compared value -256 - r or +256 + r, r a draw of 0..256.
TEST_F(Hunt, BearingsBelowZeroOrPastATurnSpreadByTheirRemainders) {
  struct Case {
    const char* name;
    int32_t bearings[3];
    // Expected bearings: the value, plus (+1) or less (-1) the draw.
    int32_t expected[3];
    int32_t drawSign[3];
  };
  const Case cases[] = {
      // In order -100, 100, 2000: -100 pushes 100 to -100 + 256 + r.
      {"negative", {-100, 100, 2000}, {-100, 156, 2000}, {0, 1, 0}},
      // In order 50, 2000, 4150: 50 pushes 4150 (54) to 50 - 256 - r.
      {"past a turn", {50, 2000, 4150}, {50, 2000, -206}, {0, 0, -1}},
  };
  CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, -500), Member(AI_BRAIN_HUNT, 0, -500),
                             Member(AI_BRAIN_HUNT, 0, -500)};
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) Record(AI_BRAIN_HUNT, members[i]).bearing = c.bearings[i];
    world.draws.clear();
    hunt->SpreadBearings();
    ASSERT_EQ(world.draws.size(), 1u);
    EXPECT_EQ(world.draws[0].low, 0);
    EXPECT_EQ(world.draws[0].high, 256);
    const int32_t r = world.draws[0].value;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Record(AI_BRAIN_HUNT, members[i]).bearing, c.expected[i] + c.drawSign[i] * r) << i;
  }
}

// Three hunters join far from the hero (he is out of their sight): each
// starts in the close phase, finds him beyond 350 and drops to the ring; on
// the ring, far off, it runs at his ground point with a fresh bearing from
// him of its side plus 0..512.
TEST_F(Hunt, JoinersCloseInThenFallBackToTheRingAndRunAtTheHero) {
  Inside(*world.hero).x = 2000;
  world.floor = -20;
  CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, 0), Member(AI_BRAIN_HUNT, 2000, -1500),
                             Member(AI_BRAIN_HUNT, 2000, 1500)};
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);
  for (CActorHuman* m : members) EXPECT_EQ(Record(AI_BRAIN_HUNT, m).engaged, 1);

  hunt->Think();
  for (CActorHuman* m : members) {
    EXPECT_EQ(Record(AI_BRAIN_HUNT, m).engaged, 0);
    EXPECT_EQ(m->State(), AIState::IDLE);
  }

  world.draws.clear();
  hunt->Think();
  // Each: a bearing draw of 0..512, then a run at the ground point (2000, 0, -20).
  ASSERT_EQ(DrawsOf(0, 512), 3);
  const int32_t sides[3] = {1024 + 2048, 0, 2048};  // the heading from the hero to each
  int draw = 0;
  for (int i = 0; i < 3; ++i) {
    CActorHuman* m = members[i];
    while (world.draws[draw].high != 512) ++draw;
    EXPECT_EQ(Record(AI_BRAIN_HUNT, m).bearing, (sides[i] + world.draws[draw++].value) & 4095) << i;
    EXPECT_EQ(m->State(), AIState::RUN) << i;
    EXPECT_EQ(Inside(m).targetPoint[0], 2000) << i;
    EXPECT_EQ(Inside(m).targetPoint[1], 0) << i;
    EXPECT_EQ(Inside(m).targetPoint[2], -20) << i;
  }
  // A hero on the floor may be attacked: every member's wait grew by one.
}

// On the ring near the hero a member that has waited more than 20 frames
// walks to its ring point and picks the next one (bearing +-128, radius
// 150..200, wait 5..50), and the bearings are spread.
TEST_F(Hunt, AMemberThatHasWaitedWalksToItsRingPointAndPicksTheNext) {
  CActorHuman* first = ThreeOnTheRing(21);
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);
  HuntMember& record = Record(AI_BRAIN_HUNT, first);
  world.draws.clear();
  hunt->Think();
  // The ring point: hero + (sin 1024, -cos 1024) x 180 = (180, 0).
  EXPECT_EQ(Inside(first).targetPoint[0], 180);
  EXPECT_EQ(Inside(first).targetPoint[1], 0);
  ASSERT_GE(world.draws.size(), 3u);
  EXPECT_EQ(world.draws[0].low, -128);
  EXPECT_EQ(world.draws[1].low, 150);
  EXPECT_EQ(world.draws[2].low, 5);
  EXPECT_EQ(record.ringRadius, world.draws[1].value);
  // The others had waited nothing: no new ring point for them.
  EXPECT_EQ(DrawsOf(-128, 128), 1);
}

// The wait is above 20: a member that has waited exactly 20 frames keeps
// its place and its ring point (21 moves it, above).
TEST_F(Hunt, AMemberThatHasWaited20FramesStays) {
  CActorHuman* first = ThreeOnTheRing(20);
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);
  HuntMember& record = Record(AI_BRAIN_HUNT, first);
  const int32_t target[2] = {Inside(first).targetPoint[0], Inside(first).targetPoint[1]};
  world.draws.clear();
  hunt->Think();
  EXPECT_EQ(DrawsOf(-128, 128), 0);
  EXPECT_EQ(record.bearing, 1024);
  EXPECT_EQ(record.ringRadius, 180);
  EXPECT_EQ(Inside(first).targetPoint[0], target[0]);
  EXPECT_EQ(Inside(first).targetPoint[1], target[1]);
  EXPECT_NE(first->State(), AIState::WALK);
}

// A hunter that has not seen the hero for 121 frames puts its weapon away,
// walks back to where it joined and, within 30 of it, goes back to the
// patrol, unaware; the frame ends with it.
TEST_F(Hunt, AMemberThatHasNotSeenTheHeroFor121FramesWalksHomeAndLeaves) {
  Inside(*world.hero).x = 5000;  // beyond sight
  CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, 0), Member(AI_BRAIN_HUNT, 300, 0),
                             Member(AI_BRAIN_HUNT, 600, 0)};
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);
  Inside(members[0]).awareness = 2;
  for (int frame = 1; frame <= 120; ++frame) hunt->Think();
  for (CActorHuman* m : members) {
    EXPECT_EQ(Record(AI_BRAIN_HUNT, m).unseenFrames, 120);
    m->CmdIdle(1);
  }
  // The first has wandered 500 off its join point.
  Inside(*members[0]).x = 500;
  hunt->Think();
  EXPECT_EQ(members[0]->BrainKind(), AI_BRAIN_HUNT);
  EXPECT_EQ(Record(AI_BRAIN_HUNT, members[0]).engaged, 0);
  EXPECT_EQ(members[0]->State(), AIState::WALK);
  EXPECT_EQ(Inside(members[0]).targetPoint[0], 0);
  EXPECT_EQ(Inside(members[0]).targetPoint[1], 0);
  // The second stood where it joined: it leaves, and the frame ends there
  // (the third has not counted this frame).
  EXPECT_EQ(members[1]->BrainKind(), AI_BRAIN_PATROL);
  EXPECT_EQ(members[1]->State(), AIState::IDLE);
  EXPECT_EQ(Record(AI_BRAIN_HUNT, members[2]).unseenFrames, 120);
  EXPECT_EQ(hunt->memberCount, 2);

  // Home within 30: the first leaves, unaware.
  Inside(*members[0]).x = 29;
  hunt->Think();
  EXPECT_EQ(members[0]->BrainKind(), AI_BRAIN_PATROL);
  EXPECT_EQ(Inside(members[0]).awareness, 0);
  EXPECT_EQ(members[2]->BrainKind(), AI_BRAIN_HUNT);
  hunt->Think();
  EXPECT_EQ(members[2]->BrainKind(), AI_BRAIN_PATROL);
  EXPECT_EQ(hunt->memberCount, 0);
  EXPECT_EQ(world.pools.Shared(AI_BRAIN_HUNT), hunt);
}

// Seeing the hero keeps the count at 0 and raises the alarm each frame.
TEST_F(Hunt, AMemberThatSeesTheHeroRaisesTheAlarm) {
  Inside(*world.hero).x = 0;
  Inside(*world.hero).y = -300;                      // in front of heading 0
  CActorHuman* a = Member(AI_BRAIN_HUNT, 0, 0);      // he is 300 in front of it
  CActorHuman* b = Member(AI_BRAIN_HUNT, 0, -1000);  // 700 away: beyond its sight
  CActorHuman* c = Member(AI_BRAIN_HUNT, 0, -600);   // 300 behind it
  Record(AI_BRAIN_HUNT, a).unseenFrames = 100;
  Record(AI_BRAIN_HUNT, b).unseenFrames = 100;
  world.alarms = 0;
  Shared(AI_BRAIN_HUNT)->Think();
  EXPECT_EQ(Record(AI_BRAIN_HUNT, a).unseenFrames, 0);
  EXPECT_EQ(Record(AI_BRAIN_HUNT, b).unseenFrames, 101);
  EXPECT_EQ(Record(AI_BRAIN_HUNT, c).unseenFrames, 1);
  EXPECT_EQ(world.alarms, 1);
}

// A stuck member stops and walks home for 50 frames, then leaves wherever
// it is.
TEST_F(Hunt, AStuckMemberLeavesAfter50Frames) {
  CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, -300), Member(AI_BRAIN_HUNT, 300, 0),
                             Member(AI_BRAIN_HUNT, 0, 300)};
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);
  members[2]->CmdRunTo(0, 0, 0);
  Inside(*members[2]).x = 1000;  // far from its join point
  hunt->OnMemberStuck(2);
  EXPECT_EQ(hunt->records[2].stuckCountdown, 50);
  EXPECT_EQ(members[2]->State(), AIState::IDLE);
  for (int frame = 1; frame <= 49; ++frame) {
    hunt->Think();
    ASSERT_EQ(members[2]->BrainKind(), AI_BRAIN_HUNT) << frame;
  }
  EXPECT_EQ(hunt->records[2].stuckCountdown, 1);
  EXPECT_EQ(Inside(members[2]).targetPoint[0], 0);
  EXPECT_EQ(Inside(members[2]).targetPoint[1], 300);
  hunt->Think();
  EXPECT_EQ(members[2]->BrainKind(), AI_BRAIN_PATROL);
  EXPECT_EQ(members[2]->X(), 1000);
}

// The level script calls the hunt off: every member gives up, but goes on
// with what it is doing until its next Think, which sends it home with its
// weapon put away.
TEST_F(Hunt, CallingOffTheHuntSendsEveryMemberHome) {
  CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, -1000), Member(AI_BRAIN_HUNT, 1000, 0),
                             Member(AI_BRAIN_HUNT, 0, 1000)};
  CActorHuman* escort = Member(AI_BRAIN_SHADOW, -1000, 0);
  for (CActorHuman* m : members) {
    Inside(*m).x += 100;  // off their join points
    m->CmdIdle(1);
  }
  members[1]->SetAIState(AIState::ATTACK);
  world.pools.CallOffHunt();
  for (CActorHuman* m : members) EXPECT_EQ(Record(AI_BRAIN_HUNT, m).giveUp, 1);
  EXPECT_EQ(members[1]->State(), AIState::ATTACK);
  EXPECT_EQ(Record(AI_BRAIN_SHADOW, escort).giveUp, 0);

  Shared(AI_BRAIN_HUNT)->Think();
  for (CActorHuman* m : {members[0], members[2]}) {
    EXPECT_EQ(Record(AI_BRAIN_HUNT, m).engaged, 0);
    EXPECT_EQ(m->State(), AIState::WALK);
    EXPECT_EQ(Inside(m).targetPoint[0], m->X() - 100);
  }
  EXPECT_EQ(members[1]->State(), AIState::ATTACK);  // busy: it walks home once free
  EXPECT_EQ(Record(AI_BRAIN_HUNT, members[1]).engaged, 0);

  // Without a hunt the call does nothing.
  world.pools.FreeAll(AI_BRAIN_HUNT);
  world.pools.CallOffHunt();
}

// In the close phase within reach, with his weapon drawn and armed for more
// than 10 frames, a hunter strikes (and waits 10..50 after). While one of
// them holds the hero, only that one may strike; the others wait armed. A
// hero held by an actor outside the hunt is struck by nobody.
TEST_F(Hunt, OnlyTheHolderStrikesWhileTheHeroIsHeld) {
  CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, -100), Member(AI_BRAIN_HUNT, 100, 0),
                             Member(AI_BRAIN_HUNT, 0, 100)};
  CActorHuman* outsider = world.AddHuman(-100, 0, 0);
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);
  struct Case {
    CActor* holder;
    bool strikes[3];
  };
  const Case cases[] = {
      {nullptr, {true, true, true}},
      {members[1], {false, true, false}},
      {outsider, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder == nullptr ? "free" : c.holder == outsider ? "outsider" : "member");
    Inside(world.hero).grabPartner = c.holder;
    for (CActorHuman* m : members) ReadyToStrike(m);
    world.draws.clear();
    hunt->Think();
    int strikes = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Inside(members[i]).armedIdleTicks, 0) << i;
      EXPECT_EQ(members[i]->State(), AIState::FACE_POINT) << i;
      const HuntMember& r = Record(AI_BRAIN_HUNT, members[i]);
      EXPECT_EQ(r.counter >= 10 && r.counter <= 50 && c.strikes[i], c.strikes[i]) << i;
      strikes += c.strikes[i] ? 1 : 0;
    }
    // Each strike draws the next wait.
    EXPECT_EQ(DrawsOf(10, 50), strikes);
    EXPECT_EQ(DrawsOf(0, 10), 3);
  }
  Inside(world.hero).grabPartner = nullptr;

  // Armed for only 10 frames, or 150 below the hero: no strike yet.
  for (CActorHuman* m : members) ReadyToStrike(m);
  Inside(members[0]).armedIdleTicks = 10;
  Inside(*members[1]).z = -150;
  world.draws.clear();
  hunt->Think();
  EXPECT_EQ(DrawsOf(10, 50), 1);
  EXPECT_EQ(Inside(members[0]).armedIdleTicks, 10);
  EXPECT_EQ(Inside(members[1]).armedIdleTicks, 11);
}

// A close hunter without its weapon draws it first.
TEST_F(Hunt, ACloseHunterDrawsItsWeaponBeforeItStrikes) {
  CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, -100), Member(AI_BRAIN_HUNT, 100, 0),
                             Member(AI_BRAIN_HUNT, 0, 100)};
  Shared(AI_BRAIN_HUNT)->Think();
  for (CActorHuman* m : members) {
    EXPECT_EQ(m->State(), AIState::DRAW_WEAPON);
    EXPECT_EQ(Inside(m).inCombat, 1);
  }
}

// The close phase beyond reach (300): a bowman sheathes and goes back to the
// patrol; another hunter walks after the hero while he is within 350 (once
// it has waited more than 20), and beyond drops back to the ring.
TEST_F(Hunt, TheCloseHunterBeyondReach) {
  struct Case {
    uint32_t kind;
    int32_t distance, counter;
    int32_t brain;
    AIState state;
    uint8_t engaged;
  };
  const Case cases[] = {
      {ENEMY_KIND_BOWMAN, 301, 0, AI_BRAIN_PATROL, AIState::SHEATHE_WEAPON, 0},
      {ENEMY_KIND_BOWMAN, 300, 0, AI_BRAIN_HUNT, AIState::FACE_POINT, 1},
      {ENEMY_KIND_SOLDIER, 301, 20, AI_BRAIN_HUNT, AIState::WALK, 1},
      {ENEMY_KIND_SOLDIER, 301, 19, AI_BRAIN_HUNT, AIState::IDLE, 1},
      {ENEMY_KIND_SOLDIER, 350, 20, AI_BRAIN_HUNT, AIState::WALK, 1},
      {ENEMY_KIND_SOLDIER, 351, 20, AI_BRAIN_HUNT, AIState::IDLE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.distance << " " << c.counter);
    CActorHuman* fillers[2] = {Member(AI_BRAIN_HUNT, 5000, 0), Member(AI_BRAIN_HUNT, 5000, 100)};
    CActorHuman* a = world.AddHuman(c.distance, 0, 0, c.kind);
    a->SetBrain(AI_BRAIN_HUNT);
    ASSERT_EQ(a->ResetAttachments(), 0);
    Inside(a).attachmentBones[3] = 2;
    Inside(a).inCombat = 1;
    a->SetAnimation(+EnemyAnim::ARMED_IDLE, 17);
    HuntMember& r = Record(AI_BRAIN_HUNT, a);
    r.counter = c.counter;
    Shared(AI_BRAIN_HUNT)->Think();
    EXPECT_EQ(a->BrainKind(), c.brain);
    EXPECT_EQ(a->State(), c.state);
    if (c.brain == AI_BRAIN_HUNT) EXPECT_EQ(Record(AI_BRAIN_HUNT, a).engaged, c.engaged);
    if (c.state == AIState::WALK) EXPECT_EQ(Inside(a).targetPoint[0], 0);
    for (CActorHuman* m : {fillers[0], fillers[1], a}) m->SetBrain(AI_BRAIN_PATROL);
  }
}

// Escorts take their place round the hero and keep facing him within 800;
// they never draw a weapon, and drop back to the ring beyond 800.
TEST_F(Hunt, EscortsSurroundAndFaceTheHeroButNeverFight) {
  CActorHuman* members[3] = {Member(AI_BRAIN_SHADOW, 0, -300), Member(AI_BRAIN_SHADOW, 300, 0),
                             Member(AI_BRAIN_SHADOW, 0, 300)};
  CHuntAIBrain* escort = Shared(AI_BRAIN_SHADOW);
  for (int i = 0; i < 3; ++i) escort->records[i].counter = 0;
  world.alarms = 0;
  escort->Think();
  EXPECT_EQ(world.alarms, 3);
  for (CActorHuman* m : members) {
    EXPECT_EQ(Record(AI_BRAIN_SHADOW, m).engaged, 1);
    EXPECT_EQ(m->State(), AIState::FACE_POINT);
  }
  for (int frame = 0; frame < 30; ++frame) {
    Inside(*world.hero).x = frame * 10;
    escort->Think();
    for (CActorHuman* m : members) {
      ASSERT_EQ(m->State(), AIState::FACE_POINT) << frame;
      EXPECT_EQ(Inside(m).targetPoint[0], world.hero->X());
      EXPECT_EQ(Inside(m).inCombat, 0);
    }
  }
  Inside(*world.hero).x = 801;
  Inside(*world.hero).y = -300;
  escort->Think();
  EXPECT_EQ(Record(AI_BRAIN_SHADOW, members[0]).engaged, 0);
}

// Escorts far from the hero walk (never run) to him; out of 1000 for more
// than 120 frames they go home.
TEST_F(Hunt, FarEscortsWalkToTheHeroAndGoHomeAfter121FramesAway) {
  Inside(*world.hero).x = 1500;
  CActorHuman* members[3] = {Member(AI_BRAIN_SHADOW, 0, 0), Member(AI_BRAIN_SHADOW, 0, 100),
                             Member(AI_BRAIN_SHADOW, 0, 200)};
  CHuntAIBrain* escort = Shared(AI_BRAIN_SHADOW);
  world.draws.clear();
  escort->Think();
  EXPECT_EQ(DrawsOf(-512, 512), 3);
  for (CActorHuman* m : members) {
    EXPECT_EQ(m->State(), AIState::WALK);
    EXPECT_EQ(Inside(m).targetPoint[0], 1500);
  }
  for (int frame = 2; frame <= 120; ++frame) escort->Think();
  for (CActorHuman* m : members) m->CmdIdle(1);
  escort->Think();
  EXPECT_EQ(members[0]->BrainKind(), AI_BRAIN_PATROL);
  EXPECT_EQ(members[1]->BrainKind(), AI_BRAIN_SHADOW);
}

// The member events: a fighting member in the way of its holder is only
// let go; ledges are climbed and hung from while the hero is more than 40
// above; a stuck member stops; removing a member moves the last record into
// its place and sheathes its weapon.
TEST_F(Hunt, MemberEvents) {
  CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, -500), Member(AI_BRAIN_HUNT, 500, 0),
                             Member(AI_BRAIN_HUNT, 0, 500)};
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);

  // Fighting and blocked by its own holder: unlocked, nothing drawn.
  members[0]->SetAIState(AIState::ATTACK);
  Inside(members[0]).grabPartner = world.hero;
  members[0]->LockCommands();
  world.draws.clear();
  hunt->OnMemberBlockedByActor(0, world.hero);
  EXPECT_EQ(Inside(members[0]).commandLock, 0);
  EXPECT_TRUE(world.draws.empty());
  // Fighting and blocked by another: nothing at all.
  members[0]->LockCommands();
  hunt->OnMemberBlockedByActor(0, members[1]);
  EXPECT_EQ(Inside(members[0]).commandLock, 1);
  Inside(members[0]).grabPartner = nullptr;

  // A drop that the hero is below: the member follows him down.
  Inside(*members[1]).z = 100;
  members[1]->CmdWalkTo(0, 0, 0);
  hunt->OnMemberAtDrop(1, 65536);
  EXPECT_EQ(members[1]->State(), AIState::AIRBORNE);
  // The same drop with the hero on a ledge: not attackable, it stays.
  Inside(*members[2]).z = 100;
  members[2]->CmdWalkTo(0, 0, 0);
  world.hero->state = +PlayerState::LEDGE_CROUCH;
  hunt->OnMemberAtDrop(2, 65536);
  EXPECT_EQ(members[2]->State(), AIState::WALK);
  world.hero->state = +PlayerState::STAND;

  // Removing member 0 moves member 2's record into its place.
  const HuntMember last = hunt->records[2];
  ASSERT_EQ(members[0]->ResetAttachments(), 0);
  Inside(members[0]).attachmentBones[3] = 2;
  Inside(members[0]).inCombat = 1;
  members[0]->SetAIState(AIState::IDLE);
  members[0]->SetBrain(AI_BRAIN_PATROL);
  EXPECT_EQ(hunt->memberCount, 2);
  EXPECT_EQ(hunt->members[0], members[2]);
  EXPECT_EQ(hunt->records[0].bearing, last.bearing);
  EXPECT_EQ(hunt->records[0].joinY, 500);
  EXPECT_EQ(members[0]->State(), AIState::SHEATHE_WEAPON);
}

// Past a refused step, a hunter with the hero close by and nothing between
// them turns straight to him instead of stepping aside; a fighting one is
// only let go.
TEST_F(Hunt, ARefusedStepNearTheHeroTurnsTheHunterToHim) {
  CActorHuman* members[3] = {Member(AI_BRAIN_HUNT, 0, -150), Member(AI_BRAIN_HUNT, 500, 0),
                             Member(AI_BRAIN_HUNT, 0, 500)};
  CHuntAIBrain* hunt = Shared(AI_BRAIN_HUNT);
  members[0]->CmdWalkTo(0, 0, 0);
  world.draws.clear();
  hunt->SendMemberNear(0, 0, 0);
  EXPECT_EQ(world.draws.size(), 2u);  // the step aside was drawn
  EXPECT_EQ(hunt->returning[0], 0);
  EXPECT_EQ(Inside(members[0]).commandLock, 0);
  EXPECT_EQ(members[0]->State(), AIState::FACE_POINT);
  EXPECT_EQ(Inside(members[0]).targetPoint[1], 0);

  // The hero farther than 200: the step aside stands.
  members[1]->CmdWalkTo(0, 0, 0);
  hunt->SendMemberNear(1, 0, 0);
  EXPECT_EQ(hunt->returning[1], 1);
  EXPECT_EQ(Inside(members[1]).commandLock, 1);
  EXPECT_EQ(members[1]->State(), AIState::WALK);

  members[2]->SetAIState(AIState::ATTACK);
  members[2]->LockCommands();
  world.draws.clear();
  hunt->SendMemberNear(2, 0, 0);
  EXPECT_TRUE(world.draws.empty());
  EXPECT_EQ(Inside(members[2]).commandLock, 0);
}

// An attacking member at a drop deeper than 500 falls off: a soldier of
// level 3 with a draw of 0..100 below 10, of level 2 below 15, of other
// levels always; other kinds always.
TEST_F(Hunt, AnAttackingMemberAtADeepDropMayFallOff) {
  struct Case {
    uint32_t kind;
    int32_t level, roll, drop;
    bool fallsOff;
  };
  const Case cases[] = {
      {ENEMY_KIND_SOLDIER, 3, 9, 501, true},  {ENEMY_KIND_SOLDIER, 3, 10, 501, false},
      {ENEMY_KIND_SOLDIER, 2, 14, 501, true}, {ENEMY_KIND_SOLDIER, 2, 15, 501, false},
      {ENEMY_KIND_SOLDIER, 1, -1, 501, true}, {ENEMY_KIND_SOLDIER, 0, -1, 500, false},
      {ENEMY_KIND_BRUTE, 3, -1, 501, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.level << " " << c.roll << " " << c.drop);
    CActorHuman* fillers[2] = {Member(AI_BRAIN_HUNT, 0, -500), Member(AI_BRAIN_HUNT, 500, 0)};
    CActorHuman* a = world.AddHuman(0, 500, 0, c.kind);
    a->SetBrain(AI_BRAIN_HUNT);
    Inside(a).level = c.level;
    a->SetAnimation(196, 17);  // a blow
    a->SetAIState(AIState::ATTACK);
    if (c.roll >= 0) world.state = StateForDraw(0, 100, c.roll);
    world.draws.clear();
    Shared(AI_BRAIN_HUNT)->OnMemberAtDrop(2, c.drop);
    EXPECT_EQ(a->State() == AIState::FALL_OFF, c.fallsOff);
    const bool rolled = !world.draws.empty() && world.draws[0].low == 0 && world.draws[0].high == 100;
    EXPECT_EQ(rolled, c.roll >= 0);
    for (CActorHuman* m : {fillers[0], fillers[1], a}) m->SetBrain(AI_BRAIN_PATROL);
  }
}

// The elite never strays more than 600 from where it joined: beyond, it
// gives up the chase and walks back until it is within its leash again.
TEST_F(Hunt, TheEliteWalksBackBeyondItsLeash) {
  Inside(*world.hero).x = 3000;
  CActorHuman* fillers[2] = {Member(AI_BRAIN_HUNT, 3000, -500), Member(AI_BRAIN_HUNT, 3500, 0)};
  CActorHuman* elite = world.AddHuman(0, 0, 0, ENEMY_KIND_ELITE);
  elite->SetBrain(AI_BRAIN_HUNT);
  HuntMember& r = Record(AI_BRAIN_HUNT, elite);
  r.engaged = 0;
  Inside(*elite).x = 600;
  elite->CmdIdle(1);
  Shared(AI_BRAIN_HUNT)->Think();
  EXPECT_EQ(Inside(elite).targetPoint[0], 3000);  // on toward the hero
  Inside(*elite).x = 601;
  elite->CmdIdle(1);
  Shared(AI_BRAIN_HUNT)->Think();
  EXPECT_EQ(elite->State(), AIState::WALK);
  EXPECT_EQ(Inside(elite).targetPoint[0], 0);  // back where it joined
  EXPECT_EQ(Record(AI_BRAIN_HUNT, elite).engaged, 0);
  // Back within 600 it hunts again.
  Inside(*elite).x = 599;
  elite->CmdIdle(1);
  Shared(AI_BRAIN_HUNT)->Think();
  EXPECT_EQ(elite->BrainKind(), AI_BRAIN_HUNT);
  EXPECT_EQ(Inside(elite).targetPoint[0], 3000);
  EXPECT_EQ(fillers[0]->BrainKind(), AI_BRAIN_HUNT);
}

// At a wall face or a ledge's edge a member climbs or hangs only while the
// hero's ground is more than 40 above it; otherwise it steps aside. The
// pull-up's end steps onto the ledge.
TEST_F(Hunt, MembersClimbAfterAHeroAboveThem) {
  struct Case {
    int32_t kind, floor;  // the fixed floor under the hero, read back one lower
    bool edge;
    AIState state;
  };
  const Case cases[] = {
      {AI_BRAIN_HUNT, 42, false, AIState::CLIMB_UP}, {AI_BRAIN_HUNT, 41, false, AIState::WALK},
      {AI_BRAIN_HUNT, 42, true, AIState::HANG},      {AI_BRAIN_SHADOW, 42, false, AIState::CLIMB_UP},
      {AI_BRAIN_SHADOW, 42, true, AIState::HANG},    {AI_BRAIN_SHADOW, 0, true, AIState::WALK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.floor << " " << c.edge);
    CActorHuman* members[3] = {Member(c.kind, 0, -500), Member(c.kind, 500, 0), Member(c.kind, 0, 500)};
    world.floor = c.floor;
    world.draws.clear();
    if (c.edge) {
      Shared(c.kind)->OnMemberAtLedgeEdge(1, nullptr, 3072);
    } else {
      Shared(c.kind)->OnMemberFacingLedge(1, nullptr, 3072);
    }
    EXPECT_EQ(members[1]->State(), c.state);
    // A step aside draws its two offsets.
    EXPECT_EQ(world.draws.size(), c.state == AIState::WALK ? 2u : 0u);
    if (c.state == AIState::CLIMB_UP) {
      members[1]->SetAIState(AIState::CLIMB_PULL_UP);
      Shared(c.kind)->OnMemberClimbDone(1);
      EXPECT_EQ(members[1]->State(), AIState::CLIMB_FINISH);
    }
    for (CActorHuman* m : members) m->SetBrain(AI_BRAIN_PATROL);
  }
}

}  // namespace
