// The hero's fighting rules against enemy doubles: drawing the weapon and the
// first blow, the strike frames (once per frame, the spin all around), the
// chain window and the chains, the target choice, the block roll, the pair
// spacing, the duel enemy's windows and the awareness that puts the weapon
// away.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "render/trail_mesh.h"
#include "tests/actors/hero/enemy_double.h"
#include "tests/support/character_test_access.h"

namespace {

using combat_test::CombatScenario;
using combat_test::EnemyDouble;
using combat_test::kSpecialKey;
using hero_test::Keys;

class CombatAttackTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(s.Load(), 0); }
  CActorPlayer& hero() { return *s.hero; }
  // An enemy facing the hero from ahead (+x).
  EnemyDouble* Ahead(int32_t distance, uint32_t kind = 4) {
    EnemyDouble* e = s.world.AddEnemy(distance, 0, 0, kind);
    Inside(*e).heading = 3072;
    return e;
  }
  // The hero in the middle of a move of this code, at a whole frame.
  void InMove(int32_t code, int32_t first, int32_t second, int32_t frame) {
    Inside(hero()).hitKind = code;
    hero().StartSequence(first, second, -1, -1);
    Inside(hero()).state = +PlayerState::ATTACK;
    hero().Anim()->time = frame << 10;
  }
  CombatScenario s;
};

TEST_F(CombatAttackTest, AttackFromStandingDrawsTheWeaponAndStartsTheFirstBlow) {
  s.world.weapon = 1;
  s.Frame(0, Keys(GAME_ACTION_ATTACK));
  // The press draws the weapon into the stance, whose input starts code 1.
  EXPECT_EQ(Inside(hero()).previousState, +PlayerState::COMBAT_STANCE);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::ATTACK);
  EXPECT_EQ(Inside(hero()).inCombat, 1);
  EXPECT_EQ(Inside(hero()).actionMode, ACTION_WEAPON);
  ASSERT_NE(Inside(hero()).attachmentBones, nullptr);
  EXPECT_EQ(Inside(hero()).attachmentBones[3 + 1], 2);  // slot 3 + weapon 1, at bone 2
  EXPECT_EQ(Inside(hero()).attachmentBones[3], -1);
  EXPECT_EQ(Inside(hero()).hitKind, 1);
  EXPECT_EQ(s.Animation(), +HeroAnim::LEDGE_LOWER);
  EXPECT_EQ(Inside(hero()).sequenceAnims[1], 205);
  EXPECT_EQ(Inside(hero()).sequenceAnims[2], -1);
  EXPECT_EQ(Inside(hero()).grabPartner, nullptr);
}

TEST_F(CombatAttackTest, KeysFromTheStanceChooseTheirMove) {
  struct Case {
    uint32_t key;
    int32_t ai;  // of an enemy 140 ahead; -1 none
    int32_t state, code, animation;
  };
  const Case cases[] = {
      {Keys(GAME_ACTION_ATTACK), -1, +PlayerState::ATTACK, 1, +HeroAnim::COMBO_FIRST},
      {kSpecialKey, -1, +PlayerState::ATTACK, 4, +HeroAnim::SPIN_ATTACK},
      {Keys(GAME_ACTION_UP), -1, +PlayerState::COMBAT_STANCE, 0, +HeroAnim::IDLE},  // UP needs a lying enemy
      {Keys(GAME_ACTION_UP), +AIState::STAGGER, +PlayerState::ATTACK, 14, +HeroAnim::LYING_UP},
      {kSpecialKey, +AIState::STUNNED, +PlayerState::ATTACK, 13, +HeroAnim::LYING_SPECIAL},
      {Keys(GAME_ACTION_ATTACK), +AIState::STAGGER, +PlayerState::ATTACK, 12, +HeroAnim::LYING_ATTACK},
      {Keys(GAME_ACTION_ATTACK), +AIState::DOWNED, +PlayerState::ATTACK, 15, +HeroAnim::LOW_STRIKE},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    if (c.ai >= 0) {
      EnemyDouble* e = t.world.AddEnemy(140, 0, 0, 4);
      Inside(e).aiState = c.ai;
    }
    t.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
    Inside(t.hero).inCombat = 1;
    t.Input(0, c.key);
    EXPECT_EQ(Inside(t.hero).state, c.state) << c.key << " " << c.ai;
    EXPECT_EQ(Inside(t.hero).hitKind, c.code) << c.key << " " << c.ai;
    EXPECT_EQ(t.Animation(), c.animation) << c.key << " " << c.ai;
  }
}

