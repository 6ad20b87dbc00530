// The saves the menus write themselves: the results' at a level's end, the
// settings of a language chosen (on the first run and from the options) and
// the difficulty's that starts the game over. A refused write is tried once
// more; a second refusal keeps the old file, names it on the console and
// shows the save-failed message above the screen that follows, where it
// waits for the player. Saving stays on and the next such save is written.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "core/profile.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "host/headless.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/difficulty_menu.h"
#include "ui/menus/language_menu.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/options_menu.h"
#include "ui/menus/results_screen.h"
#include "ui/menus/sound_question.h"
#include "ui/message_screens.h"
#include "ui/title_screen.h"
#include "world/world.h"

namespace {

class MenuSaveFailureTest : public MenuFixture {
 public:  // the roads are named in the test's table
  // The level 2-1 finished with 3-0 to come; the results' first update.
  void FinishLevel() {
    ClearStack();
    Push(new CMainMenu);
    PushProbe("play", SCREEN_GAMEPLAY);
    game->SetChapter(2);
    game->SetLevel(1);
    Inside(*game->World()).nextChapter = 3;
    Inside(*game->World()).nextLevel = 0;
    game->ReplaceScreen(new CResultsScreen);
    game->Tick();
  }
  // The first run's language question answered with the first language.
  void ChooseFirstLanguage() {
    ClearStack();
    game->Profile()->language = kLanguageNotChosen;
    auto* languages = Push(new CLanguageMenu(1));
    languages->focus = 0;
    languages->OnItemActivated(0, 0);
    game->Tick();
  }
  // From the options, a language other than the current one.
  void ChangeLanguage() {
    ClearStack();
    game->Profile()->language = 0;
    Push(new CMainMenu);
    auto* options = Push(new COptionsMenu);
    game->Tick();
    Touch(options, TEXT_OPTION_LANGUAGE);
    Ticks(9);
    auto* languages = dynamic_cast<CLanguageMenu*>(Top());
    ASSERT_NE(languages, nullptr);
    languages->focus = 2;
    languages->OnItemActivated(2, 0);
    game->Tick();  // the menu closes
  }
  // A new game on stage one over a saved game: the save is started over and
  // the first level loads.
  void StartOver() {
    StoreSavedGame(3, 1, 40);
    game->Profile()->progress[0] = 1;
    ClearStack();
    Push(new CMainMenu);
    auto* menu = Push(new CDifficultyMenu(texts::kTextDifficultyTitle));
    game->SetStartingNewGame(true);
    game->Tick();
    Touch(menu, texts::kTextDifficulties.first);
    for (int i = 0; i < 9 && Top() == menu; ++i) game->Tick();  // the flash, then the choice
  }
};

template <class T>
bool Is(CScreen* screen) {
  return dynamic_cast<T*>(screen) != nullptr;
}

TEST_F(MenuSaveFailureTest, ARefusedWriteIsTriedAgainAndASecondRefusalIsToldAndSavingStaysOn) {
  struct Road {
    const char* name;
    void (MenuSaveFailureTest::*save)();
    std::function<bool(CScreen*)> follows;
  };
  const Road roads[] = {
      {"results", &MenuSaveFailureTest::FinishLevel, Is<CResultsScreen>},
      {"first language", &MenuSaveFailureTest::ChooseFirstLanguage,
       [](CScreen* s) { return Is<CTitleScreen>(s) || Is<CSoundQuestionDialog>(s); }},
      {"language from the options", &MenuSaveFailureTest::ChangeLanguage, Is<COptionsMenu>},
      {"difficulty starting over", &MenuSaveFailureTest::StartOver, Is<CLoadingScreen>},
  };
  for (const Road& road : roads) {
    for (const int refused : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << road.name << ", " << refused << " refused");
      std::remove(folder.Path("data.sav").c_str());
      host::headless::FailNextFileWrites("data.sav.tmp", refused);
      ::testing::internal::CaptureStderr();
      (this->*road.save)();
      const std::string console = ::testing::internal::GetCapturedStderr();
      EXPECT_TRUE(game->SavingEnabled());
      if (refused == 1) {
        EXPECT_TRUE(folder.Exists("data.sav"));
        EXPECT_EQ(console.find("could not be written"), std::string::npos) << console;
        EXPECT_TRUE(road.follows(Top())) << ScreenName(Top());
        continue;
      }
      EXPECT_FALSE(folder.Exists("data.sav"));
      EXPECT_NE(console.find("data.sav\" could not be written"), std::string::npos) << console;
      auto* told = dynamic_cast<CSaveFailedScreen*>(Top());
      EXPECT_NE(told, nullptr) << ScreenName(Top());
      if (told == nullptr) continue;
      EXPECT_EQ(told->end, SaveFailedEnd::kAnswered);
      EXPECT_STREQ(told->text, GetText(28));
      // It waits for the player, then the screen that follows is there.
      Ticks(100);
      EXPECT_EQ(Top(), told);
      Tap(GAME_ACTION_MENU_SELECT);
      EXPECT_NE(Top(), told);
      if (!road.follows(Top())) game->Tick();  // the language menu closes on its next frame
      EXPECT_TRUE(road.follows(Top())) << ScreenName(Top());

      // The next save of the same kind is written.
      (this->*road.save)();
      EXPECT_TRUE(folder.Exists("data.sav"));
      EXPECT_TRUE(road.follows(Top())) << ScreenName(Top());
    }
  }
}

}  // namespace
