// The SDL2 backend: a real window showing the phone's screen, the mouse as
// the stylus, the keyboard as the phone's keys and our mixer on the sound
// card. This header includes nothing of SDL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::sdl {

// Opens the display (and, when it can, the audio device) and makes SDL2 the
// active backend. False with a message when no display can be opened.
bool Start(std::string* error);
// Closes the window, the audio device and SDL.
void Stop();

// For tests. Whether the next window's texture takes the screen's 5-6-5
// pixels as they are where the renderer can (the default), or always widens
// them to 32-bit pixels.
void AllowUploadAsItIs(bool allowed);
// How the window's texture takes the screen: "as it is", "widened", "by SDL"
// (SDL converts), or "none" without a window.
const char* UploadForm();
// The window's picture read back from the renderer as 5-6-5 pixels (what was
// drawn last, on a renderer that keeps it after presenting, as the software
// one does); false without a window.
bool ReadWindow(std::vector<uint16_t>* pixels, int* width, int* height);
// The window's title as the desktop shows it ("" without a window).
std::string WindowTitle();
// The desktop's events, as SDL reports them to the window: the keyboard's
// focus gained or lost, the left button pressed at a window point.
void SendFocus(bool gained);
void SendClick(int x, int y);
// A desktop key (its window key code) pressed or let go.
void SendKey(int virtualKey, bool down);

}  // namespace host::sdl
