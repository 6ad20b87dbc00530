// The boss of record type 35: its line, its choice of attacks, the strike
// and the guard that stops it, the blows it takes, refuses or answers with a
// grab, the throw that moves it along its line, and its defeat.
#include "actors/enemies/bosses/boss35.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/bosses/boss_frames.h"
#include "tests/actors/enemies/bosses/boss_world.h"
#include "tests/actors/enemies/fight_world.h"
#include "tests/support/character_test_access.h"
#include "world/objects/damage_type.h"
#include "world/objects/prop_kinds.h"

namespace {

using boss_test::AnimOf;
using boss_test::FramesInState;

using boss_test::kHeroHealth;

// The fight world, with what the boss asks of it beyond the enemies: the
// boss bar, the camera's subject, the effect objects, the prompt's mash
// gauge and the profile.
class Boss35World : public fight_test::FightWorld {
 public:
  Boss35World() { profile = &ownProfile; }
  void SetBossBarHolder(CGameObject* boss) override { bar = boss; }
  CGameObject* BossBarHolder() override { return bar; }
  CGameObject* CameraSubject() override { return subject; }
  void SetCameraSubject(CGameObject* framed) override { subject = framed; }
  void CreateFxObject(int32_t slot) override { made.push_back(slot); }
  int32_t PromptMashValue() override { return mash; }
  CGameObject* ControlledCharacter() override { return player; }
  void CountBossKill() override { ++kills; }

  CGameObject* bar = nullptr;
  CGameObject* subject = nullptr;
  int32_t kills = 0;
  std::vector<int32_t> made;
  int32_t mash = 5000;
  CProfile ownProfile;
};

class Boss35Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.LoadModel());
    hero = world.player;
    Inside(*hero).anim = CreateAnimInstance(world.model);
    ASSERT_NE(hero->Anim(), nullptr);
    ASSERT_EQ(hero->AllocAttachments(kHeroAttachmentSlots), 0);
    hero->DrawWeapon();
    Inside(hero).health = Inside(hero).maxHealth = kHeroHealth;
  }
  void TearDown() override {
    FreeAnimInstance(hero->Anim());
    Inside(*hero).anim = nullptr;
    world.FreeModel();
  }

  // The boss at (0, 1000), set up, its weapon an object in slot 3 at bone 1;
  // the hero at (hx, hy) facing the quadrant of facing.
  CActorBoss1* MakeBoss(int32_t hx = 0, int32_t hy = 900, int32_t facing = 0) {
    PlaceHero(hx, hy);
    Inside(*hero).heading = Inside(hero).bodyHeading = facing;
    CActorBoss1* boss = world.AddHuman<CActorBoss1>(0, 1000, 0, ENEMY_KIND_BOSS_35);
    Inside(boss).health = Inside(boss).maxHealth = 800;
    EXPECT_EQ(boss->ResetAttachments(), 0);
    Inside(boss).attachments[3] = GameNew<CGameObject>(&world);
    Inside(boss).attachmentBones[3] = 1;
    EXPECT_EQ(boss->Init(), 0);
    return boss;
  }
  void PlaceHero(int32_t hx, int32_t hy) {
    Inside(*hero).x = hx;
    Inside(*hero).y = hy;
    Inside(hero).physPos[0] = LevelToFixed(hx);
    Inside(hero).physPos[1] = LevelToFixed(hy);
    Inside(hero).framePos[0] = Inside(hero).physPos[0];
    Inside(hero).framePos[1] = Inside(hero).physPos[1];
  }
  // A boss at (0, 1000) holding the hero, who struck it while it stood open
  // after a missed strike.
  CActorBoss1* BossHoldingTheHero() {
    CActorBoss1* boss = MakeBoss(0, 900);
    boss->Update();
    Put(boss, Boss35State::OPEN, 8);
    hero->SetState(PlayerState::COMBAT_STANCE);
    boss->ReduceHealth(20);
    return boss;
  }
  // The boss in the state with the animation, its first update done.
  void Put(CActorBoss1* boss, Boss35State state, int32_t animation) {
    boss->SetAnimation(animation, 17);
    boss->bossState = +state;
  }

  Boss35World world;
  CActorPlayer* hero = nullptr;
};

