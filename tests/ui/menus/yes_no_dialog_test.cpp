// The yes/no dialogs: every dialog's answers to select, back, touch and the
// pause action, and what the delayed dialogs do after Yes.
#include "ui/menus/yes_no_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_save.h"
#include "ui/message_screens.h"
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
    game->Tick();                     // the question shows
    host::Sleep(kReadBeforePressMs);  // and has been read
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

  // One tick with the stylus down or up at frame point (x, y).
  void StylusAt(bool down, int32_t x, int32_t y) {
    game->SetStylusDown(down);
    game->KeepStylusPoint({static_cast<int16_t>(x), static_cast<int16_t>(y)});
    game->Tick();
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
      // Select answers the lit button, No as the dialog opens.
      {"new game", [] { return new CNewGameDialog; }, {"closed", "closed", "yes", "closed", "yes"}},
      {"erase", [] { return new CEraseDataDialog; }, {"closed", "closed", "yes", "closed", "yes"}},
      {"quit", [] { return new CQuitDialog; }, {"closed", "closed", "yes", "closed", "yes"}},
      {"back to menu", [] { return new CBackToMenuDialog; }, {"closed", "closed", "yes", "closed", "yes"}},
      {"restart", [] { return new CRestartLevelDialog; }, {"closed", "closed", "yes", "closed", "yes"}},
      {"retry", [] { return new CRetryDialog; }, {"left", "left", "yes", "left", "yes"}},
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

// The lit button is the one select answers: a press on a button and the
// keys that move the focus (left and right, up and down) move the light with it.
TEST_F(YesNoDialogTest, TheLitButtonIsTheFocusedOne) {
  Open(new CRestartLevelDialog);
  dialog->OnZonePressed(TEXT_YES, 1);
  EXPECT_EQ(g_yesHighlighted, 1);
  EXPECT_EQ(dialog->focus, 0);
  dialog->OnZonePressed(TEXT_NO, 1);
  EXPECT_EQ(g_yesHighlighted, 0);
  EXPECT_EQ(dialog->focus, 1);
  Tap(GAME_ACTION_MENU_LEFT);
  EXPECT_EQ(g_yesHighlighted, 1);
  EXPECT_EQ(dialog->focus, 0);
  Tap(GAME_ACTION_MENU_RIGHT);
  EXPECT_EQ(g_yesHighlighted, 0);
  EXPECT_EQ(dialog->focus, 1);
  // Yes stands above No: up and down move there too.
  Tap(GAME_ACTION_MENU_UP);
  EXPECT_EQ(dialog->focus, 0);
  EXPECT_EQ(g_yesHighlighted, 1);
  Tap(GAME_ACTION_MENU_DOWN);
  EXPECT_EQ(dialog->focus, 1);
  EXPECT_EQ(g_yesHighlighted, 0);

  // The quit question: up lights Yes, and select then answers Yes.
  Open(new CQuitDialog);
  Tap(GAME_ACTION_MENU_UP);
  EXPECT_EQ(g_yesHighlighted, 1);
  Give(Input::kSelect);
  EXPECT_EQ(Outcome(), "yes");
  // A new game, an erase, a restart only over a lit Yes.
  const std::function<CYesNoDialog*()> makers[] = {[] { return new CNewGameDialog; },
                                                   [] { return new CEraseDataDialog; },
                                                   [] { return new CRestartLevelDialog; }};
  for (const auto& make : makers) {
    Open(make());
    Tap(GAME_ACTION_MENU_LEFT);
    Give(Input::kSelect);
    EXPECT_EQ(Outcome(), "yes");
  }

  Open(new CRestartLevelDialog);
  // The zones lie under the message, Yes above No.
  const TouchZone* yes = dialog->FindZone(TEXT_YES);
  const TouchZone* no = dialog->FindZone(TEXT_NO);
  EXPECT_EQ(no->y0 - yes->y0, 60);
}

// Without the button frames (bank 12) the buttons answer over strips two
// thirds of the screen wide under the message.
TEST_F(YesNoDialogTest, WithoutTheFramesTheButtonsTakeStripsUnderTheMessage) {
  GameDelete(game->SpriteBanks()[12]);
  game->SpriteBanks()[12] = nullptr;
  Open(new CRestartLevelDialog);
  const TouchZone* yes = dialog->FindZone(TEXT_YES);
  const TouchZone* no = dialog->FindZone(TEXT_NO);
  EXPECT_EQ(yes->x0, 90);
  EXPECT_EQ(yes->x1, 449);
  EXPECT_EQ(yes->y0, 163);
  EXPECT_EQ(yes->y1, 212);
  EXPECT_EQ(no->y0, 223);
  EXPECT_EQ(no->y1, 272);
}

// The pad still held as the hero dies: the retry dialog opens under the
// stylus, which slides a little and lifts over the No button. A press that
// began before the dialog opened answers nothing.
TEST_F(YesNoDialogTest, APadStillHeldFromPlayAnswersNothingInTheRetryDialog) {
  ClearStack();
  mainMenu = Push(new CMainMenu);
  asking = PushProbe("play", SCREEN_GAMEPLAY);
  const int32_t x = 110, y = 256;  // inside the strip under the message where No answers
  StylusAt(true, x, y);            // down on play
  dialog = Push(new CRetryDialog);
  ASSERT_EQ(dialog->HitTestZone(x, y)->id, TEXT_NO);
  StylusAt(true, x + 3, y);
  StylusAt(true, x + 6, y + 1);
  StylusAt(false, x + 6, y + 1);
  EXPECT_EQ(Top(), dialog);
  EXPECT_EQ(Outcome(), "none");
  // A tap of its own there, once the question has shown for its time,
  // answers.
  host::Sleep(kReadBeforePressMs);
  StylusAt(true, x, y);
  StylusAt(false, x, y);
  EXPECT_EQ(Outcome(), "left");
}

// Each build: a button answers over what its frame covers as drawn (each
// button answers over the box it lights up in), not over the strip around it
// that reaches under the pad.
class YesNoDialogBuildTest : public YesNoDialogTest,
                             public ::testing::WithParamInterface<const build::Settings*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(*GetParam()));
    YesNoDialogTest::SetUp();
    game->SpriteBanks()[12]->Free();
    // Frames that each draw a 200 x 40 block, its top left corner 60 pixels
    // left of and 20 above their point; drawn mirrored (as the buttons are)
    // it lies from 140 pixels left to 60 right of the point.
    ASSERT_EQ(LoadTestBank(folder, *game->SpriteBanks()[12], BlockFrames(25, 200, 40, -60, -20, 1)), 0);
  }
  bool Drawn(int32_t x, int32_t y) const {
    return (game->FrameBuffer()[y * build::FrameWidth() + x] & 0x7FFF) != 0;
  }
  void TearDown() override {
    YesNoDialogTest::TearDown();
    build::Select(build::kPlain);
  }
};

