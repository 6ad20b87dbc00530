// The game window's procedure: activation and focus, the few phone keys the
// game reacts to, and the stylus (frame mapping, touch controls, corner zones
// and tap picking). It runs no game logic: everything reaches the game as key
// bits or as the game's stylus fields.
#pragma once

#include <cstdint>

#include "core/input.h"
#include "host/host.h"

extern int32_t g_volumeKeyUp;      // 1 when the last key released was a volume key
extern uint32_t g_pickedKey;       // key bits pressed by tap picking
extern int32_t g_pickedKeyActive;  // 1 while g_pickedKey is pressed

struct FramePoint {
  int32_t x, y;
  bool inFrame;
};
// Maps a stylus position (window pixels in lParam) into the logical frame.
FramePoint MapStylus(host::LPARAM lParam);

// Presses a key and releases it at once: the next tick sees a press.
void PressAndRelease(uint32_t key);

// Where a tap pauses play outside cut-scenes (frame pixels, bounds excluded).
struct PauseZone {
  int32_t left, right, top, bottom;
};
// Taps on the frame's corners stand for the pause and skip keys (pressed and
// released at once). True when the tap was taken.
bool CornerTap(int32_t x, int32_t y, const PauseZone& pause);

// The marks of a message shown in play, offered a press before the touch
// controls: its X in the bottom right corner (the right soft key, pressed
// and released at once, which closes it) and, while it has a page, its = in
// the bottom left (no key outside a scene). A press the message takes is its
// own: no touch control under the mark takes it, nothing is picked. True
// when the press was taken.
bool MessageMarkTap(int32_t x, int32_t y);

// Return, Escape and the Windows key: the keys that pause the game.
bool IsPauseKey(host::WPARAM key);

// The desktop window's confirm, back and arrow keys, alike in every build.
bool IsDesktopKey(host::WPARAM key);
// Such a key going down does what the game's own controls do: confirm
// answers a "tap to go on" shown as the tap does (key 5; the loading and
// results screens' and, in play, the banner that hands control to the other
// character), and is otherwise the pad's centre on a menu or dialog (their select key); back presses the back
// soft key (the pause key in play, the close key of a message, the back corner's key on a menu); on a menu or
// dialog an arrow is the phone's direction pad, which moves the focus. A held key does not repeat.
void DesktopKey(host::WPARAM key, host::LPARAM lParam);

// The window over the whole screen as it stands now.
void CoverScreen();
// The screen turned: the input panel put away and the window in full screen
// over the whole screen again.
void CoverScreenAgain(host::HWND window);
// Pauses the game and gives the phone back: minimised, the shell shown.
void StepAside(host::HWND window);
// The stylus kept to the middle of the window while it is down in the frame:
// the back buffer's width, centred, over the lower middle of the client area.
void ConfineCursor(host::HWND window, host::LONG backWidth, host::LONG backHeight);

// The keys in the builds that play by the stylus alone. Down: the desktop's
// keys as in every build, a pause key goes on to the system, the others are
// ignored.
host::LRESULT StylusBuildKeyDown(host::HWND window, host::WPARAM wParam, host::LPARAM lParam);
// Up: the volume keys are swallowed (the next action test reads "not
// pressed"); the desktop's keys add nothing; a pause key steps aside
// (swallowed without a game); any other key is one the game does not take,
// answered by `unsupportedKey`.
host::LRESULT StylusBuildKeyUp(host::HWND window, host::WPARAM wParam, host::LPARAM lParam,
                               void (*unsupportedKey)());

// A stylus press whose wParam is 111 switches the sound on or off after the
// press reached the game. No stylus of the phone sends that value; it is
// kept for a caller that would.
constexpr host::WPARAM kSoundTogglePress = 111;
void ToggleSoundOnMarkedPress(host::WPARAM wParam);

// The stylus over the touch controls, for the builds that play by the stylus
// alone. Releases the control held (every key bit when none is: the current
// bit is then -1), with the touch mark.
void ReleaseTouchControl();
// The stylus moved to frame point (x, y): off the controls the one held is
// let go; slid onto another control that one is pressed and shown, and true
// says the move ends there.
bool SlideTouchControl(int32_t x, int32_t y);
// The stylus lifted: the pad's diagonal and the control held let go, the
// game's stylus up, and the tap-to-act key released when `tapPressed`.
void LiftStylusOffControls(bool tapPressed, uint32_t tapKey);

// The messages every build's window answers alike: its creation (the
// window's DC, and the back buffers made by `rebuildBackBuffers`), closing,
// and a settings change (the portrait/landscape test while active). True
// when the message was one of them (its result is 0).
bool HandleShellMessage(host::HWND window, host::UINT message, void (*rebuildBackBuffers)(int scale));

// Tap-to-act of the builds that play by the stylus alone: what the last tap
// pressed, held until the stylus lifts.
struct StylusTap {
  uint32_t key = 0;          // key bit of the last tap-to-act
  uint32_t pressed = 0;      // 1 while `key` is pressed (released at the lift)
  uint32_t handled = 0;      // a rule of the tap being resolved fired
  int32_t cutSceneTaps = 0;  // taps counted during a cut-scene
};
// Puts the stylus down at `at` (CGame::PressStylus) and resolves the tap
// there (read as unsigned 16-bit values): the prompt's
// tap, the lever, chest or socket, the enemy, the character, the companion's
// areas, the cut-scene's taps, else the direction key of the sector around
// the character (or the rider's steering). A press that a touch control took
// (`onControl`) answers only the prompt's tap: it picks nothing under the
// control.
void ResolveStylusTap(StylusTap& tap, bool onControl, TouchPoint at);
