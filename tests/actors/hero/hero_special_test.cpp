// The hero's special states: dying, the device, chest and lever, the guard,
// the Lady's carry, the landing on an enemy, the prop ledges and the Lady's
// throw, the launch, the finishers, the paired action, breaking an object
// and the sequences into combat.
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/enemy_anims.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "render/anim_instance.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/prop.h"

namespace hero_test {
namespace {

// A target that records how it dies and what it is told to play.
class FinisherTarget : public TargetActor {
 public:
  using TargetActor::TargetActor;
  // Each override keeps only the last animation it was given; the -1 defaults below let a check
  // tell a call that never came from any real animation number.
  void Die(int32_t animation) override { deathAnimation = animation; }
  void CmdPlayAnimation(int32_t animation, int32_t) override { played = animation; }
  int32_t deathAnimation = -1;
  int32_t played = -1;
};

// Builds a finisher target at (px, py) with kind 2 and 100 health. It is filed in the world's
// actor list with listIndex set to the list's size before the push, so the index equals its slot,
// and it is also added to the enemies. The world's targets vector owns it, so the returned pointer
// lives as long as the world.
FinisherTarget* AddFinisherTarget(SpecialWorld& world, int32_t px, int32_t py) {
  world.targets.push_back(std::make_unique<FinisherTarget>(&world));
  auto* t = static_cast<FinisherTarget*>(world.targets.back().get());
  Inside(*t).x = px;
  Inside(*t).y = py;
  Inside(*t).kind = 2;
  // Full health of 100 lets the leaping finisher check see the kill bring it to exactly 0.
  Inside(t).maxHealth = Inside(t).health = 100;
  Inside(*t).listId = LIST_ACTORS;
  Inside(*t).listIndex = static_cast<int32_t>(world.lists[LIST_ACTORS].size());
  world.lists[LIST_ACTORS].push_back(t);
  world.enemies.push_back(t);
  return t;
}

// The caller's unique_ptr owns the Lady and the world's Lady list holds only the raw pointer, so
// keep must stay alive for as long as the hero updates.
CActorLady* AddLady(SpecialWorld& world, std::unique_ptr<CActorLady>& keep) {
  keep = std::make_unique<CActorLady>(&world);
  Inside(*keep).listId = LIST_LADY;
  world.lists[LIST_LADY].push_back(keep.get());
  return keep.get();
}

TEST(HeroSpecialTest, DyingEndsInDeathWithTheTimerAndTheTimeOfDeath) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  // Health 0 together with DYING and its animation; one update must leave him dying, and only when
  // the animation runs out does he turn DEAD.
  Inside(h.hero).health = 0;
  h.In(+PlayerState::DYING, +HeroAnim::DIE);
  h.world.deathTime = 0;
  h.hero->Update();
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::DYING) << "the dying animation plays out first";
  EXPECT_GE(h.UpdateUntilChange(), 1);
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::DEAD);
  EXPECT_EQ(Inside(h.hero).previousState, +PlayerState::DYING);
  // Entering death sets the state timer to 100, keeps DYING as the previous state and switches to
  // the collapse animation.
  EXPECT_EQ(Inside(h.hero).stateTimer, 100);
  EXPECT_EQ(h.Animation(), +HeroAnim::COLLAPSE);
  EXPECT_TRUE(h.hero->IsDead());
  // Nothing takes him out of death.
  for (int i = 0; i < 10; ++i) h.hero->Update();
  // Ten more updates must still leave him DEAD.
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::DEAD);
}