TEST_P(YesNoDialogBuildTest, TheButtonsAnswerOnlyOverTheirDrawnFrames) {
  const int32_t w = build::FrameWidth(), h = build::FrameHeight();
  // The frames' points: (w / 2, h / 2 + 26) for Yes, (w / 2, h / 2 + 86) for No.
  for (int highlighted : {0, 1}) {
    Open(new CRestartLevelDialog);
    g_yesHighlighted = static_cast<uint8_t>(highlighted);
    dialog->Render();
    for (const auto& [id, point] : {std::pair{TEXT_YES, h / 2 + 26}, std::pair{TEXT_NO, h / 2 + 86}}) {
      const TouchZone* zone = dialog->FindZone(id);
      EXPECT_EQ(zone->x0, w / 2 - 140) << id;
      EXPECT_EQ(zone->x1, w / 2 + 59) << id;
      EXPECT_EQ(zone->y0, point - 20) << id;
      EXPECT_EQ(zone->y1, point + 19) << id;
      // The lit button's frame covers its zone to the edge, and no further.
      const bool lit = (id == TEXT_YES) == (highlighted == 1);
      if (!lit) continue;
      EXPECT_TRUE(Drawn(zone->x0, zone->y0) && Drawn(zone->x1, zone->y1)) << id;
      EXPECT_FALSE(Drawn(zone->x0 - 1, zone->y0) || Drawn(zone->x1 + 1, zone->y1)) << id;
    }
  }
  // Beside the No button's box, where the strip reached: nothing. On it: No.
  Open(new CRestartLevelDialog);
  StylusAt(true, w / 2 - 150, h / 2 + 100);
  StylusAt(false, w / 2 - 150, h / 2 + 100);
  EXPECT_EQ(Outcome(), "none");
  StylusAt(true, w / 2 - 130, h / 2 + 100);
  StylusAt(false, w / 2 - 130, h / 2 + 100);
  EXPECT_EQ(Outcome(), "closed");
}

