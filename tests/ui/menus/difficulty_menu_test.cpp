// The difficulty menu: which difficulties are open, the new-game start with
// and without the question, the level-choice road and the way back.
#include "ui/menus/difficulty_menu.h"

#include <gtest/gtest.h>

#include "core/profile.h"
#include "core/save_data.h"
#include "core/text_ids.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/level_select.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/yes_no_dialog.h"
#include "world/world.h"

namespace {

class DifficultyMenuTest : public MenuFixture {
 protected:
  // Builds a fresh stack with a main menu under the difficulty menu, so back and the screen left
  // below a started game can be checked. It also sets the new-game flag, which picks between the
  // new-game road and the level-choice road.
  CDifficultyMenu* Open(bool newGame) {
    ClearStack();
    mainMenu = Push(new CMainMenu);
    auto* menu = Push(new CDifficultyMenu(texts::kTextDifficultyTitle));
    game->SetStartingNewGame(newGame);
    game->Tick();  // opening -> active
    EXPECT_EQ(menu->phase, FADE_ACTIVE);
    return menu;
  }
  // A touch on the item, then the flash.
  void Choose(CDifficultyMenu* menu, int32_t difficulty) {
    // The difficulty zones run on from texts::kTextDifficulties.first, so difficulty 2 is that id
    // plus 2. The nine updates let the confirm flash end, so the choice has acted by the time this
    // returns.
    Touch(menu, texts::kTextDifficulties.first + difficulty);
    Ticks(9);
  }
  CMainMenu* mainMenu = nullptr;
};

TEST_F(DifficultyMenuTest, OpenDifficultiesFollowTheProfile) {
  struct Case {
    int32_t completed;
    uint8_t highest;
    bool open[3];
  };
  // With nothing completed, a difficulty is open only up to the profile's highest; one completed
  // game opens all three, whatever the highest is.
  const Case cases[] = {
      {0, 0, {true, false, false}},
      {0, 1, {true, true, false}},
      {0, 2, {true, true, true}},
      {1, 0, {true, true, true}},
  };
  for (const Case& c : cases) {
    CProfile profile;
    profile.completed = c.completed;
    profile.highestDifficulty = c.highest;
    for (int32_t d = 0; d < 3; ++d)
      EXPECT_EQ(DifficultyOpen(profile, d), c.open[d]) << c.completed << " " << int(c.highest) << " " << d;
  }
}

TEST_F(DifficultyMenuTest, ALockedDifficultyTakesTheFocusButCannotBeChosen) {
  CDifficultyMenu* menu = Open(true);
  EXPECT_EQ(menu->focus, 0);
  // Difficulty 2 is locked here: the touch moves the focus onto it but starts no flash, and ten
  // updates later the menu is still on top with difficulty 0 kept.
  Touch(menu, 38);
  EXPECT_EQ(menu->focus, 2);
  EXPECT_EQ(menu->phase, FADE_ACTIVE);
  Ticks(10);
  EXPECT_EQ(Top(), menu);
  EXPECT_EQ(game->Profile()->difficulty, 0);
}

TEST_F(DifficultyMenuTest, FocusMovesWrapAndTheFocusStartsAtTheProfilesDifficulty) {
  // A highest of 2 opens all three, so the focus can walk the whole list; it starts at the
  // profile's difficulty 1 and wraps both ways, 2 down to 0 and 0 up to 2.
  game->Profile()->highestDifficulty = 2;
  game->Profile()->difficulty = 1;
  CDifficultyMenu* menu = Open(true);
  EXPECT_EQ(menu->focus, 1);
  Tap(GAME_ACTION_MENU_DOWN);
  EXPECT_EQ(menu->focus, 2);
  Tap(GAME_ACTION_MENU_DOWN);
  EXPECT_EQ(menu->focus, 0);
  Tap(GAME_ACTION_MENU_UP);
  EXPECT_EQ(menu->focus, 2);
}

TEST_F(DifficultyMenuTest, ANewGameWithoutASaveStartsTheFirstLevelAtOnce) {
  game->SaveData()->Clear();
  // A stale chapter 4 is put in the world to show that a new game ignores it and starts chapter 1,
  // level 0, with the main menu below the loading screen and no file written.
  Inside(*game->World()).nextChapter = 4;
  CDifficultyMenu* menu = Open(true);
  Choose(menu, 0);
  EXPECT_NE(dynamic_cast<CLoadingScreen*>(Top()), nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), mainMenu);
  EXPECT_EQ(game->Chapter(), 1);
  EXPECT_EQ(game->Level(), 0);
  EXPECT_FALSE(folder.Exists("data.sav"));
}

TEST_F(DifficultyMenuTest, ANewGameOverAContinuableGameAsksAndNoComesBack) {
  // Stage 5 with a stored game asks before starting over; No leaves the world's chapter 3 as it
  // was.
  StoreSavedGame(3, 1, 0);
  game->Profile()->progress[0] = 5;
  CDifficultyMenu* menu = Open(true);
  Choose(menu, 0);
  auto* dialog = dynamic_cast<CNewGameDialog*>(Top());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), menu);
  Touch(dialog, TEXT_NO);
  EXPECT_EQ(Top(), menu);
  EXPECT_EQ(Inside(*game->World()).nextChapter, 3);  // the saved game is untouched
}

TEST_F(DifficultyMenuTest, StageOneOverwritesTheSaveFirstThenStartsWithoutAQuestion) {
  StoreSavedGame(3, 1, 40);
  game->Profile()->progress[0] = 1;
  CDifficultyMenu* menu = Open(true);
  Choose(menu, 0);
  ASSERT_TRUE(folder.Exists("data.sav"));
  const tools::Bytes file = folder.ReadAll("data.sav");
  // Header and profile only, and a checkpoint's three end markers.
  EXPECT_EQ(file.size(), 8u + 6 + 8 + kProfileRecordSize + 12);
  EXPECT_EQ(file[8 + 6 + 5], 1);  // chapter 1
  EXPECT_EQ(file[8 + 6 + 4], 0);  // level 0
  EXPECT_NE(dynamic_cast<CLoadingScreen*>(Top()), nullptr);
}

TEST_F(DifficultyMenuTest, TheLevelChoiceOpensTheLevelSelectOnTheChosenDifficulty) {
  game->Profile()->highestDifficulty = 1;
  CDifficultyMenu* menu = Open(false);
  Tap(GAME_ACTION_MENU_DOWN);
  Choose(menu, 1);
  EXPECT_NE(dynamic_cast<CLevelSelect*>(Top()), nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), menu);
  EXPECT_EQ(game->Profile()->difficulty, 1);
}

TEST_F(DifficultyMenuTest, BackRebuildsTheMainMenu) {
  CDifficultyMenu* menu = Open(true);
  Touch(menu, ZONE_SOFTKEY_BACK);
  EXPECT_EQ(game->TopScreenIndex(), 0);
  EXPECT_EQ(ScreenTypeOf(Top()), SCREEN_MAIN_MENU);
}

}  // namespace