// The root's table reads 151 as 150: 156 is safely beyond.
TEST_F(CombatAttackTest, ALyingEnemyBeyond150IsNotAttackedWithUp) {
  EnemyDouble* e = Ahead(156);
  Inside(e).aiState = +AIState::STAGGER;
  s.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
  EXPECT_EQ(hero().StartAttack(3, 1), 0);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::COMBAT_STANCE);
}

TEST_F(CombatAttackTest, TheFirstBlowStrikesOnceOnFrameEightEvenWhenTheFrameLastsTwoUpdates) {
  EnemyDouble* e = Ahead(150);
  InMove(1, 90, 205, 8);
  hero().CombatUpdate();
  hero().CombatUpdate();  // slow motion: the same whole frame again
  ASSERT_EQ(e->blows.size(), 1u);
  EXPECT_EQ(e->blows[0], 20);
  EXPECT_EQ(Inside(e).health, 80);
  EXPECT_EQ(Inside(e).wasHit, 1);
  // A random slot (the world rolls 0), at size 128, at the enemy's marker 8:
  // (10, 20) turned by its heading 3072 is (20, -10).
  ASSERT_EQ(s.world.shown.size(), 1u);
  EXPECT_EQ(s.world.shown[0], 0);
  EXPECT_EQ(s.world.sizes, std::vector<int32_t>{128});
  ASSERT_EQ(s.world.placed.size(), 1u);
  EXPECT_EQ(s.world.placed[0].x, 170);
  EXPECT_EQ(s.world.placed[0].y, -10);
  EXPECT_EQ(s.world.placed[0].z, 100);
  EXPECT_EQ(s.world.placed[0].heading, 2048);
}

TEST_F(CombatAttackTest, StrikesByCodeAndFrame) {
  struct Case {
    int32_t code, first, frame;
    int32_t enemyX, enemyY;  // relative to the hero facing +x
    size_t blows;
  };
  const Case cases[] = {
      {1, +HeroAnim::COMBO_FIRST, 7, 150, 0, 0},   {1, +HeroAnim::COMBO_FIRST, 8, 150, 0, 1},
      {2, +HeroAnim::COMBO_SECOND, 3, 150, 0, 1},  {3, +HeroAnim::COMBO_THIRD, 2, 150, 0, 1},
      {3, +HeroAnim::COMBO_THIRD, 9, 150, 0, 1},   {3, +HeroAnim::COMBO_THIRD, 8, 150, 0, 0},
      {1, +HeroAnim::COMBO_FIRST, 8, -150, 0, 0},   // behind: outside the cone
      {4, +HeroAnim::SPIN_ATTACK, 15, -150, 0, 1},  // the spin strikes all around on frame 15
      {4, +HeroAnim::SPIN_ATTACK, 3, 150, 0, 0},   {4, +HeroAnim::SPIN_ATTACK, 16, 150, 0, 0},
      {1, +HeroAnim::COMBO_FIRST, 8, 301, 0, 0},  // out of reach
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = t.world.AddEnemy(c.enemyX, c.enemyY, 0, 4);
    Inside(t.hero).hitKind = c.code;
    t.hero->StartSequence(c.first, -1, -1, -1);
    Inside(t.hero).state = +PlayerState::ATTACK;
    t.hero->Anim()->time = c.frame << 10;
    t.hero->CombatUpdate();
    EXPECT_EQ(e->blows.size(), c.blows) << c.code << " frame " << c.frame << " x " << c.enemyX;
  }
}

