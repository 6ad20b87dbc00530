// The hero's damage: the difficulty's multiplier, the states that ignore
// damage, the impact effects and sounds, the death animation by state, the
// hit reaction by state, the landing hit and the instant death.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/damage_type.h"

namespace {

using hero_test::M;

// These are the sound ids the checks expect for the landing, the death and the hurt cry.
constexpr int32_t kLand = 14, kDeath = 21, kHurt = 22;

// The model is loaded once for the whole suite and shared. Each test makes a new hero from it with
// health 100, and TearDown drops that hero before the suite's teardown destroys the model.
class DamageTest : public ::testing::Test, protected hero_test::AirHero {
 protected:
  static void SetUpTestSuite() { model = hero_test::LoadAirModel(400, 4); }
  static void TearDownTestSuite() {
    DestroyModel(model);
    model = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(Make(model));
    Inside(hero).health = 100;
  }
  void TearDown() override { hero.reset(); }

  static CModel* model;
};
CModel* DamageTest::model = nullptr;

// The blows' path with a level script's change of health of either sign.
TEST_F(DamageTest, TheDifficultyDoublesOrQuadruplesTheAmount) {
  struct Case {
    uint8_t difficulty;
    int32_t amount, health;
  };
  const Case cases[] = {
      {0, -10, 90},        {1, -10, 80}, {2, -10, 60},  // on difficulty 2 a -10 hit takes 40
      {2, 10, 140},                                     // healing is scaled too
      {1, -60, 0},                                      // -120 leaves nothing
      {7, -10, 90},                                     // a difficulty outside 0-2 counts as 0
      {2, -1000000000, 0},                              // four times that is kept to the lowest value
  };
  // Difficulty 0 keeps the amount, 1 doubles it and 2 quadruples it: for example, -10 becomes -40
  // and 100 falls to 60. Crawling keeps the hit reaction out of the way. The last case would
  // overflow when multiplied by four and is held at the lowest value, leaving health 0.
  for (const Case& c : cases) {
    Difficulty(c.difficulty);
    Inside(hero).health = 100;
    In(+PlayerState::CRAWL);  // crawling: no reaction
    hero->TakeScriptedHealthChange(c.amount, DAMAGE_GENERIC);
    EXPECT_EQ(Inside(hero).health, c.health) << int{c.difficulty} << " " << c.amount;
  }
}

TEST_F(DamageTest, GrabStatesAndTheFourthBlowIgnoreDamage) {
  struct Case {
    int32_t state, hitKind;
    bool ignored;
  };
  const Case cases[] = {{+PlayerState::GRAB_ENEMY, 0, true},
                        {+PlayerState::GRABBED_BY_BOSS, 0, true},
                        {+PlayerState::ATTACK, 4, true},
                        {+PlayerState::ATTACK, 3, false},
                        {+PlayerState::COUNTER_WINDOW, 4, false}};
  // An ignored blow must leave no trace at all: no health change, sound, flash, particle or state
  // change. In ATTACK only hitKind 4 is ignored, and in COUNTER_WINDOW the same hitKind 4 still
  // hurts.
  for (const Case& c : cases) {
    In(c.state);
    Inside(hero).hitKind = c.hitKind;
    Inside(hero).health = 100;
    world.flashes = 0;
    world.particles.clear();
    hero->TakeDamage(Harm{10}, DAMAGE_GENERIC);
    if (c.ignored) {
      EXPECT_EQ(Inside(hero).health, 100) << c.state;
      EXPECT_TRUE(world.sounds.empty()) << c.state;
      EXPECT_EQ(world.flashes, 0) << c.state;
      EXPECT_TRUE(world.particles.empty()) << c.state;
      EXPECT_EQ(Inside(hero).state, c.state);
    } else {
      EXPECT_EQ(Inside(hero).health, 90) << c.state;
      EXPECT_EQ(world.sounds, std::vector<int32_t>{kHurt}) << c.state;
    }
  }
}

TEST_F(DamageTest, ALivingHeroFlashesBleedsAndSoundsByType) {
  struct Case {
    int32_t state, type;
    size_t effects;
    std::vector<int32_t> sounds;
  };
  const Case cases[] = {
      {+PlayerState::CRAWL, DAMAGE_GENERIC, 1, {kHurt}},
      {+PlayerState::CRAWL, DAMAGE_LANDING, 0, {kLand, kHurt}},
      {+PlayerState::CRAWL, DAMAGE_HEAVY_PROJECTILE, 0, {kHurt}},
      {+PlayerState::FALL, DAMAGE_GENERIC, 1, {kLand, kHurt}},
      {+PlayerState::FALL, DAMAGE_LANDING, 0, {kLand, kLand, kHurt}},
  };
  // A living hero always gets one flash and particle 2. An effect comes only with DAMAGE_GENERIC,
  // and its heading is bodyHeading - 1024 = 0. Landing damage adds a kLand sound, and the FALL
  // state adds one more kLand before the cry.
  for (const Case& c : cases) {
    In(c.state);
    Inside(hero).health = 100;
    Inside(hero).bodyHeading = 1024;
    world.flashes = 0;
    world.particles.clear();
    world.effects.clear();
    hero->TakeDamage(Harm{10}, c.type);
    EXPECT_EQ(world.flashes, 1);
    EXPECT_EQ(world.particles, std::vector<int32_t>{2});
    EXPECT_EQ(world.effects.size(), c.effects) << c.state << " " << c.type;
    if (c.effects != 0) EXPECT_EQ(world.effectHeading, 0);  // heading - 1024
    EXPECT_EQ(world.sounds, c.sounds) << c.state << " " << c.type;
  }
}

TEST_F(DamageTest, AScriptedPositiveChangeHealsAndStillHurts) {
  // A positive change of 25 raises health to 125, yet still plays the hurt sound and the HURT
  // reaction.
  In(+PlayerState::STAND, +HeroAnim::IDLE);
  hero->TakeScriptedHealthChange(25, DAMAGE_GENERIC);
  EXPECT_EQ(Inside(hero).health, 125);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{kHurt});
  EXPECT_EQ(Animation(), +HeroAnim::HURT);  // the reaction of state 0
}

