// The humanoid enemy's animation step: the played and queued animations run
// out into standing, the brain may take the enemy on and silence the end's
// effects and sounds, the sounds by kind, animation and frame, the glows and
// effect objects of animation endings, and the hero double's weapon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/bosses/duelist.h"
#include "actors/enemy_anims.h"
#include "actors/hero/hero_states.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/trail_mesh.h"
#include "tests/actors/enemies/event_world.h"
#include "tests/support/character_test_access.h"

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
  void SetFrame(CActorHuman& e, int32_t frame) { e.Anim()->time = frame << 10; }
};

TEST_F(Animate, APlayedAnimationEndsInStandingUnlessItLoops) {
  CActorHuman& once = *world.AddHuman(0, 0, 0);
  once.CmdPlayAnimation(30, 1);
  EXPECT_GT(AnimateUntilStateChanges(once), 0);
  EXPECT_EQ(once.State(), AIState::IDLE);
  EXPECT_EQ(Anim(&once), +EnemyAnim::IDLE);

  CActorHuman& looping = *world.AddHuman(0, 0, 0);
  looping.CmdPlayAnimation(30, 17);
  EXPECT_EQ(AnimateUntilStateChanges(looping, 60), -1);
  EXPECT_EQ(Anim(&looping), 30);
}

TEST_F(Animate, ThePlayedAnimationDriftsTheEnemy) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.CmdPlayAnimation(30, 17);
  Inside(e).drift[0] = 3;
  Inside(e).drift[2] = -1;
  for (int i = 0; i < 4; ++i) e.Animate();
  EXPECT_EQ(e.X(), 12);
  EXPECT_EQ(e.Z(), -4);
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
    EXPECT_EQ(Inside(e).animQueue[0], next);
    EXPECT_EQ(e.State(), AIState::ANIMATION_QUEUE);
  }
  EXPECT_EQ(Inside(e).animQueueCount, 1);
  EXPECT_EQ(brain.actionsDone, 0);
  EXPECT_GT(AnimateUntilStateChanges(e), 0);
  EXPECT_EQ(e.State(), AIState::IDLE);
  EXPECT_EQ(Inside(e).animQueueCount, 0);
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
    Inside(e).recordType = 38;
    e.AttachBrain(&brain);
    e.CmdPlayAnimation(+EnemyAnim::CLIMB, 1);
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
  // Animation 11 is the duellist's REEL and one boss 38's machine never plays.
  const Case cases[] = {{0, +DuelistMove::REEL, true},
                        {38, 11, true},
                        {29, +Boss29Anim::STAGGER, true},
                        {35, +Boss35Anim::HIT, true},
                        {29, +Boss29Anim::DEFEATED, false},
                        {35, +Boss35Anim::DEAD, false},
                        {12, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.animation);
    world.draws.clear();
    world.fx.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    Inside(e).recordType = c.type;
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
      {+EnemyAnim::TURN, 1124, {2}}, {+EnemyAnim::TURN, 3172, {3}}, {+EnemyAnim::TURN, 1123, {}},
      {+EnemyAnim::TURN, 1125, {}},  {+EnemyAnim::TURN, 3171, {}},  {+EnemyAnim::SPIN, 1124, {1}},
      {+EnemyAnim::SPIN, 0, {1}},    {+EnemyAnim::SPIN, 3172, {0}}, {+EnemyAnim::SPIN, 5000, {0}},
      {+EnemyAnim::SPIN, 1125, {}},  {+EnemyAnim::SPIN, 3171, {}},  {5, 1124, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animation << " at " << c.heading);
    world.glows.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    Inside(e).recordType = 2;
    Inside(e).heading = c.heading;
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
      {ENEMY_KIND_BOSS_38, 38, 8, +Boss38Anim::RECOVER, 3, {30}},
      {ENEMY_KIND_BOSS_35, 35, 6, +Boss35Anim::STRIKE, 0, {34}},
      {ENEMY_KIND_SOLDIER, 0, 2, +EnemyAnim::CLIMB, 7, {27}},
      {ENEMY_KIND_WOMAN, 3, 1, +EnemyAnim::CLIMB, 7, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, +HeroAnim::LEAP_OFF, 0, {22}},
      {ENEMY_KIND_TOWNSMAN, 2, 11, +HeroAnim::LEAP_OFF, 4, {14}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, +HeroAnim::LEAP_OFF, 2, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 11, +HeroAnim::RUN_JUMP_FALL, 1, {14}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, +HeroAnim::RUN_JUMP_FALL, 0, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, +EnemyAnim::DOUBLE_SOUNDED, 6, {31}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, +HeroAnim::COMBO_FIRST, 1, {34}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, +HeroAnim::COMBO_SECOND, 1, {34}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, +HeroAnim::COMBO_THIRD, 1, {34}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, +HeroAnim::COMBO_THIRD, 2, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 0, +HeroAnim::COMBO_THIRD_END, 1, {}},
      {ENEMY_KIND_TOWNSMAN, 2, 5, +HeroAnim::LEAP_OFF, 0, {}},        // not the hero's look
      {ENEMY_KIND_TOWNSMAN, 3, 0, +HeroAnim::LEAP_OFF, 0, {}},        // not record type 2
      {ENEMY_KIND_SOLDIER, 2, 0, +EnemyAnim::DOUBLE_SOUNDED, 0, {}},  // the double of another kind
      {ENEMY_KIND_TOWNSMAN, 2, 0, +EnemyAnim::CLIMB, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " type " << c.type << " look " << c.appearance
                                    << " anim " << c.animation << " frame " << c.frame);
    world.sounds.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0, c.kind);
    Inside(e).recordType = c.type;
    Inside(e).appearance = c.appearance;
    e.CActorHuman::SetAnimation(c.animation, 17);
    SetFrame(e, c.frame);
    e.PlayAnimationSounds(c.animation);
    EXPECT_EQ(world.sounds, c.sounds);
  }
  // A sound already playing is not asked for again.
  world.sounds.clear();
  world.playing = true;
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_BOSS_38);
  e.CActorHuman::SetAnimation(+Boss38Anim::RECOVER, 17);
  e.PlayAnimationSounds(+Boss38Anim::RECOVER);
  EXPECT_TRUE(world.sounds.empty());
}