TEST_F(CombatAttackTest, AStrikeSkipsTheDeadTheFlaggedAndTheUnattackable) {
  EnemyDouble* dead = Ahead(150);
  Inside(dead).aiState = +AIState::DYING;
  EnemyDouble* flagged = Ahead(150);
  Inside(*flagged).flags |= 0x20000000;
  EnemyDouble* guarded = Ahead(150);
  guarded->attackable = false;
  EnemyDouble* bird = Ahead(150, 1);
  EnemyDouble* plain = Ahead(150);
  InMove(1, 90, 205, 8);
  hero().StrikeEnemies();
  EXPECT_TRUE(dead->blows.empty());
  EXPECT_TRUE(flagged->blows.empty());
  EXPECT_TRUE(guarded->blows.empty());
  EXPECT_TRUE(bird->blows.empty());
  EXPECT_EQ(plain->blows.size(), 1u);
}

// The chain point is the update on which the first animation ends; the combo
// counter then reads the number of updates since the press, the press's own
// included.
TEST_F(CombatAttackTest, APressChainsOnlyWhenTheCounterReadsAtMostSixAtTheChainPoint) {
  for (int32_t counter : {6, 7}) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    t.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
    Inside(t.hero).inCombat = 1;
    t.Frame(0, Keys(GAME_ACTION_ATTACK));
    ASSERT_EQ(t.Animation(), +HeroAnim::LEDGE_LOWER);
    // Find the chain point: the update on which 90 ends.
    int updates = 0;
    {
      CombatScenario dry;
      ASSERT_EQ(dry.Load(), 0);
      dry.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
      Inside(dry.hero).inCombat = 1;
      dry.Frame(0, Keys(GAME_ACTION_ATTACK));
      while (dry.Animation() == +HeroAnim::COMBO_FIRST && updates < 100) {
        dry.Frame();
        ++updates;
      }
    }
    ASSERT_GT(updates, counter);
    for (int i = 1; i < updates; ++i) t.Frame(0, i == updates - counter + 1 ? Keys(GAME_ACTION_ATTACK) : 0);
    t.Frame();
    EXPECT_EQ(t.Animation(), counter <= 6 ? +HeroAnim::COMBO_SECOND : +HeroAnim::COMBO_FIRST_END) << counter;
    EXPECT_EQ(Inside(t.hero).hitKind, counter <= 6 ? 2 : 1) << counter;
  }
}

