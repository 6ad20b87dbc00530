// The boss of record type 38: its modes, the segment it walks, the throw and
// the object that lies where it fell, the strike and the guard, the stun
// that a blow from the front cuts short and that grows after two of them,
// the wrestle, the trap that hands control to the Lady and back, and its
// defeat.
#include "actors/enemies/bosses/boss38.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/enemies/bosses/boss_makers.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/alloc.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/bosses/boss_frames.h"
#include "tests/actors/enemies/bosses/boss_world.h"
#include "tests/support/character_test_access.h"

namespace {

using boss_test::AnimOf;

constexpr int32_t kBoss38HeroHealth = 200;
constexpr int32_t kLadyHealth = 100;

// The boss world with the Lady beside the hero: control switches between
// them, and the trap, the prompt, the bar, the camera and the attack button
// are recorded or set by the test. Its model's throw (3) has 12 frames and
// its strikes (9, 10) 14, so that their frames 7 and 10 come before the end.
class Boss38World : public boss_test::BossWorld {
 public:
  bool LoadModel() {
    tools::CharacterModelSpec spec;
    spec.frameCounts.assign(460, 10);
    spec.frameCounts[3] = 12;
    spec.frameCounts[9] = 14;
    spec.frameCounts[10] = 14;
    TestDataFolder folder;
    model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
    return model != nullptr;
  }
  CActorLady* Companion() override { return lady; }
  void SwitchCharacter(int) override {
    ++switches;
    controlled = controlled == lady ? nullptr : lady;
  }
  bool ActionPressed(int32_t action) override { return action == pressed; }
  bool BossInReach() override { return inReach; }
  void ClearBossInReach() override { inReach = false; }
  void ClearPrompt() override { prompt.clear(); }
  void SetBossBarHolder(CGameObject* boss) override { bar = boss; }
  CGameObject* BossBarHolder() override { return bar; }
  void ShakeCamera(int32_t amplitude, int32_t sustain) override { shakes.push_back({amplitude, sustain}); }

  CActorLady* lady = nullptr;
  int32_t switches = 0;
  int32_t pressed = -1;
  bool inReach = false;
  CGameObject* bar = nullptr;
  std::vector<std::vector<int32_t>> shakes;
};

class Boss38Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.LoadModel());
    hero = world.player;
    Inside(*hero).anim = CreateAnimInstance(world.model);
    ASSERT_NE(hero->Anim(), nullptr);
    ASSERT_EQ(hero->AllocAttachments(kHeroAttachmentSlots), 0);
    hero->DrawWeapon();
    Inside(hero).health = Inside(hero).maxHealth = kBoss38HeroHealth;
    Inside(lady).anim = CreateAnimInstance(world.model);
    ASSERT_NE(lady.Anim(), nullptr);
    lady.SetMaxHealth(kLadyHealth);
    lady.SetHealth(kLadyHealth);
    Inside(lady).x = 3000;
    Inside(lady).y = 3000;
    world.lady = &lady;
  }
  void TearDown() override {
    FreeAnimInstance(hero->Anim());
    Inside(*hero).anim = nullptr;
    FreeAnimInstance(lady.Anim());
    Inside(lady).anim = nullptr;
    world.FreeModel();
  }

  // The boss at the origin facing -y in the mode, its thrown object an
  // object in slot 3 at bone 1; the hero at (hx, hy) facing the boss.
  CActorBoss4* MakeBoss(int32_t mode, int32_t hx = 0, int32_t hy = -400) {
    PlaceHero(hx, hy);
    Inside(*hero).heading = Inside(hero).bodyHeading = Inside(hero).desiredHeading = 2048;
    CActorBoss4* boss = world.AddBoss<CActorBoss4>(0, 0, 0, ENEMY_KIND_BOSS_38);
    Inside(boss).bossParam = mode;
    Inside(boss).health = Inside(boss).maxHealth = 80;
    EXPECT_EQ(boss->ResetAttachments(), 0);
    Inside(boss).attachments[3] = GameNew<CGameObject>(&world);
    Inside(boss).attachmentBones[3] = 1;
    EXPECT_EQ(boss->Init(), 0);
    return boss;
  }
  void PlaceHero(int32_t hx, int32_t hy) {
    Inside(*hero).x = hx;
    Inside(*hero).y = hy;
    Inside(hero).physPos[0] = Inside(hero).framePos[0] = LevelToFixed(hx);
    Inside(hero).physPos[1] = Inside(hero).framePos[1] = LevelToFixed(hy);
  }
  void Put(CActorBoss4* boss, Boss38Anim animation) {
    boss->SetAnimation(+animation, 17);
    boss->bossState = +animation;
  }
  // Updates until the animation changes (at most limit): the count.
  int Frames(CActorBoss4* boss, int limit = 400) {
    const int32_t from = AnimOf(boss);
    int n = 0;
    while (AnimOf(boss) == from && n < limit) {
      boss->Update();
      ++n;
    }
    return n;
  }
  // The boss's stun after a strike: animation 13, its first frame to come.
  void Stun(CActorBoss4* boss) {
    Put(boss, Boss38Anim::STAGGER);
    Frames(boss);
    ASSERT_EQ(AnimOf(boss), +Boss38Anim::STUNNED);
  }
  // Updates until, its hesitation over, it begins a blow (at most limit).
  void UntilItBegins(CActorBoss4* boss, int limit = 200) {
    for (int n = 0; n < limit && AnimOf(boss) == +Boss38Anim::IDLE; ++n) boss->Update();
  }
  // Updates until it leaves play (at most limit).
  void UntilGone(CActorBoss4* boss, int limit = 400) {
    for (int n = 0; n < limit && (boss->Flags() & kObjectActive) != 0; ++n) boss->Update();
  }

  Boss38World world;
  CActorPlayer* hero = nullptr;
  CActorLady lady{&world};
};

