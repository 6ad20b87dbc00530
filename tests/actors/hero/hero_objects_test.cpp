// The hero's object and item states: carrying, throwing, blocks, the timed
// objects, aiming and throwing items, and the racks.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"

namespace {

using hero_test::DefaultKeys;
using hero_test::HoldScenario;

// JUMP has no key of its own in the default table: the tests give it one.
constexpr uint32_t kJumpKey = 0x40000000u >> 1;

// Frames of the hero's update until his animation ends (at most 100).
int RunToEnd(HoldScenario& s) {
  // Counts from 1, so a result of 1 means the animation ended during the first update. Callers
  // check for a positive result to know the animation finished within the 100-frame limit.
  for (int i = 1; i <= 100; ++i) {
    // Each frame runs with no keys held, so only the current state and its animation move the hero
    // on.
    s.Frame(0);
    if (Inside(s.hero).animEnded) return i;
  }
  // -1 marks an animation still running after 100 frames. Some callers ignore the result and check
  // only the state that follows.
  return -1;
}

// Each row starts the hero standing with a carried object, presses RIGHT once, then checks whether
// he walks or turns where he stands.
TEST(HeroObjects, CarryTurnsOfTwoOctantsTurnOnTheSpot) {
  struct Case {
    int32_t pathHeading;  // added to RIGHT's 1024
    int32_t state;
    int32_t previous;
    int32_t vx, vy;  // 5 x 256 = 1280 along the heading
    int32_t animation;
  };
  // One octant (1536): he walks, 1280 along 135 degrees is (905, 905).
  // Two octants (2048) or more: he turns where he stands.
  const Case cases[] = {
      {0, +PlayerState::CARRY_WALK, +PlayerState::CARRY_STAND, 1280, 0, +HeroAnim::CARRY_WALK},
      {512, +PlayerState::CARRY_WALK, +PlayerState::CARRY_STAND, 905, 905, +HeroAnim::CARRY_WALK},
      {-512, +PlayerState::CARRY_WALK, +PlayerState::CARRY_STAND, 905, -905, +HeroAnim::CARRY_WALK},
      {1024, +PlayerState::CARRY_STAND, +PlayerState::CARRY_WALK, 0, 0, +HeroAnim::CARRY_STAND},
      {2048, +PlayerState::CARRY_STAND, +PlayerState::CARRY_WALK, 0, 0, +HeroAnim::CARRY_STAND},
  };
  // The offset is relative to RIGHT's heading of 1024 in a 4096-unit circle. So 512 is one octant
  // off, and 1024 or more is two or more octants off.
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    Inside(s.hero).pathHeading = c.pathHeading;
    s.In(+PlayerState::CARRY_STAND, +HeroAnim::CARRY_STAND);
    s.Input(DefaultKeys(GAME_ACTION_RIGHT));
    EXPECT_EQ(Inside(s.hero).state, c.state) << c.pathHeading;
    // The turn-on-the-spot rows expect the state back at CARRY_STAND with previousState
    // CARRY_WALK, while the walking rows expect the reverse pair.
    EXPECT_EQ(Inside(s.hero).previousState, c.previous) << c.pathHeading;
    EXPECT_EQ(Inside(s.hero).velocity[0], c.vx) << c.pathHeading;
    EXPECT_EQ(Inside(s.hero).velocity[1], c.vy) << c.pathHeading;
    EXPECT_EQ(s.Animation(), c.animation) << c.pathHeading;
    // The mask wraps the heading into 0..4095: an offset of -512 gives 512, and an offset of 2048
    // gives 3072.
    EXPECT_EQ(Inside(s.hero).desiredHeading, (1024 + c.pathHeading) & 4095) << c.pathHeading;
  }
}

