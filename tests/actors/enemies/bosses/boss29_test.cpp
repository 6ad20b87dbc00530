// The armed boss of record type 29: its set-up, the blows it parries, takes
// or refuses with a grab, its strike and the hero's guard, the returning
// weapon that hurts him at most once a throw, and the hero's grabs that cost
// it health and strip its second weapon.
#include "actors/enemies/bosses/boss29.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/enemies/bosses/boss_makers.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/trail_mesh.h"
#include "tests/actors/enemies/bosses/boss_frames.h"
#include "tests/actors/enemies/bosses/boss_world.h"
#include "tests/support/character_test_access.h"

namespace {

using boss_test::AnimOf;
using boss_test::FramesInState;

using boss_test::kHeroHealth;

class Boss29World : public boss_test::BossWorld {
 public:
  void CreateFxObject(int32_t slot) override { made.push_back(slot); }
  int32_t CameraHeading() override { return camera; }
  bool IsSoundPlaying(int32_t) override { return false; }

  std::vector<int32_t> made;
  int32_t camera = 0;
};

class Boss29Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.LoadModel({{20, throwFrames}, {21, throwFrames}}));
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

  // The boss at (0, 1000) heading 0, set up (armed or not), its second weapon
  // in slot 2 and its thrown weapon an object in slot 3 at bone 1; the hero at
  // (hx, hy).
  CActorBossT29* MakeBoss(bool armedBoss, int32_t hx = 0, int32_t hy = 900) {
    PlaceHero(hx, hy);
    CActorBossT29* boss = world.AddBoss<CActorBossT29>(0, 1000, 0, ENEMY_KIND_ARMED_BOSS);
    Inside(boss).health = Inside(boss).maxHealth = 800;
    EXPECT_EQ(boss->ResetAttachments(), 0);
    Inside(boss).attachments[2] = GameNew<CGameObject>(&world);
    Inside(boss).attachments[3] = GameNew<CGameObject>(&world);
    Inside(boss).attachmentBones[3] = 1;
    Inside(boss).bossParam = armedBoss ? 1 : 0;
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
  void Put(CActorBossT29* boss, Boss29State state, int32_t animation, int32_t frame = 0) {
    boss->SetAnimation(animation, 17);
    boss->Anim()->time = frame * kAnimFrameTime;
    boss->bossState = +state;
  }

  Boss29World world;
  CActorPlayer* hero = nullptr;
  // Key frames of its two throws (animations 20 and 21).
  uint16_t throwFrames = 10;
};

TEST_F(Boss29Test, InitArmsTheBossByItsParameter) {
  for (bool armedBoss : {true, false}) {
    world.made.clear();
    CActorBossT29* boss = MakeBoss(armedBoss);
    EXPECT_EQ(boss->armed, armedBoss ? 1 : 0);
    EXPECT_EQ(Inside(boss).attachmentBones[2], armedBoss ? 2 : -1);
    EXPECT_EQ(boss->bossState, +Boss29State::GUARD);
    EXPECT_EQ(AnimOf(boss), +Boss29Anim::IDLE);
    EXPECT_EQ(boss->rangeMax, 450);
    EXPECT_EQ(boss->rangeMin, 355);
    EXPECT_EQ(boss->rangeNear, 200);
    EXPECT_EQ(boss->pushRadius, 120);
    EXPECT_EQ(boss->leashRadius, -1);
    EXPECT_NE(boss->trail, nullptr);
    EXPECT_EQ(world.made, std::vector<int32_t>{11});
  }
}

TEST_F(Boss29Test, TheLevelRecordMakesIt) {
  ResetBossMakers();
  BossMaker make = BossMakerFor(29);
  ASSERT_NE(make, nullptr);
  CActorBoss* boss = make(&world);
  ASSERT_NE(boss, nullptr);
  EXPECT_NE(dynamic_cast<CActorBossT29*>(boss), nullptr);
  GameDelete(boss);
}

