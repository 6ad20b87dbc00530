// The hero on poles, slide lines, trap floors, climbable blocks, bars and
// under ceilings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/hero/actor_player.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/prop.h"
#include "world/objects/prop_kinds.h"

namespace {

using hero_test::DefaultKeys;
using hero_test::HoldScenario;
using hero_test::M;

// A hero on the slide line, far from its end.
void OnSlide(HoldScenario& s) {
  Inside(s.hero).scriptedArmed = 1;
  Inside(s.hero).scriptedStart[0] = 0;
  Inside(s.hero).scriptedTarget[0] = 40 * M;
  Inside(s.hero).scriptedBytes[1] = 0;
  Inside(s.hero).stateTimer = 5;
  s.In(+PlayerState::SLIDE_LINE, +HeroAnim::SWAY_CENTRE);
}

TEST(HeroPoles, TheSlideLineFollowsTheSwayAndFallsAtItsEnds) {
  struct Case {
    int32_t sway;
    int32_t animation;  // -1: he falls
  };
  // Each case gives a sway and the animation expected for it. The cases show the bands: up to 2000
  // is centre and 2001 is right; -1999 is centre and -2000 is left. On the far sides, -6000 is far
  // left while -5999 stays left, and 6000 stays right while 6001 is far right. A magnitude of 9999
  // still hangs on, and 10000 either way makes him fall.
  const Case cases[] = {{2000, +HeroAnim::SWAY_CENTRE},
                        {2001, +HeroAnim::SWAY_RIGHT},
                        {-2000, +HeroAnim::SWAY_LEFT},
                        {-1999, +HeroAnim::SWAY_CENTRE},
                        {-6000, +HeroAnim::SWAY_FAR_LEFT},
                        {-5999, +HeroAnim::SWAY_LEFT},
                        {6000, +HeroAnim::SWAY_RIGHT},
                        {6001, +HeroAnim::SWAY_FAR_RIGHT},
                        {0, +HeroAnim::SWAY_CENTRE},
                        {9999, +HeroAnim::SWAY_FAR_RIGHT},
                        {-9999, +HeroAnim::SWAY_FAR_LEFT},
                        {10000, -1},
                        {-10000, -1}};
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(false), 0);
    OnSlide(s);
    // A velocity that none of the outcomes keep, so both the 81 x 256 overwrite and the zeroing on
    // a fall can be seen.
    Inside(s.hero).velocity[0] = 5000;
    s.world.sway = c.sway;
    // A nonzero prompt, so the fall's reset to 0 is observable.
    s.world.prompt = 0x10000;
    s.Input(0);
    // Cases marked -1 have no animation to compare and take the falling branch below.
    if (c.animation >= 0) {
      EXPECT_EQ(Inside(s.hero).state, +PlayerState::SLIDE_LINE) << c.sway;
      EXPECT_EQ(s.Animation(), c.animation) << c.sway;
      // Far from the end: 81 x 256 along the line.
      EXPECT_EQ(Inside(s.hero).velocity[0], 81 * 256) << c.sway;
      continue;
    }
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::FALL) << c.sway;
    EXPECT_EQ(s.Animation(), +HeroAnim::FALL);
    EXPECT_EQ(Inside(s.hero).velocity[0], 0);
    // Falling also disarms the scripted move that OnSlide armed.
    EXPECT_EQ(Inside(s.hero).scriptedArmed, 0);
    EXPECT_EQ(s.world.prompt, 0);
  }
}

TEST(HeroPoles, NearTheEndTheSlideCountsDownToTheHang) {
  HoldScenario s;
  ASSERT_EQ(s.Make(false), 0);
  OnSlide(s);
  Inside(s.hero).scriptedTarget[0] = M / 4;  // within 162 x 256 of him: arrived
  // OnSlide set stateTimer to 5, so five inputs only count it down and he stays on the line.
  for (int i = 0; i < 5; ++i) s.Input(0);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::SLIDE_LINE);
  // The sixth input ends the count: he snaps to the target x, the prompt becomes 4096 and the
  // scripted move is disarmed.
  s.Input(0);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::SLIDE_END_HANG);
  EXPECT_EQ(s.Animation(), +HeroAnim::SLIDE_END_HANG);
  EXPECT_EQ(Inside(s.hero).physPos[0], M / 4);
  EXPECT_EQ(s.world.prompt, 4096);
  EXPECT_EQ(Inside(s.hero).scriptedArmed, 0);
}

