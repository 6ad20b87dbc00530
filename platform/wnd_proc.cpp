#include "platform/wnd_proc.h"

#include <algorithm>
#include <cstdlib>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/game/input_context.h"
#include "core/input.h"
#include "host/file.h"
#include "platform/present.h"
#include "platform/touch_controls.h"
#include "platform/window.h"
#include "render/rasterizer.h"
#include "sound/sound_manager.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/screen.h"

using namespace host;

int32_t g_volumeKeyUp = 0;
uint32_t g_pickedKey = 0;
int32_t g_pickedKeyActive = 0;

namespace {

constexpr int32_t kStartUpPasses = 5;
constexpr int32_t kSoundOn = 200;

void PressPicked(uint32_t key) {
  g_game->PressAction(key);
  g_pickedKey = key;
  g_pickedKeyActive = 1;
}

// The soft key that goes back where the top screen has one: the pause key in
// play, the skip key in a cut scene and the close key of a message box shown
// in play once it can have been read (both the right soft key), the back
// corner's key on a menu and the right soft key on a question, which answers
// No there as on the phone; 0 before the first screen. A message that has
// only just come up is not closed unread: the key pauses over it, as it
// would have done a moment before.
uint32_t BackSoftKey() {
  if (g_game->GetCurrentScreen() == nullptr) return 0;
  if (TopScreenIsType(SCREEN_GAMEPLAY))
    return CutSceneRunning() || (g_game->LevelShowsMessage() && g_game->LevelMessageReadable())
               ? KEY_SOFT_RIGHT
               : KEY_SOFT_LEFT;
  return KEY_SOFT_RIGHT;
}

// The direction pad's key of a desktop arrow key, or 0.
uint32_t PadKeyOf(WPARAM key) {
  switch (key) {
    case VK_LEFT:
      return KEY_LEFT;
    case VK_RIGHT:
      return KEY_RIGHT;
    case VK_UP:
      return KEY_UP;
    case VK_DOWN:
      return KEY_DOWN;
    default:
      return 0;
  }
}

// The frame point at the window's scale.
TouchPoint TouchPointOf(int32_t x, int32_t y) {
  return {static_cast<int16_t>(static_cast<float>(x) / g_scale),
          static_cast<int16_t>(static_cast<float>(y) / g_scale)};
}

void ReleaseTouchKey() {
  if (g_touchKey != -1 && g_game != nullptr)
    g_game->ReleaseAction(static_cast<uint32_t>(g_touchKey) | KEY_TOUCH);
  g_touchKey = -1;
}

void StylusMove(WPARAM wParam, LPARAM lParam) {
  FramePoint p = MapStylus(lParam);
  int32_t key = -1;
  TouchMove(p.x, p.y, key);
  if (key == -1) {
    SetTouchImagesIdle();
    ReleaseTouchKey();
  } else if (key != g_touchKey) {
    // The stylus slid onto another control.
    SetTouchImagesIdle();
    ReleaseTouchKey();
    g_game->PressAction(static_cast<uint32_t>(key) | KEY_TOUCH);
    ShowTouchKeyPressed(key);
    g_touchKey = key;
    return;
  }
  if (p.inFrame && g_game != nullptr) g_game->MoveStylus(TouchPointOf(p.x, p.y), (wParam & MK_LBUTTON) != 0);
}

void StylusPress(LPARAM lParam) {
  FramePoint p = MapStylus(lParam);
  if (p.inFrame && MessageMarkTap(p.x, p.y)) return;
  const bool onControl = TouchDown(p.x, p.y);
  if (!p.inFrame || g_game == nullptr) return;
  if (CornerTap(p.x, p.y, {build::FrameWidth() - 45, build::FrameWidth(), 15, 55})) return;
  g_pickedKey = 0;
  g_pickedKeyActive = 0;
  const CGame::StylusPress press = g_game->PressStylus(TouchPointOf(p.x, p.y), onControl);
  if (press.pick.key != 0) PressPicked(press.pick.key);
}

void StylusLift() {
  g_diagonalHeld = 0;
  SetTouchImagesIdle();
  ReleaseTouchKey();
  if (g_game == nullptr) return;
  g_game->LiftStylus();
  if (g_pickedKeyActive) g_game->ReleaseAction(g_pickedKey);
}

void Activate(HWND window, WPARAM wParam) {
  g_active = wParam != 0 ? 1 : 0;
  if (g_active) {
    if (g_game != nullptr) g_game->Resume(0);
    ShowWindow(window, SW_SHOW);
    SHFullScreen(window, kFullScreen);
  } else if (g_passCount < kStartUpPasses) {
    // While the game starts the window takes the front back.
    SetForegroundWindow(window);
    ShowWindow(window, SW_SHOW);
    SHFullScreen(window, kFullScreen);
  } else {
    // The system's volume display takes the activation after a volume key:
    // the game pauses but stays on the screen.
    if (g_game != nullptr) g_game->Pause(0);
    if (!g_volumeKeyUp) ShowWindow(window, SW_MINIMIZE);
    SHFullScreen(window, kShowShell);
  }
}

void FocusGained() {
  DWORD systemVolume = 0;
  CSoundManager* sound = g_game != nullptr ? g_game->SoundManager() : nullptr;
  if (waveOutGetVolume(nullptr, &systemVolume) == MMSYSERR_NOERROR && sound != nullptr) {
    if (systemVolume == 0) {
      sound->volume = 0;
      sound->SetVolume();
      sound->soundOn = 0;
      sound->StopAll();
    } else {
      DebugPrint("wince\n");
      sound->volume = kSoundOn;
      sound->SetVolume();
      sound->soundOn = 1;
      sound->ResumeAll();
    }
  }
  g_yesHighlighted = 0;
  int native = QueryDisplayOrientation();
  if (g_restoreOrientation == -1) g_restoreOrientation = native ? 0 : 4;
  WriteAutoOrientation(0);
  SHFullScreen(g_window, kFullScreen);
  if (g_game != nullptr) g_game->Resume(0);
}

void FocusLost(HWND window) {
  WriteAutoOrientation(g_savedAutoOrientation);
  if (g_game != nullptr) g_game->Pause(0);
  if (!g_volumeKeyUp) ShowWindow(window, SW_MINIMIZE);
}

}  // namespace