// --- set-up, modes and the segment ---------------------------------------------------------

TEST_F(Boss38Test, InitSetsItUp) {
  CActorBoss4* boss = MakeBoss(1);
  EXPECT_EQ(Inside(boss).actorScale, 64);
  EXPECT_EQ(AnimOf(boss), 0);
  EXPECT_EQ(boss->leashRadius, 9999);
  EXPECT_EQ(boss->rangeMin, 600);
  EXPECT_EQ(boss->rangeNear, 600);
  EXPECT_EQ(boss->pushRadius, 300);
  EXPECT_EQ(boss->rangeMax, 900);
}

TEST_F(Boss38Test, TheMakerTableMakesItForRecordType38) {
  BossMaker make = BossMakerFor(38);
  ASSERT_NE(make, nullptr);
  CActorBoss* boss = make(&world);
  ASSERT_NE(boss, nullptr);
  EXPECT_NE(dynamic_cast<CActorBoss4*>(boss), nullptr);
  GameDelete(boss);
}

TEST_F(Boss38Test, AnInertBossDoesNothingAtAll) {
  CActorBoss4* boss = MakeBoss(0);
  boss->Anim()->time = 3 * 1024;
  world.inReach = true;
  for (int i = 0; i < 20; ++i) boss->Update();
  EXPECT_EQ(boss->Anim()->time, 3 * 1024);
  EXPECT_EQ(boss->firstUpdate, 1);
  EXPECT_EQ(world.bar, nullptr);
  EXPECT_TRUE(world.inReach);
}

// Only the giant that fights (mode 1) takes the camera as it sees the hero;
// one that walks its segment (modes 2 and 3) or stands inert (0) never does.
TEST_F(Boss38Test, OnlyTheFightingGiantTakesTheCamera) {
  for (const int32_t mode : {0, 1, 2, 3}) {
    world.subject = nullptr;
    CActorBoss4* boss = MakeBoss(mode);
    for (int i = 0; i < 3; ++i) boss->Update();
    EXPECT_EQ(world.subject, mode == 1 ? boss : nullptr) << mode;
  }
}

// The segment's ends on the facing axis; swapped only when the boss lies
// strictly between them with the first the larger.
TEST_F(Boss38Test, TheSegmentOnTheFacingAxis) {
  const struct {
    int32_t heading;
    int32_t first, second;  // the markers' coordinate on the axis
    int32_t low, high;
    uint8_t positive;
  } cases[] = {
      {0, -800, 500, -800, 500, 0},  {0, 500, -800, -800, 500, 0},    {0, 500, 300, 500, 300, 0},
      {0, 0, -300, 0, -300, 0},      {1024, 700, -200, -200, 700, 1}, {2048, -50, 60, -50, 60, 1},
      {3072, 900, 100, 900, 100, 0},
  };
  for (const auto& c : cases) {
    CActorBoss4* boss = MakeBoss(2, 0, 5000);  // out of sight
    Inside(*boss).heading = c.heading;
    const bool onX = c.heading == 1024 || c.heading == 3072;
    const int32_t a[3] = {onX ? c.first : 77, onX ? 77 : c.first, 0};
    const int32_t b[3] = {onX ? c.second : 88, onX ? 88 : c.second, 0};
    boss->SetSegmentPoint(0, a);
    boss->SetSegmentPoint(1, b);
    boss->Update();
    EXPECT_EQ(boss->segmentLow, c.low) << c.heading << " " << c.first;
    EXPECT_EQ(boss->segmentHigh, c.high) << c.heading << " " << c.first;
    EXPECT_EQ(boss->axisPositive, c.positive) << c.heading;
    EXPECT_EQ(boss->axisCoord, 0);
    // Later frames refresh only the coordinate.
    Inside(*boss).x = Inside(*boss).y = 40;
    boss->Update();
    EXPECT_EQ(boss->axisCoord, 40);
    EXPECT_EQ(boss->segmentLow, c.low);
  }
}

