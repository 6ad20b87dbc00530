// What the humanoid enemy answers: sight, the dead and free states, whether
// it may be hit, attacked or targeted, the hero in reach, and the animation
// rewrites and spawn facing that the queries rest on.
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/hero/hero_states.h"
#include "render/fixed_math.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"
#include "world/objects/level_record.h"

namespace {

using human_test::HumanTest;

using Queries = HumanTest;

// The enemy at the origin faces -y (heading 0); behind it is +y.
TEST_F(Queries, SightInFrontAndAllAround) {
  // Each case gives the point and the expected answer for look mode 0 and look mode 1. An answer
  // of 1 means seen ahead, 2 means seen behind, and 0 means not seen.
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  struct Case {
    int32_t px, py, pz;
    int narrow, wide;
  };
  // The rows fix the limits. Ahead, the range reaches 600 inclusive. Behind, only the wide mode
  // sees, out to somewhere between 250 and 350. A point 375 above is out while one 374 below is
  // seen, so the height test is not checked symmetrically here.
  const Case cases[] = {
      {0, -500, 0, 1, 1},    // ahead
      {0, 250, 0, 0, 2},     // behind, close
      {0, 350, 0, 0, 0},     // behind, beyond 300
      {500, 0, 0, 1, 1},     // a right angle: a turn of 1,024 is still in front
      {0, -600, 0, 1, 1},    // 600 is the edge
      {0, -601, 0, 0, 0},    // beyond
      {0, -100, 375, 0, 0},  // too high
      {0, -100, -374, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << " " << c.py << " " << c.pz);
    EXPECT_EQ(e.CanSeePoint(c.px, c.py, c.pz, 0), c.narrow);
    EXPECT_EQ(e.CanSeePoint(c.px, c.py, c.pz, 1), c.wide);
  }
  // Heading 4095 puts +x at a turn of 1,025: no longer in front.
  Inside(e).heading = 4095;
  EXPECT_EQ(e.CanSeePoint(500, 0, 0, 0), 0);
  // 4097 has the low bits of heading 1. The turn to +x is then 1024 - 1 = 1023, which is inside
  // the front half, so the answer flips back to 1.
  Inside(e).heading = 4096 + 1;  // unreduced headings count by their low bits
  EXPECT_EQ(e.CanSeePoint(500, 0, 0, 0), 1);
}

// A dozing enemy needs both onScreen and inRange set before it sees anything. Either flag alone
// still yields 0 for a point straight ahead.
TEST_F(Queries, ADozingEnemySeesOnlyWhenOnScreenAndInRange) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  Inside(e).flags |= kObjectDozing;
  EXPECT_EQ(e.CanSeePoint(0, -100, 0, 1), 0);
  Inside(e).onScreen = 1;
  EXPECT_EQ(e.CanSeePoint(0, -100, 0, 1), 0);
  Inside(e).inRange = 1;
  EXPECT_EQ(e.CanSeePoint(0, -100, 0, 1), 1);
  // Dozing, it sees all around when looking wide.
  EXPECT_EQ(e.CanSeePoint(0, 500, 0, 1), 2);
}

// The two queries differ. WALK is idle-or-moving but not free. ALERTED is free but not
// idle-or-moving. So neither answer can be derived from the other.
TEST_F(Queries, FreeAndIdleOrMoving) {
  struct Case {
    AIState state;
    bool free, idleOrMoving;
  };
  const Case cases[] = {
      {AIState::IDLE, true, true},       {AIState::ALERTED, true, false}, {AIState::WALK, false, true},
      {AIState::FACE_POINT, true, true}, {AIState::ATTACK, false, false},
  };
  for (const Case& c : cases) {
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    e.SetAIState(c.state);
    EXPECT_EQ(e.IsFree(), c.free) << static_cast<int>(c.state);
    EXPECT_EQ(e.IsIdleOrMoving(), c.idleOrMoving) << static_cast<int>(c.state);
    // While commands are locked, both queries answer false for every state in the table.
    e.LockCommands();
    EXPECT_FALSE(e.IsFree());
    EXPECT_FALSE(e.IsIdleOrMoving());
    e.UnlockCommands();
    // Zero health overrides the AI state: the enemy counts as dead and is no longer free, whatever
    // state it was given.
    Inside(e).health = 0;
    EXPECT_FALSE(e.IsFree());
    EXPECT_TRUE(e.IsDead());
  }
}