bool IsDesktopKey(WPARAM key) {
  return PadKeyOf(key) != 0 || key == VK_ACCEPT || key == VK_BROWSER_BACK;
}

void DesktopKey(WPARAM key, LPARAM lParam) {
  if (g_game == nullptr || (lParam & KEY_REPEAT_BIT) != 0) return;
  if (uint32_t pad = PadKeyOf(key); pad != 0) {
    if (g_game->GetCurrentScreen() != nullptr && !TopScreenIsType(SCREEN_GAMEPLAY)) PressAndRelease(pad);
  } else if (key == VK_ACCEPT) {
    if (g_game->GetCurrentScreen() == nullptr) return;
    if (g_game->AnswerTapPrompt()) {
      // A "tap to go on" shown: answered as the tap would, so that the
      // next tap in play is not taken for it.
    } else if (TopScreenIsType(SCREEN_GAMEPLAY) && CutSceneRunning()) {
      // A cut-scene in play: Return skips it, as the skip corner does.
      PressAndRelease(KEY_SOFT_RIGHT);
    } else if (TopScreenIsType(SCREEN_GAMEPLAY) && g_game->IsSwitchBannerActive()) {
      // The banner that hands control to the other character waits for its
      // "tap to go on", which its key (5) answers as well.
      PressAndRelease(KEY_5);
    } else if (!TopScreenIsType(SCREEN_GAMEPLAY)) {
      PressAndRelease(KEY_PAD_CENTRE);
    }
  } else if (key == VK_BROWSER_BACK) {
    if (uint32_t soft = BackSoftKey(); soft != 0) PressAndRelease(soft);
  }
}

void PressAndRelease(uint32_t key) {
  g_game->PressAction(key);
  g_game->ReleaseAction(key);
}

bool IsPauseKey(WPARAM key) {
  return key == VK_RETURN || key == VK_ESCAPE || key == VK_LWIN;
}

