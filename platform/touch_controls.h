// The on-screen touch controls (direction pad at the bottom left, three
// buttons at the right edge) and the touch tracker, the per-tick view of the
// stylus that the tick hands to the top screen.
#pragma once

#include <cstdint>

#include "core/input.h"
#include "ui/touch_images.h"
#include "ui/touch_tracker.h"

// Touch-control state, read by the HUD and the playable characters (the
// pad's diagonal flag, g_diagonalHeld, lies in core/input.h, where the world
// reads it).
extern int32_t g_touchKey;  // key bits held by the touch controls, -1 none

// A stylus press at a frame point: presses the key of the control under it.
// True when a control took the press (it pressed a key): such a press picks
// nothing in the level under the control.
bool TouchDown(int32_t x, int32_t y);
// The key of the control under a frame point, or -1; presses nothing.
void TouchMove(int32_t x, int32_t y, int32_t& key);
// Shows the pressed image of a key that a drag moved onto.
void ShowTouchKeyPressed(int32_t key);
// Every control back to its idle image.
void SetTouchImagesIdle();
// Once a pass, before the tick: a stylus that went down on the pad while play
// lay under the top screen and could not take it (a menu over play: the pause
// menu still showing its chosen Resume) and rests there holds the pad's arm
// under it as soon as play takes the controls again, as a press there would.
void HoldPadUnderStylus();
