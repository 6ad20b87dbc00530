// The enemy's reactions and special actions, a frame at a time: lying after
// a knock-down, climbing and stepping onto a ledge, hanging, being held and
// dropped, throwing and the bow, the grab, and the creatures' kick and
// finishing blow. The test model's animations have 10 key frames (the last
// at 9,216) and a frame steps the time by 930 at normal game speed: a
// looping one wraps on its 10th step, and frame n (n x 1,024) is reached
// after the steps whose sum first passes it: frame 3 after 4 steps (3,720),
// frame 5 after 6 (5,580), frame 8 after 9 (8,370).
#include <gtest/gtest.h>

#include "actors/enemies/ai/ai_brain.h"
#include "actors/hero/hero_states.h"
#include "tests/actors/enemies/update_world.h"
#include "tests/support/character_test_access.h"
#include "world/collision/collision_world.h"
#include "world/objects/damage_type.h"
#include "world/objects/prop.h"

using update_test::RecordingHuman;
using update_test::UpdateTest;

namespace {

constexpr int32_t kStepsToWrap = 10;
constexpr int32_t kStep = 930;

class SpecialTest : public UpdateTest {
 protected:
  // Knocked down playing the animation, as the hit reactions leave it.
  RecordingHuman* KnockedDown(int32_t animation) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
    Inside(enemy).emitsStimuli = 1;  // as every set-up leaves it
    enemy->SetAnimation(animation, 17);
    enemy->SetAIState(AIState::KNOCKED_DOWN);
    return enemy;
  }
  static void Run(CActorHuman* enemy, int frames) {
    for (int i = 0; i < frames; ++i) enemy->Update();
  }
  // Updates until the enemy leaves the state; the frames it took (at most limit).
  static int FramesUntilLeaves(CActorHuman* enemy, AIState state, int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      enemy->Update();
      if (enemy->State() != state) return i;
    }
    return -1;
  }
  int HeroPlaced(int32_t hx, int32_t hy, int32_t hz) {
    Inside(*world.hero).x = hx;
    Inside(*world.hero).y = hy;
    Inside(*world.hero).z = hz;
    return 0;
  }
};

}  // namespace

// --- knocked down ------------------------------------------------------------------

// Animation 52 passes 7,440 at its 9th step (8,370), 72 passes 4,640 at its
// 5th (4,650); lying still takes 15 frames, and the frame after it the
// animation runs on to its wrap at 9,216: up, and taunting.
TEST_F(SpecialTest, AKnockedDownEnemyLiesStillFifteenFramesAndGetsUpTaunting) {
  struct Case {
    int32_t animation;
    int lyingFrom;  // the step that reaches the lying pose
  } cases[] = {{52, 9}, {72, 5}};
  for (const Case& c : cases) {
    RecordingHuman* enemy = KnockedDown(c.animation);
    Run(enemy, c.lyingFrom - 1);
    EXPECT_EQ(Inside(enemy).knockdownTimer, 0) << c.animation;
    enemy->Update();
    EXPECT_EQ(Inside(enemy).knockdownTimer, 15) << c.animation;
    const int32_t pose = enemy->Anim()->time;
    EXPECT_EQ(pose, c.lyingFrom * kStep) << c.animation;
    Run(enemy, 15);
    EXPECT_EQ(enemy->Anim()->time, pose) << c.animation;  // still for 15 frames
    EXPECT_EQ(Inside(enemy).knockdownTimer, -1) << c.animation;
    EXPECT_EQ(enemy->State(), AIState::KNOCKED_DOWN) << c.animation;
    EXPECT_EQ(Inside(enemy).commandLock, 1) << c.animation;
    // Steps on from the pose until the wrap.
    const int rest = kStepsToWrap - c.lyingFrom;
    Run(enemy, rest - 1);
    EXPECT_EQ(enemy->State(), AIState::KNOCKED_DOWN) << c.animation;
    enemy->Update();
    EXPECT_EQ(enemy->State(), AIState::TAUNT) << c.animation;
    EXPECT_EQ(Inside(enemy).knockdownTimer, 0) << c.animation;
    EXPECT_EQ(Inside(enemy).commandLock, 0) << c.animation;
  }
}

