// How the enemies notice the hero: the townsman's short alert at a dying
// enemy, the soldier's stimuli and sight of the hero (what he hears counts
// only while he sees the hero), its sight counter, its calming down, and the
// dozing guard's slower waking and quicker dozing off.
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/hero/hero_states.h"
#include "tests/actors/enemies/sight_world.h"
#include "tests/support/character_test_access.h"

namespace {

using sight_test::SightWorld;

// An enemy at the origin faces -y (heading 0): ahead is -y, behind +y.
class EnemyPerception : public ::testing::Test {
 protected:
  // An awake enemy at the origin, the hero far away.
  CActorHuman& Enemy(uint32_t kindBits = ENEMY_KIND_SOLDIER) {
    CActorHuman& e = *world.AddHuman(0, 0, 0, kindBits);
    Inside(e).inRange = 1;
    Inside(e).onScreen = 1;
    Inside(e).lastSeenTick = -1;
    Inside(e).sightEvent = -1;
    world.seer->PutAt(5000, 5000, 0);
    return e;
  }
  // The hero at the point in a state.
  void Hero(int32_t px, int32_t py, PlayerState s) {
    world.seer->PutAt(px, py, 0);
    world.seer->state = +s;
  }
  // A frame's stimuli: the list starts empty.
  void Post(int32_t kind, int32_t px, int32_t py, int32_t pz = 0) { world.stimuli.Post(kind, px, py, pz); }
  void Frames(CActorHuman& e, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      world.stimuli.BeginFrame();
      e.UpdateAwareness();
    }
  }

  SightWorld world;
};

// --- the townsman ------------------------------------------------------------------

TEST_F(EnemyPerception, ATownsmanAlertsOnlyAtADyingEnemyInItsFrontHalf) {
  struct Case {
    int32_t kind, px, py, pz;
    int32_t heading;
    int32_t alertTimer;
  };
  const Case cases[] = {
      {2, 0, -500, 0, 0, 300},    // a dying enemy 500 ahead
      {2, 0, -500, 0, 2048, 0},   // turned away from it
      {2, 500, 0, 0, 0, 300},     // at a right angle: still the front half
      {2, 0, -601, 0, 0, 0},      // beyond 600
      {2, 0, -500, 374, 0, 300},  // 374 higher is the edge
      {2, 0, -500, -375, 0, 0},   // 375 lower is beyond it
      {0, 0, -100, 0, 0, 0},      // a suspicious enemy
      {1, 0, -100, 0, 0, 0},      // an alerted one
      {3, 0, -100, 0, 0, 0},      // a noise
      {4, 0, -100, 0, 0, 0},      // a blow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.px << " " << c.py << " " << c.pz);
    CActorHuman& e = Enemy(ENEMY_KIND_TOWNSMAN);
    Inside(e).heading = c.heading;
    world.stimuli.BeginFrame();
    Post(c.kind, c.px, c.py, c.pz);
    e.UpdateAwareness();
    EXPECT_EQ(Inside(e).alertTimer, c.alertTimer);
    EXPECT_EQ(Inside(e).awareness, 0);
  }
}

TEST_F(EnemyPerception, ADozingTownsmanNoticesOnlyOnScreenAndInRange) {
  CActorHuman& e = Enemy(ENEMY_KIND_TOWNSMAN);
  Inside(e).flags |= kObjectDozing;
  Inside(e).onScreen = 0;
  Post(2, 0, -100);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).alertTimer, 0);
  Inside(e).onScreen = 1;
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).alertTimer, 300);
}

// --- the soldier's stimuli -------------------------------------------------------------

TEST_F(EnemyPerception, ASoldierBecomesSuspiciousOnSeeingASuspiciousEnemy) {
  CActorHuman& e = Enemy();
  Post(0, 0, 400);  // behind: not seen
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 0);
  Post(0, 0, -400);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 1);
}