// --- set-up and the line ------------------------------------------------------------------

TEST_F(Boss35Test, InitSetsTheFightUp) {
  CActorBoss1* boss = MakeBoss(70, 880);
  EXPECT_EQ(boss->bossState, +Boss35State::IDLE);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::IDLE);
  EXPECT_EQ(boss->leashRadius, 9999);
  EXPECT_EQ(boss->rangeMax, 250);
  EXPECT_EQ(boss->rangeNear, 250);
  EXPECT_EQ(boss->rangeMin, 355);
  EXPECT_EQ(boss->pushRadius, 150);
  // The crusher waits, out of play, where the hero stood.
  ASSERT_NE(boss->crusher, nullptr);
  EXPECT_EQ(boss->crusher->Flags() & kObjectActive, 0u);
  EXPECT_EQ(boss->crusher->Kind(), 10u);
  EXPECT_EQ(boss->crusher->X(), 70);
  EXPECT_EQ(boss->crusher->Y(), 880);
  EXPECT_EQ(boss->crusher->propScale, 128);
  EXPECT_EQ(boss->crusher->levelMode, 0);
  EXPECT_EQ(world.made, (std::vector<int32_t>{4}));
}

// The line runs from 550 below to 240 above the spawn coordinate on the axis
// of the hero's facing quadrant at the first update, whichever way he faced.
TEST_F(Boss35Test, TheLineLiesOnTheAxisOfTheHerosFacing) {
  const struct {
    int32_t facing;
    int32_t dirX, dirY;
    int32_t min, max;  // spawn (0, 1000)
  } cases[] = {
      {0, 0, -1, 450, 1240},   {2048, 0, 1, 450, 1240}, {1024, 1, 0, -550, 240},  {3072, -1, 0, -550, 240},
      {511, 0, -1, 450, 1240}, {512, 1, 0, -550, 240},  {3584, 0, -1, 450, 1240},
  };
  for (const auto& c : cases) {
    CActorBoss1* boss = MakeBoss(0, 3500, c.facing);  // out of sight: it stays idle
    boss->Update();
    EXPECT_EQ(boss->lineDirX, c.dirX) << c.facing;
    EXPECT_EQ(boss->lineDirY, c.dirY) << c.facing;
    EXPECT_EQ(boss->lineMin, c.min) << c.facing;
    EXPECT_EQ(boss->lineMax, c.max) << c.facing;
    EXPECT_EQ(boss->crusher->Heading(), c.facing) << c.facing;
    // Only the first update sets it.
    boss->Update();
    EXPECT_EQ(boss->lineMin, c.min) << c.facing;
  }
}

// --- attacks ------------------------------------------------------------------------------

TEST_F(Boss35Test, TheCrusherComesFirstAndTheAttacksTakeTurns) {
  CActorBoss1* boss = MakeBoss();
  EXPECT_EQ(boss->ChooseAttack(), 1);
  EXPECT_EQ(boss->ChooseAttack(), 0);
  EXPECT_EQ(boss->ChooseAttack(), 1);
  EXPECT_EQ(boss->ChooseAttack(), 0);
}

TEST_F(Boss35Test, OutOfSightItNeverLeavesIdle) {
  CActorBoss1* boss = MakeBoss(0, 3500);
  for (int i = 0; i < 200; ++i) boss->Update();
  EXPECT_EQ(boss->bossState, +Boss35State::IDLE);
  EXPECT_EQ(world.bar, nullptr);
  EXPECT_EQ(boss->crusher->Flags() & kObjectActive, 0u);
}