void CoverScreen() {
  RECT screen;
  SetRect(&screen, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  MoveWindow(g_window, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top, TRUE);
}

void CoverScreenAgain(HWND window) {
  SHSipPreference(window, SIP_FORCEDOWN);
  SHFullScreen(window, kFullScreen);
  CoverScreen();
}

void StepAside(HWND window) {
  g_game->Pause(0);
  ShowWindow(window, SW_MINIMIZE);
  SHFullScreen(window, kShowShell);
}

void ToggleSoundOnMarkedPress(WPARAM wParam) {
  if (wParam == kSoundTogglePress && g_game != nullptr && g_game->SoundManager() != nullptr)
    g_game->SoundManager()->Toggle();
}

LRESULT StylusBuildKeyDown(HWND window, WPARAM wParam, LPARAM lParam) {
  const WPARAM key = wParam & 0xFF;
  if (IsDesktopKey(key)) {
    DesktopKey(key, lParam);
    return 0;
  }
  if (IsPauseKey(key)) return DefWindowProcW(window, WM_KEYDOWN, wParam, lParam);
  return 0;
}

LRESULT StylusBuildKeyUp(HWND window, WPARAM wParam, LPARAM lParam, void (*unsupportedKey)()) {
  const WPARAM key = wParam & 0xFF;
  if (key == VK_F6 || key == VK_F7) {
    if (g_game != nullptr) g_game->SwallowNextAction();
    return 0;
  }
  // The desktop's keys did their part going down.
  if (IsDesktopKey(key)) return 0;
  if (IsPauseKey(key)) {
    if (g_game == nullptr) {
      if (g_game != nullptr) g_game->SwallowNextAction();
      return 0;
    }
    StepAside(window);
    return DefWindowProcW(window, WM_KEYUP, wParam, lParam);
  }
  unsupportedKey();
  return 0;
}

void ReleaseTouchControl() {
  if (g_game != nullptr) g_game->ReleaseAction(static_cast<uint32_t>(g_touchKey) | KEY_TOUCH);
  g_touchKey = -1;
}

bool SlideTouchControl(int32_t x, int32_t y) {
  int32_t key = -1;
  TouchMove(x, y, key);
  if (key == -1) {
    SetTouchImagesIdle();
    ReleaseTouchControl();
    return false;
  }
  if (key == g_touchKey) return false;
  // The stylus slid onto another control.
  SetTouchImagesIdle();
  if (g_touchKey != -1) ReleaseTouchControl();
  if (g_game != nullptr) g_game->PressAction(static_cast<uint32_t>(key) | KEY_TOUCH);
  ShowTouchKeyPressed(key);
  g_touchKey = key;
  return true;
}

void ConfineCursor(HWND window, LONG backWidth, LONG backHeight) {
  RECT client{};
  GetClientRect(window, &client);
  const LONG width = client.right - client.left;
  const LONG height = client.bottom - client.top;
  LONG left = (width - backWidth) / 2;
  LONG top = height / 2;
  LONG right = left + backWidth;
  LONG bottom = top + backHeight / 2;
  left = std::max(left, client.left);
  top = std::max(top, client.top);
  right = std::min(right, client.right);
  bottom = std::min(bottom, client.bottom);
  POINT topLeft = {left, top};
  POINT bottomRight = {right, bottom};
  ClientToScreen(window, &topLeft);
  ClientToScreen(window, &bottomRight);
  RECT clip = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  ClipCursor(&clip);
}

void LiftStylusOffControls(bool tapPressed, uint32_t tapKey) {
  g_diagonalHeld = 0;
  SetTouchImagesIdle();
  ReleaseTouchControl();
  if (g_game == nullptr) return;
  g_game->LiftStylus();
  if (tapPressed) g_game->ReleaseAction(tapKey);
}

bool CornerTap(int32_t x, int32_t y, const PauseZone& pause) {
  if (g_game->GetCurrentScreen() == nullptr) return false;
  const int32_t w = build::FrameWidth();
  const int32_t h = build::FrameHeight();
  bool bottom = y > h - 60;
  if (TopScreenIsType(SCREEN_GAMEPLAY)) {
    if (CutSceneRunning()) {
      if (x < 80 && bottom) {
        PressAndRelease(KEY_SOFT_LEFT);
        return true;
      }
      if (x > w - 80 && bottom) {
        PressAndRelease(KEY_SOFT_RIGHT);
        return true;
      }
      return false;
    }
    if (pause.left < x && x < pause.right && pause.top < y && y < pause.bottom) {
      PressAndRelease(KEY_SOFT_LEFT);
      return true;
    }
    return false;
  }
  if (x > w - 80 && bottom && !TopScreenIsType(SCREEN_DIALOG)) {
    PressAndRelease(KEY_SOFT_RIGHT);
    return true;
  }
  return false;
}

bool MessageMarkTap(int32_t x, int32_t y) {
  if (g_game == nullptr || !TopScreenIsType(SCREEN_GAMEPLAY) || CutSceneRunning() ||
      !g_game->LevelShowsMessage())
    return false;
  const int32_t w = build::FrameWidth();
  const int32_t h = build::FrameHeight();
  // The X: the back corner's reach, as on the menus.
  if (x > w - 80 && y > h - 60) {
    PressAndRelease(KEY_SOFT_RIGHT);
    return true;
  }
  // The =: a soft key's zone (40 x 30) in the bottom left corner, where the
  // box draws it while it has a page. It turns a message's pages only in a
  // scene (the cut-scene's corner gives its key there); in play it is no key
  // (the left soft key would pause), and the press is the message's all the
  // same.
  return x < 40 && y >= h - 30 && g_game->LevelMessageHasPage();
}

FramePoint MapStylus(LPARAM lParam) {
  double low = LOWORD(static_cast<uintptr_t>(lParam));
  double high = HIWORD(static_cast<uintptr_t>(lParam));
  FramePoint p;
  // Frame pixels for every picture pixel: two for three in the plain build.
  const build::Settings& s = build::Current();
  const double scale = double(s.frameWidth) / double(s.backWidth);
  if (g_portrait) {
    // The picture is turned a quarter in portrait.
    p.x = static_cast<int32_t>(high * scale);
    p.y = static_cast<int32_t>((double(s.backHeight) - low) * scale);
  } else {
    p.x = static_cast<int32_t>(low * scale);
    p.y = static_cast<int32_t>(high * scale);
  }
  p.inFrame = 0 <= p.x && p.x < build::FrameWidth() && 0 <= p.y && p.y < build::FrameHeight();
  return p;
}

namespace {

// The third cut-scene tap skips.
constexpr int32_t kCutSceneTapsToSkip = 2;

void PressTapKey(StylusTap& tap, uint32_t key) {
  tap.key = key;
  tap.pressed = 1;
  tap.handled = 1;
  g_game->PressAction(key);
}

}  // namespace

void ResolveStylusTap(StylusTap& tap, bool onControl, TouchPoint at) {
  const int32_t x = static_cast<uint16_t>(at.x);
  const int32_t y = static_cast<uint16_t>(at.y);
  tap.handled = 0;
  tap.pressed = 0;
  tap.key = 0;
  const TapPick pick = g_game->PressStylus(at, onControl).pick;
  if (pick.key != 0) {
    PressTapKey(tap, pick.key);
    return;
  }
  if (!pick.aroundCharacter) return;
  if (CutSceneRunning()) {
    if (tap.cutSceneTaps >= kCutSceneTapsToSkip) {
      // Released, never pressed, when the stylus lifts.
      tap.key = KEY_5;
      tap.pressed = 1;
      tap.cutSceneTaps = 0;
      return;
    }
    ++tap.cutSceneTaps;
  }
  PressTapKey(tap, TapSectorKey(x - pick.sx, pick.sy - y));
}

bool HandleShellMessage(HWND window, UINT message, void (*rebuildBackBuffers)(int scale)) {
  switch (message) {
    case WM_CREATE:
      g_windowDC = GetDC(window);
      rebuildBackBuffers(static_cast<int>(g_scale));
      return true;
    case WM_DESTROY:
    case WM_CLOSE:
      PostQuitMessage(0);
      return true;
    case WM_SETTINGCHANGE:
      if (g_active) CheckOrientation();
      return true;
    default:
      return false;
  }
}

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleShellMessage(window, message, RebuildBackBuffers)) return 0;
  switch (message) {
    case WM_ACTIVATE:
      Activate(window, wParam);
      return 0;
    case WM_SETFOCUS:
      FocusGained();
      return 0;
    case WM_KILLFOCUS:
      FocusLost(window);
      return 0;
    case WM_KEYDOWN:
      if (IsPauseKey(wParam & 0xFF) && g_game != nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
      g_volumeKeyUp = 0;
      DesktopKey(wParam & 0xFF, lParam);
      return 0;
    case WM_KEYUP: {
      WPARAM key = wParam & 0xFF;
      if (IsPauseKey(key) && g_game != nullptr) {
        g_game->Pause(0);
        ShowWindow(window, SW_MINIMIZE);
        SHFullScreen(window, kShowShell);
        return DefWindowProcW(window, message, wParam, lParam);
      }
      g_volumeKeyUp = (key == VK_F6 || key == VK_F7) ? 1 : 0;
      return 0;
    }
    case WM_MOUSEMOVE:
      StylusMove(wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      StylusPress(lParam);
      return 0;
    case WM_LBUTTONUP:
      StylusLift();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
