// Touch zones, menus and the screen stack.
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/input.h"
#include "host/run_log.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_path.h"
#include "ui/message_screens.h"
#include "ui/touch_tracker.h"

namespace {

// A screen that records the zone calls.
class ZoneScreen : public CScreen {
 public:
  void Update() override {}
  void OnZonePressed(int32_t id, int32_t onPress) override {
    calls.push_back("press " + std::to_string(id) + " " + std::to_string(onPress));
  }
  void OnZoneReleased(int32_t id, TouchZone*) override { calls.push_back("release " + std::to_string(id)); }
  std::vector<std::string> calls;
};

// A menu that records activations and backs.
class TestMenu : public CMenuScreen {
 public:
  explicit TestMenu(uint32_t flags) : CMenuScreen(flags) {}
  void OnItemActivated(int32_t id, uint32_t flags) override {
    calls.push_back("activate " + std::to_string(id) + " " + std::to_string(flags));
  }
  void OnBack() override { calls.push_back("back"); }
  // Items 100, 101, ... with the given disabled flags, each with a zone 10 tall.
  void Fill(std::initializer_list<bool> disabled) {
    ASSERT_EQ(AllocItems(static_cast<int32_t>(disabled.size())), 0);
    int i = 0;
    for (bool off : disabled) {
      items[i].id = 100 + i;
      items[i].flags = off ? kMenuItemDisabled : 0;
      AddZone(100 + i, 0, i * 10, 100, 10);
      ++i;
    }
    AddZone(ZONE_ARROW_UP, 200, 0, 20, 20);
    AddZone(ZONE_ARROW_DOWN, 200, 100, 20, 20);
  }
  std::vector<std::string> calls;
};

// A menu of two rows whose OnEnter reserves `reserve` touch zones and then
// adds `added` zones (its rows, then a back soft key and arrows); it notes its
// calls in a shared log.
class ReservingMenu : public CMenuScreen {
 public:
  ReservingMenu(uint32_t reserve, int added, std::vector<std::string>* log)
      : CMenuScreen(1), reserve(reserve), added(added), log(log) {}
  ~ReservingMenu() override { log->push_back("destroy menu"); }
  int32_t OnEnter() override {
    log->push_back("enter menu");
    if (!ReserveZones(reserve) || AllocItems(2) != 0) return -1;
    for (int i = 0; i < 2; ++i) items[i].id = 100 + i;
    const int32_t ids[] = {
        100, 101, ZONE_SOFTKEY_BACK, ZONE_ARROW_UP, ZONE_ARROW_DOWN, ZONE_PAGE_PREV, ZONE_PAGE_NEXT};
    for (int i = 0; i < added && i < 7; ++i) AddZone(ids[i], 0, 0, 0, 0);
    return 0;
  }
  void OnExit() override { log->push_back("exit menu"); }
  void OnResume() override { log->push_back("resume menu"); }
  uint32_t reserve;
  int added;
  std::vector<std::string>* log;
};

class ScreenTest : public GameFixture {
 protected:
  // One tick's worth of stylus handling: the tracker sees the stylus fields.
  void Stylus(CScreen& screen, bool down, int x, int y) {
    game->SetStylusDown(down);
    game->KeepStylusPoint({static_cast<int16_t>(x), static_cast<int16_t>(y)});
    game->UpdateInput();
    switch (GetTouchPhase()) {
      case 1:
        screen.OnTouchDown();
        break;
      case 2:
        screen.OnTouchMove();
        break;
      case 3:
        screen.OnTouchUp();
        break;
    }
  }
  void Keys(uint32_t keys) {
    game->PressAction(keys);
    game->UpdateInput();
    game->ReleaseAction(keys);
  }
};

TEST_F(ScreenTest, ZoneListKeepsItsCapacity) {
  ZoneScreen s;
  EXPECT_EQ(s.game, game);
  EXPECT_EQ(s.AddZone(1, 0, 0, 5, 5), 0);  // no array yet
  EXPECT_EQ(s.ReserveZones(2), 1);
  EXPECT_EQ(s.ReserveZones(2), 1);
  EXPECT_EQ(s.ReserveZones(3), 0);  // never enlarged
  EXPECT_EQ(s.AddZone(1, 10, 20, 5, 6), 1);
  EXPECT_EQ(s.AddZone(2, 0, 0, 1, 1), 1);
  EXPECT_EQ(s.AddZone(3, 0, 0, 1, 1), 0);
  const TouchZone* z = s.FindZone(1);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->x1, 14);
  EXPECT_EQ(z->y1, 25);
  EXPECT_EQ(s.SetZoneRect(2, 50, 60, 10, 10), 1);
  EXPECT_EQ(s.GetZone(1)->x1, 59);
  EXPECT_EQ(s.SetZoneRect(9, 0, 0, 1, 1), 0);
  EXPECT_EQ(s.FindZone(9), nullptr);
  EXPECT_EQ(s.ReserveZones(0), 1);
  EXPECT_EQ(s.zoneCount, 0u);
  EXPECT_EQ(s.zones, nullptr);
}