TEST_F(SpecialTest, AfterASlideTheEnemyLiesFortyFramesAndOneMore) {
  RecordingHuman* enemy = KnockedDown(52);
  Inside(enemy).slideOn = 1;
  Inside(enemy).slideSpeed = 0;
  Run(enemy, 9);
  EXPECT_EQ(Inside(enemy).stateTimer, 40);
  EXPECT_EQ(Inside(enemy).knockdownTimer, 1);
  EXPECT_EQ(Inside(enemy).slideOn, 0);
  Run(enemy, 41);
  EXPECT_EQ(enemy->Anim()->time, 8370);  // 41 frames still
  EXPECT_EQ(Inside(enemy).knockdownTimer, -1);
  enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::TAUNT);  // the 9,216 wrap
}

TEST_F(SpecialTest, AHeroStandingOnALyingEnemyKeepsItDown) {
  RecordingHuman* enemy = KnockedDown(52);
  Run(enemy, 9);
  HeroPlaced(0, 0, 0);
  Run(enemy, 60);
  EXPECT_EQ(Inside(enemy).knockdownTimer, 15);  // every frame starts the count again
  EXPECT_EQ(enemy->Anim()->time, 8370);
  HeroPlaced(100000, 0, 0);
  Run(enemy, 15);
  EXPECT_EQ(enemy->State(), AIState::KNOCKED_DOWN);
  Run(enemy, 1);
  EXPECT_EQ(enemy->State(), AIState::TAUNT);
}

TEST_F(SpecialTest, AKnockedDownEnemyAlarmsTheOthersEveryFrame) {
  RecordingHuman* enemy = KnockedDown(52);
  Run(enemy, 3);
  EXPECT_EQ(world.stimuli, (std::vector<int32_t>{4, 4, 4}));
  Inside(enemy).emitsStimuli = 0;
  world.stimuli.clear();
  Run(enemy, 3);
  EXPECT_TRUE(world.stimuli.empty());
}

// --- climbing and ledges ---------------------------------------------------------------

TEST_F(SpecialTest, AClimbingEnemyRises31AFrame) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Inside(enemy).climbTopZ = 10000;
  enemy->SetAnimation(+EnemyAnim::CLIMB, 17);
  enemy->SetAIState(AIState::CLIMB_UP);
  Run(enemy, 3);
  EXPECT_EQ(enemy->Z(), 93);  // 0.32 m is 20,971 x 100 >> 16 = 31
  EXPECT_EQ(enemy->State(), AIState::CLIMB_UP);
}

// At the wrap the enemy steps 283 up and 0.52 m ahead: +51 along a positive
// axis, -52 along a negative one (the arithmetic shift).
TEST_F(SpecialTest, FinishingAClimbStepsOntoTheLedge) {
  struct Case {
    AIState state;
    int32_t heading, dx, dy;
  } cases[] = {
      {AIState::CLIMB_FINISH, 0, 0, -52},      {AIState::CLIMB_FINISH, 1024, 51, 0},
      {AIState::HANG_CLIMB_OVER, 2048, 0, 51}, {AIState::HANG_CLIMB_OVER, 3072, -52, 0},
      {AIState::CLIMB_FINISH, 512, 51, -52},
  };
  for (const Case& c : cases) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
    Inside(*enemy).heading = c.heading;
    enemy->SetAnimation(+EnemyAnim::CLIMB_FINISH, 17);
    enemy->SetAIState(c.state);
    Run(enemy, kStepsToWrap - 1);
    EXPECT_EQ(enemy->Z(), 0) << c.heading;
    enemy->Update();
    EXPECT_EQ(enemy->X(), c.dx) << c.heading;
    EXPECT_EQ(enemy->Y(), c.dy) << c.heading;
    EXPECT_EQ(enemy->Z(), 283) << c.heading;
    EXPECT_EQ(enemy->State(), AIState::IDLE) << c.heading;
  }
}

