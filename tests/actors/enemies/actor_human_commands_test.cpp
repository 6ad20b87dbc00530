// The humanoid enemy's commands: the timed guard, the states and animations
// each command starts, and the draws of the game's random sequence they make,
// in order.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/hero/hero_states.h"
#include "render/fixed_math.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"
#include "world/collision/collision_world.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"

namespace {

using human_test::Draw;
using human_test::HumanTest;
using human_test::HumanWorld;

using Commands = HumanTest;

TEST_F(Commands, TheTimedGuardHoldsUntilTheLengthIsReached) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // The hero is put 50 units from the enemy before any command runs, so the commands that act
  // toward the hero, such as facing, do not start with both actors on the same spot.
  Inside(*world.hero).x = 50;
  const std::vector<std::pair<const char*, std::function<void()>>> guarded = {
      {"idle", [&] { e.CmdIdle(1); }},
      {"walk", [&] { e.CmdWalkTo(500, 0, 0); }},
      {"run", [&] { e.CmdRunTo(500, 0, 0); }},
      {"lower bow", [&] { e.CmdLowerBow(); }},
      {"face", [&] { e.CmdFacePlayer(); }},
      {"taunt", [&] { e.CmdTaunt(); }},
      {"play", [&] { e.CmdPlayAnimation(30, 1); }},
      {"climb", [&] { e.CmdClimbFinish(); }},
  };
  // Each round times the same animation and then runs one command twice: once one tick before the
  // end of the timed length, when it must be refused, and once at the length, when it must act.
  for (const auto& [name, command] : guarded) {
    SCOPED_TRACE(name);
    // The timed animation is started again in every round because the previous round's second call
    // has already moved the enemy out of TIMED_ANIMATION.
    e.CmdPlayTimed(12, 3);
    // The tick count is written directly rather than reached by updates. At 2 of 3 the guard still
    // holds, because the count is below the length.
    Inside(e).timedTicks = 2;
    command();
    EXPECT_EQ(e.State(), AIState::TIMED_ANIMATION);
    EXPECT_EQ(Anim(&e), 12);
    // A refused command must also make no draw from the random sequence. Otherwise a blocked
    // command would still shift every later roll in the game.
    EXPECT_TRUE(world.draws.empty());
    // Once the ticks reach the length the commands work again, though the
    // state is still the timed one.
    Inside(e).timedTicks = 3;
    command();
    // Only leaving the timed state is checked here, not which state each command chooses. The
    // commands' own tests below cover their targets.
    EXPECT_NE(e.State(), AIState::TIMED_ANIMATION);
    // The draws are cleared after the second call, because commands such as the taunt draw when
    // they act. This keeps the next round's refusal check starting from an empty record.
    world.draws.clear();
  }
}

TEST_F(Commands, ATimedAnimationKeepsTheStateToReturnTo) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.SetAIState(AIState::WALK);
  // A vertical speed and a falling acceleration are set first, so the test can see the timed
  // command zero both.
  Inside(e).velocity[1] = 900;
  Inside(e).acceleration[2] = -5242;
  // The animation number -4 is not played as given: the enemy ends up on EnemyAnim::IDLE.
  e.CmdPlayTimed(-4, 20);
  // The interrupted state is stored as a plain integer in savedAiState, which is why the
  // expectation casts WALK.
  EXPECT_EQ(Inside(e).savedAiState, static_cast<int32_t>(AIState::WALK));
  EXPECT_EQ(Anim(&e), +EnemyAnim::IDLE);
  EXPECT_EQ(Inside(e).velocity[1], 0);
  EXPECT_EQ(Inside(e).acceleration[2], 0);
  EXPECT_EQ(Inside(e).timedTicks, 0);
  EXPECT_EQ(Inside(e).timedLength, 20);
}

TEST_F(Commands, TheQueueIgnoresTheGuardAndHoldsTen) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.CmdPlayTimed(12, 30);
  // Eleven animations are queued while a 30-tick timed animation is still running. The queue
  // accepts them despite the timed guard that blocks the other commands.
  for (int32_t i = 0; i < 11; ++i) e.CmdQueueAnimation(300 + i);
  EXPECT_EQ(e.State(), AIState::ANIMATION_QUEUE);
  // The queue stops at ten entries. The eleventh, 310, is dropped, and the last slot holds 309.
  EXPECT_EQ(Inside(e).animQueueCount, 10);
  EXPECT_EQ(Inside(e).animQueue[9], 309);
  // Only the first queued animation starts, once.
  EXPECT_EQ(Anim(&e), 300);
  // The flag mask 17 on the running animation reads 1 here, the same reading the dying test
  // expects after Die.
  EXPECT_EQ(e.Anim()->flags & 17, 1);
}