// The hero's blow by the boss's state, its arms, the angle between his
// facing and its heading, and its health: it staggers it or is parried, and
// never takes its health, even the last of it (no blow fells it, and none
// is turned into its grab of him).
TEST_F(Boss29Test, BlowsByState) {
  const struct {
    bool armed;
    Boss29State state;
    int32_t frame;    // of the state's animation
    int32_t stagger;  // staggerTimer before the blow
    int32_t turn;     // his facing minus its heading
    Boss29State after;
    int32_t anim;
    int32_t staggerAfter;
    bool sound;
  } cases[] = {
      // An armed boss parries from the front (more than 1920 apart).
      {true, Boss29State::GUARD, 0, 0, 2048, Boss29State::PARRY, 24, 0, false},
      {true, Boss29State::GUARD, 0, 0, 1921, Boss29State::PARRY, 24, 0, false},
      {true, Boss29State::DECIDE, 0, 0, -1921, Boss29State::PARRY, 24, 0, false},
      {true, Boss29State::GUARD, 0, 0, 1920, Boss29State::STAGGER, 6, 0, true},
      {false, Boss29State::GUARD, 0, 0, 2048, Boss29State::STAGGER, 6, 0, true},
      // Its own strike: blows before frame 3 are ignored, later ones stagger it.
      {true, Boss29State::STRIKE, 2, 0, 2048, Boss29State::STRIKE, 22, 0, false},
      {true, Boss29State::STRIKE, 3, 0, 2048, Boss29State::STAGGER, 6, 36, true},
      // Staggered: blows land.
      {true, Boss29State::STAGGERED, 0, 20, 2048, Boss29State::STAGGER, 6, 20, true},
      // Reeling: an armed boss past its stagger parries; else the blow lands.
      {true, Boss29State::STAGGER, 0, 0, 2048, Boss29State::PARRY, 24, 0, false},
      {true, Boss29State::STAGGER, 0, 5, 2048, Boss29State::STAGGER, 6, 5, true},
      {false, Boss29State::STAGGER, 0, 0, 2048, Boss29State::STAGGER, 6, 0, true},
  };
  int row = 0;
  for (const auto& c : cases) {
    for (int32_t health : {800, 20, 1}) {
      for (int32_t heroAnim : {0, 177}) {
        CActorBossT29* boss = MakeBoss(c.armed);
        const int32_t stateAnim = c.state == Boss29State::STRIKE      ? 22
                                  : c.state == Boss29State::STAGGER   ? 6
                                  : c.state == Boss29State::STAGGERED ? 25
                                                                      : 0;
        Put(boss, c.state, stateAnim, c.frame);
        boss->staggerTimer = c.stagger;
        Inside(boss).health = health;
        boss->heroAnimation = heroAnim;
        Inside(hero).bodyHeading = Inside(*hero).heading = (boss->Heading() + c.turn) & 4095;
        hero->SetState(PlayerState::COMBAT_STANCE);
        world.sounds.clear();
        EXPECT_EQ(boss->ReduceHealth(20), 0) << row;
        EXPECT_EQ(boss->bossState, +c.after) << row;
        EXPECT_EQ(AnimOf(boss), c.anim) << row;
        EXPECT_EQ(Inside(boss).health, health) << row;
        EXPECT_EQ(boss->staggerTimer, c.staggerAfter) << row;
        EXPECT_NE(Inside(hero).state, +PlayerState::GRABBED_BY_BOSS) << row;
        // Its own sound (the hero's drawn weapon has one of his own).
        EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), 6), c.sound ? 1 : 0) << row;
      }
    }
    ++row;
  }
}

TEST_F(Boss29Test, OnlyAFightingHeroHurtsIt) {
  CActorBossT29* boss = MakeBoss(false);
  hero->SetState(PlayerState::STAND);
  EXPECT_EQ(boss->ReduceHealth(20), 0);
  EXPECT_EQ(Inside(boss).health, 800);
  EXPECT_EQ(boss->bossState, +Boss29State::GUARD);
}

