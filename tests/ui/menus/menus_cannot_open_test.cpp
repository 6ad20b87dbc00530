// Every menu of the front end that finds no memory for its rows when it opens
// is not left on the stack, empty: the low-memory message that the allocator
// puts up stays on top, and its dismissal shows the screen that was there
// before. The console names the menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/ui/menus/menu_fixture.h"
#include "ui/help_pages.h"
#include "ui/menus/difficulty_menu.h"
#include "ui/menus/help_menu.h"
#include "ui/menus/in_game_tabs.h"
#include "ui/menus/language_menu.h"
#include "ui/menus/level_select.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/options_menu.h"
#include "ui/menus/pause_menu.h"
#include "ui/menus/records_screen.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/message_screens.h"

namespace {

class MenusCannotOpenTest : public MenuFixture {};

TEST_F(MenusCannotOpenTest, AMenuWithoutMemoryForItsRowsIsNotLeftOnTheStack) {
  struct Case {
    const char* name;
    std::function<CScreen*()> make;
    bool rowsWhenMade;  // its rows are taken as it is made, not as it opens
  };
  const Case cases[] = {
      {"CMainMenu", [] { return new CMainMenu; }, false},
      {"COptionsMenu", [] { return new COptionsMenu; }, false},
      {"CDifficultyMenu", [] { return new CDifficultyMenu(0); }, false},
      {"CLanguageMenu", [] { return new CLanguageMenu(0); }, false},
      {"CLevelSelect", [] { return new CLevelSelect; }, false},
      {"CRecordsScreen", [] { return new CRecordsScreen; }, false},
      {"CHelpMenu", [] { return new CHelpMenu; }, false},
      {"CPauseMenu", [] { return new CPauseMenu; }, false},
      {"CUnlocksTab", [] { return new CUnlocksTab; }, false},
      {"CQuitDialog", [] { return new CQuitDialog; }, false},
      {"CNewGameDialog", [] { return new CNewGameDialog; }, false},
      {"CHelpPagesScreen", [] { return new CHelpPagesScreen(kHelpSetHints); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearStack();
    log.clear();
    ProbeScreen* before = PushProbe("before");
    // The next allocation fails: the rows' (after the screen's own, when they
    // are taken as it is made).
    if (c.rowsWhenMade) GameAllocFailAfter(1);
    CScreen* menu = c.make();
    ASSERT_NE(menu, nullptr);
    if (!c.rowsWhenMade) GameAllocFailAfter(0);
    ::testing::internal::CaptureStderr();
    game->PushScreen(menu);
    const std::string console = ::testing::internal::GetCapturedStderr();
    GameAllocFailAfter(-1);
    ASSERT_EQ(game->TopScreenIndex(), 1);
    EXPECT_EQ(game->ScreenAt(0), before);
    EXPECT_EQ(game->GetCurrentScreen(), game->LowMemoryScreen());
    EXPECT_NE(console.find(std::string(c.name) + " could not open: no memory for its "), std::string::npos)
        << console;
    log.clear();
    game->PopScreen();
    EXPECT_EQ(game->GetCurrentScreen(), before);
    EXPECT_EQ(log, (std::vector<std::string>{"resume before"}));
  }
}

}  // namespace