// Facing -y it walks toward the lower end and stops there, for good; past
// the upper end it walks on; it never turns toward the hero behind it.
TEST_F(Boss38Test, TheWalkStopsAtTheEndItFaces) {
  for (int32_t mode : {2, 3}) {
    CActorBoss4* boss = MakeBoss(mode, 0, 600);  // the hero behind it
    const int32_t low[3] = {0, -100, 0}, high[3] = {0, 500, 0};
    boss->SetSegmentPoint(0, low);
    boss->SetSegmentPoint(1, high);
    boss->Update();
    EXPECT_EQ(AnimOf(boss), +Boss38Anim::WALK) << mode;
    Inside(*boss).y = 700;  // beyond the upper end, but facing away from it
    boss->Update();
    EXPECT_EQ(AnimOf(boss), +Boss38Anim::WALK) << mode;
    Inside(*boss).y = -99;
    boss->Update();
    EXPECT_EQ(AnimOf(boss), +Boss38Anim::WALK) << mode;
    Inside(*boss).y = -100;
    boss->Update();
    EXPECT_EQ(Inside(boss).bossParam, 0) << mode;
    EXPECT_EQ(AnimOf(boss), +Boss38Anim::IDLE) << mode;
    EXPECT_EQ(boss->Heading(), 0) << mode;
    const int32_t time = boss->Anim()->time;
    boss->Update();
    EXPECT_EQ(boss->Anim()->time, time);
  }
}

// --- the choice of attack ----------------------------------------------------------------------

TEST_F(Boss38Test, FromIdleItThrowsAtAFarHeroAndStrikesANearOne) {
  const struct {
    int32_t distance;
    int32_t frontHits;
    bool ladyControlled;
    int32_t animation;
  } cases[] = {
      {900, 0, false, 3},  {610, 0, false, 3}, {599, 0, false, 9}, {200, 1, false, 9},
      {200, 2, false, 10}, {950, 0, false, 0}, {200, 0, true, 3},
  };
  for (const auto& c : cases) {
    world.controlled = nullptr;
    world.bar = nullptr;
    CActorBoss4* boss = MakeBoss(1, 0, -c.distance);
    boss->frontHits = c.frontHits;
    if (c.ladyControlled) world.controlled = &lady;
    // Every draw 0: it begins once it has stood its 12 frames.
    world.forced.assign(12, 0);
    for (int frame = 1; frame < 12; ++frame) boss->Update();
    EXPECT_EQ(AnimOf(boss), 0) << c.distance;
    boss->Update();
    EXPECT_EQ(AnimOf(boss), c.animation) << c.distance;
    EXPECT_EQ(world.bar, boss) << c.distance;
    EXPECT_EQ(boss->pushRadius, c.ladyControlled ? -1 : 300) << c.distance;
    if (c.animation == 3) {
      EXPECT_EQ(boss->thrown.target[0], 0);
      EXPECT_EQ(boss->thrown.target[1], -c.distance);
      EXPECT_EQ(boss->thrown.target[2], hero->Z() + 90);
      EXPECT_EQ(boss->thrown.speed, 200);
    }
  }
}

