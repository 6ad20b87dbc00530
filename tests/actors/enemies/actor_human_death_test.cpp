// The humanoid enemy's end: the death animation, the death events held back
// by the hero's finishing leap, the combat-event screen shown once, the body
// fading out at the game's speed, and its removal with the pickups it leaves.
#include <gtest/gtest.h>

#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/event_world.h"
#include "tests/support/character_test_access.h"
#include "world/objects/level_record.h"

namespace {

using event_test::EventTest;
using human_test::Draw;
using human_test::HumanWorld;

using EnemyDeath = EventTest;

constexpr int32_t kHeroFinisherLeap = static_cast<int32_t>(PlayerState::FINISHER_LEAP);

// A death zone of type 4 around the origin that any enemy sets off: its
// script is 40.
LevelRecord AnyEnemyZone() {
  LevelRecord zone{};
  zone.type = 4;
  zone.flags = 0x100;
  zone.shape = 1;
  zone.extent1 = 500;
  zone.script = 40;
  return zone;
}

// A body lies in its dead state from full view; it vanishes after the frames
// the fade takes at the game speed: 7,936 less 512 a frame at 930 (16
// frames, 15 leave 256), less 256 at 465 (exactly 31 frames).
TEST_F(EnemyDeath, BodiesFadeOutAtTheGameSpeedThenGo) {
  struct Case {
    AIState state;
    int32_t speed;
    int frames;
    int32_t lastLevel;  // the fade level a frame before it goes
    int32_t orbs;       // the strong kind's three orbs only for state 16
  };
  const Case cases[] = {
      {AIState::DEAD, 930, 16, 256, 3},         {AIState::REMOVED, 930, 16, 256, 0},
      {AIState::DEAD_NO_DROP, 930, 16, 256, 0}, {AIState::DEAD, 465, 31, 256, 3},
      {AIState::REMOVED, 465, 31, 256, 0},      {AIState::DEAD_NO_DROP, 465, 31, 256, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << " speed " << c.speed);
    for (CProp& entry : Inside(*world.pickupStore).entries) Inside(entry).flags &= ~kObjectActive;
    world.gameSpeed = c.speed;
    CActorHuman& e = *world.AddEnemy(0, 0, 0, ENEMY_KIND_ELITE);
    ASSERT_EQ(e.AllocAttachments(4), 0);
    Inside(e).attachmentBones[0] = 3;
    Inside(e).health = 0;
    e.SetAIState(c.state);
    for (int i = 1; i < c.frames; ++i) e.Update();
    EXPECT_NE(e.Flags() & kObjectActive, 0u);
    EXPECT_EQ(e.FadeLevel(), c.lastLevel);
    EXPECT_EQ(Inside(e).attachmentBones[0], -1);  // the carried item went with the first frame
    EXPECT_EQ(world.ActiveOrbs(), 0);
    e.Update();
    EXPECT_EQ(e.Flags() & kObjectActive, 0u);
    EXPECT_EQ(e.FadeLevel(), kFadeOpaque);
    EXPECT_EQ(e.FadeSpeed(), 0);
    EXPECT_EQ(e.Anim(), nullptr);
    EXPECT_GE(world.ActiveOrbs(), c.orbs);
    if (c.orbs == 0) EXPECT_EQ(world.ActiveOrbs(), 0);
  }
}

// A dead body out of the hero's range still fades.
TEST_F(EnemyDeath, ABodyOutOfRangeStillFades) {
  CActorHuman& e = *world.AddEnemy(0, 0, 0);
  Inside(e).inRange = 0;
  Inside(e).health = 0;
  e.SetAIState(AIState::DEAD_NO_DROP);
  e.Update();
  EXPECT_EQ(e.FadeLevel(), kFadeOpaque - 512);
}

// The strong kinds leave three orbs, each drawn z (100 to 200 up), then y,
// then x (within 100); then every kind rolls the potion drop.
TEST_F(EnemyDeath, OrbsAreDrawnUpThenAcrossThenAlong) {
  CActorHuman& e = *world.AddHuman(1000, 2000, 300, ENEMY_KIND_ELITE);
  e.Despawn(1);
  ASSERT_GE(world.draws.size(), 10u);
  for (int orb = 0; orb < 3; ++orb) {
    SCOPED_TRACE(orb);
    const Draw& dz = world.draws[3 * orb];
    const Draw& dy = world.draws[3 * orb + 1];
    const Draw& dx = world.draws[3 * orb + 2];
    EXPECT_EQ(dz.low, 100);
    EXPECT_EQ(dz.high, 200);
    EXPECT_EQ(dy.low, -100);
    EXPECT_EQ(dy.high, 100);
    EXPECT_EQ(dx.low, -100);
    EXPECT_EQ(dx.high, 100);
    const CProp& entry = Inside(*world.pickupStore).entries[kPotionEntries + orb];
    EXPECT_EQ(entry.X(), 1000 + dx.value);
    EXPECT_EQ(entry.Y(), 2000 + dy.value);
    EXPECT_EQ(entry.Z(), 300 + dz.value);
    EXPECT_EQ(entry.state, PROP_WAITING);  // a burst: it appears after its wait
  }
  // The potion drop's roll follows.
  EXPECT_EQ(world.draws[9], (Draw{0, 100, world.draws[9].value}));
}

TEST_F(EnemyDeath, OnlyTheStrongKindsLeaveOrbs) {
  struct Case {
    uint32_t kind;
    bool orbs;
  };
  const Case cases[] = {
      {ENEMY_KIND_GUARD, true},    {ENEMY_KIND_BRUTE, true},
      {ENEMY_KIND_ELITE, true},    {ENEMY_KIND_DUELIST, true},
      {ENEMY_KIND_SOLDIER, false}, {ENEMY_KIND_TOWNSMAN, false},
      {ENEMY_KIND_BOWMAN, false},  {ENEMY_KIND_ELITE | ENEMY_KIND_SOLDIER, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    world.draws.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0, c.kind);
    e.Despawn(1);
    ASSERT_FALSE(world.draws.empty());
    // Orbs or not, the drop's roll comes: first, or after the nine draws.
    const size_t roll = c.orbs ? 9 : 0;
    ASSERT_GT(world.draws.size(), roll);
    EXPECT_EQ(world.draws[roll].low, 0);
    EXPECT_EQ(world.draws[roll].high, 100);
  }
  // Without pickups nothing is drawn.
  world.draws.clear();
  world.AddHuman(0, 0, 0, ENEMY_KIND_ELITE)->Despawn(0);
  EXPECT_TRUE(world.draws.empty());
}

TEST_F(EnemyDeath, DespawnTakesTheActorOutOfPlay) {
  // Record 1 has two slots; the enemy holds slot 1.
  world.SetNodes({{}, {.slots = {{}, {}}}});
  world.records[1].slots[0].flags = 2;
  world.records[1].slots[0].occupant = 7;
  world.records[1].slots[1].flags = 2 | 4;
  world.records[1].slots[1].occupant = 0;
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  Inside(e).homeNode = 1;
  Inside(e).slot = 1;
  e.AttachBrain(&brain);
  ASSERT_EQ(Inside(e).brain, &brain);
  ASSERT_EQ(e.AllocAttachments(4), 0);
  Inside(e).attachmentBones[3] = 2;
  human_test::TestHero& hero = *world.hero;
  Inside(e).grabPartner = &hero;
  Inside(hero).grabPartner = &e;

  e.Despawn(0);
  EXPECT_EQ(world.records[1].slots[1].flags, 4);
  EXPECT_EQ(world.records[1].slots[1].occupant, 0xFFFF);
  EXPECT_EQ(world.records[1].slots[0].flags, 2);  // another's slot stays
  EXPECT_EQ(world.records[1].slots[0].occupant, 7);
  EXPECT_EQ(brain.despawned, 1);
  EXPECT_EQ(brain.memberCount, 0);
  EXPECT_EQ(Inside(e).brain, nullptr);
  EXPECT_EQ(e.Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(e).attachmentBones[3], -1);
  EXPECT_EQ(Inside(e).grabPartner, nullptr);
  EXPECT_EQ(Inside(hero).grabPartner, nullptr);
  EXPECT_EQ(e.Anim(), nullptr);
  EXPECT_EQ(e.MeshPartCount(), 0);
  EXPECT_TRUE(world.draws.empty());  // no pickups
}

TEST_F(EnemyDeath, AnActorWithoutAWaypointLeavesTheSlotsAlone) {
  world.SetNodes({{.slots = {{}}}});
  world.records[0].slots[0].flags = 2;
  world.records[0].slots[0].occupant = 0;
  const int32_t nodes[] = {-1, 1};
  for (const int32_t node : nodes) {
    SCOPED_TRACE(node);
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    Inside(e).homeNode = node;
    Inside(e).slot = 0;
    e.Despawn(0);
    EXPECT_EQ(world.records[0].slots[0].flags, 2);
    EXPECT_EQ(world.records[0].slots[0].occupant, 0);
  }
  // A slot number past the record's slots is not written either.
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  Inside(e).homeNode = 0;
  Inside(e).slot = 5;
  e.Despawn(0);
  EXPECT_EQ(world.records[0].slots[0].flags, 2);
}

TEST_F(EnemyDeath, TheDeathAnimationEndsInTheDeadStateWithTheDeathEvents) {
  world.records = {AnyEnemyZone()};
  CActorHuman& e = *world.AddEnemy(0, 0, 0);
  Inside(e).health = 0;
  e.Update();  // dead while standing: the death blow's animation
  ASSERT_EQ(e.State(), AIState::DYING);
  EXPECT_EQ(Anim(&e), +EnemyAnim::DEATH_BLOW);
  EXPECT_TRUE(world.scripts.empty());
  const int frames = FramesInState(&e, AIState::DYING);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(e.State(), AIState::DEAD);
  EXPECT_EQ(world.scripts, (std::vector<HumanWorld::ScriptCall>{{40, 0, 0}}));
}

TEST_F(EnemyDeath, TheLongDeathPlaysItsSecondHalf) {
  CActorHuman& e = *world.AddEnemy(0, 0, 0);
  Inside(e).health = 0;
  e.Die(339);
  int frames = 0;
  while (Anim(&e) == 339 && frames < 60) {
    e.Update();
    ++frames;
  }
  EXPECT_EQ(Anim(&e), +EnemyAnim::LONG_DEATH_END);
  EXPECT_EQ(e.State(), AIState::DYING);
  EXPECT_GT(FramesInState(&e, AIState::DYING), 0);
  EXPECT_EQ(e.State(), AIState::DEAD);
}

TEST_F(EnemyDeath, TheHerosFinishingLeapHoldsTheDeathEventsBack) {
  world.records = {AnyEnemyZone()};
  CActorHuman& e = *world.AddEnemy(0, 0, 0);
  Inside(e).scriptIndex = 9;
  Inside(e).scriptMark = 1;
  world.hero->state = kHeroFinisherLeap;
  Inside(e).health = 0;
  e.Die(227);
  EXPECT_TRUE(world.scripts.empty());  // the low-health event waits too
  ASSERT_GT(FramesInState(&e, AIState::DYING), 0);
  EXPECT_EQ(e.State(), AIState::DEAD_WAITING);
  EXPECT_EQ(e.ScriptMark(), 0);
  for (int i = 0; i < 5; ++i) e.Update();
  EXPECT_EQ(e.State(), AIState::DEAD_WAITING);
  EXPECT_TRUE(world.scripts.empty());
  // The frame he leaves the leap, the zone's script and the low-health event
  // run, in that order.
  world.hero->state = static_cast<int32_t>(PlayerState::STAND);
  e.Update();
  EXPECT_EQ(e.State(), AIState::DEAD);
  EXPECT_EQ(world.scripts, (std::vector<HumanWorld::ScriptCall>{{40, 0, 0}, {9, 0, 0}}));
  EXPECT_EQ(e.ScriptIndex(), -1);
}

TEST_F(EnemyDeath, TheCombatEventScreenShowsOnceUnlessTheHeroIsDead) {
  struct Case {
    int32_t heroState;
    size_t screens;
  };
  const Case cases[] = {
      {static_cast<int32_t>(PlayerState::STAND), 1},
      {static_cast<int32_t>(PlayerState::DYING), 1},
      {static_cast<int32_t>(PlayerState::DEAD), 0},
      {static_cast<int32_t>(PlayerState::SCRIPT_DEAD), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroState);
    world.combatScreens.clear();
    world.hero->state = c.heroState;
    CActorHuman& e = *world.AddEnemy(0, 0, 0);
    Inside(e).flags |= kObjectCombatEventDeath;
    Inside(e).health = 0;
    e.Die(227);
    // The frame the animation ends the bit goes, the screen goes up and the
    // state stays.
    int frames = 0;
    while ((e.Flags() & kObjectCombatEventDeath) != 0 && frames < 60) {
      e.Update();
      ++frames;
    }
    EXPECT_LT(frames, 60);
    EXPECT_EQ(world.combatScreens.size(), c.screens);
    if (c.screens == 1) EXPECT_EQ(world.combatScreens[0], &e);
    EXPECT_EQ(e.Flags() & kObjectCombatEventDeath, 0u);
    EXPECT_EQ(e.State(), AIState::DYING);
  }
}

TEST_F(EnemyDeath, TheScreenGoesUpTheFrameTheAnimationEndsAndTheBodyDiesTheNext) {
  CActorHuman& e = *world.AddEnemy(0, 0, 0);
  Inside(e).flags |= kObjectCombatEventDeath;
  Inside(e).health = 0;
  e.Die(227);
  int frame = 0;
  while (world.combatScreens.empty() && frame < 60) {
    e.Update();
    ++frame;
  }
  ASSERT_EQ(world.combatScreens.size(), 1u);
  EXPECT_EQ(e.State(), AIState::DYING);
  e.Update();
  EXPECT_EQ(e.State(), AIState::DEAD);
  EXPECT_EQ(world.combatScreens.size(), 1u);
}

TEST_F(EnemyDeath, AStoredDeathBlowPlaysOnThenDies) {
  CActorHuman& e = *world.AddEnemy(0, 0, 0);
  Inside(e).health = 0;
  e.CActorHuman::SetAnimation(50, 1);
  e.SetAIState(AIState::DEATH_BLOW);
  ASSERT_GT(FramesInState(&e, AIState::DEATH_BLOW), 0);
  EXPECT_EQ(e.State(), AIState::DYING);
  EXPECT_EQ(Anim(&e), +EnemyAnim::DEATH_BLOW);
}

// The stimuli a body leaves: 2 while dying, 0 while it lies dead; none while
// it is only removed, and none when it posts no stimuli.
TEST_F(EnemyDeath, TheStimuliOfTheBody) {
  struct Case {
    AIState state;
    uint8_t emits;
    std::vector<int32_t> stimuli;
  };
  const Case cases[] = {
      {AIState::DYING, 1, {2}},       {AIState::DEAD, 1, {0}}, {AIState::DEAD_NO_DROP, 1, {0}},
      {AIState::REMOVED, 1, {}},      {AIState::DYING, 0, {}}, {AIState::DEAD, 0, {}},
      {AIState::DEAD_WAITING, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " emits " << int{c.emits});
    world.stimuli.clear();
    CActorHuman& e = *world.AddEnemy(0, 0, 0);
    Inside(e).health = 0;
    Inside(e).emitsStimuli = c.emits;
    e.CActorHuman::SetAnimation(+EnemyAnim::DEATH_BLOW, 1);
    e.SetAIState(c.state);
    world.hero->state = kHeroFinisherLeap;  // keeps state 15 waiting
    e.Update();
    EXPECT_EQ(world.stimuli, c.stimuli);
  }
}

}  // namespace
