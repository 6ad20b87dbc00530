// The landscape build's platform layer: its entry and main loop, its window
// procedure and its presentation. The window, the display orientation, the
// auto-rotation setting, the portrait flag and the back buffers are the
// platform shell's own (platform/window.h, platform/present.h); what only this
// build keeps is below, one instance each, on the main thread.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "platform/wnd_proc.h"

namespace wide {

// --- the entry and the main loop ---
extern uint8_t g_backlightOff;  // 1 from the backlight seen off until seen on

// Start-up up to the main loop; false when the program ends at once (a second
// instance, or a failure). Every way out puts AutoOrientation and a changed
// display orientation back.
bool StartUp(host::HINSTANCE instance, int showCommand);
// One pass of the main loop; false when WM_QUIT arrived (its wParam in
// *exitCode).
bool RunPass(int* exitCode);
// Runs until WM_QUIT or the game's quit request; the exit code.
int RunMainLoop();
// Pauses the game while the backlight is off; gives the phone back to the
// player (game minimised, shell shown) when it comes on again.
void WatchBacklight();
// The display test query: 1 when the display stands at orientation 0. A
// refused query counts as orientation 0.
int QueryDisplayOrientation();
int WinMain(host::HINSTANCE instance, host::HINSTANCE previous, const wchar_t* commandLine, int showCommand);

// --- the window procedure ---
extern uint8_t g_keyNoticeRequest;  // set by a key the game does not take
extern int32_t g_keyNoticeFrames;   // presented frames of the current notice
extern uint32_t g_stylusInFrame;    // 1 while the stylus went down in the frame
extern StylusTap g_tap;             // the last tap-to-act

// The frame point of a stylus message: turned a quarter back while the
// screen stands upright.
FramePoint MapStylus(host::LPARAM lParam);
host::LRESULT WndProc(host::HWND window, host::UINT message, host::WPARAM wParam, host::LPARAM lParam);

// --- the presentation ---
// Frames the key-control notice shows for.
constexpr int32_t kKeyNoticeFrames = 60;

// Presents the game's frame: turned into the upright bitmap, or converted
// into the landscape one, with the key-control notice over it.
void Present(host::HDC windowDC);
// The frame (width x height) to 5-6-5 in the landscape bitmap, pixel for pixel.
void ConvertFrame(const uint16_t* frame, uint16_t* pixels, int32_t width, int32_t height);
// The frame turned a quarter clockwise into the upright bitmap (rows of
// `height` pixels): frame pixel (x, y) lands at column height-1-y of row x.
void RotateFrame(const uint16_t* frame, uint16_t* pixels, int32_t width, int32_t height);
// Both back buffers for the window: upright and landscape; always 1.
int CreateBackBuffers(host::HWND window);
// The presentation size is the frame's times the scale; then the buffers.
void ResizeBackBuffers();
// Deletes and remakes both back buffers under the busy flag.
void RebuildBackBuffers(int scale);
// The notice in a language of the packs (0 English ... 4 Spanish); empty
// for any other.
const wchar_t* KeyNoticeText(int language);

// Every value above back to its start (a new run in the same process).
void ResetState();

}  // namespace wide