// A parry from the guard: the hero reels (state 90), fights with his weapon
// drawn and is pushed back along his facing: speed factor 256 x 51 = 13056,
// so facing 2048 (cos -4096) gives y velocity -4096 x 16 x 13056 >> 16 =
// -13056 and acceleration half of it.
TEST_F(Boss29Test, AParryPushesTheHeroBack) {
  CActorBossT29* boss = MakeBoss(true);
  Put(boss, Boss29State::GUARD, 0);
  Inside(hero).bodyHeading = Inside(*hero).heading = 2048;
  hero->SetState(PlayerState::COMBAT_STANCE);
  Inside(hero).inCombat = 0;
  EXPECT_EQ(boss->ReduceHealth(20), 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::BOSS_STRUGGLE);
  EXPECT_EQ(AnimOf(hero), +HeroAnim::PARRIED_BY_BOSS);
  EXPECT_EQ(Inside(hero).inCombat, 1);
  EXPECT_EQ(Inside(hero).velocity[0], 0);
  EXPECT_EQ(Inside(hero).velocity[1], -13056);
  EXPECT_EQ(Inside(hero).velocity[2], 0);
  EXPECT_EQ(Inside(hero).acceleration[1], -6528);
  EXPECT_EQ(world.placedFx.at(0), 5);
  // Parried while it reels, the hero keeps his state and is not pushed.
  CActorBossT29* other = MakeBoss(true);
  Put(other, Boss29State::STAGGER, 6);
  hero->SetState(PlayerState::COMBAT_STANCE);
  Inside(hero).velocity[1] = 0;
  EXPECT_EQ(other->ReduceHealth(20), 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::COMBAT_STANCE);
  EXPECT_EQ(AnimOf(hero), +HeroAnim::PARRIED_BY_BOSS);
  EXPECT_EQ(Inside(hero).velocity[1], 0);
}

// The strike at frame 5 within 200: a guard more than 1024 from its heading
// stops it (a wider guard than 1920) and pushes him back by 256 x 102; else
// he takes 30.
TEST_F(Boss29Test, TheStrikeAndTheWideGuard) {
  const struct {
    bool guards;
    int32_t turn;
    bool hurt;
  } cases[] = {
      {true, 2048, false}, {true, 1025, false}, {true, -1025, false},
      {true, 1024, true},  {true, 0, true},     {false, 2048, true},
  };
  for (const auto& c : cases) {
    // 150 in front of it: it faces him with heading 0.
    CActorBossT29* boss = MakeBoss(true, 0, 850);
    Put(boss, Boss29State::STRIKE, 22, 4);
    hero->SetState(c.guards ? PlayerState::GUARD_IDLE : PlayerState::STAND);
    Inside(hero).bodyHeading = Inside(*hero).heading = c.turn & 4095;
    Inside(hero).health = kHeroHealth;
    Inside(hero).velocity[0] = Inside(hero).velocity[1] = 0;
    boss->Anim()->time = 5 * kAnimFrameTime - 1;
    boss->Update();
    ASSERT_EQ(boss->Heading(), 0);
    ASSERT_EQ(boss->Frame(), 5);
    EXPECT_EQ(Inside(hero).health, c.hurt ? 70 : 100) << c.turn;
    if (!c.hurt) EXPECT_EQ(AnimOf(hero), +HeroAnim::HURT_IN_AIR) << c.turn;
    if (!c.hurt && c.turn == 2048) {
      // Facing 2048 (cos -4096): -4096 x 16 x 26112 >> 16 along y.
      EXPECT_EQ(Inside(hero).velocity[0], 0);
      EXPECT_EQ(Inside(hero).velocity[1], -26112);
    }
  }
}

// A landed strike pushes the standing hero away from the boss, whichever
// way he faces: with the boss behind him (facing 0) his facing is turned
// round; facing it (2048) it is kept. Either way u = 2048 and the y velocity
// is -4096 x 16 x (256 x 156) >> 16 = -39936.
TEST_F(Boss29Test, ALandedStrikePushesTheHeroAway) {
  for (int32_t facing : {0, 2048}) {
    CActorBossT29* boss = MakeBoss(true, 0, 850);
    Put(boss, Boss29State::STRIKE, 22, 4);
    hero->SetState(PlayerState::STAND);
    Inside(hero).bodyHeading = Inside(*hero).heading = facing;
    Inside(hero).health = kHeroHealth;
    Inside(hero).velocity[0] = Inside(hero).velocity[1] = 0;
    boss->Anim()->time = 5 * kAnimFrameTime - 1;
    boss->Update();
    EXPECT_EQ(Inside(hero).health, 70) << facing;
    EXPECT_EQ(Inside(hero).state, +PlayerState::STAND) << facing;
    EXPECT_EQ(Inside(hero).velocity[0], 0) << facing;
    EXPECT_EQ(Inside(hero).velocity[1], -39936) << facing;
  }
}

