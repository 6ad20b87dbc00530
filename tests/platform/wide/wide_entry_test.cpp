// The landscape build's entry and main loop on the headless phone: the
// system settings it changes and puts back, the second instance, the pace of
// a pass, the backlight and the turn to landscape.
#include <gtest/gtest.h>

#include <cstring>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/game/game.h"
#include "host/headless.h"
#include "host/model.h"
#include "platform/entry.h"
#include "platform/wide/wide_shell.h"
#include "platform/window.h"
#include "sound/sound_manager.h"
#include "tests/support/auto_orientation.h"
#include "tests/support/timed_screen.h"

namespace {

namespace hl = host::headless;

class WideEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(build::kWide));
    hl::Reset(5000);  // AutoOrientation 1, the screen upright
    hl::SetScreenSize(480, 800);
    GameAllocFailAfter(-1);
  }
  void TearDown() override {
    GameAllocFailAfter(-1);
    if (g_game != nullptr) ShutDown();
    build::Select(build::kPlain);
  }
  // Start-up with a timed screen on top and the queue drained.
  TimedScreen* Start() {
    EXPECT_TRUE(wide::StartUp(nullptr, host::SW_SHOW));
    auto* screen = new TimedScreen;
    g_game->ReplaceScreen(screen);
    Drain();
    return screen;
  }
  // Handles every waiting message as the loop does, one a pass.
  void Drain() {
    host::MSG msg{};
    int code = 0;
    while (host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_NOREMOVE)) ASSERT_TRUE(wide::RunPass(&code));
  }
  // The virtual time one pass without messages takes.
  uint64_t TimedPass() {
    const uint64_t before = hl::Now();
    int code = 0;
    EXPECT_TRUE(wide::RunPass(&code));
    return hl::Now() - before;
  }
  bool Called(hl::WindowCall::Kind kind, host::HWND window, int value) {
    for (const auto& c : hl::WindowCalls()) {
      if (c.kind == kind && c.window == window && c.value == value) return true;
    }
    return false;
  }
};

TEST_F(WideEntryTest, AutoRotationIsSavedClearedAndRestored) {
  ASSERT_TRUE(wide::StartUp(nullptr, host::SW_SHOW));
  EXPECT_EQ(g_savedAutoOrientation, 1);
  // Cleared at start and again when the window takes the focus.
  EXPECT_EQ(AutoOrientationWrites(), (std::vector<uint32_t>{0, 0}));
  // The window stands upright, 480 x 800; the display was set to orientation
  // 0, as the focus handler found it.
  ASSERT_NE(g_window, nullptr);
  EXPECT_EQ(g_window->width, 480);
  EXPECT_EQ(g_window->height, 800);
  ASSERT_FALSE(hl::OrientationSets().empty());
  EXPECT_EQ(hl::OrientationSets().front().orientation, 0u);
  EXPECT_EQ(hl::OrientationSets().front().flags, 0u);
  EXPECT_EQ(g_restoreOrientation, 0);
  ASSERT_NE(g_game, nullptr);
  ShutDown();
  EXPECT_EQ(AutoOrientationWrites(), (std::vector<uint32_t>{0, 0, 1}));
  EXPECT_EQ(hl::OrientationSets().back().orientation, 0u);
  EXPECT_EQ(hl::OrientationSets().back().flags, host::CDS_RESET);
}

TEST_F(WideEntryTest, ATurnedDisplayIsPutBackAtTheEnd) {
  hl::SetOrientation(host::DMDO_90);
  ASSERT_TRUE(wide::StartUp(nullptr, host::SW_SHOW));
  EXPECT_EQ(g_restoreOrientation, 4);
  EXPECT_EQ(hl::Orientation(), host::DMDO_0);
  ShutDown();
  EXPECT_EQ(hl::OrientationSets().back().orientation, host::DMDO_270);
  EXPECT_EQ(hl::OrientationSets().back().flags, host::CDS_RESET);
}

TEST_F(WideEntryTest, ASecondInstanceBringsTheFirstForwardAndPutsAutoRotationBack) {
  hl::SetAnotherInstanceRunning(true);
  // The second copy says so on the console and ends with a failing status.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(wide::WinMain(nullptr, nullptr, L"", host::SW_SHOW), kAlreadyRunningExitCode);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("the game is already running"), std::string::npos);
  EXPECT_EQ(g_game, nullptr);
  EXPECT_EQ(hl::MainWindow(), nullptr);
  EXPECT_EQ(AutoOrientationWrites(), (std::vector<uint32_t>{0, 1}));
  EXPECT_TRUE(hl::OrientationSets().empty());
  bool foreground = false, shown = false;
  for (const auto& c : hl::WindowCalls()) {
    foreground |= c.kind == hl::WindowCall::Foreground;
    shown |= c.kind == hl::WindowCall::Show && c.value == host::SW_SHOW;
  }
  EXPECT_TRUE(foreground);
  EXPECT_TRUE(shown);
  ASSERT_FALSE(hl::ShellCalls().empty());
  EXPECT_EQ(hl::ShellCalls().back().flags, 0x2Au);
}