TEST(HeroObjects, TheLiftTakesThePropAtFrameFourAndThrowsItAlongTheBody) {
  HoldScenario s;
  ASSERT_EQ(s.Make(), 0);
  // Every binding slot of JUMP gets the same key. This runs after Make because the bindings are
  // set when the scenario is made.
  for (uint32_t& k : g_keyBindings[GAME_ACTION_JUMP]) k = kJumpKey;
  CProp* crate = s.AddProp(100, 0, 0, PROP_HEAVY);
  ASSERT_EQ(s.hero->StartLift(crate), 1);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::LIFT_OBJECT);
  EXPECT_EQ(s.Animation(), +HeroAnim::LIFT);
  // StartLift enters the lift with empty hands; the prop is taken only later in the animation.
  EXPECT_EQ(Inside(s.hero).heldObject, nullptr);
  while (Inside(s.hero).heldObject == nullptr && !Inside(s.hero).animEnded) s.Frame(0);
  EXPECT_EQ(Inside(s.hero).heldObject, crate);
  // The shift drops the low ten bits of the animation time, so any time from 4096 to 5119 passes
  // as frame four.
  EXPECT_EQ(s.hero->Anim()->time >> 10, 4);
  // A lifted prop is held on bone 1, while the timed object from the dispenser is held on bone 2.
  EXPECT_EQ(Inside(s.hero).holdBone, 1);
  EXPECT_EQ(RunToEnd(s) > 0, true);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::CARRY_STAND);
  EXPECT_EQ(s.Animation(), +HeroAnim::CARRY_STAND);
  // JUMP throws it: 0.45 m a frame along +x and 0.7 m a frame up, flying.
  s.Frame(0, kJumpKey);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::CARRY_THROW);
  EXPECT_EQ(s.Animation(), +HeroAnim::CARRY_THROW);
  while (Inside(s.hero).heldObject != nullptr && !Inside(s.hero).animEnded) s.Frame(0);
  // 3700 >> 10 is 3, so the prop leaves his hands no earlier than late in frame three of the
  // throw.
  EXPECT_GE(s.hero->Anim()->time, 3700);
  // 29491 is 0.45 x 65536 and 45875 is 0.7 x 65536, the same launch as the hero's own jump. Index
  // 2 is the vertical axis, so velocity[1] stays 0.
  EXPECT_EQ(crate->velocity[0], 29491);
  EXPECT_EQ(crate->velocity[1], 0);
  EXPECT_EQ(crate->velocity[2], 45875);
  EXPECT_EQ(crate->state, PROP_FLYING);
  // Both holds are released on the throw: heldObject is already null when the loop exits, and
  // heldRef is checked here.
  EXPECT_EQ(Inside(s.hero).heldRef, nullptr);
  RunToEnd(s);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND);
}

TEST(HeroObjects, TheTimedObjectIsDroppedOnTick420) {
  struct Case {
    uint32_t taken;
    uint32_t now;
    bool dropped;
  };
  // The subtraction is unsigned. In the wrap rows, 0xFFFFFF00 + 420 wraps to 164, and 164 -
  // 0xFFFFFF00 comes back to 420, the same as the plain rows.
  const Case cases[] = {
      {1000, 1419, false},
      {1000, 1420, true},
      {1000, 1421, true},
      // Across the counter's wrap.
      {0xFFFFFF00u, 0xFFFFFF00u + 419, false},
      {0xFFFFFF00u, 0xFFFFFF00u + 420, true},
  };
  // Both timed carrying states, standing and running, must drop at the same tick.
  for (int32_t state : {+PlayerState::TIMED_CARRY_STAND, +PlayerState::TIMED_CARRY_RUN}) {
    for (const Case& c : cases) {
      HoldScenario s;
      ASSERT_EQ(s.Make(), 0);
      CProp* bomb = s.AddProp(0, 0, 0, 0x2000000);
      // All three fields point at the bomb so the hero counts as holding it in hand.
      Inside(s.hero).heldObject = Inside(s.hero).itemInHand = Inside(s.hero).heldRef = bomb;
      Inside(s.hero).timedPickTick = c.taken;
      s.world.frame = static_cast<int32_t>(c.now);
      s.In(state, state == +PlayerState::TIMED_CARRY_STAND ? +HeroAnim::TIMED_CARRY_STAND
                                                           : +HeroAnim::TIMED_CARRY_RUN);
      s.Input(0);
      // The message prints the elapsed ticks in the same unsigned arithmetic, so every row shows
      // 419, 420 or 421.
      EXPECT_EQ(Inside(s.hero).heldObject == nullptr, c.dropped) << state << " " << c.now - c.taken;
      if (!c.dropped) continue;
      EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND);
      EXPECT_EQ(s.Animation(), +HeroAnim::IDLE);
      // It lies where he stood, a placed bomb.
      EXPECT_EQ(bomb->Kind(), static_cast<uint32_t>(PROP_BOMB));
      EXPECT_EQ(bomb->state, PROP_PUT_DOWN);
      EXPECT_EQ(bomb->velocity[0], 0);
      EXPECT_EQ(bomb->velocity[2], 0);
    }
  }
}