// At half the game's pace the animation moves 465 a frame and frame 5
// (5120 to 6143) lasts two updates (5491, 5956): the strike lands once.
TEST_F(Boss29Test, AStrikeFrameThatLastsTwoUpdatesStrikesOnce) {
  CActorBossT29* boss = MakeBoss(true, 0, 850);
  Put(boss, Boss29State::STRIKE, 22, 4);
  hero->SetState(PlayerState::STAND);
  SetAnimationSpeed(128);
  int framesAt5 = 0;
  for (int i = 0; i < 5; ++i) {
    boss->Update();
    if (boss->Frame() == 5) ++framesAt5;
  }
  SetAnimationSpeed(256);
  EXPECT_EQ(framesAt5, 2);
  EXPECT_EQ(Inside(hero).health, 70);
}

// Its weapon's trail runs through the whole strike (animation 22), its
// edge from the model's node 1 to its node 5. The test model's markers
// stand on one upright line, marker n 10 n units up, so the edge's ends
// stand at heights in the ratio 1 : 5.
TEST_F(Boss29Test, TheTrailFollowsTheStrikeFromNode1ToNode5) {
  CActorBossT29* boss = MakeBoss(true, 0, 3000);
  ASSERT_NE(boss->trail, nullptr);
  Put(boss, Boss29State::STRIKE, 22);
  int drawn = 0;
  for (int i = 0; i < 20 && boss->State29() == Boss29State::STRIKE; ++i) {
    boss->Update();
    if (boss->State29() != Boss29State::STRIKE || boss->trail->active == 0) continue;
    ++drawn;
    const int32_t tip = boss->trail->previousTip[2] - boss->Z();
    const int32_t base = boss->trail->previousBase[2] - boss->Z();
    ASSERT_GT(tip, 0);
    EXPECT_EQ(tip * 5, base) << tip << " " << base;
  }
  EXPECT_GE(drawn, 9);
}

TEST_F(Boss29Test, TheStrikeMissesBeyond200) {
  CActorBossT29* boss = MakeBoss(true, 0, 3000);
  Put(boss, Boss29State::STRIKE, 22, 4);
  boss->Anim()->time = 5 * kAnimFrameTime - 1;
  hero->SetState(PlayerState::STAND);
  boss->Update();
  ASSERT_EQ(boss->Frame(), 5);
  EXPECT_EQ(Inside(hero).health, kHeroHealth);
  // It ends in the decide state with 6 frames to wait.
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss29State::DECIDE);
  EXPECT_EQ(boss->bossTimer, 6);
}

// The hero's grab (slot 36) in the opening costs 30 whether armed or not;
// an armed boss loses its second weapon with the effect of slot 11 at
// heading (boss heading - camera heading - 2048).
TEST_F(Boss29Test, TheHerosGrabCostsThirtyAndStripsTheWeapon) {
  for (bool armedBoss : {true, false}) {
    world.placedFx.clear();
    world.camera = 1024;
    CActorBossT29* boss = MakeBoss(armedBoss, 0, 3500);  // out of sight: it keeps its heading
    Inside(*boss).heading = 512;
    Put(boss, Boss29State::WIND_UP, 28, kBoss29HoldOpenFrame);
    boss->OnGrabbedByHero();
    EXPECT_EQ(boss->bossState, +Boss29State::GRABBED);
    EXPECT_EQ(AnimOf(boss), +Boss29Anim::GRABBED);
    FramesInState(boss);
    EXPECT_EQ(Inside(boss).health, 770);
    EXPECT_EQ(boss->armed, 0);
    EXPECT_EQ(Inside(boss).attachmentBones[2], -1);
    EXPECT_EQ(boss->bossState, +Boss29State::RECOVER);
    EXPECT_EQ(AnimOf(boss), +Boss29Anim::RECOVER);
    if (armedBoss) {
      ASSERT_EQ(world.placedFx.size(), 5u);
      EXPECT_EQ(world.placedFx[0], 11);
      EXPECT_EQ(world.placedFx[4], (512 - 1024 - 2048) & 4095);
    } else {
      EXPECT_TRUE(world.placedFx.empty());
    }
    // Stripped, it parries no more.
    Put(boss, Boss29State::GUARD, 0);
    Inside(hero).bodyHeading = (boss->Heading() + 2048) & 4095;
    hero->SetState(PlayerState::COMBAT_STANCE);
    boss->ReduceHealth(20);
    EXPECT_EQ(boss->bossState, +Boss29State::STAGGER);
  }
}