TEST_F(Queries, DeadByHealthOrByTheDyingStates) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // The loop covers states 0 to 109 at full health. Only 13 to 18 read as dead, and IsDeadOrDying
  // never disagrees with IsDead here. IsFightState is static and true exactly for 58 to 71.
  for (int32_t s = 0; s < 110; ++s) {
    e.SetAIState(s);
    EXPECT_EQ(e.IsDead(), s >= 13 && s <= 18) << s;
    EXPECT_EQ(e.IsDeadOrDying(), e.IsDead());
    EXPECT_EQ(CActorHuman::IsFightState(s), s >= 58 && s <= 71) << s;
  }
}

TEST_F(Queries, AttackedHitAndTargeted) {
  struct Case {
    AIState state;
    uint32_t kind;
    bool attacked;
  };
  // RECOIL appears twice because the answer depends on the kind. Kind 1 recoiling cannot be
  // attacked, kind 2 recoiling can.
  const Case cases[] = {
      {AIState::LANDING, 1, true},   {AIState::DEATH_BLOW, 2, false}, {AIState::DEAD_NO_DROP, 2, false},
      {AIState::ATTACK, 2, false},   {AIState::RECOIL, 1, false},     {AIState::RECOIL, 2, true},
      {AIState::LAUNCHED, 2, false}, {AIState::STUNNED, 2, true},
  };
  for (const Case& c : cases) {
    CActorHuman& e = *world.AddHuman(0, 0, 0, c.kind);
    e.SetAIState(c.state);
    EXPECT_EQ(e.CanBeAttacked(), c.attacked) << static_cast<int>(c.state) << " kind " << c.kind;
  }
  // This enemy is reused below with brain kinds, flags, timers and states changed one at a time.
  // Each check restores what it altered before the next one.
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // Without a brain it cannot be hit but may be targeted.
  EXPECT_EQ(e.CanBeHit(), 0);
  EXPECT_EQ(e.IsTargetable(), 1);
  // Only the patrol controller lets its members be hit.
  e.SetBrain(3);
  EXPECT_EQ(e.CanBeHit(), 0);
  e.SetBrain(1);
  EXPECT_EQ(e.CanBeHit(), 1);
  // Either immunity flag alone blocks a hit. Each flag is cleared again so the next check starts
  // hittable.
  for (uint32_t immune : {kObjectImmune, kObjectHitImmune}) {
    Inside(e).flags |= immune;
    EXPECT_EQ(e.CanBeHit(), 0);
    Inside(e).flags &= ~immune;
  }
  // A negative knockdownTimer blocks hits, and resetting it to 0 re-enables them for the
  // timed-play check that follows.
  Inside(e).knockdownTimer = -1;
  EXPECT_EQ(e.CanBeHit(), 0);
  Inside(e).knockdownTimer = 0;
  // A timed play of 5 for 2 blocks hits. With timedTicks set to 2 the block is gone.
  e.CmdPlayTimed(5, 2);
  EXPECT_EQ(e.CanBeHit(), 0);
  Inside(e).timedTicks = 2;
  EXPECT_EQ(e.CanBeHit(), 1);
  // The marked kind refuses hits even with the patrol brain that makes the plain enemy hittable.
  CActorHuman& marked = *world.AddHuman(0, 0, 0, ENEMY_KIND_MARKED);
  marked.SetBrain(1);
  EXPECT_EQ(marked.CanBeHit(), 0);
  // Knocked down, downed and dying ones are no targets; state 18 is left to
  // the brain.
  for (AIState s : {AIState::KNOCKED_DOWN, AIState::DOWNED, AIState::DEATH_BLOW, AIState::REMOVED}) {
    e.SetAIState(s);
    EXPECT_EQ(e.IsTargetable(), 0) << static_cast<int>(s);
  }
  // DEAD_NO_DROP is the state 18 mentioned above. Although IsDead reports it as dead, it stays
  // targetable.
  e.SetAIState(AIState::DEAD_NO_DROP);
  EXPECT_EQ(e.IsTargetable(), 1);
}