TEST_F(EnemyPerception, TheSeenStimuliRaiseAwarenessByKind) {
  struct Case {
    int32_t kind, before, after;
  };
  const Case cases[] = {
      {0, 0, 1}, {0, 2, 1},  // suspicious: always 1, even down from 2
      {2, 0, 1}, {2, 1, 2},  // dying: suspicious when unaware, else alarming
      {3, 0, 1}, {3, 1, 2},  // a noise: a step up
      {4, 0, 2}, {5, 1, 2},  // alarming, and any kind above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " from " << c.before);
    CActorHuman& e = Enemy();
    Inside(e).awareness = c.before;
    world.stimuli.BeginFrame();
    Post(c.kind, 100, -300);
    e.UpdateAwareness();
    EXPECT_EQ(Inside(e).awareness, c.after);
  }
}

TEST_F(EnemyPerception, HearingAlertsOnlyInAFrameInWhichTheHeroIsSeen) {
  CActorHuman& e = Enemy();
  // An alerted enemy far behind is heard, but the hero is out of sight.
  Post(1, 3000, 3000);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 0);
  EXPECT_EQ(Inside(e).unseenTicks, 1);
  // The same with the hero standing in view alerts at once.
  Hero(0, -300, PlayerState::STAND);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 2);
  EXPECT_EQ(Inside(e).unseenTicks, 0);
}

TEST_F(EnemyPerception, TheAlarmGaugeAlertsOnlyWhileTheHeroIsSeen) {
  CActorHuman& e = Enemy();
  world.stimuli.RaiseAlarm();
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 0);
  Hero(0, -300, PlayerState::STAND);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 2);
}

TEST_F(EnemyPerception, AnAlertedEnemysOwnStimulusReachesAnotherOnTheNextFrame) {
  // The alerted one posts what it is at its frame's tail; the other hears it
  // in the awareness pass, and only the hero in its view makes it count.
  CActorHuman& other = Enemy();
  CActorHuman& alerted = *world.AddHuman(2000, 0, 0);
  Inside(alerted).awareness = 2;
  Inside(alerted).emitsStimuli = 1;  // as every set-up leaves it
  alerted.EmitStimulus(1, alerted.X(), alerted.Y(), alerted.Z());
  other.UpdateAwareness();
  EXPECT_EQ(Inside(other).awareness, 0);
  Hero(0, -300, PlayerState::STAND);
  other.UpdateAwareness();
  EXPECT_EQ(Inside(other).awareness, 2);
  // A quiet enemy posts nothing.
  world.stimuli.BeginFrame();
  Inside(alerted).emitsStimuli = 0;
  alerted.EmitStimulus(1, alerted.X(), alerted.Y(), alerted.Z());
  EXPECT_EQ(world.stimuli.Count(), 0);
}

// --- the hero in sight -----------------------------------------------------------------

TEST_F(EnemyPerception, ASuspiciousEnemyCalmsDownAfter41FramesWithoutTheHero) {
  CActorHuman& e = Enemy();
  Inside(e).awareness = 1;
  Frames(e, 40);
  EXPECT_EQ(Inside(e).awareness, 1);
  EXPECT_EQ(Inside(e).unseenTicks, 40);
  Frames(e, 1);
  EXPECT_EQ(Inside(e).awareness, 0);
  EXPECT_EQ(Inside(e).unseenTicks, 0);
}

TEST_F(EnemyPerception, SeenOnlyRunningTheHeroStillCountsAsUnseen) {
  CActorHuman& e = Enemy();
  Inside(e).awareness = 1;
  Hero(0, -300, PlayerState::RUN);
  Frames(e, 40);
  EXPECT_EQ(Inside(e).awareness, 1);
  Frames(e, 1);
  EXPECT_EQ(Inside(e).awareness, 0);
}

TEST_F(EnemyPerception, AnEnemyOfTheHuntDoesNotCalmDown) {
  CActorHuman& e = Enemy();
  e.SetBrain(2);
  ASSERT_EQ(e.BrainKind(), 2);
  Inside(e).awareness = 1;
  Frames(e, 100);
  EXPECT_EQ(Inside(e).awareness, 1);
}

TEST_F(EnemyPerception, AlertedNeverCalmsDownByItself) {
  CActorHuman& e = Enemy();
  Inside(e).awareness = 2;
  Frames(e, 100);
  EXPECT_EQ(Inside(e).awareness, 2);
}