TEST_F(Boss35Test, InSightItCallsTheCrusherDownOnTheHero) {
  world.floor = 30;
  CActorBoss1* boss = MakeBoss(40, 700);
  boss->Update();
  EXPECT_EQ(world.bar, boss);
  EXPECT_EQ(boss->bossState, +Boss35State::SUMMON);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::SUMMON);
  // Over the hero, on the floor under him (probed from 1.8 m above him).
  EXPECT_NE(boss->crusher->Flags() & kObjectActive, 0u);
  EXPECT_EQ(boss->crusher->X(), 40);
  EXPECT_EQ(boss->crusher->Y(), 700);
  EXPECT_EQ(boss->crusher->Z(), 30);
  EXPECT_EQ(world.floorProbeZ, hero->Z() + 180);
  // The call ends in 30 frames of recovery, then the boss stands idle and
  // walks up to strike (the second attack).
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::SUMMON_RECOVERY);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::SUMMON_RECOVERY);
  EXPECT_EQ(FramesInState(boss), 30);
  EXPECT_EQ(boss->bossState, +Boss35State::IDLE);
  boss->Update();
  EXPECT_EQ(boss->crusher->Flags() & kObjectActive, 0u);
  EXPECT_EQ(boss->bossState, +Boss35State::APPROACH);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::APPROACH);
}

// A call starts the crusher's stroke afresh, wherever the last call left it
// (its box dropped to the floor in the middle of its drop).
TEST_F(Boss35Test, EachCallStartsTheCrusherAfresh) {
  CActorBoss1* boss = MakeBoss(40, 700);
  CPropCrusher* crusher = boss->crusher;
  crusher->crushState = CRUSHER_DROPPING;
  crusher->boxPrepared = 1;
  crusher->restBottomZ = 5;
  crusher->localBox[4] = 5 - 900;
  boss->Update();
  ASSERT_EQ(boss->bossState, +Boss35State::SUMMON);
  EXPECT_EQ(crusher->crushState, CRUSHER_WAITING);
  EXPECT_EQ(crusher->localBox[4], 5);
}

// The strike hurts the hero on every frame of animation 2 in which he is in
// reach, unless he guards turned toward the boss (more than 1920 apart).
TEST_F(Boss35Test, TheStrikeAndTheGuard) {
  const struct {
    bool guards;
    int32_t turn;  // his facing minus the boss's heading
    bool hurt;
  } cases[] = {
      {false, 2048, true}, {true, 2048, false}, {true, 1921, false}, {true, -1921, false},
      {true, 1920, true},  {true, 0, true},     {true, 1024, true},
  };
  constexpr int32_t kTough = 300;  // the most he may have: enough for every frame of the strike
  for (const auto& c : cases) {
    CActorBoss1* boss = MakeBoss(0, 900);
    boss->Update();  // it turns to the hero
    Put(boss, Boss35State::STRIKE, 2);
    const int32_t facing = (boss->Heading() + c.turn) & 4095;
    Inside(*hero).heading = Inside(hero).bodyHeading = facing;
    hero->SetState(c.guards ? PlayerState::GUARD_IDLE : PlayerState::STAND);
    Inside(hero).health = Inside(hero).maxHealth = kTough;
    // The last update sees the animation's end; each one before it strikes.
    const int frames = FramesInState(boss);
    ASSERT_GT(frames, 1);
    EXPECT_EQ(Inside(hero).health, c.hurt ? kTough - 15 * (frames - 1) : kTough) << c.turn;
    EXPECT_EQ(boss->bossState, c.hurt ? +Boss35State::THROW : +Boss35State::MISSED) << c.turn;
  }
}

TEST_F(Boss35Test, AMissedStrikeLeavesItOpenFor18Frames) {
  CActorBoss1* boss = MakeBoss(0, 3500);
  boss->Update();
  Put(boss, Boss35State::STRIKE, 2);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::MISSED);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::MISSED);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::OPEN);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::OPEN);
  EXPECT_EQ(FramesInState(boss), 18);
  EXPECT_EQ(boss->bossState, +Boss35State::THROW);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::THROW);
}

// --- blows --------------------------------------------------------------------------------

