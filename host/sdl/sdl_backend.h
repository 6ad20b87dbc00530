// The SDL2 backend: a real window showing the phone's screen, the mouse as
// the stylus, the keyboard as the phone's keys and our mixer on the sound
// card. This header includes nothing of SDL.
#pragma once

#include <string>

namespace host::sdl {

// Opens the display (and, when it can, the audio device) and makes SDL2 the
// active backend. False with a message when no display can be opened.
bool Start(std::string* error);
// Closes the window, the audio device and SDL.
void Stop();

}  // namespace host::sdl