// At the end of its animation each state goes on as its table says.
TEST(HeroSpecialTest, StatesEndWithTheirAnimations) {
  // One row per case: the state and the animation it starts on, then the state and animation
  // expected once that animation has ended.
  struct Case {
    int32_t state, animation, nextState, nextAnimation;
  };
  // The lever is listed twice because both of its animations must end the same way. DEVICE_ACTIVE
  // starts on the bare animation number 455 and ends in DEVICE_END.
  const Case cases[] = {
      {+PlayerState::DEVICE_ACTIVE, 455, +PlayerState::DEVICE_END,
       +HeroAnim::DEVICE_END},  // device active -> device end
      {+PlayerState::DEVICE_END, +HeroAnim::DEVICE_END, +PlayerState::STAND,
       +HeroAnim::IDLE},  // device end -> stand, idle
      {+PlayerState::CHEST_OPEN, +HeroAnim::CHEST_OPEN, +PlayerState::STAND,
       +HeroAnim::IDLE},  // chest -> stand
      {+PlayerState::LEVER_USE, +HeroAnim::FOLLOWER_START, +PlayerState::STAND,
       +HeroAnim::IDLE},  // lever -> stand
      {+PlayerState::LEVER_USE, +HeroAnim::LEVER_PULL, +PlayerState::STAND,
       +HeroAnim::IDLE},  // lever, the other pull
      {+PlayerState::LAND_ON_ENEMY, +HeroAnim::WALL_HOLD_STEP_B, +PlayerState::STAND,
       +HeroAnim::IDLE},  // landed on an enemy -> stand
      {+PlayerState::PROP_LEDGE_CATCH, +HeroAnim::PROP_LEDGE_CATCH, +PlayerState::PROP_LEDGE_HOLD,
       +HeroAnim::PROP_LEDGE_HOLD},  // ledge catch -> ledge hold
      {+PlayerState::PROP_LEDGE_THROW, +HeroAnim::THROW_LADY, +PlayerState::PROP_LEDGE_HOLD,
       +HeroAnim::PROP_LEDGE_HOLD},  // Lady thrown -> ledge hold
      {+PlayerState::FINISHER_CLOSE, +HeroAnim::STEALTH_KILL, +PlayerState::STAND,
       +HeroAnim::IDLE},  // close finisher's last blow -> stand
  };
  for (const Case& c : cases) {
    // A fresh hero for each row, so that nothing from one case carries into the next.
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    h.In(c.state, c.animation);
    // One update first proves the state holds while the animation runs, before the animation is
    // run out.
    h.hero->Update();
    EXPECT_EQ(Inside(h.hero).state, c.state) << "state " << c.state << " holds while its animation runs";
    h.UpdateUntilChange();
    EXPECT_EQ(Inside(h.hero).state, c.nextState) << "from state " << c.state;
    EXPECT_EQ(h.Animation(), c.nextAnimation) << "from state " << c.state;
  }
}

TEST(HeroSpecialTest, StatesThatPlayOnHoldTheirAnimation) {
  // States 118, 119 and 133 are given only by number. Each is put on the collapse animation and
  // must still be in the same state after 12 updates.
  for (int32_t s : {118, 119, 133}) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    h.In(s, +HeroAnim::COLLAPSE);
    for (int i = 0; i < 12; ++i) h.hero->Update();
    EXPECT_EQ(Inside(h.hero).state, s);
  }
  // The guard's stance starts again at its end while the key is held.
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  h.In(+PlayerState::GUARD_IDLE, +HeroAnim::GUARD_IDLE);
  // The guard key is fed before every update. Without it the guard ends, as the next case shows.
  for (int i = 0; i < 12; ++i) {
    h.Input(Keys(7));
    h.hero->Update();
  }
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::GUARD_IDLE);
  EXPECT_EQ(h.Animation(), +HeroAnim::GUARD_IDLE);
}

TEST(HeroSpecialTest, GuardHalvesTheSpeedTowardZeroAndEndsOnRelease) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  h.In(+PlayerState::GUARD_IDLE, +HeroAnim::GUARD_IDLE);
  // Odd speeds show the rounding: 1001 halves to 500 and -1001 to -500, as C++ integer division
  // truncates toward zero.
  Inside(h.hero).velocity[0] = 1001;
  Inside(h.hero).velocity[1] = -1001;
  // Input alone, with no separate Update call, already applies the guard's halving for this frame.
  h.Input(Keys(7));
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::GUARD_IDLE);
  EXPECT_EQ(Inside(h.hero).velocity[0], 500);
  EXPECT_EQ(Inside(h.hero).velocity[1], -500) << "a negative speed rounds toward zero";
  // 3 and -3 halve to 1 and -1 on the release frame, so the halving still runs on the frame the
  // guard ends.
  Inside(h.hero).velocity[0] = 3;
  Inside(h.hero).velocity[1] = -3;
  h.Input(0);
  EXPECT_EQ(Inside(h.hero).velocity[0], 1);
  EXPECT_EQ(Inside(h.hero).velocity[1], -1);
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::STAND)
      << "released: he stands on that frame though he still slides";
  EXPECT_EQ(h.Animation(), +HeroAnim::IDLE);
}

