// The riding boss and its bombs: the wait for the rider, the choice of
// attacks, the five throws, the charge's drops, the three sweeps of the
// beam, the orbs' hits, its death, and the bombs' flight, hits and end.
#include "actors/enemies/bosses/boss37.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "actors/enemies/bosses/boss_bomb.h"
#include "actors/enemies/bosses/homing_orb.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/data_stream.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/object_library.h"
#include "render/rasterizer.h"
#include "render/texture.h"
#include "render/texture_library.h"
#include "tests/actors/enemies/bosses/riding_world.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tools/character_model_writer.h"
#include "tools/library_writer.h"
#include "tools/synthetic_level.h"
#include "world/game_context.h"

namespace {

using human_test::HumanWorld;
using human_test::StateForDraw;

// Key frames of the boss's animations 0 to 15 in these tests: five each,
// so an animation started on one frame ends on the fourth frame after (a
// looping animation wraps from its last key frame).
constexpr uint16_t kBossKeyFrames = 5;
constexpr int32_t kBossAnimations = 16;
// The bomb's: thrown and dropped 2, flying 4, bursting 6.
constexpr uint16_t kBombKeyFrames[4] = {2, 2, 4, 6};
constexpr uint16_t kCrestModel = 284;

using riding_test::RidingWorld;

class Boss37 : public ::testing::Test {
 protected:
  void SetUp() override {
    BindTextureArenas(region.data());
    // The object library holds the bomb and the crest.
    tools::CharacterModelSpec bomb;
    bomb.frameCounts.assign(std::begin(kBombKeyFrames), std::end(kBombKeyFrames));
    folder.Write("objectslib.bar",
                 tools::BuildObjectLibrary({{kBombModel, tools::WriteCharacterModel(bomb)},
                                            {kCrestModel, tools::BuildBoxModel(10, 10, 20, 0x808080, 1)}}));
    ASSERT_EQ(objects().LoadIndex(), 0);
    world.library = &objects();
    // The boss's figure.
    tools::CharacterModelSpec figure;
    figure.frameCounts.assign(kBossAnimations, kBossKeyFrames);
    world.model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(figure));
    ASSERT_NE(world.model, nullptr);

    rider = world.AddRider();
    PlaceRider(0, 0, 300);

    boss = world.AddHuman<CActorBoss3>(0, 700, 0, ENEMY_KIND_RIDING_BOSS);
    Inside(boss).health = Inside(boss).maxHealth = 800;
    boss->SetAnimation(BOSS3_WAITING, 17);
    // Animations step one key frame a frame (the game's normal speed steps
    // 930 of the 1024); each new animation takes the time scale's step.
    game.game->Context()->timeScale = game.game->Context()->animTimeStep = kAnimFrameTime;
  }
  void TearDown() override {
    world.FreeModel();
    world.enemyOwners.clear();
    objects().Destroy();
    CDataStream::FreeSharedBuffers();
    BindTextureArenas(nullptr);
  }
  CObjectLibrary& objects() { return Inside(*game.game->World()).objectLibrary; }

  // The rider at the point, his lane centred on it, his box about him.
  void PlaceRider(int32_t x, int32_t y, int32_t z) {
    Inside(*rider).x = Inside(rider).home[0] = x;
    Inside(*rider).y = Inside(rider).home[1] = y;
    Inside(*rider).z = Inside(rider).home[2] = z;
    const int32_t at[3] = {x, y, z};
    for (int i = 0; i < 6; ++i)
      Inside(rider).hitBox[i] = LevelToFixed(at[i / 2] + Inside(rider).boxOffsets[i]);
  }
  // His box (what the bombs and the beam meet) moved far from the track.
  void RiderOutOfReach() {
    for (int i = 0; i < 2; ++i) Inside(rider).hitBox[i] += LevelToFixed(100000);
  }
  // Hits the rider took (each takes a twentieth of his 2000).
  int32_t RiderHits() const { return (2000 - Inside(rider).health) / 100; }

