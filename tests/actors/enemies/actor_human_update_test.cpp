// The enemy's frame: the order of its bookkeeping (sleep, floor, death,
// the wanted brain, falls and steps down, poise, the state's step, the
// stimulus and growth), walking with its speeds, arrival and the stuck
// check, the walk box, played animations, jumps, falls and landings.
#include <gtest/gtest.h>

#include "actors/enemies/ai/ai_brain.h"
#include "tests/actors/enemies/update_world.h"
#include "tests/support/character_test_access.h"
#include "world/objects/damage_type.h"

using update_test::Fixed;
using update_test::RecordingHuman;
using update_test::UpdateTest;

namespace {

// A brain that counts what its members report.
class CountingBrain : public CAIBrain {
 public:
  void Release() override {}
  int32_t GetKind() const override { return AI_BRAIN_PATROL; }
  int OnMemberActionDone() override {
    ++actionsDone;
    return 0;
  }
  void OnMemberStuck(int32_t index) override { stuck.push_back(index); }
  void OnMemberFacingLedge(int32_t index, const CollisionHit*, int32_t facing) override {
    ledges.push_back({index, facing});
  }
  int actionsDone = 0;
  std::vector<int32_t> stuck;
  std::vector<std::pair<int32_t, int32_t>> ledges;
};

// A brain that lets a stuck member fall.
class FallingBrain : public CountingBrain {
 public:
  void OnMemberStuck(int32_t index) override {
    CountingBrain::OnMemberStuck(index);
    if (CActorHuman* member = GetMember(index)) member->CmdFall();
  }
};

// Leads the enemy with the brain.
void Lead(CountingBrain& brain, CActorHuman* enemy) {
  ASSERT_EQ(brain.AddMember(enemy), 1);
  Inside(enemy).brain = &brain;
}

// Table rows stand apart, out of one another's way.
int32_t Apart(int32_t row) {
  return 1000 * row;
}

void Unlead(CountingBrain& brain, CActorHuman* enemy) {
  brain.RemoveActor(enemy);
  Inside(enemy).brain = nullptr;
}

}  // namespace

// --- the frame's order ---------------------------------------------------------------

TEST_F(UpdateTest, ALivingEnemyOutOfRangeSleepsAndADeadOneGoesOn) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Inside(enemy).inRange = 0;
  Inside(enemy).alertTimer = 5;
  Inside(enemy).awareness = 2;
  Inside(enemy).poise = 300;
  const int32_t time = enemy->Anim()->time;
  enemy->Update();
  EXPECT_EQ(Inside(enemy).alertTimer, 5);
  EXPECT_EQ(Inside(enemy).poise, 300);
  EXPECT_EQ(enemy->Anim()->time, time);
  EXPECT_TRUE(world.stimuli.empty());

  enemy->SetAIState(AIState::DEAD);
  enemy->Update();
  EXPECT_EQ(Inside(enemy).alertTimer, 4);  // dead bodies keep going out of range
}

TEST_F(UpdateTest, OneFrameOfBookkeeping) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Inside(enemy).emitsStimuli = 1;  // as every set-up leaves it
  Inside(enemy).alertTimer = 2;
  Inside(enemy).poise = 950;
  Inside(enemy).hitStun = 1;
  Inside(enemy).awareness = 2;
  Inside(enemy).actorScale = 32;
  Inside(enemy).targetScale = 40;
  enemy->Update();
  EXPECT_EQ(Inside(enemy).alertTimer, 1);
  EXPECT_EQ(Inside(enemy).poise, 1000);  // 950 + 100, held at 1000
  EXPECT_EQ(Inside(enemy).hitStun, 0);
  EXPECT_EQ(Inside(enemy).actorScale, 33);              // one step toward the target scale
  EXPECT_EQ(world.stimuli, std::vector<int32_t>({1}));  // alerted: kind 1

  Inside(enemy).awareness = 1;
  Inside(enemy).hitStun = 3;
  enemy->SetAIState(AIState::HIT);
  Inside(enemy).poise = 100;
  enemy->Update();
  EXPECT_EQ(Inside(enemy).poise, 100);                     // a hit reaction holds the poise
  EXPECT_EQ(Inside(enemy).hitStun, 3);                     // and the stun of its series
  EXPECT_EQ(world.stimuli, std::vector<int32_t>({1, 0}));  // suspicious: kind 0

  Inside(enemy).emitsStimuli = 0;
  enemy->Update();
  EXPECT_EQ(world.stimuli.size(), 2u);
}