// The guard pressed enters the guard with the weapon drawn from any state
// whose input runs so far: standing, and held by a boss in its struggle,
// which the guard ends (the Help's sword page says the shield frees a held
// hero); not in a finisher, breaking an object, leaving combat or drawing
// the weapon, whose input stops before it.
TEST(HeroSpecialTest, GuardPressedEntersTheGuardWithTheWeaponDrawn) {
  // guards says whether the press must reach GUARD_IDLE; when it is false the state must stay what
  // it was.
  const struct {
    PlayerState from;
    int32_t animation;
    bool guards;
  } cases[] = {
      {PlayerState::STAND, +HeroAnim::IDLE, true},
      {PlayerState::GRABBED_BY_BOSS, +HeroAnim::STRUGGLE_LOSING, true},
      {PlayerState::FINISHER_CLOSE, +HeroAnim::IDLE, false},
      {PlayerState::BREAK_OBJECT, +HeroAnim::IDLE, false},
      {PlayerState::LEAVE_COMBAT, +HeroAnim::IDLE, false},
      {PlayerState::DRAW_WEAPON, +HeroAnim::IDLE, false},
  };
  for (const auto& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    h.In(+c.from, c.animation);
    // The guard key is given as both arguments of Input.
    h.Input(Keys(7), Keys(7));
    EXPECT_EQ(Inside(h.hero).state, c.guards ? +PlayerState::GUARD_IDLE : +c.from) << +c.from;
    if (c.guards) {
      EXPECT_EQ(h.Animation(), +HeroAnim::GUARD_IDLE) << +c.from;
      // Entering the guard also switches the action mode to the weapon.
      EXPECT_EQ(Inside(h.hero).actionMode, ACTION_WEAPON) << +c.from;
    }
  }
}

TEST(HeroSpecialTest, CarriedHeroHangsExactlyBelowTheLady) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  std::unique_ptr<CActorLady> keep;
  CActorLady* lady = AddLady(h.world, keep);
  // Her position is set directly. The hero must take her x and y exactly and sit 144179 below her
  // z.
  Inside(lady).physPos[0] = 3 * M;
  Inside(lady).physPos[1] = -2 * M;
  Inside(lady).physPos[2] = 10 * M;
  // Heading 1536 must reach his body heading unchanged.
  Inside(*lady).heading = 1536;
  h.In(+PlayerState::CARRIED_BY_LADY, +HeroAnim::SLIDE_END_HANG);
  h.hero->Update();
  EXPECT_EQ(Inside(h.hero).physPos[0], 3 * M);
  EXPECT_EQ(Inside(h.hero).physPos[1], -2 * M);
  EXPECT_EQ(Inside(h.hero).physPos[2], 10 * M - 144179) << "2.2 m below her";
  EXPECT_EQ(Inside(h.hero).bodyHeading, 1536);
  // Moving her and turning her to 3000 after the first update shows he follows her on later
  // frames, not only at the start. Her y stays at -2 M.
  Inside(lady).physPos[0] = -7 * M;
  Inside(lady).physPos[2] = 4 * M;
  Inside(*lady).heading = 3000;
  for (int i = 0; i < 8; ++i) h.hero->Update();
  EXPECT_EQ(Inside(h.hero).physPos[0], -7 * M);
  EXPECT_EQ(Inside(h.hero).physPos[2], 4 * M - 144179);
  EXPECT_EQ(Inside(h.hero).bodyHeading, 3000);
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::CARRIED_BY_LADY) << "the Lady decides when the carry ends";
  EXPECT_EQ(h.Animation(), +HeroAnim::SLIDE_END_HANG);
}