TEST_F(Commands, IdleLeavesOnlyTheMovingStatesUnlessForced) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.SetAIState(AIState::ALERTED);
  // Without the force argument, CmdIdle leaves an ALERTED enemy as it is.
  e.CmdIdle(0);
  EXPECT_EQ(e.State(), AIState::ALERTED);
  // Passing 1 forces the idle from a state that the plain call leaves alone.
  e.CmdIdle(1);
  EXPECT_EQ(e.State(), AIState::IDLE);
}

// In combat the idle is the armed stance; an animation already in place is
// not started again (SetAnimation would note the one before it).
TEST_F(Commands, IdleInCombatTakesTheArmedStance) {
  // Each case gives the state before the command, the animation already playing, the animation
  // expected afterwards, and whether a new animation had to be started.
  struct Case {
    AIState from;
    int32_t playing, expected;
    bool started;
  };
  // In these cases an enemy playing 2 ends on 101, and one playing 30 or 20 ends on 0. One already
  // on its target keeps it without a restart, whatever its state.
  const Case cases[] = {
      {AIState::WALK, 2, 101, true},          {AIState::RUN, 101, 101, false},
      {AIState::FACE_POINT, 101, 101, false}, {AIState::FACE_POINT, 0, 0, false},
      {AIState::FACE_POINT, 2, 101, true},    {AIState::FACE_POINT, 30, 0, true},
      {AIState::LANDING, 20, 0, true},        {AIState::LANDING, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << " playing " << c.playing);
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    Inside(e).inCombat = 1;
    // The animation is set before the state, so the chosen AI state is the one in force when
    // CmdIdle runs.
    e.SetAnimation(c.playing, 17);
    e.SetAIState(c.from);
    // -7 serves as a marker. Any SetAnimation call overwrites previousAnim, so an unchanged -7
    // shows that CmdIdle started nothing.
    Inside(e).previousAnim = -7;
    e.CmdIdle(0);
    EXPECT_EQ(e.State(), AIState::IDLE);
    EXPECT_EQ(Anim(&e), c.expected);
    EXPECT_EQ(Inside(e).previousAnim != -7, c.started);
  }
}

TEST_F(Commands, WalkingBeginsThirtyUnitsAway) {
  CActorHuman& e = *world.AddHuman(100, 100, 0);
  // A target 29 units away along x does not start a walk, yet the target point is still stored,
  // including its z of 7.
  e.CmdWalkTo(129, 100, 7);
  EXPECT_EQ(e.State(), AIState::IDLE);
  EXPECT_EQ(Inside(e).targetPoint[0], 129);
  EXPECT_EQ(Inside(e).targetPoint[2], 7);
  // From the same spot a target 30 units away along y does start the walk, so 30 is the first
  // distance that moves the enemy.
  e.CmdWalkTo(100, 130, 0);
  EXPECT_EQ(e.State(), AIState::WALK);
  EXPECT_EQ(Anim(&e), +EnemyAnim::RUN);
  // On a kind-4 box the walk is the box walk.
  CActorHuman& onBox = *world.AddHuman(0, 0, 0);
  // With the onBoxKind4 flag set, even a run command becomes WALK_ON_BOX with the box-walk
  // animation.
  Inside(onBox).onBoxKind4 = 1;
  onBox.CmdRunTo(300, 0, 0);
  EXPECT_EQ(onBox.State(), AIState::WALK_ON_BOX);
  EXPECT_EQ(Anim(&onBox), +EnemyAnim::BOX_WALK);
  // A locked enemy takes no target.
  CActorHuman& locked = *world.AddHuman(0, 0, 0);
  // A locked enemy stores no part of the target: the point keeps its initial 0 and the state stays
  // IDLE.
  locked.LockCommands();
  locked.CmdWalkTo(300, 0, 0);
  EXPECT_EQ(Inside(locked).targetPoint[0], 0);
  EXPECT_EQ(locked.State(), AIState::IDLE);
}

