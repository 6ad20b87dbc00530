// The loading screen's stages and hand-over to play, and the pause menu over
// play.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/profile.h"
#include "host/headless.h"
#include "sound/sound_manager.h"
#include "tests/support/game_test_access.h"
#include "tests/support/level_files.h"
#include "tests/support/pipe_watch.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "tools/levels_writer.h"
#include "tools/library_writer.h"
#include "tools/synthetic_level.h"
#include "ui/gameplay_screen.h"
#include "ui/menus/help_menu.h"
#include "ui/menus/language_menu.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/options_menu.h"
#include "ui/menus/pause_menu.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/saving_screen.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

class LoadingPauseTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // Chapters 1 to 3, two playable levels each; level l's start record is
    // l * 10 + 1 .. 4.
    tools::ChapterTable table;
    tools::ChapterLevel level;
    level.lists[0] = {0, 2};
    level.data = SyntheticLevelEntry(tools::MakeSyntheticLevel());
    table.levels = {level, level};
    table.values = tools::DefaultChapterValues(2);
    const tools::Bytes chapter = tools::BuildSyntheticChapter(table);
    folder.Write("levels.bar", tools::BuildLevelsBar({chapter, chapter, chapter}));
    WriteLevelLibraries(folder);
    BootWorldLibraries(game->World());
  }
  CMainMenu* MenuAtBottom() {
    ClearStack();
    return Push(new CMainMenu);
  }
  // Play of chapter 2, level 0 under a main menu, with the pause menu open.
  CPauseMenu* PauseOverPlay() {
    MenuAtBottom();
    game->SetChapter(2);
    Push(new CGameplayScreen(1));
    InsideGame(*game).inGameMenu |= 1;
    auto* pause = Push(new CPauseMenu);
    game->Tick();  // opening -> active
    return pause;
  }
};

TEST_F(LoadingPauseTest, LoadingRunsItsStagesWaitsForAttackThenPlays) {
  MenuAtBottom();
  game->SetChapter(2);
  game->SetLevel(1);
  game->Profile()->unsaved = 0;
  auto* loading = Push(new CLoadingScreen(1, 0, 0));
  EXPECT_EQ(loading->descriptionText, 1112 + 5);
  // 17 updates stopping the sounds, 17 counting, then silence is found.
  Ticks(34);
  EXPECT_EQ(loading->started, 0);
  EXPECT_EQ(loading->waitState, 2);
  game->Tick();  // started, and stage 0 in the same update
  EXPECT_EQ(loading->started, 1);
  EXPECT_EQ(game->Context()->loadStage, 1);
  Inside(*game->World()).hurtFlash = 7;
  Inside(*game->World()).musicAllowed = 0;
  Inside(*game->World()).deathTime = 99;
  Inside(*game->World()).cameraMode = 3;
  Inside(*game->World()).cameraParams = CameraParameters{};
  Ticks(11);
  EXPECT_EQ(game->Context()->loadStage, 12);
  // The first data step put the camera to its level defaults; the gameplay
  // camera's first update has taken the framing into the context.
  EXPECT_EQ(Inside(*game->World()).cameraMode, 0);
  EXPECT_EQ(Inside(*game->World()).cameraParams.framingApply, 0);
  EXPECT_EQ(game->Context()->viewSettings[3], 2000);  // the back distance's base
  EXPECT_EQ(Inside(*game->World()).cameraParams.finisherApply, 1);
  EXPECT_EQ(game->LevelStart(0), 11);  // the level's start record
  EXPECT_EQ(game->LevelStart(3), 14);
  Press(GAME_ACTION_ATTACK);  // pressed during the last stage's update: play at once
  game->Tick();
  auto* play = dynamic_cast<CGameplayScreen*>(Top());
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->mode, 1);
  EXPECT_EQ(game->Context()->loadStage, kLastLoadStage + 1);
  EXPECT_EQ(Inside(*game->World()).postMenuCountdown, -1);
  EXPECT_EQ(Inside(*game->World()).hurtFlash, -1);
  EXPECT_EQ(Inside(*game->World()).musicAllowed, 1);
  EXPECT_EQ(Inside(*game->World()).deathTime, 0u);
}

TEST_F(LoadingPauseTest, TheBarStaysFiveFramesAtFullThenTheScreenWaitsForAttack) {
  MenuAtBottom();
  game->SetChapter(3);
  game->Profile()->unsaved = 0;
  auto* loading = Push(new CLoadingScreen(0, 0, 0));
  Ticks(13);
  EXPECT_EQ(loading->framesAtFull, 1);  // counted by the render at full
  Ticks(20);
  EXPECT_EQ(loading->framesAtFull, 5);
  EXPECT_GT(loading->scroll, 0);
  EXPECT_EQ(Top(), loading);
  Tap(GAME_ACTION_ATTACK);
  EXPECT_NE(dynamic_cast<CGameplayScreen*>(Top()), nullptr);
}