// With the hero in reach it stands at least 12 frames, then begins on the
// first frame whose draw (0 to 11, one every frame of its fight, in reach
// or not) is 0.
TEST_F(Boss38Test, ItHesitatesADrawnWhileBeforeEachBlow) {
  CActorBoss4* boss = MakeBoss(1, 0, -5000);
  world.draws.clear();
  for (int frame = 0; frame < 3; ++frame) boss->Update();
  ASSERT_EQ(world.draws.size(), 3u);
  for (const auto& draw : world.draws) {
    EXPECT_EQ(draw.low, 0);
    EXPECT_EQ(draw.high, 11);
  }
  const struct {
    std::vector<int32_t> draws;
    int begins;  // the update that starts the strike
  } cases[] = {
      {std::vector<int32_t>(12, 0), 12},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5, 0}, 14},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 20},
  };
  for (const auto& c : cases) {
    CActorBoss4* near = MakeBoss(1, 0, -400);
    world.forced.assign(c.draws.begin(), c.draws.end());
    int frame = 0;
    while (AnimOf(near) == +Boss38Anim::IDLE && frame < 40) {
      near->Update();
      ++frame;
    }
    EXPECT_EQ(frame, c.begins);
    EXPECT_EQ(AnimOf(near), +Boss38Anim::STRIKE);
  }
}

// --- the thrown object --------------------------------------------------------------------------

// It leaves at frame 7 from 170 ahead and 500 up, flies 200 a frame and,
// missing, lies on its target and still hurts the hero who walks into it.
TEST_F(Boss38Test, TheThrownObjectLiesWhereItFellAndHurtsLater) {
  CActorBoss4* boss = MakeBoss(1, 0, -800);
  UntilItBegins(boss);
  ASSERT_EQ(AnimOf(boss), +Boss38Anim::THROW);
  while (boss->thrown.inFlight == 0 && AnimOf(boss) == 3) boss->Update();
  ASSERT_EQ(boss->thrown.inFlight, 1);
  EXPECT_EQ(boss->Anim()->time >> 10, 7);
  CGameObject* object = Inside(boss).attachments[3];
  EXPECT_EQ(boss->thrown.object, object);
  EXPECT_EQ(object->X(), 0);
  EXPECT_EQ(object->Y(), -170);
  EXPECT_EQ(object->Z(), 500);
  PlaceHero(2000, 0);  // he steps aside
  boss->Update();
  // (0, -630, -410) to go, 751 long: 200 of it flown.
  EXPECT_EQ(object->Y(), -170 - 167);
  EXPECT_EQ(object->Z(), 500 - 109);
  for (int i = 0; i < 10; ++i) boss->Update();
  EXPECT_EQ(object->X(), 0);
  EXPECT_EQ(object->Y(), -800);
  EXPECT_EQ(object->Z(), 90);
  EXPECT_EQ(boss->thrown.inFlight, 1);
  EXPECT_EQ(Inside(hero).health, kBoss38HeroHealth);
  PlaceHero(0, -800);
  boss->Update();
  EXPECT_EQ(Inside(hero).health, kBoss38HeroHealth - 15);
  EXPECT_EQ(boss->thrown.inFlight, 0);
}

// The object that reaches the hero hurts him unless he attacks or guards
// turned toward the boss; either way the flight ends.
TEST_F(Boss38Test, TheThrownObjectAndTheGuard) {
  const struct {
    PlayerState state;
    int32_t facing;  // the boss faces 0
    bool hurt;
  } cases[] = {
      {PlayerState::STAND, 2048, true},   {PlayerState::GUARD_IDLE, 2048, false},
      {PlayerState::ATTACK, 2048, false}, {PlayerState::GUARD_IDLE, 1920, true},
      {PlayerState::ATTACK, 1921, false}, {PlayerState::ATTACK, 0, true},
  };
  for (const auto& c : cases) {
    Inside(hero).health = kBoss38HeroHealth;
    CActorBoss4* boss = MakeBoss(1, 5000, 5000);
    const int32_t target[3] = {0, -800, 90};
    boss->LaunchWeapon(boss->thrown, 170, 500, target, 200);
    PlaceHero(0, -800);
    Inside(hero).bodyHeading = c.facing;
    Inside(hero).state = +c.state;
    for (int i = 0; i < 12 && boss->thrown.inFlight != 0; ++i) boss->UpdateThrownObject();
    EXPECT_EQ(boss->thrown.inFlight, 0) << c.facing;
    EXPECT_EQ(Inside(hero).health, c.hurt ? kBoss38HeroHealth - 15 : kBoss38HeroHealth)
        << +c.state << " " << c.facing;
  }
}

