// The patrol: the actor's script and the steps it keeps for itself, the
// round from waypoint to waypoint, the reactions of soldiers and townsfolk
// to the hero, the bowman's watch, the drops and ledges on the way, and the
// marked enemy's wait for a target.
#include "actors/enemies/ai/ai_patrol.h"

#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/patrol_world.h"
#include "tests/support/character_test_access.h"

namespace {

using patrol_test::PatrolTest;
using patrol_test::TestScript;

// Fixture whose helpers put an actor under the patrol brain, read that brain back, install a
// one-script level and lay out a two-waypoint round. Each test builds its own actors in the world
// that PatrolTest provides.
class Patrol : public PatrolTest {
 protected:
  // An enemy led by a patrol of its own.
  CActorHuman* Led(int32_t px, int32_t py, uint32_t kindBits = ENEMY_KIND_SOLDIER) {
    // The actor is added at (px, py) with the given kind bits and then handed the patrol brain.
    // EXPECT_NE rather than ASSERT lets the helper still return the actor, so a test that fails
    // here keeps running.
    CActorHuman* a = world.AddHuman(px, py, 0, kindBits);
    a->SetBrain(AI_BRAIN_PATROL);
    EXPECT_NE(Brain(a), nullptr);
    return a;
  }
  // dynamic_cast gives nullptr both when the actor has no brain and when its brain is of another
  // kind. Tests use a non-null result as proof that the patrol brain is in charge.
  static CAIBrain1* Brain(const CActorHuman* a) { return dynamic_cast<CAIBrain1*>(Inside(a).brain); }
  // An actor script (kind 2) as script 1 of the level.
  void Script(std::vector<std::pair<int16_t, std::vector<int16_t>>> steps) {
    // Entry 0 is left empty so that the steps sit at id 1. AttachScript(1) in the tests finds
    // them, while ids 0 and 7 attach nothing (see AScriptWithNoStepsOrNoneEndsAtOnce).
    world.SetScripts({{}, {2, std::move(steps)}});
  }
  // Two waypoints 600 apart along x, one slot each, linked both ways; the
  // actor stands in the first one's slot.
  void TwoWaypoints(CActorHuman* a) {
    // Record 0 lists record 1 as its only neighbour and record 1 lists record 0. Each record has a
    // single slot with no occupant, at x 0 and x 600.
    world.SetNodes({{0, 0, 0, 0, 0, {1}, {RecordSlot{0, 0, 0, 0, kNoOccupant, 0, 0}}},
                    {0, 0, 600, 0, 0, {0}, {RecordSlot{600, 0, 0, 0, kNoOccupant, 0, 0}}}});
    // The goal, the next node and the slot all point at waypoint 0's only slot. The slot is then
    // marked occupied by this actor's list index, so the first leg has a reservation to give up;
    // the round test checks that it is cleared.
    Inside(*a).homeNode = 0;
    Inside(*a).nextNode = 0;
    Inside(*a).slot = 0;
    world.records[0].slots[0].flags = kSlotOccupied;
    world.records[0].slots[0].occupant = static_cast<uint16_t>(a->ListIndex());
  }
};

// --- the actor's script -------------------------------------------------------------

TEST_F(Patrol, ASuspicionStepAndAnAnimationRunInOneCallAndTheNextStepWaitsForItsEnd) {
  CActorHuman* a = world.AddHuman(0, 0, 0);
  // Opcode 511 with 1 sets staysSuspicious and goes straight on. Opcode 2 with 33 plays animation
  // 33 once and waits. Opcode 2 with 34 and 1 plays 34 looping.
  Script({{511, {1}}, {2, {33}}, {2, {34, 1}}});
  // Attaching runs the script at once. The suspicion step does not wait, so the same call also
  // starts animation 33 and stops at step 1 until that animation ends.
  EXPECT_EQ(a->AttachScript(1), 0);
  CAIBrain1* p = Brain(a);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Inside(a).script, &world.headers[1]);
  EXPECT_EQ(Inside(a).staysSuspicious, 1);
  EXPECT_EQ(Anim(a), 33);
  EXPECT_EQ(a->Anim()->flags & 17, 1);  // once
  EXPECT_EQ(a->State(), AIState::PLAY_ANIMATION);
  EXPECT_EQ(Inside(a).scriptStep, 1);
  EXPECT_EQ(p->mode, PATROL_SCRIPT);

  // The patrol's frame does not move the script on.
  p->Think();
  EXPECT_EQ(Inside(a).scriptStep, 1);
  EXPECT_EQ(Anim(a), 33);

  // The animation has ended: the next one loops (its second argument is 1).
  a->SetAIState(AIState::IDLE);
  EXPECT_EQ(p->OnMemberActionDone(), 0);
  EXPECT_EQ(Inside(a).scriptStep, 2);
  EXPECT_EQ(Anim(a), 34);
  // With a second argument of 1 the flags come out as 17, against 1 for the play-once step above.
  EXPECT_EQ(a->Anim()->flags, 17);
  // And the script has ended.
  a->SetAIState(AIState::IDLE);
  // Past the last step the call returns 1 and the brain falls back to its round.
  EXPECT_EQ(p->OnMemberActionDone(), 1);
  EXPECT_EQ(p->mode, PATROL_ROUND);
}