  CHomingOrb* AddOrb(int32_t x, int32_t y, int32_t z) { return world.AddOrb(x, y, z); }
  // A bomb of the boss's in its first slot, as the boss makes one.
  CActorBoss3Boom* AddBomb(int32_t x, int32_t y, int32_t z, int32_t vx, int32_t vy, int32_t vz) {
    auto* bomb = GameNew<CActorBoss3Boom>(&world, boss);
    EXPECT_EQ(bomb->SetModel(kBombModel), 0);
    bomb->SetAnimation(BOMB_THROWN, 17);
    Inside(*bomb).x = x;
    Inside(*bomb).y = y;
    Inside(*bomb).z = z;
    bomb->velocity[0] = vx;
    bomb->velocity[1] = vy;
    bomb->velocity[2] = vz;
    for (CActorBoss3Boom*& slot : boss->bombs) {
      if (slot == nullptr) {
        slot = bomb;
        return bomb;
      }
    }
    GameDelete(bomb);
    return nullptr;
  }
  // The next choice draws this value first.
  void NextDraw(int32_t value) { world.state = StateForDraw(0, 2, value); }
  // Starts an attack by its choice after another one.
  void Start(Boss3Attack attack) {
    boss->lastChoice = attack == Boss3Attack::BOMBS ? Boss3Attack::SWEEP : Boss3Attack::BOMBS;
    NextDraw(static_cast<int32_t>(attack));
    boss->ChooseAttack();
    ASSERT_EQ(boss->lastChoice, attack);
  }
  int32_t Anim() const { return CurrentAnimation(boss); }
  void Frame() { boss->Update(); }

  std::vector<uint8_t> region = std::vector<uint8_t>(kTextureArenaBytes);
  BareGame game;
  TestDataFolder folder;
  RidingWorld world;
  CActorRider* rider = nullptr;
  CActorBoss3* boss = nullptr;
};

// It waits until it stands less than 800 ahead of the rider (in y); then
// the rider stops and the first attack, always the bombs, starts without a
// draw of the game's numbers.
TEST_F(Boss37, WaitsUntilTheRiderComesWithin800) {
  struct Case {
    int32_t bossY, riderY;
    bool starts;
  };
  for (const Case& c : {Case{800, 0, false}, Case{799, 0, true}, Case{1300, 500, false},
                        Case{1299, 500, true}, Case{-2000, 0, true}}) {
    SCOPED_TRACE(c.bossY);
    boss->SetAnimation(BOSS3_WAITING, 17);
    boss->lastChoice = Boss3Attack::NONE;
    Inside(*boss).y = c.bossY;
    PlaceRider(0, c.riderY, 300);
    Inside(rider).scrollSpeed = 100;
    world.draws.clear();
    Frame();
    EXPECT_EQ(Anim(), c.starts ? BOSS3_THROWING : BOSS3_WAITING);
    EXPECT_EQ(Inside(rider).scrollSpeed, c.starts ? 0 : 100);
    EXPECT_EQ(boss->lastChoice, c.starts ? Boss3Attack::BOMBS : Boss3Attack::NONE);
    EXPECT_TRUE(world.draws.empty());
  }
}

// A later choice draws (0 to 2) until the draw names another attack than
// the last: an attack never follows itself.
TEST_F(Boss37, AnAttackNeverFollowsItself) {
  for (Boss3Attack last : {Boss3Attack::BOMBS, Boss3Attack::CHARGE, Boss3Attack::SWEEP}) {
    SCOPED_TRACE(static_cast<int>(last));
    boss->lastChoice = last;
    NextDraw(static_cast<int32_t>(last));  // the first draw repeats it
    world.draws.clear();
    boss->ChooseAttack();
    ASSERT_GE(world.draws.size(), 2u);
    for (size_t i = 0; i + 1 < world.draws.size(); ++i)
      EXPECT_EQ(world.draws[i].value, static_cast<int>(last));
    EXPECT_EQ(world.draws.back().low, 0);
    EXPECT_EQ(world.draws.back().high, 2);
    EXPECT_EQ(world.draws.back().value, static_cast<int32_t>(boss->lastChoice));
    EXPECT_NE(boss->lastChoice, last);
  }
}

