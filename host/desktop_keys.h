// The desktop keyboard in the game's window. Return and Escape are what a
// player expects of them, confirm and back (VK_ACCEPT and VK_BROWSER_BACK
// reach the window); the phone's own keys that send the game to the
// background sit on Pause, a key nobody presses by accident. F6 and F7 are
// the volume keys; the arrows, letters and digits are themselves.
#pragma once

#include <string_view>

namespace host {

// The virtual key that the desktop key named reaches the window as, or 0 when
// it reaches none. Names are SDL's key names in capitals ("RETURN",
// "ESCAPE", "PAUSE", "KEYPAD ENTER", "BACKSPACE", "UP", "F6", "A", "7");
// "ENTER" is Return too.
int WindowKeyOf(std::string_view name);
// The first desktop name of the virtual key `windowKey` ("RETURN" for the
// key Return and Enter reach the window as, "ESCAPE" for Escape's and
// Backspace's), or "" for a key no desktop key reaches.
std::string_view DesktopKeyName(int windowKey);

}  // namespace host
