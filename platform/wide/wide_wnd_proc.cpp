// The landscape build's window procedure: activation and focus, the phone's
// keys (most of which only ask for the key-control notice), and the stylus,
// which is the game's one real input: touch controls, corner zones and
// tap-to-act.
#include <algorithm>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/game/input_context.h"
#include "core/input.h"
#include "platform/present.h"
#include "platform/touch_controls.h"
#include "platform/wide/wide_shell.h"
#include "platform/window.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/screen.h"

using namespace host;

namespace wide {

// Present draws the notice while this is set and fewer than kKeyNoticeFrames frames have shown it.
uint8_t g_keyNoticeRequest = 0;
int32_t g_keyNoticeFrames = 0;
uint32_t g_stylusInFrame = 0;
StylusTap g_tap;

namespace {

// The same value CheckOrientation posts when the screen turns to landscape.
constexpr UINT kWmTurnedToLandscape = WM_USER + 1;

void WideActivate(HWND window, WPARAM wParam) {
  // RunPass sleeps instead of ticking while this is 0.
  g_active = wParam != 0 ? 1 : 0;
  if (g_game == nullptr) return;
  if (g_active) {
    g_game->Resume(0);
    ShowWindow(window, SW_MAXIMIZE);
    SHFullScreen(window, kFullScreen);
    CoverScreen();
  } else {
    StepAside(window);
    SetForegroundWindow(GetDesktopWindow());
  }
}

void WideFocusGained() {
  g_yesHighlighted = 0;
  const int native = QueryDisplayOrientation();
  // Recorded only the first time: the native orientation gives 0, any other DMDO_270.
  if (g_restoreOrientation == -1) g_restoreOrientation = native ? 0 : static_cast<int32_t>(DMDO_270);
  // AutoOrientation is kept off while the game has focus; losing focus writes the saved value
  // back.
  WriteAutoOrientation(0);
  SHFullScreen(g_window, kFullScreen);
  ShowWindow(g_window, SW_MAXIMIZE);
  CoverScreen();
  if (g_game != nullptr) {
    g_game->Resume(0);
    // Cleared so that the next pass seeing the backlight off pauses the game again.
    g_backlightOff = 0;
  }
}

void WideFocusLost(HWND window) {
  WriteAutoOrientation(g_savedAutoOrientation);
  if (g_game == nullptr) return;
  StepAside(window);
  SetForegroundWindow(GetDesktopWindow());
}

// The game is played with the stylus only: say so for 60 frames.
void WideAskForKeyNotice() {
  g_keyNoticeRequest = 1;
  // Each key restarts the count, so the notice lasts 60 frames after the latest key.
  g_keyNoticeFrames = 0;
}

// The frame point at the window's scale.
TouchPoint WideTouchPoint(const FramePoint& p) {
  const int32_t scale = static_cast<int32_t>(g_scale);
  // g_scale is truncated first: with scale 2, (301, 99) gives (150, 49).
  return {static_cast<int16_t>(p.x / scale), static_cast<int16_t>(p.y / scale)};
}

void WideStylusPress(HWND window, LPARAM lParam) {
  if (g_game != nullptr) g_game->LetActionsThrough();
  g_stylusInFrame = 0;
  const FramePoint p = MapStylus(lParam);
  // A marked tap takes the press before the touch controls see it.
  if (p.inFrame && MessageMarkTap(p.x, p.y)) return;
  // Runs even outside the frame, since the controls test their own boxes; its result tells
  // ResolveStylusTap that a control took the press.
  const bool onControl = TouchDown(p.x, p.y);
  if (!p.inFrame) return;
  ConfineCursor(window, g_backWidth, g_backHeight);
  g_stylusInFrame = 1;
  if (g_game == nullptr) return;
  const int32_t width = build::FrameWidth();
  // A corner hit ends the press with no tap-to-act and clears the in-frame flag.
  if (CornerTap(p.x, p.y, {width - 105, width - 20, 0, 70})) {
    g_stylusInFrame = 0;
    return;
  }
  ResolveStylusTap(g_tap, onControl, WideTouchPoint(p));
}

void WideStylusMove(WPARAM wParam, LPARAM lParam) {
  if (g_game != nullptr) g_game->LetActionsThrough();
  g_stylusInFrame = 0;
  const FramePoint p = MapStylus(lParam);
  // A move the touch controls take never reaches the game.
  if (SlideTouchControl(p.x, p.y)) return;
  if (!p.inFrame || g_game == nullptr) return;
  g_stylusInFrame = 1;
  g_game->MoveStylus(WideTouchPoint(p), (wParam & MK_LBUTTON) != 0);
}

void WideStylusLift() {
  if (g_game != nullptr) g_game->LetActionsThrough();
  LiftStylusOffControls(g_tap.pressed != 0, g_tap.key);
  g_stylusInFrame = 0;
  // Releases the cursor confinement set by the press.
  ClipCursor(nullptr);
}

}  // namespace

FramePoint MapStylus(LPARAM lParam) {
  const int32_t low = LOWORD(static_cast<uintptr_t>(lParam));
  const int32_t high = HIWORD(static_cast<uintptr_t>(lParam));
  FramePoint p;
  if (g_portrait) {
    // The picture stands turned a quarter on the upright screen.
    p.x = high;
    // Example with a frame height of 240: a touch at (10, 50) on the upright screen maps to (50,
    // 230).
    p.y = build::FrameHeight() - low;
  } else {
    p.x = low;
    p.y = high;
  }
  p.inFrame = 0 <= p.x && p.x < build::FrameWidth() && 0 <= p.y && p.y < build::FrameHeight();
  return p;
}

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Shell messages are handled first; anything the shell takes never reaches the cases below.
  if (HandleShellMessage(window, message, RebuildBackBuffers)) return 0;
  switch (message) {
    case WM_ACTIVATE:
      WideActivate(window, wParam);
      return 0;
    case WM_SETFOCUS:
      WideFocusGained();
      return 0;
    case WM_KILLFOCUS:
      WideFocusLost(window);
      return 0;
    case WM_KEYDOWN:
      return StylusBuildKeyDown(window, wParam, lParam);
    case WM_KEYUP:
      return StylusBuildKeyUp(window, wParam, lParam, WideAskForKeyNotice);
    case WM_MOUSEMOVE:
      WideStylusMove(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      WideStylusPress(window, lParam);
      // Runs after the press has been handled, whatever that handling did.
      ToggleSoundOnMarkedPress(wParam);
      return 0;
    case WM_LBUTTONUP:
      WideStylusLift();
      return 0;
    case kWmTurnedToLandscape:
      // The screen turned to landscape: full screen again at its new size.
      CoverScreenAgain(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace wide