TEST_F(UpdateTest, HealthGoneWhileStandingOrMovingStartsTheDeathBlow) {
  struct Case {
    AIState state;
    bool dies;
  };
  const Case cases[] = {{AIState::IDLE, true},           {AIState::WALK, true},     {AIState::RUN, true},
                        {AIState::FACE_POINT, true},     {AIState::ALERTED, false}, {AIState::LANDING, false},
                        {AIState::PLAY_ANIMATION, false}};
  int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    RecordingHuman* enemy = world.AddEnemy(0, Apart(row++), 0);
    Inside(enemy).targetPoint[0] = 5000;
    Inside(enemy).targetPoint[1] = enemy->Y();
    enemy->SetAIState(c.state);
    Inside(enemy).health = 0;
    enemy->Update();
    EXPECT_EQ(enemy->State() == AIState::DYING, c.dies);
    if (c.dies) EXPECT_EQ(Anim(enemy), +EnemyAnim::DEATH_BLOW);
  }
}

TEST_F(UpdateTest, AWantedBrainIsTakenBeforeAnythingElseAndEndsTheFrame) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Inside(enemy).requiredBrainKind = 1;
  Inside(enemy).alertTimer = 3;
  enemy->Update();
  EXPECT_EQ(enemy->BrainKind(), 1);
  EXPECT_EQ(Inside(enemy).alertTimer, 3);  // nothing more this frame
  enemy->Update();
  EXPECT_EQ(Inside(enemy).alertTimer, 2);  // led as wanted: the frame goes on
  enemy->SetBrain(0);
}

// A moving enemy 47 above its floor steps down at once; 48 or more, or any
// height while standing, is a fall.
TEST_F(UpdateTest, StepDownOrFall) {
  struct Case {
    AIState state;
    int32_t height;
    AIState after;
    int32_t z;
  };
  const Case cases[] = {
      {AIState::WALK, 47, AIState::WALK, 0},
      {AIState::RUN, 47, AIState::RUN, 0},
      // Falling from 48: this frame's flight step drops 8 (-0.08 m).
      {AIState::WALK, 48, AIState::AIRBORNE, 40},
      {AIState::RUN, 100, AIState::AIRBORNE, 92},
      // An idle enemy 1 above the floor falls and lands in the same frame.
      {AIState::IDLE, 1, AIState::LANDING, 0},
  };
  int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    RecordingHuman* enemy = world.AddEnemy(0, Apart(row++), c.height);
    Inside(enemy).targetPoint[0] = 5000;
    Inside(enemy).targetPoint[1] = enemy->Y();
    Inside(enemy).targetPoint[2] = c.height;
    enemy->SetAIState(c.state);
    enemy->Update();
    EXPECT_EQ(enemy->State(), c.after);
    EXPECT_EQ(enemy->Z(), c.z);
    EXPECT_TRUE(enemy->damage.empty());
    EXPECT_EQ(Inside(enemy).health, 80);
  }
}

// --- landing ------------------------------------------------------------------------

TEST_F(UpdateTest, FallDamageBandsByTheDrop) {
  struct Case {
    int32_t drop;  // world units
    int32_t damage;
  };
  // Of 200 health: a quarter over 4 m, half over 6 m, three quarters over
  // 8 m, all over 12 m; each bound itself costs the smaller share.
  const Case cases[] = {{400, 0},   {401, 50},  {600, 50},   {601, 100},
                        {800, 100}, {801, 150}, {1200, 150}, {1201, 200}};
  int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    RecordingHuman* enemy = world.AddEnemy(0, Apart(row++), 0);
    Inside(enemy).maxHealth = Inside(enemy).health = 200;
    enemy->SetAIState(AIState::AIRBORNE);
    Inside(enemy).fallStartZ = c.drop;
    enemy->OnLanding();
    if (c.damage == 0) {
      EXPECT_TRUE(enemy->damage.empty());
    } else {
      EXPECT_EQ(enemy->damage, std::vector<RecordingHuman::Damage>({{c.damage, DAMAGE_FALL}}));
    }
    if (Inside(enemy).health > 0) {
      EXPECT_EQ(enemy->State(), AIState::LANDING);
      EXPECT_EQ(Anim(enemy), +EnemyAnim::LAND);
    }
  }
}