TEST_F(ScreenTest, SoftKeyZonesSitInTheBottomCorners) {
  ZoneScreen s;
  s.ReserveZones(4);
  EXPECT_EQ(s.AddSoftKeyZones(-1, ZONE_SOFTKEY_BACK), 1);
  ASSERT_EQ(s.zoneCount, 1u);
  EXPECT_EQ(s.HitTestZone(539, 319)->id, ZONE_SOFTKEY_BACK);
  EXPECT_EQ(s.HitTestZone(500, 290)->id, ZONE_SOFTKEY_BACK);
  EXPECT_EQ(s.HitTestZone(499, 290)->id, -1);
  s.AddSoftKeyZones(7, -1);
  EXPECT_EQ(s.HitTestZone(0, 319)->id, 7);
}

TEST_F(ScreenTest, TheFirstOfOverlappingZonesWins) {
  ZoneScreen s;
  s.ReserveZones(2);
  s.AddZone(1, 0, 0, 100, 100);
  s.AddZone(2, 50, 50, 100, 100);
  EXPECT_EQ(s.HitTestZone(60, 60)->id, 1);
  EXPECT_EQ(s.HitTestZone(120, 120)->id, 2);
  EXPECT_EQ(s.HitTestZone(-5, 60), &s.defaultZone);
}

TEST_F(ScreenTest, PressesOnTheFrameEdgeCountOutsideDoNot) {
  struct Case {
    int x, y;
    bool tracked;
  };
  for (const Case& c : {Case{540, 320, true}, Case{0, 0, true}, Case{541, 10, false}, Case{-1, 10, false},
                        Case{10, 321, false}}) {
    ZoneScreen s;
    game->KeepStylusPoint({static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)});
    s.OnTouchDown();
    EXPECT_EQ(s.pressedZone != nullptr, c.tracked) << c.x << "," << c.y;
    EXPECT_EQ(s.calls.size(), c.tracked ? 1u : 0u);
  }
}

TEST_F(ScreenTest, PressMoveAndReleaseFollowTheTrackedZone) {
  ZoneScreen s;
  s.ReserveZones(2);
  s.AddZone(1, 0, 0, 100, 100);
  s.AddZone(2, 200, 0, 100, 100);
  Stylus(s, true, 10, 10);
  Stylus(s, true, 20, 10);   // same zone: no press
  Stylus(s, true, 210, 10);  // onto zone 2
  Stylus(s, true, 150, 10);  // onto empty space: tracked, not reported
  Stylus(s, false, 150, 10);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"press 1 1", "press 2 0", "release -1"}));
}

TEST_F(ScreenTest, APressOutsideThenAMoveInsideReleasesTheLastZone) {
  ZoneScreen s;
  s.ReserveZones(1);
  s.AddZone(1, 0, 0, 100, 100);
  Stylus(s, true, 600, 10);  // outside the frame: nothing tracked
  Stylus(s, true, 10, 10);
  Stylus(s, false, 10, 10);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"release 1"}));
}

// The stylus went down on the screen below (play, say) before this one
// opened: moving and lifting it here neither presses nor releases a zone.
// The next press is this screen's own again.
TEST_F(ScreenTest, APressThatBeganBeforeTheScreenOpenedAnswersNothing) {
  ZoneScreen below;
  ZoneScreen s;
  s.ReserveZones(1);
  s.AddZone(1, 0, 0, 100, 100);
  Stylus(below, true, 10, 10);  // down under the zone, on the screen below
  Stylus(s, true, 20, 10);      // the screen above sees the moves and the lift
  Stylus(s, true, 30, 20);
  Stylus(s, false, 30, 20);
  EXPECT_TRUE(s.calls.empty());
  EXPECT_EQ(s.pressedZone, nullptr);
  Stylus(s, true, 10, 10);
  Stylus(s, true, 20, 10);
  Stylus(s, false, 20, 10);
  EXPECT_EQ(s.calls, (std::vector<std::string>{"press 1 1", "release 1"}));
}