TEST(HeroSpecialTest, FallingOntoAnEnemysHeadLandsOnItAndTellsIt) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  // The target added with 900 is index 0. The one added at all zeros is index 1 and is the one
  // under him, so the held list must read {1}.
  h.world.AddTarget(900, 0, 0, 2);
  h.world.AddTarget(0, 0, 0, 2);
  h.In(+PlayerState::FALL, +HeroAnim::FALL);
  Inside(h.hero).onGround = 0;
  Inside(*h.hero).z = 200;
  Inside(h.hero).physPos[2] = 2 * M;
  // -(256*162)-1 = -41473: one unit faster downward than 256*162 per frame.
  Inside(h.hero).velocity[2] = -(256 * 162) - 1;
  h.Input(0);
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::LAND_ON_ENEMY);
  EXPECT_EQ(h.Animation(), +HeroAnim::WALL_HOLD_STEP_B);
  EXPECT_EQ(h.world.heldEnemies, std::vector<int32_t>{1}) << "the enemy below him";
  // The landing moves him from 2 M down to 1 M.
  EXPECT_EQ(Inside(h.hero).physPos[2], M) << "placed 100 cm above it";
  h.UpdateUntilChange();
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::STAND);
  EXPECT_EQ(h.Animation(), +HeroAnim::IDLE);
  // Standing up again does not tell the enemy a second time: the held list still has one entry.
  EXPECT_EQ(h.world.heldEnemies.size(), 1u);
}

TEST(HeroSpecialTest, PropGripJumpsOffTurnsAndDropsFromAUsedDevice) {
  {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    h.In(+PlayerState::PROP_GRIP, +HeroAnim::PROP_GRIP);
    // The prop's hang height of 3 M becomes both his height and his fall start when he jumps off.
    Inside(h.hero).propHangPos[2] = 3 * M;
    // His existing 100 of x speed is kept, and the jump's 41943 is added to it.
    Inside(h.hero).velocity[0] = 100;
    h.Input(Keys(2));
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::JUMP);
    EXPECT_EQ(h.Animation(), +HeroAnim::BUMP);
    EXPECT_EQ(Inside(h.hero).velocity[0], 100 + 41943) << "0.64 m a frame along his facing (+x)";
    EXPECT_EQ(Inside(h.hero).velocity[2], 31457) << "0.48 m a frame up";
    EXPECT_EQ(Inside(h.hero).physPos[2], 3 * M);
    EXPECT_EQ(Inside(h.hero).fallStartZ, 3 * M);
    EXPECT_EQ(Inside(h.hero).jumpKeyLock, 1);
    EXPECT_EQ(Inside(h.hero).onGround, 0);
  }
  {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    // He starts on the catch animation with Keys(0) held. He stays gripping, body and desired
    // heading both turn to 3072, and the animation becomes PROP_GRIP.
    h.In(+PlayerState::PROP_GRIP, +HeroAnim::PROP_LEDGE_CATCH);
    h.Input(Keys(0));
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::PROP_GRIP);
    EXPECT_EQ(Inside(h.hero).bodyHeading, 3072);
    EXPECT_EQ(Inside(h.hero).desiredHeading, 3072);
    EXPECT_EQ(h.Animation(), +HeroAnim::PROP_GRIP);
  }
  {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    // A kind-16 prop marked in use by SetInUse and attached to him. The jump key now ends in a
    // fall with his x speed zeroed, not in the jump of the first block.
    CProp device(&h.world);
    Inside(device).kind = 16;
    Inside(device).listId = LIST_PROPS;
    device.SetInUse();
    h.In(+PlayerState::PROP_GRIP, +HeroAnim::PROP_GRIP);
    Inside(h.hero).attachedProp = &device;
    Inside(h.hero).velocity[0] = 500;
    h.Input(Keys(2));
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::FALL) << "a device in use drops him before any jump";
    EXPECT_EQ(h.Animation(), +HeroAnim::FALL);
    EXPECT_EQ(Inside(h.hero).velocity[0], 0);
  }
}

