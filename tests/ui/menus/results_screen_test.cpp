// The level results: the score and the time text, the best score kept only
// when beaten with the file written in every case, the reveal, and what
// follows: the next level, the credits or the game-complete screen, or the
// main menu under the game.
#include "ui/menus/results_screen.h"

#include <gtest/gtest.h>

#include "core/profile.h"
#include "core/save_data.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/credits.h"
#include "ui/menus/difficulty_menu.h"
#include "ui/menus/level_order.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/video_state.h"
#include "world/world.h"

namespace {

class ResultsScreenTest : public MenuFixture {
 protected:
  // Ends chapter `c`, level `l` with play going on at the next position.
  CResultsScreen* Finish(int32_t c, int32_t l, int32_t nextChapter, int32_t nextLevel) {
    ClearStack();
    mainMenu = Push(new CMainMenu);
    PushProbe("play", SCREEN_GAMEPLAY);
    game->SetChapter(c);
    game->SetLevel(l);
    Inside(*game->World()).nextChapter = nextChapter;
    Inside(*game->World()).nextLevel = nextLevel;
    auto* screen = new CResultsScreen;
    game->ReplaceScreen(screen);
    return screen;
  }
  CMainMenu* mainMenu = nullptr;
};

TEST_F(ResultsScreenTest, ScoreByDifficultyCountsAndTime) {
  struct Case {
    int32_t d, items, kills;
    uint32_t ms;
    int32_t score;
  };
  const Case cases[] = {
      {0, 10, 3, 170000, 1000},  // 200 + 13 x 50 + 150
      {0, 0, 0, 179999, 350},   {0, 0, 0, 180000, 300}, {0, 0, 0, 299999, 300}, {0, 0, 0, 300000, 250},
      {0, 0, 0, 599999, 250},   {0, 0, 0, 600000, 200}, {1, 2, 1, 10000, 800},  // 300 + 3 x 100 + 200
      {2, 4, 0, 400000, 1250},                                                  // 500 + 4 x 150 + 150
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelScore(c.d, c.items, c.kills, c.ms), c.score) << c.d << " " << c.items << " " << c.ms;
}

TEST_F(ResultsScreenTest, TimeText) {
  const std::pair<uint32_t, const char*> cases[] = {
      {605000, "10:05"}, {59000, "0:59"}, {0, "0:00"}, {60999, "1:00"}, {3599000, "59:59"}};
  for (const auto& [ms, shown] : cases) {
    char text[16];
    FormatLevelTime(text, sizeof text, ms);
    EXPECT_STREQ(text, shown) << ms;
  }
}

// The items row shows at most the level's count: more orbs taken than it
// holds read as all of them.
TEST_F(ResultsScreenTest, ItemsText) {
  const struct {
    int32_t found, total;
    const char* shown;
  } cases[] = {{3, 10, "3/10"}, {10, 10, "10/10"}, {12, 10, "10/10"}, {0, 0, "0/0"}};
  for (const auto& c : cases) {
    char text[16];
    FormatItemsFound(text, sizeof text, c.found, c.total);
    EXPECT_STREQ(text, c.shown) << c.found << " of " << c.total;
  }
}

TEST_F(ResultsScreenTest, TheBestScoreIsKeptOnlyWhenBeatenAndTheFileIsWrittenAnyway) {
  CProfile* profile = game->Profile();
  profile->levelCounter = 10;
  profile->levelKills = 3;
  game->KeepLevelTime(170000);
  SetBestScore(*profile, 0, 2, 1, 5000);
  Finish(2, 1, 3, 0);
  EXPECT_EQ(BestScore(*profile, 0, 2, 1), 5000);
  ASSERT_TRUE(folder.Exists("data.sav"));
  std::remove(folder.Path("data.sav").c_str());

  SetBestScore(*profile, 0, 2, 1, 999);
  CResultsScreen* screen = Finish(2, 1, 3, 0);
  EXPECT_EQ(BestScore(*profile, 0, 2, 1), 1000);
  EXPECT_TRUE(folder.Exists("data.sav"));
  EXPECT_EQ(screen->finishedChapter, 2);
  EXPECT_EQ(screen->finishedLevel, 1);
  EXPECT_EQ(game->Chapter(), 3);  // the game has moved on
  EXPECT_EQ(game->Level(), 0);
}

// The level's time is the one its exit took: the play timer's accumulated
// part holds only what passed before the last pause (none here).
TEST_F(ResultsScreenTest, TheScoreCountsTheTimeTheLevelsExitTook) {
  InsideGame(*game).playTime = 0;
  game->KeepLevelTime(305000);  // 5:05, the last time bonus
  Finish(1, 0, 1, 1);
  EXPECT_EQ(BestScore(*game->Profile(), 0, 1, 0), 200 + 50);
}

// The items row: the orbs taken in the level (the status panel's counter)
// against the level's orb count, which the world stores in the profile as the
// level ends.
TEST_F(ResultsScreenTest, TheItemsFoundAreTheOrbsTakenAgainstTheLevelsStoredCount) {
  CProfile* profile = game->Profile();
  profile->levelCounter = 3;
  profile->replayCollected[LevelSlot(0, 2, 1)] = 3;
  const LevelCounts counts = PlayedLevelCounts(*profile, 2, 1);
  EXPECT_EQ(counts.found, 3);
  EXPECT_EQ(counts.total, 3);
  EXPECT_EQ(CollectibleTotal(*profile, 0, 2, 0), 0);  // another level's
}

TEST_F(ResultsScreenTest, WithSavingOffNothingIsWritten) {
  game->StopSaving();
  Finish(1, 0, 1, 1);
  EXPECT_FALSE(folder.Exists("data.sav"));
  EXPECT_EQ(game->SaveData()->GetDataStream()->base[5], 1);  // the checkpoint is in memory
}

TEST_F(ResultsScreenTest, TheFirstContinueCompletesTheRevealTheNextGoesToTheNextLevel) {
  CResultsScreen* screen = Finish(1, 0, 1, 1);
  game->Tick();
  EXPECT_EQ(screen->revealCounter, 1);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_EQ(screen->revealCounter, kRevealSkipped);
  EXPECT_EQ(Top(), screen);
  Tap(GAME_ACTION_MENU_SELECT);
  auto* loading = dynamic_cast<CLoadingScreen*>(Top());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), mainMenu);
  EXPECT_EQ(game->Chapter(), 1);
  EXPECT_EQ(game->Level(), 1);
}