TEST_F(Queries, AttacksBeginOnlyOnAHeroWhoCanTakeThem) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // Every hero state is tried against an enemy in its default state. The expected set is three
  // inclusive state ranges plus a list of single states.
  for (int32_t heroState = 0; heroState < kPlayerStateCount; ++heroState) {
    world.hero->state = heroState;
    const bool expected =
        StateBetween(heroState, PlayerState::STAND, PlayerState::SPRINT) ||
        StateBetween(heroState, PlayerState::SPRINT_SPARE_A, PlayerState::DRAW_TO_GUARD) ||
        StateBetween(heroState, PlayerState::BLOCK_PUSH, PlayerState::BLOCK_HOLD) ||
        StateIn(heroState, {PlayerState::COMBAT_STANCE, PlayerState::GUARD_STANCE, PlayerState::GUARD_HIT,
                            PlayerState::KNOCKED_DOWN, PlayerState::COMBAT_RUN, PlayerState::COMBAT_SPRINT,
                            PlayerState::CARRY_WALK, PlayerState::CARRY_STAND, PlayerState::OBJECT_SPARE_111,
                            PlayerState::OBJECT_SPARE_114, PlayerState::OBJECT_SPARE_115});
    EXPECT_EQ(e.CanStartAttack(), expected) << heroState;
  }
  world.hero->state = +PlayerState::STAND;
  // The enemy's own state matters too. With the hero standing, WALK refuses to start an attack
  // while ATTACK allows it.
  e.SetAIState(AIState::WALK);
  EXPECT_FALSE(e.CanStartAttack());
  e.SetAIState(AIState::ATTACK);
  EXPECT_TRUE(e.CanStartAttack());
}

TEST_F(Queries, TheHeroInReachAndPointsOnHim) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // Reach along x ends below 250. A height offset of 200 puts the hero out of reach even at x 100.
  Inside(*world.hero).x = 249;
  EXPECT_TRUE(e.IsPlayerInReach(world.hero));
  Inside(*world.hero).x = 250;
  EXPECT_FALSE(e.IsPlayerInReach(world.hero));
  Inside(*world.hero).x = 100;
  Inside(*world.hero).z = 200;
  EXPECT_FALSE(e.IsPlayerInReach(world.hero));
  Inside(*world.hero).z = 0;
  const int32_t onHim[3] = {100, 0, 50};
  EXPECT_TRUE(e.IsPointOnHero(onHim));
  // The townsman kind never reports a point as on the hero, even the point that counts for the
  // plain enemy.
  CActorHuman& townsman = *world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN);
  EXPECT_FALSE(townsman.IsPointOnHero(onHim));
}

TEST_F(Queries, ActorsAtAPointAndTheZone) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // The other actor stands at x 200, so the point at 210 lies on it and the point at 300 does not.
  // Turning actor collision off in the world hides it from the search.
  CActorHuman& other = *world.AddHuman(200, 0, 0);
  const int32_t onOther[3] = {210, 0, 50};
  EXPECT_EQ(e.FindActorAtPoint(onOther), &other);
  const int32_t beside[3] = {300, 0, 50};
  EXPECT_EQ(e.FindActorAtPoint(beside), nullptr);
  world.actorCollisionOff = true;
  EXPECT_EQ(e.FindActorAtPoint(onOther), nullptr);

  // The zone is centred at (100, 100), with extent1 as the half-width along x and extent2 along y.
  // So x 150 is inside and 151 is not, and y 79 falls below 100 - 20 = 80. An enemy with no zone
  // is never outside.
  LevelRecord zone = {};
  zone.x = 100;
  zone.y = 100;
  zone.extent1 = 50;
  zone.extent2 = 20;
  EXPECT_FALSE(e.IsOutsideZone());
  Inside(e).zone = &zone;
  EXPECT_TRUE(e.IsOutsideZone());
  EXPECT_FALSE(e.IsPointOutsideZone(150, 120));
  EXPECT_TRUE(e.IsPointOutsideZone(151, 120));
  EXPECT_TRUE(e.IsPointOutsideZone(100, 79));
}

TEST_F(Queries, HuntingAndUnaware) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  EXPECT_FALSE(e.IsHunting());
  EXPECT_TRUE(e.IsUnaware());
  // TAUNT ends unawareness. Brain 1 keeps the enemy unaware, while brain 2 makes it hunt and
  // aware.
  e.SetAIState(AIState::TAUNT);
  EXPECT_FALSE(e.IsUnaware());
  e.SetAIState(AIState::IDLE);
  e.SetBrain(1);
  EXPECT_TRUE(e.IsUnaware());
  e.SetBrain(2);
  EXPECT_TRUE(e.IsHunting());
  EXPECT_FALSE(e.IsUnaware());
  // The brain it already has is kept; kind 0 only leaves it.
  e.SetBrain(2);
  EXPECT_EQ(e.BrainKind(), 2);
  e.SetBrain(0);
  EXPECT_EQ(Inside(e).brain, nullptr);
}

