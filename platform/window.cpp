/*
 * Holds the process-wide values of the game window and display, and the calls that read or change
 * the display orientation. QueryDisplayOrientation reads the current orientation through a
 * test-only settings change, while SetDisplayOrientation actually applies one. CheckOrientation
 * watches the screen's proportions each pass and posts WM_USER+1 once per turn to landscape.
 * ResetShellState puts every value back to its start for a new run in the same process, taking the
 * back-buffer size from the current build's settings.
 */
#include "platform/window.h"

#include "core/build_settings.h"
#include "core/game/game.h"
#include "platform/present.h"

host::HINSTANCE g_instance = nullptr;
host::HWND g_window = nullptr;
host::HDC g_windowDC = nullptr;
wchar_t g_windowTitle[100];
wchar_t g_windowClass[100];
uint8_t g_savedAutoOrientation = 0;
uint32_t g_displayOrientation = 0;
// Start-up and the focus handler record the orientation only while this is -1, so the first
// recording stands until ResetShellState.
int32_t g_restoreOrientation = -1;
uint8_t g_portrait = 0;
uint8_t g_active = 1;
int32_t g_passCount = 0;
int32_t g_quit = 0;
float g_scale = 1.0f;
int32_t g_backWidth = build::Current().backWidth;
int32_t g_backHeight = build::Current().backHeight;

namespace {

host::DEVMODEW OrientationMode(uint32_t orientation) {
  host::DEVMODEW mode{};
  mode.dmSize = 192;
  mode.dmFields = host::DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = orientation;
  return mode;
}

}  // namespace

void ResetShellState() {
  g_window = nullptr;
  g_windowDC = nullptr;
  g_savedAutoOrientation = 0;
  g_displayOrientation = 0;
  g_restoreOrientation = -1;
  g_portrait = 0;
  g_active = 1;
  g_passCount = 0;
  g_quit = 0;
  g_scale = 1.0f;
  g_backWidth = build::Current().backWidth;
  g_backHeight = build::Current().backHeight;
}

host::LONG SetDisplayOrientation(uint32_t orientation, host::DWORD flags) {
  host::DEVMODEW mode = OrientationMode(orientation);
  return host::ChangeDisplaySettingsEx(nullptr, &mode, nullptr, flags, nullptr);
}

// A test call fills mode with the current orientation without changing the display; a refused test
// leaves g_displayOrientation as it was, so the wide wrapper zeroes it first and a refusal reads
// as 0.
int QueryDisplayOrientation() {
  host::DEVMODEW mode = OrientationMode(0);
  if (host::ChangeDisplaySettingsEx(nullptr, &mode, nullptr, host::CDS_TEST, nullptr) ==
      host::DISP_CHANGE_SUCCESSFUL)
    g_displayOrientation = mode.dmDisplayOrientation;
  return g_displayOrientation == 0 ? 1 : 0;
}

void CheckOrientation() {
  const int width = host::GetSystemMetrics(host::SM_CXSCREEN);
  const int height = host::GetSystemMetrics(host::SM_CYSCREEN);
  // A square screen counts as portrait too.
  if (width <= height) {
    g_portrait = 1;
    return;
  }
  // The game's own window, not whichever has the front: the message is ours.
  if (g_portrait == 1) host::PostMessageW(g_window, host::WM_USER + 1, 0, 0);
  // Posting only on a change from 1 sends one message per turn: a 240x320 pass followed by a
  // 320x240 pass posts once, and later landscape passes post nothing.
  g_portrait = 0;
}

void WriteAutoOrientation(uint32_t value) {
  host::HKEY panel = nullptr;
  host::HKEY sensor = nullptr;
  host::RegOpenKeyExW(host::HKEY_CURRENT_USER, L"ControlPanel", 0, 0, &panel);
  host::RegOpenKeyExW(panel, L"MotionSensor", 0, 0, &sensor);
  const host::DWORD data = value;
  host::RegSetValueExW(sensor, L"AutoOrientation", 0, host::REG_DWORD,
                       reinterpret_cast<const host::BYTE*>(&data), sizeof data);
  host::RegCloseKey(sensor);
  host::RegCloseKey(panel);
}

int CreateGameWindow(host::HINSTANCE instance, int showCommand, bool fullScreenWhenShown) {
  g_instance = instance;
  // The size is given as g_backHeight by g_backWidth, the upright shape.
  g_window = host::CreateWindowExW(0, g_windowClass, g_windowTitle, host::WS_VISIBLE, 0, 0, g_backHeight,
                                   g_backWidth, nullptr, nullptr, instance, nullptr);
  // The display is forced to orientation 0 before the window is checked; full screen follows only
  // when that change succeeded.
  if (SetDisplayOrientation(0, 0) == host::DISP_CHANGE_SUCCESSFUL) host::SHFullScreen(g_window, kFullScreen);
  if (g_window == nullptr) return 0;
  host::ShowWindow(g_window, showCommand);
  if (fullScreenWhenShown) host::SHFullScreen(g_window, kFullScreen);
  host::UpdateWindow(g_window);
  return 1;
}