TEST_F(ResultsScreenTest, TheRevealEndsAfterSixtyRenders) {
  CResultsScreen* screen = Finish(1, 0, 1, 1);
  Ticks(70);
  EXPECT_EQ(screen->revealCounter, kRevealDone);
}

TEST_F(ResultsScreenTest, BackReturnsToTheMainMenuUnderTheGame) {
  CResultsScreen* screen = Finish(1, 0, 1, 1);
  screen->OnBack();
  EXPECT_EQ(Top(), mainMenu);
  EXPECT_EQ(game->TopScreenIndex(), 0);
}

TEST_F(ResultsScreenTest, AfterTheLastLevelTheCreditsWhenTheHardestIsFinished) {
  CProfile* profile = game->Profile();
  // The game was finished before; the hardest difficulty is finished now.
  profile->completed = 1;
  profile->difficulty = 2;
  profile->highestDifficulty = 1;
  profile->progress[2] = 12;
  game->SetStartingNewGame(true);
  CResultsScreen* screen = Finish(6, 1, 99, 0);
  EXPECT_EQ(profile->highestDifficulty, 2);
  EXPECT_EQ(screen->showCredits, 1);
  EXPECT_TRUE(game->StartingNewGame());
  screen->revealCounter = kRevealDone;
  screen->OnYes();
  ASSERT_NE(dynamic_cast<CCreditsScreen*>(Top()), nullptr);  // the cast below needs it
  EXPECT_EQ(game->GetPreviousScreen(), screen);
  // The credits' way back finds the main menu under the game.
  static_cast<CMenuScreen*>(Top())->OnBack();
  EXPECT_EQ(Top(), mainMenu);
}

// Finishing the last level on Easy opens Normal and saves it; the results'
// continue ends the game on the game-complete screen, whose tap leads to the
// main menu, where New game offers Normal.
TEST_F(ResultsScreenTest, AfterTheLastLevelNormalIsOpenAndSavedAndTheGameCompleteScreenFollows) {
  CProfile* profile = game->Profile();
  profile->progress[0] = 12;
  game->SetStartingNewGame(true);
  CResultsScreen* screen = Finish(6, 1, 255, 0);
  EXPECT_EQ(profile->highestDifficulty, 1);
  EXPECT_EQ(screen->showCredits, 0);
  EXPECT_FALSE(game->StartingNewGame());
  // "data.sav": 8 bytes of file header, 6 of the payload's, the 8-byte
  // section header, then the profile, whose byte 22 is the highest
  // difficulty open.
  const tools::Bytes file = folder.ReadAll("data.sav");
  ASSERT_GT(file.size(), 14u + 8 + 22);
  EXPECT_EQ(file[14 + 8 + 22], 1);
  EXPECT_FALSE(game->Profile()->HasSavedGame());  // nothing left to continue
  screen->revealCounter = kRevealDone;
  game->Tick();  // the results show
  Tap(GAME_ACTION_MENU_SELECT);
  auto* complete = dynamic_cast<CGameCompleteScreen*>(Top());
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), mainMenu);
  complete->OnZoneReleased(-1, nullptr);  // any tap
  game->Tick();                           // the saving screen writes and leaves
  EXPECT_EQ(Top(), mainMenu);
  EXPECT_EQ(mainMenu->focus, 1);  // New game
  auto* difficulty = Push(new CDifficultyMenu(39));
  game->Tick();  // opening -> active
  difficulty->SetFocus(1);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_EQ(difficulty->phase, FADE_CONFIRMING);  // Normal is open: the choice flashes
}

TEST_F(ResultsScreenTest, PlayingAndLeavingTenTimesKeepsTheStackShallow) {
  // Play, finish and go back, ten times, from one main menu.
  ClearStack();
  mainMenu = Push(new CMainMenu);
  for (int i = 0; i < 10; ++i) {
    PushProbe("play", SCREEN_GAMEPLAY);
    game->SetChapter(1);
    game->SetLevel(0);
    Inside(*game->World()).nextChapter = 1;
    Inside(*game->World()).nextLevel = 1;
    game->ReplaceScreen(new CResultsScreen);
    static_cast<CMenuScreen*>(Top())->OnBack();
    ASSERT_EQ(game->TopScreenIndex(), 0) << i;
    EXPECT_EQ(Top(), mainMenu);
  }
}

}  // namespace
