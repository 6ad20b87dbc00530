// The way back to the main menu: the main menu under the screens comes back
// as it was, or every screen goes for a new one, or a new one takes the top
// screen's place.
#include "ui/menus/main_menu_return.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/main_menu.h"

namespace {

// Screens that note their end in `ends` by their name.
class NotedMainMenu : public CMainMenu {
 public:
  explicit NotedMainMenu(std::string* endsArg) : ends(endsArg) {}
  ~NotedMainMenu() override { *ends += 'M'; }
  std::string* ends;
};

class NotedScreen : public CMenuScreen {
 public:
  NotedScreen(std::string* endsArg, char nameArg) : CMenuScreen(1), ends(endsArg), name(nameArg) {}
  ~NotedScreen() override { *ends += name; }
  void Update() override {}
  std::string* ends;
  char name;
};

using MainMenuReturnTest = MenuFixture;

TEST_F(MainMenuReturnTest, EachWayLeavesItsStack) {
  struct Case {
    MainMenuReturn way;
    bool menuBelow;  // the stack is main menu, A, B (else A, B)
    const char* ends;
    int32_t topScreen;
    bool oldMenuOnTop;
  };
  const Case cases[] = {
      {MAIN_MENU_BELOW, true, "BA", 0, true},
      {MAIN_MENU_BELOW, false, "BA", 0, false},
      {MAIN_MENU_ANEW, true, "BAM", 0, false},
      {MAIN_MENU_IN_PLACE, true, "B", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "way " << c.way << (c.menuBelow ? " over a main menu" : ""));
    ClearStack();
    std::string ends;
    CMainMenu* old = c.menuBelow ? Push(new NotedMainMenu(&ends)) : nullptr;
    auto* a = Push(new NotedScreen(&ends, 'A'));
    Push(new NotedScreen(&ends, 'B'));
    CMenuScreen* menu = ReturnToMainMenu(game, c.way);
    EXPECT_EQ(ends, c.ends);
    ASSERT_EQ(game->TopScreenIndex(), c.topScreen);
    EXPECT_EQ(menu, Top());
    EXPECT_EQ(ScreenTypeOf(Top()), SCREEN_MAIN_MENU);
    // A main menu that ended cannot be on top; one that stays is compared.
    if (ends.find('M') == std::string::npos) EXPECT_EQ(Top() == old, c.oldMenuOnTop);
    if (c.way == MAIN_MENU_IN_PLACE) {
      // The screens under the top stay as they were.
      EXPECT_EQ(game->ScreenAt(0), old);
      EXPECT_EQ(game->ScreenAt(1), a);
    }
    ClearStack();
  }
}

}  // namespace