TEST_F(DamageTest, AFatalHitPlaysTheDeathAnimationOfTheState) {
  struct Case {
    int32_t state, type, animation;
  };
  const Case cases[] = {
      {+PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::DIE},
      {+PlayerState::RUN, DAMAGE_GENERIC, +HeroAnim::DIE},
      {+PlayerState::SPRINT, DAMAGE_GENERIC, +HeroAnim::DIE},
      {+PlayerState::LEAVE_COMBAT, DAMAGE_GENERIC, +HeroAnim::DIE},
      {+PlayerState::GUARD_DODGE, DAMAGE_GENERIC, +HeroAnim::DIE},
      {+PlayerState::HIT_SPARE_B, DAMAGE_GENERIC, +HeroAnim::DIE},
      {+PlayerState::COUNTER_WINDOW, DAMAGE_GENERIC, +HeroAnim::DIE},
      {+PlayerState::COMBAT_SPRINT, DAMAGE_GENERIC, +HeroAnim::DIE},
      {+PlayerState::CROUCH, DAMAGE_GENERIC, +HeroAnim::COLLAPSE},
      {+PlayerState::FALL, DAMAGE_GENERIC, +HeroAnim::COLLAPSE},
      {+PlayerState::LEDGE_GRAB, DAMAGE_GENERIC, +HeroAnim::COLLAPSE},
      {+PlayerState::KNOCKED_DOWN, DAMAGE_DUEL, +HeroAnim::KNOCKED_OUT},  // then 102
      {+PlayerState::HIT_SPARE_A, DAMAGE_GENERIC, +HeroAnim::KNOCKED_OUT},
      {+PlayerState::DAZED, DAMAGE_GENERIC, +HeroAnim::DIE},
      // A scripted blow in the knocked-down states dies by the general rule.
      {+PlayerState::KNOCKED_OUT, DAMAGE_SCRIPTED, +HeroAnim::COLLAPSE},
      {+PlayerState::DAZED, DAMAGE_SCRIPTED, +HeroAnim::COLLAPSE},
  };
  // Each fatal blow drops health to 0, enters DYING, keeps the old state in previousState and
  // plays only the death sound.
  for (const Case& c : cases) {
    In(c.state, 5);
    Inside(hero).health = 10;
    hero->TakeDamage(Harm{50}, c.type);
    EXPECT_EQ(Inside(hero).health, 0);
    EXPECT_EQ(Animation(), c.animation) << c.state;
    EXPECT_EQ(Inside(hero).state, +PlayerState::DYING) << c.state;
    EXPECT_EQ(Inside(hero).previousState, c.state);
    EXPECT_EQ(world.sounds, std::vector<int32_t>{kDeath}) << c.state;
  }
  In(+PlayerState::KNOCKED_DOWN, +HeroAnim::TURN_AROUND);
  Inside(hero).health = 10;
  hero->TakeDamage(Harm{50}, DAMAGE_GENERIC);
  // In KNOCKED_DOWN even a generic blow puts 102 in the second sequence slot.
  EXPECT_EQ(Inside(hero).sequenceAnims[1], 102);
}