TEST_F(UpdateTest, LandingDuringASequenceCostsNothing) {
  world.sequence = true;
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  enemy->SetAIState(AIState::AIRBORNE);
  Inside(enemy).fallStartZ = 2000;
  enemy->OnLanding();
  EXPECT_TRUE(enemy->damage.empty());
  EXPECT_EQ(enemy->State(), AIState::LANDING);
}

TEST_F(UpdateTest, KilledInTheAirTheLandingFinishesIt) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  enemy->SetAIState(AIState::AIRBORNE);
  Inside(enemy).fallStartZ = 1500;
  Inside(enemy).health = 0;
  enemy->OnLanding();
  EXPECT_EQ(enemy->damage, std::vector<RecordingHuman::Damage>({{1, DAMAGE_LANDING}}));
  EXPECT_EQ(Inside(enemy).health, 0);
  EXPECT_NE(enemy->State(), AIState::LANDING);

  RecordingHuman* knocked = world.AddEnemy(0, 0, 0);
  knocked->SetAIState(AIState::FALL_OFF);
  Inside(knocked).health = 0;
  knocked->OnLanding();
  EXPECT_EQ(knocked->damage, std::vector<RecordingHuman::Damage>({{1, DAMAGE_FALL}}));

  RecordingHuman* alive = world.AddEnemy(0, 0, 0);
  Inside(alive).maxHealth = Inside(alive).health = 80;
  alive->SetAIState(AIState::FALL_OFF);
  Inside(alive).fallStartZ = 500;
  alive->OnLanding();
  EXPECT_EQ(alive->damage, std::vector<RecordingHuman::Damage>({{20, DAMAGE_FALL}}));
  EXPECT_EQ(alive->State(), AIState::FALL_OFF_LANDING);
}

TEST_F(UpdateTest, AFallFromAHeightLandsOnTheFloorAndHurts) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 700);
  Inside(enemy).maxHealth = Inside(enemy).health = 80;
  enemy->CmdFall();
  ASSERT_EQ(enemy->State(), AIState::AIRBORNE);
  int frames = 0;
  while (enemy->State() == AIState::AIRBORNE && frames < 100) {
    enemy->Update();
    ++frames;
  }
  EXPECT_EQ(enemy->State(), AIState::LANDING);
  EXPECT_EQ(enemy->Z(), 0);
  // The drop is measured to the height before the last step: over 6 m.
  EXPECT_EQ(enemy->damage, std::vector<RecordingHuman::Damage>({{40, DAMAGE_FALL}}));
  // The landing animation's wrap stands it up.
  EXPECT_GT(FramesUntilAnimChanges(enemy), 0);
  EXPECT_EQ(enemy->State(), AIState::IDLE);
}

// --- walking --------------------------------------------------------------------------

// The step along the heading by kind, state and animation, scaled by the game
// speed (930 normal): sixteenths of a world unit, 16 to the unit.
TEST_F(UpdateTest, WalkingSpeedsAndTheGameSpeed) {
  struct Case {
    uint32_t kind;
    AIState state;
    int32_t animation;
    int32_t gameSpeed;
    int32_t step;  // world units along +x
  };
  const Case cases[] = {
      {ENEMY_KIND_SOLDIER, AIState::WALK, +EnemyAnim::RUN, 930, 16},  // 256
      {ENEMY_KIND_SOLDIER, AIState::WALK, +EnemyAnim::RUN, 465, 8},   // 128 at half speed
      {ENEMY_KIND_SOLDIER, AIState::RUN, +EnemyAnim::RUN, 930, 32},   // 512
      {ENEMY_KIND_SOLDIER, AIState::RUN, +EnemyAnim::RUN, 465, 16},
      {ENEMY_KIND_BRUTE, AIState::WALK, +EnemyAnim::BRUTE_MOVE, 930, 16},  // the brute's own move
      {ENEMY_KIND_BRUTE, AIState::WALK, +EnemyAnim::RUN, 930, 10},         // 160: not its move
      {ENEMY_KIND_BRUTE, AIState::WALK, +EnemyAnim::RUN, 465, 5},
      // 256 x 410 / 930 = 112.9 and 512 x 408 / 930 = 224.6, truncated to
      // 112 and 224 (exactly 7 and 14 units); 113 and 225 would step 8 and
      // 15, the turned step's shift taking the part of a unit along.
      {ENEMY_KIND_SOLDIER, AIState::WALK, +EnemyAnim::RUN, 410, 7},
      {ENEMY_KIND_SOLDIER, AIState::RUN, +EnemyAnim::RUN, 408, 14},
  };
  int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << static_cast<int>(c.state) << " " << c.gameSpeed);
    world.gameSpeed = c.gameSpeed;
    const int32_t y = Apart(row++);
    RecordingHuman* enemy = world.AddEnemy(0, y, 0, c.kind);
    enemy->SetAnimation(c.animation, 17);
    enemy->SetAIState(c.state);
    Inside(enemy).targetPoint[0] = 5000;
    Inside(enemy).targetPoint[1] = y;
    enemy->Update();
    EXPECT_EQ(enemy->X(), c.step);
    EXPECT_EQ(enemy->Y(), y);
    EXPECT_EQ(enemy->Heading(), 1024);  // toward +x
  }
}

