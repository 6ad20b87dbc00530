// The portrait build's window procedure and landscape warning, on the
// headless phone with a running game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/input.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "host/model.h"
#include "platform/portrait/portrait_shell.h"
#include "platform/touch_controls.h"
#include "platform/window.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "tests/support/bare_game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "ui/menus/yes_no_dialog.h"

namespace {

namespace hl = host::headless;
using host::LPARAM;
using host::WPARAM;

class PortraitWndProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(build::kPortrait));
    hl::Reset(5000);
    GameAllocFailAfter(-1);
    hl::SetScreenSize(480, 800);
    ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
    // The messages of the window's creation are done with.
    for (host::MSG msg{}; host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE);) {
    }
    hl::ClearLogs();
  }
  void TearDown() override {
    portrait::ShutDown();
    build::Select(build::kPlain);
  }
  static host::LRESULT Send(host::UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return portrait::WndProc(g_window, message, wParam, lParam);
  }
  static host::HWND TaskBar() { return host::FindWindowW(L"HHTaskBar", nullptr); }
  static bool TaskBarCall(int command) {
    for (const auto& c : hl::WindowCalls())
      if (c.kind == hl::WindowCall::Show && c.window == TaskBar() && c.value == command) return true;
    return false;
  }
  static bool WindowMinimised() {
    for (const auto& c : hl::WindowCalls())
      if (c.kind == hl::WindowCall::Show && c.window == g_window && c.value == host::SW_MINIMIZE) return true;
    return false;
  }
  static host::DWORD LastShellFlags() { return hl::ShellCalls().empty() ? 0 : hl::ShellCalls().back().flags; }
};

// Activation and focus: what each brings, upright and landscape.
TEST_F(PortraitWndProcTest, ActivationAndFocusResumeOnlyUpright) {
  struct Case {
    const char* name;
    host::UINT message;
    WPARAM wParam;
    bool landscape;
    bool resumed;
  };
  const Case cases[] = {
      {"activate upright", host::WM_ACTIVATE, host::WA_ACTIVE, false, true},
      {"activate landscape", host::WM_ACTIVATE, host::WA_ACTIVE, true, false},
      {"focus upright", host::WM_SETFOCUS, 0, false, true},
      {"focus landscape", host::WM_SETFOCUS, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hl::SetOrientation(c.landscape ? host::DMDO_90 : host::DMDO_0);
    portrait::g_landscape = 0;
    host::SetForegroundWindow(host::GetDesktopWindow());
    g_game->Pause(0);
    g_yesHighlighted = 1;
    hl::ClearLogs();
    EXPECT_EQ(Send(c.message, c.wParam), 0);
    EXPECT_EQ(g_game->Paused() == 0, c.resumed);
    EXPECT_EQ(portrait::g_landscape, c.landscape ? 1 : 0);
    EXPECT_EQ(host::GetForegroundWindow(), g_window);
    EXPECT_TRUE(TaskBarCall(host::SW_MINIMIZE));
    EXPECT_EQ(LastShellFlags(), 0x2Au);
    // Over the whole screen, as it stands.
    EXPECT_EQ(g_window->width, c.landscape ? 800 : 480);
    EXPECT_EQ(g_window->height, c.landscape ? 480 : 800);
    if (c.message == host::WM_SETFOCUS) EXPECT_EQ(g_yesHighlighted, 0);
  }
}

TEST_F(PortraitWndProcTest, LosingFocusPausesAndGivesBackTheShellWithoutMinimising) {
  for (const auto& [message, wParam] :
       {std::pair{host::WM_KILLFOCUS, WPARAM{0}}, std::pair{host::WM_ACTIVATE, WPARAM{host::WA_INACTIVE}}}) {
    SCOPED_TRACE(message);
    g_game->Resume(0);
    host::SetForegroundWindow(g_window);
    hl::ClearLogs();
    EXPECT_EQ(Send(message, wParam), 0);
    EXPECT_NE(g_game->Paused(), 0);
    EXPECT_FALSE(WindowMinimised());
    EXPECT_TRUE(TaskBarCall(host::SW_SHOW));
    EXPECT_EQ(LastShellFlags(), 0x15u);
    EXPECT_EQ(host::GetForegroundWindow(), host::GetDesktopWindow());
  }
  EXPECT_EQ(g_active, 0);
}

TEST_F(PortraitWndProcTest, ASettingsChangeLeavesTheOrientationToTheLoop) {
  hl::SetOrientation(host::DMDO_90);
  EXPECT_EQ(Send(host::WM_SETTINGCHANGE), 0);
  EXPECT_EQ(portrait::g_landscape, 0);
  EXPECT_EQ(g_game->Paused(), 0);
}

TEST_F(PortraitWndProcTest, TheStylusReachesTheFrameUnturned) {
  struct Point {
    int x, y;
  };
  for (const Point p : {Point{10, 20}, Point{240, 300}, Point{470, 500}}) {
    Send(host::WM_LBUTTONDOWN, host::MK_LBUTTON, host::MAKELPARAM(host::WORD(p.x), host::WORD(p.y)));
    EXPECT_EQ(g_game->StylusPoint().x, p.x);
    EXPECT_EQ(g_game->StylusPoint().y, p.y);
    EXPECT_TRUE(g_game->StylusIsDown());
    // While down the stylus is kept to the lower half of the 480 x 800 window.
    host::RECT clip{};
    ASSERT_TRUE(hl::CursorClipped(&clip));
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 400);
    EXPECT_EQ(clip.right, 480);
    EXPECT_EQ(clip.bottom, 800);
    Send(host::WM_LBUTTONUP, 0, host::MAKELPARAM(host::WORD(p.x), host::WORD(p.y)));
    EXPECT_FALSE(g_game->StylusIsDown());
    EXPECT_FALSE(hl::CursorClipped(&clip));
  }
}