// The hero's blow (20) by the boss's state: taken and answered with a hit;
// turned aside as he stands, calls his stone or winds up, and answered with
// his strike at once (his timer cleared, so that a strike that finds nobody
// leaves him open); or refused. A blow while he is dazed lands, and his
// timer is left at 1: he throws once he has reeled from it.
TEST_F(Boss35Test, BlowsByState) {
  const struct {
    Boss35State state;
    int32_t answer;
    Boss35State after;
    int32_t timer;  // -1: as it was (5)
    std::vector<int32_t> sounds;
  } cases[] = {
      // The hit sound; the guard's impact on the hero and the swing of the
      // counter.
      {Boss35State::SUMMON_RECOVERY, 1, Boss35State::HIT, 17, {6}},
      {Boss35State::DAZED, 1, Boss35State::HIT, 1, {6}},
      {Boss35State::IDLE, 0, Boss35State::STRIKE, 0, {4, 10}},
      {Boss35State::SUMMON, 0, Boss35State::STRIKE, 0, {4, 10}},
      {Boss35State::APPROACH, 0, Boss35State::STRIKE, 0, {4, 10}},
      {Boss35State::STRIKE, 0, Boss35State::STRIKE, -1, {}},
      {Boss35State::MISSED, 0, Boss35State::MISSED, -1, {}},
      {Boss35State::THROW, 0, Boss35State::THROW, -1, {}},
      {Boss35State::REAPPEAR, 0, Boss35State::REAPPEAR, -1, {}},
      {Boss35State::HIDDEN, 0, Boss35State::HIDDEN, -1, {}},
      {Boss35State::WALK, 0, Boss35State::WALK, -1, {}},
      {Boss35State::HIT, 0, Boss35State::HIT, -1, {}},
  };
  for (const auto& c : cases) {
    CActorBoss1* boss = MakeBoss();
    hero->SetState(PlayerState::COMBAT_STANCE);
    boss->bossState = +c.state;
    boss->bossTimer = 5;
    world.sounds.clear();
    EXPECT_EQ(boss->ReduceHealth(20), c.answer) << +c.state;
    EXPECT_EQ(Inside(boss).health, c.answer == 1 ? 780 : 800) << +c.state;
    EXPECT_EQ(boss->bossState, +c.after) << +c.state;
    EXPECT_EQ(boss->bossTimer, c.timer == -1 ? 5 : c.timer) << +c.state;
    if (c.answer == 1) EXPECT_EQ(AnimOf(boss), +Boss35Anim::HIT) << +c.state;
    if (c.after == Boss35State::STRIKE && c.state != Boss35State::STRIKE)
      EXPECT_EQ(AnimOf(boss), +Boss35Anim::STRIKE) << +c.state;
    EXPECT_EQ(world.sounds, c.sounds) << +c.state;
  }
}

// A blow that finds him getting his breath after his stone lands, and one
// more while he is dazed by it; then he reels and throws his weapon, however
// soon the second came: two blows an opening.
TEST_F(Boss35Test, HisBreathGivesTwoBlowsAndThenHeThrows) {
  CActorBoss1* boss = MakeBoss(0, 900);
  boss->Update();
  Put(boss, Boss35State::SUMMON_RECOVERY, +Boss35Anim::SUMMON_RECOVERY);
  hero->SetState(PlayerState::COMBAT_STANCE);
  EXPECT_EQ(boss->ReduceHealth(20), 1);
  FramesInState(boss);
  ASSERT_EQ(boss->bossState, +Boss35State::DAZED);
  boss->Update();
  hero->SetState(PlayerState::COMBAT_STANCE);
  EXPECT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(Inside(boss).health, 760);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::THROW);
}

// His counter is his strike: the hero whose blow he turned aside, still in
// his own blow, is hurt by it (15).
TEST_F(Boss35Test, HisCounterHurtsTheHeroWhoStruckAsHeWoundUp) {
  CActorBoss1* boss = MakeBoss(0, 900);
  boss->Update();
  Put(boss, Boss35State::APPROACH, +Boss35Anim::APPROACH);
  hero->SetState(PlayerState::COMBAT_STANCE);
  const int32_t before = Inside(hero).health;
  EXPECT_EQ(boss->ReduceHealth(20), 0);
  ASSERT_EQ(boss->bossState, +Boss35State::STRIKE);
  boss->Update();
  EXPECT_EQ(Inside(hero).health, before - 15);
}

