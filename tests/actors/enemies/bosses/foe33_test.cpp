// The riding foe: its waking, the leaper's crossing, run alongside and leap,
// the runner's rise and run off, the pouncer's lurk, aim and pounce, the
// rider's target, the orbs' kills and its death.
#include "actors/enemies/bosses/foe33.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "actors/enemies/bosses/boss_makers.h"
#include "actors/enemies/bosses/homing_orb.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/bosses/riding_world.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tools/character_model_writer.h"
#include "world/game_context.h"

namespace {

// Key frames of the animations 0 to 15 in these tests: five each, so an
// animation started on one frame ends on the fourth frame after.
constexpr uint16_t kKeyFrames = 5;
constexpr int32_t kAnimations = 16;

using riding_test::RidingWorld;

class Foe33 : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::CharacterModelSpec figure;
    figure.frameCounts.assign(kAnimations, kKeyFrames);
    world.model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(figure));
    ASSERT_NE(world.model, nullptr);

    rider = world.AddRider();
    Inside(*rider).anim = CreateAnimInstance(world.model);
    rider->SetAnimation(RIDER_RIDING, 17);
    PlaceRider(0, 0, 300);

    foe = AddFoe(FOE_LEAPER, 5000, 5000, 0);
    game.game->Context()->timeScale = game.game->Context()->animTimeStep = kAnimFrameTime;
  }
  void TearDown() override {
    FreeAnimInstance(rider->Anim());
    Inside(*rider).anim = nullptr;
    world.FreeModel();
    world.enemyOwners.clear();
    CDataStream::FreeSharedBuffers();
  }

  CActorRiderFoe* AddFoe(int32_t variant, int32_t x, int32_t y, int32_t z) {
    CActorRiderFoe* f = world.AddHuman<CActorRiderFoe>(x, y, z, kEnemyKindRidingFoe);
    Inside(*f).flags |= kObjectActive;
    f->foeVariant = variant;
    f->SetAnimation(FOE_ANIM_POISED, 17);
    return f;
  }
  // The rider at the point, his lane centred on it.
  void PlaceRider(int32_t x, int32_t y, int32_t z) {
    Inside(*rider).x = Inside(rider).home[0] = x;
    Inside(*rider).y = Inside(rider).home[1] = y;
    Inside(*rider).z = Inside(rider).home[2] = z;
  }
  // Hits the rider took (each takes a twentieth of his 2000); he may be
  // hurt again at once.
  int32_t RiderHits() const { return (2000 - Inside(rider).health) / 100; }
  void RiderRecovers() { rider->SetAnimation(RIDER_RIDING, 17); }

  CHomingOrb* AddOrb(int32_t x, int32_t y, int32_t z, bool active = true) {
    return world.AddOrb(x, y, z, active);
  }
  void Put(CActorRiderFoe* f, int32_t animation, RiderFoeState state) {
    f->SetAnimation(animation, 17);
    f->bossState = state;
  }
  bool Active(const CActorRiderFoe* f) const { return (f->Flags() & kObjectActive) != 0; }
  void Frame() { foe->Update(); }

  BareGame game;
  TestDataFolder folder;
  RidingWorld world;
  CActorRider* rider = nullptr;
  CActorRiderFoe* foe = nullptr;
};

// The maker of record type 33 makes the riding foe.
TEST_F(Foe33, RecordType33MakesTheRidingFoe) {
  BossMaker make = BossMakerFor(33);
  ASSERT_NE(make, nullptr);
  CActorBoss* made = make(&world);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<CActorRiderFoe*>(made), nullptr);
  GameDelete(made);
}

