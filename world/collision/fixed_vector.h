// Square root and normalising in 16.16 fixed point (65536 = 1 metre), shared
// by the collision world and everything that moves against it.
#pragma once

#include <cstdint>

// 1.0 in 16.16.
constexpr int32_t kFixedOne = 65536;

// A position or direction in 16.16 metres, z up.
struct FixedVec3 {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
};

// Square root of a 16.16 value as 16.16: the exact root rounded down, or one
// 1/65536 below it (2.0 gives 92680). Exact roots stay exact for every
// argument up to 2^63 raw; 0 for v <= 0.
int64_t FixedSqrt(int64_t v);

// Writes the unit vector of `in` to `out` (which may be `in`) and returns the
// length of `in` (kept to INT32_MAX). A vector of length 0 or exactly 1.0 is
// copied unchanged.
int32_t FixedNormalize(FixedVec3& out, const FixedVec3& in);

// (a * b) >> 16 with a 64-bit product.
inline int64_t FixedMul64(int64_t a, int64_t b) {
  return (a * b) >> 16;
}
