// The game object: creation, tick, clock, fades, level change.
#include "core/game/game.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "core/core_run.h"
#include "core/data_path.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "render/rasterizer.h"
#include "render/render_run.h"
#include "render/render_scene.h"
#include "sound/sound_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "tools/save_file_writer.h"
#include "ui/menus/boot_state.h"
#include "ui/menus/pause_menu.h"
#include "ui/message_screens.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

using GameTest = GameFixture;

TEST_F(GameTest, InitFillsTheStartValuesAndPushesTheBootState) {
  EXPECT_EQ(game->RandomState(), 5000u);
  EXPECT_EQ(game->ControlScheme(), 1);
  EXPECT_EQ(game->FadePeriod(), 1);
  EXPECT_EQ(game->Chapter(), -1);
  EXPECT_TRUE(game->SavingEnabled());
  EXPECT_EQ(game->OverlaySide(), 1);
  EXPECT_STREQ(game->LevelFileName(0), "level00.bar");
  EXPECT_STREQ(game->LevelFileName(6), "level06.bar");
  EXPECT_EQ(game->HudMark(2), 65535);
  // Bank 19 is never wanted at start; 10, 18 and 21 are not in the list.
  for (int bank : {0, 9, 11, 17, 20, 22, 29, 37}) EXPECT_EQ(game->BankWanted(bank), 1) << bank;
  for (int bank : {10, 18, 19, 21, 30, 38}) EXPECT_EQ(game->BankWanted(bank), 0) << bank;
  EXPECT_EQ(game->BankBitmap(2), 0);
  EXPECT_EQ(game->BankBitmap(8), 6);
  EXPECT_EQ(game->BankBitmap(12), 7);
  EXPECT_EQ(game->BankBitmap(17), 0);
  EXPECT_EQ(game->BankBitmap(9), -1);
  EXPECT_NE(game->LowMemoryScreen(), nullptr);
  EXPECT_NE(game->MemoryFullScreen(), nullptr);
  ASSERT_NE(game->DepthBuffer(), nullptr);
  EXPECT_EQ(game->DepthWords(), (540u * 320u * 4u + 1024u) / 4u);
  ASSERT_NE(game->Context(), nullptr);
  EXPECT_EQ(game->Context()->viewSettings[0], 30);
  EXPECT_EQ(game->Context()->viewSettings[9], -400);
  EXPECT_EQ(game->Context()->timeScale, 930);
  EXPECT_EQ(game->Context()->animTimeStep, -1);
  EXPECT_EQ(game->TopScreenIndex(), 0);
  EXPECT_NE(dynamic_cast<CBootState*>(game->GetCurrentScreen()), nullptr);
}

// Every required part whose allocation fails makes the game fail to start
// (the low-memory screen and the context are not required).
TEST(GameCreate, EachAllocationFailureIsHandled) {
  int failures = 0;
  for (int n = 0; n < 40; ++n) {
    host::headless::Reset();
    GameAllocFailAfter(n);
    const int result = CreateGame();
    GameAllocFailAfter(-1);
    if (result != 0) ++failures;
    if (g_game != nullptr) {
      DestroyGame(g_game);
      GameFree(g_game);
      SetRunningGame(nullptr);
    }
  }
  EXPECT_GT(failures, 5);
}

TEST_F(GameTest, FrameBufferBindsTheSurfaceAndTheRenderer) {
  ASSERT_EQ(game->CreateFrameBuffer(), 1);
  EXPECT_EQ(game->Surface().pixels, game->FrameBuffer());
  EXPECT_EQ(game->Surface().width, 540);
  EXPECT_EQ(game->Renderer()->colorTarget, game->FrameBuffer());
}

TEST_F(GameTest, FrameBufferWithoutMemoryFails) {
  GameAllocFailAfter(0);
  EXPECT_EQ(game->CreateFrameBuffer(), 0);
  EXPECT_EQ(game->FrameBuffer(), nullptr);
}

TEST_F(GameTest, GameTimeStandsStillAcrossPauseAndResume) {
  host::Sleep(250);
  const uint32_t before = game->GameTime();
  game->Pause(0);
  EXPECT_EQ(game->Paused(), 1);
  EXPECT_EQ(game->PauseSeen(), 1u);
  host::Sleep(10000);
  game->Resume(0);
  EXPECT_EQ(game->Paused(), 0);
  EXPECT_EQ(game->GameTime(), before);
  host::Sleep(16);
  EXPECT_EQ(game->GameTime(), before + 16);
}