// At z 100 the body's top is 65,536 + 11,796 + 117,964 = 195,296 (16.16).
TEST_F(SpecialTest, AHangingEnemyClimbsTheBoxUntilItsTopPassesTheLedge) {
  CollisionBox box = {};
  struct Case {
    const char* name;
    int32_t minZ, maxZ;
    AIState state;
    int32_t animation, z;
  } cases[] = {
      {"top level with the ledge", 0, 195296, AIState::HANG, 81, 117},  // 77,332 x 100 >> 16
      {"top above the ledge", 0, 195295, AIState::HANG_CLIMB_OVER, 83, 100},
      {"below the box", 77333, 300000, AIState::AIRBORNE, 28, 100},
  };
  for (const Case& c : cases) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 100);
    box.minZ = c.minZ;
    box.maxZ = c.maxZ;
    Inside(enemy).ledgeBox = &box;
    enemy->SetAnimation(+EnemyAnim::HANG, 17);
    enemy->SetAIState(AIState::HANG);
    enemy->Update();
    EXPECT_EQ(enemy->State(), c.state) << c.name;
    EXPECT_EQ(Anim(enemy), c.animation) << c.name;
    EXPECT_EQ(enemy->Z(), c.z) << c.name;
  }
}

TEST_F(SpecialTest, AHangWithoutALedgeFalls) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 100);
  enemy->SetAnimation(+EnemyAnim::HANG, 17);
  enemy->SetAIState(AIState::HANG);
  enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::AIRBORNE);
  EXPECT_EQ(Inside(enemy).velocity[1], 0);  // dropped from standing: no drift off the wall
}

// --- held and dropped by the hero -----------------------------------------------------------

TEST_F(SpecialTest, ADroppedBowmanGetsUpAsASoldierOfTheHunt) {
  struct Case {
    uint32_t kind, after;
    bool turned;
  } cases[] = {{ENEMY_KIND_BOWMAN, ENEMY_KIND_SOLDIER, true}, {ENEMY_KIND_GUARD, ENEMY_KIND_GUARD, false}};
  for (const Case& c : cases) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0, c.kind);
    ASSERT_EQ(enemy->AllocAttachments(4), 0);
    Inside(enemy).attachmentBones[0] = 5;
    enemy->SetAnimation(+EnemyAnim::LONG_DEATH, 17);
    enemy->SetAIState(AIState::HELD);
    EXPECT_EQ(FramesUntilLeaves(enemy, AIState::HELD), kStepsToWrap);
    EXPECT_EQ(enemy->State(), AIState::HELD_DROPPED);
    EXPECT_EQ(Anim(enemy), +EnemyAnim::HELD_DROPPED);
    // 32 frames on the ground, then the getting up.
    EXPECT_EQ(FramesUntilLeaves(enemy, AIState::HELD_DROPPED), 33);
    EXPECT_EQ(enemy->State(), AIState::RECOVER);
    EXPECT_EQ(Anim(enemy), +EnemyAnim::RECOVER);
    EXPECT_EQ(FramesUntilLeaves(enemy, AIState::RECOVER), kStepsToWrap);
    EXPECT_EQ(enemy->State(), AIState::IDLE);
    EXPECT_EQ(enemy->Heading(), 1024);  // toward the hero along +x
    EXPECT_EQ(enemy->Kind(), c.after);
    EXPECT_EQ((enemy->Flags() & kObjectTurnedSoldier) != 0, c.turned);
    EXPECT_EQ(Inside(enemy).attachmentBones[0], c.turned ? -1 : 5);
    EXPECT_EQ(enemy->BrainKind(), c.turned ? 2 : -1);
  }
}

// --- throwing and the bow --------------------------------------------------------------------

TEST_F(SpecialTest, AThrowWithNothingToThrowIsNotTriedAgain) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  const int32_t point[3] = {300, 0, 0};
  enemy->CmdThrowAt(nullptr, point);
  Inside(*enemy).heading = 0;
  Run(enemy, 8);
  EXPECT_EQ(Inside(enemy).aimDone, 0);
  enemy->Update();  // frame 8 (8,370)
  EXPECT_EQ(Inside(enemy).aimDone, 1);
  EXPECT_EQ(enemy->Heading() & 4095, 1024);  // turned toward the point
  EXPECT_EQ(enemy->State(), AIState::THROW);
  enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::IDLE);
}

