// Tap picking: which key a tap on the frame presses in the running level (the
// object, character or control hit). The game object asks for the window
// procedure (CGame::PressStylus); the level answers.
#pragma once

#include <cstdint>

#include "core/input.h"

class CWorld;
class CRasterizer;

// What a tap at a frame point comes to.
struct TapPick {
  uint32_t key;  // the key bits the tap presses, or 0
  // Walking, and the tap hit nothing: it lies around the controlled
  // character, whose projected point is (sx, sy).
  bool aroundCharacter;
  int32_t sx, sy;
};
// The pick of the tap at `at` in the level: the world's render context
// projects, else gameRenderer; gameplayOnTop: the play screen is the top
// screen.
TapPick PickTap(const CWorld& world, CRasterizer* gameRenderer, TouchPoint at, bool gameplayOnTop);

// The key of a tap around the character, by six sectors: dx to the right of
// its point, dy above it (up, up-left or up-right, left or right, down).
uint32_t TapSectorKey(int32_t dx, int32_t dy);