TEST(HeroObjects, TheDispenserHandsOutAFreeTimedObjectOrLetsTheHeroGo) {
  for (int active = 0; active <= 3; ++active) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    // The pool entry is 1 here and -1 in the next test, where the dispenser gives nothing. Slot 0
    // holds a prop that is not a timed object, so the three timed props follow it.
    s.world.propPools[14] = 1;
    s.AddProp(0, 0, 0, 0);  // slot 0: not a timed object
    CProp* timed[3];
    for (CProp*& t : timed) {
      t = s.AddProp(0, 0, 0, 0x2000000);
      // Clearing the active flag makes each timed prop free. The next loop marks the first
      // `active` of them as in use, so the expected hand-out is timed[active], the first free one
      // in order.
      Inside(*t).flags &= ~kObjectActive;
    }
    for (int i = 0; i < active; ++i) Inside(*timed[i]).flags |= kObjectActive;
    CGameObject rack(&s.world);
    Inside(rack).kind = 0x2000000;
    // This tick is expected to be stored as the pick-up time in timedPickTick.
    s.world.frame = 777;
    ASSERT_EQ(s.hero->StartRackUse(&rack), 1);
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::TIMED_PICKUP);
    EXPECT_EQ(s.Animation(), +HeroAnim::ITEM_SOCKET);
    EXPECT_GT(RunToEnd(s), 0);
    // With all three active none is free, so the pick-up animation ends with empty hands.
    if (active == 3) {
      // All three are out: at the animation's end he stands again.
      EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND) << active;
      EXPECT_EQ(s.Animation(), +HeroAnim::IDLE);
      EXPECT_EQ(Inside(s.hero).heldObject, nullptr);
      continue;
    }
    EXPECT_EQ(Inside(s.hero).heldObject, timed[active]) << active;
    EXPECT_NE(timed[active]->Flags() & kObjectActive, 0u);
    EXPECT_EQ(Inside(s.hero).holdBone, 2);
    EXPECT_EQ(Inside(s.hero).timedPickTick, 777u);
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::TIMED_CARRY_STAND);
    EXPECT_EQ(s.Animation(), +HeroAnim::TIMED_CARRY_STAND);
  }
}

// A level without timed objects has no pool for them: the dispenser gives
// none of the level's first props, free as they are.
TEST(HeroObjects, ADispenserWithoutItsPoolGivesNothing) {
  HoldScenario s;
  ASSERT_EQ(s.Make(), 0);
  // -1 marks the pool as absent, even though the props added below are free timed objects.
  s.world.propPools[14] = -1;
  for (int i = 0; i < 3; ++i) Inside(*s.AddProp(0, 0, 0, 0x2000000)).flags &= ~kObjectActive;
  CGameObject rack(&s.world);
  Inside(rack).kind = 0x2000000;
  ASSERT_EQ(s.hero->StartRackUse(&rack), 1);
  EXPECT_GT(RunToEnd(s), 0);
  EXPECT_EQ(Inside(s.hero).heldObject, nullptr);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND);
  // None of the three props is switched on, so the dispenser handed out nothing.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.world.ObjectAt(LIST_PROPS, i)->Flags() & kObjectActive, 0u) << i;
}