TEST_F(Commands, EachKindMovesWithItsOwnAnimation) {
  struct Case {
    uint32_t kind;
    AIState state;
    int32_t animation;
  };
  const Case cases[] = {
      {ENEMY_KIND_SOLDIER, AIState::RUN, +EnemyAnim::RUN},
      {ENEMY_KIND_ELITE, AIState::WALK, +EnemyAnim::ELITE_MOVE},
      {ENEMY_KIND_BRUTE, AIState::RUN, +EnemyAnim::RUN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CActorHuman& e = *world.AddHuman(0, 0, 0, c.kind);
    // The same run command gives each kind a different state and animation. The elite ends in WALK
    // even though it was told to run.
    e.CmdRunTo(0, 500, 0);
    EXPECT_EQ(e.State(), c.state);
    EXPECT_EQ(Anim(&e), c.animation);
  }
  // For the brute the walk has its own animation, while its run plays the common RUN animation.
  CActorHuman& brute = *world.AddHuman(0, 0, 0, ENEMY_KIND_BRUTE);
  brute.CmdWalkTo(0, 500, 0);
  EXPECT_EQ(Anim(&brute), +EnemyAnim::BRUTE_MOVE);
  // The run and the walk switch back and forth; the elite only walks.
  brute.CmdRun();
  EXPECT_EQ(brute.State(), AIState::RUN);
  EXPECT_EQ(Anim(&brute), +EnemyAnim::RUN);
  brute.CmdWalk();
  EXPECT_EQ(brute.State(), AIState::WALK);
  EXPECT_EQ(Anim(&brute), +EnemyAnim::BRUTE_MOVE);
}

TEST_F(Commands, JumpsTakeTheirVelocityFromTheGait) {
  struct Case {
    AIState from;
    int32_t forward, lift;
  };
  // The speeds follow the gait the enemy had. A run gives a larger forward and a smaller upward
  // value, while a walk and standing idle give the same pair.
  const Case cases[] = {
      {AIState::RUN, -41942, 44564}, {AIState::WALK, -39976, 45875}, {AIState::IDLE, -39976, 45875}};
  for (const Case& c : cases) {
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    e.SetAIState(c.from);
    e.CmdJump();
    EXPECT_EQ(e.State(), AIState::JUMP);
    EXPECT_EQ(Anim(&e), +EnemyAnim::JUMP);
    // The sideways part is always cleared, and the falling acceleration -5242 is the same value
    // the timed-animation test sees cleared.
    EXPECT_EQ(Inside(e).velocity[0], 0);
    EXPECT_EQ(Inside(e).velocity[1], c.forward);
    EXPECT_EQ(Inside(e).velocity[2], c.lift);
    EXPECT_EQ(Inside(e).acceleration[2], -5242);
  }
  // A hanging enemy ignores the jump and stays in HANG.
  CActorHuman& hanging = *world.AddHuman(0, 0, 0);
  hanging.SetAIState(AIState::HANG);
  hanging.CmdJump();
  EXPECT_EQ(hanging.State(), AIState::HANG);
}

TEST_F(Commands, FallingOffAClimbWaitsForTheTop) {
  CActorHuman& e = *world.AddHuman(0, 0, 100);
  e.SetAIState(AIState::CLIMB_UP);
  // With z equal to climbTopZ the climber is not yet above the top, so CmdFall leaves CLIMB_UP in
  // place.
  Inside(e).climbTopZ = 100;
  e.CmdFall();
  EXPECT_EQ(e.State(), AIState::CLIMB_UP);
  // One unit above the top the fall starts, and fallStartZ records the height it began from, 101.
  Inside(e).z = 101;
  e.CmdFall();
  EXPECT_EQ(e.State(), AIState::AIRBORNE);
  EXPECT_EQ(Anim(&e), +EnemyAnim::FALL);
  // Leaving a climb gives a positive velocity[1] of 6990, while the walker below gets -6990, so
  // the sign depends on the state the fall leaves.
  EXPECT_EQ(Inside(e).velocity[1], 6990);
  EXPECT_EQ(Inside(e).fallStartZ, 101);
  CActorHuman& walker = *world.AddHuman(0, 0, 0);
  walker.SetAIState(AIState::WALK);
  walker.CmdFall();
  EXPECT_EQ(Inside(walker).velocity[1], -6990);
  // Launched by a blow, the fall keeps the animation it has.
  CActorHuman& launched = *world.AddHuman(0, 0, 0);
  // The thrown-up animation is set before the fall so the test can see that CmdFall from LAUNCHED
  // keeps it and sets no velocity.
  launched.SetAnimation(+EnemyAnim::THROWN_UP, 17);
  launched.SetAIState(AIState::LAUNCHED);
  launched.CmdFall();
  EXPECT_EQ(launched.State(), AIState::AIRBORNE);
  EXPECT_EQ(Anim(&launched), +EnemyAnim::THROWN_UP);
  EXPECT_EQ(Inside(launched).velocity[1], 0);
}

// Knocked off a ledge: a voice from one step of the generator (its value
// modulo 4, less 120), then three draws of -30 to 30 for the potion's dz, dy
// and dx. From seed 5000 the values are 11392 (voice -120), then 52257,
// 23651 and 49132, that is 11, 14 and -3.
TEST_F(Commands, FallingOffALedgeDrawsFourTimesAndDropsAPotion) {
  // A real pickup manager is attached to the world so the dropped potion can be found afterwards.
  CPickupManager pickups(&world);
  // Every pickup slot is made inactive first, so the potion lands in slot 0, which the checks
  // below read.
  for (CProp& entry : Inside(pickups).entries) Inside(entry).flags &= ~kObjectActive;
  world.pickups = &pickups;
  CActorHuman& e = *world.AddHuman(1000, 2000, 300);
  // Four attachment slots are allocated and slot 3 is given bone 2, so the fall-off can be seen
  // clearing that slot to -1.
  e.AllocAttachments(4);
  Inside(e).attachmentBones[3] = 2;
  e.CmdFallOff();
  EXPECT_EQ(e.State(), AIState::FALL_OFF);
  EXPECT_EQ(Anim(&e), +EnemyAnim::FALL_OFF);
  EXPECT_EQ(Inside(e).velocity[1], 10485);
  EXPECT_EQ(Inside(e).velocity[2], 10485);
  EXPECT_EQ(Inside(e).attachmentBones[3], -1);
  // The voice draw comes first, over 0 to 3, and the three offsets of -30 to 30 follow it. The
  // order of the draws is part of what the test fixes.
  EXPECT_EQ(world.draws, (std::vector<Draw>{{0, 3, 0}, {-30, 30, 11}, {-30, 30, 14}, {-30, 30, -3}}));
  EXPECT_EQ(world.sounds, std::vector<int32_t>{-120});
  ASSERT_NE(Inside(pickups).entries[0].Flags() & kObjectActive, 0u);
  // The potion sits at the enemy's position plus the drawn offsets: x 1000 - 3 = 997, y 2000 + 14
  // = 2014, z 300 + 11 = 311.
  EXPECT_EQ(Inside(pickups).entries[0].X(), 997);
  EXPECT_EQ(Inside(pickups).entries[0].Y(), 2014);
  EXPECT_EQ(Inside(pickups).entries[0].Z(), 311);
  // Once falling, a second push changes nothing.
  e.CmdFallOff();
  EXPECT_EQ(world.draws.size(), 4u);
}

TEST_F(Commands, TauntsPickByTheLowBitAndSpeakUnlessSpecial) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // The taunt makes two draws: a 0..1 pick of the animation from the low bit of the value, then
  // the voice over -141 to -139.
  e.CmdTaunt();
  // 11392 is even: animation 56; the voice draw gives 52257 % 3 = 0, -141.
  EXPECT_EQ(Anim(&e), +EnemyAnim::TAUNT);
  EXPECT_EQ(e.State(), AIState::TAUNT);
  EXPECT_EQ(world.draws, (std::vector<Draw>{{0, 1, 0}, {-141, -139, -141}}));
  // A second taunt while already taunting makes no draw, so the count stays at 2.
  e.CmdTaunt();
  EXPECT_EQ(world.draws.size(), 2u);
  // The second enemy continues the same random sequence, so its pick uses the third value, 23651.
  CActorHuman& special = *world.AddHuman(0, 0, 0);
  Inside(special).appearance = 19;
  special.CmdTaunt();
  // 23651 is odd: animation 57, and no voice.
  EXPECT_EQ(Anim(&special), +EnemyAnim::TAUNT_B);
  EXPECT_EQ(world.draws.size(), 3u);
}

