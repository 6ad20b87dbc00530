// An enemy's sight rules as a level script sets them (on each actor of a
// record), on a soldier of a small world, seen through the world's frames:
// what it then notices of the hero standing, walking or hidden before it,
// what it tells the others, and where its zone keeps it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/hero_states.h"
#include "host/run_log.h"
#include "render/fixed_math.h"
#include "tests/support/character_test_access.h"
#include "tests/support/run_log_lines.h"
#include "tests/support/world_test_access.h"
#include "tests/world/world_frame.h"
#include "world/stimulus_list.h"

namespace world_frame {
namespace {

// The opcodes of the sight rules and the alarm, as the level blob stores them.
constexpr uint16_t kOpAlwaysAlert = 674;
constexpr uint16_t kOpEmitsStimuli = 675;
constexpr uint16_t kOpSightEvent = 676;
constexpr uint16_t kOpZone = 677;
constexpr uint16_t kOpStaysSuspicious = 678;
constexpr uint16_t kOpSightMode = 679;
constexpr uint16_t kOpRaiseAlarm = 683;
constexpr uint16_t kAlarmScript = 0;
constexpr uint32_t kHeroHiddenFlag = 4;  // bit 2 of his state flags

using tools::Neg;

class SightRules : public WorldFrame {
 protected:
  // Record 0 is the soldier's, record 1 the other soldier's, record 2 a
  // zone 4 m by 2 m about (0, 0). The soldier stands at (0, 0) facing -y,
  // the hero 3 m before it.
  void SetUp() override {
    WorldFrame::SetUp();
    for (uint16_t i = 0; i < 3; ++i) {
      tools::BlobRecord& r = blob.records.emplace_back();
      r.id = i;
      r.type = i < 2 ? 2 : 4;
    }
    blob.records[2].extent1 = 200;
    blob.records[2].extent2 = 100;
    Inside(*world).stimuli = &stimuli;
    soldier = Place(LIST_ACTORS, 0, 2, GameNew<CActorHuman>(world));
    other = Place(LIST_ACTORS, 1, 2, GameNew<CActorHuman>(world));
    Stand(soldier, 0, 0);
    Stand(other, 1, 3000);
    Inside(hero).heroFlags = 0;
    HeroAt(0, -300, PlayerState::STAND);
  }

  // A soldier of the record facing along -y (heading 0) at (0, y),
  // unaware, as the reset of its set-up leaves it. This small world has no
  // floor: the soldier's frame is its animation only (its update would let
  // it fall), unless a test wakes it; its perception runs all the same.
  static void Stand(CActorHuman* s, int32_t record, int32_t y) {
    Inside(*s).kind = ENEMY_KIND_SOLDIER;
    Inside(*s).flags |= kObjectActive;
    Inside(*s).recordIndex = record;
    Inside(*s).x = 0;
    Inside(*s).y = y;
    Inside(*s).z = 0;
    Inside(*s).heading = 0;
    Inside(s).aiState = static_cast<int32_t>(AIState::IDLE);
    Inside(*s).awake = 0;
    Inside(s).health = Inside(s).maxHealth = 80;
    Inside(s).emitsStimuli = 1;
    Inside(s).sightEvent = -1;
    Inside(s).lastSeenTick = -1;
    Inside(s).alwaysAlert = Inside(s).staysSuspicious = 0;
    Inside(s).awareness = Inside(s).sightMode = Inside(s).sightCounter = Inside(s).unseenTicks = 0;
  }

  void HeroAt(int32_t x, int32_t y, PlayerState state) {
    Inside(*hero).x = x;
    Inside(*hero).y = y;
    Inside(*hero).z = 0;
    Inside(hero).physPos[0] = LevelToFixed(x);
    Inside(hero).physPos[1] = LevelToFixed(y);
    Inside(hero).physPos[2] = 0;
    Inside(hero).state = +state;
  }

