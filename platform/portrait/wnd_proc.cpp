// The portrait build's window procedure. The stylus reaches the frame as it
// is (the frame is the upright screen); activation and focus hide or give back
// the task bar and resume the game only while the screen is upright; settings
// changes are left to the orientation watch of the main loop.
#include "platform/wnd_proc.h"

#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/game/input_context.h"
#include "core/input.h"
#include "platform/portrait/portrait_shell.h"
#include "platform/present.h"
#include "platform/touch_controls.h"
#include "platform/window.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/screen.h"

namespace portrait {

namespace {

using namespace host;

// The show command with which the game window comes back to the front.
constexpr int kShowFront = 12;

// Activation or focus with a game: the task bar away, the game in front and
// running again unless the screen is landscape.
void ComeToFront(HWND window) {
  ShowWindow(TaskBar(), SW_MINIMIZE);
  SetForegroundWindow(g_window);
  ShowWindow(window, kShowFront);
  CheckOrientation();
  SHFullScreen(window, kFullScreen);
  CoverScreen();
  if (!g_landscape) g_game->Resume(0);
}

// Losing activation or focus: the game pauses and the shell comes back; the
// game window stays where it is.
void GiveUpFront(HWND window) {
  if (g_game == nullptr) return;
  g_game->Pause(0);
  SHFullScreen(window, kShowShell);
  SetForegroundWindow(GetDesktopWindow());
  ShowWindow(TaskBar(), SW_SHOW);
}

bool InFrame(int32_t x, int32_t y) {
  return 0 <= x && x < build::Current().frameWidth && 0 <= y && y < build::Current().frameHeight;
}

// The frame point at the window's scale.
TouchPoint PortraitTouchPoint(int32_t x, int32_t y) {
  const auto scale = static_cast<int32_t>(g_scale);
  return {static_cast<int16_t>(x / scale), static_cast<int16_t>(y / scale)};
}

void PortraitStylusPress(HWND window, LPARAM lParam) {
  if (g_game != nullptr) g_game->LetActionsThrough();
  g_stylusInFrame = 0;
  const int32_t x = LOWORD(static_cast<uintptr_t>(lParam));
  const int32_t y = HIWORD(static_cast<uintptr_t>(lParam));
  if (InFrame(x, y) && MessageMarkTap(x, y)) return;
  const bool onControl = TouchDown(x, y);
  if (!InFrame(x, y)) return;
  ConfineCursor(window, g_backWidth, g_backHeight);
  if (g_game == nullptr) return;
  g_stylusInFrame = 1;
  const int32_t width = build::Current().frameWidth;
  if (CornerTap(x, y, {width - 105, width - 20, 0, 70})) {
    g_stylusInFrame = 0;
    return;
  }
  ResolveStylusTap(g_tap, onControl, PortraitTouchPoint(x, y));
}

void PortraitStylusMove(WPARAM wParam, LPARAM lParam) {
  if (g_game != nullptr) g_game->LetActionsThrough();
  g_stylusInFrame = 0;
  const int32_t x = LOWORD(static_cast<uintptr_t>(lParam));
  const int32_t y = HIWORD(static_cast<uintptr_t>(lParam));
  if (SlideTouchControl(x, y)) return;
  if (!InFrame(x, y) || g_game == nullptr) return;
  g_stylusInFrame = 1;
  g_game->MoveStylus(PortraitTouchPoint(x, y), (wParam & MK_LBUTTON) != 0);
}

void PortraitStylusLift() {
  if (g_game != nullptr) g_game->LetActionsThrough();
  g_stylusInFrame = 0;
  LiftStylusOffControls(g_tap.pressed != 0, g_tap.key);
  ClipCursor(nullptr);
}

// An unsupported key: the next warning blacks the screen again.
void PortraitAskForKeyNotice() {
  g_keyNoticeRequest = 1;
  g_warningClearCount = 0;
}

}  // namespace

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      g_windowDC = GetDC(window);
      RebuildBackBuffers(static_cast<int>(g_scale));
      return 0;
    case WM_DESTROY:
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    case WM_ACTIVATE:
      g_active = wParam != 0 ? 1 : 0;
      if (!g_active) {
        GiveUpFront(window);
      } else if (g_game != nullptr) {
        ComeToFront(window);
      }
      return 0;
    case WM_SETFOCUS:
      g_yesHighlighted = 0;
      if (g_game != nullptr) ComeToFront(window);
      return 0;
    case WM_KILLFOCUS:
      GiveUpFront(window);
      return 0;
    case WM_SETTINGCHANGE:
      return 0;
    case WM_KEYDOWN:
      return StylusBuildKeyDown(window, wParam, lParam);
    case WM_KEYUP:
      return StylusBuildKeyUp(window, wParam, lParam, PortraitAskForKeyNotice);
    case WM_MOUSEMOVE:
      PortraitStylusMove(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      PortraitStylusPress(window, lParam);
      ToggleSoundOnMarkedPress(wParam);
      return 0;
    case WM_LBUTTONUP:
      PortraitStylusLift();
      return 0;
    case kCoverScreen:
      CoverScreenAgain(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace portrait