TEST_F(DamageTest, AKillWhileHangingEntersTheDyingState) {
  In(+PlayerState::LEDGE_GRAB, +HeroAnim::LEDGE_HANG);
  Inside(hero).health = 30;
  hero->TakeDamage(Harm{40}, DAMAGE_GENERIC);
  EXPECT_EQ(Inside(hero).health, 0);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  EXPECT_EQ(Inside(hero).state, +PlayerState::DYING);
  EXPECT_EQ(Inside(hero).previousState, +PlayerState::LEDGE_GRAB);
}

TEST_F(DamageTest, NoDeathCryWhenFallingFasterThanOneTwentyEight) {
  struct Case {
    int32_t vz;
    bool cry;
  };
  // -83886 is the fastest fall that still cries: one unit faster (-83887) is silent. Standing
  // still (0) cries. The state is DYING either way.
  const Case cases[] = {{-83886, true}, {-83887, false}, {0, true}};
  for (const Case& c : cases) {
    In(+PlayerState::FALL, +HeroAnim::FALL);
    Inside(hero).health = 10;
    Inside(hero).velocity[2] = c.vz;
    hero->TakeDamage(Harm{50}, DAMAGE_GENERIC);
    EXPECT_EQ(world.sounds.size(), c.cry ? 1u : 0u) << c.vz;
    EXPECT_EQ(Inside(hero).state, +PlayerState::DYING);
  }
}

TEST_F(DamageTest, AnAlreadyDyingHeroHearsTheHitButKeepsHisState) {
  // States 117 to 119 are left alone by a hit at zero health: only the death sound plays, with no
  // flash, and state and animation are unchanged.
  for (int32_t s : {117, 118, 119}) {
    In(s, +HeroAnim::COLLAPSE);
    Inside(hero).health = 0;
    world.flashes = 0;
    hero->TakeDamage(Harm{10}, DAMAGE_GENERIC);
    EXPECT_EQ(world.sounds, std::vector<int32_t>{kDeath});
    EXPECT_EQ(world.flashes, 0);  // not alive: no flash
    EXPECT_EQ(Inside(hero).state, s);
    EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  }
  // Dying with health left (a scripted death): hurt, but no reaction.
  In(+PlayerState::DYING, +HeroAnim::COLLAPSE);
  // Dying with health left, a hit takes 10 and plays the hurt sound, but the state and animation
  // do not change.
  Inside(hero).health = 50;
  hero->TakeDamage(Harm{10}, DAMAGE_GENERIC);
  EXPECT_EQ(Inside(hero).health, 40);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{kHurt});
  EXPECT_EQ(Inside(hero).state, +PlayerState::DYING);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
}