// Two holds fell the demo's boss of 60: the first strips it and it gets up,
// the second fells it; in front (slot 36) or from above (slot 37) alike.
TEST_F(Boss29Test, TheSecondHoldOfSixtyFellsIt) {
  for (bool fromAbove : {false, true}) {
    world.kills = 0;
    CActorBossT29* boss = MakeBoss(true, 0, 3500);
    Inside(boss).health = 60;
    for (int hold = 1; hold <= 2; ++hold) {
      Put(boss, Boss29State::WIND_UP, 28, kBoss29HoldOpenFrame + 4);
      world.sounds.clear();
      if (fromAbove) {
        boss->OnHeldByHero();
      } else {
        boss->OnGrabbedByHero();
      }
      ASSERT_EQ(boss->bossState, +Boss29State::GRABBED) << hold;
      FramesInState(boss);
      EXPECT_EQ(Inside(boss).health, 60 - 30 * hold) << hold;
      EXPECT_EQ(boss->bossState, hold == 1 ? +Boss29State::RECOVER : +Boss29State::DEFEATED) << hold;
    }
    EXPECT_EQ(AnimOf(boss), +Boss29Anim::DEFEATED);
    EXPECT_EQ(world.sounds, std::vector<int32_t>{5});
    for (int i = 0; i < 40; ++i) boss->Update();
    EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
    // Counted once, however long it lies there.
    EXPECT_EQ(world.kills, 1);
  }
}

// The hold by the boss's state and the key frame of its wind-up: it takes
// only from the wind-up's key frame 12 on (as it has reared back a while);
// earlier, and wherever it stands, walks, strikes, throws or parries, it is
// turned against the hero; down, reeling, or holding him, nothing happens.
TEST_F(Boss29Test, TheHoldTakesOnlyInTheOpening) {
  const struct {
    Boss29State state;
    int32_t animation;
    int32_t frame;
    Boss29State after;
  } cases[] = {
      {Boss29State::WIND_UP, 28, 0, Boss29State::HERO_THROWN},
      {Boss29State::WIND_UP, 28, kBoss29HoldOpenFrame - 1, Boss29State::HERO_THROWN},
      {Boss29State::WIND_UP, 28, kBoss29HoldOpenFrame, Boss29State::GRABBED},
      {Boss29State::WIND_UP, 28, 23, Boss29State::GRABBED},
      {Boss29State::GUARD, 0, 0, Boss29State::HERO_THROWN},
      {Boss29State::WALK, 1, 0, Boss29State::HERO_THROWN},
      {Boss29State::RUN, 1, 0, Boss29State::HERO_THROWN},
      {Boss29State::DECIDE, 0, 0, Boss29State::HERO_THROWN},
      {Boss29State::STRIKE, 22, 6, Boss29State::HERO_THROWN},
      {Boss29State::THROW, 21, 2, Boss29State::HERO_THROWN},
      {Boss29State::WAIT_WEAPON, 27, 0, Boss29State::HERO_THROWN},
      {Boss29State::PARRY, 24, 0, Boss29State::HERO_THROWN},
      {Boss29State::STAGGER, 6, 0, Boss29State::STAGGER},
      {Boss29State::STAGGERED, 25, 0, Boss29State::STAGGERED},
      {Boss29State::GRABBED, 23, 0, Boss29State::GRABBED},
      {Boss29State::RECOVER, 12, 0, Boss29State::RECOVER},
      {Boss29State::COLLAPSE, 10, 0, Boss29State::COLLAPSE},
      {Boss29State::HERO_THROWN, 19, 0, Boss29State::HERO_THROWN},
      {Boss29State::HOLDING, 16, 0, Boss29State::HOLDING},
  };
  for (const auto& c : cases) {
    for (bool fromAbove : {false, true}) {
      CActorBossT29* boss = MakeBoss(true, 0, 3500);
      Put(boss, c.state, c.animation, c.frame);
      const int32_t before = AnimOf(boss);
      if (fromAbove) {
        boss->OnHeldByHero();
      } else {
        boss->OnGrabbedByHero();
      }
      EXPECT_EQ(boss->bossState, +c.after) << +c.state << " " << c.frame;
      const int32_t anim = c.after == Boss29State::GRABBED       ? +Boss29Anim::GRABBED
                           : c.after == Boss29State::HERO_THROWN ? +Boss29Anim::THROW_HERO
                                                                 : before;
      EXPECT_EQ(AnimOf(boss), anim) << +c.state << " " << c.frame;
    }
  }
}

