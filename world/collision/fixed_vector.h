// Square root and normalising in 16.16 fixed point (65536 = 1 metre), shared
// by the collision world and everything that moves against it.
#pragma once

#include <cstdint>

#include "render/matrix.h"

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

// out.x = (m[0] v.x + m[3] v.y + m[6] v.z) >> 12, out.y with m[1], m[4], m[7]
// and out.z with m[2], m[5], m[8]: the rotation part of m (Q12) applied
// transposed, as props turn a camera-relative point into world space. The
// products are 64-bit; out may be v.
void MatMulVecTransposed(const Mat34& m, const FixedVec3& v, FixedVec3& out);