TEST_F(UpdateTest, ArrivalWithinThirtyAndTwoHundredInHeight) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  enemy->CmdWalkTo(40, 0, 0);
  ASSERT_EQ(enemy->State(), AIState::WALK);
  enemy->Update();  // 16 on: 24 left
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::IDLE);
  EXPECT_EQ(enemy->X(), 16);
}

// Arrival's bounds: after a step of 16 the target lies 29 away (arrived) or
// 30 (not), or 16 away and 199 above or below (arrived) or 200 (not).
TEST_F(UpdateTest, ArrivalAtItsBounds) {
  struct Case {
    int32_t targetX, targetZ;
    bool arrives;
  };
  const Case cases[] = {{16 + 29, 0, true}, {16 + 30, 0, false}, {32, 199, true},
                        {32, 200, false},   {32, -199, true},    {32, -200, false}};
  int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.targetX << " " << c.targetZ);
    const int32_t y = Apart(row++);
    RecordingHuman* enemy = world.AddEnemy(0, y, 0);
    enemy->CmdWalkTo(c.targetX, y, c.targetZ);
    ASSERT_EQ(enemy->State(), AIState::WALK);
    enemy->Update();
    EXPECT_EQ(enemy->X(), 16);
    EXPECT_EQ(enemy->State(), c.arrives ? AIState::IDLE : AIState::WALK);
  }
}

TEST_F(UpdateTest, ATargetHighAboveIsNeverReachedNorCountedAsStuck) {
  CountingBrain brain;
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Lead(brain, enemy);
  // 3D distance sqrt(349^2 + 250^2) = 429: below 450 from the start.
  enemy->CmdWalkTo(29 + 16 * 20, 0, 250);
  for (int i = 0; i < 40; ++i) enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::WALK);
  EXPECT_LT(std::abs(enemy->X() - Inside(enemy).targetPoint[0]), 30);
  EXPECT_EQ(Inside(enemy).stuckTicks, 0);
  EXPECT_TRUE(brain.stuck.empty());
  Unlead(brain, enemy);
}

// Far from its target, a walker that has not left a circle of 400 around the
// point of its last check reports no progress at the 16th check.
TEST_F(UpdateTest, StuckAfterSixteenChecks) {
  CountingBrain brain;
  RecordingHuman* enemy = world.AddEnemy(1000, 0, 0);
  Lead(brain, enemy);
  enemy->CmdWalkTo(-1000, 0, 0);
  enemy->Update();  // the first check moves the anchor here
  EXPECT_EQ(Inside(enemy).stuckAnchor[0], 1000);
  for (int i = 1; i <= 15; ++i) enemy->Update();
  EXPECT_EQ(Inside(enemy).stuckTicks, 15);
  EXPECT_TRUE(brain.stuck.empty());
  enemy->Update();
  EXPECT_EQ(brain.stuck, std::vector<int32_t>({0}));
  EXPECT_EQ(Inside(enemy).stuckTicks, 0);

  // Held by the brain, no check runs.
  enemy->LockCommands();
  enemy->Update();
  EXPECT_EQ(Inside(enemy).stuckTicks, 0);
  Unlead(brain, enemy);
}