// The clock pauses once and resumes once.
TEST_F(GameTest, PauseAndResumeTable) {
  struct Case {
    const char* what;
    uint32_t startTick;
    const char* steps;  // P pause, R resume, digits: sleep that many ms
    uint32_t want;      // game time at the end; it was 250 at the start
  };
  const Case cases[] = {
      {"pause, resume", 1000, "P 10000 R", 250},
      {"double pause", 1000, "P 1000 P 1000 R", 250},
      {"double resume", 1000, "P 1000 R 100 R 100", 450},
      {"resume without pause", 1000, "R 100", 350},
      {"pause across the wrap", 0xFFFFFF00u, "P 512 R 16", 266},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::headless::Reset(c.startTick);
    InsideGame(*game).clockHeld = 0;
    InsideGame(*game).paused = 0;
    game->SetClockBase(static_cast<uint32_t>(c.startTick - 250));
    ASSERT_EQ(game->GameTime(), 250u);
    std::istringstream steps(c.steps);
    for (std::string step; steps >> step;) {
      if (step == "P") {
        game->Pause(0);
      } else if (step == "R") {
        game->Resume(0);
      } else {
        host::Sleep(static_cast<uint32_t>(std::stoul(step)));
      }
    }
    EXPECT_EQ(game->GameTime(), c.want);
    EXPECT_EQ(game->Paused(), 0);
  }
}

TEST_F(GameTest, GameTimeSurvivesTheTickCountWrapping) {
  host::headless::Reset(0xFFFFFF00u);
  game->SetClockBase(0xFFFFFF00u);
  host::Sleep(0x200);
  EXPECT_EQ(game->GameTime(), 0x200u);
}

TEST_F(GameTest, TickWhilePausedChangesNothing) {
  PushProbe("A");
  game->Pause(0);
  log.clear();
  const uint32_t frameTime = game->FrameTime();
  host::Sleep(100);
  game->Tick();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(game->TickCount(), 0u);
  EXPECT_EQ(game->FrameTime(), frameTime);
}

TEST_F(GameTest, TickUpdatesThenRendersTheTopScreen) {
  PushProbe("A");
  log.clear();
  host::Sleep(40);
  game->Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"update A", "render A"}));
  EXPECT_EQ(game->TickCount(), 1u);
  EXPECT_EQ(game->FrameTime(), game->GameTime());
}

TEST_F(GameTest, AScreenThatLeavesInUpdateIsNotRendered) {
  ProbeScreen* a = PushProbe("A");
  a->onUpdate = [&] { game->ReplaceScreen(new ProbeScreen("B", &log)); };
  log.clear();
  game->Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"update A", "exit A", "destroy A", "enter B"}));
}

TEST_F(GameTest, AScreenThatLeavesOnTouchIsNeitherUpdatedNorRendered) {
  ProbeScreen* a = PushProbe("A");
  a->onTouchDown = [&] { game->PushScreen(new ProbeScreen("B", &log)); };
  game->Tick();  // A shows
  log.clear();
  game->SetStylusDown(true);
  game->KeepStylusPoint({10, 10});
  game->Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"down A", "enter B"}));
}

TEST_F(GameTest, TouchPhasesReachTheTopScreenOncePerTouch) {
  PushProbe("A");
  game->Tick();  // A shows
  log.clear();
  game->SetStylusDown(true);
  game->KeepStylusPoint({10, 20});
  game->Tick();  // down
  game->Tick();  // held, not moved
  game->KeepStylusPoint({12, 20});
  game->Tick();  // moved
  game->SetStylusDown(false);
  game->Tick();  // up
  game->Tick();  // idle
  std::vector<std::string> touches;
  for (const auto& line : log)
    if (line.rfind("update", 0) != 0 && line.rfind("render", 0) != 0) touches.push_back(line);
  EXPECT_EQ(touches, (std::vector<std::string>{"down A", "move A", "up A"}));
}