TEST(HeroPoles, TheTrapFloorAndTheSlideEndGiveUpAtTimer50) {
  // 49 and 50 straddle the limit; 0 and 51 check each side well away from it.
  for (int32_t timer : {0, 49, 50, 51}) {
    for (int32_t state : {+PlayerState::TRAP_FLOOR, +PlayerState::SLIDE_END_HANG}) {
      HoldScenario s;
      ASSERT_EQ(s.Make(false), 0);
      s.In(state, state == +PlayerState::TRAP_FLOOR ? +HeroAnim::TRAP_FLOOR : +HeroAnim::SLIDE_END_HANG);
      s.world.timer = timer;
      // The prompt starts at 4096 so the test can tell "left alone" from "cleared to 0".
      s.world.prompt = 4096;
      s.Input(0);
      if (timer < 50) {
        EXPECT_EQ(Inside(s.hero).state, state) << state << " " << timer;
        EXPECT_EQ(s.world.prompt, 4096);
        continue;
      }
      EXPECT_EQ(Inside(s.hero).state, +PlayerState::FALL) << state << " " << timer;
      EXPECT_EQ(s.Animation(), +HeroAnim::FALL);
      EXPECT_EQ(s.world.prompt, 0);
      // Off the trap floor he falls 1 m on along his heading (+x).
      EXPECT_EQ(Inside(s.hero).physPos[0], state == +PlayerState::TRAP_FLOOR ? M : 0);
    }
  }
}

TEST(HeroPoles, JumpingOffTheTrapFloorAndTheSlideEnd) {
  HoldScenario s;
  ASSERT_EQ(s.Make(false), 0);
  s.In(+PlayerState::TRAP_FLOOR, +HeroAnim::TRAP_FLOOR);
  s.world.timer = 49;
  // UP before the timer runs out jumps him off the trap floor. He moves 29491 forward and 22937 up
  // (0.45 m and 0.35 m a frame), and jumpKeyLock is set.
  s.Input(DefaultKeys(GAME_ACTION_UP));
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::JUMP);
  EXPECT_EQ(s.Animation(), +HeroAnim::TRAP_FLOOR_JUMP);
  EXPECT_EQ(Inside(s.hero).velocity[0], 29491);
  EXPECT_EQ(Inside(s.hero).velocity[2], 22937);
  EXPECT_EQ(Inside(s.hero).jumpKeyLock, 1);

  HoldScenario t;
  ASSERT_EQ(t.Make(false), 0);
  t.In(+PlayerState::SLIDE_END_HANG, +HeroAnim::SLIDE_END_HANG);
  t.world.timer = 49;
  // The same key at the slide end does not jump; he steps up with the high climb-over animation.
  t.Input(DefaultKeys(GAME_ACTION_UP));
  EXPECT_EQ(Inside(t.hero).state, +PlayerState::STEP_UP);
  EXPECT_EQ(t.Animation(), +HeroAnim::CLIMB_OVER_HIGH);
}

TEST(HeroPoles, APoleHoldOnAFloorEndsAtOnceInLanding) {
  for (int32_t state : {+PlayerState::POLE_HOLD, +PlayerState::POLE_CLIMB}) {
    HoldScenario s;
    // The only Make(true) in this file; the test name ties it to a floor under the pole.
    ASSERT_EQ(s.Make(true), 0);
    s.In(state, state == +PlayerState::POLE_HOLD ? +HeroAnim::POLE_HOLD : +HeroAnim::POLE_CLIMB);
    // A whole frame rather than just the input handling, and both pole states must land within it.
    s.Frame(0);
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::LANDING) << state;
    EXPECT_EQ(s.Animation(), +HeroAnim::LAND) << state;
    EXPECT_EQ(Inside(s.hero).velocity[2], 0);
  }
}