TEST_F(CombatAttackTest, ChainsFromEachCode) {
  struct Case {
    int32_t code, queued, comboLevel;
    uint32_t partnerKind, partnerFlags;  // kind 0: no partner
    int32_t next;                        // 0: no chain
  };
  const Case cases[] = {
      {1, 1, -1, 0, 0, 2},
      {2, 1, -1, 0, 0, 3},
      {3, 1, -1, 0, 0, 0},          // the ATTACK chain ends after
                                    // code 3
      {3, 1, -1, 4, 0x1000000, 4},  // but goes on against a flagged partner
      {3, 1, -1, 2, 0x1000000, 0},  // unless its kind has bit 2
      {1, 2, -1, 0, 0, 0},          // SPECIAL chains need a combo level
      {1, 2, 3, 0, 0, 6},
      {2, 2, 1, 0, 0, 0},
      {2, 2, 2, 0, 0, 7},
      {4, 2, -1, 0, 0, 5},
      {1, 3, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    if (c.partnerKind != 0) {
      EnemyDouble* p = t.world.AddEnemy(150, 0, 0, c.partnerKind);
      Inside(*p).flags |= c.partnerFlags;
      Inside(t.hero).grabPartner = p;
    }
    Inside(t.hero).hitKind = c.code;
    Inside(t.hero).state = +PlayerState::ATTACK;
    Inside(t.hero).queuedAttack = c.queued;
    Inside(t.hero).comboCounter = 3;
    Inside(t.hero).comboLevel = c.comboLevel;
    const int started = t.hero->ContinueCombo();
    EXPECT_EQ(started, c.next != 0 ? 1 : 0) << c.code << "/" << c.queued << "/" << c.partnerKind;
    EXPECT_EQ(Inside(t.hero).hitKind, c.next != 0 ? c.next : c.code) << c.code << "/" << c.queued;
    // A chain asks for the move and clears the queued kind.
    if (c.next != 0) EXPECT_EQ(Inside(t.hero).queuedAttack, 0);
  }
}

TEST_F(CombatAttackTest, TheEarlierOfTwoEnemiesOfEqualPriorityIsTheTarget) {
  EnemyDouble* first = s.world.AddEnemy(0, 150, 0, 4);
  EnemyDouble* second = s.world.AddEnemy(150, 0, 0, 4);
  s.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
  ASSERT_EQ(hero().StartAttack(1, 1), 1);
  EXPECT_EQ(Inside(hero()).grabPartner, first);
  EXPECT_EQ(Inside(first).hitKind, 1);
  EXPECT_EQ(Inside(first).grabPartner, &hero());
  EXPECT_EQ(Inside(second).hitKind, 0);
  // The pair face each other: the hero toward +y, the enemy toward -y.
  EXPECT_EQ(Inside(hero()).bodyHeading, 2048);
  EXPECT_EQ(first->Heading(), 0);
}

TEST_F(CombatAttackTest, AnArmedEnemyBlocksOnARollBelowItsChance) {
  struct Case {
    uint32_t kind;
    uint8_t weapon;
    int32_t roll;
    bool blocks;
  };
  const Case cases[] = {
      {2, 1, 499, true}, {2, 1, 500, false}, {8, 1, 0, true}, {2, 0, 0, false}, {4, 1, 0, false},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = t.world.AddEnemy(150, 0, 0, c.kind);
    e->blockChance = 500;
    e->weaponDrawn = c.weapon;
    t.world.roll = c.roll;
    t.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
    ASSERT_EQ(t.hero->StartAttack(1, 1), 1);
    EXPECT_EQ(Inside(e).aiState == +AIState::BLOCK, c.blocks) << c.kind << " " << c.roll;
    EXPECT_EQ(Inside(e).sequenceAnims[0], c.blocks ? 195 : 0) << c.kind << " " << c.roll;
    if (c.blocks) {
      EXPECT_EQ(e->blockIndex, -1);
      EXPECT_EQ(Inside(e).sequenceAnims[1], 196);
    }
    // The block does not stop the hero's move.
    EXPECT_EQ(Inside(t.hero).state, +PlayerState::ATTACK);
  }
}

TEST_F(CombatAttackTest, ALyingEnemyTooCloseIsPushedOutToTheGap) {
  EnemyDouble* e = Ahead(100);
  Inside(e).aiState = +AIState::STAGGER;
  s.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
  ASSERT_EQ(hero().StartAttack(1, 1), 1);
  EXPECT_EQ(Inside(hero()).hitKind, 12);
  // 22 short of the gap of 122: the enemy steps back along its heading (3072
  // faces -x, so back is +x).
  EXPECT_EQ(e->X(), 122);
  EXPECT_EQ(e->Y(), 0);
  EXPECT_EQ(Inside(hero()).physPos[0], 0);
  EXPECT_EQ(Inside(e).moveVelocity[0], 0);
  EXPECT_EQ(Inside(hero()).moveVelocity[0], 0);
}

TEST_F(CombatAttackTest, TheDuelEnemyAnswersOnlyLateInItsMove) {
  struct Case {
    int32_t ai;
    int32_t kind;
    int32_t timeFrames;  // of the enemy's 10-frame animation (last frame time 9216)
    int32_t heroState, enemyAi;
  };
  // Three quarters of 9216 is 6912: frame 6 (6144) is early, 7 (7168) late.
  const Case cases[] = {
      {+AIState::DUEL_PARRIED, 1, 7, +PlayerState::DUEL_STRIKE, +AIState::DUEL_STRUCK},
      {+AIState::DUEL_PARRIED, 1, 6, +PlayerState::COMBAT_STANCE, +AIState::DUEL_PARRIED},
      {+AIState::DUEL_PARRIED, 2, 7, +PlayerState::COMBAT_STANCE, +AIState::DUEL_PARRIED},
      {+AIState::DUEL_DISARMED, 2, 7, +PlayerState::DUEL_COUNTER, +AIState::DUEL_COUNTERED},
      {+AIState::DUEL_REELING, 1, 7, +PlayerState::DUEL_FINISH, +AIState::DUEL_FINISHED},
      {+AIState::DUEL_REELING, 2, 7, +PlayerState::COMBAT_STANCE, +AIState::DUEL_REELING},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = t.world.AddEnemy(150, 0, 0, 1024);
    Inside(*e).anim = CreateAnimInstance(t.model);
    ASSERT_NE(e->Anim(), nullptr);
    e->SetAnimation(5, kLoopFlags);
    e->Anim()->time = c.timeFrames << 10;
    Inside(e).aiState = c.ai;
    t.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
    EXPECT_EQ(t.hero->StartAttack(c.kind, 1), 0);
    EXPECT_EQ(Inside(t.hero).state, c.heroState) << c.ai << " " << c.kind << " " << c.timeFrames;
    EXPECT_EQ(Inside(e).aiState, c.enemyAi) << c.ai << " " << c.kind << " " << c.timeFrames;
    EXPECT_EQ(t.world.calmed, c.heroState == +PlayerState::DUEL_FINISH ? 1 : 0);
    FreeAnimInstance(e->Anim());
    Inside(*e).anim = nullptr;
  }
}

TEST_F(CombatAttackTest, TheDuelEnemyTakesTheParryWithSpecialAndTheHeroSnapsToItsMarker) {
  EnemyDouble* e = Ahead(150, 1024);
  Inside(e).aiState = +AIState::DUEL_DAZED;
  Inside(e).health = 50;
  s.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
  EXPECT_EQ(hero().StartAttack(2, 1), 0);
  EXPECT_EQ(Inside(hero()).state, +PlayerState::DUEL_PARRY);
  EXPECT_EQ(s.Animation(), +HeroAnim::DUEL_PARRY);
  EXPECT_EQ(Inside(e).aiState, +AIState::DUEL_PARRIED);
  EXPECT_EQ(e->played, 399);
  // The enemy turns to the hero's heading toward it (1024); marker 8 at
  // (10, 20) turned by 1024 is (-20, 10); its first axis (+x) turned by 1024
  // points +y, heading 2048.
  EXPECT_EQ(e->Heading(), 1024);
  EXPECT_EQ(Inside(hero()).physPos[0], LevelToFixed(130));
  EXPECT_EQ(Inside(hero()).physPos[1], LevelToFixed(10));
  EXPECT_EQ(hero().Heading(), 2048);
  EXPECT_EQ(Inside(hero()).desiredHeading, 2048);
}

TEST_F(CombatAttackTest, FortyNineQuietUpdatesInTheStancePutTheWeaponAway) {
  struct Case {
    bool hunter;
    int32_t endState;
  };
  for (const Case& c : {Case{false, +PlayerState::STAND}, Case{true, +PlayerState::COMBAT_STANCE}}) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    if (c.hunter) t.world.AddEnemy(1400, 0, 0, 4)->hunting = true;
    Inside(t.hero).inCombat = 1;
    t.hero->DrawWeapon();
    Inside(t.hero).actionMode = ACTION_WEAPON;
    t.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
    for (int i = 1; i <= 48; ++i) {
      t.hero->Update();
      ASSERT_EQ(Inside(t.hero).state, +PlayerState::COMBAT_STANCE) << i;
      ASSERT_EQ(Inside(t.hero).awarenessCounter, c.hunter ? 0 : i) << i;
    }
    EXPECT_EQ(Inside(t.hero).weaponRequest, 0);
    t.hero->Update();
    EXPECT_EQ(Inside(t.hero).weaponRequest, c.hunter ? 0 : 1);
    for (int i = 0; i < 40 && Inside(t.hero).state != +PlayerState::STAND; ++i) t.Frame();
    // The leave-combat animation may end before its time to put the weapon
    // away; outside the fighting states the next update does.
    t.Frame();
    EXPECT_EQ(Inside(t.hero).state, c.endState) << c.hunter;
    EXPECT_EQ(t.hero->IsWeaponDrawn(), c.hunter ? 1 : 0);
    EXPECT_EQ(Inside(t.hero).inCombat, c.hunter ? 1 : 0);
  }
}