// The play timer counts play only: the wait at the loading screen's prompt
// is not part of the level's time.
TEST_F(LoadingPauseTest, TheWaitAtThePromptIsNoPlayTime) {
  MenuAtBottom();
  game->SetChapter(3);
  game->Profile()->unsaved = 0;
  InsideGame(*game).playSegmentStart = 0;
  auto* loading = Push(new CLoadingScreen(0, 0, 0));
  Ticks(20);
  ASSERT_EQ(Top(), loading);
  host::headless::Advance(5000);  // the player reads the description
  Tap(GAME_ACTION_ATTACK);
  ASSERT_NE(dynamic_cast<CGameplayScreen*>(Top()), nullptr);
  host::headless::Advance(1000);
  game->UpdateMenuTiming();
  const uint32_t played = InsideGame(*game).playTime +
                          (game->PlayClockStamp() == 0
                               ? game->GameTime() - static_cast<uint32_t>(InsideGame(*game).playSegmentStart)
                               : 0);
  EXPECT_EQ(played, 1000u);
}

TEST_F(LoadingPauseTest, TheFirstLevelWritesACheckpointFirst) {
  MenuAtBottom();
  game->SetChapter(1);
  game->SetLevel(0);
  auto* loading = Push(new CLoadingScreen(0, 0, 0));
  game->Tick();
  ASSERT_NE(dynamic_cast<CSavingScreen*>(Top()), nullptr);
  EXPECT_EQ(game->Context()->loadStage, 0);
  game->Tick();
  EXPECT_TRUE(folder.Exists("data.sav"));
  EXPECT_EQ(Top(), loading);
  game->Tick();
  EXPECT_EQ(game->Context()->loadStage, 1);
}

TEST_F(LoadingPauseTest, AFailingStageNeverHandsOverToPlay) {
  CMainMenu* menu = MenuAtBottom();
  game->SetChapter(2);
  game->SetLevel(2);  // the chapter has levels 0 and 1 only: the first data step fails
  game->Profile()->unsaved = 0;
  auto* loading = Push(new CLoadingScreen(0, 0, 0));
  // The sounds stop, then stage 0 reads the chapter's table.
  for (int t = 0; t < 100 && game->Context()->loadStage == 0 && Top() == loading; ++t) game->Tick();
  ASSERT_EQ(game->Context()->loadStage, 1);
  EXPECT_EQ(Top(), loading);
  Press(GAME_ACTION_ATTACK);
  game->Tick();  // the failing stage
  EXPECT_EQ(Top(), menu);
  EXPECT_EQ(game->Context()->loadStage, 0);
}

// A level whose texture is damaged in "textureslib.bar" goes back to the main
// menu, and the console says which level, what its set-up was reading and
// from which file.
TEST_F(LoadingPauseTest, ADamagedTextureIsNamedOnTheConsole) {
  tools::TextureRecord damaged = tools::SyntheticTexture();
  damaged.width = 7;  // no texture is 7 texels wide
  // Chapter 2's own texture is 81.
  folder.Write("textureslib.bar",
               tools::BuildTextureLibrary({{1, tools::SyntheticTexture()}, {81, damaged}}));
  BootWorldLibraries(game->World());
  CMainMenu* menu = MenuAtBottom();
  game->SetChapter(2);
  game->SetLevel(0);
  game->Profile()->unsaved = 0;
  Push(new CLoadingScreen(0, 0, 0));
  ::testing::internal::CaptureStderr();
  for (int t = 0; t < 200 && Top() != menu; ++t) game->Tick();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Top(), menu);
  const std::string expected =
      "chapter 2, level 1 could not be loaded: reading the level's textures from \"" +
      folder.Path("textureslib.bar") + "\" failed (stage 9, result -22)";
  EXPECT_NE(said.find(expected), std::string::npos) << said;
}