// With a free prop in the pool, frame 8 lobs it at the point (+x of the
// thrower): it leaves active, flying, thrown by the enemy, and only once.
TEST_F(SpecialTest, AThrowAtFrameEightLobsTheFirstFreePropAtThePoint) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_THROWER);
  CProp stone(&world);
  Inside(stone).flags &= ~kObjectActive;
  world.lists[LIST_PROPS].push_back(&stone);
  const int32_t point[3] = {1000, 0, 0};
  enemy->CmdThrowAt(nullptr, point);
  Run(enemy, 8);
  EXPECT_EQ(stone.Flags() & kObjectActive, 0u);
  enemy->Update();  // frame 8 (8,370)
  EXPECT_NE(stone.Flags() & kObjectActive, 0u);
  EXPECT_EQ(stone.state, PROP_FLYING);
  EXPECT_EQ(stone.owner, enemy);
  EXPECT_GT(stone.velocity[0], 60000);  // about a metre a frame toward +x
  EXPECT_EQ(Inside(enemy).aimDone, 1);
  Inside(stone).flags &= ~kObjectActive;
  stone.owner = nullptr;
  enemy->Update();  // the end: no second throw
  EXPECT_EQ(stone.owner, nullptr);
  EXPECT_EQ(enemy->State(), AIState::IDLE);
}

class BowTest : public SpecialTest {
 protected:
  void SetUp() override {
    SpecialTest::SetUp();
    // One free arrow in the thrown objects' pool.
    arrow = world.Add(LIST_PROPS, 0, 0, 0);
    Inside(*arrow).flags &= ~kObjectActive;
    HeroPlaced(0, -500, 0);
  }
  int ShotVoices() const {
    int n = 0;
    for (const human_test::Draw& d : world.draws) n += d.low == -145 && d.high == -147;
    return n;
  }
  CGameObject* arrow = nullptr;
};

// Animation 169 reaches frame 3 after four steps (3,720): the fifth frame
// shoots, then steps the animation in the same frame as the reload does.
TEST_F(BowTest, TheBowShootsOnceAtFrameThree) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_BOWMAN);
  const int32_t point[3] = {0, -500, 120};
  enemy->CmdShootAt(world.hero, point);
  Run(enemy, 4);
  EXPECT_EQ(enemy->State(), AIState::BOW_SHOOT);
  EXPECT_EQ(world.launched, nullptr);
  EXPECT_EQ(enemy->Anim()->time, 3720);
  enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::BOW_RELOAD);
  EXPECT_EQ(world.launched, arrow);
  EXPECT_EQ(ShotVoices(), 1);
  EXPECT_EQ(enemy->Anim()->time, 4650);       // the reload stepped it in the same frame
  EXPECT_EQ(Inside(enemy).aimPoint[2], 120);  // the hero's feet raised by 120
  // The reload: 169 to its wrap, then 168, then the bow raised again.
  world.launched = nullptr;
  EXPECT_EQ(FramesUntilAnimChanges(enemy), 5);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::BOW_RELOAD_END);
  EXPECT_EQ(FramesUntilAnimChanges(enemy), kStepsToWrap);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::BOW_AIM);
  EXPECT_EQ(enemy->State(), AIState::BOW_AIM);
  EXPECT_EQ(world.launched, nullptr);
  EXPECT_EQ(ShotVoices(), 1);
}

TEST_F(BowTest, TheBowShootsOnlyAtTheHero) {
  for (bool withTarget : {false, true}) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_BOWMAN);
    CGameObject* other = world.Add(LIST_PROPS, 300, 0, 0);
    const int32_t point[3] = {300, 0, 0};
    enemy->CmdShootAt(withTarget ? other : nullptr, point);
    Run(enemy, 5);
    EXPECT_EQ(enemy->State(), AIState::BOW_RELOAD) << withTarget;
    EXPECT_EQ(world.launched, nullptr) << withTarget;
  }
}

// A running hero 30 m off is led by his run over the arrow's flight at 3.0
// a frame and one frame more: 11 frames of a metre along x. (The game's
// root of 75^2 + 3000^2 is 3000 exactly.)
TEST_F(BowTest, TheShotLeadsARunningHeroByElevenFrames) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_BOWMAN);
  HeroPlaced(75, -3000, 0);
  world.hero->state = +PlayerState::RUN;
  world.hero->motion[0] = 65536;
  const int32_t point[3] = {75, -3000, 120};
  enemy->CmdShootAt(world.hero, point);
  Run(enemy, 4);
  EXPECT_EQ(Inside(enemy).aimPoint[0], 75);  // before the shot: his feet, raised
  EXPECT_EQ(world.launched, nullptr);
  enemy->Update();
  EXPECT_EQ(world.launched, arrow);
  EXPECT_EQ(Inside(enemy).aimPoint[0], 75 + 1100);
  EXPECT_EQ(Inside(enemy).aimPoint[1], -3000);
  EXPECT_EQ(Inside(enemy).aimPoint[2], 120);
}