TEST(HeroObjects, ARackRaisesItsCountByItsBatchUpToTheLimit) {
  struct Case {
    uint32_t kind;
    int32_t before;
    int32_t uses;
    bool entered;
    int32_t after;
    int32_t usesAfter;
  };
  // Kind 2048 adds 5 to throwCount up to 15 (12 gives 15, 3 gives 8), and kind 0x4000000 adds 1 to
  // itemCountA up to 5. The use count in params[1] drops by one per use unless it is -1. A full
  // counter refuses the rack and leaves the uses as they were.
  const Case cases[] = {
      {2048, 12, 3, true, 15, 2},      // not 17
      {2048, 3, -1, true, 8, -1},      // no limit of uses
      {4096, 14, 1, true, 15, 0},      //
      {0x4000000, 4, 2, true, 5, 1},   // one at a time, at most 5
      {0x4000000, 0, 2, true, 1, 1},   //
      {2048, 15, 3, false, 15, 3},     // full: not entered
      {0x4000000, 5, 3, false, 5, 3},  //
  };
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    // The rack's kind selects which of the hero's counters it fills: 2048 throwCount, 4096
    // shotCount, and the remaining kind here itemCountA.
    int32_t* count = c.kind == 2048
                         ? &Inside(s.hero).throwCount
                         : (c.kind == 4096 ? &Inside(s.hero).shotCount : &Inside(s.hero).itemCountA);
    *count = c.before;
    int16_t params[2] = {0, static_cast<int16_t>(c.uses)};
    s.world.records.assign(1, LevelRecord{});
    // The record points at the local array, so the rack's decrement of the uses is read back from
    // params[1].
    s.world.records[0].params = params;
    s.world.records[0].paramCount = 2;
    CGameObject rack(&s.world);
    Inside(rack).kind = c.kind;
    Inside(rack).recordIndex = 0;
    EXPECT_EQ(s.hero->StartRackUse(&rack), c.entered ? 1 : 0) << c.kind << " " << c.before;
    if (!c.entered) {
      EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND);
      EXPECT_EQ(*count, c.before);
      continue;
    }
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::ITEM_PICKUP);
    EXPECT_EQ(s.Animation(), +HeroAnim::TAKE_FROM_DISPENSER);
    RunToEnd(s);
    EXPECT_EQ(*count, c.after) << c.kind << " " << c.before;
    EXPECT_EQ(params[1], c.usesAfter);
    // Each successful use posts exactly one world message, and the next lines pin its two fields.
    ASSERT_EQ(s.world.messages.size(), 1u);
    EXPECT_EQ(s.world.messages[0].first, -1);
    EXPECT_EQ(s.world.messages[0].second, 10);
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND);
  }
}

TEST(HeroObjects, AimingWithoutATargetThrowsStraightAt072) {
  struct Case {
    int32_t enemyX;  // cm ahead, 0 for none
    int32_t speed;
  };
  // 500 cm: f = ((250000 - 2500) >> 4) x 65536 / 15625 = 64877, speed
  // 47184 x 64877 >> 16 = 46709. 320 cm: f = 6243 x 65536 / 15625 = 26185 gives 18852, raised to
  // the least, 20971. 800 cm lies outside the ring: straight at 0.72.
  const Case cases[] = {{0, 47184}, {800, 47184}, {500, 46709}, {320, 20971}};
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    // The target stands c.enemyX cm ahead along +x, the hero's facing; a row with 0 adds no
    // target.
    if (c.enemyX != 0) s.world.AddTarget(c.enemyX, 0, 0, 2);
    CProp* item = s.AddProp(0, 0, 0, 0x4000000);
    // The countdown starts nonzero so the check after the throw shows it reset to 0.
    item->countdown = 9;
    Inside(s.hero).itemInHand = Inside(s.hero).heldObject = item;
    Inside(s.hero).actionMode = ACTION_THROWABLE_A;
    // With none of this kind left after the throw, the action mode is expected to fall back to
    // ACTION_NONE.
    Inside(s.hero).itemCountA = 0;
    s.In(+PlayerState::ITEM_AIM, +HeroAnim::ITEM_AIM);
    // Holding ATTACK keeps him aiming; the release on the following frame starts the throw.
    s.Frame(DefaultKeys(GAME_ACTION_ATTACK));
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::ITEM_AIM);
    s.Frame(0);
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::ITEM_THROW);
    EXPECT_EQ(s.Animation(), +HeroAnim::ITEM_THROW);
    RunToEnd(s);
    EXPECT_EQ(item->velocity[0], c.speed) << c.enemyX;
    EXPECT_EQ(item->velocity[1], 0) << c.enemyX;
    // 44564 is 0.68 x 65536, the upward speed, which is the same in every row. 47184 is 0.72 x
    // 65536 along +x.
    EXPECT_EQ(item->velocity[2], 44564);
    EXPECT_EQ(item->countdown, 0);
    EXPECT_EQ(item->state, PROP_FLYING);
    // None of the kind left: no action mode; not moving: he stands.
    EXPECT_EQ(Inside(s.hero).actionMode, ACTION_NONE);
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::STAND);
  }
}

