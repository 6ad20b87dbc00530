/*
 * Builds, composes and applies the 3x4 fixed-point matrices, and runs the render context's matrix
 * stack. The Make functions overwrite a matrix. The Rotate, Scale and Translate functions compose
 * onto m from the right, so their transform acts on points before what m already holds. MatMul,
 * MatTranslate and MatTransformPoint shift their products back down, which keeps the 3x3 part in
 * Q12 and the translation in sixteenths. CMatrixStack keeps base and top pointers into one
 * game-allocated array, and Push copies the top so that a nested transform starts from its parent.
 */
#include "render/matrix.h"

#include <cstring>

#include "core/alloc.h"

void MatIdentity(Mat34& m) {
  m = Mat34{};
  m.m[0] = m.m[4] = m.m[8] = kOneQ12;
}

void MatMakeTranslation(Mat34& m, int32_t x, int32_t y, int32_t z) {
  MatIdentity(m);
  MatSetTranslation(m, x, y, z);
}

void MatSetTranslation(Mat34& m, int32_t x, int32_t y, int32_t z) {
  // Converts world units to sixteenths: x = 3 stores 48.
  m.m[9] = x << 4;
  m.m[10] = y << 4;
  m.m[11] = z << 4;
}

static void SetRotation(Mat34& m, const int32_t (&words)[9]) {
  // Clearing first zeroes the translation, so every MatMakeRotate result is a pure rotation.
  m = Mat34{};
  std::memcpy(m.m, words, sizeof words);
}

void MatMakeRotateX(Mat34& m, int32_t angle) {
  int32_t s = Sin(angle), c = Cos(angle);
  SetRotation(m, {4096, 0, 0, 0, c, s, 0, -s, c});
}

void MatMakeRotateY(Mat34& m, int32_t angle) {
  int32_t s = Sin(angle), c = Cos(angle);
  SetRotation(m, {c, 0, -s, 0, 4096, 0, s, 0, c});
}

void MatMakeRotateZ(Mat34& m, int32_t angle) {
  int32_t s = Sin(angle), c = Cos(angle);
  SetRotation(m, {c, s, 0, -s, c, 0, 0, 0, 4096});
}

void MatMakeAxisRotation(Mat34& m, const Vec3& axis, int32_t angle) {
  int32_t s = Sin(angle), c = Cos(angle);
  int32_t x = axis.x, y = axis.y, z = axis.z;
  int32_t t = 4096 - c;
  // Rodrigues' form in Q12: tx = x(1 - cos), and each product of two Q12 values is shifted down by
  // 12.
  int32_t tx = (x * t) >> 12, ty = (y * t) >> 12, tz = (z * t) >> 12;
  SetRotation(m, {((c << 12) + tx * x) >> 12, (tx * y + z * s) >> 12, (tx * z - y * s) >> 12,
                  (tx * y - z * s) >> 12, ((c << 12) + ty * y) >> 12, (ty * z + x * s) >> 12,
                  (tx * z + y * s) >> 12, (ty * z - x * s) >> 12, ((c << 12) + tz * z) >> 12});
}

void MatSetRotationQuat(Mat34& m, const Quat16& q) {
  int32_t x = q.x, y = q.y, z = q.z, w = q.w;
  // Q14 components multiply to Q28, where 1 << 28 is 1.0, and shifting by 16 returns Q12. The
  // identity quaternion (w = 16384) gives m[0] = 4096.
  constexpr int32_t kOne = 1 << 28;
  auto diag = [](int32_t v) { return v >> 16; };
  auto off = [](int32_t v) { return (2 * v) >> 16; };
  m.m[0] = diag(kOne - 2 * y * y - 2 * z * z);
  m.m[1] = off(x * y - w * z);
  m.m[2] = off(x * z + w * y);
  m.m[3] = off(x * y + w * z);
  m.m[4] = diag(kOne - 2 * x * x - 2 * z * z);
  m.m[5] = off(y * z - w * x);
  m.m[6] = off(x * z - w * y);
  m.m[7] = off(y * z + w * x);
  m.m[8] = diag(kOne - 2 * x * x - 2 * y * y);
}