// Both answers read as buttons: the answer not lit has a frame of its own
// under its label, over the box it answers in, whichever is lit.
TEST_P(YesNoDialogBuildTest, TheAnswerNotLitIsFramedToo) {
  for (int highlighted : {0, 1}) {
    SCOPED_TRACE(highlighted);
    Open(new CRestartLevelDialog);
    g_yesHighlighted = static_cast<uint8_t>(highlighted);
    dialog->Render();
    for (int32_t id : {TEXT_YES, TEXT_NO}) {
      const TouchZone* zone = dialog->FindZone(id);
      EXPECT_TRUE(Drawn(zone->x0, zone->y0) && Drawn(zone->x1, zone->y1)) << id;
      EXPECT_TRUE(Drawn(zone->x0, zone->y1) && Drawn(zone->x1, zone->y0)) << id;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, YesNoDialogBuildTest,
                         ::testing::Values(&build::kPlain, &build::kWide, &build::kPortrait),
                         [](const auto& info) {
                           return std::string(info.param == &build::kPlain  ? "Plain"
                                              : info.param == &build::kWide ? "Wide"
                                                                            : "Portrait");
                         });

TEST_F(YesNoDialogTest, RestartShowsSeventeenMoreUpdatesThenLoadsTheLevelOverTheMainMenu) {
  game->SetChapter(2);
  game->SetLevel(1);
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
  EXPECT_EQ(Inside(*game->World()).nextChapter, 2);
  EXPECT_EQ(Inside(*game->World()).nextLevel, 1);
}

TEST_F(YesNoDialogTest, RetryYesRestartsFromTheCheckpointAndCountsTheRetry) {
  game->Profile()->levelSpare = 2;
  Open(new CRetryDialog);
  Touch(dialog, TEXT_YES);
  Ticks(17);
  auto* loading = dynamic_cast<CLoadingScreen*>(Top());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->keep, 1);
  EXPECT_EQ(game->RestartingFromCheckpoint(), 1);
  EXPECT_EQ(game->Profile()->levelSpare, 3u);
}

TEST_F(YesNoDialogTest, LeavingForTheMenuFocusesItsFirstItemAndSaves) {
  Open(new CBackToMenuDialog);
  mainMenu->focus = 4;
  Touch(dialog, TEXT_YES);
  EXPECT_EQ(game->Context()->menuFirstRow, -1);
  Ticks(17);
  ASSERT_NE(dynamic_cast<CSavingScreen*>(Top()), nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), mainMenu);
  EXPECT_EQ(mainMenu->focus, 0);
  game->Tick();
  EXPECT_TRUE(folder.Exists("data.sav"));
  EXPECT_EQ(Top(), mainMenu);
}

// Quitting keeps the saved game: a checkpoint in the save image (here 300
// bytes of level records after the profile) goes to the file as it stands;
// with no checkpoint saved, the header and the profile are written (with
// the checkpoint's three end markers).
TEST_F(YesNoDialogTest, QuitWritesTheSavedCheckpointAsItStands) {
  constexpr int32_t kHeaderAndProfile = 8 + 1145;
  struct Case {
    bool checkpoint;
    int32_t length;
  };
  for (const Case& c : {Case{true, kHeaderAndProfile + 300}, Case{false, kHeaderAndProfile + 12}}) {
    SCOPED_TRACE(c.checkpoint);
    std::remove(folder.Path("data.sav").c_str());
    game->ClearQuitRequest();
    if (c.checkpoint) {
      StoreSavedGame(2, 1, 300);
    } else {
      game->SaveData()->Clear();
    }
    Open(new CQuitDialog);
    Touch(dialog, TEXT_YES);
    Ticks(17);
    ASSERT_TRUE(game->QuitRequested());
    ASSERT_TRUE(folder.Exists("data.sav"));
    game->SaveData()->Clear();
    ASSERT_EQ(game->SaveData()->ReadFile(), 0);
    EXPECT_EQ(game->SaveData()->GetRecordLength(0), c.length);
    EXPECT_EQ(game->Profile()->HasSavedCheckpoint(), c.checkpoint);
    if (c.checkpoint) {
      const uint8_t* data = game->SaveData()->GetDataStream()->base;
      EXPECT_EQ(data[5], 2);  // chapter
      EXPECT_EQ(data[4], 1);  // level
      EXPECT_EQ(data[kHeaderAndProfile + 299], static_cast<uint8_t>(299 * 7 + 3));
    }
  }
}