TEST_F(DamageTest, HitReactionByState) {
  struct Case {
    int32_t state, previous, type;
    int32_t animation, next;  // animation -1: unchanged (5)
    bool knockedOff;
  };
  const Case cases[] = {
      {+PlayerState::STAND, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::HURT, +PlayerState::STAND, false},
      {+PlayerState::SPRINT, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::HURT, +PlayerState::SPRINT,
       false},
      {+PlayerState::CROUCH, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::HURT_HEAVY, +PlayerState::CROUCH,
       false},
      {+PlayerState::RUN, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::HURT_KNOCKED_BACK,
       +PlayerState::RUN, false},
      {+PlayerState::JUMP_TAKEOFF, +PlayerState::STAND, DAMAGE_GENERIC, -1, +PlayerState::STAND,
       false},  // idle 46 (the idle routine's), state 0
      {+PlayerState::JUMP, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::FALL, +PlayerState::FALL, true},
      {+PlayerState::JUMP, +PlayerState::WALL_GRAB, DAMAGE_GENERIC, -1, +PlayerState::JUMP,
       false},  // a jump off a wall grab keeps going
      {+PlayerState::WALL_CLIMB, +PlayerState::JUMP, DAMAGE_GENERIC, +HeroAnim::FALL, +PlayerState::FALL,
       true},
      {+PlayerState::LEDGE_GRAB, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::FALL, +PlayerState::FALL,
       true},
      {+PlayerState::LADDER_CLIMB, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::FALL, +PlayerState::FALL,
       true},
      {+PlayerState::TIMED_HANG_ALT, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::FALL, +PlayerState::FALL,
       true},
      {+PlayerState::FINISHER_LEAP, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::FALL, +PlayerState::FALL,
       true},
      {+PlayerState::ROPE_SWING, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::FALL, +PlayerState::FALL,
       true},
      {+PlayerState::DRAW_WEAPON, +PlayerState::STAND, DAMAGE_DUEL, +HeroAnim::KNOCKED_OUT,
       +PlayerState::KNOCKED_OUT, false},
      {+PlayerState::DRAW_WEAPON, +PlayerState::STAND, DAMAGE_EXPLOSION, +HeroAnim::RECOIL,
       +PlayerState::KNOCKED_DOWN, false},
      {+PlayerState::DRAW_WEAPON, +PlayerState::STAND, DAMAGE_GENERIC, -1, +PlayerState::DRAW_WEAPON, false},
      {+PlayerState::DRAW_WEAPON, +PlayerState::STAND, DAMAGE_SCRIPTED, -1, +PlayerState::DRAW_WEAPON, false},
      {+PlayerState::DRAW_WEAPON, +PlayerState::STAND, DAMAGE_LIGHT, -1, +PlayerState::DRAW_WEAPON, false},
      {+PlayerState::KNOCKED_DOWN, +PlayerState::STAND, DAMAGE_DUEL, +HeroAnim::KNOCKED_OUT,
       +PlayerState::KNOCKED_OUT, false},
      {+PlayerState::KNOCKED_DOWN, +PlayerState::STAND, DAMAGE_EXPLOSION, -1, +PlayerState::KNOCKED_DOWN,
       false},
      {+PlayerState::KNOCKED_OUT, +PlayerState::STAND, DAMAGE_DUEL, +HeroAnim::DAZED,
       +PlayerState::KNOCKED_OUT, false},
      {+PlayerState::STEALTH_HOLD, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::STEALTH_BROKEN,
       +PlayerState::STEALTH_BROKEN, false},
      {+PlayerState::STEALTH_HOLD_ALT, +PlayerState::STAND, DAMAGE_GENERIC, +HeroAnim::STEALTH_BROKEN,
       +PlayerState::STEALTH_BROKEN, false},
      {+PlayerState::CRAWL, +PlayerState::STAND, DAMAGE_GENERIC, -1, +PlayerState::CRAWL, false},
      {+PlayerState::BUMPED, +PlayerState::STAND, DAMAGE_GENERIC, -1, +PlayerState::BUMPED, false},
  };
  // Animation 5 is the start value, so -1 in the table means it was not replaced, and the
  // JUMP_TAKEOFF case skips the animation check. A knock-off lowers z by 72089 (1.1 m) from 3 m,
  // sets fallStartZ to the new height and stores the old state in previousState. Every other case
  // leaves z at 3 m.
  for (const Case& c : cases) {
    In(c.state, 5);
    Inside(hero).previousState = c.previous;
    Inside(hero).physPos[2] = 3 * M;
    Inside(hero).fallStartZ = 0;
    hero->HitReaction(-10, c.type);
    const int32_t animation = c.animation < 0 ? 5 : c.animation;
    if (c.state != +PlayerState::JUMP_TAKEOFF) EXPECT_EQ(Animation(), animation) << c.state << " " << c.type;
    EXPECT_EQ(Inside(hero).state, c.next) << c.state << " " << c.type;
    if (c.knockedOff) {
      EXPECT_EQ(Inside(hero).physPos[2], 3 * M - 72089) << c.state;  // 1.1 m lower
      EXPECT_EQ(Inside(hero).fallStartZ, Inside(hero).physPos[2]);
      EXPECT_EQ(Inside(hero).previousState, c.state);
    } else {
      EXPECT_EQ(Inside(hero).physPos[2], 3 * M);
    }
  }
}