TEST_F(CombatAttackTest, TheComboWindowForEnemies) {
  struct Case {
    int32_t code, counter;
    uint32_t partnerKind;
    bool open;
  };
  const Case cases[] = {{1, 6, 0, true},   {1, 7, 0, false},  {17, 2, 0, true},  {17, 3, 0, false},
                        {17, 0, 0, false}, {1, 0, 16, false}, {1, 0, 64, false}, {1, 0, 4, true}};
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    if (c.partnerKind != 0) Inside(t.hero).grabPartner = t.world.AddEnemy(100, 0, 0, c.partnerKind);
    Inside(t.hero).hitKind = c.code;
    Inside(t.hero).comboCounter = c.counter;
    EXPECT_EQ(t.hero->IsComboWindowOpen(), c.open) << c.code << " " << c.counter << " " << c.partnerKind;
  }
}

TEST_F(CombatAttackTest, TheTrailFollowsOnlyTheAttackAnimations) {
  struct Case {
    int32_t state, animation;
    bool trail;
  };
  const Case cases[] = {{+PlayerState::ATTACK, +HeroAnim::COMBO_FIRST, true},
                        {+PlayerState::ATTACK, +HeroAnim::COMBO_FIRST_END, false},
                        {+PlayerState::ATTACK, +HeroAnim::SPIN_ATTACK, true},
                        {+PlayerState::GUARD_STANCE, +HeroAnim::SPECIAL_FROM_SECOND, true},
                        {+PlayerState::RUN, +HeroAnim::COMBO_FIRST, false}};
  for (const Case& c : cases) {
    s.In(c.state, c.animation);
    EXPECT_EQ(hero().IsAttackAnimation(), c.trail) << c.state << " " << c.animation;
  }
}

