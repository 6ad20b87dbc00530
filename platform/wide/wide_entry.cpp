// The landscape build's entry and main loop: a ticking pass lasts the
// phone's pace at least (SleepRestOfPass), the volume keys are polled, and
// the backlight and the way the phone is held are watched every pass.
#include "core/game/game.h"
#include "platform/entry.h"
#include "platform/present.h"
#include "platform/touch_controls.h"
#include "platform/wide/wide_shell.h"
#include "platform/window.h"
#include "sound/sound_manager.h"

namespace wide {

uint8_t g_backlightOff = 0;

namespace {

constexpr host::DWORD kIdleSleepMs = 100;
constexpr host::DWORD kPowerNameLength = 260;

// The orientation the start-up records for the exit when nothing recorded
// one before it: the native one when the display stood there, else DMDO_270.
int32_t RestoreOrientationFor(uint32_t found) {
  return found == host::DMDO_0 ? 0 : static_cast<int32_t>(host::DMDO_270);
}

// A start-up that cannot go on puts back what it changed, as the shutdown
// does: AutoOrientation, and the display as it stood when the program started.
bool WideFailStartUp(uint32_t orientationAtStart) {
  if (g_restoreOrientation == -1) g_restoreOrientation = RestoreOrientationFor(orientationAtStart);
  ShutDown();
  return false;
}

}  // namespace

int QueryDisplayOrientation() {
  g_displayOrientation = 0;
  return ::QueryDisplayOrientation();
}

bool StartUp(host::HINSTANCE instance, int showCommand) {
  ResetState();
  // Forcing orientation 0 comes with the window; a start-up that fails after
  // it needs the orientation found before.
  QueryDisplayOrientation();
  const uint32_t orientationAtStart = g_displayOrientation;
  switch (StartShell(instance, showCommand, WndProc, false)) {
    case ShellStart::AlreadyRunning:
      // AutoOrientation was switched off by this start too.
      WriteAutoOrientation(g_savedAutoOrientation);
      return false;
    case ShellStart::NoWindow:
      return WideFailStartUp(orientationAtStart);
    case ShellStart::WindowMade:
      break;
  }
  QueryDisplayOrientation();
  // The focus handler may have recorded the orientation already, inside the
  // window's creation; then neither value changes.
  if (g_restoreOrientation == -1) {
    g_restoreOrientation = RestoreOrientationFor(g_displayOrientation);
    g_portrait = g_displayOrientation == host::DMDO_0 ? 1 : 0;
  }
  if (CreateGame() != 0) return WideFailStartUp(orientationAtStart);
  if (!g_game->CreateFrameBuffer()) return WideFailStartUp(orientationAtStart);
  return true;
}

void WatchBacklight() {
  host::WCHAR name[kPowerNameLength];
  host::DWORD flags = 0;
  if (host::GetSystemPowerState(name, kPowerNameLength, &flags) != host::ERROR_SUCCESS) return;
  const bool on = (flags & host::POWER_STATE_BACKLIGHTON) != 0;
  if (!on && g_backlightOff == 0) {
    if (g_game != nullptr) {
      g_game->Pause(0);
      g_active = 0;
    }
    g_backlightOff = 1;
  } else if (on && g_backlightOff != 0) {
    if (g_game != nullptr) {
      // The phone goes back to the player; the game waits minimised until
      // its window is activated again.
      host::ShowWindow(g_window, host::SW_MINIMIZE);
      host::SHFullScreen(g_window, kShowShell);
      host::SetForegroundWindow(host::GetDesktopWindow());
      host::HWND taskBar = host::FindWindowW(L"HHTaskBar", nullptr);
      host::ShowWindow(taskBar, host::SW_SHOW);
      host::EnableWindow(taskBar, host::TRUE);
    }
    g_backlightOff = 0;
  }
}

bool RunPass(int* exitCode) {
  // At most one message a pass, and nothing else in that pass.
  if (TakeOneMessage(exitCode)) return g_quit == 0;
  if (PollVolumeKeys()) g_keyNoticeRequest = 0;
  WatchBacklight();
  if (g_active == 0) {
    host::Sleep(kIdleSleepMs);
    return true;
  }
  CheckOrientation();
  const host::DWORD start = host::GetTickCount();
  HoldPadUnderStylus();
  g_game->Tick();
  if (g_game->QuitRequested()) g_quit = 1;
  Present(g_windowDC);
  SleepRestOfPass(start);
  return true;
}

int RunMainLoop() {
  return RunPasses(RunPass);
}

int WinMain(host::HINSTANCE instance, host::HINSTANCE, const wchar_t*, int showCommand) {
  return RunProgram(instance, showCommand, StartUp, RunMainLoop, ShutDown);
}

void ResetState() {
  g_backlightOff = 0;
  g_keyNoticeRequest = 0;
  g_keyNoticeFrames = 0;
  g_stylusInFrame = 0;
  g_tap = StylusTap{};
  if (g_game != nullptr) g_game->LetActionsThrough();
}

}  // namespace wide