TEST_F(Boss38Test, TheThrownObjectThatHitsTheLadyHandsControlBack) {
  CActorBoss4* boss = MakeBoss(1, 5000, 5000);
  world.controlled = &lady;
  boss->ladyMode = 1;
  Inside(lady).x = 0;
  Inside(lady).y = -800;
  const int32_t target[3] = {0, -800, 90};
  boss->LaunchWeapon(boss->thrown, 170, 500, target, 200);
  for (int i = 0; i < 12 && boss->thrown.inFlight != 0; ++i) boss->UpdateThrownObject();
  EXPECT_EQ(boss->thrown.inFlight, 0);
  EXPECT_EQ(Inside(lady).health, kLadyHealth - 15);
  EXPECT_EQ(boss->ladyMode, 0);
  EXPECT_EQ(world.switches, 1);
  EXPECT_EQ(world.ControlledCharacter(), hero);
  EXPECT_EQ(Inside(lady).state, +LadyState::LEVITATE);
}

// --- the strike ----------------------------------------------------------------------------------

// At frame 10 the camera shakes and the point 490 ahead and 50 up strikes
// whoever's cylinder (margin 160) holds it: 40 off, unless the hero guards
// turned toward the boss.
TEST_F(Boss38Test, TheStrikeAndTheGuard) {
  const struct {
    int32_t hy;
    PlayerState state;
    int32_t facing;
    bool hurt;
  } cases[] = {
      {-490, PlayerState::STAND, 2048, true},      {-490, PlayerState::GUARD_IDLE, 2048, false},
      {-490, PlayerState::GUARD_IDLE, 1920, true}, {-690, PlayerState::STAND, 2048, true},
      {-691, PlayerState::STAND, 2048, false},     {-289, PlayerState::STAND, 2048, false},
  };
  for (const auto& c : cases) {
    Inside(hero).health = kBoss38HeroHealth;
    world.shakes.clear();
    CActorBoss4* boss = MakeBoss(1, 0, c.hy);
    boss->Update();
    Put(boss, Boss38Anim::STRIKE);
    Inside(hero).bodyHeading = c.facing;
    Inside(hero).state = +c.state;
    int frames = 0;
    while (boss->Anim()->time >> 10 < 10 && frames < 20) {
      boss->Update();
      ++frames;
    }
    EXPECT_EQ(world.shakes, (std::vector<std::vector<int32_t>>{{10, 0}})) << c.hy;
    EXPECT_EQ(Inside(hero).health, c.hurt ? kBoss38HeroHealth - 40 : kBoss38HeroHealth)
        << c.hy << " " << +c.state;
    Frames(boss);
    EXPECT_EQ(AnimOf(boss), +Boss38Anim::STAGGER);
    EXPECT_EQ(world.shakes.size(), 1u);
  }
}

// Frame 10 runs from 10,240 to 11,263. At half the game's pace the
// animation moves 465 an update and frame 10 shows on two updates (10,695
// and 11,160); at 512 an update it shows on two too, the first landing on
// 10,240 exactly. Either way the camera shakes and the hero is struck on the
// first of them only.
TEST_F(Boss38Test, AStrikeFrameThatLastsTwoUpdatesStrikesOnce) {
  for (const int32_t step : {465, 512}) {
    SCOPED_TRACE(step);
    Inside(hero).health = kBoss38HeroHealth;
    CActorBoss4* boss = MakeBoss(1, 0, -490);
    boss->Update();
    Put(boss, Boss38Anim::STRIKE);
    Inside(hero).bodyHeading = 2048;
    Inside(hero).state = +PlayerState::STAND;
    world.shakes.clear();
    SetAnimationStep(step);
    std::vector<int32_t> struckAt;
    int updatesAt10 = 0;
    for (int i = 0; i < 40 && AnimOf(boss) == +Boss38Anim::STRIKE; ++i) {
      const int32_t before = Inside(hero).health;
      boss->Update();
      const int32_t time = boss->Anim()->time;
      if (time >> 10 == 10 && AnimOf(boss) == +Boss38Anim::STRIKE) ++updatesAt10;
      if (Inside(hero).health != before) struckAt.push_back(time);
    }
    SetAnimationSpeed(256);
    EXPECT_EQ(updatesAt10, 2);
    EXPECT_EQ(struckAt, (std::vector<int32_t>{step == 465 ? 10695 : 10240}));
    EXPECT_EQ(Inside(hero).health, kBoss38HeroHealth - 40);
    EXPECT_EQ(world.shakes.size(), 1u);
  }
}

TEST_F(Boss38Test, InLadyModeTheStrikeHitsTheLady) {
  CActorBoss4* boss = MakeBoss(1, 5000, 5000);
  world.controlled = &lady;
  Inside(lady).x = 0;
  Inside(lady).y = -490;
  Put(boss, Boss38Anim::HEAVY_STRIKE);
  for (int n = 0; n < 20 && boss->Anim()->time >> 10 < 10; ++n) boss->Update();
  EXPECT_EQ(Inside(lady).health, kLadyHealth - 40);
  EXPECT_EQ(Inside(hero).health, kBoss38HeroHealth);
}

