// The portrait build's program entry: the landscape wait at start, the main
// loop with its orientation and backlight watches, and the shutdown.
#include "platform/entry.h"

#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/input.h"
#include "host/host.h"
#include "platform/portrait/portrait_shell.h"
#include "platform/present.h"
#include "platform/touch_controls.h"
#include "platform/window.h"

namespace portrait {

uint8_t g_landscape = 0;
uint8_t g_backlightOff = 0;
int32_t g_warningClearCount = 0;
uint8_t g_keyNoticeRequest = 0;
uint32_t g_stylusInFrame = 0;
StylusTap g_tap;

namespace {

// An idle pass sleeps this long; a ticking one lasts the phone's pace at
// least (SleepRestOfPass).
constexpr host::DWORD kIdleMs = 100;

// A start-up that ends early puts automatic rotation back as the shutdown
// does, and releases what was made.
bool PortraitFailStartUp() {
  ShutDown();
  return false;
}

// One pass of the main loop; false when WM_QUIT arrived.
bool PortraitRunPass(int* exitCode) {
  if (TakeOneMessage(exitCode)) return g_quit == 0;
  if (PollVolumeKeys()) g_keyNoticeRequest = 0;
  WatchBacklight();
  CheckOrientation();
  if (g_active && !g_backlightOff && g_game != nullptr) {
    const host::DWORD start = host::GetTickCount();
    HoldPadUnderStylus();
    g_game->Tick();
    if (g_game->QuitRequested()) g_quit = 1;
    Present(g_windowDC);
    SleepRestOfPass(start);
  } else {
    host::Sleep(kIdleMs);
  }
  return true;
}

}  // namespace

void ResetState() {
  g_landscape = 0;
  g_backlightOff = 0;
  g_warningClearCount = 0;
  if (g_game != nullptr) g_game->LetActionsThrough();
  g_keyNoticeRequest = 0;
  g_stylusInFrame = 0;
  g_tap = StylusTap{};
  g_screen = {};
}

void CheckOrientation() {
  const int width = host::GetSystemMetrics(host::SM_CXSCREEN);
  const int height = host::GetSystemMetrics(host::SM_CYSCREEN);
  if (width > height) {
    if (!g_landscape) {
      host::PostMessageW(host::GetForegroundWindow(), kCoverScreen, 0, 0);
      host::ShowWindow(TaskBar(), host::SW_MINIMIZE);
      if (g_game != nullptr) g_game->Pause(0);
    }
    g_landscape = 1;
    return;
  }
  if (g_landscape && host::GetForegroundWindow() == g_window) {
    host::ShowWindow(TaskBar(), host::SW_MINIMIZE);
    if (g_game != nullptr) g_game->Resume(0);
  }
  g_landscape = 0;
}

void WatchBacklight() {
  wchar_t name[260];
  host::DWORD flags = 0;
  if (host::GetSystemPowerState(name, 260, &flags) != host::ERROR_SUCCESS) return;
  const bool on = (flags & host::POWER_STATE_BACKLIGHTON) != 0;
  if (!on && !g_backlightOff) {
    if (g_game != nullptr) g_game->Pause(0);
    g_backlightOff = 1;
    g_active = 0;
  } else if (on && g_backlightOff) {
    g_backlightOff = 0;
    if (host::GetForegroundWindow() != g_window) {
      host::HWND taskBar = TaskBar();
      host::ShowWindow(taskBar, host::SW_SHOW);
      host::EnableWindow(taskBar, host::TRUE);
    } else {
      if (g_game != nullptr) g_game->Resume(0);
      g_active = 1;
    }
  }
}

bool WaitForPortrait() {
  while (g_landscape) {
    DrawLandscapeWarning();
    // The window's messages go on while it waits: closing it ends the wait.
    int exitCode = 0;
    while (TakeOneMessage(&exitCode)) {
      if (g_quit) return false;
    }
    host::Sleep(kIdleMs);
    CheckOrientation();
  }
  return true;
}

bool StartUp(host::HINSTANCE instance, int showCommand) {
  ResetState();
  if (!PrepareStartUp(instance, WndProc)) return false;
  g_backWidth = build::Current().frameWidth * static_cast<int32_t>(g_scale);
  g_backHeight = build::Current().frameHeight * static_cast<int32_t>(g_scale);

  // The window: as large as the frame; the display orientation is left alone.
  g_instance = instance;
  g_window = host::CreateWindowExW(0, g_windowClass, g_windowTitle, host::WS_VISIBLE, 0, 0, g_backWidth,
                                   g_backHeight, nullptr, nullptr, instance, nullptr);
  host::SHFullScreen(g_window, kFullScreen);
  if (g_window == nullptr) return PortraitFailStartUp();
  host::ShowWindow(g_window, showCommand);
  host::UpdateWindow(g_window);

  CheckOrientation();
  if (!WaitForPortrait()) return PortraitFailStartUp();

  if (CreateGame() != 0) return PortraitFailStartUp();
  if (!g_game->CreateFrameBuffer(g_screen.pixels)) return PortraitFailStartUp();
  return true;
}

int RunMainLoop() {
  return RunPasses(PortraitRunPass);
}

void ShutDown() {
  // The game's frame is the screen bitmap's: it goes with the bitmap. The
  // display orientation was never changed.
  FinishShutDown(DeleteBackBuffers);
}

int WinMain(host::HINSTANCE instance, host::HINSTANCE, const wchar_t*, int showCommand) {
  return RunProgram(instance, showCommand, StartUp, RunMainLoop, ShutDown);
}

}  // namespace portrait
