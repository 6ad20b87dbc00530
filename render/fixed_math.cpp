/*
 * Builds the sine, square-root and arc-tangent lookup tables and implements the fixed-point
 * helpers on top of them: table-interpolated integer square root, arc tangent by octant, heading
 * and angle differences, arc sine by table search and Q12 vector normalisation. Every function
 * reaches the tables through Tables(), whose function-local static is built on first use. Because
 * of that, the exported table pointers, and any call made during another file's static
 * initialisation, find the tables already built.
 */
#include "render/fixed_math.h"

#include <cmath>

namespace {

// The three tables are built once at start-up from their rules.
struct MathTables {
  int16_t sine[4096];
  uint16_t sqrt[4097];
  uint8_t atan[513];

  MathTables() {
    for (int i = 0; i < 4096; ++i) {
      // Q12 sine over a full turn of 4096 steps: entry 1024 is sin(pi/2) x 4096 = 4096.
      sine[i] = static_cast<int16_t>(std::trunc(std::sin(i * M_PI / 2048.0) * 4096.0));
    }
    for (int i = 0; i < 4096; ++i) {
      // Q10 roots: entry 25 is 5 x 1024 = 5120. IntSqrt rescales these entries for larger inputs.
      sqrt[i] = static_cast<uint16_t>(std::lround(std::sqrt(static_cast<double>(i)) * 1024.0));
    }
    sqrt[4096] = 65535;  // 65536 does not fit
    for (int i = 0; i < 512; ++i) {
      // Values are in 2048ths of a turn; Atan2 doubles them into 4096ths.
      atan[i] = static_cast<uint8_t>(std::trunc(std::atan(i / 512.0) * 1024.0 / M_PI));
    }
    atan[512] = 255;  // 256 does not fit
  }
};

const MathTables& Tables() {
  static const MathTables tables;
  return tables;
}

}  // namespace

const int16_t* const SineTable = Tables().sine;
const uint16_t* const SqrtTable = Tables().sqrt;
const uint8_t* const AtanTable = Tables().atan;

void Vec3Add(Vec3& a, const Vec3& b) {
  a.x += b.x;
  a.y += b.y;
  a.z += b.z;
}

void Vec3Sub(Vec3& out, const Vec3& a, const Vec3& b) {
  out.x = a.x - b.x;
  out.y = a.y - b.y;
  out.z = a.z - b.z;
}

Vec3& Vec3DivScalar(Vec3& out, const Vec3& in, int32_t d) {
  out.x = in.x / d;
  out.y = in.y / d;
  out.z = in.z / d;
  return out;
}

uint32_t IntSqrt(uint32_t n) {
  const uint16_t* t = Tables().sqrt;
  // Below 4096 the Q10 entry is used directly: n = 25 gives 5120 >> 10 = 5.
  if (n < 4096) return t[n] >> 10;
  if (n < 65536) {
    // Entry n >> 4 holds sqrt(n / 16) x 1024 = sqrt(n) x 256. It is interpolated over the low 4
    // bits and then shifted by 8: n = 40000 gives entry 2500 = 51200, and 51200 >> 8 = 200.
    uint32_t i = n >> 4, f = n & 15;
    if (f == 0) return t[i] >> 8;
    return (t[i] + ((static_cast<uint32_t>(t[i + 1] - t[i]) * f) >> 4)) >> 8;
  }
  if (n < (1u << 24)) {
    uint32_t i = n >> 12, f = n & 4095;
    if (f == 0) return t[i] >> 4;
    return (t[i] + ((static_cast<uint32_t>(t[i + 1] - t[i]) * f) >> 12)) >> 4;
  }
  // From 2^24 up, entry n >> 20 holds sqrt(n) itself. The highest index, 4095, interpolates toward
  // entry 4096.
  uint32_t i = n >> 20, f = n & 1048575;
  if (f == 0) return t[i];
  return t[i] + ((static_cast<uint32_t>(t[i + 1] - t[i]) * f) >> 20);
}

int32_t Atan2(int32_t x32, int32_t y32) {
  // Quotients are formed in 64 bits, so every s32 component is safe, not only
  // those below 2^22.
  const uint8_t* t = Tables().atan;
  int64_t x = x32, y = y32;
  // Every call passes the larger magnitude as den, so the index (num << 9) / den stays within 0 to
  // 512.
  auto T = [t](int64_t num, int64_t den) { return 2 * static_cast<int32_t>(t[(num << 9) / den]); };
  // (0, 0) falls into this case and reports 1024.
  if (x == 0) return y < 0 ? 3072 : 1024;
  if (x > 0) {
    // Each branch picks an octant. For example, (100, 100) gives T(100, 100) = 2 x 255 = 510.
    if (y >= 0) return x >= y ? T(y, x) : 1024 - T(x, y);
    return x < -y ? 3072 + T(x, -y) : 4096 - T(-y, x);
  }
  if (y >= 0) return -x < y ? 1024 + T(-x, y) : 2048 - T(y, -x);
  return -x >= -y ? 2048 + T(-y, -x) : 3072 - T(-x, -y);
}

int32_t HeadingDelta(int32_t dx, int32_t dy, int32_t heading) {
  // The added quarter turn makes heading 0 match the direction (0, -y): dx = 0, dy = -5, heading 0
  // gives (3072 + 1024) & 4095 = 0.
  int32_t d = (Atan2(dx, dy) + 1024 - heading) & kAngleMask;
  return d > 2048 ? d - 4096 : d;
}

int32_t AngleDistance(int32_t a, int32_t b) {
  // Example: a = 100, b = 4000 gives d = 3900, which is reported as 4096 - 3900 = 196.
  int32_t d = a > b ? a - b : b - a;
  return d < 2049 ? d : 4096 - d;
}

int16_t ArcSin(int32_t s) {
  // |s| in 64 bits: the most negative s32 has no positive counterpart.
  int64_t m = s < 0 ? -static_cast<int64_t>(s) : s;
  const int16_t* sine = Tables().sine;
  // Linear search of the first quarter turn for the first entry that reaches |s|. Any |s| of 4096
  // or more stops at 1024.
  int32_t i = 0;
  while (i < 1024 && sine[i] < m) ++i;
  return static_cast<int16_t>(s >= 0 ? i : -i);
}

void NormalizeVector(int32_t* v) {
  // The squares wrap as the game's 32-bit arithmetic does.
  const int32_t sum = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
  int32_t length = static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(sum)));
  // A zero vector keeps length 1, so the division stays defined and v stays zero.
  if (length == 0) length = 1;
  // Example: v = (3, 4, 0) gives sum 25 and length 5, so v becomes (2457, 3276, 0).
  for (int i = 0; i < 3; ++i) v[i] = (v[i] << 12) / length;
}
