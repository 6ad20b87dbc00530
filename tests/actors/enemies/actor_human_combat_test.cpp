// The enemy's combat records and block chances, the start of its paired
// moves against the hero (a new attack, the combo going on, the hero struck
// or on guard), and the plain blow in front of it.
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "core/profile.h"
#include "tests/actors/enemies/fight_world.h"
#include "tests/support/character_test_access.h"
#include "world/objects/damage_type.h"

namespace {

using fight_test::EnemyCombatTest;

TEST_F(EnemyCombatTest, CombatRecordsHoldTheSweepChanceAndTheCombos) {
  // Values 0 and 3 to 7 of the records of kind 2 by level, and of a bowman
  // (record 9 + level).
  struct Case {
    uint32_t kind;
    int32_t level, maxHealth, sweep, combo[4];
  };
  const Case cases[] = {
      {ENEMY_KIND_SOLDIER, 0, 80, 1000, {1, 0, 0, 0}}, {ENEMY_KIND_SOLDIER, 1, 150, 700, {1, 1, 0, 0}},
      {ENEMY_KIND_SOLDIER, 2, 200, 400, {2, 2, 0, 0}}, {ENEMY_KIND_SOLDIER, 3, 280, 100, {1, 2, 2, 0}},
      {ENEMY_KIND_BOWMAN, 0, 25, 1000, {1, 0, 0, 0}},  {ENEMY_KIND_DUELIST, 2, 100, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    CActorHuman* e = AddEnemy(c.level, c.kind);
    const int16_t* r = e->GetCombatParams(-1);
    EXPECT_EQ(r[0], c.maxHealth) << c.kind << " " << c.level;
    EXPECT_EQ(r[3], c.sweep) << c.kind << " " << c.level;
    EXPECT_EQ(e->SweepChance(), c.sweep);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r[4 + i], c.combo[i]) << c.kind << " " << c.level << " step " << i;
  }
}

TEST_F(EnemyCombatTest, BlockChancesByDifficultyKindAndLevel) {
  CProfile profile;
  world.profile = &profile;
  struct Case {
    uint32_t kind;
    int32_t level, index, byDifficulty[3];
  };
  const Case cases[] = {
      {ENEMY_KIND_SOLDIER, 0, -1, {100, 200, 400}},
      {ENEMY_KIND_SOLDIER, 1, -1, {300, 400, 500}},
      {ENEMY_KIND_SOLDIER, 0, 1, {300, 400, 500}},
      {ENEMY_KIND_SOLDIER, 3, -1, {500, 700, 800}},
      {ENEMY_KIND_SOLDIER, 0, 2, {400, 600, 700}},
      {ENEMY_KIND_ELITE, 4, -1, {1000, 1000, 1000}},
      // Past the last column: no block (the next row's first value is not read).
      {ENEMY_KIND_ELITE, 5, -1, {0, 0, 0}},
      {ENEMY_KIND_ELITE, 9, -1, {0, 0, 0}},
      {ENEMY_KIND_SOLDIER, 0, 5, {0, 0, 0}},
      {ENEMY_KIND_BOWMAN, 0, -1, {0, 0, 0}},
      {ENEMY_KIND_DUELIST, 0, -1, {1000, 1000, 1000}},
      {ENEMY_KIND_TOWNSMAN, 0, -1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    CActorHuman* e = AddEnemy(c.level, c.kind);
    for (int32_t d = 0; d < 3; ++d) {
      profile.difficulty = d;
      EXPECT_EQ(e->GetBlockChance(c.index), c.byDifficulty[d])
          << "kind " << c.kind << " level " << c.level << " index " << c.index << " difficulty " << d;
    }
  }
}

TEST_F(EnemyCombatTest, AComboOfThreeBlowsAndTheFourthRefused) {
  CActorHuman* e = AddEnemy();
  struct Step {
    int32_t move;
    std::vector<int32_t> attacker, victim;
  };
  const Step steps[] = {
      {1, {90, 205}, {201, 202}}, {2, {91, 206}, {202, 203, 204}}, {3, {92, 93}, {204, 205, 206}}};
  for (const Step& s : steps) {
    ASSERT_EQ(e->StartAttack(1), 1) << s.move;
    EXPECT_EQ(Inside(e).hitKind, s.move);
    EXPECT_EQ(e->State(), AIState::ATTACK);
    EXPECT_EQ(Sequence(e), s.attacker);
    EXPECT_EQ(Anim(e), s.attacker[0]);
    EXPECT_EQ(Inside(hero).hitKind, s.move);
    EXPECT_EQ(Inside(hero).state, +PlayerState::KNOCKED_DOWN);
    EXPECT_EQ(Sequence(hero), s.victim);
    EXPECT_EQ(Inside(hero).grabPartner, e);
    EXPECT_EQ(Inside(e).grabPartner, hero);
  }
  // Face to face: the hero, below the enemy on the map, looks along +y.
  EXPECT_EQ(Inside(hero).bodyHeading, 2048);
  EXPECT_EQ(e->Heading(), 0);
  // A fourth code 1 finds no move after move 3: nothing changes.
  EXPECT_EQ(e->StartAttack(1), 0);
  EXPECT_EQ(Inside(e).hitKind, 3);
  EXPECT_EQ(Inside(hero).hitKind, 3);
  EXPECT_EQ(Sequence(e), (std::vector<int32_t>{92, 93}));
}

TEST_F(EnemyCombatTest, TheMoveOfEachCodeByWhatTheEnemyIsDoing) {
  struct Case {
    AIState state;
    int32_t current, code, move;
  };
  const Case cases[] = {
      {AIState::IDLE, 0, 1, 1},   {AIState::IDLE, 0, 2, 4},     {AIState::FACE_POINT, 0, 4, 16},
      {AIState::IDLE, 0, 5, 17},  {AIState::IDLE, 0, 3, 0},     {AIState::ATTACK, 1, 2, 6},
      {AIState::ATTACK, 6, 2, 8}, {AIState::ATTACK, 4, 2, 5},   {AIState::ATTACK, 2, 2, 7},
      {AIState::ATTACK, 3, 2, 0}, {AIState::ATTACK, 4, 1, 0},   {AIState::ATTACK, 1, 5, 0},
      {AIState::WALK, 0, 1, 0},   {AIState::ATTACK_2, 1, 1, 0}, {AIState::IDLE, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CActorHuman* e = AddEnemy();
    e->SetAIState(c.state);
    Inside(e).hitKind = c.current;
    hero->SetState(PlayerState::STAND);
    EXPECT_EQ(e->StartAttack(c.code), c.move != 0 ? 1 : 0) << c.current << " code " << c.code;
    EXPECT_EQ(Inside(e).hitKind, c.move != 0 ? c.move : c.current) << c.current << " code " << c.code;
    if (c.move == 0) EXPECT_EQ(e->State(), c.state);
  }
}

TEST_F(EnemyCombatTest, TheHeroReactsEvenWhenNoMoveStarts) {
  CActorHuman* e = AddEnemy();
  e->SetAIState(AIState::WALK);
  hero->SetAnimation(+HeroAnim::IDLE, 17);
  EXPECT_EQ(e->StartAttack(1), 0);
  // Standing, his reaction is the flinch.
  EXPECT_EQ(Anim(hero), +HeroAnim::HURT);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  // Out of reach (250 or more) nothing at all happens.
  hero->SetAnimation(+HeroAnim::IDLE, 17);
  Inside(*hero).y = -250;
  e->SetAIState(AIState::IDLE);
  EXPECT_EQ(e->StartAttack(1), 0);
  EXPECT_EQ(Anim(hero), +HeroAnim::IDLE);
  EXPECT_EQ(e->State(), AIState::IDLE);
  Inside(*hero).y = -249;
  EXPECT_EQ(e->StartAttack(1), 1);
}

TEST_F(EnemyCombatTest, TheHeroOnGuardGuardsButNotAgainstEveryMove) {
  struct Case {
    int32_t heroState;
    AIState enemyState;
    int32_t current, code;
    int32_t heroAfter;
    std::vector<int32_t> heroSequence;
  };
  const Case cases[] = {
      {+PlayerState::GUARD_STANCE, AIState::IDLE, 0, 1, +PlayerState::GUARD_HIT, {195, 196}},
      {+PlayerState::GUARD_HIT, AIState::ATTACK, 1, 1, +PlayerState::GUARD_HIT, {196, 197, 198}},
      {+PlayerState::GUARD_STANCE, AIState::IDLE, 0, 2, +PlayerState::GUARD_HIT, {247, 259}},
      // Move 7 breaks the guard.
      {+PlayerState::GUARD_STANCE, AIState::ATTACK, 2, 2, +PlayerState::KNOCKED_DOWN, {242, 279}},
      {+PlayerState::GUARD_STANCE, AIState::ATTACK, 6, 2, +PlayerState::KNOCKED_DOWN, {282, 250, 281}},
      {+PlayerState::GUARD_STANCE, AIState::IDLE, 0, 5, +PlayerState::KNOCKED_DOWN, {447, 448}},
      // Move 16 has no side for the hero on guard: he guards and plays nothing new.
      {+PlayerState::GUARD_STANCE, AIState::IDLE, 0, 4, +PlayerState::GUARD_HIT, {}},
      {+PlayerState::COMBAT_STANCE, AIState::IDLE, 0, 1, +PlayerState::KNOCKED_DOWN, {201, 202}},
  };
  for (const Case& c : cases) {
    CActorHuman* e = AddEnemy();
    e->SetAIState(c.enemyState);
    Inside(e).hitKind = c.current;
    hero->SetState(c.heroState);
    ASSERT_EQ(e->StartAttack(c.code), 1) << c.current << " " << c.code;
    EXPECT_EQ(Inside(hero).state, c.heroAfter) << c.current << " " << c.code;
    EXPECT_EQ(Sequence(hero), c.heroSequence) << c.current << " " << c.code;
    if (!c.heroSequence.empty()) EXPECT_EQ(Anim(hero), c.heroSequence[0]);
  }
}

TEST_F(EnemyCombatTest, AMoveEndsTheHerosItemMode) {
  CActorHuman* e = AddEnemy();
  Inside(hero).actionMode = ACTION_ITEM;
  Inside(hero).attachmentBones[0] = 1;
  ASSERT_EQ(e->StartAttack(1), 1);
  EXPECT_EQ(Inside(hero).actionMode, ACTION_NONE);
  EXPECT_EQ(Inside(hero).attachmentBones[0], 5);
  // In any other mode the attachment stays where it is.
  CActorHuman* other = AddEnemy();
  hero->SetState(PlayerState::STAND);
  Inside(hero).actionMode = ACTION_WEAPON;
  Inside(hero).attachmentBones[0] = 1;
  ASSERT_EQ(other->StartAttack(1), 1);
  EXPECT_EQ(Inside(hero).actionMode, ACTION_WEAPON);
  EXPECT_EQ(Inside(hero).attachmentBones[0], 1);
}

TEST_F(EnemyCombatTest, TheBlowInFront) {
  CActorHuman* e = AddEnemy();
  // Heading 0 faces -y: the hero 100 straight ahead is struck, unharmed by
  // a blow of no amount.
  Inside(*e).heading = 0;
  EXPECT_EQ(e->HitHeroInFront(Harm{0}, DAMAGE_DUEL, 300), 1);
  EXPECT_EQ(Inside(hero).health, 100);
  // The square's reach is 150 + 22 around a centre 128 ahead: 200 above is
  // out of the height band, 300 ahead out of the circle.
  Inside(*hero).z = 181;
  EXPECT_EQ(e->HitHeroInFront(Harm{0}, DAMAGE_DUEL, 300), 0);
  Inside(*hero).z = 180;
  EXPECT_EQ(e->HitHeroInFront(Harm{0}, DAMAGE_DUEL, 300), 1);
  Inside(*hero).z = 0;
  Inside(*hero).y = -300;
  EXPECT_EQ(e->HitHeroInFront(Harm{0}, DAMAGE_DUEL, 300), 1);
  Inside(*hero).y = -301;
  EXPECT_EQ(e->HitHeroInFront(Harm{0}, DAMAGE_DUEL, 300), 0);
  // Turned away, the hero behind is not struck.
  Inside(*hero).y = -100;
  Inside(*e).heading = 2048;
  EXPECT_EQ(e->HitHeroInFront(Harm{0}, DAMAGE_DUEL, 300), 0);
  // The diagonal probe lies farther out: heading 512 looks to (1, -1).
  Inside(*e).heading = 512;
  Inside(*hero).x = 128;
  Inside(*hero).y = -128;
  EXPECT_EQ(e->HitHeroInFront(Harm{30}, DAMAGE_DUEL, 300), 1);
  EXPECT_EQ(Inside(hero).health, 70);
  // A dead hero is struck no more.
  hero->SetState(PlayerState::DEAD);
  EXPECT_EQ(e->HitHeroInFront(Harm{30}, DAMAGE_DUEL, 300), 0);
  EXPECT_EQ(Inside(hero).health, 70);
}

}  // namespace