// What each attack starts with: the throws (animation 2), the charge's
// preparation (animation 10, its x step taking it to 400 beside the lane
// centre on its own side in 7 frames) or the sweep's rise (animation 5).
TEST_F(Boss37, EachAttackStartsItsAnimationAndCounters) {
  struct Case {
    Boss3Attack attack;
    int32_t bossX, lane;
    int32_t animation, speedX;
  };
  for (const Case& c : {
           Case{Boss3Attack::BOMBS, 0, 0, BOSS3_THROWING, 33},
           Case{Boss3Attack::CHARGE, 1000, 0, BOSS3_CHARGE_PREPARE, -85},  // to 400: -600 / 7
           Case{Boss3Attack::CHARGE, -300, 0, BOSS3_CHARGE_PREPARE, -14},  // to -400: -100 / 7
           Case{Boss3Attack::CHARGE, 0, 0, BOSS3_CHARGE_PREPARE, -57},     // on the centre: to -400
           Case{Boss3Attack::CHARGE, 100, 500, BOSS3_CHARGE_PREPARE, 0},   // already at 500 - 400
           Case{Boss3Attack::CHARGE, 1400, 500, BOSS3_CHARGE_PREPARE, -71},
           Case{Boss3Attack::SWEEP, 0, 0, BOSS3_SWEEP_RISE, 0},
       }) {
    SCOPED_TRACE(c.bossX);
    Inside(*boss).x = c.bossX;
    Inside(rider).home[0] = c.lane;
    boss->speedX = 33;
    boss->repeatCount = 7;
    boss->bossTimer = 9;
    Start(c.attack);
    EXPECT_EQ(Anim(), c.animation);
    EXPECT_EQ(boss->speedX, c.speedX);
    EXPECT_EQ(boss->repeatCount, c.attack == Boss3Attack::CHARGE ? 7 : 0);
    EXPECT_EQ(boss->bossTimer, c.attack == Boss3Attack::CHARGE ? 0 : 9);
  }
}

// While throwing it keeps within 20 of the rider's x, stepping 20 a frame.
TEST_F(Boss37, ThrowingFollowsTheRidersX) {
  struct Case {
    int32_t bossX, riderX, step;
  };
  for (const Case& c : {Case{20, 0, -20}, Case{19, 0, 0}, Case{-19, 0, 0}, Case{-20, 0, 20},
                        Case{500, 100, -20}, Case{-700, 100, 20}}) {
    SCOPED_TRACE(c.bossX);
    Start(Boss3Attack::BOMBS);
    PlaceRider(c.riderX, 0, 300);
    Inside(*boss).x = c.bossX;
    Frame();
    EXPECT_EQ(boss->speedX, c.step);
    EXPECT_EQ(boss->X(), c.bossX + c.step);
  }
}

// A throw leaves at frame 1 of each throwing animation: a bomb from the
// boss aimed to reach the rider, 180 above his feet, in 15 frames.
TEST_F(Boss37, ABombIsThrownAtFrameOneTowardTheRider) {
  Inside(*boss).x = 100;
  PlaceRider(-200, 0, 300);
  Start(Boss3Attack::BOMBS);
  boss->speedX = 0;
  Frame();  // frame 1: the throw, then the boss steps toward the rider
  ASSERT_EQ(boss->BombCount(), 1);
  const CActorBoss3Boom* bomb = boss->bombs[0];
  EXPECT_EQ(bomb->owner, boss);
  EXPECT_EQ(bomb->X(), 100);
  EXPECT_EQ(bomb->Y(), 700);
  EXPECT_EQ(bomb->Z(), 0);
  EXPECT_EQ(bomb->velocity[0], -20);  // -300 / 15
  EXPECT_EQ(bomb->velocity[1], -46);  // -700 / 15
  EXPECT_EQ(bomb->velocity[2], 32);   // (300 + 180) / 15
  EXPECT_EQ(CurrentAnimation(bomb), BOMB_THROWN);
  EXPECT_EQ(boss->X(), 80);
}

// Five throws in all: the animation starts again four times, one bomb a
// time, and after the fifth the next attack is chosen. With the rider level
// with the boss and out of reach, no bomb meets him or passes below y 0.
TEST_F(Boss37, FiveThrowsThenTheNextAttack) {
  PlaceRider(5000, 700, 300);
  RiderOutOfReach();
  Start(Boss3Attack::BOMBS);
  std::vector<int> throwFrames;
  int frame = 1;
  for (; frame <= 40 && Anim() == BOSS3_THROWING; ++frame) {
    const int32_t before = boss->BombCount();
    Frame();
    if (boss->BombCount() > before) throwFrames.push_back(frame);
  }
  EXPECT_EQ(throwFrames, (std::vector<int>{1, 5, 9, 13, 17}));
  EXPECT_EQ(frame - 1, 20);  // five animations of four frames
  EXPECT_NE(Anim(), BOSS3_THROWING);
  EXPECT_NE(boss->lastChoice, Boss3Attack::BOMBS);
}

