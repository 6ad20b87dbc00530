// The humanoid enemy's animation step: the played and queued animations run
// out into standing, the brain may take the enemy on and silence the end's
// effects and sounds, the sounds by kind, animation and frame, the glows and
// effect objects of animation endings, and the hero double's weapon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/event_world.h"

namespace {

using event_test::EventTest;
using human_test::Draw;

class Animate : public EventTest {
 protected:
  // Animate calls until the enemy's state changes (at most limit); the count.
  int AnimateUntilStateChanges(CActorHuman& e, int limit = 40) {
    const AIState start = e.State();
    for (int i = 1; i <= limit; ++i) {
      e.Animate();
      if (e.State() != start) return i;
    }
    return -1;
  }
  void SetFrame(CActorHuman& e, int32_t frame) { e.anim->time = frame << 10; }
};

TEST_F(Animate, APlayedAnimationEndsInStandingUnlessItLoops) {
  CActorHuman& once = *world.AddHuman(0, 0, 0);
  once.CmdPlayAnimation(30, 1);
  EXPECT_GT(AnimateUntilStateChanges(once), 0);
  EXPECT_EQ(once.State(), AIState::IDLE);
  EXPECT_EQ(Anim(&once), 0);

  CActorHuman& looping = *world.AddHuman(0, 0, 0);
  looping.CmdPlayAnimation(30, 17);
  EXPECT_EQ(AnimateUntilStateChanges(looping, 60), -1);
  EXPECT_EQ(Anim(&looping), 30);
}

TEST_F(Animate, ThePlayedAnimationDriftsTheEnemy) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.CmdPlayAnimation(30, 17);
  e.drift[0] = 3;
  e.drift[2] = -1;
  for (int i = 0; i < 4; ++i) e.Animate();
  EXPECT_EQ(e.x, 12);
  EXPECT_EQ(e.z, -4);
}

TEST_F(Animate, TheQueueMovesDownAndItsLastEndTellsTheBrain) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.AttachBrain(&brain);
  e.CmdQueueAnimation(30);
  e.CmdQueueAnimation(31);
  e.CmdQueueAnimation(32);
  const int32_t expected[] = {31, 32};
  for (const int32_t next : expected) {
    for (int i = 0; i < 40 && Anim(&e) != next; ++i) e.Animate();
    EXPECT_EQ(Anim(&e), next);
    EXPECT_EQ(e.animQueue[0], next);
    EXPECT_EQ(e.State(), AIState::ANIMATION_QUEUE);
  }
  EXPECT_EQ(e.animQueueCount, 1);
  EXPECT_EQ(brain.actionsDone, 0);
  EXPECT_GT(AnimateUntilStateChanges(e), 0);
  EXPECT_EQ(e.State(), AIState::IDLE);
  EXPECT_EQ(e.animQueueCount, 0);
  EXPECT_EQ(brain.actionsDone, 1);
}

// A boss of record type 38 ending animation 11 shows two effects, drawing
// the first one's slot; a brain that takes the enemy on at the end silences
// that frame's effects.
TEST_F(Animate, ABrainThatTakesTheEnemyOnSilencesTheEnd) {
  for (const int takesOver : {0, 1}) {
    SCOPED_TRACE(takesOver);
    brain.takesOver = takesOver;
    world.draws.clear();
    world.fx.clear();
    world.placed.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_BOSS_38);
    e.recordType = 38;
    e.AttachBrain(&brain);
    e.CmdPlayAnimation(11, 1);
    EXPECT_GT(AnimateUntilStateChanges(e), 0);
    EXPECT_EQ(e.State(), AIState::IDLE);
    if (takesOver != 0) {
      EXPECT_TRUE(world.draws.empty());
      EXPECT_TRUE(world.fx.empty());
    } else {
      ASSERT_EQ(world.draws.size(), 1u);
      EXPECT_EQ(world.draws[0].low, 0);
      EXPECT_EQ(world.draws[0].high, 2);
      const std::string slot = std::to_string(world.draws[0].value);
      EXPECT_EQ(world.fx, (std::vector<std::string>{"create " + slot, "show " + slot + " 1",
                                                    "param " + slot + " 128", "place " + slot + " -1024",
                                                    "create 3", "show 3 1", "place 3 -1024"}));
      // Marker 0 of the test model lies at the feet.
      EXPECT_EQ(world.placed, (std::vector<std::vector<int32_t>>{{0, 0, 0}, {0, 0, 0}}));
    }
    e.AttachBrain(nullptr);
  }
}