// It wakes when it stands less than 2000 ahead of the rider. The leaper
// heads across to him at 40 a frame, keeping his forward pace, for as many
// frames as the crossing takes, turned a quarter toward its way; the others
// rise from the ground.
TEST_F(Foe33, ItWakesLessThan2000AheadOfTheRider) {
  struct Case {
    int32_t variant, x, y;
    RiderFoeState state;
    int32_t animation, speedX, timer, yaw;
  };
  // The rider at (100, 500, 300), riding forward at 15.
  for (const Case& c : {Case{FOE_LEAPER, -300, 2500, FOE_WAITING, FOE_ANIM_POISED, 0, 0, 0},
                        Case{FOE_LEAPER, -300, 2499, FOE_CROSSING, FOE_ANIM_CROSS, 40, 10, 1024},
                        Case{FOE_LEAPER, 230, 900, FOE_CROSSING, FOE_ANIM_CROSS, -40, 3, -1024},
                        Case{FOE_LEAPER, 100, -3000, FOE_CROSSING, FOE_ANIM_CROSS, -40, 0, -1024},
                        Case{FOE_RUNNER, -300, 2499, FOE_EMERGING, FOE_ANIM_EMERGE, 0, 0, 0},
                        Case{FOE_RUNNER, -300, 2500, FOE_WAITING, FOE_ANIM_POISED, 0, 0, 0},
                        Case{FOE_POUNCER, 300, 2499, FOE_EMERGING, FOE_ANIM_EMERGE, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.x << " " << c.y);
    PlaceRider(100, 500, 300);
    Inside(rider).scrollSpeed = 15;
    foe->foeVariant = c.variant;
    Put(foe, 0, FOE_WAITING);
    Inside(*foe).x = c.x;
    Inside(*foe).y = c.y;
    Inside(*foe).z = 0;
    foe->yaw = 0;
    foe->bossTimer = 0;
    for (int32_t& s : foe->speed) s = 0;
    Frame();
    EXPECT_EQ(foe->bossState, c.state);
    EXPECT_EQ(CurrentAnimation(foe), c.animation);
    EXPECT_EQ(foe->bossTimer, c.timer);
    EXPECT_EQ(foe->yaw, c.yaw);
    const int32_t speedY = c.state == FOE_CROSSING ? 15 : 0;
    EXPECT_EQ(foe->speed[0], c.speedX);
    EXPECT_EQ(foe->speed[1], speedY);
    // It moves on the frame it wakes.
    EXPECT_EQ(foe->X(), c.x + c.speedX);
    EXPECT_EQ(foe->Y(), c.y + speedY);
  }
}

// The crossing: the timer runs out, then it runs alongside (its pace the
// rider's, turned straight) for 30 frames more, then leaps toward a point
// 150 above him to reach it in ten frames.
TEST_F(Foe33, TheLeaperCrossesRunsAlongsideThenLeaps) {
  PlaceRider(1000, 500, 300);  // beyond his reach
  Inside(rider).scrollSpeed = 10;
  Put(foe, 5, FOE_CROSSING);
  Inside(*foe).x = Inside(*foe).y = Inside(*foe).z = 0;
  foe->bossTimer = 2;
  foe->yaw = 1024;
  foe->speed[0] = 40;
  foe->speed[1] = 10;
  Frame();
  Frame();
  EXPECT_EQ(foe->X(), 80);
  EXPECT_EQ(foe->yaw, 1024);
  Frame();  // the timer below 0: alongside
  EXPECT_EQ(foe->yaw, 0);
  EXPECT_EQ(foe->speed[0], 0);
  EXPECT_EQ(foe->X(), 80);
  EXPECT_EQ(foe->Y(), 30);
  for (int i = 4; i <= 32; ++i) Frame();
  EXPECT_EQ(foe->bossState, FOE_CROSSING);
  EXPECT_EQ(foe->bossTimer, -30);
  EXPECT_EQ(foe->Y(), 320);
  Frame();  // the timer below -30: the leap
  EXPECT_EQ(foe->bossState, FOE_LEAPING);
  EXPECT_EQ(CurrentAnimation(foe), FOE_ANIM_LEAP);
  // (500 - 320) / 10 + 10 and (300 - 0 + 150) / 10.
  EXPECT_EQ(foe->speed[1], 28);
  EXPECT_EQ(foe->speed[2], 45);
  EXPECT_EQ(foe->X(), 80);
  EXPECT_EQ(foe->Y(), 348);
  EXPECT_EQ(foe->Z(), 45);
  EXPECT_EQ(RiderHits(), 0);
}

// The leap hurts the rider on its first frame when his reach finds the foe
// where it stands, and on every such frame after.
TEST_F(Foe33, TheLeapHurtsTheRiderOnEveryFrameItReachesHim) {
  PlaceRider(0, 0, 0);
  Put(foe, 5, FOE_CROSSING);
  Inside(*foe).x = Inside(*foe).y = Inside(*foe).z = 0;
  foe->bossTimer = -30;
  Frame();
  ASSERT_EQ(foe->bossState, FOE_LEAPING);
  EXPECT_EQ(RiderHits(), 1);
  for (int i = 0; i < 3; ++i) {
    RiderRecovers();
    for (int32_t& s : foe->speed) s = 0;
    Frame();
  }
  EXPECT_EQ(RiderHits(), 4);
  // Far from him it does nothing.
  Inside(*foe).x = 5000;
  RiderRecovers();
  Frame();
  EXPECT_EQ(RiderHits(), 4);
}

// A leaper or pouncer leaves play once below y -1200.
TEST_F(Foe33, LeapersAndPouncersLeaveBelowYMinus1200) {
  struct Case {
    RiderFoeState state;
    int32_t y;
    bool stays;
  };
  PlaceRider(50000, 0, 0);
  for (const Case& c :
       {Case{FOE_LEAPING, -1200, true}, Case{FOE_LEAPING, -1201, false}, Case{FOE_POUNCING, -1200, true},
        Case{FOE_POUNCING, -1201, false}, Case{FOE_CROSSING, -5000, true}}) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.y);
    Inside(*foe).flags |= kObjectActive;
    Put(foe, 6, c.state);
    foe->bossTimer = 100;
    Inside(*foe).y = c.y;
    for (int32_t& s : foe->speed) s = 0;
    for (int32_t& l : foe->leap) l = 0;
    Frame();
    EXPECT_EQ(Active(foe), c.stays);
  }
}