// A press made before a screen was drawn does not answer it: in the tick
// that first draws a new top screen (pushed, put in place, or uncovered by a
// pop) its update sees no new press, while a key held on stays held; the
// next press does answer it.
TEST_F(GameTest, AScreenTakesNoPressUntilItHasBeenDrawn) {
  PushProbe("A");
  game->Tick();
  uint32_t seen = 0;
  uint32_t held = 0;
  auto watch = [&](ProbeScreen* s) {
    s->onUpdate = [&] {
      seen = game->Pressed() & ~KEY_TOUCH;
      held = game->Held() & ~KEY_TOUCH;
    };
  };
  const std::function<void()> changes[] = {
      [&] { watch(PushProbe("pushed")); },
      [&] {
        auto* put = new ProbeScreen("put", &log);
        watch(put);
        game->ReplaceScreen(put);
      },
      [&] {
        game->PushScreen(new ProbeScreen("over", &log));
        game->Tick();  // the screen above shows, then goes
        watch(static_cast<ProbeScreen*>(game->GetPreviousScreen()));
        game->PopScreen();
      },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    game->PressAction(KEY_RIGHT);  // held on across the change
    game->Tick();
    changes[i]();
    game->PressAction(KEY_5);  // before the new top was drawn
    game->Tick();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(held, KEY_RIGHT | KEY_5);
    game->ReleaseAction(KEY_5);
    game->PressAction(KEY_0);  // once it shows
    game->Tick();
    EXPECT_EQ(seen, KEY_0);
    game->ReleaseAction(KEY_RIGHT | KEY_0);
    game->Tick();
  }
}

// A touch belongs to the screen it went down on once that screen showed: a
// touch that went down before the top screen was drawn, or on the screen
// below it, gives it no move and no lift; the next touch does.
TEST_F(GameTest, ATouchFromBeforeTheScreenShowedGivesItNothing) {
  PushProbe("A");
  game->Tick();
  const auto touchTicks = [&](ProbeScreen* pushMidTouch) {
    game->SetStylusDown(true);
    game->KeepStylusPoint({10, 20});
    game->Tick();  // down
    if (pushMidTouch != nullptr) game->PushScreen(pushMidTouch);
    game->KeepStylusPoint({14, 20});
    game->Tick();  // moved
    game->SetStylusDown(false);
    game->Tick();  // up
  };
  const auto touches = [&] {
    std::vector<std::string> out;
    for (const auto& line : log)
      if (line.rfind("down ", 0) == 0 || line.rfind("move ", 0) == 0 || line.rfind("up ", 0) == 0)
        out.push_back(line);
    log.clear();
    return out;
  };
  PushProbe("B");
  touchTicks(nullptr);  // went down before B was drawn
  EXPECT_EQ(touches(), std::vector<std::string>{});
  touchTicks(new ProbeScreen("C", &log));  // went down on B, C came over it
  EXPECT_EQ(touches(), std::vector<std::string>{"down B"});
  touchTicks(nullptr);
  EXPECT_EQ(touches(), (std::vector<std::string>{"down C", "move C", "up C"}));
}

// The touches of a log that reached the probe screen Q, down and up.
std::vector<std::string> TouchesOfQ(const std::vector<std::string>& log) {
  std::vector<std::string> touches;
  for (const auto& line : log)
    if (line == "down Q" || line == "up Q") touches.push_back(line);
  return touches;
}
const std::vector<std::string> kQTouched = {"down Q", "up Q"};

// A screen that is read before it is answered (a question, a message
// screen, the results) takes no press and no touch begun before it has shown
// for its time (kReadBeforePressMs from its first drawn frame), nor the lift
// of a touch begun then; a press begun later answers it. A menu (no time)
// takes the press of the frame after its first.
TEST_F(GameTest, AScreenReadBeforeItIsAnsweredTakesNoPressUntilItHasShownItsTime) {
  struct Case {
    uint32_t wait;
    uint32_t pressAfterMs;  // after the tick that drew it first
    bool taken;
  };
  const Case cases[] = {
      {500, 62, false}, {500, 499, false}, {500, 500, true}, {500, 900, true}, {0, 62, true}};
  PushProbe("A");
  game->Tick();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wait << " " << c.pressAfterMs);
    ProbeScreen* q = PushProbe("Q");
    q->readBeforePressMs = c.wait;
    uint32_t seen = 0;
    q->onUpdate = [&] { seen |= game->Pressed() & ~KEY_TOUCH; };
    game->Tick();  // its first drawn frame
    host::Sleep(c.pressAfterMs);
    game->PressAction(KEY_5);
    game->SetStylusDown(true);
    game->KeepStylusPoint({10, 20});
    log.clear();
    game->Tick();
    game->ReleaseAction(KEY_5);
    host::Sleep(1000);  // lifted once it could be read
    game->SetStylusDown(false);
    game->Tick();
    EXPECT_EQ(seen, c.taken ? KEY_5 : 0u);
    EXPECT_EQ(TouchesOfQ(log), c.taken ? kQTouched : std::vector<std::string>{});
    game->PopScreen();
    game->Tick();
  }
}