TEST_F(Commands, OnlySoldiersAndBowmenDrawAndSheathe) {
  // A townsman is not armed by CmdDrawWeapon: inCombat stays 0.
  CActorHuman& townsman = *world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN);
  townsman.CmdDrawWeapon();
  EXPECT_EQ(Inside(townsman).inCombat, 0);
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_BOWMAN);
  e.CmdDrawWeapon();
  EXPECT_EQ(Inside(e).inCombat, 1);
  EXPECT_EQ(e.State(), AIState::DRAW_WEAPON);
  EXPECT_EQ(Anim(&e), +EnemyAnim::DRAW_WEAPON);
  // Drawing the weapon makes one voice draw over -153 to -150, which gives -153 here.
  EXPECT_EQ(world.draws, (std::vector<Draw>{{-153, -150, -153}}));
  e.CmdSheathe(0);
  EXPECT_EQ(Inside(e).inCombat, 0);
  EXPECT_EQ(e.State(), AIState::SHEATHE_WEAPON);
  EXPECT_EQ(Anim(&e), +EnemyAnim::IDLE);
  // Sheathing clears inCombat, plays the idle animation and makes one more draw, bringing the
  // count to 2.
  EXPECT_EQ(world.draws.size(), 2u);
  // A dead soldier puts the weapon away without a word.
  CActorHuman& dead = *world.AddHuman(0, 0, 0);
  // The weapon is given attachment slot 3 on bone 2, so sheathing can be seen clearing it to -1.
  dead.AllocAttachments(4);
  Inside(dead).attachmentBones[3] = 2;
  Inside(dead).inCombat = 1;
  Inside(dead).health = 0;
  dead.CmdSheathe(0);
  EXPECT_EQ(Inside(dead).inCombat, 0);
  EXPECT_EQ(Inside(dead).attachmentBones[3], -1);
  // The dead enemy skips the sheathe state and draws nothing, so the count is still 2.
  EXPECT_EQ(dead.State(), AIState::IDLE);
  EXPECT_EQ(world.draws.size(), 2u);
}

