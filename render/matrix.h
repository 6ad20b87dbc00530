// 3x4 fixed-point matrices and the matrix stack of the render context.
//
// The 3x3 part is stored column by column (row r, column c at word 3c + r) in
// Q12; words 9 to 11 hold the translation in sixteenths of a world unit.
// A composition m x n applies n to points first.
#pragma once

#include <cstdint>

#include "render/fixed_math.h"

struct Mat34 {
  int32_t m[12] = {};

  int32_t& At(int r, int c) { return m[3 * c + r]; }
  int32_t At(int r, int c) const { return m[3 * c + r]; }
  bool operator==(const Mat34&) const = default;
};

// A skeletal pose quaternion: Q14, 16384 = 1.0.
struct Quat16 {
  int16_t x = 0;
  int16_t y = 0;
  int16_t z = 0;
  int16_t w = 0;
};

void MatIdentity(Mat34& m);
void MatMakeTranslation(Mat34& m, int32_t x, int32_t y, int32_t z);
void MatSetTranslation(Mat34& m, int32_t x, int32_t y, int32_t z);
void MatMakeRotateX(Mat34& m, int32_t angle);
void MatMakeRotateY(Mat34& m, int32_t angle);
void MatMakeRotateZ(Mat34& m, int32_t angle);
// axis: a Q12 unit vector.
void MatMakeAxisRotation(Mat34& m, const Vec3& axis, int32_t angle);
// Sets only the 3x3 part.
void MatSetRotationQuat(Mat34& m, const Quat16& q);

// m = m x n; n may be m itself.
void MatMul(Mat34& m, const Mat34& n);
// Scales with 256 = 1.0.
void MatScale(Mat34& m, int32_t sx, int32_t sy, int32_t sz);
void MatScaleUniform(Mat34& m, int32_t s);
// Translation by world units, through the 3x3 part.
void MatTranslate(Mat34& m, int32_t x, int32_t y, int32_t z);
void MatRotateX(Mat34& m, int32_t angle);
void MatRotateY(Mat34& m, int32_t angle);
void MatRotateZ(Mat34& m, int32_t angle);
void MatRotateAxis(Mat34& m, const Vec3& axis, int32_t angle);

// Maps a world point through m (the way vertices are transformed): sixteenths.
Vec3 MatTransformPoint(const Mat34& m, const Vec3& p);

class CMatrixStack {
 public:
  Mat34* base = nullptr;
  Mat34* top = nullptr;
  uint32_t capacity = 0;

  CMatrixStack() = default;
  CMatrixStack(const CMatrixStack&) = delete;
  CMatrixStack& operator=(const CMatrixStack&) = delete;
  ~CMatrixStack() { Free(); }

  // 0, or -1 when the array cannot be allocated.
  int Init(uint32_t capacity);
  Mat34* Reset();
  // Copies the top into the next slot and returns it. A push beyond the
  // capacity is refused: the top stays where it is.
  Mat34* Push();
  // A pop at the base is ignored.
  void Pop();
  void Free();
};