TEST_F(Patrol, EachOfThePatrolsOwnStepsDoesItsPartAndWaitsOrGoesOn) {
  struct Case {
    const char* name;
    std::vector<int16_t> args;
    int16_t opcode;
    int32_t stepAfter;  // 0: it waits; 1: the step after ran too
  };
  // The steps are timed animation (1), play animation (2), required brain (15), opponent flag
  // (347), suspicion (511) and animation queue (687). Only 15 and 511 go on to the next step in
  // the same call; the others leave scriptStep at 0.
  const Case cases[] = {
      {"timed", {12, 45}, 1, 0},   {"once", {33, 2}, 2, 0},      {"patrol stays", {0}, 15, 1},
      {"hunt", {}, 15, 1},         {"opponent", {0, 1}, 347, 0}, {"not suspicious", {0}, 511, 1},
      {"no argument", {}, 511, 1}, {"queued", {77}, 687, 0},
  };
  for (const Case& c : cases) {
    CActorHuman* a = world.AddHuman(0, 0, 0);
    // These values are preset so that each step's change shows. Opcode 511 with 0 drops
    // staysSuspicious to 0, and with no argument leaves it at 1. Opcode 15 overwrites the 9.
    // Opcode 347 must set the flag cleared on the next line.
    Inside(a).staysSuspicious = 1;
    Inside(a).requiredBrainKind = 9;
    Inside(*a).flags &= ~0x80000u;
    // After the step: an animation that shows whether it ran.
    Script({{c.opcode, c.args}, {2, {88}}});
    a->AttachScript(1);
    ASSERT_NE(Brain(a), nullptr) << c.name;
    EXPECT_EQ(Inside(a).scriptStep, c.stepAfter) << c.name;
    // Anim 88 and stepAfter 1 must agree in each case; a waiting step leaves the animation it
    // started.
    EXPECT_EQ(Anim(a) == 88, c.stepAfter == 1) << c.name;
    switch (c.opcode) {
      case 1:
        EXPECT_EQ(Anim(a), 45) << c.name;
        EXPECT_EQ(Inside(a).timedLength, 12) << c.name;
        EXPECT_EQ(a->State(), AIState::TIMED_ANIMATION) << c.name;
        break;
      case 2:
        EXPECT_EQ(Anim(a), 33) << c.name;
        EXPECT_EQ(a->Anim()->flags, 1) << c.name;  // a second argument other than 1 plays once
        break;
      case 15:
        // With no argument the step asks for the hunt brain, and with 0 it clears the request.
        // Either way the brain is still the patrol one when the call returns.
        EXPECT_EQ(Inside(a).requiredBrainKind, c.args.empty() ? AI_BRAIN_HUNT : 0) << c.name;
        EXPECT_EQ(Inside(a).brain->GetKind(), AI_BRAIN_PATROL) << c.name;
        break;
      case 347:
        EXPECT_NE(a->Flags() & 0x80000u, 0u) << c.name;
        break;
      case 511:
        EXPECT_EQ(Inside(a).staysSuspicious, c.args.empty() ? 1 : 0) << c.name;
        break;
      case 687:
        EXPECT_EQ(a->State(), AIState::ANIMATION_QUEUE) << c.name;
        EXPECT_EQ(Inside(a).animQueue[0], 77) << c.name;
        EXPECT_EQ(Anim(a), 77) << c.name;
        break;
    }
  }
}

// The reverse of the table's opponent case: second argument 1 set the flag and 0 clears it here.
TEST_F(Patrol, TheOpponentStepClearsTheFlagWhenItsSecondArgumentIs0) {
  CActorHuman* a = world.AddHuman(0, 0, 0);
  Inside(*a).flags |= 0x80000u;
  Script({{347, {1, 0}}});
  a->AttachScript(1);
  EXPECT_EQ(a->Flags() & 0x80000u, 0u);
}

TEST_F(Patrol, StepsThatArePassedOnToTheActorGoOnToTheNext) {
  CActorHuman* a = world.AddHuman(0, 0, 0);
  // Opcodes 9 and 206 are handed to the actor and the script does not wait on them. Step 2 and
  // animation 61 show that both ran in this one call.
  Script({{9, {}}, {206, {3}}, {2, {61}}});
  a->AttachScript(1);
  EXPECT_EQ(Inside(a).scriptStep, 2);
  EXPECT_EQ(Anim(a), 61);
}

TEST_F(Patrol, AScriptWithNoStepsOrNoneEndsAtOnce) {
  CActorHuman* a = world.AddHuman(0, 0, 0);
  // A script with no steps ends inside AttachScript, leaving the brain in round mode.
  Script({});
  a->AttachScript(1);
  CAIBrain1* p = Brain(a);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->mode, PATROL_ROUND);
  // With the script pointer cleared while in script mode, RunMemberScript returns 1 and goes back
  // to the round instead of reading steps.
  Inside(a).script = nullptr;
  p->mode = PATROL_SCRIPT;
  EXPECT_EQ(p->RunMemberScript(), 1);
  EXPECT_EQ(p->mode, PATROL_ROUND);
  // Ids below 1 and scripts the level lacks give nothing.
  CActorHuman* b = world.AddHuman(0, 0, 0);
  // Id 0 is below 1 and id 7 lies past the two entries SetScripts installed. Both return 0 and
  // leave the actor with neither brain nor script.
  EXPECT_EQ(b->AttachScript(0), 0);
  EXPECT_EQ(b->AttachScript(7), 0);
  EXPECT_EQ(Inside(b).brain, nullptr);
  EXPECT_EQ(Inside(b).script, nullptr);
}