TEST_F(Boss35Test, OnlyAFightingHeroHurtsAStandingBoss) {
  CActorBoss1* boss = MakeBoss();
  Inside(hero).inCombat = 0;
  hero->SetState(PlayerState::STAND);
  EXPECT_EQ(boss->ReduceHealth(20), 0);
  EXPECT_EQ(Inside(boss).health, 800);
  EXPECT_EQ(boss->bossState, +Boss35State::IDLE);
  hero->SetState(PlayerState::COMBAT_STANCE);
  Inside(boss).health = 0;
  EXPECT_EQ(boss->ReduceHealth(20), 0);
  EXPECT_EQ(Inside(boss).health, 0);
}

// A blow while it recovers from a missed strike is refused, even a killing
// one: the boss grabs the hero and holds him.
TEST_F(Boss35Test, ABlowWhileOpenGrabsTheHero) {
  for (int32_t health : {800, 20}) {
    CActorBoss1* boss = MakeBoss(0, 900);
    boss->Update();
    Put(boss, Boss35State::OPEN, 8);
    Inside(boss).health = health;
    hero->SetState(PlayerState::COMBAT_STANCE);
    world.sounds.clear();
    EXPECT_EQ(boss->ReduceHealth(20), 0);
    EXPECT_EQ(Inside(boss).health, health);
    EXPECT_EQ(boss->bossState, +Boss35State::HOLDING);
    EXPECT_EQ(AnimOf(boss), +Boss35Anim::HOLD_HERO);
    EXPECT_EQ(Inside(hero).state, +PlayerState::GRABBED_BY_BOSS);
    EXPECT_EQ(Inside(hero).holdingBoss, boss);
    EXPECT_EQ(world.sounds, std::vector<int32_t>{33});
  }
}

// The hero's struggle decides the hold: free, the boss reels (hit, 17) and
// then stands dazed; beaten, he is thrown and the boss throws its weapon.
TEST_F(Boss35Test, TheStruggleEndsTheHold) {
  const struct {
    int32_t mash;
    Boss35State after;
    int32_t animation;
    int32_t heroState;
  } cases[] = {
      {10000, Boss35State::HIT, 4, +PlayerState::ATTACK},
      {0, Boss35State::THROW, 9, +PlayerState::STAND},
  };
  for (const auto& c : cases) {
    CActorBoss1* boss = BossHoldingTheHero();
    world.mash = c.mash;
    hero->BossStruggle();
    EXPECT_EQ(boss->bossState, +c.after) << c.mash;
    EXPECT_EQ(AnimOf(boss), c.animation) << c.mash;
    EXPECT_EQ(Inside(hero).state, c.heroState) << c.mash;
    if (c.after != Boss35State::HIT) continue;
    EXPECT_EQ(boss->bossTimer, 17);
    FramesInState(boss);
    EXPECT_EQ(boss->bossState, +Boss35State::DAZED);
    EXPECT_EQ(boss->bossTimer, 16);
    EXPECT_EQ(Inside(boss).health, 800);
  }
}