// Five bombs at most are alive: a throw with every slot taken makes none.
TEST_F(Boss37, ASixthBombIsNotMade) {
  PlaceRider(5000, 700, 300);
  RiderOutOfReach();
  for (int i = 0; i < kBoss3BombSlots; ++i) ASSERT_NE(AddBomb(0, 700, 0, 0, 0, 0), nullptr);
  CActorBoss3Boom* before[kBoss3BombSlots];
  std::copy(std::begin(boss->bombs), std::end(boss->bombs), before);
  Start(Boss3Attack::BOMBS);
  Frame();  // frame 1: the throw
  EXPECT_EQ(boss->bombThrown, 1);
  EXPECT_EQ(boss->BombCount(), kBoss3BombSlots);
  EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(boss->bombs)));
}

// A bomb that misses is removed on the first frame that finds it below
// y 0, before it moves again; at y 0 it flies on.
TEST_F(Boss37, AMissedBombGoesOncePastYZero) {
  struct Case {
    int32_t animation, y, vy;
    int removedOnFrame;
  };
  // From 100 at -46: 54, 8, -38, and the fourth frame removes it. The frame
  // that turns a new bomb to flying does not look at y.
  for (const Case& c :
       {Case{BOMB_FLYING, 10, -46, 2}, Case{BOMB_FLYING, 100, -46, 4}, Case{BOMB_FLYING, 0, -10, 2},
        Case{BOMB_FLYING, -1, -10, 1}, Case{BOMB_THROWN, -1, -10, 2}, Case{BOMB_DROPPED, -1, -10, 2}}) {
    SCOPED_TRACE(c.y);
    PlaceRider(5000, 0, 300);
    RiderOutOfReach();
    CActorBoss3Boom* bomb = AddBomb(0, c.y, 0, 0, c.vy, 0);
    ASSERT_NE(bomb, nullptr);
    bomb->SetAnimation(c.animation, 17);
    int frame = 1;
    for (; frame <= 10 && boss->bombs[0] != nullptr; ++frame) bomb->Update();
    EXPECT_EQ(frame - 1, c.removedOnFrame);
    EXPECT_EQ(boss->BombCount(), 0);
    EXPECT_EQ(RiderHits(), 0);
  }
}

// A flying bomb whose box (+-20) meets the rider's box (shared faces too)
// hurts him, stops and bursts; once the burst has played it is removed.
TEST_F(Boss37, ABombThatMeetsTheRiderBurstsOnHim) {
  struct Case {
    int32_t x;
    bool hits;
  };
  // His box runs from x -30 to 30: a bomb at 50 reaches 30, one at 51 only 31.
  for (const Case& c : {Case{50, true}, Case{51, false}, Case{-50, true}, Case{-51, false}, Case{0, true}}) {
    SCOPED_TRACE(c.x);
    Inside(rider).health = 2000;
    PlaceRider(0, 0, 300);
    CActorBoss3Boom* bomb = AddBomb(c.x, 100, 400, 0, 0, 0);
    ASSERT_NE(bomb, nullptr);
    bomb->SetAnimation(BOMB_FLYING, 17);
    bomb->velocity[1] = -5;
    bomb->Update();
    EXPECT_EQ(RiderHits(), c.hits ? 1 : 0);
    EXPECT_EQ(CurrentAnimation(bomb), c.hits ? BOMB_BURSTING : BOMB_FLYING);
    EXPECT_EQ(bomb->Y(), c.hits ? 100 : 95);
    if (!c.hits) {
      boss->RemoveBomb(bomb);
      continue;
    }
    // The burst's six key frames wrap on the fifth frame after: it is removed.
    int frames = 0;
    while (boss->bombs[0] != nullptr && frames < 20) {
      boss->bombs[0]->Update();
      ++frames;
    }
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(RiderHits(), 1);
  }
}

// A bursting bomb below y 0 is removed at once, and its frame ends there:
// nothing of the freed bomb is touched (the sanitizer would see it).
TEST_F(Boss37, ABombRemovedInItsOwnFrameTouchesNothingAfter) {
  PlaceRider(5000, 0, 300);
  RiderOutOfReach();
  CActorBoss3Boom* bomb = AddBomb(0, -5, 0, 3, 3, 3);
  ASSERT_NE(bomb, nullptr);
  bomb->SetAnimation(BOMB_BURSTING, 17);
  bomb->Update();
  EXPECT_EQ(boss->bombs[0], nullptr);
  // And a flying one below y 0 the same.
  bomb = AddBomb(0, -5, 0, 3, 3, 3);
  bomb->SetAnimation(BOMB_FLYING, 17);
  boss->Update();
  EXPECT_EQ(boss->BombCount(), 0);
}

