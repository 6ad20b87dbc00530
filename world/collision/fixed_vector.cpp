#include "world/collision/fixed_vector.h"

#include <climits>

int64_t FixedSqrt(int64_t v) {
  if (v <= 0) return 0;
  // Bit by bit, doubling the remainder instead of halving the root. For
  // arguments below 2^32 the first bit tried is 2^30; each further pair of
  // argument bits starts one bit higher and stops one bit higher, which
  // gives the same root for the smaller arguments. The remainder needs 65
  // bits at the top of the range.
  int extra = 0;
  while (extra < 16 && (static_cast<uint64_t>(v) >> (32 + 2 * extra)) != 0) ++extra;
  using Wide = unsigned __int128;
  Wide root = 0;
  Wide rest = static_cast<uint64_t>(v);
  Wide bit = Wide{1} << (30 + 2 * extra);
  const Wide last = Wide{1} << (8 + extra);
  while (bit >= last) {
    const Wide trial = root + bit;
    if (rest >= trial) {
      rest -= trial;
      root = trial + bit;
    }
    rest <<= 1;
    bit >>= 1;
  }
  return static_cast<int64_t>(root >> (8 + extra));
}

int32_t FixedNormalize(FixedVec3& out, const FixedVec3& in) {
  const int64_t squared = FixedMul64(in.x, in.x) + FixedMul64(in.y, in.y) + FixedMul64(in.z, in.z);
  const int64_t length = FixedSqrt(squared);
  if (length == 0 || length == kFixedOne) {
    out = in;
    return static_cast<int32_t>(length);
  }
  const int64_t k = (int64_t{1} << 48) / length >> 16;
  out.x = static_cast<int32_t>(FixedMul64(in.x, k));
  out.y = static_cast<int32_t>(FixedMul64(in.y, k));
  out.z = static_cast<int32_t>(FixedMul64(in.z, k));
  return length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
}

void MatMulVecTransposed(const Mat34& m, const FixedVec3& v, FixedVec3& out) {
  const int64_t x = v.x, y = v.y, z = v.z;
  const int32_t ox = static_cast<int32_t>((m.m[0] * x + m.m[3] * y + m.m[6] * z) >> 12);
  const int32_t oy = static_cast<int32_t>((m.m[1] * x + m.m[4] * y + m.m[7] * z) >> 12);
  const int32_t oz = static_cast<int32_t>((m.m[2] * x + m.m[5] * y + m.m[8] * z) >> 12);
  out = {ox, oy, oz};
}