// --- the stun ----------------------------------------------------------------------------------

TEST_F(Boss38Test, TheStunLasts48FramesAnd96AfterTwoFrontHits) {
  const struct {
    int32_t frontHits;
    int32_t length;
    int32_t hitsAfter;
  } cases[] = {{0, 48, 0}, {1, 48, 1}, {2, 96, 0}, {3, 96, 0}};
  for (const auto& c : cases) {
    CActorBoss4* boss = MakeBoss(1, 0, 5000);
    boss->Update();
    boss->frontHits = c.frontHits;
    Stun(boss);
    EXPECT_EQ(boss->stunLength, c.length);
    EXPECT_EQ(boss->frontHits, c.hitsAfter);
    EXPECT_EQ(boss->bossTimer, 0);
    EXPECT_EQ(Frames(boss), c.length);
    EXPECT_EQ(AnimOf(boss), +Boss38Anim::IDLE);
    EXPECT_TRUE(world.prompt.empty());
  }
}

// The prompt shows over the point 6.2 m above the boss's feet, over its
// head (4 m up) and over the hero standing on its shoulders, where 100
// pixels over its feet put it over him in the larger frames: the world puts
// that point at (270, 160), and the prompt is handed 50 left of it and 25
// below, for the HUD draws an icon 25 above the point it is handed: icon 2,
// or 5 while the hero holds on.
TEST_F(Boss38Test, TheStunPromptAndTheWrestle) {
  CActorBoss4* boss = MakeBoss(1, 0, -400);
  boss->Update();
  Stun(boss);
  boss->Update();
  EXPECT_EQ(world.prompt, (std::vector<int32_t>{220, 185, 256, 2}));
  EXPECT_EQ(world.asked, (std::vector<int32_t>{boss->X(), boss->Y(), boss->Z() + 620}));
  Inside(hero).state = +PlayerState::HOLD_GRAB_POINT;
  boss->Update();
  EXPECT_EQ(world.prompt, (std::vector<int32_t>{220, 185, 256, 5}));
  const int32_t timer = boss->bossTimer;
  world.pressed = GAME_ACTION_ATTACK;
  boss->Update();
  world.pressed = -1;
  EXPECT_EQ(AnimOf(boss), +Boss38Anim::WRESTLE);
  EXPECT_EQ(boss->bossTimer, timer + 1);
  // No trap: back to the stun, its count going on.
  Frames(boss);
  EXPECT_EQ(AnimOf(boss), +Boss38Anim::STUNNED);
  EXPECT_EQ(boss->bossTimer, timer + 1);
}

// At the stun's end a hero on its shoulders, holding them or still seizing
// them, is thrown off; one elsewhere is left alone.
TEST_F(Boss38Test, AtTheStunsEndTheHeroOnTheGrabPointIsThrownOff) {
  const struct {
    PlayerState state;
    bool thrown;
  } cases[] = {
      {PlayerState::HOLD_GRAB_POINT, true},
      {PlayerState::SEIZE_GRAB_POINT, true},
      {PlayerState::STAND, false},
  };
  for (const auto& c : cases) {
    CActorBoss4* boss = MakeBoss(1, 0, -400);
    boss->Update();
    Stun(boss);
    Inside(hero).state = +c.state;
    Inside(hero).bodyHeading = 0;
    Inside(hero).desiredHeading = 1024;
    Inside(hero).velocity[0] = 100;
    Inside(hero).velocity[1] = 200;
    Inside(hero).velocity[2] = 300;
    Inside(hero).physPos[2] = 5000;
    boss->bossTimer = 47;
    boss->Update();
    EXPECT_EQ(AnimOf(boss), +Boss38Anim::IDLE);
    if (!c.thrown) {
      EXPECT_EQ(Inside(hero).state, +c.state);
      EXPECT_EQ(Inside(hero).velocity[1], 200);
      continue;
    }
    // Heading 0 is forward -y: 0.45 m a frame along it, 0.7 m up.
    EXPECT_EQ(Inside(hero).velocity[0], 100);
    EXPECT_EQ(Inside(hero).velocity[1], 200 - 29491);
    EXPECT_EQ(Inside(hero).velocity[2], 300 + 45875);
    EXPECT_EQ(Inside(hero).bodyHeading, 1024);
    EXPECT_EQ(Inside(hero).fallStartZ, 5000);
    EXPECT_EQ(AnimOf(hero), 101);
    EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  }
}