// "levels.bar" put aside for a pipe or a folder during play: the next level's
// set-up never waits on it, goes back to the main menu and names the file.
TEST_F(LoadingPauseTest, ALevelsFileThatIsNoFileGoesBackToTheMenu) {
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "pipe" : "folder");
    const std::string levels = folder.Path("levels.bar");
    std::filesystem::remove_all(levels);
    if (pipe) {
      ASSERT_EQ(::mkfifo(levels.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(levels);
    }
    CMainMenu* menu = MenuAtBottom();
    game->SetChapter(2);
    game->SetLevel(0);
    game->Profile()->unsaved = 0;
    Push(new CLoadingScreen(0, 0, 0));
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(EndsWithoutWaitingOn(levels, [&] {
      for (int t = 0; t < 200 && Top() != menu; ++t) game->Tick();
    })) << "waited on the pipe";
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Top(), menu);
    EXPECT_NE(said.find("chapter 2, level 1 could not be loaded: reading the chapter's table from \"" +
                        levels + "\" failed"),
              std::string::npos)
        << said;
  }
}

TEST_F(LoadingPauseTest, TheSoundItemTogglesAtOnce) {
  CPauseMenu* pause = PauseOverPlay();
  CSoundManager* sound = game->SoundManager();
  sound->soundOn = 1;
  sound->volume = 200;
  for (int i = 0; i < 3; ++i) Tap(GAME_ACTION_MENU_DOWN);
  ASSERT_EQ(pause->items[pause->focus].id, TEXT_SOUND);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_EQ(sound->soundOn, 0);
  EXPECT_EQ(sound->volume.load(), 0);
  EXPECT_EQ(pause->phase, FADE_ACTIVE);  // no flash
  EXPECT_EQ(game->Profile()->sound, 0);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_EQ(sound->soundOn, 1);
  EXPECT_EQ(sound->volume.load(), 200);
}

TEST_F(LoadingPauseTest, BackToMenuPopsDownToTheMainMenu) {
  CPauseMenu* pause = PauseOverPlay();
  CMainMenu* menu = static_cast<CMainMenu*>(game->ScreenAt(0));
  for (int i = 0; i < 4; ++i) Tap(GAME_ACTION_MENU_DOWN);
  ASSERT_EQ(pause->items[pause->focus].id, TEXT_BACK_TO_MENU);
  // Six items in five rows: away from the first item the up arrow's zone is
  // there, and the window has not moved.
  const TouchZone* up = pause->FindZone(ZONE_ARROW_UP);
  EXPECT_EQ(up->x1 - up->x0 + 1, 80);
  EXPECT_EQ(game->Context()->menuFirstRow, 0);
  Tap(GAME_ACTION_MENU_SELECT);
  Ticks(9);
  auto* dialog = dynamic_cast<CBackToMenuDialog*>(Top());
  ASSERT_NE(dialog, nullptr);
  Touch(dialog, TEXT_YES);
  Ticks(17);
  ASSERT_NE(dynamic_cast<CSavingScreen*>(Top()), nullptr);
  game->Tick();
  EXPECT_EQ(Top(), menu);
  EXPECT_EQ(game->TopScreenIndex(), 0);
}

TEST_F(LoadingPauseTest, BackAndResumeBothLeaveTheMenuAndCountPlayTimeAgain) {
  for (bool viaResume : {false, true}) {
    CPauseMenu* pause = PauseOverPlay();
    CScreen* play = game->GetPreviousScreen();
    game->KeepPauseMenuTime(0);
    if (viaResume) {
      Tap(GAME_ACTION_MENU_SELECT);
      EXPECT_EQ(pause->phase, FADE_CONFIRMING);
      Ticks(9);
    } else {
      Tap(GAME_ACTION_MENU_BACK);
    }
    EXPECT_EQ(Top(), play) << viaResume;
    EXPECT_EQ(game->InGameMenu(), 0u) << viaResume;
    EXPECT_EQ(Inside(*game->World()).postMenuCountdown, 5) << viaResume;
  }
}

TEST_F(LoadingPauseTest, HelpFromPauseLeavesTheMusicAloneFromThenOn) {
  LoadSounds();
  CSoundManager* sound = game->SoundManager();
  auto musicAsked = [&] { return sound->Channel(SND_MENU_MUSIC)->requested.load() == SOUND_PLAY; };
  // Before the pause menu has opened it, the help menu starts the menu music.
  game->NoteHelpFromPause(false);
  ClearStack();
  PushProbe("below");
  Push(new CHelpMenu);
  Ticks(2);
  EXPECT_TRUE(musicAsked());

  CPauseMenu* pause = PauseOverPlay();
  Tap(GAME_ACTION_MENU_DOWN);
  Tap(GAME_ACTION_MENU_DOWN);
  ASSERT_EQ(pause->items[pause->focus].id, TEXT_PAUSE_HELP);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_TRUE(game->HelpFromPause());
  Ticks(9);
  auto* help = dynamic_cast<CHelpMenu*>(Top());
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(game->Context()->menuVisibleRows, 2);
  // Both rows fit and touch each other.
  const TouchZone* a = help->FindZone(TEXT_HELP_CONTROLS);
  const TouchZone* b = help->FindZone(TEXT_HELP_GAME);
  EXPECT_EQ(b->y0 - a->y0, kTestRowHeight);
  game->Tick();
  EXPECT_FALSE(musicAsked());
  Tap(GAME_ACTION_MENU_BACK);
  EXPECT_EQ(Top(), pause);
  // The flag stays: a help menu opened later elsewhere leaves the music alone too.
  ClearStack();
  PushProbe("below");
  Push(new CHelpMenu);
  Ticks(2);
  EXPECT_FALSE(musicAsked());
  game->NoteHelpFromPause(false);
}