TEST_F(ScreenTest, FocusSkipsDisabledItemsAndWraps) {
  TestMenu m(1);
  m.Fill({false, false, true, false});
  m.SetFocus(1);
  m.FocusNext();
  EXPECT_EQ(m.focus, 3);
  m.FocusNext();
  EXPECT_EQ(m.focus, 0);
  m.FocusPrevious();
  EXPECT_EQ(m.focus, 3);
  m.FocusPrevious();
  EXPECT_EQ(m.focus, 1);
  for (int i = 0; i < 4; ++i) m.items[i].flags = kMenuItemDisabled;
  m.FocusNext();
  EXPECT_EQ(m.focus, 1);
  TestMenu empty(1);
  empty.FocusNext();
  EXPECT_EQ(empty.focus, 0);
}

TEST_F(ScreenTest, TapsActivateEnabledItemsOnRelease) {
  TestMenu m(1);
  m.Fill({false, false, true, false});
  Stylus(m, true, 10, 5);  // item 0
  EXPECT_EQ(m.focus, 0);
  EXPECT_TRUE(m.calls.empty());
  Stylus(m, true, 10, 35);  // slide onto item 3
  Stylus(m, false, 10, 35);
  EXPECT_EQ(m.calls, (std::vector<std::string>{"activate 103 16384"}));
  EXPECT_EQ(m.focus, 3);
  EXPECT_EQ(m.pressed, -1);
  m.calls.clear();
  Stylus(m, true, 10, 25);  // the disabled item
  EXPECT_EQ(m.pressed, 102);
  Stylus(m, false, 10, 25);
  EXPECT_TRUE(m.calls.empty());
  Stylus(m, true, 10, 5);  // slide off onto empty space cancels
  Stylus(m, true, 150, 5);
  Stylus(m, false, 150, 5);
  EXPECT_TRUE(m.calls.empty());
}

// An item's action that takes the menu off the stack (a language menu that
// replaces itself by the title screen): the release touches nothing of the
// deleted menu afterwards.
TEST_F(ScreenTest, AnItemActionMayDeleteTheMenuOnRelease) {
  game->PopAllScreens();
  struct LeavingMenu : TestMenu {
    LeavingMenu() : TestMenu(1) {}
    void OnItemActivated(int32_t, uint32_t) override { game->PopScreen(); }
  };
  auto* m = new LeavingMenu;
  game->PushScreen(m);
  m->Fill({false});
  Stylus(*m, true, 10, 5);
  Stylus(*m, false, 10, 5);
  EXPECT_EQ(game->GetCurrentScreen(), nullptr);
}

TEST_F(ScreenTest, ArrowZonesMoveTheFocusOnReleaseOnly) {
  TestMenu m(1);
  m.Fill({false, false, false});
  Stylus(m, true, 205, 105);
  EXPECT_EQ(m.focus, 0);
  Stylus(m, false, 205, 105);
  EXPECT_EQ(m.focus, 1);
  Stylus(m, true, 205, 5);
  Stylus(m, false, 205, 5);
  EXPECT_EQ(m.focus, 0);
  EXPECT_TRUE(m.calls.empty());
}

TEST_F(ScreenTest, MenuActions) {
  TestMenu m(1);
  m.Fill({false, false, false});
  Keys(0x10100);  // down, scheme 1
  m.Update();
  EXPECT_EQ(m.focus, 1);
  EXPECT_EQ(m.downArrowLit, 1u);
  Keys(0x21020);  // select
  m.Update();
  EXPECT_EQ(m.calls, (std::vector<std::string>{"activate 101 0"}));
  m.calls.clear();
  Keys(0x40000 | 0x21020);  // back and select together: back only
  m.Update();
  EXPECT_EQ(m.calls, (std::vector<std::string>{"back"}));
  TestMenu row(0);  // horizontal: left and right move the focus
  row.Fill({false, false});
  Keys(0x4040);
  row.Update();
  EXPECT_EQ(row.focus, 1);
  EXPECT_EQ(row.downArrowLit, 0u);
}

TEST_F(ScreenTest, AllocItemsNeedsRoomForTheZones) {
  TestMenu m(1);
  m.ReserveZones(3);
  EXPECT_EQ(m.AllocItems(2), -1);
  TestMenu n(1);
  GameAllocFailAfter(0);
  EXPECT_EQ(n.AllocItems(2), -2);
  game->PopAllScreens();
}

// --- the stack ---------------------------------------------------------------

TEST_F(ScreenTest, PopOfTheOnlyScreenEmptiesTheStack) {
  game->PopAllScreens();
  PushProbe("A");
  log.clear();
  game->PopScreen();
  EXPECT_EQ(log, (std::vector<std::string>{"exit A", "destroy A"}));
  EXPECT_EQ(game->GetCurrentScreen(), nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), nullptr);
  game->PopScreen();  // on an empty stack: nothing
  EXPECT_EQ(game->TopScreenIndex(), -1);
}

