#include "render/matrix.h"

#include <gtest/gtest.h>

namespace {

Mat34 Identity() {
  Mat34 m;
  MatIdentity(m);
  return m;
}

Mat34 Sample() {
  Mat34 m;
  MatMakeRotateZ(m, 300);
  MatRotateX(m, 700);
  MatSetTranslation(m, 10, -20, 30);
  return m;
}

}  // namespace

TEST(Matrix, ConstructorsFollowTheirTables) {
  Mat34 m = Identity();
  EXPECT_EQ(m.m[0], 4096);
  EXPECT_EQ(m.m[4], 4096);
  EXPECT_EQ(m.m[8], 4096);
  MatMakeTranslation(m, 1, -2, 3);
  EXPECT_EQ(m.m[9], 16);
  EXPECT_EQ(m.m[10], -32);
  EXPECT_EQ(m.m[11], 48);
  EXPECT_EQ(m.m[0], 4096);

  // Rotation about z by a quarter turn: +x goes to +y.
  MatMakeRotateZ(m, 1024);
  EXPECT_EQ(m.At(1, 0), 4096);
  Vec3 p = MatTransformPoint(m, Vec3{1, 0, 0});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 16);
  EXPECT_EQ(p.z, 0);
  MatMakeRotateX(m, 1024);  // +y to +z
  p = MatTransformPoint(m, Vec3{0, 1, 0});
  EXPECT_EQ(p.z, 16);
  MatMakeRotateY(m, 1024);  // +z to +x
  p = MatTransformPoint(m, Vec3{0, 0, 1});
  EXPECT_EQ(p.x, 16);
}

TEST(Matrix, AnglesWrapAround) {
  struct {
    int32_t a, b;
  } same[] = {{4096, 0}, {-1024, 3072}, {8192 + 5, 5}};
  for (auto c : same) {
    Mat34 x, y;
    MatMakeRotateX(x, c.a);
    MatMakeRotateX(y, c.b);
    EXPECT_EQ(x, y);
    MatMakeRotateY(x, c.a);
    MatMakeRotateY(y, c.b);
    EXPECT_EQ(x, y);
    MatMakeRotateZ(x, c.a);
    MatMakeRotateZ(y, c.b);
    EXPECT_EQ(x, y);
  }
}

TEST(Matrix, CompositionsApplyTheSecondFirst) {
  Mat34 m = Identity();
  MatRotateZ(m, 1024);
  EXPECT_EQ(m.At(1, 0), 4096);

  m = Identity();
  MatTranslate(m, 1, 0, 0);
  EXPECT_EQ(m.m[9], 16);
  // Translation after a rotation goes through the rotation.
  MatMakeRotateZ(m, 1024);
  MatTranslate(m, 2, 0, 0);
  EXPECT_EQ(m.m[9], 0);
  EXPECT_EQ(m.m[10], 32);

  // Squaring through the shared argument equals the product of two copies.
  Mat34 s = Sample(), copy = Sample(), expected = Sample();
  MatMul(expected, copy);
  MatMul(s, s);
  EXPECT_EQ(s, expected);

  // Scale: 256 is one; 128 halves the 3x3 part only.
  Mat34 scaled = Sample();
  MatScale(scaled, 256, 256, 256);
  EXPECT_EQ(scaled, Sample());
  scaled = Identity();
  MatSetTranslation(scaled, 3, 4, 5);
  MatScaleUniform(scaled, 128);
  EXPECT_EQ(scaled.m[0], 2048);
  EXPECT_EQ(scaled.m[4], 2048);
  EXPECT_EQ(scaled.m[8], 2048);
  EXPECT_EQ(scaled.m[9], 48);
  EXPECT_EQ(scaled.m[11], 80);
  scaled = Identity();
  MatScale(scaled, 256, 512, 64);
  EXPECT_EQ(scaled.m[4], 8192);
  EXPECT_EQ(scaled.m[8], 1024);

  // MatRotateAxis about z equals MatRotateZ.
  Mat34 a = Sample(), b = Sample();
  MatRotateAxis(a, Vec3{0, 0, 4096}, 1024);
  MatRotateZ(b, 1024);
  EXPECT_EQ(a, b);
}

TEST(Matrix, AxisRotationAndQuaternion) {
  struct {
    Vec3 axis;
    int32_t angle;
  } cases[] = {{{4096, 0, 0}, 1024}, {{0, 4096, 0}, 1024}, {{0, 0, 4096}, 300}, {{0, 0, 4096}, 0}};
  for (auto c : cases) {
    Mat34 axis;
    MatMakeAxisRotation(axis, c.axis, c.angle);
    Mat34 plain;
    if (c.axis.x) MatMakeRotateX(plain, c.angle);
    if (c.axis.y) MatMakeRotateY(plain, c.angle);
    if (c.axis.z) MatMakeRotateZ(plain, c.angle);
    EXPECT_EQ(axis, plain) << c.angle;
  }

  Mat34 m;
  MatSetTranslation(m, 7, 8, 9);
  MatSetRotationQuat(m, Quat16{0, 0, 0, 16384});
  Mat34 expected = Identity();
  MatSetTranslation(expected, 7, 8, 9);
  EXPECT_EQ(m, expected);

  // (0, 0, sin 45, cos 45) in Q14: word 1 is xy - wz, so the pose turns +x
  // toward -y.
  MatSetRotationQuat(m, Quat16{0, 0, 11585, 11585});
  EXPECT_NEAR(m.At(1, 0), -4096, 2);
  EXPECT_NEAR(m.At(0, 1), 4096, 2);
  EXPECT_NEAR(m.At(0, 0), 0, 2);
  EXPECT_EQ(m.At(2, 2), 4096);
}

TEST(Matrix, StackPushPopAndBounds) {
  CMatrixStack stack;
  EXPECT_EQ(stack.base, nullptr);
  ASSERT_EQ(stack.Init(3), 0);
  EXPECT_EQ(stack.top, stack.base);
  EXPECT_EQ(*stack.base, Identity());

  MatRotateZ(*stack.top, 100);
  Mat34 first = *stack.top;
  Mat34* pushed = stack.Push();
  EXPECT_EQ(pushed, stack.base + 1);
  EXPECT_EQ(*pushed, first);
  MatTranslate(*pushed, 5, 5, 5);
  stack.Push();
  // A push beyond the capacity is refused and keeps the top.
  Mat34* full = stack.top;
  EXPECT_EQ(stack.Push(), full);
  EXPECT_EQ(stack.top, stack.base + 2);
  stack.Pop();
  stack.Pop();
  EXPECT_EQ(stack.top, stack.base);
  EXPECT_EQ(*stack.top, first);
  stack.Pop();  // at the base: ignored
  EXPECT_EQ(stack.top, stack.base);

  MatTranslate(*stack.top, 1, 1, 1);
  EXPECT_EQ(stack.Reset(), stack.base);
  EXPECT_EQ(*stack.base, Identity());

  // Capacities whose bytes do not fit 32 bits fail.
  CMatrixStack huge;
  EXPECT_EQ(huge.Init(0x10000000u), -1);
  EXPECT_EQ(huge.base, nullptr);
  stack.Free();
  EXPECT_EQ(stack.base, nullptr);
}