// A runner that comes onto a moving box of box kind 4 walks it at 160 with
// its weapon away; off the box it runs again.
TEST_F(UpdateTest, TheWalkBox) {
  tools::CollisionBlockSpec spec;
  spec.AddFloor(-20 * kMetre, -20 * kMetre, 20 * kMetre, 20 * kMetre, 0);
  spec.AddBox(0, -kMetre, -kMetre / 10, 2 * kMetre, kMetre, 0, 4);
  ASSERT_EQ(world.LoadCollision(spec), 0);
  RecordingHuman* enemy = world.AddEnemy(-50, 0, 0);
  enemy->CmdRunTo(1000, 0, 0);
  ASSERT_EQ(enemy->State(), AIState::RUN);
  enemy->Update();  // to -18: still off the box
  EXPECT_EQ(enemy->State(), AIState::RUN);
  EXPECT_EQ(Inside(enemy).onBoxKind4, 0);
  enemy->Update();  // to 14: on it
  EXPECT_EQ(enemy->State(), AIState::WALK_ON_BOX);
  EXPECT_EQ(Inside(enemy).savedAiState, static_cast<int32_t>(AIState::RUN));
  EXPECT_EQ(Inside(enemy).onBoxKind4, 1);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::BOX_WALK);
  enemy->Update();
  EXPECT_EQ(enemy->X(), 24);  // 160 sixteenths: 10

  // Back the other way and off.
  Inside(enemy).targetPoint[0] = -1000;
  for (int i = 0; i < 3 && enemy->State() == AIState::WALK_ON_BOX; ++i) enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::RUN);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::RUN);
  EXPECT_EQ(Inside(enemy).onBoxKind4, 0);
}

// The walk box is taken from whatever state the frame's step left the
// walker in: here its brain started a fall when the stuck check fired, and
// on the box the fall gives way to the box walk (to come back when it
// leaves the box).
TEST_F(UpdateTest, TheWalkBoxIsTakenFromAnyState) {
  tools::CollisionBlockSpec spec;
  spec.AddFloor(-20 * kMetre, -20 * kMetre, 20 * kMetre, 20 * kMetre, 0);
  spec.AddBox(0, -kMetre, -kMetre / 10, 2 * kMetre, kMetre, 0, 4);
  ASSERT_EQ(world.LoadCollision(spec), 0);
  FallingBrain brain;
  RecordingHuman* enemy = world.AddEnemy(50, 0, 0);
  Lead(brain, enemy);
  enemy->CmdWalkTo(5000, 0, 0);
  Inside(enemy).stuckAnchor[0] = 50;
  Inside(enemy).stuckTicks = 15;
  enemy->Update();
  ASSERT_EQ(brain.stuck, std::vector<int32_t>({0}));
  EXPECT_EQ(enemy->State(), AIState::WALK_ON_BOX);
  EXPECT_EQ(Inside(enemy).savedAiState, static_cast<int32_t>(AIState::AIRBORNE));
  EXPECT_EQ(Inside(enemy).onBoxKind4, 1);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::BOX_WALK);
  Unlead(brain, enemy);
}

// --- flight ------------------------------------------------------------------------------

// In the air the step is the velocity in world units turned by the heading:
// x + (c vx >> 12) - (s vy >> 12), y + (c vy >> 12) + (s vx >> 12), with
// c = sin(heading + 1024) and s = sin(heading) (sin 512 = 2896).
TEST_F(UpdateTest, TheAirborneStepTurnsTheVelocityByTheHeading) {
  ASSERT_EQ(world.LoadFlatFloor(), 0);
  struct Case {
    int32_t heading, vx, vy;  // velocity in world units
    int32_t dx, dy;
  };
  const Case cases[] = {
      {0, 100, -200, 100, -200}, {1024, 100, -200, 200, 100}, {2048, 100, -200, -100, 200},
      {512, 100, 0, 70, 70},     {512, -100, 0, -71, -71},  // the shift floors
  };
  int32_t row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.heading << " " << c.vx << " " << c.vy);
    const int32_t y = 5000 + Apart(row++);
    RecordingHuman* enemy = world.AddEnemy(5000, y, 1000);
    enemy->SetAIState(AIState::AIRBORNE);
    Inside(*enemy).heading = c.heading;
    Inside(enemy).velocity[0] = Fixed(c.vx);
    Inside(enemy).velocity[1] = Fixed(c.vy);
    Inside(enemy).velocity[2] = 0;
    enemy->Update();
    EXPECT_EQ(enemy->X(), 5000 + c.dx);
    EXPECT_EQ(enemy->Y(), y + c.dy);
    EXPECT_EQ(enemy->Z(), 1000);
  }
}