// Back from the background (the Pause key, the window left), the screen
// shown counts as unseen: the click that brought the game back, which may
// reach the window a moment after its return, answers nothing, and a screen
// read before it is answered shows its time again from its first frame
// drawn after the return. Each case: the screen's time, when the touch goes
// down (ms after the first tick after the return; -1 before that tick), and
// whether the screen takes it.
TEST_F(GameTest, AScreenCountsAsUnseenWhenTheGameComesBackFromTheBackground) {
  // Shows Q (read for `wait` ms) long before the game leaves and comes back,
  // then touches it `downAfterMs` after the first frame after the return:
  // the touches Q took.
  const auto touchAfterReturn = [&](uint32_t wait, int32_t downAfterMs) {
    PushProbe("Q")->readBeforePressMs = wait;
    game->Tick();
    host::Sleep(2000);
    game->Tick();
    game->Pause(0);
    host::Sleep(3000);
    game->Resume(0);
    if (downAfterMs >= 0) {
      game->Tick();
      host::Sleep(static_cast<uint32_t>(downAfterMs));
    }
    game->SetStylusDown(true);
    game->KeepStylusPoint({10, 20});
    log.clear();
    game->Tick();
    host::Sleep(200);
    game->SetStylusDown(false);
    game->Tick();
    game->PopScreen();
    game->Tick();
    return TouchesOfQ(log);
  };
  PushProbe("A");
  game->Tick();
  const std::vector<std::string> none;
  EXPECT_EQ(touchAfterReturn(500, -1), none);
  EXPECT_EQ(touchAfterReturn(500, 400), none);
  EXPECT_EQ(touchAfterReturn(500, 500), kQTouched);
  EXPECT_EQ(touchAfterReturn(0, -1), none);
  EXPECT_EQ(touchAfterReturn(0, 62), kQTouched);
}

TEST_F(GameTest, PauseOverGameplayAsksForThePauseMenuUnlessACutSceneRuns) {
  PushProbe("play", SCREEN_GAMEPLAY);
  game->Pause(1);
  EXPECT_EQ(game->Paused(), 0);  // keepRunning
  EXPECT_TRUE(game->PauseRequested());
  EXPECT_EQ(game->InputBlock(), 3);
  game->ClearPauseRequest();
  game->Resume(0);
  Inside(*game->World()).cutScene = 1;
  game->Pause(0);
  EXPECT_FALSE(game->PauseRequested());
}

// The pause menu (bit 0) and a running sequence (bit 1) keep their time out
// of the play time.
TEST_F(GameTest, UpdateMenuTimingLeavesMenuTimeOutOfPlayTime) {
  for (uint32_t bits : {1u, 2u, 3u}) {
    InsideGame(*game).playTime = 0;
    InsideGame(*game).menuStamp = 0;
    host::Sleep(1000);
    InsideGame(*game).playSegmentStart = static_cast<int32_t>(game->GameTime());
    host::Sleep(300);
    InsideGame(*game).inGameMenu |= bits;
    EXPECT_EQ(game->UpdateMenuTiming(), game->GameTime()) << bits;
    EXPECT_EQ(InsideGame(*game).playTime, 300u) << bits;
    host::Sleep(5000);
    InsideGame(*game).inGameMenu &= ~bits;
    EXPECT_EQ(game->UpdateMenuTiming(), 0u) << bits;
    EXPECT_EQ(static_cast<uint32_t>(InsideGame(*game).playSegmentStart), game->GameTime()) << bits;
    EXPECT_EQ(game->FrameTime(), game->GameTime()) << bits;
    EXPECT_EQ(InsideGame(*game).playTime, 300u) << bits;
  }
}

struct FadeCase {
  int mode, level, period, next;
  int ticks;
  int wantMode, wantLevel;
};