TEST_F(Animate, TheBossEndingsThatShowEffects) {
  struct Case {
    int32_t type, animation;
    bool shows;
  };
  const Case cases[] = {{0, 11, true},   {38, 11, true}, {29, 6, true},  {35, 4, true},
                        {29, 11, false}, {35, 6, false}, {12, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.animation);
    world.draws.clear();
    world.fx.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    e.recordType = c.type;
    e.PlayAnimationEndEffects(c.animation);
    EXPECT_EQ(world.draws.size(), c.shows ? 1u : 0u);
    EXPECT_EQ(world.fx.size(), c.shows ? 7u : 0u);
  }
}

// The ordinary humanoid's glows: animation 4 only at exactly a quarter or
// three quarters past the camera's heading; animation 67 at a quarter or
// less, or three quarters or more.
TEST_F(Animate, TheGlowsOfTheOrdinaryHumanoid) {
  world.cameraHeading = 100;
  struct Case {
    int32_t animation, heading;
    std::vector<int32_t> glows;
  };
  const Case cases[] = {
      {4, 1124, {2}}, {4, 3172, {3}},  {4, 1123, {}},   {4, 1125, {}},  {4, 3171, {}},  {67, 1124, {1}},
      {67, 0, {1}},   {67, 3172, {0}}, {67, 5000, {0}}, {67, 1125, {}}, {67, 3171, {}}, {5, 1124, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animation << " at " << c.heading);
    world.glows.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    e.recordType = 2;
    e.heading = c.heading;
    e.PlayAnimationEndEffects(c.animation);
    EXPECT_EQ(world.glows, c.glows);
    EXPECT_TRUE(world.draws.empty());
  }
}

TEST_F(Animate, TheSoundsByKindAnimationAndFrame) {
  struct Case {
    uint32_t kind;
    int32_t type, appearance, animation, frame;
    std::vector<int32_t> sounds;
  };
  const Case cases[] = {
      {ENEMY_KIND_BOSS_38, 38, 8, 8, 3, {30}},
      {ENEMY_KIND_BOSS_35, 35, 6, 2, 0, {34}},
      {ENEMY_KIND_SOLDIER, 0, 2, 11, 7, {27}},
      {ENEMY_KIND_WOMAN, 3, 1, 11, 7, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, 129, 0, {22}},
      {ENEMY_KIND_TOWNSMAN, 2, 11, 129, 4, {14}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, 129, 2, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 11, 212, 1, {14}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, 212, 0, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, 79, 6, {31}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, 90, 1, {34}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, 91, 1, {34}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, 92, 1, {34}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, 92, 2, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, 93, 1, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 5, 129, 0, {}},  // not the hero's look
      {ENEMY_KIND_TOWNSMAN, 3, 0, 129, 0, {}},  // not record type 2
      {ENEMY_KIND_SOLDIER, 2, 0, 79, 0, {}},    // the double of another kind
      {ENEMY_KIND_TOWNSMAN, 2, 0, 11, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " type " << c.type << " look " << c.appearance
                                    << " anim " << c.animation << " frame " << c.frame);
    world.sounds.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0, c.kind);
    e.recordType = c.type;
    e.appearance = c.appearance;
    e.CActorHuman::SetAnimation(c.animation, 17);
    SetFrame(e, c.frame);
    e.PlayAnimationSounds(c.animation);
    EXPECT_EQ(world.sounds, c.sounds);
  }
  // A sound already playing is not asked for again.
  world.sounds.clear();
  world.playing = true;
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_BOSS_38);
  e.CActorHuman::SetAnimation(8, 17);
  e.PlayAnimationSounds(8);
  EXPECT_TRUE(world.sounds.empty());
}