TEST_F(PortraitWndProcTest, CoverScreenPutsTheInputPanelAwayAndFillsTheScreen) {
  hl::SetOrientation(host::DMDO_90);
  EXPECT_EQ(Send(host::WM_USER + 1), 0);
  EXPECT_EQ(hl::SipCalls(), (std::vector<host::DWORD>{host::SIP_FORCEDOWN}));
  EXPECT_EQ(LastShellFlags(), 0x2Au);
  EXPECT_EQ(g_window->width, 800);
  EXPECT_EQ(g_window->height, 480);
}

// The volume keys swallow the next action test; the desktop's keys (the
// arrows among them) swallow nothing and ask for no notice; any other key
// blacks the warning again.
TEST_F(PortraitWndProcTest, PhoneKeysSwallowTheNextTestAndOthersBlackTheWarningAgain) {
  struct Case {
    host::UINT message;
    int key;
    bool swallowed;
    bool clearsWarning;
  };
  const Case cases[] = {
      {host::WM_KEYDOWN, host::VK_UP, false, false},
      {host::WM_KEYDOWN, host::VK_DOWN, false, false},
      {host::WM_KEYUP, host::VK_UP, false, false},
      {host::WM_KEYUP, host::VK_ACCEPT, false, false},
      {host::WM_KEYUP, host::VK_BROWSER_BACK, false, false},
      {host::WM_KEYUP, host::VK_F6, true, false},
      {host::WM_KEYUP, host::VK_F7, true, false},
      {host::WM_KEYUP, 'A', false, true},
      {host::WM_KEYDOWN, 'A', false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    g_game->LetActionsThrough();
    portrait::g_warningClearCount = 1;
    EXPECT_EQ(Send(c.message, WPARAM(c.key)), 0);
    EXPECT_EQ(g_game->SwallowingAction(), c.swallowed);
    EXPECT_EQ(portrait::g_warningClearCount, c.clearsWarning ? 0 : 1);
    if (c.clearsWarning) EXPECT_EQ(portrait::g_keyNoticeRequest, 1);
  }
}

// After a key-up of a volume key the pause test of the next play frame reads
// as not pressed and clears the flag; a stylus press in between clears the
// flag first, and the pause menu opens.
TEST_F(PortraitWndProcTest, ASwallowedKeyHoldsBackThePauseTestOfThePlayFrame) {
  struct Case {
    bool stylusBetween;
    bool pauseMenu;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.stylusBetween);
    g_game->PopAllScreens();
    g_game->PushScreen(new ProbeScreen("play", nullptr, SCREEN_GAMEPLAY));
    g_game->Tick();  // play shows
    InsideGame(*g_game).fadeMode = 0;
    const uint32_t all = GetActionKeys(GAME_ACTION_PAUSE, 0);
    const uint32_t key = all & (~all + 1);
    InsideGame(*g_game).held &= ~key;  // pressed afresh
    InsideGame(*g_game).newReleases &= ~key;
    g_game->PressAction(key);
    g_game->Tick();
    g_game->ReleaseAction(key);
    ASSERT_NE(g_game->Pressed() & key, 0u);
    Send(host::WM_KEYUP, WPARAM(host::VK_F7));
    if (c.stylusBetween) Send(host::WM_LBUTTONDOWN, host::MK_LBUTTON, host::MAKELPARAM(10, 10));
    g_game->GameplayFrame(1);
    EXPECT_FALSE(g_game->SwallowingAction());
    EXPECT_EQ(g_game->GetCurrentScreen()->IsType(SCREEN_GAMEPLAY), c.pauseMenu ? 0 : 1);
    EXPECT_EQ(g_game->InGameMenu() & 1, c.pauseMenu ? 1u : 0u);
    InsideGame(*g_game).inGameMenu = 0;
    Send(host::WM_LBUTTONUP, 0, host::MAKELPARAM(10, 10));
  }
}