// A Quit whose save cannot be written shows the save-failed message, and
// the program ends only when the player has answered it (the message still
// shown in its last frame). Saving stays on, and a later write works.
TEST_F(YesNoDialogTest, AQuitWhoseSaveFailsEndsWhenTheMessageIsAnswered) {
  StoreSavedGame(2, 1, 300);
  host::headless::FailNextFileWrites("data.sav.tmp", 2);
  Open(new CQuitDialog);
  Touch(dialog, TEXT_YES);
  ::testing::internal::CaptureStderr();
  Ticks(17);
  (void)::testing::internal::GetCapturedStderr();
  auto* told = dynamic_cast<CSaveFailedScreen*>(Top());
  ASSERT_NE(told, nullptr);
  EXPECT_STREQ(told->text, GetText(28));
  Ticks(200);
  EXPECT_FALSE(game->QuitRequested());
  EXPECT_EQ(Top(), told);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_TRUE(game->QuitRequested());
  EXPECT_EQ(Top(), told);
  EXPECT_TRUE(game->SavingEnabled());
  EXPECT_FALSE(folder.Exists("data.sav"));
  EXPECT_EQ(game->SaveData()->WriteFile(), kSaveOk);
}

TEST_F(YesNoDialogTest, PoppingToTheMainMenuStopsAtAnEmptyStackWithANewMenu) {
  ClearStack();
  PushProbe("play");
  dialog = Push(new CRetryDialog);
  game->StopSaving();
  Touch(dialog, TEXT_NO);
  ASSERT_EQ(game->TopScreenIndex(), 0);
  EXPECT_EQ(ScreenTypeOf(Top()), SCREEN_MAIN_MENU);
}

TEST_F(YesNoDialogTest, EraseWithSavingOffStillCloses) {
  Inside(*game->World()).nextChapter = 3;
  game->World()->SaveProgress();
  game->StopSaving();
  Open(new CEraseDataDialog);
  Touch(dialog, TEXT_YES);
  EXPECT_EQ(Top(), asking);
  EXPECT_EQ(game->SaveData()->GetRecordLength(0), 0);
  EXPECT_EQ(game->Chapter(), -1);
  EXPECT_FALSE(CanContinueGame(game));
}

// After a level was finished the world knows the next one; erasing all data
// forgets it too, so that the settings save of leaving the options (a header
// and the profile in the emptied save) does not bring Continue back.
TEST_F(YesNoDialogTest, AfterAnEraseLeavingTheOptionsLeavesNothingToContinue) {
  Inside(*game->World()).nextChapter = 3;
  Inside(*game->World()).nextLevel = 1;
  Open(new CEraseDataDialog);
  Touch(dialog, TEXT_YES);
  game->Tick();  // the saving screen writes the emptied file and leaves
  ASSERT_EQ(Top(), asking);
  SaveSettings(game);
  EXPECT_FALSE(CanContinueGame(game));
  EXPECT_EQ(Inside(*game->World()).nextChapter, 1);
  EXPECT_EQ(Inside(*game->World()).nextLevel, 0);
}

TEST_F(YesNoDialogTest, NewGameStartsTheFirstLevelAndWritesTheFile) {
  Open(new CNewGameDialog);
  Touch(dialog, TEXT_YES);
  EXPECT_EQ(game->Chapter(), 1);
  EXPECT_EQ(game->Level(), 0);
  game->Tick();  // the saving screen writes and leaves
  EXPECT_TRUE(folder.Exists("data.sav"));
  auto* loading = dynamic_cast<CLoadingScreen*>(Top());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->waitState, 2);
  EXPECT_EQ(game->GetPreviousScreen(), asking);
}

}  // namespace