TEST_F(CombatAttackTest, TheJumpKeyGrabsOnlyTheTwoGrabbableKindsInFront) {
  struct Case {
    uint32_t kind;
    int32_t x, y, state;
    bool grabbed;
  };
  const Case cases[] = {
      {2, 150, 0, +PlayerState::STAND, true},      {2048, 150, 0, +PlayerState::COMBAT_STANCE, true},
      {2 | 4, 150, 0, +PlayerState::STAND, false}, {4, 150, 0, +PlayerState::STAND, false},
      {2, 201, 0, +PlayerState::STAND, false},     {2, -150, 0, +PlayerState::STAND, false},
      {2, 150, 0, +PlayerState::ATTACK, false},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = t.world.AddEnemy(c.x, c.y, 0, c.kind);
    t.In(c.state, +HeroAnim::IDLE);
    EXPECT_EQ(t.hero->FindGrabTarget(), c.grabbed ? e : nullptr) << c.kind << " " << c.x << " " << c.state;
    EXPECT_EQ(e->grabbed, c.grabbed ? 1 : 0);
  }
}

TEST_F(CombatAttackTest, TheGuardTurnsTowardTheNearestEngagedEnemy) {
  EnemyDouble* far = s.world.AddEnemy(0, 500, 0, 2);
  EnemyDouble* idle = s.world.AddEnemy(-100, 0, 0, 2);  // nearest, but not engaged
  EnemyDouble* near = s.world.AddEnemy(0, -300, 0, 8);
  for (EnemyDouble* e : {far, near}) Inside(e).inRange = Inside(e).onScreen = 1;
  Inside(idle).inRange = 1;
  s.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
  hero().FaceNearestEnemy();
  EXPECT_EQ(Inside(hero()).desiredHeading, 1024);  // only in the guard
  s.In(+PlayerState::GUARD_STANCE, +HeroAnim::GUARD_STANCE);
  hero().FaceNearestEnemy();
  EXPECT_EQ(Inside(hero()).desiredHeading, 0);  // toward -y
  Inside(near).aiState = +AIState::DYING;       // dead: the far one
  hero().FaceNearestEnemy();
  EXPECT_EQ(Inside(hero()).desiredHeading, 2048);
}