// Opening the pause menu stops every sound and pauses every device at once;
// its first update restarts the devices (so that its own sounds play), and
// leaving it asks every sound to resume.
TEST_F(LoadingPauseTest, TheMenuStopsPausesAndRestartsTheDevices) {
  LoadSounds();
  CSoundManager* sound = game->SoundManager();
  constexpr SoundId kMusic = 3;
  MenuAtBottom();
  game->SetChapter(2);
  CScreen* play = Push(new CGameplayScreen(1));
  sound->Play(kMusic);
  sound->ApplyRequests();
  ASSERT_TRUE(sound->IsPlaying(kMusic));
  host::headless::ClearLogs();
  // The pause, restart and reset calls of a sound's device since the logs were cleared.
  auto deviceCalls = [&](SoundId id) {
    std::vector<host::headless::WaveCall::Kind> kinds;
    for (const auto& call : host::headless::WaveCallsOf(sound->Channel(id)->device))
      if (call.kind == host::headless::WaveCall::Reset || call.kind == host::headless::WaveCall::Pause ||
          call.kind == host::headless::WaveCall::Restart)
        kinds.push_back(call.kind);
    return kinds;
  };
  using K = host::headless::WaveCall;
  InsideGame(*game).inGameMenu |= 1;
  auto* pause = new CPauseMenu;
  Push(pause);
  EXPECT_TRUE(pause->DevicesPaused());
  EXPECT_TRUE(sound->IsSilent());
  EXPECT_FALSE(sound->IsPlaying(kMusic));
  for (SoundId id : {kMusic, SoundId{SFX_MENU_SELECT}, SoundId{0}})
    EXPECT_EQ(deviceCalls(id), (std::vector<K::Kind>{K::Reset, K::Pause})) << id;
  game->Tick();
  EXPECT_FALSE(pause->DevicesPaused());
  for (SoundId id : {kMusic, SoundId{SFX_MENU_SELECT}, SoundId{0}})
    EXPECT_EQ(deviceCalls(id), (std::vector<K::Kind>{K::Reset, K::Pause, K::Restart})) << id;
  game->Tick();
  EXPECT_EQ(deviceCalls(kMusic).size(), 3u);  // restarted once only
  Tap(GAME_ACTION_MENU_BACK);
  EXPECT_EQ(Top(), play);
  EXPECT_EQ(sound->Channel(kMusic)->requested.load(), SOUND_RESUME);
  EXPECT_EQ(sound->Channel(SFX_MENU_SELECT)->requested.load(), SOUND_RESUME);
}

TEST_F(LoadingPauseTest, LanguageFromTheOptionsSavesOnlyANewChoiceAndCloses) {
  ClearStack();
  Push(new COptionsMenu);
  game->Profile()->language = 0;
  game->SetControlScheme(2);  // three rows
  auto* menu = Push(new CLanguageMenu(0));
  EXPECT_EQ(menu->fromOptions, 1);
  game->Tick();
  // The same language: nothing is saved, the menu still closes.
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_FALSE(folder.Exists("data.sav"));
  EXPECT_EQ(Top(), game->ScreenAt(0));
  menu = Push(new CLanguageMenu(0));
  game->Tick();
  for (int i = 0; i < 3; ++i) Tap(GAME_ACTION_MENU_DOWN);
  EXPECT_EQ(menu->focus, 3);
  EXPECT_EQ(menu->windowFirst, 1);  // the list scrolled by one
  // A tap on the top row chooses the language drawn there.
  Touch(menu, 1);
  EXPECT_EQ(game->Profile()->language, 1);
  EXPECT_TRUE(folder.Exists("data.sav"));
  EXPECT_EQ(menu->phase, kLanguagePhaseClose);
  game->Tick();  // the next render closes it
  EXPECT_EQ(Top(), game->ScreenAt(0));
}

}  // namespace