TEST(HeroSpecialTest, LaunchTakesThePropsVelocityAndItsOctant) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  h.In(+PlayerState::LAUNCHED, +HeroAnim::PAIRED_FRONT);
  // propPoint is copied whole into his velocity when the launch animation ends, negative x
  // included.
  Inside(h.hero).propPoint[0] = -20000;
  Inside(h.hero).propPoint[1] = 30000;
  Inside(h.hero).propPoint[2] = 50000;
  h.UpdateUntilChange();
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::JUMP);
  EXPECT_EQ(h.Animation(), +HeroAnim::JUMP_FROM_PROP);
  EXPECT_EQ(Inside(h.hero).velocity[0], -20000);
  EXPECT_EQ(Inside(h.hero).velocity[1], 30000);
  EXPECT_EQ(Inside(h.hero).velocity[2], 50000);
  // 2560 is 5 times 512, so each of the eight octants spans 512 heading units.
  EXPECT_EQ(Inside(h.hero).bodyHeading, 2560) << "x -1, y +1 is octant 5";
  EXPECT_EQ(Inside(h.hero).onGround, 0);
}

// ATTACK on a prop's ledge acts on the Lady by her state.
TEST(HeroSpecialTest, LedgeHoldThrowsTheLadyOrStartsHerThrow) {
  // launchedState is the Lady state the press must launch her into; heroState and heroAnimation
  // are where he ends up.
  struct Case {
    int32_t ladyState;
    int32_t heroState, heroAnimation;
    int32_t launchedState;  // -1: nothing happens
  };
  // Lady already THROWN, THROW_START or THROWN_END: nothing happens. HANG_WAIT: she starts her own
  // throw while he keeps holding. STAND or WALL_SLIDE: he throws her.
  const Case cases[] = {
      {+LadyState::THROWN, +PlayerState::PROP_LEDGE_HOLD, +HeroAnim::PROP_LEDGE_HOLD, -1},
      {+LadyState::THROW_START, +PlayerState::PROP_LEDGE_HOLD, +HeroAnim::PROP_LEDGE_HOLD, -1},
      {+LadyState::THROWN_END, +PlayerState::PROP_LEDGE_HOLD, +HeroAnim::PROP_LEDGE_HOLD, -1},
      {+LadyState::HANG_WAIT, +PlayerState::PROP_LEDGE_HOLD, +HeroAnim::PROP_LEDGE_HOLD,
       +LadyState::THROW_START},
      {+LadyState::STAND, +PlayerState::PROP_LEDGE_THROW, +HeroAnim::THROW_LADY, +LadyState::THROWN},
      {+LadyState::WALL_SLIDE, +PlayerState::PROP_LEDGE_THROW, +HeroAnim::THROW_LADY, +LadyState::THROWN},
  };
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    std::unique_ptr<CActorLady> keep;
    Inside(AddLady(h.world, keep)).state = c.ladyState;
    // The ledge lives on the stack for one row, and the launch record's prop must point at it.
    CProp ledge(&h.world);
    h.In(+PlayerState::PROP_LEDGE_HOLD, +HeroAnim::PROP_LEDGE_HOLD);
    Inside(h.hero).attachedProp = &ledge;
    // His position (2 M, 0, 5 M) is where a thrown Lady must be placed.
    Inside(h.hero).physPos[0] = 2 * M;
    Inside(h.hero).physPos[2] = 5 * M;
    h.Input(Keys(4), Keys(4));
    EXPECT_EQ(Inside(h.hero).state, c.heroState) << "Lady in " << c.ladyState;
    EXPECT_EQ(h.Animation(), c.heroAnimation) << "Lady in " << c.ladyState;
    if (c.launchedState < 0) {
      EXPECT_TRUE(h.world.launches.empty()) << "Lady in " << c.ladyState;
      continue;
    }
    ASSERT_EQ(h.world.launches.size(), 1u) << "Lady in " << c.ladyState;
    const SpecialWorld::Launch& l = h.world.launches[0];
    EXPECT_EQ(l.ladyState, c.launchedState);
    // Every launch carries heading 1024, whichever kind it is.
    EXPECT_EQ(l.heading, 1024);
    EXPECT_EQ(l.prop, &ledge);
    if (c.launchedState == +LadyState::THROW_START) {
      // Her own throw: 0.32 m a frame forward, nothing up, no acceleration.
      EXPECT_EQ(l.animation, +LadyAnim::THROW_START);
      EXPECT_EQ(l.velocity, (std::array<int32_t, 3>{20971, 0, 0}));
      EXPECT_EQ(l.acceleration, (std::array<int32_t, 3>{0, 0, 0}));
      EXPECT_FALSE(l.placed);
    } else {
      // Thrown: 0.64 m a frame forward and up, under gravity, from his place.
      EXPECT_EQ(l.animation, +LadyAnim::THROWN);
      EXPECT_EQ(l.velocity, (std::array<int32_t, 3>{41943, 0, 41943}));
      EXPECT_EQ(l.acceleration, (std::array<int32_t, 3>{0, 0, -7034}));
      ASSERT_TRUE(l.placed);
      EXPECT_EQ(l.position, (std::array<int32_t, 3>{2 * M, 0, 5 * M}));
      // Sound 31 is played only in the thrown case.
      EXPECT_EQ(h.world.sounds, std::vector<int32_t>{31});
    }
  }
}