TEST_F(ScreenTest, ReplaceGivesTheLowerScreenNoResume) {
  game->PopAllScreens();
  ProbeScreen* a = PushProbe("A");
  PushProbe("B");
  log.clear();
  game->ReplaceScreen(new ProbeScreen("C", &log));
  EXPECT_EQ(log, (std::vector<std::string>{"exit B", "destroy B", "enter C"}));
  EXPECT_EQ(game->GetPreviousScreen(), a);
}

TEST_F(ScreenTest, PopResumesTheScreenBelow) {
  game->PopAllScreens();
  PushProbe("A");
  PushProbe("B");
  log.clear();
  game->PopScreen();
  EXPECT_EQ(log, (std::vector<std::string>{"exit B", "destroy B", "resume A"}));
}

TEST_F(ScreenTest, PushOfNullClearsTheStackAndShowsMemoryFull) {
  game->PopAllScreens();
  PushProbe("A");
  PushProbe("B");
  PushProbe("C");
  log.clear();
  game->PushScreen(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"exit C", "destroy C", "resume B", "exit B", "destroy B",
                                           "resume A", "exit A", "destroy A"}));
  EXPECT_EQ(game->TopScreenIndex(), 0);
  EXPECT_EQ(game->GetCurrentScreen(), game->MemoryFullScreen());
  game->ReplaceScreen(nullptr);  // the game-owned screen is not destroyed
  EXPECT_EQ(game->GetCurrentScreen(), game->MemoryFullScreen());
}

TEST_F(ScreenTest, OnEnterMayPushAnotherScreen) {
  game->PopAllScreens();
  auto* a = new ProbeScreen("A", &log);
  a->onEnter = [&] { game->PushScreen(new ProbeScreen("B", &log)); };
  game->PushScreen(a);
  EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter B"}));
  EXPECT_EQ(game->TopScreenIndex(), 1);
}

// A menu must reserve its rows and four zones more, and get every zone it
// adds: one that does not is taken off again unshown, the screen under it
// shows again, and the console and the run log say which screen and why.
TEST_F(ScreenTest, AMenuWhoseZonesFindNoRoomIsNotPushed) {
  const std::string runLog = PrivateTempPath("karvessa_screen_not_opened.log").string();
  ASSERT_TRUE(host::runlog::Open(runLog));
  struct Case {
    uint32_t reserve;
    int added;
    const char* why;  // empty: the menu opens
  };
  const Case cases[] = {
      {6, 6, ""},
      {9, 7, ""},
      {5, 2, "its 2 rows and 4 more touch zones need a zone list of 6, and it holds 5"},
      {6, 7, "no room for touch zone 1000003: its zone list holds 6, all taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    game->PopAllScreens();
    ProbeScreen* a = PushProbe("A");
    log.clear();
    auto* menu = new ReservingMenu(c.reserve, c.added, &log);
    ::testing::internal::CaptureStderr();
    game->PushScreen(menu);
    const std::string console = ::testing::internal::GetCapturedStderr();
    if (*c.why == '\0') {
      EXPECT_EQ(log, (std::vector<std::string>{"enter menu"}));
      EXPECT_EQ(game->GetCurrentScreen(), menu);
      EXPECT_TRUE(menu->CanOpen());
      EXPECT_EQ(console, "");
      continue;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"enter menu", "destroy menu", "resume A"}));
    EXPECT_EQ(game->TopScreenIndex(), 0);
    EXPECT_EQ(game->GetCurrentScreen(), a);
    EXPECT_NE(console.find("ReservingMenu could not open: " + std::string(c.why) + "; it is not shown\n"),
              std::string::npos)
        << console;
  }
  host::runlog::Close();
  std::ifstream in(runLog);
  const std::string logged(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(logged.find(" screen not opened "), std::string::npos) << logged;
  for (const Case& c : cases) {
    if (*c.why != '\0')
      EXPECT_NE(logged.find("ReservingMenu: " + std::string(c.why) + "\n"), std::string::npos) << logged;
  }
  std::filesystem::remove(runLog);
}