TEST_F(Commands, AlertsSpeakOnlyWhenDozing) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.SetAIState(AIState::WALK);
  // The alert saves the walking state for the return and makes no draw.
  e.CmdAlert();
  EXPECT_EQ(e.State(), AIState::ALERTED);
  EXPECT_EQ(Inside(e).savedAiState, static_cast<int32_t>(AIState::WALK));
  EXPECT_EQ(Anim(&e), +EnemyAnim::ALERT);
  EXPECT_TRUE(world.draws.empty());
  // CmdAlertEnd only changes the animation; the state remains ALERTED.
  e.CmdAlertEnd();
  EXPECT_EQ(Anim(&e), +EnemyAnim::ALERT_END);
  EXPECT_EQ(e.State(), AIState::ALERTED);
  CActorHuman& idle = *world.AddHuman(0, 0, 0);
  idle.CmdAlert();
  EXPECT_EQ(idle.State(), AIState::ALERTED);
  EXPECT_TRUE(world.draws.empty());
  CActorHuman& dozing = *world.AddHuman(0, 0, 0);
  // Only the dozing flag makes the alert speak, with one draw over -132 to -130.
  Inside(dozing).flags |= kObjectDozing;
  dozing.CmdAlert();
  EXPECT_EQ(world.draws, (std::vector<Draw>{{-132, -130, -131}}));
  // Neither from a fight state.
  CActorHuman& fighting = *world.AddHuman(0, 0, 0);
  fighting.SetAIState(AIState::ATTACK);
  fighting.CmdAlert();
  EXPECT_EQ(fighting.State(), AIState::ATTACK);
}

TEST_F(Commands, ClimbsAndHangsStandOffTheLedgesFace) {
  // The box lies from 1 m to 2 m in x and from -1 m to 3 m in y, in 16.16 fixed point.
  CollisionBox box = {};
  box.minX = 65536;      // 1 m
  box.maxX = 2 * 65536;  // 2 m
  box.minY = -65536;     // -1 m
  box.maxY = 3 * 65536;  // 3 m
  CollisionHit ledge = {};
  ledge.box = &box;
  struct Case {
    int32_t heading, x, y;
  };
  // 0.55 m is 36,044; 3 m + 0.55 m is 232,652, world (232652 x 100) >> 16.
  // x = 40 passes through 16.16 as 26,214 and comes back as 39.
  const Case climbs[] = {{0, 39, 354}, {1024, 45, 50}, {2048, 39, -155}, {3072, 254, 50}, {512, 39, 50}};
  // Heading 0 puts the enemy beyond the box's maxY, 2048 beyond its minY, and 1024 and 3072 beyond
  // its x faces. Heading 512 leaves x at the round-tripped 39 and y at 50.
  for (const Case& c : climbs) {
    SCOPED_TRACE(c.heading);
    CActorHuman& e = *world.AddHuman(40, 50, 60);
    e.CmdClimbUp(&ledge, c.heading);
    EXPECT_EQ(e.Heading(), c.heading);
    EXPECT_EQ(e.X(), c.x);
    EXPECT_EQ(e.Y(), c.y);
    // The top of the climb is 460 for every heading, so it does not depend on the face the enemy
    // stands off.
    EXPECT_EQ(Inside(e).climbTopZ, 460);
    EXPECT_EQ(e.State(), AIState::CLIMB_UP);
    EXPECT_EQ(Anim(&e), +EnemyAnim::CLIMB);
  }
  // A hang at heading 0 stands off the same maxY face at a smaller distance than the climb, and it
  // keeps the box in ledgeBox.
  CActorHuman& hanging = *world.AddHuman(40, 50, 60);
  hanging.CmdHang(&ledge, 0);
  // 3 m + 0.32 m is 217,579, world 331.
  EXPECT_EQ(hanging.Y(), 331);
  EXPECT_EQ(Inside(hanging).ledgeBox, &box);
  EXPECT_EQ(hanging.State(), AIState::HANG);
  EXPECT_EQ(Anim(&hanging), +EnemyAnim::HANG);
}

