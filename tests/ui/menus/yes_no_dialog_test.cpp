// The yes/no dialogs: every dialog's answers to select, back, touch and the
// pause action, and what the delayed dialogs do after Yes.
#include "ui/menus/yes_no_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/profile.h"
#include "core/save_data.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/options_menu.h"
#include "ui/saving_screen.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

enum class Input { kSelect, kBack, kTouchYes, kTouchNo, kPause };

class YesNoDialogTest : public MenuFixture {
 protected:
  // Main menu at the bottom, the asking screen above it, then the dialog.
  void Open(CYesNoDialog* made) {
    ClearStack();
    mainMenu = Push(new CMainMenu);
    asking = PushProbe("asking");
    dialog = Push(made);
  }
  void Give(Input input) {
    switch (input) {
      case Input::kSelect:
        Tap(GAME_ACTION_MENU_SELECT);
        break;
      case Input::kBack:
        Tap(GAME_ACTION_MENU_BACK);
        break;
      case Input::kTouchYes:
        Touch(dialog, TEXT_YES);
        break;
      case Input::kTouchNo:
        Touch(dialog, TEXT_NO);
        break;
      // The pause key is also a select key.
      case Input::kPause:
        Tap(GAME_ACTION_PAUSE);
        break;
    }
  }
  // What became of the dialog: "none" (still asking), "closed" (back to the
  // asking screen), "yes" (the answer was taken), "left" (back to the main
  // menu, writing the save file).
  std::string Outcome() {
    CScreen* top = Top();
    CScreen* below = game->GetPreviousScreen();
    if (top == asking) return "closed";
    if (auto* delayed = dynamic_cast<CDelayedDialog*>(top); delayed != nullptr && top == dialog)
      return delayed->answerState == 0 ? "yes" : delayed->answerState == 1 ? "none" : "?";
    if (top == dialog) return "none";
    if (dynamic_cast<CSavingScreen*>(top) != nullptr) {
      if (dynamic_cast<CLoadingScreen*>(below) != nullptr || below == asking) return "yes";
      if (below == mainMenu) return "left";
    }
    return "?";
  }

  CMainMenu* mainMenu = nullptr;
  CScreen* asking = nullptr;
  CYesNoDialog* dialog = nullptr;
};

TEST_F(YesNoDialogTest, AnswerMatrix) {
  struct Row {
    const char* name;
    std::function<CYesNoDialog*()> make;
    const char* outcomes[5];  // select, back, touch yes, touch no, the pause key
  };
  const Row rows[] = {
      {"new game", [] { return new CNewGameDialog; }, {"yes", "closed", "yes", "closed", "yes"}},
      {"erase", [] { return new CEraseDataDialog; }, {"none", "closed", "yes", "closed", "yes"}},
      {"quit", [] { return new CQuitDialog; }, {"closed", "closed", "yes", "closed", "yes"}},
      {"back to menu", [] { return new CBackToMenuDialog; }, {"none", "closed", "yes", "closed", "yes"}},
      {"restart", [] { return new CRestartLevelDialog; }, {"none", "closed", "yes", "closed", "yes"}},
      {"retry", [] { return new CRetryDialog; }, {"none", "left", "yes", "left", "yes"}},
  };
  const Input inputs[] = {Input::kSelect, Input::kBack, Input::kTouchYes, Input::kTouchNo, Input::kPause};
  for (const Row& row : rows) {
    for (int k = 0; k < 5; ++k) {
      Open(row.make());
      // Every dialog opens with No focused and not highlighted.
      ASSERT_EQ(dialog->focus, 1) << row.name;
      ASSERT_EQ(g_yesHighlighted, 0) << row.name;
      Give(inputs[k]);
      EXPECT_EQ(Outcome(), row.outcomes[k]) << row.name << ", input " << k;
    }
  }
}

TEST_F(YesNoDialogTest, TouchPressesMoveOnlyTheHighlight) {
  Open(new CRestartLevelDialog);
  dialog->OnZonePressed(TEXT_YES, 1);
  EXPECT_EQ(g_yesHighlighted, 1);
  EXPECT_EQ(dialog->focus, 1);
  dialog->OnZonePressed(TEXT_NO, 1);
  EXPECT_EQ(g_yesHighlighted, 0);
  // The zones lie under the message, Yes above No.
  const TouchZone* yes = dialog->FindZone(TEXT_YES);
  const TouchZone* no = dialog->FindZone(TEXT_NO);
  EXPECT_EQ(no->y0 - yes->y0, 60);
  EXPECT_EQ(yes->x1 - yes->x0 + 1, 2 * build::FrameWidth() / 3);
}