// The runner rises; when that ends it runs away from the lane centre's
// side it stands on, turned by a half when it runs toward larger x, and
// leaves play more than 5000 from the lane centre.
TEST_F(Foe33, TheRunnerRisesThenRunsOffAcrossTheTrack) {
  struct Case {
    int32_t x, speedX, yaw;
  };
  PlaceRider(1000, 0, 300);
  Inside(*rider).x = -3000;  // the lane centre, not the rider, decides
  foe->foeVariant = FOE_RUNNER;
  for (const Case& c : {Case{999, 40, 2048 + 100}, Case{1000, -40, 100}, Case{4000, -40, 100}}) {
    SCOPED_TRACE(c.x);
    Put(foe, FOE_ANIM_EMERGE, FOE_EMERGING);
    Inside(*foe).x = c.x;
    Inside(*foe).y = 5000;
    foe->yaw = 100;
    for (int32_t& s : foe->speed) s = 0;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(foe->bossState, FOE_EMERGING);
    Frame();
    EXPECT_EQ(foe->bossState, FOE_RUNNING_OFF);
    EXPECT_EQ(CurrentAnimation(foe), FOE_ANIM_RUN);
    EXPECT_EQ(foe->speed[0], c.speedX);
    EXPECT_EQ(foe->yaw, c.yaw);
    EXPECT_EQ(foe->X(), c.x + c.speedX);
  }
  struct Off {
    int32_t x;
    bool stays;
  };
  for (const Off& c : {Off{6000, true}, Off{6001, false}, Off{-4000, true}, Off{-4001, false}}) {
    SCOPED_TRACE(c.x);
    Inside(*foe).flags |= kObjectActive;
    Put(foe, FOE_ANIM_RUN, FOE_RUNNING_OFF);
    Inside(*foe).x = c.x;
    for (int32_t& s : foe->speed) s = 0;
    Frame();
    EXPECT_EQ(Active(foe), c.stays);
  }
}