TEST_F(Commands, GrabbingTheHeroFromNearby) {
  // The enemy at the origin faces heading 100; toward the hero along -x is
  // heading 3072.
  CActorHuman& far = *world.AddHuman(0, 0, 0);
  Inside(far).heading = 100;
  Inside(*world.hero).x = -1000;
  // At 1000 units the hero is out of reach: the enemy does not even turn.
  far.TryGrabHero();
  EXPECT_EQ(far.Heading(), 100);
  // At 500 units the enemy turns toward the hero but does not grab.
  Inside(*world.hero).x = -500;
  far.TryGrabHero();
  EXPECT_EQ(far.Heading(), 3072);
  EXPECT_EQ(far.State(), AIState::IDLE);
  // Within the square but outside the circle: turns, no grab.
  CActorHuman& corner = *world.AddHuman(0, 0, 0);
  Inside(*world.hero).x = -100;
  Inside(*world.hero).y = -100;
  corner.TryGrabHero();
  EXPECT_EQ(corner.State(), AIState::IDLE);
  // The expected heading uses the same Atan2 conversion as the code, plus 1024 and masked to
  // 0..4095.
  EXPECT_EQ(corner.Heading(), (Atan2(-100, -100) + 1024) & 4095);
  // Near: the grab.
  CActorHuman& near = *world.AddHuman(0, 0, 0);
  Inside(*world.hero).x = -80;
  Inside(*world.hero).y = 0;
  // A combo step is set beforehand so the test can see the grab reset it to 0.
  Inside(near).comboStep = 2;
  near.TryGrabHero();
  EXPECT_EQ(near.State(), AIState::GRAB_ATTACK);
  EXPECT_EQ(Anim(&near), +EnemyAnim::GRAB);
  EXPECT_EQ(Inside(near).comboStep, 0);
  EXPECT_EQ(Inside(near).grabPartner, world.hero);
  EXPECT_EQ(Inside(world.hero).grabPartner, &near);
  // A dead hero is not grabbed; a hero holding an enemy neither.
  CActorHuman& other = *world.AddHuman(0, 0, 0);
  // The hero's health is restored after this check so that only the hero's state blocks the next
  // grab.
  Inside(world.hero).health = 0;
  other.TryGrabHero();
  EXPECT_EQ(other.State(), AIState::IDLE);
  Inside(world.hero).health = 100;
  world.hero->state = static_cast<int32_t>(PlayerState::ROOT_MOTION_SPARE);
  other.CmdGrabHero();
  EXPECT_EQ(other.State(), AIState::IDLE);
}

TEST_F(Commands, DyingRunsTheLowHealthEventOnce) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // The enemy is linked to event 7, which Die runs once with no caller and step 0.
  Inside(e).scriptIndex = 7;
  e.Die(227);
  EXPECT_EQ(e.State(), AIState::DYING);
  EXPECT_EQ(Anim(&e), +EnemyAnim::DEATH_BLOW);
  EXPECT_EQ(e.Anim()->flags & 17, 1);
  EXPECT_EQ(world.scripts, (std::vector<HumanWorld::ScriptCall>{{7, 0, 0}}));
  // After the run the link is cleared to -1, and the brain kind becomes 1.
  EXPECT_EQ(e.ScriptIndex(), -1);
  EXPECT_EQ(e.BrainKind(), 1);
  // While the hero leaps for the finishing blow the event waits.
  CActorHuman& finished = *world.AddHuman(0, 0, 0);
  Inside(finished).scriptIndex = 8;
  // During the hero's finishing leap Die runs no event and keeps the link, so the event can still
  // run later.
  world.hero->state = static_cast<int32_t>(PlayerState::FINISHER_LEAP);
  finished.Die(227);
  EXPECT_EQ(world.scripts.size(), 1u);
  EXPECT_EQ(finished.ScriptIndex(), 8);
}