// A hold at a wrong moment: the boss throws the hero off at the throw's key
// frame 2, out of his grab (in which nothing would hurt him): he takes 30
// and is pushed away from it, as by its strike (-39936 along y, facing it at
// 2048). Then it gathers itself: it stands deciding, and winds up again
// only once he has stood close before it for 22 frames more.
TEST_F(Boss29Test, AHoldAtAWrongMomentThrowsTheHeroOff) {
  CActorBossT29* boss = MakeBoss(true, 0, 850);
  Put(boss, Boss29State::DECIDE, 0);
  boss->bossTimer = 3;
  Inside(hero).bodyHeading = Inside(*hero).heading = 2048;
  Inside(hero).velocity[0] = Inside(hero).velocity[1] = 0;
  boss->OnGrabbedByHero();
  // What the hero's own grab does next.
  hero->SetAnimation(+HeroAnim::GRAB_ENEMY, 17);
  hero->SetState(PlayerState::GRAB_ENEMY);
  ASSERT_EQ(boss->bossState, +Boss29State::HERO_THROWN);
  int frames = 0;
  while (Inside(hero).health == kHeroHealth && frames < 10) {
    boss->Update();
    ++frames;
  }
  EXPECT_EQ(boss->Frame(), kBoss29ThrowOffFrame);
  EXPECT_EQ(Inside(hero).health, kHeroHealth - 30);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(hero).velocity[0], 0);
  EXPECT_EQ(Inside(hero).velocity[1], -39936);
  // Thrown once a hold.
  FramesInState(boss);
  EXPECT_EQ(Inside(hero).health, kHeroHealth - 30);
  EXPECT_EQ(boss->bossState, +Boss29State::DECIDE);
  // The hero stands where he was, 150 before it.
  PlaceHero(0, 850);
  hero->SetState(PlayerState::STAND);
  EXPECT_EQ(FramesInState(boss), kBoss29WaitCloseFrames);
  EXPECT_EQ(boss->bossState, +Boss29State::WIND_UP);
}

// Its held state (25, which no hold of the hero's leads to any more: a hold
// from above is a hold as any other): it dies, its event runs once.
TEST_F(Boss29Test, HeldItDies) {
  CActorBossT29* boss = MakeBoss(true, 0, 3500);
  Inside(*boss).scriptIndex = 42;
  Put(boss, Boss29State::HELD, +Boss29Anim::HELD);
  for (int i = 0; i < 40; ++i) boss->Update();
  EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(boss).health, 0);
  EXPECT_EQ(world.kills, 1);
  EXPECT_EQ(world.scripts, (std::vector<human_test::HumanWorld::ScriptCall>{{42, 0, 0}}));
  EXPECT_EQ(boss->ScriptIndex(), -1);
  EXPECT_EQ(Inside(boss).attachmentBones[2], -1);
}