// The pouncer lurks unseen until it stands less than the rider's forward
// pace ahead of him; then it shows, keeps beside him and closes on the lane
// centre at 40 a frame from the side it came from; less than 400 from the
// centre it stops and aims at him: 100 a frame along the line to him.
TEST_F(Foe33, ThePouncerComesUpBesideTheRiderThenAims) {
  PlaceRider(0, 1000, 300);
  Inside(rider).scrollSpeed = 20;
  foe->foeVariant = FOE_POUNCER;
  Put(foe, 0, FOE_LURKING);
  Inside(*foe).fadeLevel = 0;
  Inside(*foe).x = -600;
  Inside(*foe).y = 1020;
  Inside(*foe).z = 0;
  Frame();
  EXPECT_EQ(foe->FadeLevel(), 0);
  EXPECT_EQ(foe->X(), -600);
  EXPECT_EQ(foe->Y(), 1020);
  // The rider rides on before each of its frames.
  const int32_t expectedX[] = {-560, -520, -480, -440, -400, -360};
  for (int32_t want : expectedX) {
    Inside(*rider).y += 20;
    Frame();
    EXPECT_EQ(foe->bossState, FOE_LURKING);
    EXPECT_EQ(foe->FadeLevel(), 0x1F00);
    EXPECT_EQ(foe->fromLeft, 1);
    EXPECT_EQ(foe->X(), want);
    EXPECT_EQ(foe->Y(), rider->Y() + 20);
  }
  Inside(*rider).y += 20;
  Frame();  // 360 from the centre
  EXPECT_EQ(foe->bossState, FOE_AIMING);
  EXPECT_EQ(CurrentAnimation(foe), FOE_ANIM_POISED);
  EXPECT_EQ(foe->bossTimer, 30);
  EXPECT_EQ(foe->speed[0], 0);
  // To the rider (360, 0, 300): the square root of 219600 is 468.6, so
  // 36000 / 468 and 30000 / 468.
  EXPECT_EQ(foe->leap[0], 76);
  EXPECT_EQ(foe->leap[1], 0);
  EXPECT_EQ(foe->leap[2], 64);
  EXPECT_EQ(foe->X(), -360);
  EXPECT_EQ(foe->Y(), rider->Y() + 20);
  // In its aim it is the rider's target.
  EXPECT_EQ(world.target, foe);
}

// It closes from the side it came from (standing level with the rider
// counts as the left); it aims once less than 400 from the lane centre
// measured toward the centre, which a foe beyond the centre always is.
TEST_F(Foe33, ThePouncerClosesFromTheSideItCameFrom) {
  struct Case {
    int32_t x, fromLeft;
    bool aims;
    int32_t afterX;
  };
  PlaceRider(0, 1000, 300);
  Inside(*rider).x = 200;  // the lane centre stays at 0
  Inside(rider).scrollSpeed = 20;
  foe->foeVariant = FOE_POUNCER;
  for (const Case& c : {Case{700, 0, false, 660}, Case{400, 0, false, 360}, Case{399, 0, true, 399},
                        Case{200, 1, true, 200}, Case{-400, 1, false, -360}, Case{-399, 1, true, -399}}) {
    SCOPED_TRACE(c.x);
    Put(foe, 0, FOE_LURKING);
    Inside(*foe).x = c.x;
    Inside(*foe).y = 1019;
    Inside(*foe).z = 0;
    Frame();
    EXPECT_EQ(foe->bossState, c.aims ? FOE_AIMING : FOE_LURKING);
    EXPECT_EQ(foe->fromLeft, c.fromLeft);
    EXPECT_EQ(foe->X(), c.afterX);
    EXPECT_EQ(foe->Y(), 1020);
  }
}

// Standing on the rider it has no line to aim along: it pounces at his
// forward pace.
TEST_F(Foe33, APouncerOnTheRiderKeepsHisPace) {
  PlaceRider(0, 1000, 300);
  Inside(rider).scrollSpeed = 20;
  foe->foeVariant = FOE_POUNCER;
  Put(foe, 0, FOE_LURKING);
  Inside(*foe).x = 0;
  Inside(*foe).y = 1010;
  Inside(*foe).z = 300;
  Frame();
  ASSERT_EQ(foe->bossState, FOE_AIMING);
  EXPECT_EQ(foe->leap[0], 0);
  EXPECT_EQ(foe->leap[1], 20);
  EXPECT_EQ(foe->leap[2], 0);
}

// The aim counts down and the pounce starts on the frame its timer was 0.
TEST_F(Foe33, TheAimEndsWhenItsTimerWas0) {
  PlaceRider(50000, 0, 0);
  Put(foe, 0, FOE_AIMING);
  foe->bossTimer = 2;
  Frame();
  Frame();
  EXPECT_EQ(foe->bossState, FOE_AIMING);
  EXPECT_EQ(foe->bossTimer, 0);
  Frame();
  EXPECT_EQ(foe->bossState, FOE_POUNCING);
  EXPECT_EQ(CurrentAnimation(foe), FOE_ANIM_LEAP);
}