TEST(HeroSpecialTest, LedgeHoldWithoutALadyDoesNothing) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  h.In(+PlayerState::PROP_LEDGE_HOLD, +HeroAnim::PROP_LEDGE_HOLD);
  h.Input(Keys(4), Keys(4));
  // With no Lady in the world the press changes nothing: he keeps holding and no launch is
  // recorded.
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::PROP_LEDGE_HOLD);
  EXPECT_TRUE(h.world.launches.empty());
}

TEST(HeroSpecialTest, CloseFinisherHoldsTheMusicAndChainsItsBlows) {
  {
    SpecialHero h(12);
    ASSERT_TRUE(h.Ready());
    h.In(+PlayerState::FINISHER_CLOSE, +HeroAnim::FINISHER_A);
    // At most 7 updates, stopping early if the countdown starts; it must still be 0 after them.
    for (int i = 0; i < 7 && h.world.musicCountdown == 0; ++i) h.hero->Update();
    EXPECT_EQ(h.world.musicCountdown, 0) << "not before key frame 9";
    // Up to 3 more updates, by which the countdown must have been set to 815.
    for (int i = 0; i < 3 && h.world.musicCountdown == 0; ++i) h.hero->Update();
    EXPECT_EQ(h.world.musicCountdown, 815);
  }
  {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    // SEIZE running out leads into STEALTH_KILL while the state stays FINISHER_CLOSE, and the
    // music hold is set on the way.
    h.In(+PlayerState::FINISHER_CLOSE, +HeroAnim::SEIZE);
    h.UpdateUntilChange();
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::FINISHER_CLOSE);
    EXPECT_EQ(h.Animation(), +HeroAnim::STEALTH_KILL);
    EXPECT_EQ(h.world.musicCountdown, 815);
  }
}

TEST(HeroSpecialTest, LeapingFinisherRestoresFullSpeedWithin100Centimetres) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  FinisherTarget* target = AddFinisherTarget(h.world, 150, 0);
  h.In(+PlayerState::FINISHER_LEAP, +HeroAnim::FINISHER_LEAP);
  Inside(h.hero).knockSource = target;
  // Time slowed to 50; it is back at 100 only once the blow lands.
  h.world.timeScale = 50;
  h.hero->Update();
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::FINISHER_LEAP);
  EXPECT_EQ(h.world.timeScale, 50) << "150 cm away: still slowed";
  EXPECT_EQ(target->aiState, +AIState::WAIT_FINISHER) << "within 300 cm it waits for the blow";
  // The waiting target is told to play animation 40.
  EXPECT_EQ(target->played, 40);
  EXPECT_EQ(target->Heading(), 3072) << "turned toward the hero";
  EXPECT_EQ(target->deathAnimation, -1);

  // Moving the target to 99, inside 100 cm, lets the next update land the blow. Time returns to
  // 100, the target dies with FROZEN_B at health 0, his x speed is zeroed and the music hold is
  // set to 815.
  Inside(*target).x = 99;
  // The speed is set so that its zeroing on the blow is visible.
  Inside(h.hero).velocity[0] = 40000;
  h.hero->Update();
  EXPECT_EQ(h.world.timeScale, 100);
  EXPECT_EQ(h.Animation(), +HeroAnim::FINISHER_LAND);
  EXPECT_EQ(target->deathAnimation, +EnemyAnim::FROZEN_B);
  EXPECT_EQ(Inside(target).health, 0);
  EXPECT_EQ(Inside(h.hero).velocity[0], 0);
  EXPECT_EQ(h.world.musicCountdown, 815);
}