// The hold lasts while the hero struggles in it. A hero who has left it
// another way (his guard, which any state takes, frees him; or another
// boss's hold) is let go: the boss throws as when it wins, and the fight
// goes on from its throw.
TEST_F(Boss35Test, AHeroNoLongerHeldIsLetGo) {
  const struct {
    PlayerState heroState;
    bool otherHolder;
    Boss35State after;
  } cases[] = {
      {PlayerState::GRABBED_BY_BOSS, false, Boss35State::HOLDING},
      {PlayerState::GUARD_IDLE, false, Boss35State::THROW},
      {PlayerState::STAND, false, Boss35State::THROW},
      {PlayerState::GRABBED_BY_BOSS, true, Boss35State::THROW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << +c.heroState << (c.otherHolder ? " held by another" : ""));
    CActorBoss1* boss = BossHoldingTheHero();
    ASSERT_EQ(boss->bossState, +Boss35State::HOLDING);
    CActorBoss1 other;
    if (c.heroState != PlayerState::GRABBED_BY_BOSS) hero->SetState(c.heroState);
    if (c.otherHolder) Inside(hero).holdingBoss = &other;
    boss->Update();
    EXPECT_EQ(boss->bossState, +c.after);
    if (c.after != Boss35State::THROW) continue;
    EXPECT_EQ(AnimOf(boss), +Boss35Anim::THROW);
    FramesInState(boss);
    EXPECT_EQ(boss->bossState, +Boss35State::HIDDEN);
    EXPECT_EQ(boss->weapon.inFlight, 1);
  }
}

// After a hit the boss stands dazed while its countdown lasts; a hit with
// the countdown spent leads straight to the throw.
TEST_F(Boss35Test, AfterAHitItStandsDazedThenThrows) {
  CActorBoss1* boss = MakeBoss(0, 900);
  boss->Update();
  Put(boss, Boss35State::SUMMON_RECOVERY, +Boss35Anim::SUMMON_RECOVERY);
  boss->bossTimer = 100;
  hero->SetState(PlayerState::COMBAT_STANCE);
  ASSERT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(boss->bossTimer, 17);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::DAZED);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::OPEN);
  // 16 left: counted down by the daze.
  EXPECT_EQ(FramesInState(boss), 16);
  EXPECT_EQ(boss->bossState, +Boss35State::THROW);

  Put(boss, Boss35State::DAZED, 8);
  boss->bossTimer = 1;
  ASSERT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(boss->bossState, +Boss35State::HIT);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::THROW);
}

// A killing blow: hit, dying (counted once), dead, then out of play; the
// bar shows no boss from the blow on. The camera frames him with the hero
// until his fall has played, then the hero alone while he lies there.
TEST_F(Boss35Test, AKillingBlowEndsTheFight) {
  CActorBoss1* boss = MakeBoss(0, 900);
  boss->Update();
  EXPECT_EQ(world.bar, boss);
  EXPECT_EQ(world.subject, boss);
  Put(boss, Boss35State::DAZED, 8);
  boss->bossTimer = 10;
  Inside(boss).health = 20;
  hero->SetState(PlayerState::COMBAT_STANCE);
  ASSERT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(Inside(boss).health, 0);
  EXPECT_EQ(world.bar, nullptr);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::DYING);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::DYING);
  EXPECT_EQ(world.kills, 1);
  EXPECT_EQ(world.subject, boss);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::DEAD);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::DEAD);
  EXPECT_NE(boss->Flags() & kObjectActive, 0u);
  EXPECT_EQ(world.subject, nullptr);
  for (int i = 0; i < 100 && (boss->Flags() & kObjectActive) != 0; ++i) {
    boss->Update();
    EXPECT_EQ(Inside(boss).attachmentBones[3], -1);
  }
  EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
  EXPECT_TRUE(boss->IsDead());
  EXPECT_EQ(world.bar, nullptr);
  EXPECT_EQ(world.kills, 1);
}

// Killed by anything but the hero's blow (a blast), it still reels, falls
// and dies through its own states, and counts once.
TEST_F(Boss35Test, KilledByABlastItDiesThroughItsOwnStates) {
  CActorBoss1* boss = MakeBoss(0, 900);
  boss->Update();
  Put(boss, Boss35State::WALK, 3);
  boss->TakeDamage(Harm{800}, DAMAGE_EXPLOSION);
  EXPECT_EQ(Inside(boss).health, 0);
  EXPECT_EQ(boss->bossState, +Boss35State::HIT);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::HIT);
  EXPECT_EQ(world.bar, nullptr);
  EXPECT_EQ(world.kills, 0);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::DYING);
  EXPECT_EQ(world.kills, 1);
  FramesInState(boss);
  for (int i = 0; i < 100 && (boss->Flags() & kObjectActive) != 0; ++i) boss->Update();
  EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
  EXPECT_EQ(world.kills, 1);
}