TEST_F(Patrol, InScriptModeTheFrameEndsTheScriptOnceItsStepsAreDone) {
  CActorHuman* a = Led(0, 0);
  Script({{2, {33}}});
  a->AttachScript(1);
  CAIBrain1* p = Brain(a);
  a->SetAIState(AIState::IDLE);
  // scriptStep 1 is past the script's only step and the actor is idle, so this frame ends the
  // script.
  Inside(a).scriptStep = 1;
  p->Think();
  EXPECT_EQ(p->mode, PATROL_ROUND);
}

// --- the round ------------------------------------------------------------------------

TEST_F(Patrol, AtItsWaypointItReservesTheNextAndWalksThereThenStandsAndWalksBack) {
  CActorHuman* a = Led(0, 0);
  TwoWaypoints(a);
  CAIBrain1* p = Brain(a);
  // Standing on waypoint 0 (distance 0), the first frame reserves the neighbour's free slot, gives
  // up its own and walks there.
  p->Think();
  EXPECT_EQ(p->mode, PATROL_TO_WAYPOINT);
  EXPECT_EQ(a->HomeNode(), 1);
  EXPECT_EQ(a->NextNode(), 1);
  EXPECT_EQ(a->Slot(), 0);
  // The reservation moves: waypoint 0's slot is freed in the same frame that waypoint 1's is
  // taken, so two patrollers cannot claim one slot.
  EXPECT_EQ(world.records[0].slots[0].flags & kSlotOccupied, 0);
  EXPECT_NE(world.records[1].slots[0].flags & kSlotOccupied, 0);
  EXPECT_EQ(a->State(), AIState::WALK);
  // The walk target is the reserved slot's position, (600, 0), not the record's.
  EXPECT_EQ(Inside(a).targetPoint[0], 600);
  EXPECT_EQ(Inside(a).targetPoint[1], 0);

  // Walking is not free: nothing changes.
  p->Think();
  EXPECT_EQ(p->mode, PATROL_TO_WAYPOINT);
  EXPECT_TRUE(world.counterResets.empty());

  // There: it stands, the waypoint's counter is reloaded.
  Inside(*a).x = 590;
  a->CmdIdle(1);
  p->Think();
  EXPECT_EQ(p->mode, PATROL_ROUND);
  ASSERT_EQ(world.counterResets.size(), 1u);
  // Arrival logs exactly one counter reset, and its pair is {1, 0}.
  EXPECT_EQ(world.counterResets[0], (std::pair<int32_t, int32_t>{1, 0}));
  EXPECT_EQ(a->State(), AIState::IDLE);

  // Within 30: off back to the first, running when its script says so.
  Inside(a).runFlag = 1;
  p->Think();
  EXPECT_EQ(a->HomeNode(), 0);
  EXPECT_EQ(a->State(), AIState::RUN);
  EXPECT_EQ(Inside(a).targetPoint[0], 0);
}

TEST_F(Patrol, FartherThan30FromItsWaypointItFirstGoesThere) {
  // At (31, 0) the squared distance is 961, over 900. The actor keeps waypoint 0 as its goal and
  // walks to x 0 before it may leave.
  CActorHuman* a = Led(31, 0);
  TwoWaypoints(a);
  CAIBrain1* p = Brain(a);
  p->Think();
  EXPECT_EQ(a->HomeNode(), 0);
  EXPECT_EQ(a->State(), AIState::WALK);
  EXPECT_EQ(Inside(a).targetPoint[0], 0);
  EXPECT_EQ(p->mode, PATROL_TO_WAYPOINT);
  // Within 30 (the square of 21 and 21 is 882): on to the next.
  CActorHuman* b = Led(21, 21);
  TwoWaypoints(b);
  Brain(b)->Think();
  EXPECT_EQ(b->HomeNode(), 1);
}