TEST(HeroPoles, OnThePoleUpAndDownClimbAndADirectionJumpsOff) {
  struct Case {
    uint32_t keys;
    int32_t state;
    int32_t animation;
    int32_t vx, vz;
  };
  const Case cases[] = {
      {DefaultKeys(GAME_ACTION_UP), +PlayerState::POLE_CLIMB, +HeroAnim::POLE_CLIMB, 0, 15728},
      {DefaultKeys(GAME_ACTION_DOWN), +PlayerState::POLE_CLIMB, +HeroAnim::POLE_CLIMB, 0, -15728},
      {0, +PlayerState::POLE_HOLD, +HeroAnim::POLE_HOLD, 0, 0},
      {DefaultKeys(GAME_ACTION_RIGHT), +PlayerState::JUMP, +HeroAnim::JUMP, 45875, 9961},
  };
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(false), 0);
    s.In(+PlayerState::POLE_HOLD, +HeroAnim::POLE_HOLD);
    // A downward speed left over, so the hold case shows it being zeroed.
    Inside(s.hero).velocity[2] = -500;
    s.Input(c.keys);
    EXPECT_EQ(Inside(s.hero).state, c.state) << c.keys;
    EXPECT_EQ(s.Animation(), c.animation) << c.keys;
    EXPECT_EQ(Inside(s.hero).velocity[0], c.vx) << c.keys;
    EXPECT_EQ(Inside(s.hero).velocity[2], c.vz) << c.keys;
  }
}

// On a pole he is drawn with his hands (bone 2, here 30 cm ahead of him and
// 20 cm up) at the pole: the hang point less that offset turned to his
// heading, the same every frame however long he hangs.
TEST(HeroPoles, OnThePoleHisHandsAreAtThePole) {
  hero_test::HandsModel marked;
  ASSERT_NE(marked.model, nullptr);
  struct Case {
    int32_t heading;
    int32_t x, y;
  };
  const Case cases[] = {
      {1024, 170, 300},  // facing +x: 30 cm short of the pole in x
      {2048, 200, 270},  // facing +y
  };
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(false), 0);
    // The fixture's animation instance is freed before the marked model's instance replaces it.
    FreeAnimInstance(s.hero->Anim());
    Inside(*s.hero).anim = CreateAnimInstance(marked.model);
    ASSERT_NE(s.hero->Anim(), nullptr);
    // Both headings are set so no turning happens during the frames.
    Inside(s.hero).bodyHeading = Inside(s.hero).desiredHeading = c.heading;
    // The hang point and his position start together at (2 m, 3 m, 1 m). The checked X/Y/Z are in
    // centimetres: Z stays 100.
    Inside(s.hero).propHangPos[0] = Inside(s.hero).physPos[0] = 2 * M;
    Inside(s.hero).propHangPos[1] = Inside(s.hero).physPos[1] = 3 * M;
    Inside(s.hero).physPos[2] = M;
    s.In(+PlayerState::POLE_HOLD, +HeroAnim::POLE_HOLD);
    // Three frames show the hand offset is not added again each frame.
    for (int frame = 0; frame < 3; ++frame) {
      s.Frame(0);
      ASSERT_EQ(Inside(s.hero).state, +PlayerState::POLE_HOLD);
      EXPECT_EQ(s.hero->X(), c.x) << c.heading << " frame " << frame;
      EXPECT_EQ(s.hero->Y(), c.y) << c.heading << " frame " << frame;
      EXPECT_EQ(s.hero->Z(), 100);
    }
  }
}

TEST(HeroPoles, AFreePoleSlidesDownItsFrames) {
  HoldScenario s;
  ASSERT_EQ(s.Make(false), 0);
  s.In(+PlayerState::POLE_HOLD, +HeroAnim::POLE_GRAB);
  // A free pole plays the grab frames as a slide, not as a hold.
  Inside(s.hero).poleFree = 1;
  s.Input(DefaultKeys(GAME_ACTION_UP));
  // During the slide frames UP does nothing: he slides 0.18 m a frame down,
  // with the whoosh at the frame's start.
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::POLE_HOLD);
  EXPECT_EQ(Inside(s.hero).velocity[2], -11796);
  EXPECT_EQ(s.world.sounds.size(), 1u);
}

