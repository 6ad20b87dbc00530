// The world's step of a frame on a small world built by hand: the trigger
// scan, a sequence started by a script, the hero's death, the level exit,
// the letterbox and the results, the alarm script, death zones, objectives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "actors/enemies/bosses/foe33.h"
#include "host/run_log.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_test_access.h"
#include "tests/support/run_log_lines.h"
#include "tests/support/world_test_access.h"
#include "tests/world/world_frame.h"
#include "ui/screen.h"
#include "world/objects/damage_type.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"
#include "world/scripts/event_sequencer.h"
#include "world/stimulus_list.h"

namespace world_frame {
namespace {

LevelRecord Record(int16_t script, int32_t x, int32_t y, int32_t z) {
  LevelRecord r{};
  r.script = script;
  r.x = x;
  r.y = y;
  r.z = z;
  return r;
}

int32_t Objective(const CWorld* w, int slot, int field) {
  int32_t v;
  std::memcpy(&v, Inside(*w).objectives[slot] + field * 4, 4);
  return v;
}
void SetObjective(CWorld* w, int slot, int field, int32_t v) {
  std::memcpy(Inside(*w).objectives[slot] + field * 4, &v, 4);
}

using WorldUpdate = WorldFrame;

// The hero stands at the origin; zones around him fire, one far away does
// not. A fired zone's script heals him, so his health counts the runs.
TEST_F(WorldUpdate, TriggerScanTestsEveryRecordAndRunsTheScriptsOfThoseThatFire) {
  Inside(hero).maxHealth = 100000;
  Inside(hero).health = 100;
  AddZone(5000, 5000, AddScript({{302, {1, 100}}}));  // far: never fires
  AddZone(0, 0, AddScript({{302, {1, 1}}}));
  AddZone(0, 0);  // fires, has no script
  LoadBlob();
  Frames(3);
  EXPECT_EQ(Inside(*world).frameCount, 3);
  EXPECT_EQ(Inside(hero).health, 103);  // record 1's script once a frame, record 0's never
  // Then input, objects and characters, once a frame each.
  EXPECT_EQ(Count("hero input"), 3);
  EXPECT_EQ(Count("prop update"), 3);
  EXPECT_EQ(Count("hero update"), 3);
}

TEST_F(WorldUpdate, ResumedScanStartsAtTheSuspendedRecordAndStep) {
  Inside(hero).maxHealth = 100000;
  Inside(hero).health = 100;
  AddZone(0, 0, AddScript({{302, {1, 1000}}}));
  AddZone(0, 0, AddScript({{302, {1, 1000}}, {302, {1, 1000}}, {302, {1, 1000}}, {302, {1, 1}}}));
  AddZone(0, 0, AddScript({{302, {1, 10}}}));
  LoadBlob();
  EXPECT_EQ(world->ScanTriggerZones(1, 3), 0);
  // Record 0 is before the resume; record 1 goes on at step 3, record 2 from
  // its start.
  EXPECT_EQ(Inside(hero).health, 111);
}

// The zone's script disables its record and plays sequence 0, a delay of 100
// updates: the frame ends before the characters and the sequencer leads.
TEST_F(WorldUpdate, SequenceStartedByTheTriggerScanEndsTheFrameBeforeTheCharacters) {
  AddZone(0, 0, AddScript({{101, {0}}, {104, {0, 0}}}));
  tools::BlobSequence& sequence = blob.sequences.emplace_back();
  sequence.mainTrack.push_back({0, 3, 0, 0xFFFF, 100, {}});
  LoadBlob();
  Frames(1);
  // The scan started the sequence: nothing after it ran.
  EXPECT_EQ(Updates(), CallLog{});
  EXPECT_EQ(Inside(*world).sequencer.running, 1);
  EXPECT_EQ(Inside(*world).sequenceEnded, 1);

  // While it runs the sequencer leads; no input, no characters.
  log.clear();
  Frames(2);
  EXPECT_EQ(Inside(*world).sequencer.running, 1);
  EXPECT_EQ(Count("prop update"), 2);  // the level's machines keep going
  EXPECT_EQ(Count("hero input"), 0);
  EXPECT_EQ(Count("hero update"), 0);

  // The first frame after it: everything runs, the ended flag goes with the
  // camera step and the standing hero stands again.
  Inside(*world).sequencer.Finish();
  ASSERT_EQ(Inside(*world).cutScene, 0u);
  log.clear();
  Frames(1);
  EXPECT_EQ(Updates(), (CallLog{"hero input", "prop update", "hero update"}));
  EXPECT_EQ(Inside(*world).sequenceEnded, 0);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
}

// Skipping the sequence of chapter 6, level 1 puts six props in place: three
// hang out of the way, three land on the floor; each takes its 16.16 place
// and stops drifting and moving along its path.
TEST_F(WorldUpdate, ASkippedSequenceOfChapter6PlacesItsProps) {
  GameFree(Inside(*world).objectLists[LIST_PROPS]);
  Inside(*world).objectLists[LIST_PROPS] = nullptr;
  Inside(*world).objectCounts[LIST_PROPS] = 0;
  Place(LIST_PROPS, 0, 76, prop);
  std::vector<CProp*> props(76, nullptr);
  for (int i = 1; i < 76; ++i) {
    props[i] = Place(LIST_PROPS, i, 76, GameNew<CProp>(world));
    props[i]->drifting = 1;
    props[i]->SetPathMoving(1);
    Inside(*props[i]).flags = 0;
  }
  AddScript({{104, {0, 0}}});
  tools::BlobSequence& sequence = blob.sequences.emplace_back();
  sequence.mainTrack.push_back({0, 3, 0, 0xFFFF, 100, {}});
  LoadBlob();
  game->SetChapter(6);
  game->SetLevel(1);
  ASSERT_EQ(world->ExecuteScript(0, -1, 0), 1);
  Frames(kSequenceSkipFrom + 1);
  EXPECT_EQ(props[37]->drifting, 1);  // not skipped yet
  game->SetStylusDown(true);
  Frames(1);
  game->SetStylusDown(false);
  for (int i : {37, 38, 39}) {
    EXPECT_EQ(props[i]->X(), -9999) << i;
    EXPECT_EQ(props[i]->Z(), -9999) << i;
    EXPECT_EQ(props[i]->pos16[0], -6552944) << i;  // -9999 x 65536 / 100, toward zero
  }
  const int landed[3] = {75, 44, 45};
  const int32_t landedX[3] = {4340, 4820, 5300};
  for (int k = 0; k < 3; ++k) {
    CProp* p = props[landed[k]];
    EXPECT_EQ(p->X(), landedX[k]);
    EXPECT_EQ(p->Y(), -600);
    EXPECT_EQ(p->Z(), 931);
    EXPECT_EQ(p->pos16[0], landedX[k] * 65536 / 100);
    EXPECT_EQ(p->pos16[1], -393216);
    EXPECT_EQ(p->pos16[2], 610140);  // 931 x 65536 / 100, toward zero
  }
  for (int i : {37, 38, 39, 75, 44, 45}) {
    EXPECT_EQ(props[i]->drifting, 0) << i;
    EXPECT_EQ(props[i]->state, PROP_IDLE) << i;
  }
  EXPECT_EQ(props[40]->drifting, 1);  // the others are left as they were
}

TEST_F(WorldUpdate, DeadHeroPushesTheRetryDialogOnceOverTheGame) {
  Inside(hero).state = +PlayerState::DEAD;
  host::headless::Advance(500);
  Frames(4);
  int dialogs = 0;
  for (int i = 0; i <= game->TopScreenIndex(); ++i) dialogs += game->ScreenAt(i)->IsType(SCREEN_DIALOG) != 0;
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(game->TopScreenIndex(), 1);
  EXPECT_NE(game->ScreenAt(0)->IsType(SCREEN_GAMEPLAY), 0);  // the game stays under it
  EXPECT_NE(game->GetCurrentScreen()->IsType(SCREEN_DIALOG), 0);
  // The frame ended before any object moved; the play timer stopped.
  EXPECT_EQ(Inside(*world).frameCount, 1);
  EXPECT_EQ(Count("hero update"), 0);
  EXPECT_EQ(Count("prop update"), 0);
  // The play timer, started at game time 0, stopped at the death: the game
  // clock stood at 1000 (the phone's start) + 500.
  EXPECT_EQ(InsideGame(*game).playTime, 1500u);
}

TEST_F(WorldUpdate, ScriptDeadAndDyingHeroesSkipTheTriggerScan) {
  Inside(hero).maxHealth = 100000;
  Inside(hero).health = 100;
  AddZone(0, 0, AddScript({{302, {1, 1}}}));
  LoadBlob();
  Inside(hero).state = +PlayerState::DYING;  // dying: not yet dead, the frame goes on without the scan
  Frames(2);
  EXPECT_EQ(Inside(hero).health, 100);  // the zone's script never ran
  EXPECT_EQ(Count("hero update"), 2);
  EXPECT_EQ(game->TopScreenIndex(), 0);
  Inside(hero).state = +PlayerState::SCRIPT_DEAD;
  Frames(1);
  EXPECT_NE(game->GetCurrentScreen()->IsType(SCREEN_DIALOG), 0);
}

// An exit to the next level: 15 frames of countdown during which nothing
// moves, then the closing bars start; once they have closed, the results go
// into the profile and the results screen takes the game's place.
TEST_F(WorldUpdate, LevelExitStartsTheLetterboxAndItsEndBringsTheResults) {
  game->SetChapter(2);
  game->SetLevel(1);
  game->SetContinuing(1);
  CProfile* p = game->Profile();
  p->difficulty = 1;
  p->levelCounter = 9;
  p->bonusHealth = 40;
  p->bonusSteps = 6;
  const int32_t slot = (1 * 7 + 2) * 2 + 1;  // difficulty 1, chapter 2, level 1
  const int32_t next = (1 * 7 + 3) * 2 + 0;  // difficulty 1, chapter 3, level 0
  p->bestCounter[slot] = 5;
  Inside(*world).chestOpenedBits = 0x5;
  ProbeScreens();
  Inside(*world).pickups = GameNew<CPickupManager>(world);
  ASSERT_NE(Inside(*world).pickups, nullptr);
  Inside(*Inside(*world).pickups).taken = 12;
  Inside(*world).levelOrbTotal = 7;
  Inside(*world).exitKind = 1;
  Inside(*world).exitCountdown = 15;
  Inside(*world).exitChapter = 3;
  Inside(*world).exitLevel = 0;

  Frames(14);
  EXPECT_EQ(Inside(*world).exitCountdown, 1);
  EXPECT_EQ(Inside(*world).letterboxState, -1);
  EXPECT_EQ(Inside(*world).unlockNotice, 0);
  EXPECT_EQ(Inside(*world).nextChapter, 1);  // not yet where play goes on
  Frames(1);
  EXPECT_EQ(Inside(*world).exitCountdown, 0);
  EXPECT_EQ(Inside(*world).letterboxState, 1);  // started; the frame's HUD pass closes them
  // The results screen moves the game on to the exit's level.
  EXPECT_EQ(Inside(*world).nextChapter, 3);
  EXPECT_EQ(Inside(*world).nextLevel, 0);
  EXPECT_EQ(Count("hero update"), 0);
  EXPECT_EQ(Count("prop update"), 0);

  // The closing bars belong to the HUD; they have closed.
  Inside(*world).letterboxState = 2;
  Frames(1);
  EXPECT_EQ(game->TopScreenIndex(), 0);
  ASSERT_NE(game->GetCurrentScreen(), nullptr);
  EXPECT_EQ(static_cast<ProbeScreen*>(game->GetCurrentScreen())->name, "results");
  EXPECT_EQ(game->Continuing(), 0u);
  EXPECT_EQ(p->levelDone[slot], 1);
  EXPECT_EQ(p->replayCollected[slot], 7);  // the level's own total, not the orbs taken
  EXPECT_EQ(p->bestCounter[slot], 9);
  EXPECT_EQ(p->levelBits[slot], 0x5);
  EXPECT_EQ(p->levelBonus[next], 40);
  EXPECT_EQ(p->levelBonusSteps[next], 6);
}

TEST_F(WorldUpdate, UnshownUnlocksRaiseTheNoticeAndShortenTheCountdownByOne) {
  game->Profile()->unlockMask = 0x10000004;
  game->Profile()->seenUnlockMask = 0x00000000;
  Inside(*world).exitKind = 1;
  Inside(*world).exitCountdown = 15;
  Inside(*world).exitChapter = 1;
  Inside(*world).exitLevel = 1;
  Frames(7);
  EXPECT_EQ(Inside(*world).exitCountdown, 8);
  Frames(1);  // reaches 7: one more
  EXPECT_EQ(Inside(*world).unlockNotice, 1);
  EXPECT_EQ(Inside(*world).exitCountdown, 6);
  Frames(6);
  EXPECT_EQ(Inside(*world).letterboxState, 1);  // started; the frame's HUD pass closes them
}

// The last level's exit (next chapter 255) ends it as every other level's
// does: its time is taken, the bars close and the results follow (which
// open the next difficulty and save before the game-complete screen).
TEST_F(WorldUpdate, TheLastLevelsExitClosesTheBarsAndShowsItsResults) {
  ProbeScreens();
  InsideGame(*game).playTime = 41000;
  Inside(*world).exitKind = 1;
  Inside(*world).exitCountdown = 1;
  Inside(*world).exitChapter = 255;
  InsideGame(*game).menuStamp = 1;  // the timer stands: only its accumulated part counts
  Frames(1);
  EXPECT_EQ(game->LevelTime(), 41000u);
  EXPECT_EQ(Inside(*world).letterboxState, 1);  // started; the frame's HUD pass closes them
  EXPECT_EQ(Inside(*world).nextChapter, 255);
  EXPECT_NE(dynamic_cast<CGameplayScreen*>(game->GetCurrentScreen()), nullptr);  // play goes on
  Inside(*world).letterboxState = 2;
  Frames(1);
  ASSERT_NE(game->GetCurrentScreen(), nullptr);
  EXPECT_EQ(static_cast<ProbeScreen*>(game->GetCurrentScreen())->name, "results");
  EXPECT_EQ(game->Profile()->progress[game->Profile()->difficulty], 12);
}

TEST_F(WorldUpdate, ExitOfKind2UnloadsAndStartsTheVideoWithTheStepsValues) {
  ProbeScreens();
  int16_t args[5] = {3, 11, 2, 1, 44};
  ScriptStep step{413, 5, args};
  Inside(*world).exitKind = 2;
  Inside(*world).exitCountdown = 1;
  Inside(*world).exitStep = &step;
  Inside(*world).exitChapter = 2;
  Inside(*world).exitLevel = 1;
  Frames(1);
  EXPECT_EQ(static_cast<ProbeScreen*>(game->GetCurrentScreen())->name, "video 11 44");
  EXPECT_EQ(Inside(*world).frameCount, 0);  // unloaded
  // The unload cleared the request; the video goes on to the step's level.
  EXPECT_EQ(Inside(*world).exitChapter, 0);
  EXPECT_EQ(Inside(*world).nextChapter, 2);
  EXPECT_EQ(Inside(*world).nextLevel, 1);
}

// The alarm script with its flag: it runs only after the alarm has stood at
// 100 for as many frames as the countdown; a calm frame reloads it. The
// stimulus list's gauge gives the alarm (240 is 100 %, 10 decay a frame).
TEST_F(WorldUpdate, AlarmScriptWaitsForAFullAlarm) {
  Inside(hero).maxHealth = 100000;
  Inside(hero).health = 100;
  AddScript({{302, {1, 1}}});  // the alarm script heals the hero by one
  LoadBlob();
  Inside(*world).stimuli = CreateStimulusList();
  ASSERT_NE(Inside(*world).stimuli, nullptr);
  Inside(*world).alarmScript = 0;
  Inside(*world).alarmFlag = 1;
  Inside(*world).alarmReload = 3;
  Inside(*world).alarmCountdown = 3;
  // Held at 120 + 10 before each frame's decay: 50 %.
  const auto hold = [&](int32_t gauge, int frames) {
    for (int i = 0; i < frames; ++i) {
      Inside(*world).stimuli->alarm = gauge + (gauge > 0 ? 10 : 0);
      Frames(1);
    }
  };
  hold(120, 2);
  EXPECT_EQ(Inside(*world).alarmCountdown, 3);
  hold(240, 2);
  EXPECT_EQ(Inside(*world).alarmCountdown, 1);
  hold(0, 1);
  EXPECT_EQ(Inside(*world).alarmCountdown, 3);
  hold(240, 2);
  EXPECT_EQ(Inside(hero).health, 100);
  hold(240, 1);
  EXPECT_EQ(Inside(hero).health, 101);
  EXPECT_EQ(Inside(*world).alarmScript, -1);
  hold(240, 3);
  EXPECT_EQ(Inside(hero).health, 101);
}

TEST_F(WorldUpdate, DeathZonesKillTheKindsThatFallInside) {
  int16_t params[3] = {0, 0, -200};
  LevelRecord zone = Record(-1, 1000, 1000, 500);
  zone.shape = 2;
  zone.extent1 = 100;
  zone.extent2 = 50;
  zone.paramCount = 3;
  zone.params = params;
  LevelRecord atOnce = zone;
  atOnce.x = 5000;
  atOnce.flags = 0x2000;
  records = {zone, atOnce};
  UseRecords();
  Inside(*world).deathZones[0] = 0;
  Inside(*world).deathZones[1] = 1;
  Inside(*world).deathZones[2] = 7;  // no such record: skipped
  Inside(*world).deathZoneCount = 3;
  // Heights from 500 - 200 - 180 = 120 up to 500.
  struct Case {
    uint32_t kind;
    int32_t x, y, z;
    bool dies;
  } cases[] = {
      {2, 1099, 1049, 120, true},   // inside, at the lowest height
      {8, 901, 951, 500, true},     // inside, at the top
      {2, 1100, 1000, 300, false},  // |dx| not below extent 1
      {2, 1000, 1050, 300, false},  // |dy| not below extent 2
      {2, 1000, 1000, 119, false},  // below
      {2, 1000, 1000, 501, false},  // above
      {4, 1000, 1000, 300, false},  // a kind that does not fall
      {256, 1000, 1000, 300, true},
  };
  const int n = static_cast<int>(std::size(cases));
  std::vector<ActorDouble*> actors;
  for (int i = 0; i < n; ++i) {
    ActorDouble* a = Place(LIST_ACTORS, i, n + 1, GameNew<ActorDouble>(&log, "a", cases[i].kind, cases[i].x));
    Inside(*a).y = cases[i].y;
    Inside(*a).z = cases[i].z;
    a->weaponDrawn = 1;
    actors.push_back(a);
  }
  ActorDouble* pit = Place(LIST_ACTORS, n, n + 1, GameNew<ActorDouble>(&log, "pit", 2, 5000));
  Inside(*pit).y = 1000;
  Inside(*pit).z = 300;
  world->ScanTriggerZones(0, 0);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(Inside(actors[i]).health < 1, cases[i].dies) << i;
    EXPECT_EQ(actors[i]->weaponDrawn == 0, cases[i].dies) << i;
    if (cases[i].dies) EXPECT_EQ(actors[i]->lastDamageType, DAMAGE_GENERIC) << i;
  }
  // The zone with flag bit 13 sets its victim dead at once, health untouched.
  EXPECT_EQ(Inside(pit).aiState, +AIState::DEATH_BLOW);
  EXPECT_EQ(Inside(pit).health, 100);
}

TEST_F(WorldUpdate, ObjectivesFollowTheirRecordOrTheNearestActorOfTheirKind) {
  records = {Record(-1, 10, 20, 0), Record(-1, 300, 400, 0)};
  UseRecords();
  Inside(*hero).x = 0;
  Inside(*hero).y = 0;
  Place(LIST_ACTORS, 0, 3, GameNew<ActorDouble>(&log, "far", 8, 900));
  ActorDouble* nearOne = Place(LIST_ACTORS, 1, 3, GameNew<ActorDouble>(&log, "near", 8, -500));
  ActorDouble* otherKind = Place(LIST_ACTORS, 2, 3, GameNew<ActorDouble>(&log, "other", 2, 10));
  Inside(*nearOne).y = 100;
  Inside(*otherKind).y = 0;
  Inside(*world).objectiveCount = 3;
  SetObjective(world, 0, 0, 0);
  SetObjective(world, 0, 1, 1);
  SetObjective(world, 1, 0, 1);
  SetObjective(world, 1, 4, 8);
  SetObjective(world, 2, 0, 1);
  SetObjective(world, 2, 4, 64);  // no actor of this kind: left as it was
  SetObjective(world, 2, 7, 77);
  Frames(2);
  EXPECT_EQ(Objective(world, 0, 7), 300);
  EXPECT_EQ(Objective(world, 0, 8), 400);
  EXPECT_EQ(Objective(world, 0, 10), 2);
  EXPECT_EQ(Objective(world, 1, 7), -500);
  EXPECT_EQ(Objective(world, 1, 8), 100);
  EXPECT_EQ(Objective(world, 1, 10), 2);
  EXPECT_EQ(Objective(world, 2, 7), 77);
  EXPECT_EQ(Objective(world, 2, 10), 0);
}

TEST_F(WorldUpdate, TheWorldLeavesAnEnemysLowHealthEventToItAndSleepersOnlyAnimate) {
  Inside(hero).maxHealth = 100000;
  Inside(hero).health = 100;
  for (int i = 0; i < 13; ++i) AddScript({{302, {1, 1}}});  // script 12 heals the hero by one
  LoadBlob();
  ActorDouble* dead = Place(LIST_ACTORS, 0, 3, GameNew<ActorDouble>(&log, "dead", 2, 0));
  Inside(dead).health = 0;
  Inside(*dead).scriptIndex = 12;
  ActorDouble* sleeper = Place(LIST_ACTORS, 1, 3, GameNew<ActorDouble>(&log, "sleeper", 2, 0));
  Inside(*sleeper).awake = 0;
  // Slot 2 stays empty (reserved for actors placed later).
  Frames(2);
  EXPECT_EQ(Inside(hero).health, 100);  // the enemy's own code fires its event
  EXPECT_EQ(dead->ScriptIndex(), 12);
  EXPECT_EQ(Count("dead update"), 2);
  EXPECT_EQ(Count("sleeper update"), 0);
  // Each enemy's passive states advance once a frame: by its update while
  // awake, by its animation step while asleep, never by both.
  EXPECT_EQ(Count("dead animate"), 0);
  EXPECT_EQ(Count("sleeper animate"), 2);
}

// The run log names an enemy each frame its AI state changed (by its own
// update, a command or a brain), with the state and its position.
TEST_F(WorldUpdate, TheRunLogNamesEachChangeOfAnEnemysState) {
  LoadBlob();
  ActorDouble* enemy = Place(LIST_ACTORS, 0, 1, GameNew<ActorDouble>(&log, "enemy", 2, 0));
  Inside(*enemy).x = 450;
  Inside(*enemy).y = -680;
  Inside(enemy).aiState = +AIState::IDLE;
  const std::string path = folder.Path("run.log");
  ASSERT_TRUE(host::runlog::Open(path));
  Frames(2);  // from 0 to 1 once
  Inside(enemy).aiState = +AIState::WALK;
  Inside(*enemy).y = -700;
  Frames(1);
  Frames(1);  // no change, no line
  Inside(*enemy).flags &= ~kObjectActive;
  Inside(enemy).aiState = +AIState::DEAD;
  Frames(1);  // an inactive enemy is not named
  host::runlog::Close();
  // Each line after its time stamp.
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(lines, std::vector<std::string>({"enemy 0 1 450 -680 0", "enemy 0 5 450 -700 0"}));
}

// A riding foe is named as every boss is: at each change of its state or
// health, with its place and the level's count of defeated bosses; an enemy
// that is no boss is not.
TEST_F(WorldUpdate, TheRunLogNamesEachChangeOfARidingFoesState) {
  LoadBlob();
  auto* foe = Place(LIST_ACTORS, 0, 2, GameNew<CActorRiderFoe>(world));
  Inside(*foe).kind = kEnemyKindRidingFoe;
  Inside(*foe).x = -390;
  Inside(*foe).y = -100;
  Inside(*foe).z = 300;
  foe->bossState = FOE_LURKING;
  auto* other = Place(LIST_ACTORS, 1, 2, GameNew<CActorHuman>(world));
  Inside(*other).kind = 2;
  const std::string path = folder.Path("run.log");
  ASSERT_TRUE(host::runlog::Open(path));
  Frames(1);
  Frames(1);  // no change, no line
  foe->bossState = FOE_STRUCK;
  Frames(1);
  host::runlog::Close();
  const std::vector<std::string> lines = RunLogLines(path, "boss");
  EXPECT_EQ(lines, std::vector<std::string>({"boss 0 9 0 -390 -100 300 0", "boss 0 15 0 -390 -100 300 0"}));
}

// The riding scroll moves the world towards the rider by the track's pace,
// 100 a frame as he is built, while his own y step stays 0: records (but
// the track markers), the actors near him, the props and the shown pickups
// come 100 nearer each frame; the distance ridden and the steps' offsets
// wrap at the loop's length; he holds his place in his band.
TEST_F(WorldUpdate, RidingScrollMovesTheWorldTowardsTheRider) {
  CActorRider* rider = Ride();
  Inside(*rider).x = 50;
  Inside(*rider).y = 0;
  Inside(*rider).z = 300;
  Inside(rider).home[2] = 300;
  records = {Record(-1, 0, 500, 0), Record(-1, 0, 500, 0)};
  records[1].type = 32;  // track markers stay
  UseRecords();
  ActorDouble* behind = Place(LIST_ACTORS, 0, 3, GameNew<ActorDouble>(&log, "behind", 2, 0));
  Inside(*behind).y = -3001;
  ActorDouble* ahead = Place(LIST_ACTORS, 1, 3, GameNew<ActorDouble>(&log, "ahead", 2, 0));
  Inside(*ahead).y = 3000;
  ActorDouble* near = Place(LIST_ACTORS, 2, 3, GameNew<ActorDouble>(&log, "near", 2, 0));
  Inside(*near).y = 2999;
  Inside(*prop).y = 7050;  // falls below 7000 in this move: fades in from 0
  Inside(*world).pickups = GameNew<CPickupManager>(world);
  ASSERT_NE(Inside(*world).pickups, nullptr);
  CProp& shown = Inside(*Inside(*world).pickups).entries[0];
  Inside(shown).flags = kObjectActive;
  Inside(shown).y = 2500;
  CProp& spare = Inside(*Inside(*world).pickups).entries[1];
  Inside(spare).flags = 0;
  Inside(spare).y = 2500;
  // Exactly 3000 ahead before the move: not shown yet, but it moves.
  CProp& far = Inside(*Inside(*world).pickups).entries[2];
  Inside(far).flags = kObjectActive;
  Inside(far).y = 3000;
  Inside(far).fadeLevel = 0x1F00;
  // A loop of 27000: 26950 ridden wraps to 50; an offset of -9950 falls to
  // -10050, below -10000, and comes round to 16950; one that falls to
  // -10000 exactly stays there.
  Inside(*world).trackLoopLength = 27000;
  Inside(*world).trackDistance = 26950;
  Inside(*world).trackStepCount = 3;
  Inside(*world).trackOffsets = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * 3));
  Inside(*world).trackOffsets[0] = -9950;
  Inside(*world).trackOffsets[1] = 4000;
  Inside(*world).trackOffsets[2] = -9900;

  EXPECT_EQ(Inside(rider).scrollSpeed, 100);
  world->Update();
  EXPECT_EQ(Inside(*world).trackDistance, 50);
  EXPECT_EQ(Inside(*world).trackOffsets[0], 16950);
  EXPECT_EQ(Inside(*world).trackOffsets[1], 3900);
  EXPECT_EQ(Inside(*world).trackOffsets[2], -10000);
  EXPECT_EQ(Inside(*world).scripts.records[0].y, 400);
  EXPECT_EQ(Inside(*world).scripts.records[1].y, 500);
  EXPECT_EQ(behind->Y(), -3001);  // left behind, never moved again
  EXPECT_EQ(behind->Flags() & kObjectActive, 0u);
  EXPECT_EQ(ahead->Y(), 2900);
  EXPECT_EQ(ahead->Flags() & kObjectActive, 0u);  // was 3000 ahead before the move
  EXPECT_EQ(near->Y(), 2899);
  EXPECT_NE(near->Flags() & kObjectActive, 0u);
  EXPECT_EQ(prop->Y(), 6950);
  EXPECT_EQ(prop->Flags(), kObjectActive);
  EXPECT_EQ(prop->FadeLevel(), 256);
  EXPECT_EQ(shown.Y(), 2400);
  EXPECT_EQ(shown.FadeLevel(), 0x1F00);
  EXPECT_EQ(spare.Y(), 2500);  // an idle entry stays
  EXPECT_EQ(far.Y(), 2900);
  EXPECT_EQ(far.FadeLevel(), 0);
  EXPECT_EQ(Inside(rider).forwardSpeed, 0);
  EXPECT_EQ(rider->Y(), 0);

  // Two frames more: 100 a frame each time, and he stays where he was.
  Frames(2);
  EXPECT_EQ(Inside(*world).trackDistance, 250);
  EXPECT_EQ(Inside(*world).trackOffsets[1], 3700);
  EXPECT_EQ(Inside(*world).scripts.records[0].y, 200);
  EXPECT_EQ(near->Y(), 2699);
  EXPECT_EQ(prop->Y(), 6750);
  EXPECT_EQ(shown.Y(), 2200);
  EXPECT_EQ(rider->X(), 50);
  EXPECT_EQ(rider->Y(), 0);
  EXPECT_EQ(rider->Z(), 300);
}

// A boss that stops him stops the whole track: at a pace of 0 nothing moves.
TEST_F(WorldUpdate, RidingScrollStandsStillWhileTheRiderIsStopped) {
  CActorRider* rider = Ride();
  Inside(rider).scrollSpeed = 0;
  records = {Record(-1, 0, 500, 0)};
  UseRecords();
  ActorDouble* near = Place(LIST_ACTORS, 0, 3, GameNew<ActorDouble>(&log, "near", 2, 0));
  Inside(*near).y = 700;
  Inside(*prop).y = 900;
  Inside(*world).trackLoopLength = 27000;
  Inside(*world).trackDistance = 300;
  Frames(3);
  EXPECT_EQ(Inside(*world).trackDistance, 300);
  EXPECT_EQ(Inside(*world).scripts.records[0].y, 500);
  EXPECT_EQ(near->Y(), 700);
  EXPECT_EQ(prop->Y(), 900);
  EXPECT_EQ(rider->Y(), 0);
}

}  // namespace
}  // namespace world_frame