// Bombs still in the air go with the boss.
TEST(Boss37Bombs, LiveBombsAreFreedWithTheBoss) {
  HumanWorld world;
  auto* boss = GameNew<CActorBoss3>(&world);
  for (CActorBoss3Boom*& slot : boss->bombs) slot = GameNew<CActorBoss3Boom>(&world, boss);
  GameDelete(boss);  // the leak check fails the program when they stay
}

// The charge: 7 frames to its start beside the lane, then across at 15 a
// frame, a bomb dropped every 13 frames from its first frame on, falling
// straight onto the rider's path in 26 frames; the next attack once it is
// 400 past the centre.
TEST_F(Boss37, TheChargeDropsABombEveryThirteenFrames) {
  PlaceRider(0, 0, 300);
  RiderOutOfReach();
  Inside(*boss).x = -400;
  Start(Boss3Attack::CHARGE);
  EXPECT_EQ(boss->speedX, 0);  // already 400 to the left of the centre
  for (int i = 1; i <= 7; ++i) {
    Frame();
    EXPECT_EQ(Anim(), BOSS3_CHARGE_PREPARE) << i;
  }
  Frame();  // the eighth: the charge
  ASSERT_EQ(Anim(), BOSS3_CHARGING);
  EXPECT_EQ(boss->speedX, 15);
  EXPECT_EQ(boss->X(), -385);
  // Bombs dropped onto y 0 from 700 leave the slots before five are alive.
  std::vector<int> drops;
  int frame = 0;
  for (; frame < 80 && Anim() == BOSS3_CHARGING; ++frame) {
    CActorBoss3Boom* before[kBoss3BombSlots];
    std::copy(std::begin(boss->bombs), std::end(boss->bombs), before);
    Frame();
    for (int s = 0; s < kBoss3BombSlots; ++s) {
      CActorBoss3Boom* bomb = boss->bombs[s];
      if (bomb == nullptr || bomb == before[s] || CurrentAnimation(bomb) != BOMB_DROPPED) continue;
      drops.push_back(frame);
      EXPECT_EQ(bomb->X(), -385 + 15 * frame);
      EXPECT_EQ(bomb->velocity[0], 0);
      EXPECT_EQ(bomb->velocity[1], -26);  // -700 / 26
      EXPECT_EQ(bomb->velocity[2], 11);   // 300 / 26
    }
  }
  EXPECT_EQ(drops, (std::vector<int>{0, 13, 26, 39, 52}));
  // -385 + 15 x 53 = 410: the 54th charging frame chooses.
  EXPECT_EQ(frame, 54);
  EXPECT_NE(boss->lastChoice, Boss3Attack::CHARGE);
}

// The sweep's beam moves 20 a frame toward the rider's side from its fifth
// to its 27th frame; every frame in which it lies strictly inside his box
// (x -30 to 30) hurts him. After its 32nd frame it goes out and the next
// sweep rises.
TEST_F(Boss37, TheBeamHurtsOnEveryFrameInsideTheRidersBox) {
  struct Case {
    int32_t from, dir;
    std::vector<int32_t> hitFrames;
    int32_t end;
  };
  // From -110: -90 at frame 5, ... -30 (his box's edge) at 8, -10 at 9, 10
  // at 10, 30 at 11; 350 after frame 27.
  for (const Case& c :
       {Case{-110, 1, {9, 10}, 350}, Case{110, 0, {9, 10}, -350}, Case{-100, 1, {8, 9, 10}, 360},
        Case{0, 1, {1, 2, 3, 4, 5}, 460}, Case{-470, 1, {27, 28, 29, 30, 31, 32, 33}, -10}}) {
    SCOPED_TRACE(c.from);
    PlaceRider(0, 0, 300);
    boss->SetAnimation(BOSS3_SWEEPING, 17);
    boss->sweepPoint[0] = c.from;
    boss->sweepDir = c.dir;
    boss->sweepOn = 1;
    boss->bossTimer = 0;
    boss->repeatCount = 0;
    std::vector<int32_t> hits;
    for (int32_t frame = 1; frame <= 33; ++frame) {
      const int32_t before = Inside(rider).health;
      Frame();
      if (Inside(rider).health < before) hits.push_back(frame);
      if (frame <= 32) {
        EXPECT_EQ(boss->sweepOn, 1);
        EXPECT_EQ(Anim(), BOSS3_SWEEPING);
      }
    }
    EXPECT_EQ(hits, c.hitFrames);
    EXPECT_EQ(boss->sweepPoint[0], c.end);
    EXPECT_EQ(boss->sweepOn, 0);
    EXPECT_EQ(Anim(), BOSS3_SWEEP_RISE);
    EXPECT_EQ(boss->repeatCount, 1);
    Inside(rider).health = 2000;
  }
}