TEST_F(GameTest, FadeCounter) {
  const FadeCase cases[] = {
      {2, -16, 1, 5, 16, 2, 0},                            // fade in reaches 0 after 16 ticks ...
      {2, -16, 1, 5, 17, 5, 0},                            // ... and switches on the 17th
      {2, -16, 2, 0, 32, 2, 0},                            // a period of 2 steps every other tick
      {2, -16, 2, 0, 34, 0, 0}, {1, 0, 1, 3, 16, 1, -16},  // fade out reaches -16 ...
      {1, 0, 1, 3, 17, 3, -16},                            // ... and clamps there as it switches
      {0, -7, 1, 9, 50, 0, -7},                            // mode 0 only counts
  };
  for (const FadeCase& c : cases) {
    game->StartFade(c.mode, c.level, c.period, c.next);
    for (int i = 0; i < c.ticks; ++i) game->UpdateFade();
    EXPECT_EQ(game->CurrentFade(), c.wantMode) << c.mode << " " << c.period << " " << c.ticks;
    EXPECT_EQ(game->FadeLevel(), c.wantLevel) << c.mode << " " << c.period << " " << c.ticks;
  }
}

TEST_F(GameTest, LevelNumbers) {
  const int cases[][3] = {{1, 0, 0}, {2, 1, 3}, {7, 0, 12}, {0, 1, 1}, {-1, 1, 1}, {6, 1, 11}};
  for (const auto& c : cases) EXPECT_EQ(game->GetLevelNumber(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

TEST_F(GameTest, StartLevelCountsChestsForTheHealthBonus) {
  game->Profile()->difficulty = 1;
  // (1, 1) of difficulty 1: index (7 + 1) x 2 + 1 = 17; (6, 2): (7 + 6) x 2 + 2 = 28.
  game->Profile()->levelBits[17] = 0x07;
  game->Profile()->levelBits[28] = 0x11;
  game->Profile()->levelBits[3] = 0xFF;  // difficulty 0: not counted
  game->Profile()->levelCounter = 9;
  EXPECT_EQ(game->StartLevel(2, 0), 1);
  EXPECT_EQ(game->Chapter(), 2);
  EXPECT_EQ(game->Level(), 0);
  EXPECT_EQ(game->ChestRemainder(), 5 % 3);
  EXPECT_EQ(game->Profile()->bonusHealth, 40);
  EXPECT_EQ(game->Profile()->bonusSteps, 6);
  EXPECT_EQ(game->Profile()->levelCounter, 0);
  EXPECT_EQ(Inside(*game->World()).mode, 0);
}

TEST_F(GameTest, StartLevelOnTheHardestDifficultyStaysInsideTheChestTable) {
  game->Profile()->difficulty = 2;
  game->Profile()->levelBits[41] = 0xFF;  // (2 x 7 + 6) x 2 + 1
  EXPECT_EQ(game->StartLevel(1, 0), 1);
  EXPECT_EQ(game->Profile()->bonusHealth, 2 * 20);
  EXPECT_EQ(game->ChestRemainder(), 2);
}

TEST_F(GameTest, PrepareLevelSetsRidingHudAndLevelBanks) {
  struct Case {
    int chapter, level;
    int riding, controls, bank;
  };
  const int off = kCompanionControlsOff;
  const int riding = kCompanionControlsRiding;
  const Case cases[] = {{1, 0, 0, off, 30},    {3, 1, 1, riding, 32}, {4, 0, 0, off, 34}, {4, 1, 0, off, 35},
                        {5, 0, 1, riding, 35}, {5, 1, 1, riding, 36}, {6, 1, 0, off, 36}};
  for (const Case& c : cases) {
    for (int bank = 30; bank <= 36; ++bank) game->WantBank(bank, 0);
    game->SetLevelFlag(1);
    game->SetChapter(c.chapter);
    game->SetLevel(c.level);
    EXPECT_EQ(game->PrepareLevel(0, 0), 1);
    EXPECT_EQ(Inside(*game->World()).riding, c.riding) << c.chapter << "," << c.level;
    EXPECT_EQ(game->CompanionControls(), c.controls);
    EXPECT_EQ(game->StatusPanel(), kPanelHero);
    EXPECT_EQ(game->CompanionPanelOffset(), -50);
    EXPECT_EQ(game->LevelFlag(), 0);
    for (int bank = 30; bank <= 36; ++bank)
      EXPECT_EQ(game->BankWanted(bank), bank == c.bank ? 1 : 0)
          << c.chapter << "," << c.level << " bank " << bank;
  }
  // A chapter beyond the table flags nothing; continuing keeps the flag.
  for (int bank = 30; bank <= 36; ++bank) game->WantBank(bank, 0);
  game->SetChapter(8);
  game->SetLevelFlag(1);
  game->PrepareLevel(0, 1);
  EXPECT_EQ(game->LevelFlag(), 1);
  for (int bank = 30; bank <= 36; ++bank) EXPECT_EQ(game->BankWanted(bank), 0);
}

TEST_F(GameTest, RestartsSetTheWorldMode) {
  game->RestartLevel();
  EXPECT_EQ(Inside(*game->World()).mode, 0);
  EXPECT_EQ(Inside(*game->World()).restartFlag, 1);
  game->RestartFromCheckpoint(1);
  EXPECT_EQ(Inside(*game->World()).mode, 1);
}

// A pause asked for from the background (the Pause key, the window left)
// waits for the fade, but not for a message shown: the player who comes
// back finds the pause menu over it, as the pause sign opens it, and the
// message stays under it.
TEST_F(GameTest, PauseMenuWaitsForTheFadeButNotForAMessage) {
  PushProbe("play", SCREEN_GAMEPLAY);
  game->RequestPauseMenu();
  game->StartFade(2, -16, 1, 0);
  EXPECT_EQ(game->GameplayFrame(1), 0);
  EXPECT_TRUE(game->PauseRequested());
  EXPECT_EQ(game->TopScreenIndex(), 1);
  InsideGame(*game).fadeMode = 0;
  Inside(*game->World()).messageState = 1;
  host::Sleep(7);
  EXPECT_EQ(game->GameplayFrame(1), 0);
  EXPECT_FALSE(game->PauseRequested());
  EXPECT_NE(dynamic_cast<CPauseMenu*>(game->GetCurrentScreen()), nullptr);
  EXPECT_EQ(game->PauseMenuTime(), static_cast<uint64_t>(game->GameTime()) * 1000);
  EXPECT_EQ(game->InGameMenu() & 1, 1u);
  EXPECT_EQ(Inside(*game->World()).messageState, 1);
}

// The pause sign tapped over a message shown opens the pause menu at once;
// the message stays, to be read after it.
TEST_F(GameTest, ThePauseKeyOverAMessageOpensThePauseMenu) {
  PushProbe("play", SCREEN_GAMEPLAY);
  game->SetDefaultKeyBindings();
  Inside(*game->World()).messageState = 1;
  InsideGame(*game).newPresses = KEY_SOFT_LEFT;
  game->UpdateInput();
  EXPECT_EQ(game->GameplayFrame(1), 0);
  EXPECT_NE(dynamic_cast<CPauseMenu*>(game->GetCurrentScreen()), nullptr);
  EXPECT_EQ(game->InGameMenu() & 1, 1u);
  EXPECT_EQ(Inside(*game->World()).messageState, 1);
}

// The pause key pressed while play fades in (the first 16 frames of a
// level's play) is kept as a pause asked for: the menu opens on the first
// frame after the fade, once. Pressed while the level ends, in a scene or
// while the play fades out, it asks for nothing (the next level, or the
// play after the scene, is not paused by it).
TEST_F(GameTest, ThePauseKeyPressedWhilePlayFadesInPausesOnceTheFadeIsOver) {
  PushProbe("play", SCREEN_GAMEPLAY);
  game->SetDefaultKeyBindings();
  // A tap: pressed and lifted within the frame (the lift is carried to the
  // next).
  const auto frame = [&](uint32_t keys) {
    InsideGame(*game).newPresses |= keys;
    InsideGame(*game).newReleases |= keys;
    game->UpdateInput();
    return game->GameplayFrame(1);
  };
  game->StartFade(CWorldGame::kFadeIn, -16, 1, CWorldGame::kFadeNone);
  frame(KEY_SOFT_LEFT);
  EXPECT_TRUE(game->PauseRequested());
  int frames = 1;
  while (game->TopScreenIndex() == 1 && frames < 40) {
    frame(0);
    ++frames;
  }
  // One step a frame from -16: the fade is over on the 17th frame, and the
  // menu opens on the next.
  EXPECT_EQ(frames, 18);
  EXPECT_NE(dynamic_cast<CPauseMenu*>(game->GetCurrentScreen()), nullptr);
  EXPECT_FALSE(game->PauseRequested());

  // Each press reaches the play: the first row, where play goes on, shows
  // the press kept.
  struct Case {
    const char* what;
    int fade;
    int32_t levelEnd;
    uint32_t cutScene;
    uint32_t kept;
  };
  const Case cases[] = {
      {"play goes on", CWorldGame::kFadeIn, 0, 0, 1},
      {"the level ends", CWorldGame::kFadeIn, 1, 0, 0},
      {"a scene runs", CWorldGame::kFadeIn, 0, 1, 0},
      {"the play fades out", CWorldGame::kFadeOut, 0, 0, 0},
  };
  game->PopScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(game->TopScreenIndex(), 1);
    Inside(*game->World()).levelEnd = c.levelEnd;
    Inside(*game->World()).cutScene = c.cutScene;
    game->StartFade(c.fade, -16, 1, CWorldGame::kFadeNone);
    frame(KEY_SOFT_LEFT);
    EXPECT_EQ(game->PauseRequested() ? 1u : 0u, c.kept);
    EXPECT_EQ(game->TopScreenIndex(), 1);
    game->ClearPauseRequest();
    Inside(*game->World()).levelEnd = 0;
    Inside(*game->World()).cutScene = 0;
    InsideGame(*game).fadeMode = CWorldGame::kFadeNone;
    frame(0);
    EXPECT_EQ(game->TopScreenIndex(), 1);  // nothing was kept
  }
}

TEST_F(GameTest, GameplayFrameWithoutUpdateOpensNoMenu) {
  PushProbe("play", SCREEN_GAMEPLAY);
  game->RequestPauseMenu();
  game->GameplayFrame(0);
  EXPECT_EQ(game->TopScreenIndex(), 1);
  EXPECT_TRUE(game->PauseRequested());
  EXPECT_EQ(game->FadeTick(), 0);  // period 1: counted and restarted
}

TEST_F(GameTest, SetLanguageFlagsTheTextBanks) {
  for (int bank = 0; bank < 10; ++bank) game->WantBank(bank, 0);
  EXPECT_EQ(game->SetLanguage(3), 1);
  for (int bank : {0, 1, 5, 6, 7, 8, 9}) EXPECT_EQ(game->BankWanted(bank), 1);
  for (int bank : {2, 3, 4}) EXPECT_EQ(game->BankWanted(bank), 0);
  EXPECT_EQ(game->StringTable()->language, 3);
}

TEST_F(GameTest, DefaultTextsFailWithoutTheirPack) {
  TestDataFolder folder;  // empty: no "UK.bar"
  EXPECT_EQ(game->LoadDefaultTexts(), -1);
  EXPECT_EQ(game->StringTable()->language, 0);
  for (int bank : {0, 1, 13, 14}) EXPECT_NE(game->StringTable()->wanted[bank], 0u) << bank;
}

TEST_F(GameTest, DestroyJoinsTheSoundThread) {
  ASSERT_NE(game->SoundManager()->StartThread(), 0u);
  EXPECT_NE(g_soundThreadId.load(), 0u);
  DestroyGame(game);
  EXPECT_EQ(g_soundThreadId.load(), 0u);
  EXPECT_EQ(game->SoundManager(), nullptr);
  EXPECT_EQ(game->TopScreenIndex(), -1);
  GameFree(game);
  SetRunningGame(nullptr);
}

// The layers below read what the game hands them when it makes its parts,
// and nothing once it has let them go.
TEST_F(GameTest, TheGameHandsItsPartsDownAndTakesThemBack) {
  EXPECT_EQ(CurrentCoreRun(), static_cast<CCoreRun*>(game));
  EXPECT_EQ(CurrentRenderRun(), static_cast<CRenderRun*>(game->Context()));
  EXPECT_EQ(CurrentRenderScene(), static_cast<CRenderScene*>(game->World()));
  DestroyGame(game);
  EXPECT_EQ(CurrentRenderRun(), nullptr);
  EXPECT_EQ(CurrentRenderScene(), nullptr);
  GameFree(game);
  SetRunningGame(nullptr);
  EXPECT_EQ(CurrentCoreRun(), nullptr);
}

TEST(GameDataPath, FolderAndName) {
  std::snprintf(g_dataFolder, sizeof g_dataFolder, "%s", "/phone/Karvessa/");
  char path[256];
  EXPECT_STREQ(MakeDataPath(path, "data.sav"), "/phone/Karvessa/data.sav");
  g_dataFolder[0] = 0;
  EXPECT_STREQ(MakeDataPath(path, "sounds.bar"), "sounds.bar");
  std::string longName(300, 'x');
  EXPECT_STREQ(MakeDataPath(path, longName.c_str()), "");
}

}  // namespace