TEST(HeroObjects, PlacingAnItemStartsItsCountdownAndTheGauge) {
  struct Case {
    uint8_t mode;
    int32_t countdown;
    int32_t gauge;
  };
  for (const Case& c : {Case{ACTION_THROWABLE_A, 70, 70}, Case{ACTION_THROWABLE_B, 1, 130}}) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    CProp* item = s.AddProp(0, 0, 0, 0x2000000);
    Inside(s.hero).itemInHand = Inside(s.hero).heldObject = item;
    Inside(s.hero).actionMode = c.mode;
    // Two of each kind are held, so one remains after placing and the action mode is expected to
    // stay as set.
    Inside(s.hero).itemCountA = Inside(s.hero).itemCountB = 2;
    s.In(+PlayerState::ITEM_PLACE, +HeroAnim::BOX_OTHER_SIDE_IN_LAST);
    RunToEnd(s);
    EXPECT_EQ(item->countdown, c.countdown);
    EXPECT_EQ(s.world.gauge, c.gauge);
    EXPECT_EQ(item->state, PROP_PUT_DOWN);
    EXPECT_EQ(Inside(s.hero).actionMode, c.mode);
    EXPECT_EQ(Inside(s.hero).itemInHand, nullptr);
  }
}

TEST(HeroObjects, TheBlockHoldSnapsToPushOrPull) {
  struct Case {
    int32_t pathHeading;  // added to RIGHT's 1024
    int32_t state;
    int32_t animation;
  };
  // Within 512 of the body: a push; the reverse: a pull; sideways: nothing.
  const Case cases[] = {{0, +PlayerState::BLOCK_PUSH, +HeroAnim::BLOCK_PUSH},
                        {512, +PlayerState::BLOCK_PUSH, +HeroAnim::BLOCK_PUSH},
                        {2048, +PlayerState::BLOCK_PULL, +HeroAnim::BLOCK_PULL_START},
                        {1024, +PlayerState::BLOCK_HOLD, +HeroAnim::BLOCK_HOLD},
                        {-1024, +PlayerState::BLOCK_HOLD, +HeroAnim::BLOCK_HOLD}};
  // The 512 row still pushes, so the push range includes its bound. Offsets of 1024 either way
  // leave him holding with no velocity.
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    Inside(s.hero).pathHeading = c.pathHeading;
    s.In(+PlayerState::BLOCK_HOLD, +HeroAnim::BLOCK_HOLD);
    s.Input(DefaultKeys(GAME_ACTION_RIGHT));
    EXPECT_EQ(Inside(s.hero).state, c.state) << c.pathHeading;
    EXPECT_EQ(s.Animation(), c.animation) << c.pathHeading;
    // Push and pull both start along the body: 5 x 256 along +x.
    EXPECT_EQ(Inside(s.hero).velocity[0], c.state == +PlayerState::BLOCK_HOLD ? 0 : 1280) << c.pathHeading;
  }
}

TEST(HeroObjects, ABlockLetGoOverADropGoesOnAndFalls) {
  for (bool floor : {true, false}) {
    HoldScenario s;
    // With floor false the scenario has nothing under the block's release point, so the block is
    // expected to fly on instead of resting.
    ASSERT_EQ(s.Make(floor), 0);
    CProp* block = s.AddProp(129, 0, 0, PROP_PLACEABLE);
    Inside(s.hero).heldObject = Inside(s.hero).heldRef = block;
    s.In(+PlayerState::BLOCK_RELEASE, +HeroAnim::BLOCK_RELEASE);
    // A single direct update of the hero is enough to release the block.
    s.hero->Update();
    EXPECT_EQ(Inside(s.hero).heldObject, nullptr);
    // The block is left facing 1024, the hero's facing along +x.
    EXPECT_EQ(block->Heading(), 1024);
    EXPECT_EQ(block->state, floor ? PROP_PUT_DOWN : PROP_FLYING);
    // At his hands (no bone offsets here), and 40 cm on when nothing is under it.
    EXPECT_EQ(block->X(), s.hero->X() + (floor ? 0 : 40));
  }
}