void MatMul(Mat34& m, const Mat34& n) {
  // Results go into r, so n may be m itself; r starts all zero.
  Mat34 r;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      r.At(row, col) =
          (m.At(row, 0) * n.At(0, col) + m.At(row, 1) * n.At(1, col) + m.At(row, 2) * n.At(2, col)) >> 12;
    }
    // The new translation is m's translation plus m's 3x3 applied to n's translation, all in
    // sixteenths.
    r.m[9 + row] =
        m.m[9 + row] + ((m.At(row, 0) * n.m[9] + m.At(row, 1) * n.m[10] + m.At(row, 2) * n.m[11]) >> 12);
  }
  m = r;
}

void MatScale(Mat34& m, int32_t sx, int32_t sy, int32_t sz) {
  Mat34 d;
  // 256 = 1.0 becomes 4096 (multiplied by 16). d's translation is zero, so m's translation does
  // not change.
  d.m[0] = (sx << 12) >> 8;
  d.m[4] = (sy << 12) >> 8;
  d.m[8] = (sz << 12) >> 8;
  MatMul(m, d);
}

void MatScaleUniform(Mat34& m, int32_t s) {
  MatScale(m, s, s, s);
}

void MatTranslate(Mat34& m, int32_t x, int32_t y, int32_t z) {
  for (int r = 0; r < 3; ++r) {
    // Q12 times world units, shifted by 8, gives sixteenths: on an identity matrix, x = 1 adds 16.
    m.m[9 + r] += (m.At(r, 0) * x + m.At(r, 1) * y + m.At(r, 2) * z) >> 8;
  }
}

void MatRotateX(Mat34& m, int32_t angle) {
  Mat34 r;
  MatMakeRotateX(r, angle);
  MatMul(m, r);
}

void MatRotateY(Mat34& m, int32_t angle) {
  Mat34 r;
  MatMakeRotateY(r, angle);
  MatMul(m, r);
}

void MatRotateZ(Mat34& m, int32_t angle) {
  Mat34 r;
  MatMakeRotateZ(r, angle);
  MatMul(m, r);
}

void MatRotateAxis(Mat34& m, const Vec3& axis, int32_t angle) {
  Mat34 r;
  MatMakeAxisRotation(r, axis, angle);
  MatMul(m, r);
}

Vec3 MatTransformPoint(const Mat34& m, const Vec3& p) {
  Vec3 out;
  int32_t* o[3] = {&out.x, &out.y, &out.z};
  for (int r = 0; r < 3; ++r) {
    *o[r] = m.m[9 + r] + ((m.At(r, 0) * p.x + m.At(r, 1) * p.y + m.At(r, 2) * p.z) >> 8);
  }
  return out;
}

int CMatrixStack::Init(uint32_t count) {
  Free();
  capacity = count;
  // The byte count is formed in 64 bits. A zero count, or a size past 32 bits, fails.
  uint64_t bytes = static_cast<uint64_t>(count) * sizeof(Mat34);
  if (count == 0 || bytes > 0xFFFFFFFFu) return -1;
  base = static_cast<Mat34*>(GameAlloc(bytes));
  if (!base) return -1;
  top = base;
  // The base slot starts as the identity.
  MatIdentity(*base);
  return 0;
}

Mat34* CMatrixStack::Reset() {
  top = base;
  if (top) MatIdentity(*top);
  return top;
}

Mat34* CMatrixStack::Push() {
  // Refuses when there is no array, or when the next slot would reach base + capacity.
  if (!top || top + 1 >= base + capacity) return top;
  top[1] = top[0];
  return ++top;
}

void CMatrixStack::Pop() {
  if (top && top > base) --top;
}

void CMatrixStack::Free() {
  if (base) GameFree(base);
  base = top = nullptr;
}
