// The humanoid enemy's damage: which hits an enemy ignores, the reaction or
// the death each damage type brings, the low-health event of the level
// scripts, thrown objects and the hero's strikes (ReduceHealth).
#include <gtest/gtest.h>

#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/hero_states.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"
#include "world/objects/damage_type.h"
#include "world/objects/game_object.h"

namespace {

using human_test::Draw;
using human_test::HumanTest;

using EnemyDamage = HumanTest;

// Sound ids as the test world records them in world.sounds.
constexpr int32_t kDeathSound = 21;
constexpr int32_t kCrushedSound = 26;
constexpr int32_t kDuelHurtSound = 6;
// The game's generator: 5 values from these seeds, worked out by hand
// (state x 1664525 + 1013904223, value (state >> 16) mod the range).
constexpr uint32_t kSeedRoll599 = 518;  // 0..1000 gives 599
constexpr uint32_t kSeedRoll600 = 321;  // 0..1000 gives 600
constexpr uint32_t kSeedRoll69 = 6;     // 0..100 gives 69
constexpr uint32_t kSeedRoll70 = 14;    // 0..100 gives 70

// An active enemy with the test model, 80 of 80 health, idle.
CActorHuman& Enemy(human_test::HumanWorld& world, uint32_t kindBits = ENEMY_KIND_SOLDIER) {
  // The enemy is placed at the origin, so the death-zone test's circle at the origin contains it.
  CActorHuman& e = *world.AddHuman(0, 0, 0, kindBits);
  // TakeDamage ignores an enemy without kObjectActive, as the inactive case below shows, so every
  // enemy from this helper sets it.
  Inside(e).flags |= kObjectActive;
  return e;
}

// One hurt voice: a draw over -121 to -123 and a request of the value.
void ExpectHurtVoice(const human_test::HumanWorld& world, size_t draw) {
  // The draw must exist before its fields are read, hence ASSERT rather than EXPECT.
  ASSERT_GT(world.draws.size(), draw);
  EXPECT_EQ(world.draws[draw].low, -121);
  EXPECT_EQ(world.draws[draw].high, -123);
  // The sound list must hold exactly the drawn value, so any second sound, such as a death cry,
  // fails the check.
  EXPECT_EQ(world.sounds, std::vector<int32_t>{world.draws[draw].value});
}

TEST_F(EnemyDamage, IgnoredCallsChangeNothingAndMakeNoSound) {
  struct Case {
    const char* name;
    uint32_t addFlags, clearFlags;
    int32_t health, amount;
  };
  // Each case changes one thing about a healthy enemy: a flag, a health of 0 or below, or an
  // amount of 0.
  const Case cases[] = {
      {"invulnerable", kObjectHitImmune, 0, 80, 30},
      {"inactive", 0, kObjectActive, 80, 30},
      {"already dead", 0, 0, 0, 30},
      {"below dead", 0, 0, -5, 30},
      {"nothing to take", 0, 0, 80, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActorHuman& e = Enemy(world);
    // The flags are added and removed in one assignment, so the inactive case keeps every other
    // flag.
    Inside(e).flags = (e.Flags() | c.addFlags) & ~c.clearFlags;
    Inside(e).health = c.health;
    // An explosion is used because it hurts an ordinary soldier, as the last check shows, so any
    // change in a case comes from that case's condition alone.
    e.TakeDamage(Harm{c.amount}, DAMAGE_EXPLOSION);
    EXPECT_EQ(Inside(e).health, c.health);
    EXPECT_EQ(e.State(), AIState::IDLE);
    EXPECT_TRUE(world.sounds.empty());
    EXPECT_TRUE(world.draws.empty());
  }
  // Bit 22 (record type 18) shields from blows, not from damage.
  CActorHuman& shielded = Enemy(world);
  Inside(shielded).flags |= kObjectImmune;
  shielded.TakeDamage(Harm{30}, DAMAGE_EXPLOSION);
  EXPECT_EQ(Inside(shielded).health, 50);
}

TEST_F(EnemyDamage, ProjectilesPassTheProofKindsOnly) {
  struct Case {
    uint32_t kindBits;
    int32_t type;
    int32_t health;  // after 30 from 80
  };
  // Only the two projectile types are refused, and only by the listed kinds. Those same kinds lose
  // health to generic, explosion and blade damage.
  const Case cases[] = {
      // Guards, brutes, elites, the marked actor and the duelist: no
      // projectile hurts them, anything else does.
      {ENEMY_KIND_GUARD, DAMAGE_HEAVY_PROJECTILE, 80},
      {ENEMY_KIND_BRUTE, DAMAGE_LETHAL_PROJECTILE, 80},
      {ENEMY_KIND_ELITE, DAMAGE_HEAVY_PROJECTILE, 80},
      {ENEMY_KIND_ELITE, DAMAGE_LETHAL_PROJECTILE, 80},
      {ENEMY_KIND_MARKED, DAMAGE_LETHAL_PROJECTILE, 80},
      {ENEMY_KIND_DUELIST, DAMAGE_HEAVY_PROJECTILE, 80},
      {ENEMY_KIND_ELITE, DAMAGE_GENERIC, 50},
      {ENEMY_KIND_ELITE, DAMAGE_EXPLOSION, 50},
      {ENEMY_KIND_GUARD, DAMAGE_BLADE, 50},
      // Every other kind takes them.
      {ENEMY_KIND_SOLDIER, DAMAGE_LETHAL_PROJECTILE, 50},
      {ENEMY_KIND_BOWMAN, DAMAGE_HEAVY_PROJECTILE, 50},
      {ENEMY_KIND_THROWER, DAMAGE_LETHAL_PROJECTILE, 50},
      {ENEMY_KIND_RIDING_FOE, DAMAGE_HEAVY_PROJECTILE, 50},
      {ENEMY_KIND_BOSS_38, DAMAGE_LETHAL_PROJECTILE, 50},
  };
  // Every case starts from 80 health, so 50 means the 30 points were taken.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kindBits << " type " << c.type);
    CActorHuman& e = Enemy(world, c.kindBits);
    e.TakeDamage(Harm{30}, c.type);
    EXPECT_EQ(Inside(e).health, c.health);
  }
}

TEST_F(EnemyDamage, AnEliteShotByAnArrowLivesButAKillZoneKillsIt) {
  CActorHuman& e = Enemy(world, ENEMY_KIND_ELITE);
  // Even a full-health lethal projectile leaves the elite untouched and idle.
  e.TakeDamage(Harm{Inside(e).health}, DAMAGE_LETHAL_PROJECTILE);
  EXPECT_EQ(Inside(e).health, 80);
  EXPECT_EQ(e.State(), AIState::IDLE);
  // Generic damage of the whole health kills it through the DYING state and the death animation.
  e.TakeDamage(Harm{Inside(e).health}, DAMAGE_GENERIC);
  EXPECT_EQ(Inside(e).health, 0);
  EXPECT_EQ(e.State(), AIState::DYING);
  EXPECT_EQ(Anim(&e), +EnemyAnim::DEATH);
}

TEST_F(EnemyDamage, TownsmenLoseNoHealthButStillReact) {
  CActorHuman& e = Enemy(world, ENEMY_KIND_TOWNSMAN);
  // Level 2 recoils without a roll, as the next test shows, so the voice is draw 0 here.
  Inside(e).level = 2;
  e.TakeDamage(Harm{1000}, DAMAGE_HEAVY_PROJECTILE);
  EXPECT_EQ(Inside(e).health, 80);
  EXPECT_EQ(Anim(&e), +EnemyAnim::HIT);
  EXPECT_EQ(e.State(), AIState::RECOIL);
  ExpectHurtVoice(world, 0);
  // Any other kind bit with the townsman's loses health.
  CActorHuman& mixed = Enemy(world, ENEMY_KIND_TOWNSMAN | ENEMY_KIND_WOMAN);
  // The mixed kind also confirms generic damage does the full 30.
  mixed.TakeDamage(Harm{30}, DAMAGE_GENERIC);
  EXPECT_EQ(Inside(mixed).health, 50);
}

TEST_F(EnemyDamage, AHeavyProjectileRecoilsOrStaggers) {
  struct Case {
    const char* name;
    int32_t level;
    uint32_t seed;
    AIState state;
    size_t voiceDraw;  // which draw is the voice's
  };
  const Case cases[] = {
      {"level 2 always recoils", 2, kSeedRoll599, AIState::RECOIL, 0},
      {"level 3 always recoils", 3, kSeedRoll599, AIState::RECOIL, 0},
      {"roll 599 staggers", 0, kSeedRoll599, AIState::STAGGER, 1},
      {"roll 600 recoils", 0, kSeedRoll600, AIState::RECOIL, 1},
      {"level 1 rolls too", 1, kSeedRoll599, AIState::STAGGER, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.draws.clear();
    world.sounds.clear();
    // The seed is set before the enemy is made, so the first roll of the case has a known value.
    world.state = c.seed;
    CActorHuman& e = Enemy(world);
    Inside(e).level = c.level;
    e.TakeDamage(Harm{40}, DAMAGE_HEAVY_PROJECTILE);
    EXPECT_EQ(Inside(e).health, 40);
    EXPECT_EQ(Anim(&e), +EnemyAnim::HIT);
    // The hit animation plays as a one-step sequence: 46 followed by the end marker -1.
    EXPECT_EQ(Inside(e).sequenceAnims[0], 46);
    EXPECT_EQ(Inside(e).sequenceAnims[1], -1);
    EXPECT_EQ(e.State(), c.state);
    ASSERT_EQ(world.draws.size(), c.voiceDraw + 1);
    // At levels 0 and 1 a roll of 599 staggers and 600 recoils, so the line falls between the two.
    // The voice then becomes draw 1.
    if (c.voiceDraw == 1) EXPECT_EQ(world.draws[0], (Draw{0, 1000, c.seed == kSeedRoll600 ? 600 : 599}));
    ExpectHurtVoice(world, c.voiceDraw);
  }
}

TEST_F(EnemyDamage, EachTypesReactionWhileAlive) {
  enum Reaction { HURT_VOICE, SILENT };
  struct Case {
    int32_t type;
    Reaction reaction;
  };
  // Landing and fall damage are the only types here that make no voice. Every type leaves the
  // townsman idle, so none of these types starts a reaction state for it.
  const Case cases[] = {
      {DAMAGE_GENERIC, HURT_VOICE},
      {DAMAGE_SCRIPTED, HURT_VOICE},
      {DAMAGE_LETHAL_PROJECTILE, HURT_VOICE},
      {DAMAGE_FLOOR_TRAP, HURT_VOICE},
      {DAMAGE_EXPLOSION, HURT_VOICE},
      {DAMAGE_LANDING, SILENT},
      {DAMAGE_FALL, SILENT},
      {DAMAGE_FINISHER, HURT_VOICE},
      {DAMAGE_LIGHT, HURT_VOICE},
      {DAMAGE_THROWN_OBJECT, HURT_VOICE},
      {DAMAGE_BLADE, HURT_VOICE},
      {13, HURT_VOICE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    world.draws.clear();
    world.sounds.clear();
    // A townsman, so that a thrown object leaves it alive too.
    CActorHuman& e = Enemy(world, ENEMY_KIND_TOWNSMAN);
    e.TakeDamage(Harm{30}, c.type);
    EXPECT_EQ(e.State(), AIState::IDLE);
    EXPECT_EQ(Anim(&e), +EnemyAnim::IDLE);
    // The silent types make no draw at all, so they do not advance the random sequence either.
    if (c.reaction == SILENT) {
      EXPECT_TRUE(world.draws.empty());
      EXPECT_TRUE(world.sounds.empty());
    } else {
      EXPECT_EQ(world.draws.size(), 1u);
      ExpectHurtVoice(world, 0);
    }
  }
}

TEST_F(EnemyDamage, ADuelStrikeCriesOutSevenTimesInTen) {
  // Seed 6 rolls 69 of 100 and cries out, while seed 14 rolls 70 and stays silent, so values below
  // 70 speak.
  for (const auto& [seed, sounds] : {std::pair{kSeedRoll69, std::vector<int32_t>{kDuelHurtSound}},
                                     std::pair{kSeedRoll70, std::vector<int32_t>{}}}) {
    world.draws.clear();
    world.sounds.clear();
    world.state = seed;
    CActorHuman& e = Enemy(world);
    e.TakeDamage(Harm{30}, DAMAGE_DUEL);
    EXPECT_EQ(Inside(e).health, 50);
    // The duel roll is the only draw, and the duel strike leaves the state idle.
    ASSERT_EQ(world.draws.size(), 1u);
    EXPECT_EQ(world.draws[0].high, 100);
    EXPECT_EQ(world.sounds, sounds);
    EXPECT_EQ(e.State(), AIState::IDLE);
  }
}

TEST_F(EnemyDamage, EachTypesDeath) {
  enum Death { DIES_64, DIES_227, FALL_BODY, LATER };
  struct Case {
    int32_t type;
    Death death;
    int32_t sound;  // -1 none
  };
  // A scripted blow, a duel strike and a thrown object set no dying state at once. The thrown
  // object cries with the crushed sound instead of the death sound.
  const Case cases[] = {
      {DAMAGE_GENERIC, DIES_64, kDeathSound},
      {DAMAGE_SCRIPTED, LATER, kDeathSound},
      {DAMAGE_HEAVY_PROJECTILE, DIES_64, kDeathSound},
      {DAMAGE_LETHAL_PROJECTILE, DIES_64, kDeathSound},
      {DAMAGE_FLOOR_TRAP, DIES_64, kDeathSound},
      {DAMAGE_EXPLOSION, DIES_64, kDeathSound},
      {DAMAGE_LANDING, DIES_64, kDeathSound},
      {DAMAGE_FALL, FALL_BODY, kDeathSound},
      {DAMAGE_DUEL, LATER, kDeathSound},
      {DAMAGE_FINISHER, DIES_227, kDeathSound},
      {DAMAGE_LIGHT, DIES_64, kDeathSound},
      {DAMAGE_THROWN_OBJECT, LATER, kCrushedSound},
      {DAMAGE_BLADE, DIES_64, kDeathSound},
      {13, DIES_64, kDeathSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    world.sounds.clear();
    CActorHuman& e = Enemy(world);
    Inside(e).health = 10;
    // Ten damage on ten health lands exactly on 0, the lowest amount that kills.
    e.TakeDamage(Harm{10}, c.type);
    EXPECT_EQ(Inside(e).health, 0);
    EXPECT_EQ(world.sounds, std::vector<int32_t>{c.sound});
    switch (c.death) {
      case DIES_64:
        EXPECT_EQ(e.State(), AIState::DYING);
        EXPECT_EQ(Anim(&e), +EnemyAnim::DEATH);
        EXPECT_EQ(e.BrainKind(), 1);
        break;
      case DIES_227:
        EXPECT_EQ(e.State(), AIState::DYING);
        EXPECT_EQ(Anim(&e), +EnemyAnim::DEATH_BLOW);
        break;
      case FALL_BODY:
        // Straight to the body, without a death animation.
        EXPECT_EQ(e.State(), AIState::DEAD_NO_DROP);
        EXPECT_EQ(Anim(&e), +EnemyAnim::IDLE);
        break;
      // The death is left for later: health is 0, but the state and animation are still the idle
      // ones.
      case LATER:
        EXPECT_EQ(e.State(), AIState::IDLE);
        EXPECT_EQ(Anim(&e), +EnemyAnim::IDLE);
        break;
    }
  }
}

TEST_F(EnemyDamage, ASpecialVoiceOnlyCriesOutWhateverKillsIt) {
  for (int32_t type : {DAMAGE_GENERIC, DAMAGE_FALL, DAMAGE_FINISHER, DAMAGE_THROWN_OBJECT, DAMAGE_BLADE}) {
    SCOPED_TRACE(testing::Message() << "type " << type);
    world.sounds.clear();
    CActorHuman& e = Enemy(world);
    // With appearance 12 every type, including those that normally change the state at once, gives
    // the death sound and leaves the state idle.
    Inside(e).appearance = 12;
    Inside(e).health = 1;
    e.TakeDamage(Harm{1}, type);
    EXPECT_EQ(Inside(e).health, 0);
    EXPECT_EQ(world.sounds, std::vector<int32_t>{kDeathSound});
    EXPECT_EQ(e.State(), AIState::IDLE);
  }
}

TEST_F(EnemyDamage, AFallDeathFiresTheDeathZonesAround) {
  // One type-4 circle of radius 100 at the origin, open to any enemy, linked to script 33.
  LevelRecord zone{};
  zone.type = 4;
  zone.flags = 0x100;  // any enemy
  zone.shape = 1;
  zone.extent1 = 100;
  zone.script = 33;
  world.records.assign(1, zone);
  CActorHuman& e = Enemy(world);
  Inside(e).health = 5;
  // A fall larger than the remaining health runs the zone around the body and ends in
  // DEAD_NO_DROP.
  e.TakeDamage(Harm{25}, DAMAGE_FALL);
  EXPECT_EQ(world.scripts, (std::vector<human_test::HumanWorld::ScriptCall>{{33, 0, 0}}));
  EXPECT_EQ(e.State(), AIState::DEAD_NO_DROP);
}

TEST_F(EnemyDamage, FiftyFloorTrapBitesKillAHundred) {
  CActorHuman& e = Enemy(world);
  Inside(e).health = Inside(e).maxHealth = 100;
  // 49 bites of 2 take 98 of 100 and leave the enemy idle at 2.
  for (int32_t i = 1; i <= 49; ++i) e.TakeDamage(Harm{2}, DAMAGE_FLOOR_TRAP);
  EXPECT_EQ(Inside(e).health, 2);
  EXPECT_EQ(e.State(), AIState::IDLE);
  e.TakeDamage(Harm{2}, DAMAGE_FLOOR_TRAP);
  EXPECT_EQ(Inside(e).health, 0);
  EXPECT_EQ(e.State(), AIState::DYING);
  EXPECT_EQ(Anim(&e), +EnemyAnim::DEATH);
  EXPECT_EQ(world.sounds.back(), kDeathSound);
  // Standing in the trap afterwards changes nothing.
  const size_t sounds = world.sounds.size();
  // A dead enemy is ignored, so a further bite adds no sound.
  e.TakeDamage(Harm{2}, DAMAGE_FLOOR_TRAP);
  EXPECT_EQ(world.sounds.size(), sounds);
}

TEST_F(EnemyDamage, ALandingAtNoHealthKillsThroughTheDeathOfItsType) {
  CActorHuman& landed = Enemy(world);
  // SetHealth(1) and one point of landing damage land exactly on 0, which is enough for the
  // landing's own death.
  landed.SetHealth(1);
  landed.TakeDamage(Harm{1}, DAMAGE_LANDING);
  EXPECT_EQ(landed.State(), AIState::DYING);
  EXPECT_EQ(Anim(&landed), +EnemyAnim::DEATH);
  CActorHuman& fell = Enemy(world);
  // From FALL_OFF, fall damage goes straight to DEAD_NO_DROP.
  fell.SetAIState(AIState::FALL_OFF);
  fell.SetHealth(1);
  fell.TakeDamage(Harm{1}, DAMAGE_FALL);
  EXPECT_EQ(fell.State(), AIState::DEAD_NO_DROP);
}

TEST_F(EnemyDamage, AThrownObjectTakesTheWholeHealth) {
  // A soldier is crushed with a cry and dies on its next update; a woman
  // dies silently; a townsman loses nothing and cries out.
  CActorHuman& soldier = Enemy(world, ENEMY_KIND_SOLDIER);
  // An amount of 0 still takes the whole health, because a thrown object sets health to 0 rather
  // than subtracting.
  soldier.TakeDamage(Harm{0}, DAMAGE_THROWN_OBJECT);
  EXPECT_EQ(Inside(soldier).health, 0);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{kCrushedSound});
  EXPECT_EQ(soldier.State(), AIState::IDLE);
  // The enemy counts as dead although its state is still IDLE.
  EXPECT_TRUE(soldier.IsDead());

  world.sounds.clear();
  CActorHuman& woman = Enemy(world, ENEMY_KIND_WOMAN);
  woman.TakeDamage(Harm{0}, DAMAGE_THROWN_OBJECT);
  EXPECT_EQ(Inside(woman).health, 0);
  EXPECT_TRUE(world.sounds.empty());

  // Projectile-proof kinds are not proof against a dropped crate.
  CActorHuman& elite = Enemy(world, ENEMY_KIND_ELITE);
  // The elite that projectiles cannot hurt still loses all 80.
  elite.TakeDamage(Harm{0}, DAMAGE_THROWN_OBJECT);
  EXPECT_EQ(Inside(elite).health, 0);

  world.draws.clear();
  world.sounds.clear();
  CActorHuman& townsman = Enemy(world, ENEMY_KIND_TOWNSMAN);
  // The townsman keeps 80 and gives the ordinary hurt voice.
  townsman.TakeDamage(Harm{0}, DAMAGE_THROWN_OBJECT);
  EXPECT_EQ(Inside(townsman).health, 80);
  ExpectHurtVoice(world, 0);
}

TEST_F(EnemyDamage, TheLowHealthEventHoldsTheDamageBackFiresOnceAndTheDeathRunsItAgain) {
  CActorHuman& e = Enemy(world);
  Inside(e).maxHealth = Inside(e).health = 200;
  Inside(e).lowHealthPercent = 50;
  Inside(e).scriptIndex = 7;
  // 101 of 200 is 50 percent, not below 50: only the health changes.
  e.TakeDamage(Harm{99}, DAMAGE_EXPLOSION);
  // The explosion makes no voice here either, so this case shows no reaction at all.
  EXPECT_EQ(Inside(e).health, 101);
  EXPECT_TRUE(world.scripts.empty());
  EXPECT_TRUE(world.sounds.empty());
  EXPECT_TRUE(world.draws.empty());
  // 99 of 200 is 49 percent: the script runs, the threshold disarms and the
  // event stays linked.
  e.TakeDamage(Harm{2}, DAMAGE_HEAVY_PROJECTILE);
  // The projectile that would normally recoil gives no sound and no reaction state: the event runs
  // in their place.
  EXPECT_EQ(Inside(e).health, 99);
  EXPECT_EQ(world.scripts, (std::vector<human_test::HumanWorld::ScriptCall>{{7, 0, 0}}));
  // 255 lies outside the armed range of 1 to 127, as the next test shows, so the threshold cannot
  // fire again.
  EXPECT_EQ(Inside(e).lowHealthPercent, 255);
  EXPECT_EQ(e.ScriptIndex(), 7);
  // No voice accompanies the event.
  EXPECT_TRUE(world.sounds.empty());
  EXPECT_EQ(e.State(), AIState::IDLE);
  // A further blow above 0 reacts as usual and runs nothing.
  e.TakeDamage(Harm{9}, DAMAGE_GENERIC);
  // The generic blow takes its full 9 points, and the scripts list stays at one run.
  EXPECT_EQ(Inside(e).health, 90);
  EXPECT_EQ(world.scripts.size(), 1u);
  // The death runs the event a second time, and clears it.
  e.TakeDamage(Harm{90}, DAMAGE_GENERIC);
  EXPECT_EQ(e.State(), AIState::DYING);
  EXPECT_EQ(world.sounds.back(), kDeathSound);
  EXPECT_EQ(world.scripts, (std::vector<human_test::HumanWorld::ScriptCall>{{7, 0, 0}, {7, 0, 0}}));
  // After the death the link is cleared to -1.
  EXPECT_EQ(e.ScriptIndex(), -1);
}

TEST_F(EnemyDamage, ALethalBlowWhileArmedLeavesTheDeathToTheScript) {
  CActorHuman& e = Enemy(world);
  Inside(e).lowHealthPercent = 100;
  Inside(e).scriptIndex = 9;
  // Threshold 100 is armed, and the finisher takes all 80, leaving health at 0.
  e.TakeDamage(Harm{500}, DAMAGE_FINISHER);
  EXPECT_EQ(Inside(e).health, 0);
  EXPECT_EQ(world.scripts.size(), 1u);
  // The armed event replaces the death: no death sound and no DYING state.
  EXPECT_TRUE(world.sounds.empty());
  EXPECT_EQ(e.State(), AIState::IDLE);
}

TEST_F(EnemyDamage, OnlyThresholdsOneTo127WithAnEventArm) {
  struct Case {
    uint8_t percent;
    int32_t event;
    bool armed;
  };
  const Case cases[] = {
      {1, 4, true}, {127, 4, true}, {0, 4, false}, {128, 4, false}, {255, 4, false}, {127, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "percent " << int{c.percent} << " event " << c.event);
    world.scripts.clear();
    world.sounds.clear();
    CActorHuman& e = Enemy(world);
    Inside(e).lowHealthPercent = c.percent;
    Inside(e).scriptIndex = c.event;
    // 0 of 80 is below every armed threshold: an armed event holds the death
    // back; otherwise the death runs the event.
    e.TakeDamage(Harm{80}, DAMAGE_GENERIC);
    // An unarmed event still runs at death, so there is one script call whenever the event is not
    // -1.
    EXPECT_EQ(world.scripts.size(), c.event != -1 ? 1u : 0u);
    EXPECT_EQ(e.State(), c.armed ? AIState::IDLE : AIState::DYING);
    EXPECT_EQ(world.sounds.empty(), c.armed);
  }
}

TEST_F(EnemyDamage, TheEventsScriptMayArmANewOne) {
  // A level script that runs at once and names the death script.
  class ArmingWorld : public human_test::HumanWorld {
   public:
    // The base RunScript is called first so the call is still recorded in the scripts list.
    void RunScript(int32_t script, int32_t caller, int32_t step) override {
      HumanWorld::RunScript(script, caller, step);
      // When script 7 runs, it links the enemy to script 8, as a level script might.
      if (script == 7 && armed != nullptr) Inside(*armed).scriptIndex = 8;
    }
    CActorHuman* armed = nullptr;
  };
  ArmingWorld arming;
  CActorHuman& e = *arming.AddHuman(0, 0, 0);
  arming.armed = &e;
  Inside(e).flags |= kObjectActive;
  Inside(e).lowHealthPercent = 50;
  Inside(e).scriptIndex = 7;
  e.TakeDamage(Harm{60}, DAMAGE_GENERIC);
  // The link set during the event stays in place instead of being cleared or left at 7.
  EXPECT_EQ(e.ScriptIndex(), 8);
  // Die(64) then runs the new event 8, not 7.
  e.Die(64);
  EXPECT_EQ(arming.scripts, (std::vector<human_test::HumanWorld::ScriptCall>{{7, 0, 0}, {8, 0, 0}}));
}

TEST_F(EnemyDamage, TheHerosStrikesTakeHealthWithoutBounds) {
  CActorHuman& e = Enemy(world);
  Inside(e).health = 10;
  // 10 - 20 gives -10 with no clamp at 0, and the call returns 1.
  EXPECT_EQ(e.ReduceHealth(20), 1);
  EXPECT_EQ(Inside(e).health, -10);
  EXPECT_TRUE(e.IsDead());
  EXPECT_EQ(e.State(), AIState::IDLE);
  // ReduceHealth changes only health: no state and no sound, even past death.
  EXPECT_TRUE(world.sounds.empty());
  // A negative amount raises health, from -10 to 190, past the maximum of 80.
  EXPECT_EQ(e.ReduceHealth(-200), 1);
  EXPECT_EQ(Inside(e).health, 190);
}

}  // namespace