// --- the throw target --------------------------------------------------------------------------

TEST_F(SpecialTest, AWaitingThrowerTakesTheWorldsTargetAndWaitsAgainAfterTheThrow) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_THROWER);
  CGameObject* spear = world.Add(LIST_PROPS, 0, 0, 0);
  Inside(*spear).flags &= ~kObjectActive;
  enemy->CmdAwaitTarget();
  EXPECT_EQ(world.throwTargetRequests, 1);
  Run(enemy, 3);
  EXPECT_EQ(enemy->State(), AIState::AWAIT_TARGET);
  CGameObject* target = world.Add(LIST_PROPS, 0, 400, 0);
  world.throwTarget = target;
  enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::THROW_AT_TARGET);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::THROW_AT_TARGET);
  EXPECT_EQ(world.throwTargetRequests, 0);   // the wish is answered
  EXPECT_EQ(enemy->Heading() & 4095, 2048);  // faces +y
  Run(enemy, 5);
  EXPECT_EQ(world.throwTarget, target);
  EXPECT_EQ(world.launched, nullptr);
  enemy->Update();  // frame 5 (5,580) reached before this frame's step
  EXPECT_EQ(world.throwTarget, nullptr);
  EXPECT_EQ(world.launched, spear);  // the heavy projectile left at it
  // The throw's end: waiting for the next target.
  Run(enemy, 3);
  EXPECT_EQ(enemy->State(), AIState::AWAIT_TARGET);
  EXPECT_EQ(world.throwTargetRequests, 1);
}

// The shot at the aimed point leaves when frame 5 is reached (5,580 after
// six steps, seen by the seventh frame), once; the animation's end (its
// tenth step) leaves the enemy idle.
TEST_F(SpecialTest, TheShotAtTheAimedPointLeavesOnceAtFrameFive) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_THROWER);
  CGameObject* bolt = world.Add(LIST_PROPS, 0, 0, 0);
  Inside(*bolt).flags &= ~kObjectActive;
  Inside(enemy).aimPoint[0] = 0;
  Inside(enemy).aimPoint[1] = -800;
  Inside(enemy).aimPoint[2] = 100;
  Inside(enemy).aimDone = 0;
  enemy->SetAnimation(+EnemyAnim::HEAVY_THROW, 17);
  enemy->SetAIState(AIState::SHOOT_AIM_POINT);
  Run(enemy, 6);
  EXPECT_EQ(world.launched, nullptr);
  enemy->Update();
  EXPECT_EQ(world.launched, bolt);
  EXPECT_EQ(Inside(enemy).aimDone, 1);
  world.launched = nullptr;
  EXPECT_EQ(FramesUntilLeaves(enemy, AIState::SHOOT_AIM_POINT), 3);
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(world.launched, nullptr);
}

// --- grabs ----------------------------------------------------------------------------------