TEST_F(PortraitWndProcTest, TheWarningBlacksTheScreenOnceAndPausesEachTime) {
  hl::SetOrientation(host::DMDO_90);
  portrait::CheckOrientation();
  // Something on the screen that the warning must black out.
  std::fill(portrait::g_screen.pixels, portrait::g_screen.pixels + g_backWidth * g_backHeight,
            uint16_t{0xFFFF});
  host::BitBlt(g_windowDC, 0, 0, 480, 480, portrait::g_screen.dc, 0, 0, host::SRCCOPY);
  for (int pass = 0; pass < 3; ++pass) {
    g_game->Resume(0);
    portrait::Present(g_windowDC);
    EXPECT_NE(g_game->Paused(), 0) << pass;
  }
  EXPECT_EQ(portrait::g_warningClearCount, 1);
  EXPECT_EQ(hl::TextsDrawn().size(), 3u);
  EXPECT_EQ(hl::LiveBrushes(), 0);
  for (uint16_t p : hl::Screen()) ASSERT_EQ(p, 0);

  // An unsupported key blacks it again at the next warning.
  host::BitBlt(g_windowDC, 0, 0, 480, 480, portrait::g_screen.dc, 0, 0, host::SRCCOPY);
  Send(host::WM_KEYUP, 'A');
  portrait::Present(g_windowDC);
  for (uint16_t p : hl::Screen()) ASSERT_EQ(p, 0);

  // Upright again: the next landscape warning starts afresh.
  hl::SetOrientation(host::DMDO_0);
  portrait::CheckOrientation();
  portrait::Present(g_windowDC);
  EXPECT_EQ(portrait::g_warningClearCount, 0);
}

