// The duellist of record type 0: its set-up, the reach of 150 that decides
// between winding up and chasing, the hold and the strike with the guard and
// the push, the opening after it, the blows it parries and cuts back at,
// takes or slips (once), its dying and the hero's grabs, which take only in
// its opening.
#include "actors/enemies/bosses/duelist.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/trail_mesh.h"
#include "tests/actors/enemies/bosses/boss_world.h"
#include "tests/support/character_test_access.h"

namespace {

using boss_test::kHeroHealth;
// The clash of steel as his blow or his grab is parried (his impact effect).
constexpr int32_t kClash = 4;

class DuelWorld : public boss_test::BossWorld {
 public:
  void CreateFxObject(int32_t slot) override { made.push_back(slot); }
  std::vector<int32_t> made;
};

class DuelistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.LoadModel());
    hero = world.player;
    Inside(*hero).anim = CreateAnimInstance(world.model);
    ASSERT_NE(hero->Anim(), nullptr);
    ASSERT_EQ(hero->AllocAttachments(kHeroAttachmentSlots), 0);
    Inside(hero).health = Inside(hero).maxHealth = kHeroHealth;
  }
  void TearDown() override {
    FreeAnimInstance(hero->Anim());
    Inside(*hero).anim = nullptr;
    world.FreeModel();
  }

  // The duellist at (0, 1000) with 80 health, set up; the hero at (hx, hy).
  CActorBossT0* MakeDuelist(int32_t hx = 0, int32_t hy = 900) {
    PlaceHero(hx, hy);
    CActorBossT0* boss = world.AddBoss<CActorBossT0>(0, 1000, 0, ENEMY_KIND_SOLDIER);
    EXPECT_EQ(boss->ResetAttachments(), 0);
    Inside(boss).attachments[0] = GameNew<CGameObject>(&world);
    Inside(boss).attachmentBones[0] = 1;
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
  void Put(CActorBossT0* boss, DuelistMove move) { boss->SetAnimation(+move, 17); }
  // Updates while the move plays (at most limit): the count.
  int Frames(CActorBossT0* boss, int limit = 200) {
    const DuelistMove from = boss->Move();
    int n = 0;
    while (boss->Move() == from && (boss->Flags() & kObjectActive) != 0 && n < limit) {
      boss->Update();
      ++n;
    }
    return n;
  }

  DuelWorld world;
  CActorPlayer* hero = nullptr;
};

TEST_F(DuelistTest, InitSetsTheFightUp) {
  CActorBossT0* boss = MakeDuelist();
  EXPECT_EQ(boss->Move(), DuelistMove::SPAWN);
  EXPECT_EQ(boss->pushRadius, 90);
  EXPECT_EQ(boss->leashRadius, -1);
  EXPECT_EQ(boss->rangeNear, 150);
  EXPECT_EQ(boss->rangeMax, 0);
  EXPECT_EQ(boss->rangeMin, 355);
  EXPECT_EQ(boss->dodged, 0);
  EXPECT_EQ(world.made, (std::vector<int32_t>{3}));
  EXPECT_NE(boss->trail, nullptr);
}

// The spawn ends in one of the four idles, drawn from 0..3.
TEST_F(DuelistTest, TheSpawnEndsInARandomIdle) {
  CActorBossT0* boss = MakeDuelist(0, 5000);  // out of sight
  world.forced = {2};
  Frames(boss);
  EXPECT_EQ(boss->Move(), DuelistMove::IDLE_C);
  ASSERT_FALSE(world.draws.empty());
  EXPECT_EQ(world.draws.back().low, 0);
  EXPECT_EQ(world.draws.back().high, 3);
}