TEST_F(Commands, TheDeadStatesAndTheDeathZones) {
  // Two zones of type 4: a circle of radius 100 at height 0 to 0 (h = 0:
  // -50 to 50) for any enemy, and a box 50 by 20 from z 100 up 200 for
  // enemies of kind 2 only.
  int16_t circleParams[3] = {0, 0, 0};
  int16_t boxParams[3] = {0, 2, 200};
  // Three records are made: the circle, the box and a disabled copy of the circle.
  world.records.assign(3, LevelRecord{});
  LevelRecord& circle = world.records[0];
  circle.type = 4;
  circle.shape = 1;
  circle.extent1 = 100;
  circle.flags = 0x100;
  circle.script = 11;
  circle.paramCount = 3;
  circle.params = circleParams;
  LevelRecord& box = world.records[1];
  box = circle;
  box.shape = 2;
  box.extent1 = 50;
  box.extent2 = 20;
  box.y = 1000;
  box.x = 1000;
  box.z = 100;
  box.flags = 8;
  box.script = 12;
  box.params = boxParams;
  // The disabled copy sits at the same spot as the circle. Since every circle case expects exactly
  // one call of script 11, a disabled record that fired would fail those cases.
  world.records[2] = circle;
  world.records[2].flags |= 1;  // disabled

  struct Case {
    int32_t x, y, z;
    uint32_t kind;
    std::vector<HumanWorld::ScriptCall> expected;
  };
  // The circle admits x 99 but not 100, and z 50 but not 51. It still admits z -230 but not -231.
  // The box admits x 1049 but not 1050, and only for kind 2.
  const Case cases[] = {
      {0, 0, 0, 2, {{11, 0, 0}}}, {0, 0, 50, 2, {{11, 0, 0}}},
      {0, 0, 51, 2, {}},          {0, 0, -230, 2, {{11, 0, 0}}},  // its head reaches the bottom
      {0, 0, -231, 2, {}},        {99, 0, 0, 2, {{11, 0, 0}}},
      {100, 0, 0, 2, {}},         {1049, 1019, 120, 2, {{12, 1, 0}}},
      {1049, 1019, 120, 64, {}},  {1050, 1000, 120, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z << " kind " << c.kind);
    world.scripts.clear();
    CActorHuman& e = *world.AddHuman(c.x, c.y, c.z, c.kind);
    // SetDead with 0 and 1 gives DEAD and checks the death zones around the body.
    e.SetDead(0, 1);
    EXPECT_EQ(e.State(), AIState::DEAD);
    EXPECT_EQ(world.scripts, c.expected);
  }
  CActorHuman& bare = *world.AddHuman(0, 0, 0);
  world.scripts.clear();
  // With 0 and 0 the state is DEAD_NO_DROP, and the zone at the origin still runs once.
  bare.SetDead(0, 0);
  EXPECT_EQ(bare.State(), AIState::DEAD_NO_DROP);
  EXPECT_EQ(world.scripts.size(), 1u);
  CActorHuman& gone = *world.AddHuman(0, 0, 0);
  world.scripts.clear();
  // With 1 and 1 the enemy is REMOVED and no zone runs.
  gone.SetDead(1, 1);
  EXPECT_EQ(gone.State(), AIState::REMOVED);
  EXPECT_TRUE(world.scripts.empty());
}