// The second and third builds also write the stone-spikes request to the
// standard output; the plain build does not.
TEST_F(Animate, TheLargerBuildsPrintTheStoneSpikes) {
  struct Case {
    const build::Settings* settings;
    const char* printed;
  };
  const Case cases[] = {{&build::kPlain, ""},
                        {&build::kWide, "playSound(SFX_STONE_SPIKES)\n"},
                        {&build::kPortrait, "playSound(SFX_STONE_SPIKES)\n"}};
  // The plain build comes back however the test ends.
  struct PlainAfter {
    ~PlainAfter() { build::Select(build::kPlain); }
  } plainAfter;
  for (const Case& c : cases) {
    ASSERT_TRUE(build::Select(*c.settings));
    CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_BOSS_38);
    e.CActorHuman::SetAnimation(+Boss38Anim::RECOVER, 17);
    testing::internal::CaptureStdout();
    e.PlayAnimationSounds(+Boss38Anim::RECOVER);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
  }
}

// In animation 129 of a hero double the hurt sound is asked for on every
// frame whose number is 0, after the step.
TEST_F(Animate, TheHeroDoublesHurtSoundOnItsFirstFrames) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN);
  Inside(e).recordType = 2;
  Inside(e).appearance = 0;
  e.CmdPlayAnimation(129, 17);
  int hurt = 0;
  for (int i = 0; i < 25; ++i) {
    world.sounds.clear();
    e.Animate();
    const bool first = (e.Anim()->time >> 10) == 0;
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
    Inside(e).attachmentBones[3] = 5;
    Inside(e).recordType = 2;
    Inside(e).appearance = 11;
    e.CmdPlayAnimation(c.animation, 17);
    e.Animate();
    EXPECT_EQ(Inside(e).attachmentBones[3], c.bone);
  }
  // Another look keeps its weapon as it is.
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN);
  ASSERT_EQ(e.AllocAttachments(4), 0);
  Inside(e).attachmentBones[3] = 5;
  Inside(e).recordType = 2;
  Inside(e).appearance = 1;
  e.Animate();
  EXPECT_EQ(Inside(e).attachmentBones[3], 5);
}

// The hero double draws the hero's own weapon trail in his colours while it
// strikes, and empties it otherwise.
TEST_F(Animate, TheHeroDoubleWearsTheHerosWeaponTrail) {
  CTrailMesh trail(0);
  ASSERT_EQ(trail.Setup(8, 40, 3, 3, 4, 0, 512), 1);
  world.heroTrail = &trail;
  world.weapon = 2;
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN);
  Inside(e).recordType = 2;
  Inside(e).appearance = 0;
  e.CmdPlayAnimation(90, 17);
  e.Animate();
  EXPECT_EQ(trail.active, 1);
  EXPECT_EQ(trail.colourSet, 2);
  // Its first edge only starts the ribbon.
  EXPECT_EQ(trail.count, 0);
  EXPECT_EQ(trail.newTrail, 0);
  e.CmdPlayAnimation(94, 17);
  e.Animate();
  EXPECT_EQ(trail.active, 0);
  EXPECT_EQ(trail.count, 0);
  EXPECT_EQ(trail.newTrail, 1);
  world.heroTrail = nullptr;
}

TEST_F(Animate, TheHeroLooksLeadTheTrailChains) {
  for (const int32_t look : {0, 11, 1}) {
    SCOPED_TRACE(look);
    world.trails.clear();
    CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_GUARD);
    Inside(e).recordType = 15;
    Inside(e).appearance = look;
    Inside(e).heading = 500;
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
  Inside(e).recordType = 2;
  Inside(e).appearance = 1;
  Inside(e).heading = 100;
  e.CmdPlayAnimation(+EnemyAnim::LANTERN_A, 17);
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
  Inside(e).heading = 0;
  Inside(e).health = 0;
  e.ShowEffectAtMarker(2, 7, 1);
  EXPECT_EQ(world.fx, (std::vector<std::string>{"create 2", "show 2 1", "param 2 256", "place 2 1024"}));
  // The test model's markers stand on the root straight above the feet.
  ASSERT_EQ(world.placed.size(), 1u);
  EXPECT_EQ(world.placed[0][0], 10);
  EXPECT_EQ(world.placed[0][1], 20);
  EXPECT_GT(world.placed[0][2], 30);
  world.fx.clear();
  Inside(e).health = 5;
  e.ShowEffectAtMarker(1, 5, 1);  // another marker: shown, not placed
  EXPECT_EQ(world.fx, (std::vector<std::string>{"create 1", "show 1 1", "param 1 128"}));
}

TEST_F(Animate, NothingWhileTheMessageBoxHolds) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  e.CmdPlayAnimation(30, 1);
  Inside(e).drift[0] = 5;
  Inside(e).health = 10;
  Inside(e).awake = 0;
  world.messageHolding = true;
  const int32_t time = e.Anim()->time;
  e.Animate();
  EXPECT_EQ(e.Anim()->time, time);
  EXPECT_EQ(e.X(), 0);
  EXPECT_EQ(e.Awake(), 0);
  world.messageHolding = false;
  e.Animate();
  EXPECT_EQ(e.X(), 5);
  EXPECT_EQ(e.Awake(), 1);  // hurt: it wakes
}

}  // namespace