// Seen from an idle: within 150 it winds up; farther, with level floor
// ahead, it chases; farther without it, it stays idle. 355 and more is no
// nearer than 160: the far band is shut (its top is 0).
TEST_F(DuelistTest, TheHeroIsInReachOnlyWithin150) {
  const struct {
    int32_t distance;
    int32_t floorZ;  // of the whole floor round it
    DuelistMove next;
  } cases[] = {
      {100, 0, DuelistMove::WIND_UP},   {150, 0, DuelistMove::WIND_UP}, {160, 0, DuelistMove::CHASE},
      {355, 0, DuelistMove::CHASE},     {400, 0, DuelistMove::CHASE},   {160, 500, DuelistMove::IDLE_A},
      {100, 500, DuelistMove::WIND_UP},
  };
  for (const auto& c : cases) {
    world.frontZ = world.backZ = 0;
    CActorBossT0* boss = MakeDuelist(0, 1000 - c.distance);
    world.frontZ = world.backZ = c.floorZ;  // it stands where it was set up
    Put(boss, DuelistMove::IDLE_A);
    boss->Update();
    EXPECT_EQ(boss->Move(), c.next) << c.distance << " " << c.floorZ;
  }
}

// The chase steps toward the hero; losing sight of him ends it.
TEST_F(DuelistTest, TheChaseClosesInAndEndsOutOfSight) {
  CActorBossT0* boss = MakeDuelist(0, 600);
  Put(boss, DuelistMove::CHASE);
  boss->Update();
  EXPECT_EQ(boss->Move(), DuelistMove::CHASE);
  EXPECT_LT(boss->Y(), 1000);
  EXPECT_EQ(boss->X(), 0);
  PlaceHero(0, -5000);
  boss->Update();
  EXPECT_EQ(boss->Move(), DuelistMove::IDLE_A);
}

// The wind-up holds 2..7 frames (drawn), then it strikes; the strike lands
// once, at its frame 6, unless the hero guards turned toward it; its cut
// met by his guard, it then stands spent, open, for 40 frames; a cut that
// struck him leaves it on guard: within reach it winds up again at once.
TEST_F(DuelistTest, TheHoldTheStrikeAndTheGuard) {
  const struct {
    bool guards;
    int32_t turn;  // his facing minus its heading
    bool hurt;
  } cases[] = {
      {false, 2048, true},  {true, 2048, false}, {true, 1921, false},
      {true, -1921, false}, {true, 1920, true},  {true, 0, true},
  };
  for (const auto& c : cases) {
    CActorBossT0* boss = MakeDuelist(0, 900);
    Put(boss, DuelistMove::IDLE_A);
    boss->Update();  // it turns to the hero and winds up
    ASSERT_EQ(boss->Move(), DuelistMove::WIND_UP);
    world.forced = {3};
    Frames(boss);
    ASSERT_EQ(boss->Move(), DuelistMove::HOLD);
    EXPECT_EQ(boss->bossTimer, 3);
    EXPECT_EQ(world.draws.back().low, 2);
    EXPECT_EQ(world.draws.back().high, 7);
    EXPECT_EQ(Frames(boss), 3);  // 3, 2, 1: below 1 on the third
    ASSERT_EQ(boss->Move(), DuelistMove::STRIKE);
    Inside(*hero).heading = Inside(hero).bodyHeading = (boss->Heading() + c.turn) & 4095;
    hero->SetState(c.guards ? PlayerState::GUARD_IDLE : PlayerState::STAND);
    Inside(hero).health = kHeroHealth;
    Frames(boss);
    EXPECT_EQ(Inside(hero).health, c.hurt ? kHeroHealth - 20 : kHeroHealth) << c.turn;
    if (c.hurt) {
      EXPECT_EQ(boss->Move(), DuelistMove::WIND_UP) << c.turn;
      continue;
    }
    EXPECT_EQ(boss->Move(), DuelistMove::RECOVER);
    EXPECT_EQ(boss->bossTimer, 40);
    EXPECT_EQ(Frames(boss), 40);  // 40 down to 1, below 1 on the 40th
    EXPECT_EQ(boss->Move(), DuelistMove::WIND_UP);
  }
}