// The pounce moves it by the leap and its speed; it hurts the rider when
// his reach finds it, unless he is slashing.
TEST_F(Foe33, APouncerDoesNotHurtTheRiderWhileHeSlashes) {
  struct Case {
    int32_t riderAnimation;
    int32_t hits;
  };
  PlaceRider(0, 0, 0);
  for (const Case& c : {Case{RIDER_RIDING, 1}, Case{RIDER_THROW, 1}, Case{RIDER_SLASH_RIGHT, 0},
                        Case{RIDER_SLASH_LEFT, 0}, Case{RIDER_STEER_LEFT, 1}}) {
    SCOPED_TRACE(c.riderAnimation);
    Inside(rider).health = 2000;
    rider->SetAnimation(c.riderAnimation, 17);
    Put(foe, FOE_ANIM_LEAP, FOE_POUNCING);
    Inside(*foe).x = -30;
    Inside(*foe).y = -20;
    Inside(*foe).z = 0;
    foe->leap[0] = 30;
    foe->leap[1] = 20;
    foe->leap[2] = 0;
    foe->speed[0] = foe->speed[2] = 0;
    foe->speed[1] = 5;
    Frame();
    EXPECT_EQ(RiderHits(), c.hits);
    EXPECT_EQ(foe->X(), 0);
    EXPECT_EQ(foe->Y(), 5);
  }
}

// In its aim and pounce the foe becomes the rider's target when he has none
// or when it stands nearer to him (on the ground plan) than his target.
TEST_F(Foe33, TheNearerPouncerBecomesTheRidersTarget) {
  struct Case {
    RiderFoeState state;
    int32_t otherX, otherZ;  // the other foe at (otherX, 5000, otherZ); none when otherX is 0
    bool claims;
  };
  PlaceRider(0, 5000, 0);
  CActorRiderFoe* other = AddFoe(FOE_POUNCER, 0, 5000, 0);
  Put(other, FOE_ANIM_LEAP, FOE_POUNCING);
  for (const Case& c :
       {Case{FOE_POUNCING, 0, 0, true}, Case{FOE_AIMING, 0, 0, true}, Case{FOE_LURKING, 0, 0, false},
        Case{FOE_FALLING, 0, 0, false}, Case{FOE_POUNCING, 3001, 0, true}, Case{FOE_POUNCING, 3000, 0, false},
        Case{FOE_POUNCING, 2999, 0, false}, Case{FOE_AIMING, 3001, 2000, true},
        Case{FOE_POUNCING, -2000, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.otherX << " " << c.otherZ);
    world.target = c.otherX != 0 ? other : nullptr;
    Inside(*other).x = c.otherX;
    Inside(*other).z = c.otherZ;
    // This foe 3000 beside him and far above: the height does not count.
    foe->foeVariant = FOE_POUNCER;
    Put(foe, c.state == FOE_FALLING ? FOE_ANIM_FALL : 0, c.state);
    Inside(*foe).x = 3000;
    Inside(*foe).y = 5000;
    Inside(*foe).z = 3000;
    foe->bossTimer = 10;
    for (int32_t& s : foe->speed) s = 0;
    for (int32_t& l : foe->leap) l = 0;
    Frame();
    EXPECT_EQ(world.target, c.claims ? foe : (c.otherX != 0 ? other : nullptr));
  }
  // A pouncer that left play this frame claims nothing.
  world.target = nullptr;
  Put(foe, FOE_ANIM_LEAP, FOE_POUNCING);
  Inside(*foe).y = -1201;
  Frame();
  EXPECT_FALSE(Active(foe));
  EXPECT_EQ(world.target, nullptr);
}

// The first active orb that reached it kills a runner or leaper: it goes on
// at three quarters of the rider's pace, so that the track brings it back
// toward him
// (kept at his pace it would stay hidden straight ahead of him), falls (or,
// running off, plays its struck death), the
// orb's sound and effect 7 come where it stands, and the orb bursts. A
// pouncer and a foe already dying are proof against orbs.
TEST_F(Foe33, AnOrbKillsRunnersAndLeapersButNeverAPouncer) {
  struct Case {
    int32_t variant;
    RiderFoeState state;
    int32_t animation;
    bool killed;
    RiderFoeState after;
    int32_t afterAnimation;
  };
  PlaceRider(400, 0, 0);  // the lane centre beside it, the rider far behind
  Inside(rider).scrollSpeed = 12;
  for (const Case& c : {Case{FOE_RUNNER, FOE_RUNNING_OFF, FOE_ANIM_RUN, true, FOE_STRUCK, FOE_ANIM_STRUCK},
                        Case{FOE_RUNNER, FOE_EMERGING, FOE_ANIM_EMERGE, true, FOE_FALLING, FOE_ANIM_FALL},
                        Case{FOE_RUNNER, FOE_WAITING, FOE_ANIM_POISED, true, FOE_FALLING, FOE_ANIM_FALL},
                        Case{FOE_LEAPER, FOE_CROSSING, FOE_ANIM_CROSS, true, FOE_FALLING, FOE_ANIM_FALL},
                        Case{FOE_LEAPER, FOE_LEAPING, FOE_ANIM_LEAP, true, FOE_FALLING, FOE_ANIM_FALL},
                        Case{FOE_LEAPER, FOE_RUNNING_OFF, FOE_ANIM_RUN, true, FOE_FALLING, FOE_ANIM_FALL},
                        Case{FOE_POUNCER, FOE_POUNCING, FOE_ANIM_LEAP, false, FOE_POUNCING, FOE_ANIM_LEAP},
                        Case{FOE_POUNCER, FOE_AIMING, FOE_ANIM_POISED, false, FOE_AIMING, FOE_ANIM_POISED},
                        Case{FOE_LEAPER, FOE_FALLING, FOE_ANIM_FALL, false, FOE_FALLING, FOE_ANIM_FALL},
                        Case{FOE_RUNNER, FOE_STRUCK, FOE_ANIM_STRUCK, false, FOE_STRUCK, FOE_ANIM_STRUCK}}) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << c.state);
    world.lists[LIST_ORBS].clear();
    world.sounds.clear();
    world.effects.clear();
    world.playing = {11};  // it sounds even while the sound plays
    Inside(*foe).flags |= kObjectActive;
    foe->foeVariant = c.variant;
    Put(foe, c.animation, c.state);
    Inside(*foe).x = 400;
    Inside(*foe).y = 6000;
    Inside(*foe).z = 100;
    foe->bossTimer = 100;
    foe->speed[0] = 40;
    foe->speed[1] = 7;
    foe->speed[2] = 9;
    for (int32_t& l : foe->leap) l = 0;
    CHomingOrb* spent = AddOrb(400, 6000, 100, false);
    CHomingOrb* away = AddOrb(400, 7000, 100);
    CHomingOrb* first = AddOrb(410, 6000, 100);
    CHomingOrb* second = AddOrb(400, 6010, 100);
    Frame();
    EXPECT_EQ(foe->bossState, c.after);
    EXPECT_EQ(CurrentAnimation(foe), c.afterAnimation);
    EXPECT_EQ(first->orbState, c.killed ? OrbState::STRUCK : OrbState::FLYING);
    EXPECT_EQ(second->orbState, OrbState::FLYING);
    EXPECT_EQ(away->orbState, OrbState::FLYING);
    EXPECT_EQ(spent->orbState, OrbState::FLYING);
    EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), 11), c.killed ? 1 : 0);
    if (c.killed) {
      EXPECT_EQ(world.effects, (std::vector<std::vector<int32_t>>{{7, 400, 6000, 100, 0}}));
      EXPECT_EQ(foe->X(), 400);
      EXPECT_EQ(foe->Y(), 6009);  // three quarters of his 12
      EXPECT_EQ(foe->Z(), 100);
    } else {
      EXPECT_TRUE(world.effects.empty());
    }
  }
}