TEST(HeroPoles, DownOnABlockTopClimbsDownOnlyStandingStill) {
  struct Case {
    uint32_t held;
    uint32_t pressed;
    int32_t state;
  };
  const Case cases[] = {
      {DefaultKeys(GAME_ACTION_DOWN), DefaultKeys(GAME_ACTION_DOWN), +PlayerState::BLOCK_CLIMB_DOWN},
      {DefaultKeys(GAME_ACTION_DOWN) | DefaultKeys(GAME_ACTION_RIGHT), DefaultKeys(GAME_ACTION_DOWN),
       +PlayerState::BLOCK_STAND},
      {0, 0, +PlayerState::BLOCK_STAND},
  };
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(false), 0);
    CProp* block = s.AddProp(0, 0, 0, PROP_BLOCK);
    Inside(s.hero).climbProp = block;
    s.In(+PlayerState::BLOCK_STAND, +HeroAnim::CLIMB_IDLE);
    // The first argument is the keys held and the second the keys newly pressed.
    s.Input(c.held, c.pressed);
    EXPECT_EQ(Inside(s.hero).state, c.state) << c.held;
    if (c.state == +PlayerState::BLOCK_CLIMB_DOWN) EXPECT_EQ(s.Animation(), +HeroAnim::BLOCK_CLIMB_DOWN);
  }
}

// The climbing block is a timed floor: its own collapse state says when it
// gives way (the prop's state stays 0). Hanging or standing, with a key held
// or none, he falls from it then; while it stands or counts down he stays.
TEST(HeroPoles, ABlockGivingWayDropsTheHero) {
  struct Case {
    int32_t floorState;
    bool falls;
  };
  const Case cases[] = {{COLLAPSE_WAIT, false}, {COLLAPSE_COUNTING, false}, {COLLAPSE_FALLING, true}};
  for (const Case& c : cases) {
    for (int32_t state : {+PlayerState::BLOCK_HANG, +PlayerState::BLOCK_STAND}) {
      for (uint32_t keys : {DefaultKeys(GAME_ACTION_RIGHT), 0u}) {
        HoldScenario s;
        ASSERT_EQ(s.Make(false), 0);
        // The timed floor is a local on the stack; its floorState is the only thing varied.
        CPropTimedFloor block(&s.world);
        Inside(block).kind = PROP_TIMED_FLOOR;
        block.floorState = c.floorState;
        Inside(s.hero).climbProp = &block;
        s.In(state, state == +PlayerState::BLOCK_HANG ? +HeroAnim::BLOCK_HANG : +HeroAnim::CLIMB_IDLE);
        s.Input(keys);
        if (c.falls) {
          EXPECT_EQ(Inside(s.hero).state, +PlayerState::FALL) << state << " " << keys;
          EXPECT_EQ(s.Animation(), +HeroAnim::FALL);
        } else {
          EXPECT_NE(Inside(s.hero).state, +PlayerState::FALL) << c.floorState << " " << state << " " << keys;
        }
        // The hero's pointer to the stack block is cleared before the block goes out of scope.
        Inside(s.hero).climbProp = nullptr;
      }
    }
  }
}

TEST(HeroPoles, TheDropOffTurnsTheHeroAboutAndJumps) {
  HoldScenario s;
  ASSERT_EQ(s.Make(false), 0);
  s.In(+PlayerState::HANG_PROP_DROP, +HeroAnim::HANG_PROP_DROP);
  // jumpValueB is checked at the end to show the drop-off leaves it unchanged.
  Inside(s.hero).jumpValueB = 1;
  int guard = 0;
  while (Inside(s.hero).state == +PlayerState::HANG_PROP_DROP && ++guard < 100) s.hero->Update();
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::JUMP);
  EXPECT_EQ(s.Animation(), +HeroAnim::JUMP);
  EXPECT_EQ(Inside(s.hero).bodyHeading, 3072);
  // 1.2 m on along +x, 1 m down, then moving back at 0.15 m a frame.
  EXPECT_EQ(Inside(s.hero).physPos[0], 78643);
  EXPECT_EQ(Inside(s.hero).physPos[2], -M);
  // -9830 is 0.15 m a frame back along -x, and 45875 is 0.7 m up.
  EXPECT_EQ(Inside(s.hero).velocity[0], -9830);
  EXPECT_EQ(Inside(s.hero).velocity[2], 45875);
  EXPECT_EQ(Inside(s.hero).jumpValueB, 1);
}