TEST_F(YesNoDialogTest, RestartShowsSeventeenMoreUpdatesThenLoadsTheLevelOverTheMainMenu) {
  game->chapter = 2;
  game->level = 1;
  Open(new CRestartLevelDialog);
  Touch(dialog, TEXT_YES);
  for (int i = 0; i < 16; ++i) {
    game->Tick();
    ASSERT_EQ(Top(), dialog) << i;
    Touch(dialog, TEXT_NO);  // no answer counts any more
  }
  game->Tick();
  auto* loading = dynamic_cast<CLoadingScreen*>(Top());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), mainMenu);
  EXPECT_EQ(loading->waitState, 1);
  EXPECT_EQ(loading->waitCounter, -16);
  EXPECT_EQ(loading->keep, 0);
  EXPECT_EQ(game->world->nextChapter, 2);
  EXPECT_EQ(game->world->nextLevel, 1);
}

TEST_F(YesNoDialogTest, RetryYesRestartsFromTheCheckpointAndCountsTheRetry) {
  game->profile->levelSpare = 2;
  Open(new CRetryDialog);
  Touch(dialog, TEXT_YES);
  Ticks(17);
  auto* loading = dynamic_cast<CLoadingScreen*>(Top());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->keep, 1);
  EXPECT_EQ(game->checkpointRestart, 1);
  EXPECT_EQ(game->profile->levelSpare, 3u);
}

TEST_F(YesNoDialogTest, LeavingForTheMenuFocusesItsFirstItemAndSaves) {
  Open(new CBackToMenuDialog);
  mainMenu->focus = 4;
  Touch(dialog, TEXT_YES);
  EXPECT_EQ(game->context->menuFirstRow, -1);
  Ticks(17);
  ASSERT_NE(dynamic_cast<CSavingScreen*>(Top()), nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), mainMenu);
  EXPECT_EQ(mainMenu->focus, 0);
  game->Tick();
  EXPECT_TRUE(folder.Exists("data.sav"));
  EXPECT_EQ(Top(), mainMenu);
}

TEST_F(YesNoDialogTest, PoppingToTheMainMenuStopsAtAnEmptyStackWithANewMenu) {
  ClearStack();
  PushProbe("play");
  dialog = Push(new CRetryDialog);
  game->savingEnabled = 0;
  Touch(dialog, TEXT_NO);
  ASSERT_EQ(game->topScreen, 0);
  EXPECT_EQ(ScreenTypeOf(Top()), SCREEN_MAIN_MENU);
}

TEST_F(YesNoDialogTest, EraseWithSavingOffStillCloses) {
  game->world->nextChapter = 3;
  game->world->SaveProgress();
  game->savingEnabled = 0;
  Open(new CEraseDataDialog);
  Touch(dialog, TEXT_YES);
  EXPECT_EQ(Top(), asking);
  EXPECT_EQ(game->saveData->GetRecordLength(0), 0);
  EXPECT_EQ(game->chapter, -1);
  EXPECT_FALSE(CanContinueGame(game));
}

// After a level was finished the world knows the next one; erasing all data
// forgets it too, so that the settings save of leaving the options (a header
// and the profile in the emptied save) does not bring Continue back.
TEST_F(YesNoDialogTest, AfterAnEraseLeavingTheOptionsLeavesNothingToContinue) {
  game->world->nextChapter = 3;
  game->world->nextLevel = 1;
  Open(new CEraseDataDialog);
  Touch(dialog, TEXT_YES);
  game->Tick();  // the saving screen writes the emptied file and leaves
  ASSERT_EQ(Top(), asking);
  SaveSettings(game);
  EXPECT_FALSE(CanContinueGame(game));
  EXPECT_EQ(game->world->nextChapter, 1);
  EXPECT_EQ(game->world->nextLevel, 0);
}

TEST_F(YesNoDialogTest, NewGameStartsTheFirstLevelAndWritesTheFile) {
  Open(new CNewGameDialog);
  Touch(dialog, TEXT_YES);
  EXPECT_EQ(game->chapter, 1);
  EXPECT_EQ(game->level, 0);
  game->Tick();  // the saving screen writes and leaves
  EXPECT_TRUE(folder.Exists("data.sav"));
  auto* loading = dynamic_cast<CLoadingScreen*>(Top());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->waitState, 2);
  EXPECT_EQ(game->GetPreviousScreen(), asking);
}

}  // namespace