// A jump into a wall stops in the air; a face of type 3 whose top lies less
// than 300,000 (about 4.58 m) above the jumper is offered to its brain as a
// ledge, facing the wall (heading 0 for the face that looks along +y). A
// higher top, a face of another type, or a fall that is no jump offer
// nothing.
TEST_F(UpdateTest, AJumpIntoAWallOffersTheLedgeAbove) {
  struct Case {
    const char* name;
    uint8_t faceType;
    int32_t height;  // 16.16
    AIState state;
    bool offered;
  };
  const Case cases[] = {
      {"type 3, 2 m", 3, 2 * kMetre, AIState::JUMP, true},
      {"type 3, 4.5 m (294,912)", 3, 294912, AIState::JUMP, true},
      {"type 3, 4.6 m (301,466)", 3, 301466, AIState::JUMP, false},
      {"type 1, 2 m", 1, 2 * kMetre, AIState::JUMP, false},
      {"type 3, 2 m, falling", 3, 2 * kMetre, AIState::AIRBORNE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tools::CollisionBlockSpec spec;
    spec.AddFloor(-20 * kMetre, -20 * kMetre, 20 * kMetre, 20 * kMetre, 0);
    spec.AddBox(-2 * kMetre, -3 * kMetre / 2, 0, 2 * kMetre, -kMetre / 2, c.height).codes[5] = c.faceType;
    ASSERT_EQ(world.LoadCollision(spec), 0);
    CountingBrain brain;
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
    Lead(brain, enemy);
    enemy->SetAnimation(+EnemyAnim::JUMP, 17);
    enemy->SetAIState(c.state);
    Inside(*enemy).heading = 0;
    Inside(enemy).velocity[1] = Fixed(-20);  // into the wall's face at y = -50
    enemy->Update();
    EXPECT_EQ(enemy->Y(), 0);
    EXPECT_EQ(Inside(enemy).velocity[0], 0);
    EXPECT_EQ(Inside(enemy).velocity[1], 0);
    if (c.offered) {
      EXPECT_EQ(brain.ledges, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
    } else {
      EXPECT_TRUE(brain.ledges.empty());
    }
    Unlead(brain, enemy);
    Inside(*enemy).flags &= ~kObjectActive;
    Inside(*enemy).x = 50000;  // out of the next row's way
  }
}

// --- played animations ------------------------------------------------------------------

TEST_F(UpdateTest, ATimedAnimationRunsItsFramesWithDriftThenTellsTheBrain) {
  CountingBrain brain;
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Lead(brain, enemy);
  enemy->CmdPlayTimed(5, 3);
  Inside(enemy).drift[0] = 2;
  for (int i = 1; i <= 3; ++i) {
    enemy->Update();
    EXPECT_EQ(Inside(enemy).timedTicks, i);
    EXPECT_EQ(enemy->State(), AIState::TIMED_ANIMATION);
  }
  EXPECT_EQ(enemy->X(), 6);
  EXPECT_EQ(brain.actionsDone, 0);
  enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(enemy->X(), 6);
  EXPECT_EQ(brain.actionsDone, 1);

  // The hold is the same without the drift.
  enemy->CmdPlayTimed(5, 2);
  enemy->SetAIState(AIState::TIMED_HOLD);
  enemy->Update();
  enemy->Update();
  EXPECT_EQ(enemy->X(), 6);
  enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(brain.actionsDone, 2);
  Unlead(brain, enemy);
}

TEST_F(UpdateTest, APlayedAnimationEndsInIdleOnlyWhenPlayedOnce) {
  CountingBrain brain;
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Lead(brain, enemy);
  enemy->CmdPlayAnimation(30, 17);
  for (int i = 0; i < 30; ++i) enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::PLAY_ANIMATION);  // a looping one never ends

  enemy->CmdPlayAnimation(31, 1);
  EXPECT_GT(FramesUntilAnimChanges(enemy), 0);
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(brain.actionsDone, 1);
  Unlead(brain, enemy);
}

TEST_F(UpdateTest, TheQueueMovesDownAtEachEnd) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  enemy->CmdQueueAnimation(30);
  enemy->CmdQueueAnimation(31);
  enemy->CmdQueueAnimation(32);
  Inside(enemy).drift[1] = -1;
  const int frames = FramesUntilAnimChanges(enemy);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(Anim(enemy), 31);
  EXPECT_EQ(Inside(enemy).animQueueCount, 2);
  EXPECT_EQ(Inside(enemy).animQueue[0], 31);
  EXPECT_EQ(Inside(enemy).animQueue[1], 32);
  EXPECT_EQ(enemy->Y(), -frames);
  EXPECT_GT(FramesUntilAnimChanges(enemy), 0);
  EXPECT_EQ(Anim(enemy), 32);
  EXPECT_GT(FramesUntilAnimChanges(enemy), 0);
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(Inside(enemy).animQueueCount, 0);
}