// At its waypoint means a squared distance of at most 900: (30, 0) and
// (18, 24) are there and it goes on to the next; (30, 1), at 901, first
// walks back to its own.
TEST_F(Patrol, AtItsWaypointMeansWithin900Squared) {
  struct Case {
    int32_t px, py;
    int32_t homeAfter, targetX;
  };
  // homeAfter 1 with target 600 means it went on; 0 with 0 means it first returned to its own
  // slot. (-30, -1) checks that negative offsets square the same way, 901.
  const Case cases[] = {{30, 0, 1, 600}, {18, 24, 1, 600}, {30, 1, 0, 0}, {-30, -1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
    CActorHuman* a = Led(c.px, c.py);
    TwoWaypoints(a);
    Brain(a)->Think();
    EXPECT_EQ(a->HomeNode(), c.homeAfter);
    EXPECT_EQ(a->State(), AIState::WALK);
    EXPECT_EQ(Inside(a).targetPoint[0], c.targetX);
    EXPECT_EQ(Inside(a).targetPoint[1], 0);
    // Takes the patrol brain off this case's actor before the next case adds another one to the
    // same world.
    a->SetBrain(0);
  }
}

TEST_F(Patrol, WithoutAFreeNeighbourItStandsAndTriesAgain) {
  CActorHuman* a = Led(0, 0);
  TwoWaypoints(a);
  // Waypoint 1's only slot is taken by someone else, so the actor has nowhere to go.
  world.records[1].slots[0].flags = kSlotOccupied;
  CAIBrain1* p = Brain(a);
  // Each frame it stays in round mode and idle and retries; nothing is reserved while the slot is
  // busy.
  for (int i = 0; i < 3; ++i) {
    p->Think();
    EXPECT_EQ(p->mode, PATROL_ROUND);
    EXPECT_EQ(a->State(), AIState::IDLE);
    EXPECT_EQ(a->HomeNode(), 0);
  }
  // Once the slot is freed, the very next frame reserves it and walks.
  world.records[1].slots[0].flags = 0;
  p->Think();
  EXPECT_EQ(a->HomeNode(), 1);
  EXPECT_EQ(a->State(), AIState::WALK);
}

TEST_F(Patrol, OnTheWayItsNextNodeMovesAlongThePathWithoutANewOrder) {
  CActorHuman* a = Led(0, 0);
  // 0 - 1 - 2 in a line; the goal is 2, the actor stands at 1.
  world.SetNodes({{0, 0, 0, 0, 0, {1}, {}}, {0, 0, 300, 0, 0, {0, 2}, {}}, {0, 0, 600, 0, 0, {1}, {}}});
  Inside(*a).homeNode = 2;
  Inside(*a).nextNode = 0;
  Inside(*a).slot = -1;
  CAIBrain1* p = Brain(a);
  p->mode = PATROL_TO_WAYPOINT;
  // Each frame in this mode moves nextNode one node toward the goal, from 0 to 1 and then to 2. No
  // walk order is given, so the actor stays IDLE.
  p->Think();
  EXPECT_EQ(a->NextNode(), 1);
  EXPECT_EQ(a->State(), AIState::IDLE);
  EXPECT_EQ(p->mode, PATROL_TO_WAYPOINT);
  p->Think();
  EXPECT_EQ(a->NextNode(), 2);
  // nextNode now equals the goal, so this frame ends the leg.
  p->Think();
  EXPECT_EQ(p->mode, PATROL_ROUND);
  // A node with no path on counts as the goal.
  Inside(*a).nextNode = -1;
  p->mode = PATROL_TO_WAYPOINT;
  p->Think();
  EXPECT_EQ(p->mode, PATROL_ROUND);
}

TEST_F(Patrol, AGoalWithAScriptStartsItAndAMarkedGoalMakesTheMarkedEnemyWait) {
  CActorHuman* a = Led(600, 0);
  TwoWaypoints(a);
  Script({{2, {44}}});
  // The goal record carries script id 1, so arriving starts that script through the same path as
  // AttachScript.
  world.records[1].script = 1;
  Inside(*a).homeNode = 1;
  Inside(*a).nextNode = 1;
  CAIBrain1* p = Brain(a);
  p->mode = PATROL_TO_WAYPOINT;
  p->Think();
  EXPECT_EQ(p->mode, PATROL_SCRIPT);
  EXPECT_EQ(Inside(a).script, &world.headers[1]);
  EXPECT_EQ(Anim(a), 44);

  CActorHuman* m = Led(600, 0, ENEMY_KIND_MARKED);
  Inside(*m).homeNode = 1;
  Inside(*m).nextNode = 1;
  Inside(*m).slot = -1;
  world.records[1].script = 0;
  // This time the goal has no script and its flags are 4. A marked enemy arriving there waits for
  // a target instead of going on.
  world.records[1].flags = 4;
  CAIBrain1* q = Brain(m);
  q->mode = PATROL_TO_WAYPOINT;
  q->Think();
  EXPECT_EQ(q->mode, PATROL_AWAIT_TARGET);
  EXPECT_EQ(m->State(), AIState::AWAIT_TARGET);
  // The wait asks the world for a throw target once. The next frames neither repeat the request
  // nor end the wait.
  EXPECT_EQ(world.throwTargetRequests, 1);
  q->Think();
  EXPECT_EQ(q->mode, PATROL_AWAIT_TARGET);
  // The brain keeps waiting while the actor is in AWAIT_TARGET or THROW_AT_TARGET, and returns to
  // the round only once the actor is idle.
  m->SetAIState(AIState::THROW_AT_TARGET);
  q->Think();
  EXPECT_EQ(q->mode, PATROL_AWAIT_TARGET);
  m->SetAIState(AIState::IDLE);
  q->Think();
  EXPECT_EQ(q->mode, PATROL_ROUND);
}

// --- reactions ------------------------------------------------------------------------

TEST_F(Patrol, SoldiersJoinTheHuntWhenAlertedAndStopWhenSuspicious) {
  struct Case {
    const char* name;
    int32_t awareness;
    uint8_t suspicious;
    bool dozing;
    int32_t kindAfter;
    AIState state;
  };
  // Awareness 2 without staysSuspicious swaps in the hunt brain and leaves the actor IDLE. With
  // staysSuspicious, even while dozing, the patrol keeps walking. Awareness 1 sets ALERTED unless
  // staysSuspicious, and awareness 0 just patrols.
  const Case cases[] = {
      {"alerted", 2, 0, false, AI_BRAIN_HUNT, AIState::IDLE},
      {"alerted, stays suspicious", 2, 1, false, AI_BRAIN_PATROL, AIState::WALK},
      {"alerted, stays suspicious, dozing", 2, 1, true, AI_BRAIN_PATROL, AIState::WALK},
      {"suspicious", 1, 0, false, AI_BRAIN_PATROL, AIState::ALERTED},
      {"suspicious, stays so", 1, 1, false, AI_BRAIN_PATROL, AIState::WALK},
      {"unaware", 0, 0, false, AI_BRAIN_PATROL, AIState::WALK},
  };
  for (const Case& c : cases) {
    CActorHuman* a = Led(0, 0);
    TwoWaypoints(a);
    Inside(a).awareness = c.awareness;
    Inside(a).staysSuspicious = c.suspicious;
    if (c.dozing) Inside(*a).flags |= kObjectDozing;
    CAIBrain1* p = Brain(a);
    p->Think();
    // ASSERT because the frame may have replaced the brain, and GetKind below needs one.
    ASSERT_NE(Inside(a).brain, nullptr) << c.name;
    EXPECT_EQ(Inside(a).brain->GetKind(), c.kindAfter) << c.name;
    EXPECT_EQ(a->State(), c.state) << c.name;
    a->SetBrain(0);
  }
}

TEST_F(Patrol, TownsfolkWhoSeeTheHeroDuringAnAlarmRunAway) {
  struct Case {
    const char* name;
    int32_t alarm, alertTimer, appearance, heroY;
    int32_t kindAfter;
  };
  // The hero at (0, heroY): heading 0 faces -y.
  const Case cases[] = {
      {"alarm, seen", 10, 0, 0, -300, AI_BRAIN_FLEE},
      {"alerted, seen", 0, 5, 0, -300, AI_BRAIN_FLEE},
      {"calm", 0, 0, 0, -300, AI_BRAIN_PATROL},
      {"alarm, behind", 10, 0, 0, 300, AI_BRAIN_PATROL},
      {"alarm, seen, appearance 28", 10, 0, 28, -300, AI_BRAIN_PATROL},
      {"alarm, seen, appearance 29", 10, 0, 29, -300, AI_BRAIN_PATROL},
  };
  for (const Case& c : cases) {
    CActorHuman* a = Led(0, 0, ENEMY_KIND_TOWNSMAN);
    Inside(*a).heading = 0;
    Inside(a).appearance = c.appearance;
    Inside(a).alertTimer = c.alertTimer;
    // The world's alarm is shared, so each case sets it again rather than leaving the last case's
    // value.
    world.alarm = c.alarm;
    Inside(*world.hero).x = 0;
    Inside(*world.hero).y = c.heroY;
    Brain(a)->Think();
    ASSERT_NE(Inside(a).brain, nullptr) << c.name;
    EXPECT_EQ(Inside(a).brain->GetKind(), c.kindAfter) << c.name;
    a->SetBrain(0);
  }
}

// --- the bowman's watch -----------------------------------------------------------------

class Watch : public Patrol {
 protected:
  // A bowman at the centre of its own record, a 1000 by 1000 ground,
  // facing -y; the hero 400 in front of it, inside.
  CActorHuman* Bowman() {
    // Only one record exists and the bowman belongs to it by recordIndex 0. homeNode -1 gives it
    // no waypoint to walk to.
    world.SetNodes({{12, 0, 0, 0, 0, {}, {}}});
    // With both extents at 500 the ground reaches 500 from the centre on each axis. Cases below
    // show a margin reaching 800 from the centre.
    world.records[0].extent1 = 500;
    world.records[0].extent2 = 500;
    CActorHuman* a = Led(0, 0, ENEMY_KIND_BOWMAN);
    Inside(*a).recordIndex = 0;
    Inside(*a).homeNode = -1;
    Inside(*a).heading = 0;
    Inside(*world.hero).x = 0;
    Inside(*world.hero).y = -400;
    // The hero's z of 10 matters for the aim: the shot test expects aimPoint z 130 for it.
    Inside(*world.hero).z = 10;
    return a;
  }
};

TEST_F(Watch, TheBowComesUpWhenTheHeroIsInTheGroundInFront) {
  CActorHuman* a = Bowman();
  CAIBrain1* p = Brain(a);
  // The hero 400 in front is inside the ground, so one frame marks heroInZone, switches to bow
  // mode, starts raising the bow and zeroes the timer.
  p->Think();
  EXPECT_EQ(p->heroInZone, 1);
  EXPECT_EQ(p->mode, PATROL_BOW);
  EXPECT_EQ(a->State(), AIState::BOW_RAISE);
  EXPECT_EQ(p->timer, 0);
}

TEST_F(Watch, TheHeroInTheGroundButBehindRaisesNoBowUnlessAnAlarmOrADozeSaysSo) {
  struct Case {
    const char* name;
    int32_t heroX, heroY, alarm;
    bool dozing;
    int32_t awareness;
    bool raised;
  };
  // Being behind alone raises nothing, but a running alarm, or dozing while alerted (awareness 2),
  // raises the bow anyway. The last two cases put the margin's edge at 800: y -800 still counts
  // and y -801 does not, even with an alarm.
  const Case cases[] = {
      {"behind", 0, 400, 0, false, 0, false},
      {"within 682 to the side", 400, -360, 0, false, 0, true},  // 48 degrees off
      {"past 682 to the side", 400, -150, 0, false, 0, false},   // 69 degrees off
      {"behind, alarm", 0, 400, 5, false, 0, true},
      {"behind, dozing and alerted", 0, 400, 0, true, 2, true},
      {"outside the ground and margin", 0, -801, 5, false, 0, false},
      {"in the margin", 0, -800, 5, false, 0, true},
  };
  for (const Case& c : cases) {
    CActorHuman* a = Bowman();
    Inside(*world.hero).x = c.heroX;
    Inside(*world.hero).y = c.heroY;
    world.alarm = c.alarm;
    Inside(a).awareness = c.awareness;
    if (c.dozing) Inside(*a).flags |= kObjectDozing;
    Brain(a)->Think();
    EXPECT_EQ(a->State() == AIState::BOW_RAISE, c.raised) << c.name;
    EXPECT_EQ(Brain(a)->mode == PATROL_BOW, c.raised) << c.name;
    a->SetBrain(0);
    // Reset because the next case's Bowman() does not touch the alarm.
    world.alarm = 0;
  }
}

TEST_F(Watch, ADozingBowmanThatGrowsSuspiciousRaisesItsBowAndHoldsIt) {
  CActorHuman* a = Bowman();
  Inside(*a).flags |= kObjectDozing;
  Inside(a).awareness = 1;
  a->SetAIState(AIState::IDLE);
  CAIBrain1* p = Brain(a);
  // Suspicion (awareness 1) while dozing is enough to raise the bow with the hero in front.
  p->Think();
  EXPECT_EQ(p->mode, PATROL_BOW);
  EXPECT_EQ(a->State(), AIState::BOW_RAISE);
  // Raised and still only suspicious: it neither shoots nor lowers.
  a->SetAIState(AIState::BOW_AIM);
  // Fifty frames of aiming while only suspicious give neither a shot nor an alarm, and the bow
  // stays up.
  for (int i = 0; i < 50; ++i) p->Think();
  EXPECT_EQ(a->State(), AIState::BOW_AIM);
  EXPECT_EQ(world.alarms, 0);
  // Its suspicion icon is held at 75 frames while it stays suspicious.
  Inside(a).statusIcon = 1;
  Inside(a).statusIconTicks = 3;
  Inside(a).staysSuspicious = 1;
  p->Think();
  EXPECT_EQ(Inside(a).statusIconTicks, 75);
}

TEST_F(Watch, AimedAtTheHeroInsideItRaisesTheAlarmAndShootsAtIntervals) {
  CActorHuman* a = Bowman();
  CAIBrain1* p = Brain(a);
  p->Think();
  ASSERT_EQ(p->mode, PATROL_BOW);
  a->SetAIState(AIState::BOW_AIM);
  // Cleared so that the last draw after this frame is the wait before the next shot.
  world.draws.clear();
  p->Think();
  // Aiming at the hero inside the ground raises the alarm once and shoots at once. The aim takes
  // the hero's x and y, with z 130 for a hero at z 10.
  EXPECT_EQ(world.alarms, 1);
  EXPECT_EQ(a->State(), AIState::BOW_SHOOT);
  EXPECT_EQ(Inside(a).aimTarget, world.hero);
  EXPECT_EQ(Inside(a).aimPoint[0], 0);
  EXPECT_EQ(Inside(a).aimPoint[1], -400);
  EXPECT_EQ(Inside(a).aimPoint[2], 130);
  ASSERT_FALSE(world.draws.empty());
  const human_test::Draw wait = world.draws.back();
  EXPECT_EQ(wait.low, 10);
  EXPECT_EQ(wait.high, 40);
  // The wait is drawn in 10..40 and stored as the timer.
  EXPECT_EQ(p->timer, wait.value);

  // Aiming again: the timer runs down, and the next shot comes when it is out.
  a->SetAIState(AIState::BOW_AIM);
  int32_t frames = 0;
  // The 100-frame cap only stops the loop if no shot ever comes. The count must equal the drawn
  // wait: one frame per tick, shooting when it runs out.
  while (a->State() == AIState::BOW_AIM && frames < 100) {
    p->Think();
    ++frames;
  }
  EXPECT_EQ(frames, wait.value);
  EXPECT_EQ(a->State(), AIState::BOW_SHOOT);
}

TEST_F(Watch, InTheMarginOnlyItTurnsToTheHeroWithoutShooting) {
  CActorHuman* a = Bowman();
  CAIBrain1* p = Brain(a);
  // y -700 lies past the 500 extent but within the 800 margin: the bow comes up, but the hero is
  // not shot at there.
  Inside(*world.hero).y = -700;
  p->Think();
  ASSERT_EQ(p->mode, PATROL_BOW);
  a->SetAIState(AIState::BOW_AIM);
  // Moving the hero sideways gives the bowman something to turn to; a heading still at 0 would
  // hide the turn.
  Inside(*world.hero).x = 100;  // the turn shows
  for (int i = 0; i < 5; ++i) p->Think();
  EXPECT_EQ(a->State(), AIState::BOW_AIM);
  EXPECT_EQ(world.alarms, 0);
  EXPECT_NE(a->Heading() & 4095, 0);
}

TEST_F(Watch, WhenTheHeroLeavesTheBowStaysUpFor20To40FramesThenComesDown) {
  CActorHuman* a = Bowman();
  CAIBrain1* p = Brain(a);
  p->Think();
  a->SetAIState(AIState::BOW_AIM);
  // At y -2000 the hero is far outside the margin. The next frame clears heroInZone and draws a
  // single hold time in 20..40.
  Inside(*world.hero).y = -2000;
  world.draws.clear();
  p->Think();
  EXPECT_EQ(p->heroInZone, 0);
  ASSERT_EQ(world.draws.size(), 1u);
  EXPECT_EQ(world.draws[0].low, 20);
  EXPECT_EQ(world.draws[0].high, 40);
  const int32_t hold = world.draws[0].value;
  int32_t frames = 0;
  // The bow stays up for exactly the drawn number of frames, then is lowered and the round
  // resumes.
  while (a->State() == AIState::BOW_AIM && frames < 100) {
    p->Think();
    ++frames;
  }
  EXPECT_EQ(frames, hold);
  EXPECT_EQ(a->State(), AIState::BOW_LOWER);
  EXPECT_EQ(p->mode, PATROL_ROUND);
}

TEST_F(Watch, OutOfTheBowStatesTheBowIsPutAwayAndTheRoundGoesOn) {
  CActorHuman* a = Bowman();
  // Checks that attachments start reset, so the 5 set next is the only change the frame can undo.
  ASSERT_EQ(a->ResetAttachments(), 0);
  Inside(a).attachmentBones[0] = 5;
  CAIBrain1* p = Brain(a);
  p->mode = PATROL_BOW;
  // HIT is not one of the bow states, so the frame puts the bow away (attachment bone back to -1)
  // and returns to the round.
  a->SetAIState(AIState::HIT);
  p->Think();
  EXPECT_EQ(p->mode, PATROL_ROUND);
  EXPECT_EQ(Inside(a).attachmentBones[0], -1);
}

TEST_F(Watch, TheHeroWithin200MakesTheBowmanASoldierOfTheHunt) {
  CActorHuman* a = Bowman();
  // 150 in front is within 200: the bowman is turned into a soldier and handed the hunt brain, not
  // the bow.
  Inside(*world.hero).y = -150;
  Brain(a)->Think();
  ASSERT_NE(Inside(a).brain, nullptr);
  EXPECT_EQ(Inside(a).brain->GetKind(), AI_BRAIN_HUNT);
  EXPECT_EQ(a->Kind(), static_cast<uint32_t>(ENEMY_KIND_SOLDIER));
}

TEST_F(Watch, NoWatchWhileACutSceneRunsOrWithoutAHero) {
  CActorHuman* a = Bowman();
  // While a sequence runs the watch is skipped even though the hero stands in the ground.
  world.sequence = true;
  Brain(a)->Think();
  EXPECT_EQ(Brain(a)->mode, PATROL_ROUND);
  world.sequence = false;
  // Both the flag and the hero list are emptied; with no hero the watch is skipped too.
  world.hasHero = false;
  world.lists[LIST_HERO].clear();
  Brain(a)->Think();
  EXPECT_EQ(Brain(a)->mode, PATROL_ROUND);
}

// --- drops and ledges -------------------------------------------------------------------

TEST_F(Patrol, AtADropItJumpsOrStepsDownByItsGoalOrByTheArmedCommand) {
  struct Case {
    const char* name;
    int32_t goalZ;
    bool jumpArmed, dropArmed;
    int32_t drop;
    AIState state;
  };
  // The actor stands at z 100. A goal more than 25 above jumps and more than 25 below steps down
  // (AIRBORNE), while within 25 it keeps walking. Either armed flag forces its move. Below the
  // goal, a drop of 655360 or more is not taken, but 655359 is.
  const Case cases[] = {
      {"goal 26 above", 126, false, false, 65536, AIState::JUMP},
      {"goal 25 above", 125, false, false, 65536, AIState::WALK},
      {"jump armed", 100, true, false, 65536, AIState::JUMP},
      {"goal 26 below", 74, false, false, 65536, AIState::AIRBORNE},
      {"goal 25 below", 75, false, false, 65536, AIState::WALK},
      {"step down armed", 100, false, true, 65536, AIState::AIRBORNE},
      {"goal below, 10 m", 0, false, false, 655360, AIState::WALK},
      {"goal below, just under 10 m", 0, false, false, 655359, AIState::AIRBORNE},
  };
  for (const Case& c : cases) {
    CActorHuman* a = Led(0, 0);
    Inside(*a).z = 100;
    // The walk order sets the goal whose z is compared with the actor's.
    a->CmdWalkTo(500, 0, c.goalZ);
    CAIBrain1* p = Brain(a);
    p->jumpArmed = c.jumpArmed ? 1 : 0;
    p->dropArmed = c.dropArmed ? 1 : 0;
    p->OnMemberAtDrop(0, c.drop);
    EXPECT_EQ(a->State(), c.state) << c.name;
    // Both armed flags are cleared by every call, whether or not they were used.
    EXPECT_EQ(p->jumpArmed, 0) << c.name;
    EXPECT_EQ(p->dropArmed, 0) << c.name;
    a->SetBrain(0);
  }
  // The actor-script commands arm them.
  CActorHuman* a = Led(0, 0);
  // The two actor-script commands arm the jump and the step down for the next drop.
  Inside(a).brain->ScriptCommandA();
  Inside(a).brain->ScriptCommandB();
  EXPECT_EQ(Brain(a)->jumpArmed, 1);
  EXPECT_EQ(Brain(a)->dropArmed, 1);
}

TEST_F(Patrol, FightingAtADropSoldiersOfHigherLevelsMayKeepTheirFooting) {
  struct Case {
    uint32_t kind;
    int32_t level;
    int32_t drop;
    bool draws;
    int32_t below;  // falls when the draw is below this
  };
  // Drops over 500 while fighting: a soldier at level 3 and a bowman at level 2 draw a chance in
  // 0..100 and fall only below 10 and 15. A level-1 soldier and a brute draw nothing and always
  // fall.
  const Case cases[] = {
      {ENEMY_KIND_SOLDIER, 3, 501, true, 10},
      {ENEMY_KIND_BOWMAN, 2, 501, true, 15},
      {ENEMY_KIND_SOLDIER, 1, 501, false, 101},
      {ENEMY_KIND_BRUTE, 3, 501, false, 101},
  };
  for (const Case& c : cases) {
    CActorHuman* a = Led(0, 0, c.kind);
    Inside(a).level = c.level;
    a->SetAIState(AIState::RECOIL);  // counts as an attack
    world.draws.clear();
    Brain(a)->OnMemberAtDrop(0, c.drop);
    // The chance is drawn first, in 0..100 (falling off draws a cry after it).
    const bool drew = !world.draws.empty() && world.draws[0].low == 0 && world.draws[0].high == 100;
    ASSERT_EQ(drew, c.draws) << c.kind << " " << c.level;
    const bool falls = !c.draws || world.draws[0].value < c.below;
    EXPECT_EQ(a->State() == AIState::FALL_OFF, falls) << c.kind << " " << c.level;
    a->SetBrain(0);
  }
  // A drop of 500 or less does not take it off.
  CActorHuman* a = Led(0, 0, ENEMY_KIND_BRUTE);
  // RECOIL again, so only the drop of 500 differs from the cases above.
  a->SetAIState(AIState::RECOIL);
  Brain(a)->OnMemberAtDrop(0, 500);
  EXPECT_EQ(a->State(), AIState::RECOIL);
}

// The footing's chances at their edges: a soldier of level 3 falls on a
// draw of 9, not 10; a bowman of level 2 on 14, not 15.
TEST_F(Patrol, TheFootingsChancesAtTheirEdges) {
  struct Case {
    uint32_t kind;
    int32_t level, draw;
    bool falls;
  };
  // Soldier and bowman share each threshold: level 3 falls below 10 and level 2 below 15. The
  // threshold follows the level, not which of the two kinds it is.
  const Case cases[] = {
      {ENEMY_KIND_SOLDIER, 3, 9, true},  {ENEMY_KIND_SOLDIER, 3, 10, false},
      {ENEMY_KIND_BOWMAN, 3, 9, true},   {ENEMY_KIND_BOWMAN, 3, 10, false},
      {ENEMY_KIND_SOLDIER, 2, 14, true}, {ENEMY_KIND_SOLDIER, 2, 15, false},
      {ENEMY_KIND_BOWMAN, 2, 14, true},  {ENEMY_KIND_BOWMAN, 2, 15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " level " << c.level << " draw " << c.draw);
    CActorHuman* a = Led(0, 0, c.kind);
    Inside(a).level = c.level;
    a->SetAIState(AIState::RECOIL);  // counts as an attack
    // Seeds the world's generator so that a draw in 0..100 gives exactly c.draw; the next check
    // confirms it did.
    world.state = human_test::StateForDraw(0, 100, c.draw);
    world.draws.clear();
    Brain(a)->OnMemberAtDrop(0, 501);
    ASSERT_FALSE(world.draws.empty());
    EXPECT_EQ(world.draws[0], (human_test::Draw{0, 100, c.draw}));
    EXPECT_EQ(a->State() == AIState::FALL_OFF, c.falls);
    a->SetBrain(0);
  }
}

TEST_F(Patrol, ALedgeWellAboveItsGoalIsClimbedOtherwiseItStepsAside) {
  CActorHuman* a = Led(0, 0);
  // Goal z 101 counts as well above the ledge, so facing it climbs with no draw. Goal z 100 in the
  // next actor does not.
  a->CmdWalkTo(500, 0, 101);
  world.draws.clear();
  Brain(a)->OnMemberFacingLedge(0, nullptr, 1024);
  EXPECT_EQ(a->State(), AIState::CLIMB_UP);
  EXPECT_TRUE(world.draws.empty());

  CActorHuman* b = Led(0, 0);
  b->CmdWalkTo(500, 0, 100);
  Brain(b)->OnMemberFacingLedge(0, nullptr, 1024);
  // Not climbing, the actor steps aside: two draws are made and returning[0] is set.
  EXPECT_EQ(world.draws.size(), 2u);  // the step aside
  EXPECT_EQ(Brain(b)->returning[0], 1);

  CActorHuman* c = Led(0, 0);
  c->CmdWalkTo(500, 0, 101);
  // Reaching the edge with the same high goal hangs from it instead of climbing up at once.
  Brain(c)->OnMemberAtLedgeEdge(0, nullptr, 1024);
  EXPECT_EQ(c->State(), AIState::HANG);

  // The pull-up done: it steps onto the ledge, unless a timed animation runs.
  Brain(c)->OnMemberClimbDone(0);
  EXPECT_EQ(c->State(), AIState::CLIMB_FINISH);
  c->CmdPlayTimed(5, 10);
  Brain(c)->OnMemberClimbDone(0);
  EXPECT_EQ(c->State(), AIState::TIMED_ANIMATION);
}

TEST_F(Patrol, NothingIsDoneForAFightingOrDeadMember) {
  // Fighting or dying actors are left alone: awareness 2, which would hand a plain patroller to
  // the hunt brain, changes neither the brain nor the state here.
  for (AIState s : {AIState::DRAW_WEAPON, AIState::FIGHT_LAST, AIState::DYING}) {
    CActorHuman* a = Led(0, 0);
    TwoWaypoints(a);
    Inside(a).awareness = 2;
    a->SetAIState(s);
    Brain(a)->Think();
    EXPECT_EQ(Inside(a).brain->GetKind(), AI_BRAIN_PATROL) << static_cast<int>(s);
    EXPECT_EQ(a->State(), s);
    a->SetBrain(0);
  }
}

}  // namespace