// A sweep: it rises (5), stands over the rider (4: its x becomes his),
// takes aim where he is then (7: sweepStartX) and burns from there toward
// the side he has moved to (8). Three sweeps, then the next attack.
TEST_F(Boss37, ThreeSweepsEachAimedWhereTheRiderWas) {
  PlaceRider(0, 0, 300);
  Inside(*boss).x = 600;
  Start(Boss3Attack::SWEEP);
  std::vector<int32_t> aims;
  int frames = 0;
  for (; frames < 400 && boss->lastChoice == Boss3Attack::SWEEP; ++frames) {
    const int32_t before = Anim();
    // He moves 10 to the right each frame (the band aside).
    Inside(*rider).x += 10;
    Frame();
    if (before == BOSS3_SWEEP_RISE && Anim() == BOSS3_SWEEP_AIM) EXPECT_EQ(boss->X(), rider->X());
    if (before == BOSS3_SWEEP_CHARGE && Anim() == BOSS3_SWEEPING) {
      aims.push_back(boss->sweepStartX);
      EXPECT_EQ(boss->sweepPoint[0], boss->sweepStartX);
      EXPECT_EQ(boss->sweepDir, 1);  // he is to the right of the aim by now
      EXPECT_EQ(boss->sweepOn, 1);
    }
  }
  ASSERT_EQ(aims.size(), 3u);
  // Each sweep takes 4 + 4 + 4 + 33 frames; the aim is taken at the end of
  // the fourth frame of animation 4: the rider's x after 8, 53 and 98 frames.
  EXPECT_EQ(aims, (std::vector<int32_t>{80, 530, 980}));
  EXPECT_EQ(frames, 3 * 45);
  EXPECT_NE(boss->lastChoice, Boss3Attack::SWEEP);
}

// When the aim (animation 7) ends the beam lights at the rider's x of the
// aim and will run toward larger x unless he is now to its left.
TEST_F(Boss37, TheBeamRunsTowardTheSideTheRiderMovedTo) {
  struct Case {
    int32_t aimX, riderX, dir;
  };
  for (const Case& c : {Case{100, 99, 0}, Case{100, 100, 1}, Case{100, 300, 1}, Case{100, -500, 0}}) {
    SCOPED_TRACE(c.riderX);
    PlaceRider(c.riderX, 0, 300);
    RiderOutOfReach();
    boss->SetAnimation(BOSS3_SWEEP_CHARGE, 17);
    boss->sweepStartX = c.aimX;
    boss->sweepOn = 0;
    boss->bossTimer = 9;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Anim(), BOSS3_SWEEP_CHARGE);
    EXPECT_EQ(boss->sweepOn, 0);
    Frame();
    EXPECT_EQ(Anim(), BOSS3_SWEEPING);
    EXPECT_EQ(boss->sweepOn, 1);
    EXPECT_EQ(boss->sweepPoint[0], c.aimX);
    EXPECT_EQ(boss->sweepDir, c.dir);
    EXPECT_EQ(boss->bossTimer, 0);
  }
}

