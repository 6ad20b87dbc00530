// The controller base: members and their step-aside records, the step aside
// and the way back, the default member events, whether the hero may be
// attacked, and the controller an actor gets from SetBrain.
#include "actors/enemies/ai/ai_brain.h"

#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/enemies/ai/ai_zone.h"
#include "actors/hero/hero_states.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"

namespace {

using human_test::Draw;
using human_test::HumanTest;

class AIBrainBase : public HumanTest {
 protected:
  // A controller of the kind with the actors as its members.
  CAIBrain* Led(int32_t kind, std::initializer_list<CActorHuman*> actors) {
    CAIBrain* brain = world.pools.Create(kind, &world);
    for (CActorHuman* a : actors) {
      EXPECT_EQ(brain->AddMember(a), 1);
      Inside(a).brain = brain;
    }
    return brain;
  }
  CAIBrain* Patrol(std::initializer_list<CActorHuman*> actors) { return Led(AI_BRAIN_PATROL, actors); }
};

TEST_F(AIBrainBase, AStepAsideWalksToARandomPointOfTheSquareAndLaterWalksBackHome) {
  CActorHuman* a = world.AddHuman(1000, 2000, 30);
  CAIBrain* brain = Patrol({a});
  a->CmdWalkTo(5000, 2000, 30);
  ASSERT_EQ(a->State(), AIState::WALK);
  world.draws.clear();

  brain->SendMemberNear(0, 5000, 2000);
  // dy first, then dx, each in [-350, 350].
  ASSERT_EQ(world.draws.size(), 2u);
  EXPECT_EQ(world.draws[0].low, -350);
  EXPECT_EQ(world.draws[0].high, 350);
  EXPECT_EQ(world.draws[1].low, -350);
  const int32_t dy = world.draws[0].value, dx = world.draws[1].value;
  EXPECT_EQ(Inside(a).targetPoint[0], 1000 + dx);
  EXPECT_EQ(Inside(a).targetPoint[1], 2000 + dy);
  EXPECT_EQ(Inside(a).commandLock, 1);  // the kind's own orders wait
  EXPECT_EQ(brain->returning[0], 1);
  EXPECT_EQ(brain->running[0], 0);
  EXPECT_EQ(brain->homeX[0], 5000);
  EXPECT_FALSE(brain->IsMemberFree(0));

  // Still walking aside: it stays locked.
  brain->Think();
  EXPECT_EQ(Inside(a).commandLock, 1);
  EXPECT_EQ(brain->returning[0], 1);

  // A second refusal keeps the first home.
  brain->SendMemberNear(0, 0, 0);
  EXPECT_EQ(brain->homeX[0], 5000);

  // Arrived and idle: it walks back.
  a->SetAIState(AIState::IDLE);
  brain->Think();
  EXPECT_EQ(brain->returning[0], 0);
  EXPECT_EQ(Inside(a).commandLock, 0);
  EXPECT_EQ(a->State(), AIState::WALK);
  EXPECT_EQ(Inside(a).targetPoint[0], 5000);
  EXPECT_EQ(Inside(a).targetPoint[1], 2000);
  EXPECT_TRUE(brain->IsMemberFree(0));
}

TEST_F(AIBrainBase, AMemberThatWasRunningRunsBack) {
  CActorHuman* a = world.AddHuman(0, 0, 0);
  CAIBrain* brain = Patrol({a});
  a->CmdRunTo(3000, 0, 0);
  ASSERT_EQ(a->State(), AIState::RUN);
  brain->SendMemberNear(0, 3000, 0);
  EXPECT_EQ(brain->running[0], 1);
  a->SetAIState(AIState::ALERTED);
  brain->Think();
  EXPECT_EQ(a->State(), AIState::RUN);
  EXPECT_EQ(Inside(a).targetPoint[0], 3000);
}

TEST_F(AIBrainBase, AMemberThatCannotStepAsideIsUnlockedAndDrawsNothing) {
  const AIState states[] = {AIState::DRAW_WEAPON,  AIState::FIGHT_LAST, AIState::DYING,
                            AIState::AIRBORNE,     AIState::FALL_OFF,   AIState::HELD,
                            AIState::HELD_DROPPED, AIState::RECOVER};
  for (AIState s : states) {
    CActorHuman* a = world.AddHuman(0, 0, 0);
    CAIBrain* brain = Patrol({a});
    brain->returning[0] = 1;
    a->LockCommands();
    a->SetAIState(s);
    world.draws.clear();
    brain->SendMemberNear(0, 100, 100);
    EXPECT_TRUE(world.draws.empty()) << static_cast<int>(s);
    EXPECT_EQ(brain->returning[0], 0) << static_cast<int>(s);
    EXPECT_EQ(Inside(a).commandLock, 0) << static_cast<int>(s);
    EXPECT_EQ(a->State(), s);
  }
}

TEST_F(AIBrainBase, RemovingAMemberMovesTheLastMemberWithItsStepAsideRecordIntoTheGap) {
  CActorHuman* a = world.AddHuman(0, 0, 0);
  CActorHuman* b = world.AddHuman(100, 0, 0);
  CActorHuman* c = world.AddHuman(200, 0, 0);
  CAIBrain* brain = Patrol({a, b, c});
  // c steps aside while running to (900, 800, 70); a does not.
  c->CmdRunTo(900, 800, 70);
  brain->SendMemberNear(2, 900, 800);
  ASSERT_EQ(brain->returning[2], 1);

  a->SetBrain(0);
  EXPECT_EQ(Inside(a).brain, nullptr);
  ASSERT_EQ(brain->memberCount, 2);
  EXPECT_EQ(brain->members[0], c);
  EXPECT_EQ(brain->members[1], b);
  EXPECT_EQ(brain->returning[0], 1);
  EXPECT_EQ(brain->running[0], 1);
  EXPECT_EQ(brain->homeX[0], 900);
  EXPECT_EQ(brain->homeY[0], 800);
  EXPECT_EQ(brain->homeZ[0], 70);
  // Back at position 0, c still finds its way home.
  c->SetAIState(AIState::IDLE);
  brain->Think();
  EXPECT_EQ(c->State(), AIState::RUN);
  EXPECT_EQ(Inside(c).targetPoint[0], 900);
  EXPECT_EQ(Inside(c).targetPoint[1], 800);
  EXPECT_EQ(brain->IndexOf(c), 0);
}

TEST_F(AIBrainBase, EventsForAPositionOutsideTheMembersAreIgnored) {
  CActorHuman* a = world.AddHuman(0, 0, 0);
  CAIBrain* brain = Patrol({a});
  world.draws.clear();
  for (int32_t i : {-1, 1, 16}) {
    brain->SendMemberNear(i, 0, 0);
    brain->OnMemberBlockedByActor(i, world.hero);
    brain->OnMemberFacingLedge(i, nullptr, 0);
    brain->OnMemberAtLedgeEdge(i, nullptr, 0);
    brain->OnMemberAtDrop(i, 0);
    brain->OnMemberStuck(i);
    brain->OnMemberClimbDone(i);
    brain->StopMember(i);
    brain->RemoveMember(i);
    EXPECT_FALSE(brain->IsMemberFree(i)) << i;
    EXPECT_FALSE(brain->CanMemberBeHit(i)) << i;
    EXPECT_EQ(brain->GetMember(i), nullptr) << i;
  }
  EXPECT_TRUE(world.draws.empty());
  EXPECT_EQ(brain->memberCount, 1);
  EXPECT_EQ(brain->members[0], a);
  EXPECT_EQ(brain->returning[0], 0);
  EXPECT_EQ(a->State(), AIState::IDLE);
  // The actor's own questions with no position of its own among the members.
  CActorHuman* stranger = world.AddHuman(0, 0, 0);
  Inside(stranger).brain = brain;
  EXPECT_EQ(stranger->CanBeHit(), 0);
  EXPECT_EQ(stranger->IsTargetable(), 1);
  Inside(stranger).brain = nullptr;
}

TEST_F(AIBrainBase, TheDefaultEvents) {
  CActorHuman* a = world.AddHuman(0, 0, 0);
  CAIBrain* brain = Patrol({a});
  EXPECT_EQ(brain->OnMemberActionDone(), 0);
  EXPECT_TRUE(brain->CanMemberBeHit(0));  // the patrol's answer
  EXPECT_TRUE(brain->IsMemberTargetable(0));

  // Blocked by the hero or facing a ledge: a step aside.
  world.draws.clear();
  brain->OnMemberBlockedByActor(0, world.hero);
  EXPECT_EQ(world.draws.size(), 2u);
  EXPECT_EQ(brain->returning[0], 1);
  brain->StopMember(0);
  EXPECT_EQ(brain->returning[0], 0);
  EXPECT_EQ(Inside(a).commandLock, 0);
  EXPECT_EQ(a->State(), AIState::IDLE);
  world.draws.clear();
  brain->OnMemberFacingLedge(0, nullptr, 1024);
  EXPECT_EQ(world.draws.size(), 2u);
  brain->StopMember(0);

  // The trail controller cannot hit; the hunts step aside in 200.
  CAIBrain* trail = Led(AI_BRAIN_TRAIL, {world.AddHuman(0, 0, 0)});
  EXPECT_FALSE(trail->CanMemberBeHit(0));
  // Only the patrol writes a record of its own.
  EXPECT_EQ(trail->SaveState(nullptr), 1);
  CAIBrain* hunt = Led(AI_BRAIN_HUNT, {world.AddHuman(0, 0, 0)});
  world.draws.clear();
  hunt->SendMemberNear(0, 0, 0);
  ASSERT_EQ(world.draws.size(), 2u);
  EXPECT_EQ(world.draws[0].low, -200);
  EXPECT_EQ(world.draws[1].high, 200);
}

// Drops below 10 m make an idle or moving member fall (the flee and the
// thrower keep this rule; the patrol and the trail decide by their goals: the
// trail's member, level with the hero it follows, stays); the prowler, the
// grabber and the duel keep their members.
TEST_F(AIBrainBase, ADropBelowTenMetresMakesTheMemberFall) {
  struct Case {
    int32_t kind, drop;
    bool falls;
  };
  const Case cases[] = {
      {AI_BRAIN_FLEE, 655359, true},    {AI_BRAIN_THROWER, 655360, false}, {AI_BRAIN_TRAIL, 0, false},
      {AI_BRAIN_PROWLER, 65536, false}, {AI_BRAIN_GRABBER, 65536, false},  {AI_BRAIN_DUEL, 65536, false},
  };
  for (const Case& c : cases) {
    CActorHuman* a = world.AddHuman(0, 0, 0);
    CAIBrain* brain = Led(c.kind, {a});
    a->CmdWalkTo(1000, 0, 0);
    const int32_t before = Anim(a);
    brain->OnMemberAtDrop(0, c.drop);
    EXPECT_EQ(Anim(a) != before, c.falls) << c.kind << " " << c.drop;
  }
}

TEST_F(AIBrainBase, TheHeroMayBeAttackedOnlyOnTheFloorAndOutsideHisJumpsLedgesClimbsAndDeaths) {
  CAIBrain* brain = world.pools.Create(AI_BRAIN_PATROL, &world);
  struct Case {
    int32_t state;
    bool attackable;
  };
  const Case cases[] = {
      {+PlayerState::STAND, true},
      {+PlayerState::SPRINT, true},
      {+PlayerState::STEP_UP, false},
      {+PlayerState::FALL, false},
      {+PlayerState::LANDING, true},
      {+PlayerState::WALL_CLIMB, false},
      {+PlayerState::WALL_SLIDE, false},
      {+PlayerState::VAULT, true},
      {+PlayerState::STEP_ONTO, false},
      {+PlayerState::LEDGE_CROUCH, false},
      {+PlayerState::LEDGE_CLIMB, false},
      {+PlayerState::ROPE_THROW, false},
      {+PlayerState::PROP_GRIP, true},
      {116, true},
      {+PlayerState::DYING, false},
      {+PlayerState::SCRIPT_DEAD, false},
      {120, true},
  };
  for (const Case& c : cases) {
    world.hero->state = c.state;
    EXPECT_EQ(brain->IsPlayerAttackable(), c.attackable) << c.state;
  }
  world.hero->state = +PlayerState::STAND;
  world.hero->onGround = false;
  EXPECT_FALSE(brain->IsPlayerAttackable());
  world.hero->onGround = true;
  world.hasHero = false;
  EXPECT_FALSE(brain->IsPlayerAttackable());
}

TEST_F(AIBrainBase, ZoneModesByKind) {
  auto* taunt = static_cast<CAIBrain4*>(world.pools.Create(AI_BRAIN_ZONE_TAUNT, &world));
  auto* thrower = static_cast<CAIBrain4*>(world.pools.Create(AI_BRAIN_ZONE_THROW, &world));
  // value -> state of the taunting zone and of the throwing one (-1: as before).
  const int32_t table[][3] = {{1, 2, 2}, {2, 1, 1}, {3, 3, -1}, {0, 0, 0}, {4, -1, -1}, {-1, -1, -1}};
  for (const auto& row : table) {
    const int32_t tauntBefore = taunt->state, throwBefore = thrower->state;
    taunt->SetZoneMode(row[0]);
    thrower->SetZoneMode(row[0]);
    EXPECT_EQ(taunt->state, row[1] < 0 ? tauntBefore : row[1]) << row[0];
    EXPECT_EQ(thrower->state, row[2] < 0 ? throwBefore : row[2]) << row[0];
  }
  // A member taken out of the level switches the zone off.
  taunt->SetZoneMode(1);
  taunt->OnMemberDespawned();
  EXPECT_EQ(taunt->state, 0);
}

// --- SetBrain ------------------------------------------------------------------------

TEST_F(AIBrainBase, SetBrainWithTheKindItHasChangesNothing) {
  CActorHuman* a = world.AddHuman(0, 0, 0);
  a->SetBrain(AI_BRAIN_PATROL);
  CAIBrain* brain = Inside(a).brain;
  brain->returning[0] = 1;
  brain->homeX[0] = 77;
  a->SetBrain(AI_BRAIN_PATROL);
  EXPECT_EQ(Inside(a).brain, brain);
  EXPECT_EQ(brain->memberCount, 1);
  EXPECT_EQ(brain->returning[0], 1);
  EXPECT_EQ(brain->homeX[0], 77);
}

TEST_F(AIBrainBase, SetBrainToAZoneKindOrAnUnknownKindLeavesTheActorWithoutAController) {
  for (int32_t kind : {4, 5, 6, 0, 13}) {
    CActorHuman* a = world.AddHuman(0, 0, 0);
    a->SetBrain(AI_BRAIN_PATROL);
    CAIBrain* patrol = Inside(a).brain;
    a->SetBrain(kind);
    EXPECT_EQ(Inside(a).brain, nullptr) << kind;
    EXPECT_EQ(world.pools.FreeHead(AI_BRAIN_PATROL), patrol) << kind;
  }
}

TEST_F(AIBrainBase, SetBrainSetsTheAnimationAndStateOfItsKind) {
  struct Case {
    int32_t kind, animation;
    AIState state;
  };
  const Case cases[] = {
      {AI_BRAIN_PROWLER, +EnemyAnim::IDLE, AIState::DUEL_AWAIT},
      {AI_BRAIN_GRABBER, +EnemyAnim::GRABBER_REST, AIState::GRAB_AWAIT},
      {AI_BRAIN_SHADOW, +EnemyAnim::ELITE_IDLE, AIState::IDLE},
      {AI_BRAIN_DUEL, +EnemyAnim::IDLE, AIState::IDLE},
      {AI_BRAIN_FLEE, 77, AIState::WALK},
  };
  for (const Case& c : cases) {
    CActorHuman* a = world.AddHuman(0, 0, 0);
    a->SetAnimation(77, 17);
    a->SetAIState(AIState::WALK);
    a->LockCommands();
    a->SetBrain(c.kind);
    ASSERT_NE(Inside(a).brain, nullptr) << c.kind;
    EXPECT_EQ(Anim(a), c.animation) << c.kind;
    EXPECT_EQ(a->State(), c.state) << c.kind;
    EXPECT_EQ(Inside(a).commandLock, 0) << c.kind;  // a new member takes orders
  }
}

// The patrol's soldier by what he noticed: alerted he joins the hunt,
// suspicious he stops and looks, unaware he walks on; a soldier told to stay
// suspicious keeps his patrol however alerted, and a townsman never reacts.
TEST_F(AIBrainBase, APatrollingSoldierReactsToWhatHeNoticed) {
  struct Case {
    uint32_t kindBits;
    int32_t awareness;
    uint8_t staysSuspicious;
    int32_t brainKind;
    AIState state;
  };
  const Case cases[] = {
      {ENEMY_KIND_SOLDIER, 2, 0, AI_BRAIN_HUNT, AIState::WALK},
      {ENEMY_KIND_SOLDIER, 1, 0, AI_BRAIN_PATROL, AIState::ALERTED},
      {ENEMY_KIND_SOLDIER, 0, 0, AI_BRAIN_PATROL, AIState::WALK},
      {ENEMY_KIND_SOLDIER, 2, 1, AI_BRAIN_PATROL, AIState::WALK},
      {ENEMY_KIND_TOWNSMAN, 2, 0, AI_BRAIN_PATROL, AIState::WALK},
  };
  for (const Case& c : cases) {
    CActorHuman* a = world.AddHuman(0, 0, 0, c.kindBits);
    a->SetBrain(AI_BRAIN_PATROL);
    a->CmdWalkTo(5000, 0, 0);
    ASSERT_EQ(a->State(), AIState::WALK);
    Inside(a).awareness = c.awareness;
    Inside(a).staysSuspicious = c.staysSuspicious;
    Inside(a).brain->Think();
    ASSERT_NE(Inside(a).brain, nullptr) << c.awareness;
    EXPECT_EQ(Inside(a).brain->GetKind(), c.brainKind) << c.kindBits << " " << c.awareness;
    EXPECT_EQ(a->State(), c.state) << c.kindBits << " " << c.awareness;
  }
}

}  // namespace