// The weapon flies out to the hero and back; it hurts him once a throw.
TEST_F(Boss29Test, TheWeaponHurtsOnceAThrow) {
  CActorBossT29* boss = MakeBoss(true, 0, 700);
  hero->SetState(PlayerState::STAND);
  boss->guardableThrow = 0;
  const int32_t target[3] = {0, 700, 0};
  boss->LaunchWeapon(boss->weapon, 100, 100, target, 30);
  int hits = 0;
  int frames = 0;
  int32_t last = Inside(hero).health;
  while (boss->weapon.inFlight != 0 && frames < 200) {
    boss->UpdateThrownWeapon();
    if (Inside(hero).health != last) ++hits;
    last = Inside(hero).health;
    ++frames;
  }
  EXPECT_EQ(boss->weapon.inFlight, 0);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(Inside(hero).health, 70);
  EXPECT_EQ(boss->weaponHitDone, 1);
  EXPECT_EQ(boss->weaponReturning, 0);
  EXPECT_EQ(Inside(boss).attachmentBones[3], 1);
}

// A guardable throw is stopped by a guard turned toward the boss (more than
// 1920); the other throw is not.
TEST_F(Boss29Test, AGuardStopsOnlyTheGuardableThrow) {
  const struct {
    int32_t guardable;
    int32_t turn;
    int32_t health;
  } cases[] = {{1, 2048, 100}, {1, 1921, 100}, {1, 1920, 70}, {0, 2048, 70}};
  for (const auto& c : cases) {
    CActorBossT29* boss = MakeBoss(true, 0, 700);
    Inside(hero).health = kHeroHealth;
    hero->SetState(PlayerState::GUARD_IDLE);
    Inside(hero).bodyHeading = (boss->Heading() + c.turn) & 4095;
    boss->guardableThrow = c.guardable;
    boss->weaponHitDone = 0;
    const int32_t target[3] = {0, 700, c.guardable != 0 ? 100 : 0};
    boss->LaunchWeapon(boss->weapon, 100, 100, target, 30);
    for (int i = 0; i < 200 && boss->weapon.inFlight != 0; ++i) boss->UpdateThrownWeapon();
    EXPECT_EQ(Inside(hero).health, c.health) << c.guardable << " " << c.turn;
  }
}

// Far (356 or more) but in range: 8 of 11 draws throw; the others run.
TEST_F(Boss29Test, FromFarItThrowsOrRuns) {
  const struct {
    int32_t draw;
    Boss29State after;
    int32_t anim;
  } cases[] = {{0, Boss29State::THROW, 21},
               {7, Boss29State::THROW, 21},
               {8, Boss29State::RUN, 1},
               {10, Boss29State::RUN, 1}};
  for (const auto& c : cases) {
    CActorBossT29* boss = MakeBoss(true, 0, 600);  // 400 away
    Put(boss, Boss29State::DECIDE, 0);
    boss->bossTimer = 1;
    world.forced = {c.draw, 1};
    boss->Update();
    EXPECT_EQ(boss->heroDistance, 400);
    EXPECT_EQ(boss->bossState, +c.after) << c.draw;
    EXPECT_EQ(AnimOf(boss), c.anim) << c.draw;
  }
}

// Close (below 356): it winds up and strikes, once the hero has stood close
// before it for 22 frames (its deciding wait of 6 is over long before); a
// step out of its reach starts the count again.
TEST_F(Boss29Test, CloseItWindsUpAndStrikes) {
  CActorBossT29* boss = MakeBoss(true, 0, 850);
  boss->Update();
  EXPECT_EQ(boss->bossState, +Boss29State::DECIDE);
  EXPECT_EQ(boss->bossTimer, 6);  // armed and close
  // 1 frame on guard and 21 deciding.
  EXPECT_EQ(FramesInState(boss), kBoss29WaitCloseFrames - 1);
  EXPECT_EQ(boss->bossState, +Boss29State::WIND_UP);
  EXPECT_EQ(AnimOf(boss), +Boss29Anim::WIND_UP);
  FramesInState(boss);
  EXPECT_EQ(boss->bossState, +Boss29State::STRIKE);
  EXPECT_EQ(AnimOf(boss), +Boss29Anim::STRIKE);
  // After its strike it decides again, and waits the whole count anew.
  FramesInState(boss);
  ASSERT_EQ(boss->bossState, +Boss29State::DECIDE);
  for (int i = 0; i < 3; ++i) boss->Update();
  // Out of reach (300 off: neither near nor in its band) for a frame.
  PlaceHero(0, 700);
  boss->Update();
  EXPECT_EQ(boss->closeFrames, 0);
  PlaceHero(0, 850);
  EXPECT_EQ(FramesInState(boss), kBoss29WaitCloseFrames);
  EXPECT_EQ(boss->bossState, +Boss29State::WIND_UP);
}

