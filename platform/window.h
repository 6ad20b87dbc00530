// The platform shell: the game window, display orientation and the
// process-wide values of the program's entry and main loop.
#pragma once

#include <cstdint>

#include "core/build_settings.h"
#include "host/host.h"

extern host::HINSTANCE g_instance;
extern host::HWND g_window;
extern host::HDC g_windowDC;
extern wchar_t g_windowTitle[100];
extern wchar_t g_windowClass[100];
extern uint8_t g_savedAutoOrientation;
extern uint32_t g_displayOrientation;
extern int32_t g_restoreOrientation;  // -1 until recorded
extern uint8_t g_portrait;
extern uint8_t g_active;
extern int32_t g_passCount;
extern int32_t g_quit;
extern float g_scale;
extern int32_t g_backWidth;
extern int32_t g_backHeight;

// Puts the values above back to their start values (a new run in the same
// process, as the tests make).
void ResetShellState();
// 1 when the window exists; `fullScreenWhenShown` repeats the full-screen
// call after the window is shown.
int CreateGameWindow(host::HINSTANCE instance, int showCommand, bool fullScreenWhenShown = true);
// 1 when the display stands at its native orientation.
int QueryDisplayOrientation();
// The portrait/landscape test (also on a settings change): a turn to
// landscape posts WM_USER+1 to the game's window.
void CheckOrientation();
// Writes the AutoOrientation registry value.
void WriteAutoOrientation(uint32_t value);
// Sets the display orientation (0, 1, 2 or 4) with the given flags.
host::LONG SetDisplayOrientation(uint32_t orientation, host::DWORD flags);

host::LRESULT WndProc(host::HWND window, host::UINT message, host::WPARAM wParam, host::LPARAM lParam);

// The shell's full-screen calls: the task bar, the input button and the start
// icon hidden (kFullScreen) or shown again (kShowShell).
inline constexpr host::DWORD kFullScreen =
    host::SHFS_HIDETASKBAR | host::SHFS_HIDESIPBUTTON | host::SHFS_HIDESTARTICON;  // 0x2A
inline constexpr host::DWORD kShowShell =
    host::SHFS_SHOWTASKBAR | host::SHFS_SHOWSIPBUTTON | host::SHFS_SHOWSTARTICON;  // 0x15