TEST_F(EnemyPerception, TheSightCounterCountsTheHerosStatesByMode) {
  struct Case {
    int32_t mode;
    PlayerState state;
    bool rises;  // at the 31st frame
  };
  const Case cases[] = {
      {0, PlayerState::COMBAT_STANCE, false},  // mode 0 never counts
      {1, PlayerState::STAND, false},          // mode 1 counts neither standing ...
      {1, PlayerState::RUN, false},            // ... nor walking
      {1, PlayerState::COMBAT_STANCE, true},
      {2, PlayerState::STAND, false},  // mode 2 counts all but standing
      {2, PlayerState::RUN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << +c.state);
    CActorHuman& e = Enemy();
    Inside(e).sightMode = c.mode;
    Hero(0, -300, c.state);
    Frames(e, 30);
    EXPECT_EQ(Inside(e).awareness, 0);
    Frames(e, 1);
    EXPECT_EQ(Inside(e).awareness, c.rises ? 1 : 0);
    if (c.rises) EXPECT_EQ(Inside(e).sightCounter, 0);
  }
}

TEST_F(EnemyPerception, TheSightCounterRaisesASuspiciousEnemyToAlerted) {
  CActorHuman& e = Enemy();
  Inside(e).sightMode = 1;
  Hero(0, -300, PlayerState::COMBAT_STANCE);
  Frames(e, 31);
  EXPECT_EQ(Inside(e).awareness, 1);
  Frames(e, 30);
  EXPECT_EQ(Inside(e).awareness, 1);
  Frames(e, 1);
  EXPECT_EQ(Inside(e).awareness, 2);
}

TEST_F(EnemyPerception, TheSightEventFiresOnceWhenTheHeroIsFirstSeen) {
  CActorHuman& e = Enemy();
  Inside(e).sightEvent = 7;
  Hero(0, -300, PlayerState::STAND);
  world.seer->hidden = true;
  e.UpdateAwareness();
  EXPECT_TRUE(world.scripts.empty());
  EXPECT_EQ(Inside(e).unseenTicks, 1);
  world.seer->hidden = false;
  e.UpdateAwareness();
  e.UpdateAwareness();
  using Call = human_test::HumanWorld::ScriptCall;
  EXPECT_EQ(world.scripts, (std::vector<Call>{{7, 0, 0}}));
  EXPECT_EQ(Inside(e).sightEvent, -1);

  CActorHuman& never = Enemy();
  Inside(never).sightEvent = 0;
  Hero(0, -300, PlayerState::STAND);
  world.scripts.clear();
  never.UpdateAwareness();
  EXPECT_TRUE(world.scripts.empty());
}

TEST_F(EnemyPerception, ANoisyStateCountsOnceUntilTheHeroLeavesView) {
  CActorHuman& e = Enemy();
  Hero(0, -300, PlayerState::BREAK_OBJECT);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 1);
  EXPECT_EQ(Inside(e).lastSeenTick, +PlayerState::BREAK_OBJECT);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 1);
  // Out of view and back in the same state: a noise again.
  Hero(0, 400, PlayerState::BREAK_OBJECT);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).lastSeenTick, -1);
  Hero(0, -300, PlayerState::BREAK_OBJECT);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 2);
}

TEST_F(EnemyPerception, TheHerosStatesAlarmOrRaiseAsTheyAreSeen) {
  struct Case {
    PlayerState state;
    int32_t first, second;
  };
  const Case cases[] = {
      {PlayerState::ATTACK, 2, 2},                                     // alarming
      {PlayerState::FINISHER_CLOSE, 2, 2},                             // alarming
      {PlayerState::STEALTH_GRAB, 2, 2},                               // alarming
      {PlayerState::WALL_CLIMB, 1, 1},                                 // a noise, counted once
      {PlayerState::ROPE_SWING, 1, 1},                                 // a noise, counted once
      {PlayerState::COMBAT_RUN, 1, 2},                                 // running at him: a step each frame
      {PlayerState::COMBAT_SPRINT, 1, 2},  {PlayerState::JUMP, 0, 0},  // nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << +c.state);
    CActorHuman& e = Enemy();
    Hero(0, -300, c.state);
    e.UpdateAwareness();
    EXPECT_EQ(Inside(e).awareness, c.first);
    e.UpdateAwareness();
    EXPECT_EQ(Inside(e).awareness, c.second);
  }
}