// --- blows ---------------------------------------------------------------------------------------

// Every blow in the fight with the hero under control makes the Lady jump;
// one from the front of the attacking hero in reach ends the stun at once.
TEST_F(Boss38Test, AFrontBlowEndsTheStunAndTheLadyJumps) {
  const struct {
    int32_t facing;  // the boss faces 0
    PlayerState state;
    int32_t frontHits;
    bool stunEnds;
  } cases[] = {
      {2048, PlayerState::ATTACK, 1, true},
      {1921, PlayerState::ATTACK, 1, true},
      {1920, PlayerState::ATTACK, 0, false},
      {2048, PlayerState::STAND, 0, false},
  };
  for (const auto& c : cases) {
    Inside(lady).state = +LadyState::STAND;
    CActorBoss4* boss = MakeBoss(1, 0, -200);
    boss->Update();
    Stun(boss);
    boss->Update();
    Inside(hero).bodyHeading = c.facing;
    Inside(hero).state = +c.state;
    EXPECT_EQ(boss->ReduceHealth(20), 1);
    EXPECT_EQ(Inside(boss).health, 60);
    EXPECT_EQ(Inside(lady).state, +LadyState::LEVITATE) << c.facing;
    EXPECT_EQ(boss->frontHits, c.frontHits) << c.facing;
    boss->Update();
    EXPECT_EQ(AnimOf(boss), c.stunEnds ? +Boss38Anim::IDLE : +Boss38Anim::STUNNED) << c.facing;
  }
}

TEST_F(Boss38Test, TheKillingBlowOfTheAttackingHero) {
  CActorBoss4* boss = MakeBoss(1, 0, -200);
  boss->Update();
  ASSERT_EQ(world.bar, boss);
  Stun(boss);
  Inside(boss).health = 20;
  Inside(hero).state = +PlayerState::ATTACK;
  EXPECT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(AnimOf(boss), +Boss38Anim::DYING);
  EXPECT_EQ(world.bar, nullptr);
  EXPECT_EQ(world.kills, 1);
  EXPECT_EQ(world.sounds, (std::vector<int32_t>{5}));
  EXPECT_EQ(boss->ReduceHealth(20), 0);
  world.prompt = {1, 2, 3, 4};
  boss->Update();
  EXPECT_TRUE(world.prompt.empty());
  UntilGone(boss);
  EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
  EXPECT_EQ(world.kills, 1);
}

// In the fight a blow takes health only while it is open: stunned,
// wrestled, trapped or recovering. Any other time (its reel too) it takes
// none, and on its next frame the hero takes 20 and is thrown back (0.45 m
// a frame backward, 0.7 m up) into a jump.
TEST_F(Boss38Test, ABlowWhileItIsNotOpenIsTurnedAsideAndCountered) {
  const struct {
    Boss38Anim animation;
    bool open;
  } cases[] = {
      {Boss38Anim::IDLE, false},         {Boss38Anim::THROW, false},   {Boss38Anim::STRIKE, false},
      {Boss38Anim::HEAVY_STRIKE, false}, {Boss38Anim::STAGGER, false}, {Boss38Anim::STUNNED, true},
      {Boss38Anim::WRESTLE, true},       {Boss38Anim::TRAPPED, true},  {Boss38Anim::RECOVER, true},
  };
  for (const auto& c : cases) {
    CActorBoss4* boss = MakeBoss(1, 0, -5000);
    Put(boss, c.animation);
    Inside(hero).health = kBoss38HeroHealth;
    Inside(hero).state = +PlayerState::ATTACK;
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = 0;
    for (int32_t& v : Inside(hero).velocity) v = 0;
    EXPECT_EQ(boss->ReduceHealth(20), c.open ? 1 : 0) << +c.animation;
    EXPECT_EQ(Inside(boss).health, c.open ? 60 : 80) << +c.animation;
    EXPECT_EQ(Inside(hero).health, kBoss38HeroHealth) << +c.animation;
    boss->Update();
    if (c.open) {
      EXPECT_EQ(Inside(hero).health, kBoss38HeroHealth) << +c.animation;
      EXPECT_EQ(Inside(hero).state, +PlayerState::ATTACK) << +c.animation;
      continue;
    }
    EXPECT_EQ(Inside(hero).health, kBoss38HeroHealth - 20) << +c.animation;
    // He faces 0, forward -y: thrown back along +y.
    EXPECT_EQ(Inside(hero).velocity[0], 0) << +c.animation;
    EXPECT_EQ(Inside(hero).velocity[1], 29491) << +c.animation;
    EXPECT_EQ(Inside(hero).velocity[2], 45875) << +c.animation;
    EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP) << +c.animation;
  }
}