// The grab lands at the wrap of animation 347 when the hero stands within
// 120 on each axis, within 50 in height, inside the circle of 120 and
// within 682 of the enemy's facing (heading 0 faces -y).
TEST_F(SpecialTest, TheGrabLandsAt119ButNotAt120) {
  struct Case {
    const char* name;
    int32_t hx, hy, hz;
    bool lands;
  } cases[] = {
      {"119 ahead", 0, -119, 0, true},         {"120 ahead", 0, -120, 0, false},
      {"50 above", 0, -119, 50, true},         {"51 above", 0, -119, 51, false},
      {"119 behind", 0, 119, 0, false},        {"diagonal inside", 84, -84, 0, true},
      {"diagonal outside", 85, -85, 0, false},
  };
  for (const Case& c : cases) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
    HeroPlaced(c.hx, c.hy, c.hz);
    world.hero->state = +PlayerState::STAND;
    Inside(world.hero).health = 100;
    Inside(*world.hero).heading = 0;
    enemy->CmdGrabHero();
    ASSERT_EQ(enemy->State(), AIState::GRAB_ATTACK) << c.name;
    Run(enemy, kStepsToWrap - 1);
    EXPECT_EQ(Inside(world.hero).health, 100) << c.name;
    enemy->Update();
    EXPECT_EQ(Anim(enemy), +EnemyAnim::GRAB_END) << c.name;
    EXPECT_EQ(Inside(world.hero).health, c.lands ? 70 : 100) << c.name;
    EXPECT_EQ(world.hero->state, c.lands ? static_cast<int32_t>(PlayerState::KNOCKED_OUT) : 0) << c.name;
    if (c.lands && c.hx == 0) EXPECT_EQ(world.hero->Heading(), 2048) << c.name;  // faces the enemy
    // Animation 348 ends the grab.
    Run(enemy, kStepsToWrap);
    EXPECT_EQ(enemy->State(), AIState::IDLE) << c.name;
    EXPECT_EQ(Inside(enemy).grabPartner, nullptr) << c.name;
  }
}

// --- changing into a soldier --------------------------------------------------------------------

TEST_F(SpecialTest, ABowmanBecomesASoldierOfTheHuntWhenItsAnimationWraps) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_BOWMAN);
  enemy->SetAIState(AIState::BECOME_SOLDIER);
  Run(enemy, kStepsToWrap - 1);
  EXPECT_EQ(enemy->Kind(), static_cast<uint32_t>(ENEMY_KIND_BOWMAN));
  enemy->Update();
  EXPECT_EQ(enemy->Kind(), static_cast<uint32_t>(ENEMY_KIND_SOLDIER));  // record type 0
  EXPECT_EQ(enemy->BrainKind(), 2);
  EXPECT_EQ(enemy->State(), AIState::DRAW_WEAPON);
}

// --- the creatures -----------------------------------------------------------------------------

TEST_F(SpecialTest, TheCreatureKicksAHeroBehindItNotOneInFront) {
  struct Case {
    const char* name;
    int32_t hy, hz;
    bool kicks;
  } cases[] = {
      {"100 behind", 100, 0, true},
      {"100 in front", -100, 0, false},
      {"behind, 179 higher", 100, 179, true},
      {"behind, 180 higher", 100, 180, false},
  };
  for (const Case& c : cases) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
    Inside(*enemy).heading = 0;
    Inside(enemy).duelTimer = 5;
    enemy->SetAIState(AIState::CREATURE_AFTER_STRIKE);
    world.captureFlag = 0;
    HeroPlaced(0, c.hy, c.hz);
    enemy->Update();
    EXPECT_EQ(enemy->State(), c.kicks ? AIState::CREATURE_KICK : AIState::CREATURE_AFTER_STRIKE) << c.name;
    EXPECT_EQ(Inside(enemy).grabEffectState,
              c.kicks ? GrabEffectState::CAPTURE_STARTED : GrabEffectState::NONE)
        << c.name;
    EXPECT_EQ(world.captureFlag, c.kicks ? 1 : 0) << c.name;
    EXPECT_EQ(Inside(enemy).duelTimer, 4) << c.name;
    if (c.kicks) EXPECT_EQ(Anim(enemy), +EnemyAnim::CREATURE_KICK) << c.name;
  }
}

TEST_F(SpecialTest, TheCreatureRestsAgainWhenItsStrikeTimerRunsOut) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Inside(enemy).duelTimer = 1;
  enemy->SetAIState(AIState::CREATURE_AFTER_STRIKE);
  HeroPlaced(0, 100, 0);  // behind it, but the timer wins
  enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::DUEL_AWAIT);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::CREATURE_TURN);
}

TEST_F(SpecialTest, TheKickEndsTheCapturedItemsEffect) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  ASSERT_EQ(enemy->AllocAttachments(4), 0);
  enemy->SetAnimation(+EnemyAnim::CREATURE_KICK, 17);
  enemy->SetAIState(AIState::CREATURE_KICK);
  Inside(enemy).grabEffectState = GrabEffectState::DRAWN_AT_CAPTURE;
  Inside(*enemy).heading = 300;
  Run(enemy, kStepsToWrap);
  EXPECT_EQ(enemy->State(), AIState::CREATURE_AFTER_STRIKE);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::CREATURE_WAIT);
  EXPECT_EQ(Inside(enemy).grabEffectState, GrabEffectState::NONE);
  EXPECT_EQ(Inside(enemy).attachmentBones[1], 1);
  EXPECT_EQ(enemy->Heading(), 300);  // turned only for the kick's test
}

