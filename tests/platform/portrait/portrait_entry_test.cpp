// The portrait build's entry on the headless phone: the landscape wait, the
// frame in the screen bitmap, and the orientation and backlight watches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/game/game.h"
#include "host/headless.h"
#include "host/model.h"
#include "platform/entry.h"
#include "platform/portrait/portrait_shell.h"
#include "platform/window.h"
#include "tests/support/timed_screen.h"

namespace {

namespace hl = host::headless;

constexpr const wchar_t* kEnglishWarning =
    L"This game cannot run in landscape mode.\nPlease switch your screen back to portrait mode.";

uint32_t AutoOrientation() {
  host::DWORD value = 0;
  EXPECT_TRUE(hl::GetRegistryDword(host::HKEY_CURRENT_USER, L"ControlPanel\\MotionSensor", L"AutoOrientation",
                                   &value));
  return value;
}

int WindowCallsOf(hl::WindowCall::Kind kind, host::HWND window, int value) {
  int n = 0;
  for (const auto& c : hl::WindowCalls()) n += c.kind == kind && c.window == window && c.value == value;
  return n;
}

class PortraitEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(build::kPortrait));
    hl::Reset(5000);
    GameAllocFailAfter(-1);
    // The phone's screen, upright.
    hl::SetScreenSize(480, 800);
  }
  void TearDown() override {
    if (g_game != nullptr || g_window != nullptr) portrait::ShutDown();
    build::Select(build::kPlain);
  }
  // Landscape: the upright screen turned a quarter.
  static void TurnLandscape() { hl::SetOrientation(host::DMDO_90); }
  static host::HWND TaskBar() { return host::FindWindowW(L"HHTaskBar", nullptr); }
  static void DrainMessages() {
    for (host::MSG msg{}; host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE);) {
    }
  }
};

// A second copy brings the first to the front, says so on the console and
// ends with a failing status, without a window or a game of its own.
TEST_F(PortraitEntryTest, ASecondCopySaysTheGameIsRunningAndFails) {
  hl::SetAnotherInstanceRunning(true);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(portrait::WinMain(nullptr, nullptr, L"", host::SW_SHOW), kAlreadyRunningExitCode);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("TKarvessa: the game is already running"),
            std::string::npos);
  EXPECT_EQ(g_game, nullptr);
  EXPECT_EQ(hl::MainWindow(), nullptr);
}

TEST_F(PortraitEntryTest, ALandscapeStartWaitsWithTheWarningUntilPortrait) {
  TurnLandscape();
  hl::AtTurn(1000, host::DMDO_0);
  ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
  // Warnings at 0, 100 ... 1000 ms; the turn is seen in the pass after the
  // one that took it, 100 ms later.
  EXPECT_EQ(hl::Now(), 1100u);
  const auto texts = hl::TextsDrawn();
  ASSERT_EQ(texts.size(), 11u);
  // No game while it waited: every warning is the English one, centred in
  // the band 200..280 of the 800-wide landscape screen, white on black.
  for (const auto& t : texts) {
    EXPECT_EQ(t.text, kEnglishWarning);
    EXPECT_EQ(t.rect.left, 0);
    EXPECT_EQ(t.rect.top, 200);
    EXPECT_EQ(t.rect.right, 800);
    EXPECT_EQ(t.rect.bottom, 280);
    EXPECT_EQ(t.format, host::DT_CENTER);
    EXPECT_EQ(t.color, 0x00FFFFFFu);
    EXPECT_EQ(t.backgroundMode, host::TRANSPARENT);
  }
  // The screen was blacked once, and the brush was let go.
  EXPECT_EQ(portrait::g_warningClearCount, 1);
  EXPECT_EQ(hl::LiveBrushes(), 0);
  // Made only now, upright.
  ASSERT_NE(g_game, nullptr);
  EXPECT_EQ(portrait::g_landscape, 0);
  // The display orientation is never set.
  EXPECT_TRUE(hl::OrientationSets().empty());
}

TEST_F(PortraitEntryTest, AnUprightStartDrawsNoWarning) {
  ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
  EXPECT_TRUE(hl::TextsDrawn().empty());
  EXPECT_EQ(hl::Now(), 0u);
  ASSERT_NE(g_game, nullptr);
}

TEST_F(PortraitEntryTest, ClosingTheWindowEndsTheLandscapeWait) {
  TurnLandscape();
  hl::AtQuit(250);
  EXPECT_FALSE(portrait::StartUp(nullptr, host::SW_SHOW));
  // The close is taken in the pass at 300 ms.
  EXPECT_EQ(hl::Now(), 300u);
  EXPECT_EQ(g_game, nullptr);
  EXPECT_EQ(g_window, nullptr);
  // Automatic rotation is back as it was.
  EXPECT_EQ(AutoOrientation(), 1u);
}

TEST_F(PortraitEntryTest, TheFrameIsTheScreenBitmap) {
  ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
  ASSERT_NE(g_game, nullptr);
  EXPECT_EQ(portrait::g_screen.bitmap->width, 480);
  EXPECT_EQ(portrait::g_screen.bitmap->height, 800);
  EXPECT_EQ(g_window->width, 480);
  EXPECT_EQ(g_window->height, 800);
  ASSERT_EQ(g_game->FrameBuffer(), portrait::g_screen.pixels);

  struct Point {
    int x, y;
  };
  for (const Point p : {Point{0, 0}, Point{479, 0}, Point{0, 799}, Point{123, 456}, Point{479, 799}}) {
    const uint16_t value = static_cast<uint16_t>(0x1234 + p.x + p.y);
    g_game->FrameBuffer()[p.y * 480 + p.x] = value;
    uint16_t atByte = 0;
    std::memcpy(&atByte, reinterpret_cast<const uint8_t*>(portrait::g_screen.pixels) + (p.y * 480 + p.x) * 2,
                2);
    EXPECT_EQ(atByte, value) << p.x << "," << p.y;
  }
  // One copy puts it on the screen at the same point.
  portrait::Present(g_windowDC);
  const auto screen = hl::Screen();
  EXPECT_EQ(screen[456 * 480 + 123], 0x1234 + 123 + 456);
  EXPECT_EQ(screen[799 * 480 + 479], 0x1234 + 479 + 799);
}