// A queue state set from outside with nothing queued ends in idle rather
// than reading past the queue.
TEST_F(UpdateTest, AnEmptyQueueEndsInIdle) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  enemy->SetAnimation(30, 1);
  enemy->SetAIState(AIState::ANIMATION_QUEUE);
  EXPECT_GT(FramesUntilAnimChanges(enemy), 0);
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(Inside(enemy).animQueueCount, 0);
}

// --- facing ------------------------------------------------------------------------------

TEST_F(UpdateTest, FacingAPoint) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  Inside(enemy).targetPoint[2] = 77;
  enemy->SetAIState(AIState::WALK);
  enemy->CmdFacePoint(-100, 0);
  EXPECT_EQ(enemy->State(), AIState::FACE_POINT);
  EXPECT_EQ(Inside(enemy).savedAiState, static_cast<int32_t>(AIState::WALK));
  EXPECT_EQ(Inside(enemy).targetPoint[0], -100);
  EXPECT_EQ(Inside(enemy).targetPoint[2], 77);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::IDLE);
  enemy->Update();
  EXPECT_EQ(enemy->Heading(), 3072);  // toward -x

  // Just below +x the heading is left past a whole turn.
  enemy->CmdFacePoint(100, -1);
  enemy->Update();
  EXPECT_GT(enemy->Heading(), 4095);

  enemy->CmdPlayTimed(5, 10);
  enemy->CmdFacePoint(0, 100);
  EXPECT_EQ(enemy->State(), AIState::TIMED_ANIMATION);  // refused
}

// Some poses of the hero's frame move his drawn body away from where he
// stands; facing him and being alerted by him turn toward where he stands.
TEST_F(UpdateTest, TheHeroIsFacedWhereHeStandsNotWhereHeIsDrawn) {
  Inside(*world.hero).x = 300;  // drawn toward +x
  Inside(*world.hero).y = 0;
  world.hero->drawnShift[0] = 300;  // standing 300 toward +y
  world.hero->drawnShift[1] = -300;
  for (const AIState state : {AIState::FACE_PLAYER, AIState::ALERTED}) {
    SCOPED_TRACE(static_cast<int32_t>(state));
    RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
    if (state == AIState::FACE_PLAYER) {
      enemy->CmdFacePlayer();
    } else {
      enemy->SetAIState(state);
    }
    ASSERT_EQ(enemy->State(), state);
    enemy->Update();
    EXPECT_EQ(enemy->Heading(), 2048);  // toward +y, not 1024 (+x)
  }
}

TEST_F(UpdateTest, FacingTheHeroReturnsToTheSavedStateAtTheWrap) {
  Inside(*world.hero).x = 0;
  Inside(*world.hero).y = 300;
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  enemy->CmdFacePlayer();
  EXPECT_EQ(enemy->State(), AIState::FACE_PLAYER);
  enemy->Update();
  EXPECT_EQ(enemy->Heading(), 2048);  // toward +y
  for (int i = 0; i < 20 && enemy->State() == AIState::FACE_PLAYER; ++i) enemy->Update();
  EXPECT_EQ(enemy->State(), AIState::IDLE);
  EXPECT_EQ(Anim(enemy), +EnemyAnim::IDLE);
}

// --- the idle sound ------------------------------------------------------------------------

TEST_F(UpdateTest, AStandingSoldierSometimesCallsOut) {
  RecordingHuman* enemy = world.AddEnemy(0, 0, 0);
  const size_t drawsBefore = world.draws.size();
  for (int i = 0; i < 12; ++i) enemy->Update();  // past the first wrap
  ASSERT_GT(world.draws.size(), drawsBefore);
  EXPECT_EQ(world.draws.back().low, 0);
  EXPECT_EQ(world.draws.back().high, 1000);

  // Not during the alarm, nor while the sound plays: no draw at all.
  world.alarm = 50;
  const size_t drawsAlarm = world.draws.size();
  for (int i = 0; i < 12; ++i) enemy->Update();
  EXPECT_EQ(world.draws.size(), drawsAlarm);
}
