// The game's one random sequence: a linear congruential generator whose state
// lives in the game object (seed 5000, never reseeded, not saved).
#include "core/core_run.h"

int32_t CCoreRun::Random(int32_t a, int32_t b) {
  randomState = randomState * 1664525u + 1013904223u;
  const uint32_t r = randomState >> 16;
  // The width of the range is taken unsigned, so that any pair of bounds
  // (even the whole 32-bit range, where it wraps to 0) draws inside them.
  const int32_t low = b > a ? a : b;
  const int32_t high = b > a ? b : a;
  const uint32_t width = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
  const uint32_t offset = width == 0 ? r : r % width;
  return static_cast<int32_t>(static_cast<uint32_t>(low) + offset);
}
