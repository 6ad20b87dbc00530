// Tap picking: which key a tap on the frame presses in the running level (the
// object, character or control hit). The window procedure asks; the level
// answers.
#pragma once

#include <cstdint>

class CWorld;
class CRasterizer;

// The key bits that the tap at frame point (tx, ty) presses, or 0. The world's
// render context projects, else gameRenderer; gameplayOnTop: the play screen
// is the top screen.
uint32_t PickTapKey(const CWorld& world, CRasterizer* gameRenderer, int32_t tx, int32_t ty,
                    bool gameplayOnTop);
