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
#include "world/objects/damage_type.h"

namespace {

using hero_test::M;

constexpr int32_t kLand = 14, kDeath = 21, kHurt = 22;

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
    hero->health = 100;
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
  for (const Case& c : cases) {
    Difficulty(c.difficulty);
    hero->health = 100;
    In(2);  // crawling: no reaction
    hero->TakeScriptedHealthChange(c.amount, DAMAGE_GENERIC);
    EXPECT_EQ(hero->health, c.health) << int{c.difficulty} << " " << c.amount;
  }
}

TEST_F(DamageTest, GrabStatesAndTheFourthBlowIgnoreDamage) {
  struct Case {
    int32_t state, hitKind;
    bool ignored;
  };
  const Case cases[] = {{89, 0, true}, {91, 0, true}, {54, 4, true}, {54, 3, false}, {88, 4, false}};
  for (const Case& c : cases) {
    In(c.state);
    hero->hitKind = c.hitKind;
    hero->health = 100;
    world.flashes = 0;
    world.particles.clear();
    hero->TakeDamage(Harm{10}, DAMAGE_GENERIC);
    if (c.ignored) {
      EXPECT_EQ(hero->health, 100) << c.state;
      EXPECT_TRUE(world.sounds.empty()) << c.state;
      EXPECT_EQ(world.flashes, 0) << c.state;
      EXPECT_TRUE(world.particles.empty()) << c.state;
      EXPECT_EQ(hero->state, c.state);
    } else {
      EXPECT_EQ(hero->health, 90) << c.state;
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
      {2, DAMAGE_GENERIC, 1, {kHurt}},
      {2, DAMAGE_LANDING, 0, {kLand, kHurt}},
      {2, DAMAGE_HEAVY_PROJECTILE, 0, {kHurt}},
      {9, DAMAGE_GENERIC, 1, {kLand, kHurt}},
      {9, DAMAGE_LANDING, 0, {kLand, kLand, kHurt}},
  };
  for (const Case& c : cases) {
    In(c.state);
    hero->health = 100;
    hero->bodyHeading = 1024;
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
  In(+PlayerState::STAND, +HeroAnim::IDLE);
  hero->TakeScriptedHealthChange(25, DAMAGE_GENERIC);
  EXPECT_EQ(hero->health, 125);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{kHurt});
  EXPECT_EQ(Animation(), +HeroAnim::HURT);  // the reaction of state 0
}

TEST_F(DamageTest, AFatalHitPlaysTheDeathAnimationOfTheState) {
  struct Case {
    int32_t state, type, animation;
  };
  const Case cases[] = {
      {0, DAMAGE_GENERIC, 102},
      {3, DAMAGE_GENERIC, 102},
      {4, DAMAGE_GENERIC, 102},
      {49, DAMAGE_GENERIC, 102},
      {58, DAMAGE_GENERIC, 102},
      {62, DAMAGE_GENERIC, 102},
      {88, DAMAGE_GENERIC, 102},
      {95, DAMAGE_GENERIC, 102},
      {1, DAMAGE_GENERIC, 178},
      {9, DAMAGE_GENERIC, 178},
      {20, DAMAGE_GENERIC, 178},
      {59, DAMAGE_DUEL, 207},  // then 102
      {61, DAMAGE_GENERIC, 207},
      {63, DAMAGE_GENERIC, 102},
      // A scripted blow in the knocked-down states dies by the general rule.
      {60, DAMAGE_SCRIPTED, 178},
      {63, DAMAGE_SCRIPTED, 178},
  };
  for (const Case& c : cases) {
    In(c.state, 5);
    hero->health = 10;
    hero->TakeDamage(Harm{50}, c.type);
    EXPECT_EQ(hero->health, 0);
    EXPECT_EQ(Animation(), c.animation) << c.state;
    EXPECT_EQ(hero->state, +PlayerState::DYING) << c.state;
    EXPECT_EQ(hero->previousState, c.state);
    EXPECT_EQ(world.sounds, std::vector<int32_t>{kDeath}) << c.state;
  }
  In(+PlayerState::KNOCKED_DOWN, +HeroAnim::TURN_AROUND);
  hero->health = 10;
  hero->TakeDamage(Harm{50}, DAMAGE_GENERIC);
  EXPECT_EQ(hero->sequenceAnims[1], 102);
}

TEST_F(DamageTest, AKillWhileHangingEntersTheDyingState) {
  In(+PlayerState::LEDGE_GRAB, 30);
  hero->health = 30;
  hero->TakeDamage(Harm{40}, DAMAGE_GENERIC);
  EXPECT_EQ(hero->health, 0);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  EXPECT_EQ(hero->state, +PlayerState::DYING);
  EXPECT_EQ(hero->previousState, +PlayerState::LEDGE_GRAB);
}

TEST_F(DamageTest, NoDeathCryWhenFallingFasterThanOneTwentyEight) {
  struct Case {
    int32_t vz;
    bool cry;
  };
  const Case cases[] = {{-83886, true}, {-83887, false}, {0, true}};
  for (const Case& c : cases) {
    In(+PlayerState::FALL, +HeroAnim::FALL);
    hero->health = 10;
    hero->velocity[2] = c.vz;
    hero->TakeDamage(Harm{50}, DAMAGE_GENERIC);
    EXPECT_EQ(world.sounds.size(), c.cry ? 1u : 0u) << c.vz;
    EXPECT_EQ(hero->state, +PlayerState::DYING);
  }
}

TEST_F(DamageTest, AnAlreadyDyingHeroHearsTheHitButKeepsHisState) {
  for (int32_t s : {117, 118, 119}) {
    In(s, 178);
    hero->health = 0;
    world.flashes = 0;
    hero->TakeDamage(Harm{10}, DAMAGE_GENERIC);
    EXPECT_EQ(world.sounds, std::vector<int32_t>{kDeath});
    EXPECT_EQ(world.flashes, 0);  // not alive: no flash
    EXPECT_EQ(hero->state, s);
    EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  }
  // Dying with health left (a scripted death): hurt, but no reaction.
  In(+PlayerState::DYING, +HeroAnim::COLLAPSE);
  hero->health = 50;
  hero->TakeDamage(Harm{10}, DAMAGE_GENERIC);
  EXPECT_EQ(hero->health, 40);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{kHurt});
  EXPECT_EQ(hero->state, +PlayerState::DYING);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
}

