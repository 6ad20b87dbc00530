// The records: thousands separators, the difficulty switch, scrolling
// without moving past the ends, and rows that cannot be chosen.
#include "ui/menus/records_screen.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/profile.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/main_menu.h"
#include "world/game_context.h"

namespace {

class RecordsScreenTest : public MenuFixture {
 protected:
  // Opens the records over a main menu, which is kept in mainMenu so the way back can be checked
  // against it, and ticks twice so the rows are built and drawn before the test looks.
  CRecordsScreen* Open() {
    ClearStack();
    mainMenu = Push(new CMainMenu);
    auto* screen = Push(new CRecordsScreen);
    game->Tick();  // the render runs the opening step
    EXPECT_EQ(screen->phase, FADE_ACTIVE);
    game->Tick();  // the first render of the rows
    return screen;
  }
  // The score text of play-order position p.
  static std::string Score(const CRecordsScreen* screen, int32_t p) {
    const LevelPosition& at = LevelOrder[p];
    // Score texts are stored by chapter and level, five to a chapter: the position is mapped
    // through LevelOrder, then chapter c, level l reads entry c * 5 + l - 1, so chapter 2, level 1
    // reads entry 10.
    const char* text = screen->scoreTexts[at.chapter * 5 + at.level - 1];
    // A missing text reads as "(none)", so the comparison fails on a readable value instead of
    // building a std::string from a null pointer.
    return text != nullptr ? text : "(none)";
  }
  CMainMenu* mainMenu = nullptr;
};

TEST_F(RecordsScreenTest, ThousandsSeparators) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234567", "1,234,567"}, {"100", "100"},      {"1000", "1,000"},
      {"999", "999"},           {"0", "0"},          {"12", "12"},
      {"123456", "123,456"},    {"-1234", "-1,234"}, {"-123", "-123"}};
  // Digits are grouped from the right, three at a time, and a leading minus is not counted as a
  // digit, so -123 stays as it is while -1234 gets one comma.
  for (const auto& [digits, shown] : cases) {
    char* text = CRecordsScreen::FormatThousands(digits);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, shown) << digits;
    GameFree(text);
  }
}

TEST_F(RecordsScreenTest, AFreshProfileShowsZeroEverywhere) {
  CRecordsScreen* screen = Open();
  ASSERT_EQ(screen->itemCount, 12);
  for (int32_t p = 0; p < 12; ++p) EXPECT_EQ(Score(screen, p), "0") << p;
  EXPECT_STREQ(screen->items[0].text, "t1024 1");
  EXPECT_NE(screen->FindZone(ZONE_SOFTKEY_BACK), nullptr);
}

TEST_F(RecordsScreenTest, LeftAndRightSwitchTheDifficultyAroundAndRebuildTheScores) {
  CProfile* profile = game->Profile();
  // Position 3 is chapter 3, level 1 (level 0 of the profile's tables).
  SetBestScore(*profile, 1, 3, 0, 1234567);
  SetBestScore(*profile, 2, 1, 1, 1000);
  CRecordsScreen* screen = Open();
  // From difficulty 0, left wraps round to 2, and right from 2 wraps to 0. Each switch rebuilds
  // every score, so a score stored under one difficulty shows 0 under another.
  Tap(GAME_ACTION_MENU_LEFT);
  EXPECT_EQ(screen->shownDifficulty, 2);
  EXPECT_EQ(Score(screen, 1), "1,000");
  Tap(GAME_ACTION_MENU_RIGHT);
  EXPECT_EQ(screen->shownDifficulty, 0);
  Tap(GAME_ACTION_MENU_RIGHT);
  EXPECT_EQ(screen->shownDifficulty, 1);
  EXPECT_EQ(Score(screen, 2), "1,234,567");
  EXPECT_EQ(Score(screen, 1), "0");
  // The page-next zone steps the same way as right: from 1 to 2, then round to 0.
  Touch(screen, ZONE_PAGE_NEXT);
  Touch(screen, ZONE_PAGE_NEXT);
  EXPECT_EQ(screen->shownDifficulty, 0);
}

TEST_F(RecordsScreenTest, ScrollingStopsAtBothEndsAndTheArrowsHideThere) {
  CRecordsScreen* screen = Open();
  CGameContext* context = game->Context();
  EXPECT_EQ(context->menuFirstRow, 0);
  EXPECT_EQ(screen->upArrowY, -1);
  EXPECT_GT(screen->downArrowY, 0);
  Tap(GAME_ACTION_MENU_UP);
  EXPECT_EQ(context->menuFirstRow, 0);
  // Ten downs ask for more scrolling than there is: the first shown row stops at 12 - 4 = 8, and
  // an arrow's y of -1 marks it hidden.
  for (int i = 0; i < 10; ++i) Tap(GAME_ACTION_MENU_DOWN);
  EXPECT_EQ(context->menuFirstRow, 8);  // 12 rows, 4 shown
  EXPECT_GT(screen->upArrowY, 0);
  EXPECT_EQ(screen->downArrowY, -1);
  EXPECT_EQ(screen->focus, 0);  // the focus itself never moves
}

TEST_F(RecordsScreenTest, RowsCannotBeChosenAndBackReturnsToTheMainMenu) {
  CRecordsScreen* screen = Open();
  // Touching a row and then pressing select neither starts a flash nor leaves the screen.
  Touch(screen, 2);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_EQ(Top(), screen);
  EXPECT_EQ(screen->phase, FADE_ACTIVE);
  Touch(screen, ZONE_SOFTKEY_BACK);
  EXPECT_EQ(Top(), mainMenu);
}

}  // namespace