// Struck in a jump (a boss's blow) the hero is knocked off: 1.1 m down from
// high in the air, but never below the floor under him, which he then lands
// on. From 0.64 m up the drop would have put him 0.46 m under it, and he
// fell on through the ground.
TEST(KnockedOffInAJump, HeDropsNoLowerThanTheFloorAndLandsOnIt) {
  struct Case {
    int32_t height;  // his feet above the floor, 16.16
    int32_t after;   // his height after the knock
  };
  const Case cases[] = {
      {0, 0},                  // standing on it: he stays on it
      {41943, 0},              // 0.64 m: onto the floor, not 0.46 m under it
      {72089, 0},              // exactly 1.1 m: onto the floor
      {3 * M, 3 * M - 72089},  // 3 m: the full 1.1 m
  };
  // The expected height after the knock is 1.1 m below the start, but never below the floor at 0.
  // Over 40 frames the hero must never go under 0, and must end on it outside FALL.
  for (const Case& c : cases) {
    hero_test::GroundScenario s;
    ASSERT_EQ(s.Load(hero_test::Flat()), 0);
    CActorPlayer& hero = *s.hero;
    Inside(hero).state = +PlayerState::JUMP;
    Inside(hero).previousState = +PlayerState::JUMP_TAKEOFF;
    Inside(hero).physPos[2] = c.height;
    Inside(hero).onGround = 0;
    Inside(hero).velocity[2] = 0;
    hero.TakeDamage(Harm{15}, DAMAGE_GENERIC);
    EXPECT_EQ(Inside(hero).state, +PlayerState::FALL) << c.height;
    EXPECT_EQ(Inside(hero).physPos[2], c.after) << c.height;
    // He comes down onto the floor and stays on it.
    for (int frame = 0; frame < 40; ++frame) {
      s.Frame(0);
      ASSERT_GE(Inside(hero).physPos[2], 0) << c.height << " frame " << frame;
    }
    EXPECT_EQ(Inside(hero).physPos[2], 0) << c.height;
    EXPECT_NE(Inside(hero).state, +PlayerState::FALL) << c.height;
  }
}