// The first active orb that reached it costs it 10 health, bursts (struck)
// and frees it to be chosen again; only one orb a frame; the orb's sound
// unless it already plays. At 0 health it starts dying at once, in the
// middle of an attack too.
TEST_F(Boss37, AnOrbCostsTenAndTheLastOneStartsTheDying) {
  struct Case {
    int32_t health;
    bool soundPlaying;
    int32_t left;
    bool dies;
  };
  for (const Case& c : {Case{30, false, 20, false}, Case{30, true, 20, false}, Case{10, false, 0, true},
                        Case{5, false, -5, true}}) {
    SCOPED_TRACE(c.health);
    world.lists[LIST_ORBS].clear();
    world.sounds.clear();
    world.playing.clear();
    if (c.soundPlaying) world.playing.insert(11);
    PlaceRider(5000, 700, 300);
    RiderOutOfReach();
    Inside(*boss).x = -400;
    Start(Boss3Attack::CHARGE);
    Inside(boss).health = c.health;
    Inside(boss).orbFlag = 1;
    CHomingOrb* away = AddOrb(-400, 1500, 200);  // still on its way
    CHomingOrb* first = AddOrb(-390, 700, 200);
    CHomingOrb* second = AddOrb(-400, 710, 200);
    Frame();
    EXPECT_EQ(Inside(boss).health, c.left);
    EXPECT_EQ(first->orbState, OrbState::STRUCK);
    EXPECT_EQ(second->orbState, OrbState::FLYING);
    EXPECT_EQ(away->orbState, OrbState::FLYING);
    EXPECT_EQ(Inside(boss).orbFlag, 0);
    EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), 11), c.soundPlaying ? 0 : 1);
    EXPECT_EQ(Anim(), c.dies ? BOSS3_DYING : BOSS3_CHARGE_PREPARE);
  }
}

// On the frame a throw starts again no orb reaches it; on the next one it
// does.
TEST_F(Boss37, NoOrbHitsOnTheFrameAThrowStartsAgain) {
  PlaceRider(5000, 700, 300);
  RiderOutOfReach();
  Start(Boss3Attack::BOMBS);
  for (int i = 0; i < 3; ++i) Frame();
  CHomingOrb* orb = AddOrb(boss->X(), 700, 200);
  Inside(*boss).x = orb->X();
  Frame();  // the fourth: the animation ends and starts again
  EXPECT_EQ(boss->repeatCount, 1);
  EXPECT_EQ(Inside(boss).health, 800);
  EXPECT_EQ(orb->orbState, OrbState::FLYING);
  Frame();
  EXPECT_EQ(Inside(boss).health, 790);
  EXPECT_EQ(orb->orbState, OrbState::STRUCK);
}

// When the dying animation ends the boss leaves play (dead), the rider
// rides on at 100, the beam is out and the kill is counted, once.
TEST_F(Boss37, ItsDeathLetsTheRiderRunOnAndCounts) {
  PlaceRider(5000, 700, 300);
  Inside(rider).scrollSpeed = 0;  // it stopped him as he rode in
  Inside(boss).health = 0;
  boss->sweepOn = 1;
  boss->SetAnimation(BOSS3_DYING, 17);
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_NE(boss->Flags() & kObjectActive, 0u);
  }
  Frame();
  EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
  EXPECT_TRUE(boss->IsDead());
  EXPECT_EQ(Inside(rider).scrollSpeed, 100);
  EXPECT_EQ(boss->sweepOn, 0);
  EXPECT_EQ(world.profileStore.levelKills, 1u);
  // The riding scroll brings it back into play while it stays within range:
  // it stays out, and neither dies nor counts again.
  Inside(rider).scrollSpeed = 0;
  for (int i = 0; i < 12; ++i) {
    Inside(*boss).flags |= kObjectActive;
    Frame();
    EXPECT_EQ(boss->Flags() & kObjectActive, 0u);
  }
  EXPECT_EQ(Inside(rider).scrollSpeed, 0);
  EXPECT_EQ(world.profileStore.levelKills, 1u);
}

// Health goes only while there is some: 1 when it dropped.
TEST_F(Boss37, ReduceHealthTakesWhileAnyIsLeft) {
  struct Case {
    int32_t health, amount, left, result;
  };
  for (const Case& c : {Case{50, 20, 30, 1}, Case{5, 20, -15, 1}, Case{0, 20, 0, 0}, Case{-3, 20, -3, 0}}) {
    Inside(boss).health = c.health;
    EXPECT_EQ(boss->ReduceHealth(c.amount), c.result);
    EXPECT_EQ(Inside(boss).health, c.left);
  }
}

