// The enemy's fight states frame by frame, the moment its blow lands (taken,
// blocked or countered by the hero), and its choice of moves.
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "tests/actors/enemies/fight_world.h"
#include "tests/support/character_test_access.h"

namespace {

using fight_test::EnemyCombatTest;

constexpr uint32_t kNoDazing = 0x00100000;  // object flag bit 20

class EnemyFight : public EnemyCombatTest {
 protected:
  // An enemy in the middle of a move against the hero, who plays his side.
  CActorHuman* InMove(int32_t move, int32_t level = 0, int32_t comboStep = 1) {
    CActorHuman* e = AddEnemy(level);
    e->SetAIState(AIState::ATTACK);
    Inside(e).hitKind = Inside(hero).hitKind = move;
    Inside(e).comboStep = comboStep;
    Inside(e).grabPartner = hero;
    Inside(hero).grabPartner = e;
    hero->SetState(PlayerState::KNOCKED_DOWN);
    return e;
  }
  // The hero on guard with his combo window open, the counter he chose.
  void OnGuard(int32_t counter) {
    hero->SetState(PlayerState::GUARD_HIT);
    Inside(hero).comboCounter = 0;
    Inside(hero).queuedAttack = counter;
  }
  // Frames of the fight step until the state changes (at most limit): the
  // count.
  int Frames(CActorHuman* e, int limit = 200) {
    const AIState from = e->State();
    int n = 0;
    while (e->State() == from && n < limit) {
      e->UpdateFight();
      ++n;
    }
    return n;
  }
};

TEST_F(EnemyFight, TheBlowLandsWhenTheFirstAnimationEnds) {
  CActorHuman* e = AddEnemy();
  e->ChooseAttack();
  ASSERT_EQ(Inside(e).hitKind, 1);
  int frames = 0;
  while (Inside(e).sequenceStep == 0 && frames < 100) {
    EXPECT_EQ(Inside(hero).health, 100) << frames;
    e->UpdateFight();
    ++frames;
  }
  // Move 1 takes 10 from the hero as the second animation begins; the level-0
  // combo has no second code, so the move plays out.
  EXPECT_EQ(Inside(hero).health, 90);
  EXPECT_EQ(Anim(e), 205);
  EXPECT_EQ(Inside(e).hitKind, 1);
  EXPECT_EQ(e->State(), AIState::ATTACK);
  // Once over: the pair let go of each other, the enemy stands.
  Frames(e);
  EXPECT_EQ(e->State(), AIState::IDLE);
  EXPECT_EQ(Anim(e), +EnemyAnim::IDLE);
  EXPECT_EQ(Inside(e).grabPartner, nullptr);
  EXPECT_EQ(Inside(hero).grabPartner, nullptr);
  EXPECT_EQ(Inside(hero).health, 90);
}

TEST_F(EnemyFight, TheComboGoesOnAtTheStrike) {
  // Level 1 strikes 1 then 1 again: move 1, then move 2; then no third code.
  CActorHuman* e = AddEnemy(1);
  world.forced = {1000};  // no quick strike
  e->ChooseAttack();
  ASSERT_EQ(Inside(e).hitKind, 1);
  EXPECT_EQ(Inside(e).comboStep, 1);
  e->ResolveStrike();
  EXPECT_EQ(Inside(hero).health, 90);
  EXPECT_EQ(Inside(e).hitKind, 2);
  EXPECT_EQ(Inside(e).comboStep, 2);
  EXPECT_EQ(Sequence(hero), (std::vector<int32_t>{202, 203, 204}));
  e->ResolveStrike();
  EXPECT_EQ(Inside(hero).health, 80);
  EXPECT_EQ(Inside(e).hitKind, 2);
  EXPECT_EQ(Inside(e).comboStep, 2);
}

TEST_F(EnemyFight, DamageAndKnockOutByMove) {
  struct Case {
    int32_t move, damage;
    bool knockedOut;
    int32_t fall;
  };
  const Case cases[] = {
      {1, 10, false, 0},
      {3, 15, false, 0},
      {4, 30, false, 0},
      {6, 50, false, 0},
      {7, 50, true, 279},
      {8, 50, true, 281},
      {9, 0, true, 433},
      {12, 300, true, 287},
      {10, 0, false, 0},
      {11, 0, true, 257},
      {17, 15, false, 0},
      {15, 300, false, 0},
      // The heavy counter's damage is halved, and then not dealt.
      {19, 0, true, 454},
  };
  for (const Case& c : cases) {
    Inside(hero).health = 1000;
    Inside(hero).maxHealth = 1000;
    hero->SetAnimation(+HeroAnim::IDLE, 17);
    CActorHuman* e = InMove(c.move, 0, 4);
    e->ResolveStrike();
    EXPECT_EQ(Inside(hero).health, 1000 - c.damage) << c.move;
    EXPECT_EQ(Inside(hero).state, c.knockedOut ? +PlayerState::KNOCKED_OUT : +PlayerState::KNOCKED_DOWN)
        << c.move;
    if (c.knockedOut) EXPECT_EQ(Anim(hero), c.fall) << c.move;
  }
}

TEST_F(EnemyFight, ABlowThatEmptiesTheHerosHealthEndsTheCombo) {
  CActorHuman* e = InMove(1, 1, 1);
  Inside(hero).health = 10;
  e->ResolveStrike();
  EXPECT_EQ(Inside(hero).health, 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::KNOCKED_OUT);
  EXPECT_EQ(Anim(hero), +HeroAnim::KNOCKED_OUT);
  EXPECT_EQ(Inside(e).hitKind, 1);
  EXPECT_EQ(Inside(e).comboStep, 1);
}

TEST_F(EnemyFight, TheHeroBlocksWhatHeHoldsHisGuardAgainst) {
  // Level 1, move 2 of its combo, the hero holding his guard: he blocks with
  // 198; his open combo window and chosen counter are not asked; the combo
  // goes on with move 3, which finds him on guard.
  CActorHuman* e = InMove(2, 1, 1);
  Inside(hero).attack2Hold = 1;
  Inside(hero).comboCounter = 0;
  Inside(hero).queuedAttack = 1;
  e->ResolveStrike();
  EXPECT_EQ(Inside(hero).health, 100);
  EXPECT_EQ(e->State(), AIState::ATTACK);
  EXPECT_EQ(Inside(e).hitKind, 3);
  EXPECT_EQ(Inside(hero).state, +PlayerState::GUARD_HIT);
  EXPECT_EQ(Sequence(hero), (std::vector<int32_t>{198, 217, 218}));
  // Without the weapon in hand, or without the guard held, the blow is taken.
  struct Case {
    int32_t hold;
    bool weapon;
    int32_t move;
  };
  for (const Case& c : {Case{0, true, 2}, Case{1, false, 2}, Case{1, true, 3}}) {
    Inside(hero).health = 100;
    CActorHuman* other = InMove(c.move, 0, 4);
    Inside(hero).attack2Hold = c.hold;
    if (c.weapon) {
      hero->DrawWeapon();
    } else {
      hero->HolsterWeapon();
    }
    other->ResolveStrike();
    EXPECT_LT(Inside(hero).health, 100) << c.hold << c.weapon << c.move;
    EXPECT_EQ(Inside(hero).state, +PlayerState::KNOCKED_DOWN);
  }
}

TEST_F(EnemyFight, TheBlockSequenceByMove) {
  const std::pair<int32_t, std::vector<int32_t>> cases[] = {
      {1, {196}}, {2, {198}}, {4, {259}}, {5, {249}}, {6, {198}}};
  for (const auto& [move, sequence] : cases) {
    CActorHuman* e = InMove(move, 0, 4);
    Inside(hero).attack2Hold = 3;
    e->ResolveStrike();
    EXPECT_EQ(Inside(hero).state, +PlayerState::GUARD_HIT) << move;
    EXPECT_EQ(Sequence(hero), sequence) << move;
  }
}

TEST_F(EnemyFight, CountersAtTheStrike) {
  struct Case {
    int32_t move, counter, power;
    int32_t kind;
    AIState reaction;
    std::vector<int32_t> enemySide, heroSide;
  };
  const Case cases[] = {
      {1, 1, 0, 10, AIState::STAGGER, {228, 233}, {229, 302}},
      {4, 1, 0, 10, AIState::STAGGER, {228, 233}, {229, 302}},
      {6, 2, 0, 11, AIState::RECOIL, {257}, {258}},
      {1, 3, 5, 19, AIState::RECOIL, {453, 454}, {451, 452}},
  };
  for (const Case& c : cases) {
    CActorHuman* e = InMove(c.move, 0, 4);
    OnGuard(c.counter);
    Inside(hero).powerLevel = c.power;
    Inside(hero).pairedHit = 0;
    e->ResolveStrike();
    EXPECT_EQ(Inside(e).hitKind, c.kind) << c.move << " " << c.counter;
    EXPECT_EQ(Inside(hero).hitKind, c.kind);
    EXPECT_EQ(e->State(), c.reaction);
    EXPECT_EQ(Sequence(e), c.enemySide);
    EXPECT_EQ(Inside(hero).state, +PlayerState::PAIRED_ATTACK);
    EXPECT_EQ(Sequence(hero), c.heroSide);
    EXPECT_EQ(Inside(hero).pairedHit, c.kind == 11 ? 1 : 0);
    EXPECT_EQ(Inside(hero).health, 100);
  }
}

TEST_F(EnemyFight, NoCounterWithoutTheWindowTheMoveOrThePower) {
  struct Case {
    int32_t move, counter, power, comboCounter;
  };
  // Move 2 cannot be countered; the window closes after 6; the heavy counter
  // needs power 5; a counter of no choice does nothing.
  const Case cases[] = {{2, 1, 0, 0}, {1, 1, 0, 7}, {1, 3, 4, 0}, {1, 0, 0, 0}};
  for (const Case& c : cases) {
    CActorHuman* e = InMove(c.move, 0, 4);
    OnGuard(c.counter);
    Inside(hero).powerLevel = c.power;
    Inside(hero).comboCounter = c.comboCounter;
    e->ResolveStrike();
    EXPECT_EQ(Inside(e).hitKind, c.move)
        << c.move << " " << c.counter << " " << c.power << " " << c.comboCounter;
    EXPECT_EQ(e->State(), AIState::ATTACK);
    EXPECT_EQ(Inside(hero).state, +PlayerState::GUARD_HIT);
    EXPECT_EQ(Inside(hero).health, 100);
  }
}

TEST_F(EnemyFight, TheQuickStrikeIsTurnedBackInTheHerosWindow) {
  CActorHuman* e = InMove(17, 0, 4);
  Inside(hero).comboCounter = 2;
  e->ResolveStrike();
  EXPECT_EQ(Inside(e).hitKind, 18);
  EXPECT_EQ(e->State(), AIState::RECOIL);
  EXPECT_EQ(Sequence(e), (std::vector<int32_t>{449}));
  EXPECT_EQ(Inside(hero).state, +PlayerState::PAIRED_ATTACK);
  EXPECT_EQ(Sequence(hero), (std::vector<int32_t>{450}));
  // Move 17 opens the window only at counts 1 and 2; the strongest level is
  // never turned back.
  for (const auto& [count, level] : {std::pair{3, 0}, std::pair{1, 3}}) {
    CActorHuman* other = InMove(17, level, 4);
    Inside(hero).health = 100;
    Inside(hero).comboCounter = count;
    other->ResolveStrike();
    EXPECT_EQ(Inside(other).hitKind, 17) << count << " " << level;
    EXPECT_EQ(Inside(hero).health, 85);
  }
}

TEST_F(EnemyFight, StaggeredThenStunnedOrBackOnItsFeet) {
  struct Case {
    int32_t level;
    uint32_t flags;
    int32_t move;
    std::vector<int32_t> draws;
    bool stunned;
  };
  const Case cases[] = {
      // Level 2 gets up at once on a draw above 300.
      {2, 0, 10, {301}, false},
      {2, 0, 10, {300}, true},
      {2, 0, 10, {0}, true},
      {3, 0, 10, {}, false},
      {0, 0, 10, {}, true},
      {1, kNoDazing, 10, {}, false},
      // Staggered by another blow than the counter: stunned at any level.
      {3, 0, 12, {}, true},
  };
  for (const Case& c : cases) {
    CActorHuman* e = AddEnemy(c.level);
    Inside(*e).flags |= c.flags;
    Inside(e).hitKind = c.move;
    e->SetAIState(AIState::STAGGER);
    e->StartSequence(228, 233, -1, -1);
    world.draws.clear();
    world.forced.assign(c.draws.begin(), c.draws.end());
    Frames(e);
    EXPECT_EQ(world.draws.size(), c.draws.size()) << c.level << " " << c.move;
    EXPECT_EQ(Anim(e), +EnemyAnim::STUN);
    if (c.stunned) {
      EXPECT_EQ(e->State(), AIState::STUNNED) << c.level << " " << c.move;
      EXPECT_EQ(Inside(e).stateTimer, 60);
    } else {
      EXPECT_EQ(e->State(), AIState::IDLE) << c.level << " " << c.move;
    }
  }
}

TEST_F(EnemyFight, StunnedAndDownedFor61Frames) {
  CActorHuman* e = AddEnemy();
  e->CmdStun();
  EXPECT_EQ(Frames(e), 61);
  EXPECT_EQ(e->State(), AIState::IDLE);
  EXPECT_EQ(Anim(e), +EnemyAnim::STUN);
  // Lying downed: up with 272, or dead with the death blow.
  CActorHuman* downed = AddEnemy();
  downed->SetAIState(AIState::DOWNED);
  downed->SetAnimation(+EnemyAnim::THROWN_UP, 17);
  Inside(downed).stateTimer = 60;
  EXPECT_EQ(Frames(downed), 61);
  EXPECT_EQ(downed->State(), AIState::IDLE);
  EXPECT_EQ(Anim(downed), +EnemyAnim::GET_UP);
  CActorHuman* dead = AddEnemy();
  dead->SetAIState(AIState::DOWNED);
  Inside(dead).stateTimer = 60;
  Inside(dead).health = 0;
  EXPECT_EQ(Frames(dead), 61);
  EXPECT_EQ(dead->State(), AIState::DYING);
  EXPECT_EQ(Anim(dead), +EnemyAnim::DEATH_BLOW);
}

TEST_F(EnemyFight, TheFrameRunsTheFightStates) {
  // The enemy's own frame steps the fight states: stunned, it stands up on
  // its 61st frame.
  CActorHuman* e = AddEnemy();
  e->CmdStun();
  for (int i = 0; i < 60; ++i) e->Update();
  EXPECT_EQ(e->State(), AIState::STUNNED);
  e->Update();
  EXPECT_EQ(e->State(), AIState::IDLE);
}

TEST_F(EnemyFight, ThrownUpItLandsDownedOrGetsUp) {
  struct Case {
    int32_t level;
    int32_t move;
    int32_t z;
    AIState after;
    int32_t animation;
  };
  const Case cases[] = {
      {0, 7, 0, AIState::DOWNED, +EnemyAnim::THROWN_UP},
      {3, 7, 0, AIState::IDLE, +EnemyAnim::GET_UP},
      {3, 11, 0, AIState::IDLE, +EnemyAnim::GET_UP},
      {3, 12, 0, AIState::DOWNED, +EnemyAnim::THROWN_UP},
      {2, 7, 0, AIState::IDLE, +EnemyAnim::GET_UP},
      {2, 8, 0, AIState::DOWNED, +EnemyAnim::THROWN_UP},
      {0, 7, 10, AIState::DOWNED, +EnemyAnim::THROWN_UP},
      {0, 7, 11, AIState::AIRBORNE, +EnemyAnim::THROWN_UP},
  };
  for (const Case& c : cases) {
    CActorHuman* e = AddEnemy(c.level);
    Inside(*e).z = c.z;
    world.floor = 0;
    Inside(e).hitKind = c.move;
    e->SetAIState(AIState::LAUNCHED);
    e->SetAnimation(+EnemyAnim::SWEPT_OFF_FEET, 17);
    // Its last frame: the next step wraps, before any root step moves it.
    e->Anim()->time = e->Anim()->GetLastFrameTime();
    Frames(e);
    EXPECT_EQ(e->Z(), c.z);
    EXPECT_EQ(e->State(), c.after) << c.level << " " << c.move << " " << c.z;
    EXPECT_EQ(Anim(e), c.animation) << c.level << " " << c.move << " " << c.z;
    if (c.after == AIState::DOWNED) EXPECT_EQ(Inside(e).stateTimer, 60);
  }
}

TEST_F(EnemyFight, TheWeaponRule) {
  struct Case {
    AIState state;
    uint8_t inCombat;
    int32_t boneBefore, boneAfter;
  };
  const Case cases[] = {
      {AIState::ALERTED, 0, 2, -1}, {AIState::FACE_POINT, 0, 2, 2},   {AIState::FACE_PLAYER, 0, 2, -1},
      {AIState::HELD, 0, 2, 2},     {AIState::RUN, 0, 2, 2},          {AIState::IDLE, 1, -1, 2},
      {AIState::WALK, 1, -1, 2},    {AIState::FACE_POINT, 1, -1, -1}, {AIState::IDLE, 0, -1, -1},
  };
  for (const Case& c : cases) {
    CActorHuman* e = AddEnemy();
    e->SetAIState(c.state);
    Inside(e).inCombat = c.inCombat;
    Inside(e).attachmentBones[3] = c.boneBefore;
    e->UpdateFight();
    EXPECT_EQ(Inside(e).attachmentBones[3], c.boneAfter)
        << static_cast<int>(c.state) << " " << int{c.inCombat};
  }
  // While a cut-scene runs the weapon stays as it is.
  CActorHuman* e = AddEnemy();
  e->SetAIState(AIState::ALERTED);
  Inside(e).attachmentBones[3] = 2;
  world.sequence = true;
  e->UpdateFight();
  EXPECT_EQ(Inside(e).attachmentBones[3], 2);
}

TEST_F(EnemyFight, DrawingAndPuttingAwayTheWeapon) {
  // The weapon is in hand once the draw is past 6,400 and away once the
  // sheathing is past 9,200; each ends at its animation's wrap.
  CActorHuman* e = AddEnemy();
  e->SetAIState(AIState::DRAW_WEAPON);
  e->SetAnimation(+EnemyAnim::DRAW_WEAPON, 17);
  bool shown = false;
  for (int n = 0; n < 100 && e->State() == AIState::DRAW_WEAPON; ++n) {
    e->UpdateFight();
    if (e->State() != AIState::DRAW_WEAPON) break;
    EXPECT_EQ(Inside(e).attachmentBones[3] == 2, e->Anim()->time > 6400) << e->Anim()->time;
    shown = shown || Inside(e).attachmentBones[3] == 2;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(e->State(), AIState::IDLE);
  EXPECT_EQ(Anim(e), +EnemyAnim::GUARD_IDLE);

  e->SetAIState(AIState::SHEATHE_WEAPON);
  e->SetAnimation(100, 17);
  bool away = false;
  for (int n = 0; n < 100 && e->State() == AIState::SHEATHE_WEAPON; ++n) {
    e->UpdateFight();
    if (e->State() != AIState::SHEATHE_WEAPON) break;
    EXPECT_EQ(Inside(e).attachmentBones[3] == -1, e->Anim()->time > 9200) << e->Anim()->time;
    away = away || Inside(e).attachmentBones[3] == -1;
  }
  EXPECT_TRUE(away);
  EXPECT_EQ(e->State(), AIState::IDLE);
  EXPECT_EQ(Anim(e), +EnemyAnim::IDLE);
}

TEST_F(EnemyFight, TheEndOfAMoveBlockAndRecoil) {
  // The guard of kind 16 goes back to its duel stance; the turning move
  // leaves the enemy facing the other way.
  CActorHuman* guard = AddEnemy(0, ENEMY_KIND_GUARD);
  guard->SetAIState(AIState::ATTACK);
  Inside(guard).hitKind = 16;
  guard->StartSequence(361, -1, -1, -1);
  Frames(guard);
  EXPECT_EQ(guard->State(), AIState::DUEL_AWAIT);
  EXPECT_EQ(Anim(guard), +EnemyAnim::IDLE);

  CActorHuman* turner = AddEnemy();
  turner->SetAIState(AIState::ATTACK);
  Inside(turner).hitKind = 16;
  Inside(*turner).heading = 100;
  turner->StartSequence(446, -1, -1, -1);
  Frames(turner);
  EXPECT_EQ(turner->State(), AIState::IDLE);
  EXPECT_EQ(turner->Heading() & 4095, 2148);

  CActorHuman* blocker = AddEnemy();
  blocker->SetAIState(AIState::BLOCK);
  blocker->StartSequence(195, 196, -1, -1);
  Frames(blocker);
  EXPECT_EQ(blocker->State(), AIState::IDLE);
  EXPECT_EQ(Anim(blocker), +EnemyAnim::ARMED_IDLE);

  CActorHuman* recoil = AddEnemy();
  recoil->SetAIState(AIState::RECOIL);
  recoil->StartSequence(202, -1, -1, -1);
  Frames(recoil);
  EXPECT_EQ(recoil->State(), AIState::IDLE);
  EXPECT_EQ(Anim(recoil), +EnemyAnim::IDLE);
}

TEST_F(EnemyFight, TheFirstMoveOfAnAttack) {
  struct Case {
    int32_t level;
    uint32_t flags;
    int32_t heroState;
    std::vector<int32_t> draws;
    int32_t move;
    size_t drawn;
  };
  const Case cases[] = {
      {0, 0, +PlayerState::STAND, {}, 1, 0},           {1, 0, +PlayerState::STAND, {299}, 17, 1},
      {1, 0, +PlayerState::STAND, {300}, 1, 1},        {2, 0, +PlayerState::STAND, {300}, 4, 1},
      {2, kNoDazing, +PlayerState::STAND, {}, 4, 0},   {3, 0, +PlayerState::GUARD_STANCE, {499}, 17, 1},
      {3, 0, +PlayerState::GUARD_STANCE, {500}, 1, 1}, {3, 0, +PlayerState::STAND, {}, 1, 0},
  };
  for (const Case& c : cases) {
    CActorHuman* e = AddEnemy(c.level);
    Inside(*e).flags |= c.flags;
    Inside(e).comboStep = 3;
    hero->SetState(c.heroState);
    world.draws.clear();
    world.forced.assign(c.draws.begin(), c.draws.end());
    e->ChooseAttack();
    EXPECT_EQ(world.draws.size(), c.drawn) << c.level;
    EXPECT_EQ(Inside(e).hitKind, c.move) << c.level << " " << c.heroState;
    EXPECT_EQ(Inside(e).comboStep, 1);
  }
  // A hero who cannot be attacked (dying) is left alone.
  CActorHuman* e = AddEnemy(1);
  Inside(e).comboStep = 2;
  hero->SetState(PlayerState::DYING);
  world.draws.clear();
  e->ChooseAttack();
  EXPECT_TRUE(world.draws.empty());
  EXPECT_EQ(Inside(e).comboStep, 0);
  EXPECT_EQ(e->State(), AIState::IDLE);
}

TEST_F(EnemyFight, TheStrongestLevelMaySkipItsThirdMove) {
  // Level 3's combo is 1, 2, 2: after move 6 the third code makes move 8,
  // unless a draw above 300 skips it.
  for (const auto& [draw, move] : {std::pair{300, 8}, std::pair{301, 6}}) {
    CActorHuman* e = InMove(6, 3, 2);
    world.forced = {draw};
    EXPECT_EQ(e->ContinueCombo(), move == 8 ? 1 : 0);
    EXPECT_EQ(Inside(e).hitKind, move) << draw;
    EXPECT_EQ(Inside(e).comboStep, move == 8 ? 3 : 2);
  }
  // A code that starts nothing ends the combo.
  CActorHuman* e = InMove(3, 3, 1);
  EXPECT_EQ(e->ContinueCombo(), 0);
  EXPECT_EQ(Inside(e).comboStep, 0);
}

}  // namespace