TEST_F(Queries, AttackAnimationsAndDistances) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // Animations 196, 207 and 433 count as attacks, and 197 does not. The STAGGER state counts as
  // attacking even while animation 197 plays.
  for (int32_t a : {196, 207, 433}) {
    e.SetAnimation(a, 17);
    EXPECT_TRUE(e.IsInAttackAnimation()) << a;
  }
  e.SetAnimation(197, 17);
  EXPECT_FALSE(e.IsInAttackAnimation());
  e.SetAIState(AIState::STAGGER);
  EXPECT_TRUE(e.IsInAttackAnimation());
  Inside(e).targetPoint[0] = 300;
  Inside(e).targetPoint[1] = 400;
  Inside(e).targetPoint[2] = 1200;
  // 300² + 400² + 1200² = 1,690,000, whose integer root is 1300. The enemy stands at the origin.
  EXPECT_EQ(e.DistanceToTarget(), static_cast<int32_t>(IntSqrt(90000 + 160000 + 1440000)));
  int32_t tx = 0, ty = 0, tz = 0;
  e.GetTargetPoint(&tx, &ty, &tz);
  EXPECT_EQ(tz, 1200);
}

TEST_F(Queries, StimuliOnlyWhileTheEnemyPostsThem) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // After Setup(1, 0) the first stimulus is posted. Once emitsStimuli is cleared, the second is
  // dropped, leaving only 2 in the world's list.
  e.Setup(1, 0);
  e.EmitStimulus(2, 1, 2, 3);
  Inside(e).emitsStimuli = 0;
  e.EmitStimulus(1, 1, 2, 3);
  EXPECT_EQ(world.stimuli, std::vector<int32_t>{2});
  EXPECT_FALSE(e.HasSpecialVoice());
  // These appearance values have the special voice, while the default appearance does not.
  for (int32_t a : {12, 19, 30, 32, 40}) {
    Inside(e).appearance = a;
    EXPECT_TRUE(e.HasSpecialVoice()) << a;
  }
}

// --- the animation rewrites, the spawn facing and the weapon -------------------

TEST_F(Queries, SetAnimationRewritesIdleAndMove) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // In combat, IDLE that follows RUN is rewritten to ARMED_IDLE, and previousAnim records 2.
  Inside(e).inCombat = 1;
  e.SetAnimation(+EnemyAnim::RUN, 17);
  e.SetAnimation(+EnemyAnim::IDLE, 17);
  EXPECT_EQ(Anim(&e), +EnemyAnim::ARMED_IDLE);
  EXPECT_EQ(Inside(e).previousAnim, 2);
  e.SetAnimation(+EnemyAnim::IDLE, 17);
  EXPECT_EQ(Anim(&e), +EnemyAnim::ARMED_IDLE);
  // After animation 30 a request for IDLE is left as IDLE, so the rewrite depends on what played
  // before.
  e.SetAnimation(30, 17);
  e.SetAnimation(+EnemyAnim::IDLE, 17);
  EXPECT_EQ(Anim(&e), +EnemyAnim::IDLE);
  // The elite kind swaps RUN and IDLE for its own move and idle animations.
  CActorHuman& elite = *world.AddHuman(0, 0, 0, ENEMY_KIND_ELITE);
  elite.SetAnimation(+EnemyAnim::RUN, 17);
  EXPECT_EQ(Anim(&elite), +EnemyAnim::ELITE_MOVE);
  elite.SetAnimation(+EnemyAnim::IDLE, 17);
  EXPECT_EQ(Anim(&elite), +EnemyAnim::ELITE_IDLE);
  // 40 and 41 stand still until the world lets them go.
  EXPECT_EQ(Inside(elite).animFrozen, 0);
  // While frozen, AdvanceAnimation returns 0 and the animation's time does not move.
  elite.SetAnimation(+EnemyAnim::FROZEN_A, 1);
  EXPECT_EQ(Inside(elite).animFrozen, 1);
  EXPECT_EQ(elite.AdvanceAnimation(0, 0), 0);
  const int32_t time = elite.Anim()->time;
  elite.AdvanceAnimation(0, 0);
  EXPECT_EQ(elite.Anim()->time, time);
  Inside(elite).animFrozen = 0;
  // With the flag cleared by hand, requesting FROZEN_A again does not set it back.
  elite.SetAnimation(+EnemyAnim::FROZEN_A, 1);
  EXPECT_EQ(Inside(elite).animFrozen, 0);
}