// In animation 129 of a hero double the hurt sound is asked for on every
// frame whose number is 0, after the step.
TEST_F(Animate, TheHeroDoublesHurtSoundOnItsFirstFrames) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN);
  e.recordType = 2;
  e.appearance = 0;
  e.CmdPlayAnimation(129, 17);
  int hurt = 0;
  for (int i = 0; i < 25; ++i) {
    world.sounds.clear();
    e.Animate();
    const bool first = (e.anim->time >> 10) == 0;
    const bool asked = !world.sounds.empty() && world.sounds[0] == 22;
    EXPECT_EQ(asked, first) << i;
    hurt += asked ? 1 : 0;
  }
  EXPECT_GT(hurt, 0);
}

TEST_F(Animate, TheHeroDoubleShowsItsWeaponOnlyInItsBlows) {
  struct Case {
    int32_t animation;
    int32_t bone;
  };
  const Case cases[] = {{90, 2}, {93, 2}, {177, 2}, {205, 2}, {206, 2}, {94, -1}, {0, -1}, {207, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animation);
    CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN);
    ASSERT_EQ(e.AllocAttachments(4), 0);
    e.attachmentBones[3] = 5;
    e.recordType = 2;
    e.appearance = 11;
    e.CmdPlayAnimation(c.animation, 17);
    e.Animate();
    EXPECT_EQ(e.attachmentBones[3], c.bone);
  }
  // Another look keeps its weapon as it is.
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN);
  ASSERT_EQ(e.AllocAttachments(4), 0);
  e.attachmentBones[3] = 5;
  e.recordType = 2;
  e.appearance = 1;
  e.Animate();
  EXPECT_EQ(e.attachmentBones[3], 5);
}

TEST_F(Animate, TheHeroLooksLeadTheTrailChains) {
  for (const int32_t look : {0, 11, 1}) {
    SCOPED_TRACE(look);
    world.trails.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_GUARD);
    e.recordType = 15;
    e.appearance = look;
    e.heading = 500;
    e.SetAIState(AIState::WALK);  // the step runs in any state
    e.Animate();
    if (look == 1) {
      EXPECT_TRUE(world.trails.empty());
    } else {
      EXPECT_EQ(world.trails, (std::vector<int32_t>{1524, -1524}));
    }
  }
}

TEST_F(Animate, TheLanternCarriersFlame) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN);
  e.recordType = 2;
  e.appearance = 1;
  e.heading = 100;
  e.CmdPlayAnimation(31, 17);
  e.Animate();
  // Slot 6 is not scaled; marker 3 faces it half a turn round.
  EXPECT_EQ(world.fx, (std::vector<std::string>{"create 6", "show 6 1", "place 6 2148"}));
  world.fx.clear();
  e.CmdPlayAnimation(30, 17);
  e.Animate();
  EXPECT_EQ(world.fx, (std::vector<std::string>{"show 6 0"}));
}

TEST_F(Animate, EffectsAtMarkers) {
  CActorHuman& e = *world.AddHuman(10, 20, 30);
  e.heading = 0;
  e.health = 0;
  e.ShowEffectAtMarker(2, 7, 1);
  EXPECT_EQ(world.fx, (std::vector<std::string>{"create 2", "show 2 1", "param 2 256", "place 2 1024"}));
  // The test model's markers stand on the root straight above the feet.
  ASSERT_EQ(world.placed.size(), 1u);
  EXPECT_EQ(world.placed[0][0], 10);
  EXPECT_EQ(world.placed[0][1], 20);
  EXPECT_GT(world.placed[0][2], 30);
  world.fx.clear();
  e.health = 5;
  e.ShowEffectAtMarker(1, 5, 1);  // another marker: shown, not placed
  EXPECT_EQ(world.fx, (std::vector<std::string>{"create 1", "show 1 1", "param 1 128"}));
}

TEST_F(Animate, NothingWhileTheMessageBoxHolds) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.CmdPlayAnimation(30, 1);
  e.drift[0] = 5;
  e.health = 10;
  e.awake = 0;
  world.messageHolding = true;
  const int32_t time = e.anim->time;
  e.Animate();
  EXPECT_EQ(e.anim->time, time);
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(e.awake, 0);
  world.messageHolding = false;
  e.Animate();
  EXPECT_EQ(e.x, 5);
  EXPECT_EQ(e.awake, 1);  // hurt: it wakes
}

}  // namespace