TEST(HeroObjects, TheBlockGrabClosesTheGapAndHoldsTheBlock) {
  HoldScenario s;
  ASSERT_EQ(s.Make(), 0);
  CProp* block = s.AddProp(150, 30, 0, PROP_PLACEABLE);
  // Only square to an axis.
  Inside(s.hero).bodyHeading = 1000;
  // A heading of 1000 is not square to an axis, so the grab is refused; 1024 is exactly +x.
  EXPECT_EQ(s.hero->StartBlockGrab(block), 0);
  Inside(s.hero).bodyHeading = Inside(s.hero).desiredHeading = 1024;
  ASSERT_EQ(s.hero->StartBlockGrab(block), 1);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::BLOCK_GRAB);
  EXPECT_EQ(s.Animation(), +HeroAnim::BLOCK_GRAB);
  // He takes the block's y; the gap is 208 less the 150 cm to it.
  EXPECT_EQ(Inside(s.hero).physPos[1], LevelToFixed(30));
  // 208 - 150 = 58 cm is the gap the grab animation closes; it reaches 0 by the animation's end.
  EXPECT_EQ(Inside(s.hero).blockGap, 58);
  EXPECT_GT(RunToEnd(s), 0);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::BLOCK_HOLD);
  EXPECT_EQ(s.Animation(), +HeroAnim::BLOCK_HOLD);
  EXPECT_EQ(Inside(s.hero).blockGap, 0);
  EXPECT_EQ(Inside(s.hero).heldObject, block);
  // 129 cm back from the block's centre along his heading.
  EXPECT_EQ(Inside(s.hero).physPos[0], LevelToFixed(150 - 129));
}

TEST(HeroObjects, TheTimedRunTurnsKeepingItsSpeedOrStops) {
  struct Case {
    int32_t pathHeading;  // added to RIGHT's 1024
    int32_t vx, vy;
    int32_t animation;
  };
  // 5120 (20 x 256) along +x: one octant turns it whole (3620, 3620 along
  // 1536), two octants halve it (2560 along +y), three stop him with 141.
  const Case cases[] = {{0, 5120, 0, +HeroAnim::TIMED_CARRY_RUN},
                        {512, 3620, 3620, +HeroAnim::TIMED_CARRY_RUN},
                        {1024, 0, 2560, +HeroAnim::TIMED_CARRY_RUN},
                        {1536, 0, 0, +HeroAnim::TIMED_CARRY_STOP}};
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(), 0);
    CProp* bomb = s.AddProp(0, 0, 0, 0x2000000);
    Inside(s.hero).heldObject = Inside(s.hero).itemInHand = bomb;
    Inside(s.hero).pathHeading = c.pathHeading;
    // The run starts at 5120 along +x. One octant off, 5120 x cos 45 is about 3620 on each axis.
    Inside(s.hero).velocity[0] = 5120;
    s.In(+PlayerState::TIMED_CARRY_RUN, +HeroAnim::TIMED_CARRY_RUN);
    s.Input(DefaultKeys(GAME_ACTION_RIGHT));
    // The state stays TIMED_CARRY_RUN in every row, even in the row where the stop animation
    // plays.
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::TIMED_CARRY_RUN) << c.pathHeading;
    EXPECT_EQ(Inside(s.hero).velocity[0], c.vx) << c.pathHeading;
    EXPECT_EQ(Inside(s.hero).velocity[1], c.vy) << c.pathHeading;
    EXPECT_EQ(s.Animation(), c.animation) << c.pathHeading;
    EXPECT_EQ(Inside(s.hero).desiredHeading, (1024 + c.pathHeading) & 4095);
    // The bomb stays in his hands through every turn and through the stop.
    EXPECT_EQ(Inside(s.hero).heldObject, bomb);
  }
}

}  // namespace