TEST_F(EnemyPerception, AHiddenHeroIsNotSeen) {
  CActorHuman& e = Enemy();
  Hero(0, -300, PlayerState::ATTACK);
  world.seer->hidden = true;
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 0);
  EXPECT_EQ(Inside(e).lastSeenTick, -1);
}

TEST_F(EnemyPerception, TheHeroMovingIsSeenCloseByAllAroundStandingOnlyInFront) {
  // Behind the enemy at 250: a jumping hero is seen (wide sight), a standing
  // one not.
  CActorHuman& e = Enemy();
  Hero(0, 250, PlayerState::ATTACK);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 2);
  CActorHuman& f = Enemy();
  Hero(0, 250, PlayerState::COMBAT_STANCE);
  Inside(f).alwaysAlert = 1;
  f.UpdateAwareness();
  EXPECT_EQ(Inside(f).awareness, 0);
}

TEST_F(EnemyPerception, AlwaysAlertAlertsWhileTheHeroIsSeen) {
  CActorHuman& e = Enemy();
  Inside(e).alwaysAlert = 1;
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 0);
  Hero(0, -300, PlayerState::STAND);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 2);
}

TEST_F(EnemyPerception, StaysSuspiciousPinsAnAwakeSoldierToUnaware) {
  CActorHuman& e = Enemy();
  Inside(e).staysSuspicious = 1;
  Inside(e).awareness = 2;
  Inside(e).unseenTicks = 9;
  Post(4, 0, -300);
  Hero(0, -300, PlayerState::ATTACK);
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 0);
  EXPECT_EQ(Inside(e).unseenTicks, 0);
}

TEST_F(EnemyPerception, TheDeadTheAwakeBowmenAndOtherKindsDoNotPerceive) {
  CActorHuman& dead = Enemy();
  Inside(dead).health = 0;
  CActorHuman& dying = Enemy();
  dying.SetAIState(AIState::DYING);
  CActorHuman& bowman = Enemy(ENEMY_KIND_BOWMAN);
  CActorHuman& brute = Enemy(ENEMY_KIND_BRUTE);
  CActorHuman& twoKinds = Enemy(ENEMY_KIND_SOLDIER | ENEMY_KIND_BOWMAN);
  Post(4, 0, -300);
  for (CActorHuman* e : {&dead, &dying, &bowman, &brute, &twoKinds}) {
    e->UpdateAwareness();
    EXPECT_EQ(Inside(e).awareness, 0);
    EXPECT_EQ(Inside(e).unseenTicks, 0);
  }
}

// --- the dozing guard ----------------------------------------------------------------

class EnemyDozing : public EnemyPerception {
 protected:
  CActorHuman& Guard(uint32_t kindBits = ENEMY_KIND_SOLDIER) {
    CActorHuman& e = Enemy(kindBits);
    Inside(e).flags |= kObjectDozing;
    return e;
  }
};

TEST_F(EnemyDozing, WideSightWakesAnUnawareGuardAtOnce) {
  CActorHuman& e = Guard();
  Hero(0, 500, PlayerState::JUMP);  // behind, but a dozing guard sees all around
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 1);
  EXPECT_EQ(Inside(e).sightCounter, 0);
}

TEST_F(EnemyDozing, InItsViewItNeedsMoreThan40CountedFrames) {
  CActorHuman& e = Guard();
  Hero(0, -500, PlayerState::STAND);
  Frames(e, 40);
  EXPECT_EQ(Inside(e).awareness, 0);
  EXPECT_EQ(Inside(e).sightCounter, 40);
  Frames(e, 1);
  EXPECT_EQ(Inside(e).awareness, 1);
  EXPECT_EQ(Inside(e).sightCounter, 0);
  // Suspicious, 35 is the limit.
  Frames(e, 35);
  EXPECT_EQ(Inside(e).awareness, 1);
  Frames(e, 1);
  EXPECT_EQ(Inside(e).awareness, 2);
}

