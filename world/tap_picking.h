// Tap picking: which key a tap on the frame presses in the running level (the
// object, character or control hit). The window procedure asks; the level
// answers.
#pragma once

#include <cstdint>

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
TapPick PickTap(const CWorld& world, CRasterizer* gameRenderer, int32_t tx, int32_t ty, bool gameplayOnTop);

// The key of a tap around the character, by six sectors: dx to the right of
// its point, dy above it (up, up-left or up-right, left or right, down).
uint32_t TapSectorKey(int32_t dx, int32_t dy);

// The key bits that the tap at frame point (tx, ty) presses, or 0. The world's
// render context projects, else gameRenderer; gameplayOnTop: the play screen
// is the top screen.
uint32_t PickTapKey(const CWorld& world, CRasterizer* gameRenderer, int32_t tx, int32_t ty,
                    bool gameplayOnTop);