TEST_F(CombatAttackTest, SpecialTakesAnEnemyOfAPairingBrainOnAPairedMove) {
  struct Case {
    int32_t attackKind, ai, distance;
    int32_t state;
  };
  const Case cases[] = {{2, +AIState::GRAB_STAMP, 150, +PlayerState::SEQUENCE_TO_COMBAT},
                        {1, +AIState::GRAB_STAMP, 150, +PlayerState::ATTACK},
                        {2, +AIState::PLAY_ANIMATION, 150, +PlayerState::ATTACK},
                        {2, +AIState::GRAB_STAMP, 200, +PlayerState::ATTACK}};
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = t.world.AddEnemy(c.distance, 0, 0, 4);
    e->brainKind = 8;
    Inside(e).aiState = c.ai;
    t.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
    EXPECT_EQ(t.hero->StartAttack(c.attackKind, 1), 1);
    EXPECT_EQ(Inside(t.hero).state, c.state) << c.attackKind << " " << c.ai << " " << c.distance;
    EXPECT_EQ(Inside(e).hitKind, 0);  // no blow and no partner link either way
    EXPECT_EQ(Inside(e).grabPartner, nullptr);
    if (c.state == +PlayerState::SEQUENCE_TO_COMBAT) {
      EXPECT_EQ(Inside(e).aiState, +AIState::GRAB_FINISHED);
      EXPECT_EQ(e->played, 320);
      EXPECT_EQ(t.Animation(), +HeroAnim::FINISH_GRABBER);
      EXPECT_EQ(Inside(t.hero).sequenceAnims[1], 319);
      // Marker 12 at (0, -60) turned by the enemy's heading 1024 is (60, 0).
      EXPECT_EQ(Inside(t.hero).physPos[0], LevelToFixed(c.distance + 60));
    }
  }
}

TEST_F(CombatAttackTest, TheWeaponTrailTakesEdgesDuringAnAttackAndEmptiesAfter) {
  ASSERT_NE(Inside(hero()).weaponTrail, nullptr);
  s.In(+PlayerState::ATTACK, +HeroAnim::LEDGE_LOWER);
  for (int i = 0; i < 3; ++i) hero().AddWeaponTrailEdge();
  EXPECT_EQ(Inside(hero()).weaponTrail->edgeMode, 1);
  // The first edge starts the trail, the second makes its first segment; from
  // the third on each adds three edges on the arc about the pivot and itself.
  EXPECT_EQ(Inside(hero()).weaponTrail->count, 5);
  EXPECT_EQ(Inside(hero()).weaponTrail->active, 1);  // running: drawn with the hero
  s.In(+PlayerState::ATTACK, +HeroAnim::COMBO_FIRST_END);
  hero().AddWeaponTrailEdge();
  EXPECT_EQ(Inside(hero()).weaponTrail->count, 0);
  EXPECT_EQ(Inside(hero()).weaponTrail->active, 0);
}

TEST_F(CombatAttackTest, TheSweepingEnemyIsVaultedWithSpecialWhileItSweeps) {
  EnemyDouble* e = Ahead(150, 16);
  Inside(e).aiState = +AIState::CREATURE_AFTER_STRIKE;
  Inside(e).duelTimer = 5;
  s.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
  ASSERT_EQ(hero().StartAttack(2, 1), 1);
  // 2 m behind the enemy's facing: (0, -200) turned by 3072 is (-200, 0).
  EXPECT_EQ(Inside(hero()).state, +PlayerState::ROOT_MOTION_MOVE);
  EXPECT_EQ(s.Animation(), +HeroAnim::TURN_BEHIND_ENEMY);
  EXPECT_EQ(Inside(hero()).physPos[0], LevelToFixed(-50));
  EXPECT_EQ(Inside(hero()).physPos[1], 0);
  EXPECT_EQ(Inside(hero()).bodyHeading, 1024);
  EXPECT_EQ(Inside(e).aiState, +AIState::CREATURE_STRUCK);
  EXPECT_EQ(e->played, 271);
}