TEST_F(EnemyDozing, OffScreenOrOutOfRangeItSeesNothing) {
  CActorHuman& e = Guard();
  Inside(e).onScreen = 0;
  Hero(0, -300, PlayerState::JUMP);
  Frames(e, 50);
  EXPECT_EQ(Inside(e).awareness, 0);
  EXPECT_EQ(Inside(e).unseenTicks, 50);
}

TEST_F(EnemyDozing, UnseenFramesTakeBackTheCount) {
  CActorHuman& e = Guard();
  Hero(0, -500, PlayerState::STAND);
  Frames(e, 10);
  Hero(5000, 5000, PlayerState::STAND);
  Frames(e, 4);
  EXPECT_EQ(Inside(e).sightCounter, 6);
  Frames(e, 10);
  EXPECT_EQ(Inside(e).sightCounter, 0);
}

TEST_F(EnemyDozing, ASuspiciousGuardThatStaysSoWakesOnlyByTheAlarmOrAlwaysAlert) {
  CActorHuman& e = Guard();
  Inside(e).awareness = 1;
  Inside(e).staysSuspicious = 1;
  Hero(0, -500, PlayerState::STAND);
  Frames(e, 100);
  EXPECT_EQ(Inside(e).awareness, 1);
  world.stimuli.RaiseAlarm();
  e.UpdateAwareness();
  EXPECT_EQ(Inside(e).awareness, 2);

  world.stimuli.SetAlarmPercent(0);
  CActorHuman& f = Guard();
  Inside(f).awareness = 1;
  Inside(f).staysSuspicious = 1;
  Inside(f).alwaysAlert = 1;
  Hero(0, -500, PlayerState::STAND);
  f.UpdateAwareness();
  EXPECT_EQ(Inside(f).awareness, 2);
}

TEST_F(EnemyDozing, SixteenFramesWithoutSightTakeASuspiciousGuardBackToUnaware) {
  CActorHuman& e = Guard();
  Inside(e).awareness = 1;
  Frames(e, 10);
  // One sighting does not reset the unseen frames.
  Hero(0, -500, PlayerState::STAND);
  Frames(e, 1);
  EXPECT_EQ(Inside(e).unseenTicks, 10);
  Hero(5000, 5000, PlayerState::STAND);
  Frames(e, 5);
  EXPECT_EQ(Inside(e).awareness, 1);
  Frames(e, 1);
  EXPECT_EQ(Inside(e).awareness, 0);
  EXPECT_EQ(Inside(e).unseenTicks, 0);
}

TEST_F(EnemyDozing, AnAlertedGuardDozesOffAStepButABowmanDoesNot) {
  CActorHuman& e = Guard();
  Inside(e).awareness = 2;
  Frames(e, 15);
  EXPECT_EQ(Inside(e).awareness, 2);
  Frames(e, 1);
  EXPECT_EQ(Inside(e).awareness, 1);
  Frames(e, 16);
  EXPECT_EQ(Inside(e).awareness, 0);

  CActorHuman& bowman = Guard(ENEMY_KIND_BOWMAN);
  Inside(bowman).awareness = 2;
  Frames(bowman, 100);
  EXPECT_EQ(Inside(bowman).awareness, 2);
}

TEST_F(EnemyDozing, AGuardOfTheHuntDoesNotDozeOff) {
  CActorHuman& e = Guard();
  e.SetBrain(2);
  ASSERT_EQ(e.BrainKind(), 2);
  Inside(e).awareness = 2;
  Frames(e, 50);
  EXPECT_EQ(Inside(e).awareness, 2);
}

TEST_F(EnemyDozing, TheSightEventFiresAsTheGuardFirstSeesTheHero) {
  CActorHuman& e = Guard();
  Inside(e).sightEvent = 12;
  Hero(0, -500, PlayerState::STAND);
  Frames(e, 2);
  using Call = human_test::HumanWorld::ScriptCall;
  EXPECT_EQ(world.scripts, (std::vector<Call>{{12, 0, 0}}));
}

}  // namespace