// Killed by a blast while it holds the hero, it falls once his struggle
// lets it go, even when he loses it.
TEST_F(Boss35Test, KilledWhileHoldingItFallsOnceLetGo) {
  CActorBoss1* boss = BossHoldingTheHero();
  ASSERT_EQ(boss->bossState, +Boss35State::HOLDING);
  boss->TakeDamage(Harm{800}, DAMAGE_EXPLOSION);
  world.mash = 5000;
  hero->BossStruggle();  // the hold goes on
  EXPECT_EQ(boss->bossState, +Boss35State::HOLDING);
  world.mash = 0;
  hero->BossStruggle();  // he loses: the boss would throw
  EXPECT_EQ(boss->bossState, +Boss35State::THROW);
  boss->Update();
  EXPECT_EQ(boss->bossState, +Boss35State::HIT);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::DYING);
  EXPECT_EQ(world.kills, 1);
}

// --- the throw ----------------------------------------------------------------------------

// With the hero inside the line every candidate (9999 from him) fails: all
// 5001 draws are made and the weapon lands at the end farther from the boss.
TEST_F(Boss35Test, WithTheHeroOnTheLineTheWeaponLandsAtTheFarEnd) {
  const struct {
    int32_t hero, boss, target;
  } cases[] = {
      {900, 1000, 450},  // the middle is 845: the boss above it
      {900, 845, 1240},  // at the middle
      {500, 600, 1240},
      {1240, 1240, 450},
  };
  for (const auto& c : cases) {
    CActorBoss1* boss = MakeBoss(0, 3500);
    boss->Update();
    world.draws.clear();
    EXPECT_EQ(boss->ChooseThrowTarget(c.hero, c.boss), c.target) << c.hero << " " << c.boss;
    ASSERT_EQ(world.draws.size(), 5001u);
    EXPECT_EQ(world.draws.front().low, 0);
    EXPECT_EQ(world.draws.front().high, 2);
  }
}

// Far from the line a candidate may land on it, or within 1999 beyond an end
// (it then takes that end); draw 0 puts it 9999 above him, 1 and 2 below.
TEST_F(Boss35Test, AFarCandidateLandsOnTheLineOrAtItsEnd) {
  const struct {
    int32_t hero;
    std::vector<int32_t> draws;
    int32_t target;
    size_t used;
  } cases[] = {
      {-9000, {0}, 999, 1},
      {-9000, {1, 2, 0}, 999, 3},
      {-9999, {0}, 450, 1},
      {-11547, {0}, 450, 1},
      {12000, {1}, 1240, 1},
      {11240, {2}, 1240, 1},
      {10240, {0, 1}, 450, 2},
      {-8760, {0}, 1239, 1},
      // On an end, or 1999 beyond it, is no landing: every draw fails.
      {-11548, {0}, 450, 5001},
      {11239, {2}, 450, 5001},
  };
  for (const auto& c : cases) {
    CActorBoss1* boss = MakeBoss(0, 3500);
    boss->Update();
    world.draws.clear();
    world.forced.assign(c.draws.begin(), c.draws.end());
    EXPECT_EQ(boss->ChooseThrowTarget(c.hero, 1000), c.target) << c.hero;
    EXPECT_EQ(world.draws.size(), c.used) << c.hero;
  }
}

