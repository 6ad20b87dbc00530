// The in-game tabs: switching between them, marking unlocks as seen, and
// closing back to play.
#include "ui/menus/in_game_tabs.h"

#include <gtest/gtest.h>

#include <string>

#include "core/profile.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "world/world.h"

namespace {

class InGameTabsTest : public MenuFixture {
 protected:
  // A probe of gameplay type stands for play at the bottom, so every tab opens at index 1 and
  // closing one lands on it.
  void SetUp() override {
    MenuFixture::SetUp();
    ClearStack();
    play = PushProbe("play", SCREEN_GAMEPLAY);
  }
  // Names a screen by its dynamic type, so the table below can compare strings and a failure
  // prints readable kinds.
  static std::string Kind(CScreen* screen) {
    if (dynamic_cast<CPromptTab*>(screen) != nullptr) return "prompt";
    if (dynamic_cast<CUnlocksTab*>(screen) != nullptr) return "unlocks";
    if (dynamic_cast<CInfoPagesTab*>(screen) != nullptr) return "info";
    return "other";
  }
  // Pushes the tab without an update, so tests that need it shown tick once themselves.
  CScreen* Open(const std::string& kind) {
    CScreen* tab = kind == "prompt"    ? static_cast<CScreen*>(new CPromptTab)
                   : kind == "unlocks" ? static_cast<CScreen*>(new CUnlocksTab(0))
                                       : static_cast<CScreen*>(new CInfoPagesTab(-1));
    game->PushScreen(tab);
    return tab;
  }
  ProbeScreen* play = nullptr;
};

TEST_F(InGameTabsTest, RightAndLeftSwitchTabsByThePendingUnlock) {
  struct Case {
    const char* from;
    bool pending;
    const char* right;
    const char* left;
  };
  // Without a pending unlock, right runs prompt, info, unlocks and back to prompt, and left goes
  // the other way. With one pending, prompt and unlocks send either key to each other, while info
  // moves as before.
  const Case cases[] = {
      {"prompt", false, "info", "unlocks"}, {"prompt", true, "unlocks", "unlocks"},
      {"unlocks", false, "prompt", "info"}, {"unlocks", true, "prompt", "prompt"},
      {"info", false, "unlocks", "prompt"}, {"info", true, "unlocks", "prompt"},
  };
  for (const Case& c : cases) {
    for (int action : {GAME_ACTION_MENU_RIGHT, GAME_ACTION_MENU_LEFT}) {
      // Set anew each round so no case depends on the one before. The switch replaces the tab at
      // index 1, and the pop puts play back on top for the next case.
      Inside(*game->World()).unlockNotice = c.pending ? 1 : 0;
      Open(c.from);
      game->Tick();  // the tab shows
      Tap(action);
      EXPECT_EQ(Kind(Top()), action == GAME_ACTION_MENU_RIGHT ? c.right : c.left)
          << c.from << (c.pending ? " pending" : "")
          << (action == GAME_ACTION_MENU_RIGHT ? " right" : " left");
      EXPECT_EQ(game->TopScreenIndex(), 1);
      game->PopScreen();
    }
  }
}

TEST_F(InGameTabsTest, TheUnlocksTabHasItsItemsAndItsBackZone) {
  game->Profile()->unlockMask = 0b1010000001;  // bits 0, 7 and 9
  CScreen* tab = Open("unlocks");
  auto* unlocks = static_cast<CUnlocksTab*>(tab);
  ASSERT_EQ(unlocks->itemCount, 10);
  EXPECT_NE(unlocks->FindZone(ZONE_SOFTKEY_BACK), nullptr);
  // Item 7 carries bit 8 and item 8 bit 7.
  const uint32_t expected[10] = {0, 2, 2, 2, 2, 2, 2, 0, 2, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(unlocks->items[i].flags, expected[i]) << i;
  EXPECT_EQ(unlocks->items[7].id, 8);
}

TEST_F(InGameTabsTest, FocusingAnUnlockedItemMarksJustThatOneAsSeen) {
  game->Profile()->unlockMask = 0b11;
  game->Profile()->seenUnlockMask = 0;
  Open("unlocks");
  // The first update shows the tab with item 0 focused, which marks bit 0 only, though bit 1 is
  // unlocked too.
  game->Tick();
  EXPECT_EQ(game->Profile()->seenUnlockMask, 0b01u);
  Tap(GAME_ACTION_MENU_UP);  // wraps to the last item, locked
  game->Tick();
  EXPECT_EQ(static_cast<CMenuScreen*>(Top())->focus, 9);
  EXPECT_EQ(game->Profile()->seenUnlockMask, 0b01u);
}

TEST_F(InGameTabsTest, ClosingWithAPendingUnlockMarksEveryUnlockAsSeen) {
  game->Profile()->unlockMask = 0b1011;
  Inside(*game->World()).unlockNotice = 1;
  Open("info");
  game->Tick();  // the tab shows
  // Back from the info tab with a pending unlock copies the whole unlock mask into the seen mask,
  // clears the notice and sets the post-menu countdown.
  Tap(GAME_ACTION_MENU_BACK);
  EXPECT_EQ(Top(), play);
  EXPECT_EQ(game->Profile()->seenUnlockMask, 0b1011u);
  EXPECT_EQ(Inside(*game->World()).unlockNotice, 0);
  EXPECT_EQ(Inside(*game->World()).postMenuCountdown, kTabPostMenuUpdates);
}

TEST_F(InGameTabsTest, ThePromptTabHasNoItemsAndUpAndDownMarkNothing) {
  game->Profile()->unlockMask = 0b1;
  CScreen* tab = Open("prompt");
  // Even with bit 0 unlocked, the prompt tab marks nothing, and select does nothing with no item
  // to act on.
  Tap(GAME_ACTION_MENU_UP);
  Tap(GAME_ACTION_MENU_DOWN);
  EXPECT_EQ(Top(), tab);
  EXPECT_EQ(static_cast<CMenuScreen*>(tab)->itemCount, 0);
  EXPECT_EQ(game->Profile()->seenUnlockMask, 0u);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_EQ(Top(), tab);
}

TEST_F(InGameTabsTest, AnItemActivatedWithoutTouchGoesToTheNextTabATouchedOneDoesNot) {
  CScreen* tab = Open("unlocks");
  Touch(tab, 3);
  EXPECT_EQ(Top(), tab);
  // The second argument 0 stands for an activation not made by touch; it goes to the prompt tab,
  // the unlocks tab's right neighbour, while the touch on item 3 above left the tab in place.
  static_cast<CMenuScreen*>(tab)->OnItemActivated(3, 0);
  EXPECT_EQ(Kind(Top()), "prompt");
}

}  // namespace
