// The level select: the levels listed by progress stage, the share of
// collectibles found, starting a level by the select action or a touch, and
// the list without any level.
#include "ui/menus/level_select.h"

#include <gtest/gtest.h>

#include "core/profile.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/menu_rows.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

class LevelSelectTest : public MenuFixture {
 protected:
  // A probe below stands in for the screen that back returns to; the progress stage is set before
  // the menu is pushed.
  CLevelSelect* Open(int32_t stage) {
    ClearStack();
    PushProbe("difficulty menu");
    game->Profile()->progress[0] = stage;
    auto* menu = Push(new CLevelSelect);
    game->Tick();  // opening -> active
    EXPECT_EQ(menu->phase, FADE_ACTIVE);
    return menu;
  }
  // Disabled rows stay in items but do not count as listed.
  static int32_t Listed(const CLevelSelect* menu) { return EnabledItemCount(*menu); }
};

TEST_F(LevelSelectTest, TheStageListsTheFirstLevelsOfThePlayOrder) {
  struct Case {
    int32_t stage;
    int32_t listed;
  };
  // Stage n lists the first n levels of the play order, with the focus on the first.
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{7, 7}, Case{12, 12}}) {
    CLevelSelect* menu = Open(c.stage);
    EXPECT_EQ(Listed(menu), c.listed) << c.stage;
    EXPECT_EQ(menu->focus, 0);
  }
  // Stage 3: chapter 1's two levels and chapter 3's first, in that order.
  CLevelSelect* menu = Open(3);
  EXPECT_EQ(menu->items[0].value, 10u);
  EXPECT_EQ(menu->items[1].value, 11u);
  EXPECT_EQ(menu->items[2].value, 30u);
  EXPECT_EQ(menu->items[3].flags, kMenuItemDisabled);
  EXPECT_STREQ(menu->items[2].text, "t1024 3");
}

TEST_F(LevelSelectTest, ACompletedGameListsEveryLevel) {
  game->Profile()->completed = 1;
  CLevelSelect* menu = Open(1);
  EXPECT_EQ(Listed(menu), 12);
  EXPECT_EQ(menu->items[11].value, 61u);
}

TEST_F(LevelSelectTest, TheShareFoundIsCappedAndZeroWithoutCollectibles) {
  struct Case {
    int32_t found, total, percent;
  };
  // The share is a whole percent rounded down, so 1 of 3 gives 33. More found than total is capped
  // at 100, and a total of 0 gives 0.
  for (const Case c : {Case{0, 0, 0}, Case{5, 0, 0}, Case{5, 10, 50}, Case{1, 3, 33}, Case{15, 10, 100}})
    EXPECT_EQ(FoundPercent(c.found, c.total), c.percent) << c.found << "/" << c.total;
}

TEST_F(LevelSelectTest, TheSelectActionStartsTheFocusedLevelWithoutTheFlash) {
  // At stage 4 the play order is chapter 1's levels 0 and 1, chapter 3's level 0, then chapter 2's
  // level 0. So the fourth row, focus 3, starts chapter 2, level 0 right after the tap.
  CLevelSelect* menu = Open(4);
  Tap(GAME_ACTION_MENU_DOWN);
  Tap(GAME_ACTION_MENU_DOWN);
  Tap(GAME_ACTION_MENU_DOWN);
  ASSERT_EQ(menu->focus, 3);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_NE(dynamic_cast<CLoadingScreen*>(Top()), nullptr);
  EXPECT_EQ(Inside(*game->World()).nextChapter, 2);
  EXPECT_EQ(Inside(*game->World()).nextLevel, 0);
  EXPECT_EQ(game->Chapter(), 2);
  EXPECT_EQ(game->Level(), 0);
}

TEST_F(LevelSelectTest, ATouchedRowFlashesForEightUpdatesFirst) {
  CLevelSelect* menu = Open(3);
  // Row 1 at stage 3 is chapter 1, level 1; the flash holds the menu through eight updates and the
  // ninth hands over.
  Touch(menu, 1);
  EXPECT_EQ(menu->phase, FADE_CONFIRMING);
  Ticks(8);
  EXPECT_EQ(Top(), menu);
  game->Tick();
  EXPECT_NE(dynamic_cast<CLoadingScreen*>(Top()), nullptr);
  EXPECT_EQ(game->Chapter(), 1);
  EXPECT_EQ(game->Level(), 1);
}

TEST_F(LevelSelectTest, MoreLevelsThanRowsShowArrowsAndTheListDoesNotWrap) {
  // Six levels in four rows: the up arrow is hidden at the top (-1), and seven downs stop at the
  // last row, focus 5, with the window's first row at 5 - 4 + 1 = 2.
  CLevelSelect* menu = Open(6);
  EXPECT_EQ(game->Context()->menuVisibleRows, 4);
  EXPECT_EQ(menu->upArrowY, -1);
  EXPECT_GT(menu->downArrowY, 0);
  for (int i = 0; i < 7; ++i) Tap(GAME_ACTION_MENU_DOWN);
  EXPECT_EQ(menu->focus, 5);
  EXPECT_EQ(game->Context()->menuFirstRow, 2);
  EXPECT_GT(menu->upArrowY, 0);
  EXPECT_EQ(menu->downArrowY, -1);
  // Rows 2 to 5 are placed, nothing of 0 and 1.
  EXPECT_EQ(menu->FindZone(0)->x1, 0);
  EXPECT_GT(menu->FindZone(5)->y0, menu->FindZone(2)->y0);
}

TEST_F(LevelSelectTest, WithoutAListedLevelOnlySelectAndBackAreOffered) {
  // Stage 0 lists nothing, so the focus is -1, select and down change nothing, no row is placed,
  // and back pops to the probe below.
  CLevelSelect* menu = Open(0);
  EXPECT_EQ(Listed(menu), 0);
  EXPECT_EQ(menu->focus, -1);
  Tap(GAME_ACTION_MENU_SELECT);
  Tap(GAME_ACTION_MENU_DOWN);
  EXPECT_EQ(Top(), menu);
  for (int32_t i = 0; i < menu->itemCount; ++i) EXPECT_EQ(menu->FindZone(i)->x1, 0);
  Tap(GAME_ACTION_MENU_BACK);
  EXPECT_EQ(Top()->IsType(0), 0);
  EXPECT_EQ(game->TopScreenIndex(), 0);
}

}  // namespace