// Outside the fight, or in Lady mode, a blow only takes health.
TEST_F(Boss38Test, BlowsOutsideTheFightOnlyTakeHealth) {
  for (int32_t mode : {2, 3}) {
    Inside(lady).state = +LadyState::STAND;
    CActorBoss4* boss = MakeBoss(mode, 0, -200);
    Inside(hero).state = +PlayerState::ATTACK;
    EXPECT_EQ(boss->ReduceHealth(20), 1);
    EXPECT_EQ(Inside(boss).health, 60);
    EXPECT_EQ(Inside(lady).state, +LadyState::STAND);
  }
  CActorBoss4* boss = MakeBoss(1, 0, -200);
  boss->ladyMode = 1;
  EXPECT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(Inside(lady).state, +LadyState::STAND);
  EXPECT_EQ(boss->ReduceHealth(0), 0);
}

// Health run out by a blow that is not the killing one of the attacking
// hero still brings it down through its fall.
TEST_F(Boss38Test, EmptiedAnyOtherWayItStillFalls) {
  CActorBoss4* boss = MakeBoss(1, 0, -200);
  boss->Update();
  Stun(boss);
  Inside(boss).health = 10;
  Inside(hero).state = +PlayerState::STAND;
  EXPECT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(AnimOf(boss), +Boss38Anim::DYING);
  EXPECT_EQ(world.kills, 0);
  UntilGone(boss);
  EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
}

// --- the trap and the Lady -----------------------------------------------------------------------

TEST_F(Boss38Test, TheTrapHandsControlToTheLadyAndBack) {
  CActorBoss4* boss = MakeBoss(1, 0, -400);
  boss->Update();
  Stun(boss);
  Inside(hero).state = +PlayerState::HOLD_GRAB_POINT;
  world.pressed = GAME_ACTION_ATTACK;
  boss->Update();
  world.pressed = -1;
  ASSERT_EQ(AnimOf(boss), +Boss38Anim::WRESTLE);
  world.prompt = {1, 2, 3, 4};
  world.inReach = true;
  boss->Update();
  EXPECT_EQ(AnimOf(boss), +Boss38Anim::TRAPPED);
  EXPECT_EQ(boss->ladyMode, 1);
  EXPECT_EQ(world.switches, 1);
  EXPECT_EQ(world.ControlledCharacter(), &lady);
  EXPECT_EQ(Inside(lady).state, +LadyState::LEVITATE);
  EXPECT_TRUE(world.prompt.empty());
  EXPECT_EQ(boss->bossTimer, 0);
  // The fight clears the trap's word every frame.
  EXPECT_FALSE(world.inReach);
  // Trapped for 210 frames; on the 211th it recovers and throws the hero off.
  EXPECT_EQ(Frames(boss), 211);
  EXPECT_EQ(AnimOf(boss), +Boss38Anim::RECOVER);
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  Inside(lady).state = +LadyState::STAND;
  Frames(boss);
  EXPECT_EQ(AnimOf(boss), +Boss38Anim::IDLE);
  EXPECT_EQ(world.switches, 2);
  EXPECT_EQ(world.ControlledCharacter(), hero);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  EXPECT_EQ(AnimOf(hero), 0);
  EXPECT_EQ(Inside(lady).state, +LadyState::LEVITATE);
}

TEST_F(Boss38Test, OutsideTheFightTheRecoveryWalksOn) {
  CActorBoss4* boss = MakeBoss(2, 0, 5000);
  Put(boss, Boss38Anim::RECOVER);
  Frames(boss);
  EXPECT_EQ(AnimOf(boss), +Boss38Anim::WALK);
  EXPECT_EQ(world.switches, 0);
}

TEST_F(Boss38Test, DyingInLadyModeHandsControlBack) {
  CActorBoss4* boss = MakeBoss(1, 5000, 5000);
  world.controlled = &lady;
  Put(boss, Boss38Anim::DYING);
  UntilGone(boss);
  EXPECT_EQ(world.switches, 1);
  EXPECT_EQ(world.ControlledCharacter(), hero);
  EXPECT_EQ(Inside(lady).state, +LadyState::LEVITATE);
  EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
}

}  // namespace