TEST(HeroSpecialTest, LeapingFinisherIgnoresADeadTarget) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  FinisherTarget* target = AddFinisherTarget(h.world, 50, 0);
  // With the dead flag set, time stays at 50 and Die is never called, though the target is at 50.
  target->dead = true;
  h.In(+PlayerState::FINISHER_LEAP, +HeroAnim::FINISHER_LEAP);
  Inside(h.hero).knockSource = target;
  h.world.timeScale = 50;
  h.hero->Update();
  EXPECT_EQ(h.world.timeScale, 50);
  EXPECT_EQ(target->deathAnimation, -1);
}

TEST(HeroSpecialTest, LeapingFinisherEndsStandingWithTheCameraOnHim) {
  SpecialHero h;
  ASSERT_TRUE(h.Ready());
  h.In(+PlayerState::FINISHER_LEAP, +HeroAnim::FINISHER_LAND);
  // The blow's animation holds him until the world lets it run on.
  EXPECT_EQ(Inside(h.hero).animFrozen, 1);
  // With the freeze cleared the landing runs out. He stands with STAND as the previous state as
  // well, the refocus count is set to 5, and his speed is zeroed.
  Inside(h.hero).animFrozen = 0;
  Inside(h.hero).velocity[0] = 500;
  h.UpdateUntilChange();
  EXPECT_EQ(Inside(h.hero).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(h.hero).previousState, +PlayerState::STAND);
  EXPECT_EQ(h.world.refocusUpdates, 5);
  EXPECT_EQ(Inside(h.hero).velocity[0], 0);
}

TEST(HeroSpecialTest, LeapingFinisherWindUpLeapsOnce) {
  SpecialHero h(4);
  ASSERT_TRUE(h.Ready());
  h.In(+PlayerState::FINISHER_LEAP, +HeroAnim::FINISHER_WIND_UP);
  h.UpdateUntilChange();
  ASSERT_EQ(h.Animation(), +HeroAnim::BLOCK_SHIMMY);
  // Both speeds are zeroed so the leap's push shows when it comes.
  Inside(h.hero).velocity[0] = Inside(h.hero).velocity[2] = 0;
  h.hero->Update();
  EXPECT_EQ(Inside(h.hero).velocity[0], 0) << "not on the first frame of animation 38";
  // At most 4 more updates, waiting for the x speed to turn nonzero.
  for (int i = 0; i < 4 && Inside(h.hero).velocity[0] == 0; ++i) h.hero->Update();
  // 1.28 m a frame along his facing and 0.68 m a frame up, set by the
  // update's case after the frame's motion.
  EXPECT_EQ(Inside(h.hero).velocity[0], 83886);
  EXPECT_EQ(Inside(h.hero).velocity[2], 44564);
  EXPECT_EQ(Inside(h.hero).onGround, 0);
  // While FINISHER_FLIGHT_START plays, each later update must find the x speed below 83886, so the
  // push is not given again.
  for (int i = 0; i < 4 && h.Animation() == +HeroAnim::FINISHER_FLIGHT_START; ++i) {
    h.hero->Update();
    EXPECT_LT(Inside(h.hero).velocity[0], 83886) << "only once";
  }
}