// Without memory for its rows the allocator puts the low-memory message up
// from inside the menu's OnEnter; the menu goes from under it, so that its
// dismissal shows the screen that was there before.
TEST_F(ScreenTest, AMenuWithoutMemoryForItsRowsGoesFromUnderTheLowMemoryMessage) {
  game->PopAllScreens();
  PushProbe("A");
  log.clear();
  auto* menu = new ReservingMenu(6, 6, &log);
  GameAllocFailAfter(0);  // its rows
  ::testing::internal::CaptureStderr();
  game->PushScreen(menu);
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, (std::vector<std::string>{"enter menu", "destroy menu"}));
  ASSERT_EQ(game->TopScreenIndex(), 1);
  EXPECT_EQ(game->GetCurrentScreen(), game->LowMemoryScreen());
  EXPECT_NE(console.find("could not open: no memory for its 2 rows"), std::string::npos) << console;
  game->PopScreen();
  EXPECT_EQ(log, (std::vector<std::string>{"enter menu", "destroy menu", "resume A"}));
}

// Put in place of the only screen, a menu that cannot open leaves nothing to
// show but the memory-full screen.
TEST_F(ScreenTest, AMenuThatCannotOpenInPlaceOfTheOnlyScreenShowsMemoryFull) {
  game->PopAllScreens();
  PushProbe("A");
  log.clear();
  ::testing::internal::CaptureStderr();
  game->ReplaceScreen(new ReservingMenu(5, 2, &log));
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, (std::vector<std::string>{"exit A", "destroy A", "enter menu", "destroy menu"}));
  EXPECT_EQ(game->TopScreenIndex(), 0);
  EXPECT_EQ(game->GetCurrentScreen(), game->MemoryFullScreen());
}

// A screen whose OnEnter takes it off itself is gone before the stack could
// look at it; the game's own screens always open.
TEST_F(ScreenTest, OnlyAScreenStillOnTheStackIsTakenOffAndNeverTheGamesOwn) {
  game->PopAllScreens();
  PushProbe("A");
  auto* b = new ProbeScreen("B", &log);
  b->onEnter = [&] {
    b->CannotOpen(-1, "gone");
    game->PopScreen();
  };
  log.clear();
  game->PushScreen(b);
  EXPECT_EQ(log, (std::vector<std::string>{"enter B", "exit B", "destroy B", "resume A"}));
  EXPECT_EQ(game->TopScreenIndex(), 0);
  game->MemoryFullScreen()->CannotOpen(-1, "planted");
  game->PushScreen(nullptr);
  EXPECT_EQ(game->TopScreenIndex(), 0);
  EXPECT_EQ(game->GetCurrentScreen(), game->MemoryFullScreen());
}

TEST_F(ScreenTest, AFullStackRefusesAPushAndAnEmptyOneAReplace) {
  game->PopAllScreens();
  log.clear();
  game->ReplaceScreen(new ProbeScreen("R", &log));
  EXPECT_EQ(log, (std::vector<std::string>{"destroy R"}));
  EXPECT_EQ(game->TopScreenIndex(), -1);
  game->ReplaceScreen(game->LowMemoryScreen());  // game-owned: refused, kept
  EXPECT_EQ(game->TopScreenIndex(), -1);
  EXPECT_NE(game->LowMemoryScreen(), nullptr);
  for (int i = 0; i < kScreenStackSize; ++i) PushProbe("S");
  log.clear();
  game->PushScreen(new ProbeScreen("X", &log));
  EXPECT_EQ(log, (std::vector<std::string>{"destroy X"}));
  EXPECT_EQ(game->TopScreenIndex(), kScreenStackSize - 1);
}

TEST_F(ScreenTest, TheRunLogNamesEachNewTopScreen) {
  const std::string path = PrivateTempPath("karvessa_screen_log.txt").string();
  ASSERT_TRUE(host::runlog::Open(path));
  game->PopAllScreens();
  PushProbe("A", SCREEN_GAMEPLAY);
  game->PushScreen(new CLowMemoryScreen);  // a screen of the stack's own
  game->PopScreen();
  game->PopScreen();
  host::runlog::Close();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string lines = text.str();
  EXPECT_NE(lines.find("screen 1 ProbeScreen\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find("screen 0 CLowMemoryScreen\n"), std::string::npos) << lines;
  // Gameplay, the low-memory screen, gameplay again.
  size_t count = 0;
  for (size_t at = lines.find("screen "); at != std::string::npos; at = lines.find("screen ", at + 1))
    ++count;
  EXPECT_EQ(count, 3u) << lines;
  // Each with the stack's depth.
  const size_t first = lines.find("screen 1 ProbeScreen\n0 depth 1\n");
  const size_t second = lines.find("screen 0 CLowMemoryScreen\n0 depth 2\n");
  EXPECT_NE(first, std::string::npos) << lines;
  EXPECT_NE(second, std::string::npos) << lines;
  EXPECT_NE(lines.find("screen 1 ProbeScreen\n0 depth 1\n", second), std::string::npos) << lines;
  std::filesystem::remove(path);
}

}  // namespace