TEST_F(CombatAttackTest, TheSweepingEnemyTakesTheBlowInItsOwnStates) {
  for (int32_t ai : {38, 7}) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = t.world.AddEnemy(150, 0, 0, 16);
    Inside(e).aiState = ai;
    t.In(+PlayerState::COMBAT_STANCE, +HeroAnim::IDLE);
    ASSERT_EQ(t.hero->StartAttack(1, 1), 1);
    EXPECT_EQ(Inside(e).hitKind, 1) << ai;
    const bool reacts = ai == 38;
    EXPECT_EQ(Inside(e).aiState, reacts ? 63 : ai);
    EXPECT_EQ(Inside(e).sequenceAnims[0], reacts ? 266 : 0);
    EXPECT_EQ(e->Heading(), reacts ? 3072 : 0);
    EXPECT_EQ(Inside(e).grabPartner, reacts ? t.hero.get() : nullptr);
  }
}

// The sweeping blow's effect on each kind of enemy it strikes. The hero faces
// +x (body heading 1024): the narrow sweep at frame 7 points at +x, the wide
// one (animation 240 of 10 frames: window 10 to 15) at frame 10 points at +y.
TEST_F(CombatAttackTest, TheSweepThrowsKnocksOrStaggersByKind) {
  struct Case {
    const char* what;
    int32_t wide;
    uint32_t kind;
    bool idleOrMoving;
    int32_t level;
    int32_t roll;  // -1: the world's lowest
    int32_t chance;
    int32_t aiState;        // after the sweep (0: untouched)
    int32_t sequenceStart;  // the first animation of his sequence (0: none)
    int32_t played;         // -1: none
    int32_t hitKind;        // 0: untouched
    int32_t knockDown;      // the heading he is thrown along, -1: none
    size_t stimuli;
  };
  const Case cases[] = {
      {"narrow, kind 4", 0, 4, false, 0, -1, 0, +AIState::RECOIL, 202, -1, 0, -1, 1},
      {"wide, kind 4 idle", 1, 4, true, 0, -1, 0, +AIState::LAUNCHED, 0, 208, 8, -1, 1},
      {"wide, kind 4 idle, level 2", 1, 4, true, 2, -1, 0, +AIState::LAUNCHED, 0, 208, 7, -1, 1},
      {"wide, kind 8 busy", 1, 8, false, 0, -1, 0, +AIState::LAUNCHED, 0, 208, 8, -1, 1},
      {"wide, kind 4 busy", 1, 4, false, 0, -1, 0, +AIState::RECOIL, 202, -1, 0, -1, 1},
      {"narrow, kind 1", 0, 1, false, 0, -1, 0, +AIState::SPAWNED, 0, -1, 0, 1024, 1},
      {"narrow, kind 2, roll at its chance", 0, 2, false, 0, 300, 300, +AIState::RECOIL, 202, -1, 0, -1, 1},
      {"narrow, kind 2, roll above its chance", 0, 2, false, 0, 301, 300, +AIState::SPAWNED, 0, -1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    CombatScenario t;
    ASSERT_EQ(t.Load(), 0);
    EnemyDouble* e = c.wide ? t.world.AddEnemy(0, 100, 0, c.kind) : t.world.AddEnemy(100, 0, 0, c.kind);
    e->idleOrMoving = c.idleOrMoving;
    Inside(e).level = c.level;
    e->params[3] = static_cast<int16_t>(c.chance);
    t.world.roll = c.roll;
    if (c.wide) t.hero->SetAnimation(+HeroAnim::SWEEP_STRIKE_A, kLoopFlags);
    t.hero->Anim()->time = (c.wide ? 10 : 7) << 10;
    t.hero->SweepStrike(c.wide);
    EXPECT_EQ(t.world.stimuli.size(), c.stimuli) << c.what;
    EXPECT_EQ(Inside(e).aiState, c.aiState) << c.what;
    EXPECT_EQ(Inside(e).sequenceAnims[0], c.sequenceStart) << c.what;
    EXPECT_EQ(e->played, c.played) << c.what;
    EXPECT_EQ(Inside(e).hitKind, c.hitKind) << c.what;
    EXPECT_EQ(e->knockDownHeading, c.knockDown) << c.what;
  }
}

}  // namespace