TEST_F(PortraitEntryTest, ShutdownLeavesTheFrameToTheBitmap) {
  ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
  // The game does not free the frame it did not allocate (a free of the
  // bitmap's memory would fail under the address sanitizer).
  portrait::ShutDown();
  EXPECT_EQ(g_game, nullptr);
  EXPECT_EQ(portrait::g_screen.bitmap, nullptr);
  EXPECT_EQ(portrait::g_screen.pixels, nullptr);
  EXPECT_EQ(AutoOrientation(), 1u);
  EXPECT_TRUE(hl::OrientationSets().empty());
}

TEST_F(PortraitEntryTest, TurningToLandscapePausesOnceAndPortraitInFrontResumes) {
  ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
  host::SetForegroundWindow(g_window);
  DrainMessages();
  TurnLandscape();
  hl::ClearLogs();
  portrait::CheckOrientation();
  portrait::CheckOrientation();
  EXPECT_EQ(portrait::g_landscape, 1);
  EXPECT_TRUE(g_game->Paused());
  EXPECT_EQ(WindowCallsOf(hl::WindowCall::Show, TaskBar(), host::SW_MINIMIZE), 1);
  int covers = 0;
  for (host::MSG msg{}; host::PeekMessageW(&msg, nullptr, 0, 0, host::PM_REMOVE);)
    covers += msg.message == host::WM_USER + 1 && msg.hwnd == g_window;
  EXPECT_EQ(covers, 1);

  hl::SetOrientation(host::DMDO_0);
  portrait::CheckOrientation();
  EXPECT_EQ(portrait::g_landscape, 0);
  EXPECT_FALSE(g_game->Paused());
}

TEST_F(PortraitEntryTest, PortraitWithAnotherWindowInFrontStaysPaused) {
  ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
  TurnLandscape();
  portrait::CheckOrientation();
  host::SetForegroundWindow(host::GetDesktopWindow());
  hl::SetOrientation(host::DMDO_0);
  portrait::CheckOrientation();
  EXPECT_EQ(portrait::g_landscape, 0);
  EXPECT_TRUE(g_game->Paused());
}

TEST_F(PortraitEntryTest, TheBacklightPausesAndResumesOrGivesBackTheTaskBar) {
  for (bool inFront : {true, false}) {
    SCOPED_TRACE(inFront ? "game in front" : "another window in front");
    SetUp();
    ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
    hl::SetBacklight(false);
    portrait::WatchBacklight();
    EXPECT_TRUE(g_game->Paused());
    EXPECT_EQ(g_active, 0);
    EXPECT_EQ(portrait::g_backlightOff, 1);

    host::SetForegroundWindow(inFront ? g_window : host::GetDesktopWindow());
    hl::ClearLogs();
    hl::SetBacklight(true);
    portrait::WatchBacklight();
    EXPECT_EQ(portrait::g_backlightOff, 0);
    EXPECT_EQ(g_game->Paused() != 0, !inFront);
    EXPECT_EQ(g_active, inFront ? 1 : 0);
    EXPECT_EQ(WindowCallsOf(hl::WindowCall::Show, TaskBar(), host::SW_SHOW), inFront ? 0 : 1);
    EXPECT_EQ(WindowCallsOf(hl::WindowCall::Enable, TaskBar(), host::TRUE), inFront ? 0 : 1);
    portrait::ShutDown();
  }
}

// A ticking pass lasts the phone's pace, 62 ms, at least: the rest after the
// tick is slept; a tick that takes longer makes the pass as long.
TEST_F(PortraitEntryTest, ATickingPassLastsSixtyTwoMillisecondsAtLeast) {
  ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
  DrainMessages();
  auto* screen = new TimedScreen;
  g_game->ReplaceScreen(screen);
  struct Case {
    host::DWORD tick, pass;
  };
  // Every tick moves the clock, so that a loop that slept nothing would still
  // come to the close.
  for (const Case c : {Case{10, 62}, Case{70, 70}, Case{1, 62}, Case{62, 62}}) {
    screen->updateMs = c.tick;
    const uint64_t start = hl::Now();
    const uint32_t ticks = g_game->TickCount();
    // One ticking pass, then the close, taken at the start of the next.
    hl::AtQuit(start + 1);
    EXPECT_EQ(portrait::RunMainLoop(), 0);
    EXPECT_EQ(hl::Now() - start, c.pass) << "tick " << c.tick;
    EXPECT_EQ(g_game->TickCount(), ticks + 1);
  }
}

TEST_F(PortraitEntryTest, TheLoopIdlesAt100MsWhileTheBacklightIsOff) {
  ASSERT_TRUE(portrait::StartUp(nullptr, host::SW_SHOW));
  DrainMessages();
  hl::SetBacklight(false);
  const uint64_t start = hl::Now();
  hl::AtQuit(start + 250);
  const uint32_t ticks = g_game->TickCount();
  EXPECT_EQ(portrait::RunMainLoop(), 0);
  // Idle passes at +0, +100, +200; the close is taken at +300.
  EXPECT_EQ(hl::Now(), start + 300);
  EXPECT_EQ(g_game->TickCount(), ticks);
}

}  // namespace