TEST_F(PortraitWndProcTest, TheWarningSpeaksTheGamesLanguage) {
  struct Case {
    int32_t language;
    const wchar_t* start;
  };
  const Case cases[] = {
      {0, L"This game cannot run"},      {1, L"Dieses Spiel kann nicht"},     {2, L"Ce jeu ne peut pas"},
      {3, L"Questo gioco non pu\u00f2"}, {4, L"Este juego no es compatible"}, {7, L"This game cannot run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    hl::ClearLogs();
    g_game->StringTable()->language = c.language;
    portrait::g_landscape = 1;
    portrait::DrawLandscapeWarning();
    ASSERT_EQ(hl::TextsDrawn().size(), 1u);
    EXPECT_EQ(hl::TextsDrawn()[0].text.rfind(c.start, 0), 0u);
  }
  EXPECT_EQ(std::wstring(portrait::LandscapeWarningText(2)),
            L"Ce jeu ne peut pas fonctionner en mode paysage.\nVeuillez revenir en mode portrait.");
}

TEST_F(PortraitWndProcTest, AGameWithoutItsStringTableGetsABlackScreenWithoutText) {
  CStringTable* table = g_game->StringTable();
  g_game->UseStringTable(nullptr);
  portrait::g_warningClearCount = 0;
  portrait::DrawLandscapeWarning();
  g_game->UseStringTable(table);
  EXPECT_TRUE(hl::TextsDrawn().empty());
  EXPECT_EQ(portrait::g_warningClearCount, 1);
}

// Tap-to-act as in the landscape build, on the frame as it stands: a tap
// around the character presses the key of its sector, with the same numbers.
// A parallel projection with the identity matrix puts world (x, -y) at frame
// (x, y); the hero's head stands at frame (100, 150), clear of the controls.
class PortraitTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(build::kPortrait));
    ResetShellState();
    portrait::ResetState();
    g_window = reinterpret_cast<host::HWND>(uintptr_t(0x5000));
    bare.StylusOnPlayScreen();
    ASSERT_TRUE(bare.FlatTapView(renderer, frame.data(), 480, 800, hero, 100, 150));
  }
  void TearDown() override {
    ResetShellState();
    portrait::ResetState();
    build::Select(build::kPlain);
  }
  // The key a tap at frame (x, y) presses, held until the lift releases it.
  uint32_t Tap(int x, int y) {
    const LPARAM at = host::MAKELPARAM(host::WORD(x), host::WORD(y));
    portrait::WndProc(g_window, host::WM_LBUTTONDOWN, host::MK_LBUTTON, at);
    const uint32_t presses = game->PressesSinceLatch() & ~KEY_TOUCH;
    InsideGame(*game).newPresses = 0;
    EXPECT_EQ(portrait::g_tap.key, presses) << x << "," << y;
    portrait::WndProc(g_window, host::WM_LBUTTONUP, 0, at);
    if (presses != 0) EXPECT_NE(game->ReleasesSinceLatch() & presses, 0u) << x << "," << y;
    InsideGame(*game).newReleases = 0;
    return presses;
  }

  BareGame bare;
  CGame* game = bare.game;
  std::vector<uint16_t> frame = std::vector<uint16_t>(480 * 800);
  CRasterizer renderer;
  CActorPlayer hero;
};

TEST_F(PortraitTapTest, TapsAroundTheCharacterPressTheKeyOfTheirSector) {
  struct Case {
    int x, y;
    uint32_t key;
  };
  const Case cases[] = {
      {100, 180, 0x1},                                         // on the hero: 30 below his head
      {100, 60, 0x4},    {100, 250, 0x100},                    // straight above and below
      {110, 126, 0x4},                                         // dy 24 = 2.4 dx: still up
      {120, 130, 0x8},   {130, 138, 0x8},                      // up-right, down to dy = 0.4 dx
      {130, 139, 0x40},  {130, 201, 0x40},                     // right, down to dy = -1.73 dx (-51.9)
      {130, 202, 0x100},                                       // below that: down
      {80, 130, 0x2},    {70, 160, 0x10},   {90, 240, 0x100},  // the left-hand sectors
      {239, 150, 0x40},  {240, 150, 0x40},  {200, 320, 0x40},  // past x 239 and y 319 as well
  };
  for (const Case& c : cases) EXPECT_EQ(Tap(c.x, c.y), c.key) << c.x << "," << c.y;
}

// The cut-scene's third tap around the character presses nothing and
// releases the action key at the lift.
TEST_F(PortraitTapTest, TheThirdCutSceneTapReleasesTheActionKey) {
  Inside(*game->World()).cutScene = 1;
  EXPECT_EQ(Tap(130, 150), 0x40u);
  EXPECT_EQ(Tap(130, 150), 0x40u);
  const LPARAM at = host::MAKELPARAM(host::WORD(130), host::WORD(150));
  portrait::WndProc(g_window, host::WM_LBUTTONDOWN, host::MK_LBUTTON, at);
  EXPECT_EQ(game->PressesSinceLatch() & ~KEY_TOUCH, 0u);
  EXPECT_EQ(portrait::g_tap.key, KEY_5);
  EXPECT_EQ(portrait::g_tap.cutSceneTaps, 0);
  portrait::WndProc(g_window, host::WM_LBUTTONUP, 0, at);
  EXPECT_NE(game->ReleasesSinceLatch() & KEY_5, 0u);
}

}  // namespace