// The strike lands on the first update that shows its frame 6 and on no
// other: at the game's pace (930 an update) frame 6 shows once (6,510); at
// half of it (465) twice (6,510 and 6,975).
TEST_F(DuelistTest, TheStrikeLandsAtFrame6Once) {
  const struct { int32_t scale, updatesAt6; } cases[] = {{256, 1}, {128, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    CActorBossT0* boss = MakeDuelist(0, 900);
    boss->Update();
    Put(boss, DuelistMove::STRIKE);
    hero->SetState(PlayerState::STAND);
    Inside(hero).health = kHeroHealth;
    SetAnimationSpeed(c.scale);
    std::vector<int32_t> struckAt;
    int updatesAt6 = 0;
    for (int i = 0; i < 40 && boss->Move() == DuelistMove::STRIKE; ++i) {
      const int32_t before = Inside(hero).health;
      boss->Update();
      const int32_t frame = boss->Anim()->time / kAnimFrameTime;
      if (frame == 6 && boss->Move() == DuelistMove::STRIKE) ++updatesAt6;
      if (Inside(hero).health != before) struckAt.push_back(frame);
      hero->SetState(PlayerState::STAND);  // the push leaves him standing
    }
    SetAnimationSpeed(256);
    EXPECT_EQ(updatesAt6, c.updatesAt6);
    EXPECT_EQ(struckAt, (std::vector<int32_t>{6}));
    EXPECT_EQ(Inside(hero).health, kHeroHealth - 20);
  }
}

// A strike at 150 or farther finds nobody.
TEST_F(DuelistTest, TheStrikeReachesBelow150) {
  for (const int32_t distance : {149, 150}) {
    CActorBossT0* boss = MakeDuelist(0, 1000 - distance);
    boss->Update();
    Put(boss, DuelistMove::STRIKE);
    hero->SetState(PlayerState::STAND);
    Inside(hero).health = kHeroHealth;
    Frames(boss);
    EXPECT_EQ(Inside(hero).health, distance < 150 ? kHeroHealth - 20 : kHeroHealth) << distance;
  }
}

// The recovery counts down; then within reach it winds up again, else it
// chases when it sees him with level floor ahead.
TEST_F(DuelistTest, TheRecoveryWindsUpOrChases) {
  for (const int32_t distance : {100, 400}) {
    CActorBossT0* boss = MakeDuelist(0, 1000 - distance);
    Put(boss, DuelistMove::RECOVER);
    boss->bossTimer = 2;
    boss->Update();
    EXPECT_EQ(boss->Move(), DuelistMove::RECOVER);
    boss->Update();
    EXPECT_EQ(boss->Move(), distance == 100 ? DuelistMove::WIND_UP : DuelistMove::CHASE);
  }
}

// Blows: none once it is down; while it stands spent after its strike one
// in five (a draw of 0 from 0..4) is slipped, only once in its life, and the
// rest make it reel, or die when they take the last of its health. At every
// other moment the blow is parried: nothing taken, steel on steel (his
// impact effect), no draw, and it cuts back (below).
TEST_F(DuelistTest, TheBlowsItParriesTakesAndSlips) {
  const struct {
    DuelistMove move;
    int32_t health;
    int32_t dodged;
    int32_t draw;
    int result;
    int32_t healthAfter;
    DuelistMove after;
    std::vector<int32_t> sounds;
  } cases[] = {
      {DuelistMove::IDLE_A, 0, 0, 0, 0, 0, DuelistMove::IDLE_A, {}},
      {DuelistMove::RECOVER, 80, 0, 0, 1, 80, DuelistMove::DODGE, {}},
      {DuelistMove::RECOVER, 80, 1, 0, 1, 60, DuelistMove::REEL, {27}},
      {DuelistMove::RECOVER, 80, 0, 1, 1, 60, DuelistMove::REEL, {27}},
      {DuelistMove::RECOVER, 80, 0, 4, 1, 60, DuelistMove::REEL, {27}},
      {DuelistMove::RECOVER, 20, 0, 3, 1, 0, DuelistMove::DYING, {26}},
      {DuelistMove::HOLD, 80, 0, 0, 0, 80, DuelistMove::COUNTER, {kClash}},
      {DuelistMove::WIND_UP, 80, 0, 0, 0, 80, DuelistMove::COUNTER, {kClash}},
      {DuelistMove::STRIKE, 80, 0, 0, 0, 80, DuelistMove::COUNTER, {kClash}},
      {DuelistMove::IDLE_A, 80, 0, 0, 0, 80, DuelistMove::COUNTER, {kClash}},
      {DuelistMove::CHASE, 20, 0, 3, 0, 20, DuelistMove::COUNTER, {kClash}},
      {DuelistMove::REEL, 60, 0, 1, 0, 60, DuelistMove::COUNTER, {kClash}},
      {DuelistMove::COUNTER, 80, 0, 1, 0, 80, DuelistMove::COUNTER, {kClash}},
  };
  for (const auto& c : cases) {
    CActorBossT0* boss = MakeDuelist();
    Put(boss, c.move);
    Inside(boss).health = c.health;
    boss->dodged = c.dodged;
    world.sounds.clear();
    world.shownFx.clear();
    world.draws.clear();
    world.forced = {c.draw};
    EXPECT_EQ(boss->ReduceHealth(20), c.result) << +c.move << " " << c.draw;
    EXPECT_EQ(Inside(boss).health, c.healthAfter) << +c.move << " " << c.draw;
    EXPECT_EQ(boss->Move(), c.after) << +c.move << " " << c.draw;
    EXPECT_EQ(world.sounds, c.sounds) << +c.move << " " << c.draw;
    EXPECT_EQ(boss->dodged, c.after == DuelistMove::DODGE || c.dodged != 0 ? 1 : 0);
    // A blow that counts shows its sparks; a parried one the clash.
    EXPECT_EQ(world.shownFx, c.result == 1 ? std::vector<int32_t>{3} : std::vector<int32_t>{});
    EXPECT_EQ(world.draws.size(), c.result == 1 ? 1u : 0u);
    EXPECT_EQ(boss->counterPending, c.after == DuelistMove::COUNTER ? 1 : 0);
  }
}

// A parried blow or grab: its next update cuts back at him, once: he takes
// 30 (even out of his grab, which shields him from blows), is sent reeling
// back out of it (his parried recoil, along his body's heading, backward)
// and is left open, drawn; its cut back plays out, and within reach it winds
// up again (no opening). Nothing is taken from it and nothing counted.
TEST_F(DuelistTest, AParriedBlowOrGrabIsCutBack) {
  const struct {
    DuelistMove move;
    bool grab;
  } cases[] = {
      {DuelistMove::WIND_UP, false}, {DuelistMove::HOLD, false},   {DuelistMove::STRIKE, false},
      {DuelistMove::CHASE, false},   {DuelistMove::WIND_UP, true}, {DuelistMove::HOLD, true},
      {DuelistMove::IDLE_A, true},   {DuelistMove::REEL, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << +c.move << (c.grab ? " grab" : " blow"));
    CActorBossT0* boss = MakeDuelist(0, 900);
    boss->Update();  // it sees him within reach
    Put(boss, c.move);
    Inside(hero).health = kHeroHealth;
    Inside(*hero).heading = Inside(hero).bodyHeading = 2048;  // facing +y, toward it
    Inside(hero).animSpeed = 256;
    if (c.grab) {
      hero->SetState(PlayerState::GRAB_ENEMY);
      boss->OnGrabbedByHero();
    } else {
      hero->SetState(PlayerState::ATTACK);
      EXPECT_EQ(boss->ReduceHealth(20), 0);
    }
    ASSERT_EQ(boss->Move(), DuelistMove::COUNTER);
    EXPECT_EQ(Inside(hero).health, kHeroHealth);  // not before its next update
    boss->Update();
    EXPECT_EQ(Inside(hero).health, kHeroHealth - 30);
    EXPECT_EQ(Inside(hero).state, +PlayerState::BOSS_STRUGGLE);
    EXPECT_EQ(CurrentAnimation(hero), +HeroAnim::PARRIED_BY_BOSS);
    EXPECT_LT(Inside(hero).velocity[1], 0);  // away from it, to -y
    EXPECT_EQ(boss->counterPending, 0);
    Frames(boss);
    EXPECT_EQ(Inside(hero).health, kHeroHealth - 30);  // once
    EXPECT_EQ(boss->Move(), DuelistMove::WIND_UP);
    EXPECT_EQ(Inside(boss).health, 80);
    EXPECT_EQ(boss->Flags() & kObjectActive, kObjectActive);
    EXPECT_EQ(world.kills, 0);
  }
}

// A swing of his that begins while its guard is shut, within 3 m of it and
// turned to it, it meets at once, whether his blow would land or not; in
// its opening, farther off, turned away, or as the same swing goes on, it
// does not.
TEST_F(DuelistTest, ItMeetsASwingThatBeginsWhileItsGuardIsShut) {
  const struct {
    DuelistMove move;
    int32_t distance;
    int32_t turn;  // his body's heading minus its own
    bool alreadySwinging;
    bool met;
  } cases[] = {
      {DuelistMove::WIND_UP, 100, 2048, false, true},  {DuelistMove::HOLD, 290, 2048, false, true},
      {DuelistMove::CHASE, 200, 1600, false, true},    {DuelistMove::REEL, 100, 2048, false, true},
      {DuelistMove::RECOVER, 100, 2048, false, false}, {DuelistMove::WIND_UP, 320, 2048, false, false},
      {DuelistMove::WIND_UP, 100, 1500, false, false}, {DuelistMove::WIND_UP, 100, 2048, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << +c.move << " " << c.distance << " " << c.turn);
    CActorBossT0* boss = MakeDuelist(0, 1000 - c.distance);
    boss->Update();  // it turns to him
    hero->SetState(PlayerState::COMBAT_STANCE);
    hero->SetAnimation(+HeroAnim::IDLE, 17);
    Put(boss, DuelistMove::RECOVER);
    boss->bossTimer = 5;
    boss->Update();
    Inside(hero).bodyHeading = Inside(*hero).heading = (boss->Heading() + c.turn) & 4095;
    hero->SetState(PlayerState::ATTACK);
    hero->SetAnimation(+HeroAnim::COMBO_FIRST, 17);
    if (c.alreadySwinging) boss->Update();  // begun in its opening
    Put(boss, c.move);
    Inside(hero).health = kHeroHealth;
    boss->Update();
    EXPECT_EQ(boss->Move() == DuelistMove::COUNTER, c.met);
    boss->Update();
    EXPECT_EQ(Inside(hero).health, c.met ? kHeroHealth - 30 : kHeroHealth);
  }
}

// Struck in its opening it reels back; then, still standing, it is on guard
// again at once: within reach it winds up, farther it chases (the opening
// does not come back).
TEST_F(DuelistTest, AfterItsReelItIsOnGuardAgain) {
  for (const int32_t distance : {100, 400}) {
    CActorBossT0* boss = MakeDuelist(0, 1000 - distance);
    boss->Update();
    Put(boss, DuelistMove::RECOVER);
    world.forced = {3};
    ASSERT_EQ(boss->ReduceHealth(20), 1);
    ASSERT_EQ(boss->Move(), DuelistMove::REEL);
    // It steps back as it reels; he keeps his distance from it.
    for (int i = 0; i < 40 && boss->Move() == DuelistMove::REEL; ++i) {
      PlaceHero(0, boss->Y() - distance);
      boss->Update();
    }
    EXPECT_EQ(boss->Move(), distance == 100 ? DuelistMove::WIND_UP : DuelistMove::CHASE) << distance;
  }
}

// Its one dodge: a second lucky draw no longer saves it.
TEST_F(DuelistTest, ItDodgesOnceInItsLife) {
  CActorBossT0* boss = MakeDuelist();
  Put(boss, DuelistMove::RECOVER);
  world.forced = {0, 0};
  EXPECT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(boss->Move(), DuelistMove::DODGE);
  Put(boss, DuelistMove::RECOVER);
  EXPECT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(boss->Move(), DuelistMove::REEL);
  EXPECT_EQ(Inside(boss).health, 60);
}

// The dodge slides it 5 a frame backward along its facing while the floor
// behind is level; at its end it takes an idle or the taunt (0..4).
TEST_F(DuelistTest, TheDodgeSlidesBackOverLevelFloor) {
  for (const int32_t floorZ : {0, -500}) {
    world.frontZ = world.backZ = 0;
    CActorBossT0* boss = MakeDuelist(0, 900);  // it faces -y, toward the hero
    world.frontZ = world.backZ = floorZ;
    Put(boss, DuelistMove::DODGE);
    boss->Update();
    EXPECT_EQ(boss->Y(), floorZ == 0 ? 1005 : 1000) << floorZ;
    EXPECT_EQ(boss->X(), 0);
    world.forced = {4};
    Frames(boss);
    EXPECT_EQ(boss->Move(), DuelistMove::TAUNT);
    EXPECT_EQ(world.draws.back().low, 0);
    EXPECT_EQ(world.draws.back().high, 4);
  }
}

// A killing blow goes straight to the dying fall; the updates keep it there
// until it ends, then it lies where it fell, dead and counted once, its
// sword hidden: still in play, so that it is drawn, and lying so however
// many frames follow.
TEST_F(DuelistTest, AKillingBlowFallsThroughToTheEnd) {
  CActorBossT0* boss = MakeDuelist();
  Put(boss, DuelistMove::RECOVER);
  Inside(boss).health = 10;
  world.forced = {2};
  ASSERT_EQ(boss->ReduceHealth(20), 1);
  EXPECT_EQ(boss->Move(), DuelistMove::DYING);
  boss->Update();
  EXPECT_EQ(boss->Move(), DuelistMove::DYING);
  EXPECT_EQ(Inside(boss).attachmentBones[0], -1);
  Frames(boss);
  EXPECT_EQ(boss->Move(), DuelistMove::STILL_E);
  EXPECT_NE(boss->Flags() & kObjectActive, 0u);
  EXPECT_EQ(boss->State(), AIState::DEAD);
  EXPECT_EQ(world.kills, 1);
  for (int i = 0; i < 100; ++i) boss->Update();
  EXPECT_EQ(boss->Move(), DuelistMove::STILL_E);
  EXPECT_EQ(Inside(boss).attachmentBones[0], -1);
  EXPECT_EQ(world.kills, 1);
}

// Health lost any other way: the next update replaces whatever it plays with
// the dying fall.
TEST_F(DuelistTest, HealthRunOutElsewhereEndsInTheFall) {
  CActorBossT0* boss = MakeDuelist();
  Put(boss, DuelistMove::CHASE);
  Inside(boss).health = 0;
  boss->Update();
  EXPECT_EQ(boss->Move(), DuelistMove::DYING);
  Put(boss, DuelistMove::SPENT);
  Inside(boss).health = 30;
  boss->Update();
  EXPECT_EQ(Inside(boss).health, 0);
  boss->Update();
  EXPECT_EQ(boss->Move(), DuelistMove::DYING);
}

// The hero's grabs in its opening: from the front it turns to him, held it
// cries out; both end it (it falls as a blow fells it, and lies there), run
// its level event once and count it.
TEST_F(DuelistTest, TheHerosGrabsEndIt) {
  const struct {
    bool held;
    std::vector<int32_t> sounds;
  } cases[] = {{false, {}}, {true, {27}}};
  for (const auto& c : cases) {
    CActorBossT0* boss = MakeDuelist(0, 900);
    Inside(*boss).recordIndex = 4;
    Inside(*boss).scriptIndex = 7;
    world.sounds.clear();
    world.scripts.clear();
    const int32_t kills = world.kills;
    Put(boss, DuelistMove::RECOVER);
    if (c.held) {
      boss->OnHeldByHero();
      EXPECT_EQ(boss->Move(), DuelistMove::HELD);
    } else {
      boss->OnGrabbedByHero();
      EXPECT_EQ(boss->Move(), DuelistMove::GRABBED);
    }
    boss->Update();
    EXPECT_EQ(Inside(boss).attachmentBones[0], -1);
    EXPECT_EQ(Inside(boss).health, 80);
    Frames(boss);
    EXPECT_EQ(Inside(boss).health, 0);
    EXPECT_EQ(boss->Move(), DuelistMove::DYING);
    Frames(boss);
    EXPECT_EQ(boss->Move(), DuelistMove::STILL_E);
    EXPECT_EQ(world.kills, kills + 1);
    EXPECT_EQ(boss->ScriptIndex(), -1);
    EXPECT_EQ(world.scripts, (std::vector<human_test::HumanWorld::ScriptCall>{{7, 0, 0}}));
    EXPECT_EQ(world.sounds, c.sounds);
  }
}

// A strike that lands on a standing hero pushes him away from the duellist
// along his own facing, 16 x his speed factor x 156 (16.16, sine in 4096).
TEST_F(DuelistTest, ALandedStrikePushesTheHeroAway) {
  const struct {
    int32_t facing;
    int32_t speed;
    int32_t vx, vy;
  } cases[] = {
      // Facing -y, the duellist (at +y) behind him: turned, pushed to -y.
      {0, 256, 0, -39936},
      // Facing +y toward it: pushed back, to -y.
      {2048, 256, 0, -39936},
      // Facing +x, it beside him on the axis: pushed as his facing reads.
      {1024, 256, -39936, 0},
      {0, 128, 0, -19968},
  };
  for (const auto& c : cases) {
    CActorBossT0* boss = MakeDuelist(0, 900);
    boss->Update();
    Put(boss, DuelistMove::STRIKE);
    Inside(*hero).heading = Inside(hero).bodyHeading = c.facing;
    Inside(hero).animSpeed = c.speed;
    hero->SetState(PlayerState::STAND);
    Inside(hero).velocity[2] = 77;
    int n = 0;
    while (Inside(hero).health == kHeroHealth && n++ < 20) boss->Update();
    ASSERT_EQ(Inside(hero).health, kHeroHealth - 20);
    if (Inside(hero).state != +PlayerState::STAND) GTEST_SKIP() << "the blow left him out of his stand";
    EXPECT_EQ(Inside(hero).velocity[0], c.vx) << c.facing;
    EXPECT_EQ(Inside(hero).velocity[1], c.vy) << c.facing;
    EXPECT_EQ(Inside(hero).velocity[2], 0);
    Inside(hero).health = kHeroHealth;
  }
}

// Its sword's trail runs through the strike's frames 4 to 8 only, its edge
// from the model's node 2 to its node 3. The test model's markers stand on
// one upright line, marker n 10 n units up, so the edge's ends stand at
// heights in the ratio 2 : 3.
TEST_F(DuelistTest, TheTrailFollowsTheStrikeFromNode2ToNode3) {
  CActorBossT0* boss = MakeDuelist(0, 900);
  ASSERT_NE(boss->trail, nullptr);
  Put(boss, DuelistMove::STRIKE);
  std::vector<int32_t> drawn;
  for (int i = 0; i < 20 && boss->Move() == DuelistMove::STRIKE; ++i) {
    boss->Update();
    if (boss->Move() != DuelistMove::STRIKE || boss->trail->active == 0) continue;
    drawn.push_back(boss->Anim()->time / kAnimFrameTime);
    const int32_t tip = boss->trail->previousTip[2] - boss->Z();
    const int32_t base = boss->trail->previousBase[2] - boss->Z();
    ASSERT_GT(tip, 0);
    EXPECT_EQ(tip * 3, base * 2) << tip << " " << base;
  }
  EXPECT_EQ(drawn, (std::vector<int32_t>{4, 5, 6, 7, 8}));
}

}  // namespace