TEST_F(Queries, SpawnFacingTurnsToTheFirstMarker) {
  // Records: 0 the enemy's node linking 2 then 1; 1 a marker; 2 a disabled
  // marker; 3 a marker for anyone (flag bit 1).
  int16_t links[2] = {2, 1};
  // The links are visited in order 2 then 1. Record 2 is skipped because its flags are 1, so
  // record 1 wins: √(300² + 400²) = 500 away, with heading Atan2 plus a quarter turn.
  world.records.assign(4, LevelRecord{});
  world.records[0].linkCount = 2;
  world.records[0].links = links;
  world.records[1] = {};
  world.records[1].type = 1;
  world.records[1].x = 300;
  world.records[1].y = 400;
  world.records[2].type = 1;
  world.records[2].flags = 1;
  world.records[3].type = 1;
  world.records[3].flags = 2;
  world.records[3].x = -500;
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  Inside(e).homeNode = 0;
  e.FaceInitialTarget(0);
  EXPECT_EQ(Inside(e).initialTarget, &world.records[1]);
  EXPECT_EQ(Inside(e).initialTargetDistance, 500);
  EXPECT_EQ(e.Heading(), (Atan2(300, 400) + 1024) & 4095);
  // Without links: the first marker for anyone.
  CActorHuman& loose = *world.AddHuman(0, 0, 0);
  // Home node 40 is past the four records, so no links are followed. The first marker with flag
  // bit 1 is record 3 at x -500, giving heading 3072.
  Inside(loose).homeNode = 40;
  loose.FaceInitialTarget(0);
  EXPECT_EQ(Inside(loose).initialTarget, &world.records[3]);
  EXPECT_EQ(loose.Heading(), 3072);
  // Held facing stays, even toward the hero.
  Inside(*world.hero).x = 100;
  Inside(loose).holdFacing = 1;
  // Passing 1 makes the enemy face the hero at x 100, which gives heading 1024, unless holdFacing
  // keeps the current heading.
  loose.FaceInitialTarget(1);
  EXPECT_EQ(loose.Heading(), 3072);
  Inside(loose).holdFacing = 0;
  loose.FaceInitialTarget(1);
  EXPECT_EQ(loose.Heading(), 1024);
  // No marker at all.
  world.records.clear();
  loose.FaceInitialTarget(0);
  EXPECT_EQ(Inside(loose).initialTarget, nullptr);
  EXPECT_EQ(Inside(loose).initialTargetDistance, 0x7FFFFFFF);
}

TEST_F(Queries, ShowingTheWeaponKeepsABoneItHas) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.ShowWeapon(1);  // no slots yet: nothing
  // ResetAttachments must return 0 first. After it, showing the weapon puts bone 2 into slot 3.
  ASSERT_EQ(e.ResetAttachments(), 0);
  e.ShowWeapon(1);
  EXPECT_EQ(Inside(e).attachmentBones[3], 2);
  // A bone already in slot 3 is kept when the weapon is shown, and hiding the weapon writes -1.
  Inside(e).attachmentBones[3] = 7;
  e.ShowWeapon(1);
  EXPECT_EQ(Inside(e).attachmentBones[3], 7);
  e.ShowWeapon(0);
  EXPECT_EQ(Inside(e).attachmentBones[3], -1);
}

TEST_F(Queries, CombatRecordsByKindAndLevel) {
  struct Case {
    uint32_t kind;
    int32_t level, index, health;
  };
  // Element 0 of the combat record is the health. Index -1 and index 3 give different soldier
  // records, and several kinds and levels, such as the elite at 17, 18 and 1000, read 0.
  const Case cases[] = {
      {ENEMY_KIND_SOLDIER, 0, -1, 80},   {ENEMY_KIND_SOLDIER, 0, 3, 280}, {ENEMY_KIND_DUELIST, 7, -1, 100},
      {ENEMY_KIND_RIDING_FOE, 5, -1, 0}, {ENEMY_KIND_BOWMAN, 0, -1, 25},  {ENEMY_KIND_ELITE, 17, -1, 0},
      {ENEMY_KIND_ELITE, 18, -1, 0},     {ENEMY_KIND_ELITE, 1000, -1, 0}, {ENEMY_KIND_TOWNSMAN, 9, -1, 0},
      {ENEMY_KIND_BOSS_38, 8, -1, 1200},
  };
  for (const Case& c : cases) {
    CActorHuman& e = *world.AddHuman(0, 0, 0, c.kind);
    Inside(e).level = c.level;
    EXPECT_EQ(e.GetCombatParams(c.index)[0], c.health) << c.kind << " level " << c.level;
  }
}

}  // namespace