// Animations 12 and 13 lead on to 14, where it counts 150 frames into its
// idle 15 (its timer not reset on the way in), or dies once its health is
// gone.
TEST_F(Boss37, TheScriptedAnimationsLeadToTheIdleOrTheDying) {
  PlaceRider(5000, 700, 300);
  boss->SetAnimation(BOSS3_SCRIPTED_FIRST, 17);
  boss->bossTimer = 100;
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Anim(), BOSS3_SCRIPTED_SECOND);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(Anim(), BOSS3_SCRIPTED_WAIT);
  EXPECT_EQ(boss->bossTimer, 100);
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_EQ(Anim(), BOSS3_SCRIPTED_WAIT);
  Frame();  // 151
  EXPECT_EQ(Anim(), BOSS3_SCRIPTED_IDLE);
  EXPECT_EQ(boss->bossTimer, 0);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Anim(), BOSS3_SCRIPTED_IDLE);

  boss->SetAnimation(BOSS3_SCRIPTED_WAIT, 17);
  Inside(boss).health = 0;
  Frame();
  EXPECT_EQ(Anim(), BOSS3_DYING);
}

// Its set-up: no push-out, leash or attack band; the crest on bone 0 of
// attachment slot 2; twice the size. Without the crest's model the set-up
// fails with the model's status and the size stays.
TEST_F(Boss37, InitHangsTheCrestAndDoublesTheSize) {
  ASSERT_EQ(boss->AllocAttachments(4), 0);
  boss->pushRadius = boss->leashRadius = boss->rangeMax = 5;
  EXPECT_EQ(boss->Init(), 0);
  EXPECT_EQ(boss->pushRadius, 0);
  EXPECT_EQ(boss->leashRadius, 0);
  EXPECT_EQ(boss->rangeMax, 0);
  ASSERT_NE(Inside(boss).attachments[2], nullptr);
  EXPECT_EQ(Inside(boss).attachmentBones[2], 0);
  EXPECT_EQ(Inside(boss).actorScale, 64);

  world.library = nullptr;  // no model can be made
  auto* other = world.AddHuman<CActorBoss3>(0, 700, 0, ENEMY_KIND_RIDING_BOSS);
  ASSERT_EQ(other->AllocAttachments(4), 0);
  const int32_t scale = Inside(other).actorScale;
  EXPECT_LT(other->Init(), 0);
  EXPECT_EQ(Inside(other).actorScale, scale);
  world.library = &objects();
}

// A bomb's mesh part: notes whether it is drawn with its vertex colours.
class BombPartProbe : public CMeshInstance {
 public:
  BombPartProbe() : CMeshInstance(0) {}
  int Render(CRasterizer*, uint32_t, int32_t, uint8_t ignoreVertexColours) override {
    unlit = ignoreVertexColours;
    return 1;
  }
  uint8_t unlit = 2;
};

// The second build writes a line each time the boss is drawn and each time
// a bomb is stepped; the third build writes only the bombs' line and draws
// the bombs ignoring their vertex colours; the plain build writes nothing.
TEST_F(Boss37, TheLaterBuildsNameTheDrawingsAndTheBombsSteps) {
  CActorBoss3Boom* bomb = AddBomb(0, 600, 0, 0, 0, 0);
  ASSERT_NE(bomb, nullptr);
  BombPartProbe part;
  CMeshInstance* parts[1] = {&part};
  CMeshInstance** ownParts = Inside(*bomb).meshParts;
  const int32_t ownCount = bomb->MeshPartCount();
  Inside(*bomb).meshParts = parts;
  Inside(*bomb).meshPartCount = 1;
  std::vector<uint16_t> frame(160 * 120);
  CRasterizer renderer;
  ASSERT_EQ(renderer.Init(), 0);
  renderer.SetRenderTarget(frame.data(), 160, 120);
  ASSERT_EQ(renderer.AllocDepthBuffer(nullptr, nullptr), 0);
  const struct {
    const build::Settings* settings;
    const char* drawn;
    const char* stepped;
    uint8_t unlit;
  } cases[] = {{&build::kPlain, "", "", 0},
               {&build::kWide, "CActorBoss3::Render\n", "CActorBoss3Boom::Update\n", 0},
               {&build::kPortrait, "", "CActorBoss3Boom::Update\n", 1}};
  for (const auto& c : cases) {
    ASSERT_TRUE(build::Select(*c.settings));
    testing::internal::CaptureStdout();
    boss->Render(&renderer);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.drawn) << c.settings->programName;
    EXPECT_EQ(part.unlit, c.unlit) << c.settings->programName;
    testing::internal::CaptureStdout();
    bomb->Update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.stepped) << c.settings->programName;
  }
  build::Select(build::kPlain);
  Inside(*bomb).meshParts = ownParts;
  Inside(*bomb).meshPartCount = ownCount;
}

}  // namespace