TEST(HeroSpecialTest, PairedActionStepsForwardAndPushesTheStoryScreen) {
  struct Case {
    int32_t animation;
    int32_t x, y, heading;
  };
  // Facing +x: forward is +x and aside (his right) is +y.
  const Case cases[] = {{+HeroAnim::PAIRED_FRONT, 63570, 5243, 3072}, {116 + 1, 17039, 0, 1024}};
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    h.In(+PlayerState::PAIRED_ACTION, c.animation);
    h.UpdateUntilChange();
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::PAIRED_ACTION);
    EXPECT_EQ(h.Animation(), +HeroAnim::INTERACT);
    // The 2-unit tolerance allows for rounding in the step.
    EXPECT_NEAR(Inside(h.hero).physPos[0], c.x, 2) << "after " << c.animation;
    EXPECT_NEAR(Inside(h.hero).physPos[1], c.y, 2) << "after " << c.animation;
    EXPECT_EQ(Inside(h.hero).bodyHeading, c.heading);
    EXPECT_EQ(h.world.interactionScreens, 1);
    // Ten more updates must not push a second story screen.
    for (int i = 0; i < 10; ++i) h.hero->Update();
    EXPECT_EQ(h.world.interactionScreens, 1) << "pushed once";
  }
}

TEST(HeroSpecialTest, BreakObjectSmashesOnlyBreakableKinds) {
  struct Case {
    uint32_t kind;
    uint32_t flags;
    bool broken;
  };
  // Kinds 0x400000, 0x8000000 and 0x80000 break when only active. The same 0x400000 already
  // flagged broken does not, nor do kind 1 and kind 0x800000.
  const Case cases[] = {
      {0x400000, kObjectActive, true}, {0x8000000, kObjectActive, true},
      {0x80000, kObjectActive, true},  {0x400000, kObjectActive | kObjectBroken, false},
      {1, kObjectActive, false},       {0x800000, kObjectActive, false},
  };
  for (const Case& c : cases) {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    CProp prop(&h.world);
    Inside(prop).kind = c.kind;
    Inside(prop).flags = c.flags;
    Inside(prop).listId = LIST_PROPS;
    h.In(+PlayerState::BREAK_OBJECT, +HeroAnim::SWEEP_STRIKE_A);
    Inside(h.hero).itemInHand = &prop;
    h.hero->Update();
    // The prop's dirty flag marks the break, and itemInHand is cleared exactly when it breaks.
    EXPECT_EQ(prop.dirty != 0, c.broken) << "kind " << c.kind;
    EXPECT_EQ(Inside(h.hero).itemInHand == nullptr, c.broken) << "kind " << c.kind;
    // Broken or not, the animation ends in STAND.
    h.UpdateUntilChange();
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::STAND);
  }
}

TEST(HeroSpecialTest, SequencesLeadIntoCombat) {
  {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    // The state is set before StartSequence, which is given two animations and -1 for the rest.
    Inside(h.hero).state = +PlayerState::SEQUENCE_TO_COMBAT;
    h.hero->StartSequence(300, 301, -1, -1);
    h.UpdateUntilChange();
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::SEQUENCE_TO_COMBAT) << "the sequence's second animation";
    EXPECT_EQ(h.Animation(), 301);
    h.UpdateUntilChange();
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::COMBAT_STANCE);
    EXPECT_EQ(h.Animation(), +HeroAnim::IDLE);
  }
  {
    SpecialHero h;
    ASSERT_TRUE(h.Ready());
    Inside(h.hero).state = +PlayerState::THROWN_BY_ENEMY;
    h.hero->StartSequence(+HeroAnim::SEIZED_BY_GRABBER, +HeroAnim::HELD_BY_GRABBER, +HeroAnim::DAZED_FALL,
                          -1);
    // Up to three animation ends, stopping once the state leaves THROWN_BY_ENEMY.
    for (int i = 0; i < 3 && Inside(h.hero).state == +PlayerState::THROWN_BY_ENEMY; ++i)
      h.UpdateUntilChange();
    EXPECT_EQ(Inside(h.hero).state, +PlayerState::DAZED);
    EXPECT_EQ(h.Animation(), +HeroAnim::DAZED);
    // The dazed state starts with a timer of 40.
    EXPECT_EQ(Inside(h.hero).stateTimer, 40);
  }
}

}  // namespace
}  // namespace hero_test