TEST(HeroPoles, TheBarClimbsAndTheCeilingMoveFallsWhenStopped) {
  HoldScenario s;
  ASSERT_EQ(s.Make(false), 0);
  s.In(+PlayerState::BAR_HANG, +HeroAnim::BAR_HANG);
  // DOWN on the bar climbs, with a speed of -15728 (0.24 m a frame downward).
  s.Input(DefaultKeys(GAME_ACTION_DOWN));
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::BAR_CLIMB);
  EXPECT_EQ(Inside(s.hero).velocity[2], -15728);
  s.In(+PlayerState::CEILING_MOVE, +HeroAnim::CEILING_MOVE);
  // The ceiling move starts 3 m up. With no keys he falls at once, dropped 117964 (1.8 m) to 1.2
  // m, and the fall starts counting from there.
  Inside(s.hero).physPos[2] = 3 * M;
  s.Input(0);
  EXPECT_EQ(Inside(s.hero).state, +PlayerState::FALL);
  EXPECT_EQ(Inside(s.hero).physPos[2], 3 * M - 117964);
  // fallStartZ matches the lowered height, not the 3 m he hung at.
  EXPECT_EQ(Inside(s.hero).fallStartZ, 3 * M - 117964);
}

// The pad's diagonal flag counts as a standing jump on bars, tops and
// blocks, and keeps a direction from jumping him off: on the bar and the top
// he climbs 0.24 m a frame; on a block without room ahead he vaults (1.16 m
// up). Without it, a direction jumps him off, and no keys leave him hanging
// (the top lets him slide down at 20 x his speed scale).
TEST(HeroPoles, ThePadsDiagonalClimbsLikeAStandingJump) {
  struct Case {
    int32_t state, animation;
    uint32_t keys;
    bool diagonal;
    int32_t nextState;
    int32_t vz;
  };
  const Case cases[] = {
      {+PlayerState::BAR_HANG, +HeroAnim::BAR_HANG, 0, false, +PlayerState::BAR_HANG, 0},
      {+PlayerState::BAR_HANG, +HeroAnim::BAR_HANG, 0, true, +PlayerState::BAR_CLIMB, 15728},
      {+PlayerState::BAR_HANG, +HeroAnim::BAR_HANG, DefaultKeys(GAME_ACTION_RIGHT), false, +PlayerState::JUMP,
       9961},
      {+PlayerState::BAR_HANG, +HeroAnim::BAR_HANG, DefaultKeys(GAME_ACTION_RIGHT), true,
       +PlayerState::BAR_CLIMB, 15728},
      {+PlayerState::TOP_HOLD, +HeroAnim::BAR_HANG, 0, false, +PlayerState::TOP_HOLD, -20 * 256},
      {+PlayerState::TOP_HOLD, +HeroAnim::BAR_HANG, 0, true, +PlayerState::TOP_CLIMB, 15728},
      {+PlayerState::TOP_HOLD, +HeroAnim::BAR_HANG, DefaultKeys(GAME_ACTION_RIGHT), true,
       +PlayerState::TOP_CLIMB, 15728},
      {+PlayerState::BLOCK_HANG, +HeroAnim::BLOCK_HANG, 0, false, +PlayerState::BLOCK_HANG, 0},
      {+PlayerState::BLOCK_HANG, +HeroAnim::BLOCK_HANG, 0, true, +PlayerState::VAULT, 0},
      {+PlayerState::BLOCK_STAND, +HeroAnim::CLIMB_IDLE, 0, false, +PlayerState::BLOCK_STAND, 0},
      {+PlayerState::BLOCK_STAND, +HeroAnim::CLIMB_IDLE, 0, true, +PlayerState::VAULT, 0},
  };
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(false), 0);
    // Every case gets a plain block as its climb prop, so the block states have one to act on.
    Inside(s.hero).climbProp = s.AddProp(0, 0, 0, PROP_BLOCK);
    s.world.diagonal = c.diagonal;
    s.In(c.state, c.animation);
    s.Input(c.keys);
    // The failure label names the state and whether the diagonal or a key was on.
    const std::string what =
        std::to_string(c.state) + (c.diagonal ? " diagonal" : "") + (c.keys ? " moving" : "");
    EXPECT_EQ(Inside(s.hero).state, c.nextState) << what;
    // A vault is checked by position, 76020 (1.16 m) up, since it moves him rather than setting a
    // speed.
    if (c.nextState == +PlayerState::VAULT) {
      EXPECT_EQ(Inside(s.hero).physPos[2], 76020) << what;
    } else {
      EXPECT_EQ(Inside(s.hero).velocity[2], c.vz) << what;
    }
  }
}