TEST_F(DamageTest, NoReactionWithoutHealth) {
  // With health 0 HitReaction changes nothing, so the animation stays TURN_AROUND.
  In(+PlayerState::STAND, +HeroAnim::TURN_AROUND);
  Inside(hero).health = 0;
  hero->HitReaction(-10, DAMAGE_GENERIC);
  EXPECT_EQ(Animation(), +HeroAnim::TURN_AROUND);
}

TEST_F(DamageTest, TheRopeIsLetGoWhenHit) {
  CGameObject rope(&world);
  In(+PlayerState::ROPE_SWING, 5);
  Inside(hero).heldRope = &rope;
  Inside(hero).ropeShowTimer = 9;
  Inside(hero).onGround = 1;
  Inside(hero).jumpValueB = 2;
  Inside(hero).desiredHeading = 2048;
  // Letting go of the rope clears the rope and its show timer, turns the body to desiredHeading
  // (2048), leaves the ground and zeroes jumpValueB before entering FALL.
  hero->HitReaction(-10, DAMAGE_GENERIC);
  EXPECT_EQ(Inside(hero).heldRope, nullptr);
  EXPECT_EQ(Inside(hero).ropeShowTimer, 0);
  EXPECT_EQ(Inside(hero).bodyHeading, 2048);
  EXPECT_EQ(Inside(hero).onGround, 0);
  EXPECT_EQ(Inside(hero).jumpValueB, 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::FALL);
}

TEST_F(DamageTest, TakeHitLandsHurtOrDies) {
  // Alive: the hurt animation and the landing.
  In(+PlayerState::FALL, +HeroAnim::FALL);
  // A survivable hit of 20 takes health to 80 and lands the hero moving.
  hero->TakeHit(Harm{20}, 4);
  EXPECT_EQ(Inside(hero).health, 80);
  EXPECT_EQ(Animation(), +HeroAnim::LAND_MOVING);
  EXPECT_EQ(Inside(hero).state, +PlayerState::LANDING);

  // Killed in the air: the death animation 178 of state 9 is the instant
  // death's cue.
  In(+PlayerState::FALL, +HeroAnim::FALL);
  world.clock = 4321;
  // Killed in the air, the hero goes straight to DEAD with previousState DYING and a timer of 100,
  // and the world's death time takes the clock value 4321.
  hero->TakeHit(Harm{600}, 110);
  EXPECT_EQ(Inside(hero).state, +PlayerState::DEAD);
  EXPECT_EQ(Inside(hero).previousState, +PlayerState::DYING);
  EXPECT_EQ(Inside(hero).stateTimer, 100);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  EXPECT_EQ(world.deathTime, 4321u);
  EXPECT_EQ(world.sounds.back(), kDeath);

  // Killed standing (death animation 102): he dies slowly, animation 178.
  Inside(hero).health = 50;
  In(+PlayerState::STAND, +HeroAnim::IDLE);
  world.deathTime = 0;
  // Killed standing, the hero only enters DYING, and the death time stays 0.
  hero->TakeHit(Harm{600}, 110);
  EXPECT_EQ(Inside(hero).state, +PlayerState::DYING);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  EXPECT_EQ(world.deathTime, 0u);
}

TEST_F(DamageTest, EnterDeadStopsAtOnce) {
  In(+PlayerState::FALL, +HeroAnim::FALL);
  world.clock = 77;
  // EnterDead goes to DEAD at once from any state, keeping the real previous state (FALL), with
  // the same timer, animation and death time as a kill in the air.
  hero->EnterDead();
  EXPECT_EQ(Inside(hero).state, +PlayerState::DEAD);
  EXPECT_EQ(Inside(hero).previousState, +PlayerState::FALL);
  EXPECT_EQ(Inside(hero).stateTimer, 100);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  EXPECT_EQ(world.deathTime, 77u);
}

}  // namespace
