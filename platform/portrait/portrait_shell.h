// The portrait build's platform layer: its own entry with the landscape wait,
// the window procedure, and the screen bitmap that is the game's frame.
//
// The portrait build runs only with the screen upright. It never turns the
// display: while the screen is landscape it shows a warning in place of the
// game (and at start waits for the screen to be upright before it makes the
// game at all). The game draws straight into the screen bitmap's memory, so a
// presentation is one copy to the window.
//
// The window, its device context, the program's folder, the saved automatic
// rotation, the active flag and the present-busy flag are the platform shell's
// (platform/window.h, platform/present.h); the values below are this build's
// own, one of each, on the main thread.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "platform/present.h"
#include "platform/wnd_proc.h"

namespace portrait {

// --- state --------------------------------------------------------------------
extern uint8_t g_landscape;          // 1 while the screen is wider than tall
extern uint8_t g_backlightOff;       // 1 from the backlight seen off until seen on
extern int32_t g_warningClearCount;  // 0 until the warning has blacked the screen
extern uint8_t g_keyNoticeRequest;   // an unsupported key was released
extern uint32_t g_stylusInFrame;     // the stylus went down in the frame
extern StylusTap g_tap;              // the last tap-to-act

// The screen bitmap: a top-down 5-6-5 section of the back-buffer size (the
// frame's), selected into its own memory device context. Its pixels are the
// game's frame; rows are g_backWidth pixels long.
extern BackBuffer g_screen;

// Every value above back to its start (a new run in the same process).
void ResetState();

// --- entry ----------------------------------------------------------------
// Start-up up to the main loop; false when the program ends at once (a second
// instance, a failure, or the window closed while it waited for portrait).
bool StartUp(host::HINSTANCE instance, int showCommand);
// The wait at start while the screen is landscape: the warning, the window's
// messages and a 100 ms sleep a pass. False when the window was closed.
bool WaitForPortrait();
// Runs until WM_QUIT or the game's quit request; the exit code.
int RunMainLoop();
// Undoes what start-up changed (automatic rotation; the orientation was never
// touched) and releases the game, the screen bitmap and the window.
void ShutDown();
int WinMain(host::HINSTANCE instance, host::HINSTANCE previous, const wchar_t* commandLine, int showCommand);

// The orientation watch: pauses the game when the screen turns landscape and
// resumes it when it is upright again with the game in front.
void CheckOrientation();
// The backlight watch: off pauses the game and idles the loop; on again
// resumes it when the game is in front, else gives the task bar back.
void WatchBacklight();

// --- window ---------------------------------------------------------------
// The private message that puts the window over the whole screen again.
inline constexpr host::UINT kCoverScreen = host::WM_USER + 1;
// The shell's task bar window.
inline host::HWND TaskBar() {
  return host::FindWindowW(L"HHTaskBar", nullptr);
}
host::LRESULT WndProc(host::HWND window, host::UINT message, host::WPARAM wParam, host::LPARAM lParam);

// --- screen -----------------------------------------------------------------
// The back-buffer size from the frame size and the scale, then the bitmap.
void ResizeBackBuffers();
// Makes the screen bitmap for the window; always 1.
int CreateBackBuffers(host::HWND window);
// Deletes and makes again the screen bitmap, under the busy flag (only on the
// window's creation, before the game exists: the game's frame points into it).
void RebuildBackBuffers(int scale);
// Deletes the bitmap's DC and the bitmap, clearing each handle.
void DeleteBackBuffers();
// The frame on the screen, or the landscape warning (the game paused).
void Present(host::HDC windowDC);
// The warning on a black screen: the screen is blacked once after each upright
// presentation, the two lines drawn every time.
void DrawLandscapeWarning();
// The warning's text for a language of the game (English for any other).
const wchar_t* LandscapeWarningText(int32_t language);

}  // namespace portrait