TEST_F(SpecialTest, AStruckCreatureTakesTheFinishingBlowAtTheEnd) {
  for (bool immune : {false, true}) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
    ASSERT_EQ(enemy->AllocAttachments(4), 0);
    Inside(enemy).attachmentBones[1] = 1;
    if (immune) Inside(*enemy).flags |= kObjectHitImmune;
    enemy->SetAIState(AIState::CREATURE_STRUCK);
    Run(enemy, kStepsToWrap - 1);
    EXPECT_TRUE(enemy->damage.empty()) << immune;
    enemy->Update();
    ASSERT_EQ(enemy->damage.size(), 1u) << immune;
    EXPECT_EQ(enemy->damage[0], (RecordingHuman::Damage{100, DAMAGE_FINISHER})) << immune;
    if (immune) {
      EXPECT_EQ(enemy->State(), AIState::DUEL_AWAIT);  // back to rest
      EXPECT_EQ(Anim(enemy), +EnemyAnim::GET_UP);
      EXPECT_EQ(Inside(enemy).attachmentBones[1], 1);
    } else {
      EXPECT_TRUE(enemy->IsDead());
      EXPECT_EQ(Inside(enemy).attachmentBones[1], -1);
    }
  }
}

// --- more reactions ---------------------------------------------------------------------------

// The held prop leaves when frame 8 is reached (the 10th frame checks 8,370
// before its step), one metre a frame forward (-y at heading 0) and a
// quarter upward; the same frame's step ends the throw.
TEST_F(SpecialTest, AHeldPropIsThrownAtFrameEight) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  CProp prop(&world);
  Inside(prop).flags &= ~kObjectActive;
  prop.counter = 1;
  Inside(enemy).heldObject = &prop;
  Inside(enemy).holdBone = 1;
  Inside(*enemy).heading = 0;
  enemy->SetAnimation(+EnemyAnim::THROW, 17);
  enemy->SetAIState(AIState::THROW_PROP);
  Run(enemy, 9);
  EXPECT_EQ(Inside(enemy).heldObject, &prop);
  enemy->Update();
  EXPECT_EQ(Inside(enemy).heldObject, nullptr);
  EXPECT_EQ(prop.velocity[0], 0);
  EXPECT_EQ(prop.velocity[1], -65536);
  EXPECT_EQ(prop.velocity[2], 16384);
  EXPECT_EQ(prop.state, PROP_FLYING);
  EXPECT_EQ(prop.owner, enemy);
  EXPECT_EQ(prop.counter, 0);
  EXPECT_NE(prop.Flags() & kObjectActive, 0u);
  EXPECT_EQ(enemy->State(), AIState::IDLE);
}

TEST_F(SpecialTest, AnEnemyThrownDownOnItsFrontTurnsOverAndLies) {
  for (int32_t animation : {113, 115}) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
    Inside(*enemy).heading = 100;
    enemy->SetAnimation(animation, 17);
    enemy->SetAIState(AIState::THROWN_DOWN);
    EXPECT_EQ(FramesUntilAnimChanges(enemy), kStepsToWrap) << animation;
    EXPECT_EQ(Anim(enemy), +EnemyAnim::THROWN_DOWN_LIE) << animation;
    EXPECT_EQ(enemy->Heading(), animation == 113 ? 2148 : 100) << animation;
    Run(enemy, 2 * kStepsToWrap);
    EXPECT_EQ(Anim(enemy), +EnemyAnim::THROWN_DOWN_LIE) << animation;  // lies until told otherwise
    EXPECT_EQ(enemy->State(), AIState::THROWN_DOWN) << animation;
  }
}