// The throw: the boss vanishes, the weapon leaves 100 ahead and 100 up and
// flies 60 a frame to the line's far end, 90 up; where it lands the boss
// comes back, weapon in hand, and stands idle 18 frames later.
TEST_F(Boss35Test, TheThrowMovesItAlongItsLine) {
  CActorBoss1* boss = MakeBoss(0, 900);
  boss->Update();  // line 450 .. 1240 on y; facing the hero (-y)
  ASSERT_EQ(boss->lineDirY, -1);
  Put(boss, Boss35State::THROW, 9);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::HIDDEN);
  EXPECT_EQ(boss->bossVisible, 0);
  EXPECT_EQ(Inside(boss).attachmentBones[3], -1);
  EXPECT_EQ(boss->weapon.inFlight, 1);
  // The boss (1000) is above the line's middle (845): the far end is 450.
  EXPECT_EQ(boss->throwTarget, 450);
  EXPECT_EQ(boss->weapon.target[0], 0);
  EXPECT_EQ(boss->weapon.target[1], 450);
  EXPECT_EQ(boss->weapon.target[2], 90);
  // Facing -y (quadrant 0): 100 ahead is y 900.
  EXPECT_EQ(boss->weapon.start[0], 0);
  EXPECT_EQ(boss->weapon.start[1], 900);
  EXPECT_EQ(boss->weapon.start[2], 100);
  // From (0, 900, 100) to (0, 450, 90): 450.1 away, 7 steps of 60 and one on
  // to the target, then the arrival a frame later.
  const int frames = FramesInState(boss);
  EXPECT_EQ(frames, 9);
  EXPECT_EQ(boss->bossState, +Boss35State::REAPPEAR);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::REAPPEAR);
  EXPECT_EQ(boss->Y(), 450);
  EXPECT_EQ(boss->X(), 0);
  EXPECT_EQ(boss->bossVisible, 1);
  EXPECT_EQ(Inside(boss).attachmentBones[3], 1);
  EXPECT_EQ(boss->weapon.inFlight, 0);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::IDLE);
  EXPECT_EQ(boss->bossTimer, 18);
}

TEST_F(Boss35Test, WhileHiddenItSeesTheHeroAndTakesNoBlow) {
  CActorBoss1* boss = MakeBoss(0, 3500);
  boss->Update();
  Put(boss, Boss35State::THROW, 9);
  FramesInState(boss);
  ASSERT_EQ(boss->bossState, +Boss35State::HIDDEN);
  boss->Update();
  EXPECT_EQ(boss->heroSeen, 1);
  hero->SetState(PlayerState::COMBAT_STANCE);
  EXPECT_EQ(boss->ReduceHealth(20), 0);
  EXPECT_EQ(Inside(boss).health, 800);
}

// A boss with nothing in its weapon slot comes back where it aimed at once.
TEST_F(Boss35Test, WithoutAWeaponItReappearsAtOnce) {
  CActorBoss1* boss = MakeBoss(0, 900);
  boss->Update();
  GameDelete(Inside(boss).attachments[3]);
  Inside(boss).attachments[3] = nullptr;
  Put(boss, Boss35State::THROW, 9);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss35State::REAPPEAR);
  EXPECT_EQ(boss->Y(), 450);
  EXPECT_EQ(boss->bossVisible, 1);
  EXPECT_EQ(boss->weapon.inFlight, 0);
}

// --- walking ------------------------------------------------------------------------------

TEST_F(Boss35Test, TheWalkEndsOutOfSightOrAtAnEdge) {
  CActorBoss1* boss = MakeBoss(0, 500);
  boss->Update();
  Put(boss, Boss35State::WALK, 3);
  PlaceHero(0, 3500);
  boss->Update();
  EXPECT_EQ(boss->bossState, +Boss35State::IDLE);
  EXPECT_EQ(AnimOf(boss), +Boss35Anim::IDLE);
}

// The second and third builds write a line each time the boss is drawn;
// the plain build writes nothing. Out of play it draws nothing else.
TEST_F(Boss35Test, TheLaterBuildsNameEachDrawing) {
  CActorBoss1* boss = MakeBoss();
  Inside(*boss).flags &= ~kObjectActive;
  const struct {
    const build::Settings* settings;
    const char* written;
  } cases[] = {{&build::kPlain, ""},
               {&build::kWide, "CActorBoss1::Render\n"},
               {&build::kPortrait, "CActorBoss1::Render\n"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(build::Select(*c.settings));
    testing::internal::CaptureStdout();
    boss->Render(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.written);
  }
  build::Select(build::kPlain);
}

}  // namespace