// Every early way out puts AutoOrientation back, and the display as it stood.
TEST_F(WideEntryTest, FailuresAtStartPutTheSettingsBack) {
  hl::SetOrientation(host::DMDO_270);
  hl::FailWindowCreation(true);
  EXPECT_FALSE(wide::StartUp(nullptr, host::SW_SHOW));
  EXPECT_EQ(AutoOrientationWrites(), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(hl::OrientationSets().back().orientation, host::DMDO_270);
  EXPECT_EQ(hl::OrientationSets().back().flags, host::CDS_RESET);

  hl::Reset(5000);
  hl::SetScreenSize(480, 800);
  GameAllocFailAfter(0);  // the game object itself
  EXPECT_FALSE(wide::StartUp(nullptr, host::SW_SHOW));
  EXPECT_EQ(g_game, nullptr);
  EXPECT_EQ(AutoOrientationWrites(), (std::vector<uint32_t>{0, 0, 1}));
  EXPECT_EQ(hl::OrientationSets().back().orientation, 0u);
  EXPECT_EQ(hl::OrientationSets().back().flags, host::CDS_RESET);
  EXPECT_EQ(hl::MainWindow(), nullptr);
}

TEST_F(WideEntryTest, APassLastsSixtyTwoMillisecondsAtLeast) {
  TimedScreen* screen = Start();
  struct Case {
    host::DWORD tick, pass;
  };
  // The presentation costs nothing on this clock; the tick what it says.
  for (const Case c : {Case{10, 62}, Case{70, 70}, Case{0, 62}, Case{62, 62}}) {
    screen->updateMs = c.tick;
    EXPECT_EQ(TimedPass(), c.pass) << "tick " << c.tick;
  }
}

TEST_F(WideEntryTest, TheBacklightPausesAndGivesThePhoneBack) {
  Start();
  hl::SetBacklight(false);
  EXPECT_EQ(TimedPass(), 100u);  // paused at once, and idle
  EXPECT_EQ(g_game->Paused(), 1);
  EXPECT_EQ(g_active, 0);
  EXPECT_EQ(TimedPass(), 100u);
  EXPECT_FALSE(Called(hl::WindowCall::Show, g_window, host::SW_MINIMIZE));

  hl::SetBacklight(true);
  hl::ClearLogs();
  EXPECT_EQ(TimedPass(), 100u);
  EXPECT_EQ(wide::g_backlightOff, 0);
  EXPECT_TRUE(Called(hl::WindowCall::Show, g_window, host::SW_MINIMIZE));
  host::HWND taskBar = host::FindWindowW(L"HHTaskBar", nullptr);
  EXPECT_TRUE(Called(hl::WindowCall::Show, taskBar, host::SW_SHOW));
  EXPECT_TRUE(Called(hl::WindowCall::Enable, taskBar, host::TRUE));
  EXPECT_TRUE(Called(hl::WindowCall::Foreground, host::GetDesktopWindow(), 0));
  EXPECT_TRUE(hl::TaskBarShown());
  ASSERT_FALSE(hl::ShellCalls().empty());
  EXPECT_EQ(hl::ShellCalls().front().flags, 0x15u);
  EXPECT_EQ(g_game->Paused(), 1);  // until the window is activated again
}

TEST_F(WideEntryTest, TurningToLandscapeSendsOneMessageToTheGamesWindow) {
  Start();
  EXPECT_EQ(TimedPass(), 62u);
  EXPECT_EQ(g_portrait, 1);
  // Another window has the front (a notice of the phone's): the message is
  // the game's all the same.
  hl::SetForeground(host::GetDesktopWindow());
  hl::SetOrientation(host::DMDO_90);  // the phone laid on its side
  for (int i = 0; i < 6; ++i) {
    int code = 0;
    ASSERT_TRUE(wide::RunPass(&code));
  }
  EXPECT_EQ(g_portrait, 0);
  // One WM_USER+1, and it reached the game's window: the input panel down,
  // full screen, the window over the landscape screen.
  EXPECT_EQ(hl::SipCalls(), (std::vector<host::DWORD>{host::SIP_FORCEDOWN}));
  EXPECT_EQ(g_window->width, 800);
  EXPECT_EQ(g_window->height, 480);
  hl::SetOrientation(host::DMDO_0);
  for (int i = 0; i < 4; ++i) {
    int code = 0;
    ASSERT_TRUE(wide::RunPass(&code));
  }
  EXPECT_EQ(g_portrait, 1);
  EXPECT_EQ(hl::SipCalls().size(), 1u);
}

TEST_F(WideEntryTest, VolumeKeysEndTheNoticeRequest) {
  Start();
  wide::g_keyNoticeRequest = 1;
  hl::SetKeyHeld(host::VK_F7, true);
  hl::SetKeyHeld(host::VK_F6, true);
  TimedPass();
  EXPECT_EQ(g_game->SoundManager()->volume, 0);  // volume down wins
  EXPECT_EQ(wide::g_keyNoticeRequest, 0);
  hl::SetKeyHeld(host::VK_F7, false);
  wide::g_keyNoticeRequest = 1;
  TimedPass();
  EXPECT_EQ(g_game->SoundManager()->volume, 200);
  EXPECT_EQ(wide::g_keyNoticeRequest, 0);
}

TEST_F(WideEntryTest, TheQuitRequestEndsTheLoopAfterItsFrame) {
  TimedScreen* screen = Start();
  screen->onUpdate = [] { g_game->RequestQuit(); };
  const uint64_t shown = hl::PresentedCount();
  EXPECT_EQ(wide::RunMainLoop(), 0);
  EXPECT_EQ(hl::PresentedCount(), shown + 1);
}

}  // namespace