TEST_F(SpecialTest, AWaitingEnemyStandsUpWhenTheHeroLandsHisLeap) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  enemy->SetAIState(AIState::WAIT_FINISHER);
  world.hero->state = static_cast<int32_t>(PlayerState::FINISHER_LEAP);
  Run(enemy, 30);
  EXPECT_EQ(enemy->State(), AIState::WAIT_FINISHER);
  world.hero->state = +PlayerState::STAND;
  enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::IDLE);
}

// The change into a soldier at the wrap: record type 0's kind and an alarm
// 50 in front of it (heading 0 faces -y). (The test world's library has no
// soldier's model, so the new body has no animation to show.)
TEST_F(SpecialTest, ATransformedEnemyStandsUpASoldierAndAlarmsTheOthers) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0, ENEMY_KIND_WOMAN);
  enemy->SetAnimation(+EnemyAnim::FIGHT_MOVE_C, 17);
  enemy->SetAIState(AIState::TRANSFORM);
  Run(enemy, kStepsToWrap - 1);
  EXPECT_EQ(enemy->State(), AIState::TRANSFORM);
  world.stimuli.clear();
  enemy->Update();
  EXPECT_EQ(enemy->Kind(), static_cast<uint32_t>(ENEMY_KIND_SOLDIER));
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(world.stimuli, (std::vector<int32_t>{4}));
}

TEST_F(SpecialTest, AKnockedOffEnemyLandsAndGetsUp) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 300);
  enemy->CmdFallOff();
  ASSERT_EQ(enemy->State(), AIState::FALL_OFF);
  EXPECT_GT(FramesUntilLeaves(enemy, AIState::FALL_OFF), 0);
  EXPECT_EQ(enemy->State(), AIState::FALL_OFF_LANDING);
  EXPECT_EQ(enemy->Z(), 0);
  EXPECT_GT(FramesUntilLeaves(enemy, AIState::FALL_OFF_LANDING), 0);
  EXPECT_EQ(enemy->State(), AIState::IDLE);
}

// The roar's end tests the square of 300 in front (heading 0 faces -y): a
// guarding hero staggers in his guard, any other is struck for 40 and
// knocked out; a hero out of reach is left alone.
TEST_F(SpecialTest, TheRoarStrikesAHeroInFront) {
  struct Case {
    const char* name;
    int32_t hy, heroState;
    int32_t health, stateAfter;
  } cases[] = {
      {"in front", -100, 0, 60, static_cast<int32_t>(PlayerState::KNOCKED_OUT)},
      {"guarding", -100, static_cast<int32_t>(PlayerState::GUARD_STANCE), 100,
       static_cast<int32_t>(PlayerState::GUARD_HIT)},
      {"far in front", -500, 0, 100, 0},
      {"behind", 100, 0, 100, 0},
  };
  for (const Case& c : cases) {
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
    Inside(*enemy).heading = 0;
    enemy->SetAIState(AIState::CREATURE_ROAR);
    HeroPlaced(0, c.hy, 0);
    Inside(world.hero).health = 100;
    world.hero->state = c.heroState;
    Run(enemy, kStepsToWrap - 1);
    EXPECT_EQ(Inside(world.hero).health, 100) << c.name;
    enemy->Update();
    EXPECT_EQ(enemy->State(), AIState::CREATURE_ROAR_END) << c.name;
    EXPECT_EQ(Anim(enemy), +EnemyAnim::CREATURE_ROAR) << c.name;
    EXPECT_EQ(Inside(world.hero).health, c.health) << c.name;
    EXPECT_EQ(world.hero->state, c.stateAfter) << c.name;
  }
}

// The kick tests the square behind the creature: a hero 100 behind takes 30
// and is knocked out.
TEST_F(SpecialTest, TheKickLandsOnAHeroBehind) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Inside(*enemy).heading = 0;
  enemy->SetAnimation(+EnemyAnim::CREATURE_KICK, 17);
  enemy->SetAIState(AIState::CREATURE_KICK);
  HeroPlaced(0, 100, 0);
  Inside(world.hero).health = 100;
  world.hero->state = +PlayerState::STAND;
  Run(enemy, kStepsToWrap);
  EXPECT_EQ(Inside(world.hero).health, 70);
  EXPECT_EQ(world.hero->state, static_cast<int32_t>(PlayerState::KNOCKED_OUT));
  EXPECT_EQ(enemy->Heading(), 0);
}