  // Loads the level with these scripts after script 0, which raises the
  // alarm.
  void Load(std::vector<std::vector<tools::BlobStep>> scripts) {
    AddScript({{kOpRaiseAlarm, {}}});
    for (auto& script : scripts) AddScript(std::move(script));
    LoadBlob();
  }
  // Runs script i as the level runs its scripts.
  void Run(int32_t i) { ASSERT_EQ(world->ExecuteScript(i, -1, 0), 0); }

  void TearDown() override {
    Inside(*world).stimuli = nullptr;  // the test's own
    WorldFrame::TearDown();
  }

  CStimulusList stimuli;
  CActorHuman* soldier = nullptr;
  CActorHuman* other = nullptr;
};

// The sight counter counts the frames in which the soldier sees the hero in
// a state its mode names (walking, state 3, only in mode 2): 31 counted
// frames make it suspicious, 31 more alerted.
TEST_F(SightRules, TheSightModeCountsTheHerosStatesInView) {
  Load({{{kOpSightMode, {0, 0}}}, {{kOpSightMode, {0, 1}}}, {{kOpSightMode, {0, 2}}}});
  struct Case {
    int32_t mode;
    PlayerState state;
    bool counts;
  };
  const Case cases[] = {
      {0, PlayerState::RUN, false},   {1, PlayerState::RUN, false},   {2, PlayerState::RUN, true},
      {1, PlayerState::SPRINT, true}, {2, PlayerState::SPRINT, true}, {2, PlayerState::STAND, false},
      {1, PlayerState::STAND, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << +c.state);
    Stand(soldier, 0, 0);
    Inside(soldier).sightMode = 7;
    Run(1 + c.mode);
    EXPECT_EQ(Inside(soldier).sightMode, c.mode);
    HeroAt(0, -300, c.state);
    Frames(30);
    EXPECT_EQ(Inside(soldier).awareness, 0);
    Frames(1);
    EXPECT_EQ(Inside(soldier).awareness, c.counts ? 1 : 0);
    Frames(30);
    EXPECT_EQ(Inside(soldier).awareness, c.counts ? 1 : 0);
    Frames(1);
    EXPECT_EQ(Inside(soldier).awareness, c.counts ? 2 : 0);
  }
}

// Always alert, it is alerted in the first frame it sees the hero, even
// standing still; without, the standing hero goes unnoticed.
TEST_F(SightRules, AlwaysAlertAlertsTheSoldierAsSoonAsItSeesTheHero) {
  Load({{{kOpAlwaysAlert, {0, 1}}}, {{kOpAlwaysAlert, {0, 0}}}});
  Run(1);
  EXPECT_EQ(Inside(soldier).alwaysAlert, 1);
  HeroAt(0, 400, PlayerState::STAND);  // behind it
  Frames(3);
  EXPECT_EQ(Inside(soldier).awareness, 0);
  HeroAt(0, -400, PlayerState::STAND);  // before it
  Frames(1);
  EXPECT_EQ(Inside(soldier).awareness, 2);

  Stand(soldier, 0, 0);
  Inside(soldier).alwaysAlert = 1;
  Run(2);
  EXPECT_EQ(Inside(soldier).alwaysAlert, 0);
  Frames(100);
  EXPECT_EQ(Inside(soldier).awareness, 0);
}

// Staying suspicious, a soldier is held unaware by its own sight.
TEST_F(SightRules, StaysSuspiciousHoldsTheSoldierUnaware) {
  Load({{{kOpStaysSuspicious, {0, 0}}}, {{kOpStaysSuspicious, {0, 1}}}});
  for (const uint8_t stays : {0, 1}) {
    SCOPED_TRACE(+stays);
    Stand(soldier, 0, 0);
    Inside(soldier).staysSuspicious = 1 - stays;
    Run(1 + stays);
    EXPECT_EQ(Inside(soldier).staysSuspicious, stays);
    Inside(soldier).awareness = 1;
    Frames(1);
    EXPECT_EQ(Inside(soldier).awareness, stays != 0 ? 0 : 1);
  }
}

// The sight event runs once, in the first frame in which the soldier sees
// the hero not hidden: here it raises the alarm. 0 is no event.
TEST_F(SightRules, TheSightEventRunsOnceWhenTheSoldierFirstSeesTheHero) {
  Load({{{kOpSightEvent, {0, kAlarmScript}}}, {{kOpSightEvent, {0, 3}}}, {{kOpRaiseAlarm, {}}}});
  Run(1);
  EXPECT_EQ(Inside(soldier).sightEvent, 0);  // script 0 is no event
  Frames(3);
  EXPECT_EQ(world->GetAlarmPercent(), 0);
  EXPECT_EQ(Inside(soldier).sightEvent, 0);

  Run(2);
  EXPECT_EQ(Inside(soldier).sightEvent, 3);
  Inside(hero).heroFlags = kHeroHiddenFlag;
  Frames(3);
  EXPECT_EQ(world->GetAlarmPercent(), 0);
  EXPECT_EQ(Inside(soldier).sightEvent, 3);
  Inside(hero).heroFlags = 0;
  Frames(1);
  EXPECT_EQ(world->GetAlarmPercent(), 100);
  EXPECT_EQ(Inside(soldier).sightEvent, -1);
}

// The run log names the script the sight event runs, once.
TEST_F(SightRules, TheRunLogNamesTheSightEventsScript) {
  Load({{{kOpSightEvent, {0, 2}}}, {}});
  Run(1);
  const std::string path = folder.Path("run.log");
  ASSERT_TRUE(host::runlog::Open(path));
  Frames(3);
  host::runlog::Close();
  const std::vector<std::string> scripts = RunLogLines(path, "script");
  EXPECT_EQ(scripts, std::vector<std::string>{"script 2 0"});
}

// A suspicious soldier tells the others who see it, unless a script made it
// silent: the other one, 4 m behind and facing it, becomes suspicious.
TEST_F(SightRules, ASilentSoldierTellsTheOthersNothing) {
  Load({{{kOpEmitsStimuli, {0, 0}}}, {{kOpEmitsStimuli, {0, 1}}}});
  for (const uint8_t emits : {1, 0}) {
    SCOPED_TRACE(+emits);
    Stand(soldier, 0, 0);
    Stand(other, 1, 400);
    Inside(*soldier).awake = 1;  // its update posts what it tells (two frames' fall is nothing)
    Inside(soldier).emitsStimuli = 1 - emits;
    Run(1 + emits);
    EXPECT_EQ(Inside(soldier).emitsStimuli, emits);
    HeroAt(0, 3000, PlayerState::STAND);  // out of the sight of both
    Inside(soldier).awareness = 1;
    Frames(2);
    EXPECT_EQ(Inside(soldier).awareness, 1);
    EXPECT_EQ(Inside(other).awareness, emits);
  }
}

// The zone: a step out of it toward a target outside it is refused and the
// target becomes the place the soldier stands; a negative record or one the
// level lacks is no zone.
TEST_F(SightRules, TheZoneKeepsTheSoldierInside) {
  Load({{{kOpZone, {0, 2}}}, {{kOpZone, {0, Neg(-1)}}}, {{kOpZone, {0, 40}}}});
  Run(1);
  ASSERT_EQ(Inside(soldier).zone, &Inside(*world).scripts.records[2]);
  EXPECT_TRUE(soldier->IsPointOutsideZone(201, 0));
  EXPECT_FALSE(soldier->IsPointOutsideZone(200, -100));
  Inside(*soldier).x = 195;
  Inside(soldier).targetPoint[0] = 400;
  soldier->MoveWithCollision(0, 10, 0, 0, 0);  // along +x to 205: outside
  EXPECT_EQ(soldier->X(), 195);
  EXPECT_EQ(Inside(soldier).targetPoint[0], 195);

  for (const int32_t none : {2, 3}) {
    Run(1);
    ASSERT_NE(Inside(soldier).zone, nullptr);
    Run(none);
    EXPECT_EQ(Inside(soldier).zone, nullptr) << "script " << none;
  }
}

}  // namespace
}  // namespace world_frame