// The whole throw, driven by its own updates alone from the one that decides
// to throw (update 0), 400 from the hero at (0, 600), its heading 0. The
// animation moves 930 a frame: frame 9 (9216 to 10239) begins at update 10,
// which launches the weapon from 100 ahead and 100 up, (0, 900, 100); the
// throw of 12 key frames ends at update 13 (12090 past 11264), the wait
// begins. The weapon moves 30 a frame from update 11: the guardable throw's
// target (0, 600, 100) lies 300 off, ten moves and the arrival at update 21,
// then as many back, home at update 32; the low throw's (0, 600, 0) lies 316
// off, each move 28 along y and 9 or 10 down (30 x delta / d, toward zero),
// so eleven moves (the last from 21 off puts it there), the arrival at 22,
// home at 34. A throw of 10 key frames ends (9300 past 9216) before frame 9
// ever shows: nothing flies, and the wait ends on the next update.
struct ThrowCase {
  int32_t draw;     // of 0..2: 0 a throw the guard can stop
  uint16_t frames;  // key frames of the throw
  int launched;     // the update that launches the weapon, 0 for none
  int waits;        // the update that starts the wait for it
  int home;         // the update that has it back and the boss on guard
  int32_t heroHealth;
};

class Boss29ThrowTest : public Boss29Test, public ::testing::WithParamInterface<ThrowCase> {
 protected:
  Boss29ThrowTest() { throwFrames = GetParam().frames; }
};

TEST_P(Boss29ThrowTest, TheWeaponComesBackAndTheThrowEnds) {
  const ThrowCase& c = GetParam();
  CActorBossT29* boss = MakeBoss(true, 0, 600);
  hero->SetState(PlayerState::STAND);
  Put(boss, Boss29State::DECIDE, 0);
  boss->bossTimer = 1;
  world.forced = {0, c.draw};
  boss->Update();
  ASSERT_EQ(boss->bossState, +Boss29State::THROW);
  ASSERT_EQ(AnimOf(boss), c.draw == 0 ? 20 : 21);
  int launched = 0, waits = 0, home = 0;
  // A bound well past the longest throw: a boss stuck in it fails here.
  for (int update = 1; update <= 200 && home == 0; ++update) {
    const int32_t before = boss->bossState;
    boss->Update();
    if (launched == 0 && boss->weapon.inFlight != 0) launched = update;
    if (before == +Boss29State::THROW && boss->bossState != before) {
      waits = update;
      EXPECT_EQ(boss->bossState, +Boss29State::WAIT_WEAPON);
      EXPECT_EQ(AnimOf(boss), c.draw == 0 ? 26 : 27);
    }
    if (before == +Boss29State::WAIT_WEAPON && boss->bossState != before) home = update;
  }
  EXPECT_EQ(launched, c.launched);
  EXPECT_EQ(waits, c.waits);
  EXPECT_EQ(home, c.home);
  EXPECT_EQ(boss->bossState, +Boss29State::GUARD);
  EXPECT_EQ(AnimOf(boss), +Boss29Anim::IDLE);
  EXPECT_EQ(boss->weapon.inFlight, 0);
  EXPECT_EQ(boss->weaponReturning, 0);
  // Back in its hand, and the hero hurt once (standing, no guard).
  EXPECT_EQ(Inside(boss).attachmentBones[3], 1);
  EXPECT_EQ(Inside(hero).health, c.heroHealth);
}

INSTANTIATE_TEST_SUITE_P(Throws, Boss29ThrowTest,
                         ::testing::Values(ThrowCase{0, 12, 10, 13, 32, 70}, ThrowCase{1, 12, 10, 13, 34, 70},
                                           ThrowCase{1, 10, 0, 10, 11, 100}));

}  // namespace