TEST_F(Commands, PickingUpAPropNeedsBothPoolsFree) {
  // Props 0 to 3; the pool of general throws starts at 0, the hero's first
  // item pool at 2.
  std::vector<CProp*> props;
  // Each prop is owned by world.owned and listed in LIST_PROPS with its own index, so the pool
  // indices below refer to these four.
  for (int i = 0; i < 4; ++i) {
    auto owner = std::make_unique<CProp>();
    Inside(*owner).world = &world;
    Inside(*owner).flags &= ~kObjectActive;
    Inside(*owner).listId = LIST_PROPS;
    Inside(*owner).listIndex = i;
    world.lists[LIST_PROPS].push_back(owner.get());
    props.push_back(owner.get());
    world.owned.push_back(std::move(owner));
  }
  // The general pool starts at prop 0 and the hero's first item pool at prop 2.
  world.propPools[0] = 0;
  world.propPools[6] = 2;
  Inside(*world.hero).x = 300;
  Inside(*world.hero).y = 20;
  CActorHuman& e = *world.AddHuman(10, 20, 30);
  // With prop 3 active the pick-up is refused and the enemy stays idle. Clearing that flag lets
  // the next call succeed.
  Inside(*props[3]).flags |= kObjectActive;
  EXPECT_EQ(e.PickUpProp(), 0);
  EXPECT_EQ(e.State(), AIState::IDLE);
  Inside(*props[3]).flags &= ~kObjectActive;
  // A forward speed is set so the test can see the pick-up stop the enemy.
  Inside(e).velocity[0] = 50;
  EXPECT_EQ(e.PickUpProp(), 1);
  EXPECT_EQ(e.State(), AIState::THROW_PROP);
  EXPECT_EQ(Anim(&e), +EnemyAnim::THROW);
  EXPECT_EQ(Inside(e).velocity[0], 0);
  // Heading 1024 faces the hero, who is 290 units along +x at the same y.
  EXPECT_EQ(e.Heading(), 1024);
  EXPECT_EQ(Inside(e).heldObject, props[1]);
  EXPECT_EQ(Inside(e).holdBone, 1);
  EXPECT_NE(props[1]->Flags() & kObjectActive, 0u);
  // The taken prop is activated, owned by the enemy and placed at the enemy's x and z.
  EXPECT_EQ(props[1]->owner, &e);
  EXPECT_EQ(props[1]->X(), 10);
  EXPECT_EQ(props[1]->Z(), 30);
}

TEST_F(Commands, JoiningTheHuntTurnsABowmanIntoASoldier) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_BOWMAN);
  // The hero stands at x 199 and z 149. The enemy a second test adds is 200 away along x and does
  // not join.
  Inside(*world.hero).x = 199;
  Inside(*world.hero).z = 149;
  // Dozing, it joins only while the alarm is raised.
  Inside(e).flags |= kObjectDozing;
  // Dozing with no alarm, the bowman does not join.
  EXPECT_EQ(e.TryJoinHunt(), 0);
  world.alarm = 1;
  EXPECT_EQ(e.TryJoinHunt(), 1);
  EXPECT_EQ(e.Kind(), static_cast<uint32_t>(ENEMY_KIND_SOLDIER));
  EXPECT_NE(e.Flags() & kObjectTurnedSoldier, 0u);
  EXPECT_EQ(e.BrainKind(), 2);
  EXPECT_TRUE(e.IsHunting());
  // The second bowman is not dozing, but at 200 along x it is out of range and keeps brain kind
  // -1.
  CActorHuman& far = *world.AddHuman(0, 0, 0, ENEMY_KIND_BOWMAN);
  Inside(*world.hero).x = 200;
  EXPECT_EQ(far.TryJoinHunt(), 0);
  EXPECT_EQ(far.BrainKind(), -1);
}

TEST_F(Commands, OnlyElitesThatSeeThePointAreAlerted) {
  CActorHuman& caller = *world.AddHuman(0, 0, 0, ENEMY_KIND_ELITE);
  CActorHuman& seeing = *world.AddHuman(0, 300, 0, ENEMY_KIND_ELITE);  // faces -y, toward the point
  CActorHuman& behind = *world.AddHuman(0, -300, 0, ENEMY_KIND_ELITE);
  CActorHuman& soldier = *world.AddHuman(0, 300, 0, ENEMY_KIND_SOLDIER);
  // Only the elite placed 300 units along y whose facing points at the alert point gets brain kind
  // 2. The one behind it, the soldier and the caller keep -1.
  caller.AlertWatchers(0, 0, 0);
  EXPECT_EQ(seeing.BrainKind(), 2);
  EXPECT_EQ(behind.BrainKind(), -1);
  EXPECT_EQ(soldier.BrainKind(), -1);
  EXPECT_EQ(caller.BrainKind(), -1);
}

TEST_F(Commands, AwaitingATargetAsksTheWorldOnce) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  // Two calls make one request of the world, so waiting again does not ask twice.
  e.CmdAwaitTarget();
  e.CmdAwaitTarget();
  EXPECT_EQ(e.State(), AIState::AWAIT_TARGET);
  EXPECT_EQ(world.throwTargetRequests, 1);
  // The stun replaces the wait and starts a 60-tick timer with its own animation.
  e.CmdStun();
  EXPECT_EQ(e.State(), AIState::STUNNED);
  EXPECT_EQ(Inside(e).stateTimer, 60);
  EXPECT_EQ(Anim(&e), +EnemyAnim::STUN);
}

}  // namespace
