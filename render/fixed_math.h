// Fixed-point maths shared by the renderer and the game logic: angles in
// 4096ths of a turn, Q12 fractions (4096 = 1.0), the sine, square-root and
// arc-tangent tables, and the small Vec3 helpers.
#pragma once

#include <cstdint>

// Three s32 components, z up. World units for positions; sixteenths of a
// world unit inside matrices and in view space.
struct Vec3 {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
};

// sin(2 pi i / 4096) x 4096, truncated toward zero.
extern const int16_t* const SineTable;
// sqrt(i) x 1024 rounded; entry 4096 holds 65535.
extern const uint16_t* const SqrtTable;
// atan(i / 512) x 1024 / pi truncated; entry 512 holds 255.
extern const uint8_t* const AtanTable;

constexpr int kAngleTurn = 4096;
constexpr int kAngleMask = 4095;
constexpr int32_t kOneQ12 = 4096;

// v held to the 32-bit range.
inline int32_t Clamp64(int64_t v) {
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

inline int32_t Sin(int32_t angle) {
  return SineTable[angle & kAngleMask];
}
inline int32_t Cos(int32_t angle) {
  return SineTable[(angle + 1024) & kAngleMask];
}

void Vec3Add(Vec3& a, const Vec3& b);
void Vec3Sub(Vec3& out, const Vec3& a, const Vec3& b);
// d must not be 0.
Vec3& Vec3DivScalar(Vec3& out, const Vec3& in, int32_t d);

// Square root of the whole unsigned 32-bit range, 0 to 65535.
uint32_t IntSqrt(uint32_t n);
// Direction of (x, y), x first: 0 along +x, 1024 along +y; 0 to 4096.
int32_t Atan2(int32_t x, int32_t y);
// Signed turn from heading to the heading of (dx, dy): -2047 to 2048.
int32_t HeadingDelta(int32_t dx, int32_t dy, int32_t heading);
// Unsigned distance between two angles, 0 to 2048.
int32_t AngleDistance(int32_t a, int32_t b);
// s a Q12 sine; -1024 to 1024.
int16_t ArcSin(int32_t s);

// Scales v (three s32, changed in place) to length 4096.
void NormalizeVector(int32_t* v);
