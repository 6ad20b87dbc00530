// Help pages wrap around and follow the arrows; the credits scroll, restart
// and return to the main menu; the version line stays in its buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game/game.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/game_test_access.h"
#include "ui/credits.h"
#include "ui/help_pages.h"
#include "ui/menus/main_menu.h"
#include "ui/screen.h"

namespace {

using HelpAndCredits = DemoGameFixture;

TEST_F(HelpAndCredits, PagesWrapAroundBothWays) {
  const struct { int32_t set, pages; } sets[] = {{kHelpSetHints, 7}, {kHelpSetControls, 12}};
  for (const auto& s : sets) {
    CHelpPagesScreen help(s.set);
    help.OnLeft();
    EXPECT_EQ(help.page, s.pages - 1) << s.set;
    help.OnRight();
    EXPECT_EQ(help.page, 0) << s.set;
    for (int i = 0; i < s.pages; ++i) help.OnRight();
    EXPECT_EQ(help.page, 0) << s.set;
  }
  CHelpPagesScreen hints(kHelpSetHints);
  hints.page = 6;
  EXPECT_EQ(hints.PageTextId(), 1181);
}

TEST_F(HelpAndCredits, TheRightArrowLightsWhilePressedAndTurnsThePageOnRelease) {
  auto* help = new CHelpPagesScreen(kHelpSetHints);
  game->PushScreen(help);
  help->Render();  // places the zones under the arrows
  TouchZone* next = help->FindZone(ZONE_PAGE_NEXT);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->x1 - next->x0 + 1, 80);
  help->pressedZone = next;
  game->SetStylusDown(true);
  help->Update();
  EXPECT_EQ(help->rightLit, 1u);
  EXPECT_EQ(help->leftLit, 0u);
  EXPECT_EQ(help->page, 0);
  game->SetStylusDown(false);
  help->OnZoneReleased(ZONE_PAGE_NEXT, next);
  EXPECT_EQ(help->page, 1);
  help->OnZoneReleased(12345, nullptr);
  EXPECT_EQ(help->page, 1);
}

TEST_F(HelpAndCredits, CreditsScrollAndStartAgainAfterTheLastText) {
  auto* credits = new CCreditsScreen;
  game->PushScreen(credits);
  const int32_t start = credits->scrollY;
  EXPECT_EQ(start, 320 - 140);
  game->Tick();
  EXPECT_EQ(credits->scrollY, start - 2);
  credits->scrollY = -100000;  // every text long gone above the band
  credits->Render();
  EXPECT_EQ(credits->scrollY, start);
  credits->OnBackKey();
  EXPECT_TRUE(game->GetCurrentScreen()->IsType(SCREEN_MAIN_MENU));
}

// Opened from the main menu again and again, by the back key or the held
// back action, the credits give back the one main menu: a new menu each time
// would fill the screen stack until the menu's items opened nothing.
TEST_F(HelpAndCredits, EveryVisitToTheCreditsReturnsToTheOneMainMenu) {
  auto* menu = new CMainMenu;
  game->PushScreen(menu);
  for (int visit = 0; visit < 12; ++visit) {
    auto* credits = new CCreditsScreen;
    game->PushScreen(credits);
    ASSERT_EQ(game->GetCurrentScreen(), credits) << visit;
    if (visit % 2 == 0) {
      credits->OnBackKey();
    } else {
      InsideGame(*game).held = GetActionKeys(GAME_ACTION_MENU_BACK, 0);
      credits->Update();
      InsideGame(*game).held = 0;
    }
    EXPECT_EQ(game->GetCurrentScreen(), menu) << visit;
    EXPECT_EQ(game->GetPreviousScreen(), nullptr) << visit;
  }
}

TEST_F(HelpAndCredits, VersionLineIsCutToItsBuffer) {
  char line[50];
  FormatVersionLine(line, "Version ");
  EXPECT_STREQ(line, "Version 2.0.0^^");
  const std::string longText(80, 'v');
  FormatVersionLine(line, longText.c_str());
  EXPECT_EQ(std::strlen(line), 49u);
}

}  // namespace