TEST(HeroPoles, OnTheRotatingBeamHeWalksStandsOrJumpsOff) {
  struct Case {
    uint32_t keys;
    int32_t from;  // the animation playing
    int32_t state, animation;
    int32_t vx, vz;
  };
  const Case cases[] = {
      {DefaultKeys(GAME_ACTION_RIGHT), +HeroAnim::IDLE, +PlayerState::BEAM_SLIDE, +HeroAnim::RUN, 5120,
       0},                                                                   // 20 x 256 along +x
      {0, +HeroAnim::RUN, +PlayerState::BEAM_SLIDE, +HeroAnim::IDLE, 0, 0},  // stops
      {0, +HeroAnim::LAND_MOVING, +PlayerState::BEAM_SLIDE, +HeroAnim::LAND_MOVING, 0,
       0},  // the catch plays on
      {DefaultKeys(GAME_ACTION_RIGHT) | DefaultKeys(GAME_ACTION_UP), +HeroAnim::IDLE, +PlayerState::JUMP,
       +HeroAnim::JUMP, 29491, 45875},  // 0.45 on, 0.7 up
  };
  for (const Case& c : cases) {
    HoldScenario s;
    ASSERT_EQ(s.Make(false), 0);
    s.In(+PlayerState::BEAM_SLIDE, c.from);
    s.Input(c.keys);
    EXPECT_EQ(Inside(s.hero).state, c.state) << c.keys << " " << c.from;
    EXPECT_EQ(s.Animation(), c.animation) << c.keys << " " << c.from;
    EXPECT_EQ(Inside(s.hero).velocity[0], c.vx) << c.keys << " " << c.from;
    EXPECT_EQ(Inside(s.hero).velocity[2], c.vz) << c.keys << " " << c.from;
  }
}

TEST(HeroPoles, OutsideAClimbingZoneTheHeroFalls) {
  for (int32_t state : {+PlayerState::ZONE_CLIMB_IDLE, +PlayerState::ZONE_CLIMB_MOVE}) {
    HoldScenario s;
    ASSERT_EQ(s.Make(false), 0);
    s.In(state, state == +PlayerState::ZONE_CLIMB_IDLE ? +HeroAnim::CLIMB_IDLE : +HeroAnim::CLIMB_MOVE);
    // A nonzero speed, so its clearing on the fall shows.
    Inside(s.hero).velocity[0] = 999;
    // UP is held, yet outside a climbing zone neither climbing state keeps him; both fall and lose
    // their x speed.
    s.Input(DefaultKeys(GAME_ACTION_UP));
    EXPECT_EQ(Inside(s.hero).state, +PlayerState::FALL) << state;
    EXPECT_EQ(s.Animation(), +HeroAnim::FALL);
    EXPECT_EQ(Inside(s.hero).velocity[0], 0);
  }
}

}  // namespace