// A defeated foe (the orb's fall, the slash's struck death) leaves play,
// dead, when its death ends, and counts once; the riding scroll that brings
// it back into play does not count it again.
TEST_F(Foe33, ADefeatedFoeLeavesAndCountsOnce) {
  PlaceRider(50000, 0, 0);
  for (RiderFoeState state : {FOE_FALLING, FOE_STRUCK}) {
    SCOPED_TRACE(state);
    world.profileStore.levelKills = 0;
    Inside(*foe).flags = (foe->Flags() | kObjectActive) & ~kObjectBroken;
    foe->SetAIState(AIState::IDLE);
    Put(foe, state == FOE_FALLING ? FOE_ANIM_FALL : FOE_ANIM_STRUCK, state);
    for (int i = 0; i < 3; ++i) {
      Frame();
      EXPECT_TRUE(Active(foe));
    }
    Frame();
    EXPECT_FALSE(Active(foe));
    EXPECT_TRUE(foe->IsDead());
    EXPECT_EQ(world.profileStore.levelKills, 1u);
    for (int i = 0; i < 8; ++i) {
      Inside(*foe).flags |= kObjectActive;
      Frame();
      EXPECT_FALSE(Active(foe));
    }
    EXPECT_EQ(world.profileStore.levelKills, 1u);
  }
}

}  // namespace