TEST_F(DamageTest, HitReactionByState) {
  struct Case {
    int32_t state, previous, type;
    int32_t animation, next;  // animation -1: unchanged (5)
    bool knockedOff;
  };
  const Case cases[] = {
      {0, 0, DAMAGE_GENERIC, 46, 0, false},
      {4, 0, DAMAGE_GENERIC, 46, 4, false},
      {1, 0, DAMAGE_GENERIC, 47, 1, false},
      {3, 0, DAMAGE_GENERIC, 150, 3, false},
      {6, 0, DAMAGE_GENERIC, -1, 0, false},  // idle 46 (the idle routine's), state 0
      {7, 0, DAMAGE_GENERIC, 28, 9, true},
      {7, 8, DAMAGE_GENERIC, -1, 7, false},  // a jump off a wall grab keeps going
      {11, 7, DAMAGE_GENERIC, 28, 9, true},
      {20, 0, DAMAGE_GENERIC, 28, 9, true},
      {25, 0, DAMAGE_GENERIC, 28, 9, true},
      {31, 0, DAMAGE_GENERIC, 28, 9, true},
      {42, 0, DAMAGE_GENERIC, 28, 9, true},
      {32, 0, DAMAGE_GENERIC, 28, 9, true},
      {50, 0, DAMAGE_DUEL, 207, 60, false},
      {50, 0, DAMAGE_EXPLOSION, 202, 59, false},
      {50, 0, DAMAGE_GENERIC, -1, 50, false},
      {50, 0, DAMAGE_SCRIPTED, -1, 50, false},
      {50, 0, DAMAGE_LIGHT, -1, 50, false},
      {59, 0, DAMAGE_DUEL, 207, 60, false},
      {59, 0, DAMAGE_EXPLOSION, -1, 59, false},
      {60, 0, DAMAGE_DUEL, 312, 60, false},
      {70, 0, DAMAGE_GENERIC, 341, 72, false},
      {71, 0, DAMAGE_GENERIC, 341, 72, false},
      {2, 0, DAMAGE_GENERIC, -1, 2, false},
      {45, 0, DAMAGE_GENERIC, -1, 45, false},
  };
  for (const Case& c : cases) {
    In(c.state, 5);
    hero->previousState = c.previous;
    hero->physPos[2] = 3 * M;
    hero->fallStartZ = 0;
    hero->HitReaction(-10, c.type);
    const int32_t animation = c.animation < 0 ? 5 : c.animation;
    if (c.state != 6) EXPECT_EQ(Animation(), animation) << c.state << " " << c.type;
    EXPECT_EQ(hero->state, c.next) << c.state << " " << c.type;
    if (c.knockedOff) {
      EXPECT_EQ(hero->physPos[2], 3 * M - 72089) << c.state;  // 1.1 m lower
      EXPECT_EQ(hero->fallStartZ, hero->physPos[2]);
      EXPECT_EQ(hero->previousState, c.state);
    } else {
      EXPECT_EQ(hero->physPos[2], 3 * M);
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
  for (const Case& c : cases) {
    hero_test::GroundScenario s;
    ASSERT_EQ(s.Load(hero_test::Flat()), 0);
    CActorPlayer& hero = *s.hero;
    hero.state = +PlayerState::JUMP;
    hero.previousState = +PlayerState::JUMP_TAKEOFF;
    hero.physPos[2] = c.height;
    hero.onGround = 0;
    hero.velocity[2] = 0;
    hero.TakeDamage(Harm{15}, DAMAGE_GENERIC);
    EXPECT_EQ(hero.state, +PlayerState::FALL) << c.height;
    EXPECT_EQ(hero.physPos[2], c.after) << c.height;
    // He comes down onto the floor and stays on it.
    for (int frame = 0; frame < 40; ++frame) {
      s.Frame(0);
      ASSERT_GE(hero.physPos[2], 0) << c.height << " frame " << frame;
    }
    EXPECT_EQ(hero.physPos[2], 0) << c.height;
    EXPECT_NE(hero.state, +PlayerState::FALL) << c.height;
  }
}

TEST_F(DamageTest, NoReactionWithoutHealth) {
  In(+PlayerState::STAND, +HeroAnim::TURN_AROUND);
  hero->health = 0;
  hero->HitReaction(-10, DAMAGE_GENERIC);
  EXPECT_EQ(Animation(), +HeroAnim::TURN_AROUND);
}

TEST_F(DamageTest, TheRopeIsLetGoWhenHit) {
  CGameObject rope(&world);
  In(+PlayerState::ROPE_SWING, 5);
  hero->heldRope = &rope;
  hero->ropeShowTimer = 9;
  hero->onGround = 1;
  hero->jumpValueB = 2;
  hero->desiredHeading = 2048;
  hero->HitReaction(-10, DAMAGE_GENERIC);
  EXPECT_EQ(hero->heldRope, nullptr);
  EXPECT_EQ(hero->ropeShowTimer, 0);
  EXPECT_EQ(hero->bodyHeading, 2048);
  EXPECT_EQ(hero->onGround, 0);
  EXPECT_EQ(hero->jumpValueB, 0);
  EXPECT_EQ(hero->state, +PlayerState::FALL);
}

TEST_F(DamageTest, TakeHitLandsHurtOrDies) {
  // Alive: the hurt animation and the landing.
  In(+PlayerState::FALL, +HeroAnim::FALL);
  hero->TakeHit(Harm{20}, 4);
  EXPECT_EQ(hero->health, 80);
  EXPECT_EQ(Animation(), +HeroAnim::LAND_MOVING);
  EXPECT_EQ(hero->state, +PlayerState::LANDING);

  // Killed in the air: the death animation 178 of state 9 is the instant
  // death's cue.
  In(+PlayerState::FALL, +HeroAnim::FALL);
  world.clock = 4321;
  hero->TakeHit(Harm{600}, 110);
  EXPECT_EQ(hero->state, +PlayerState::DEAD);
  EXPECT_EQ(hero->previousState, +PlayerState::DYING);
  EXPECT_EQ(hero->stateTimer, 100);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  EXPECT_EQ(world.deathTime, 4321u);
  EXPECT_EQ(world.sounds.back(), kDeath);

  // Killed standing (death animation 102): he dies slowly, animation 178.
  hero->health = 50;
  In(+PlayerState::STAND, +HeroAnim::IDLE);
  world.deathTime = 0;
  hero->TakeHit(Harm{600}, 110);
  EXPECT_EQ(hero->state, +PlayerState::DYING);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  EXPECT_EQ(world.deathTime, 0u);
}

TEST_F(DamageTest, EnterDeadStopsAtOnce) {
  In(+PlayerState::FALL, +HeroAnim::FALL);
  world.clock = 77;
  hero->EnterDead();
  EXPECT_EQ(hero->state, +PlayerState::DEAD);
  EXPECT_EQ(hero->previousState, +PlayerState::FALL);
  EXPECT_EQ(hero->stateTimer, 100);
  EXPECT_EQ(Animation(), +HeroAnim::COLLAPSE);
  EXPECT_EQ(world.deathTime, 77u);
}

}  // namespace
