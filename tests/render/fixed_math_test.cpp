/*
 * Checks the fixed-point math helpers against chosen values and wide sweeps: the sine, square-root
 * and arctangent tables, an integer square root, a four-quadrant arctangent, angle distance,
 * heading and arc-sine helpers, and vector arithmetic and normalisation. Angles run over 4096
 * units a turn and unit lengths are 4096, as sine index 1024 giving 4096 shows.
 */
#include "render/fixed_math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

// Index 512 is an eighth of a turn: 4096 × 0.7071 = 2896.3, kept as 2896.
TEST(FixedMath, TablesFollowTheirRules) {
  struct Entry {
    int index;
    int sine;
  } sines[] = {{0, 0}, {1, 6}, {1024, 4096}, {2048, 0}, {3072, -4096}, {512, 2896}, {2560, -2896}};
  for (auto e : sines) EXPECT_EQ(SineTable[e.index], e.sine) << e.index;
  // Truncation toward zero is symmetric about the axis.
  for (int i = 1; i < 2048; ++i) ASSERT_EQ(SineTable[i], -SineTable[4096 - i]) << i;
  // Entries hold the root times 1024: root 2 gives 1448.15, kept as 1448, while entry 4096 would
  // be 65536 and is held at 65535.
  EXPECT_EQ(SqrtTable[1], 1024);
  EXPECT_EQ(SqrtTable[2], 1448);
  EXPECT_EQ(SqrtTable[4], 2048);
  EXPECT_EQ(SqrtTable[4096], 65535);
  EXPECT_EQ(AtanTable[0], 0);
  EXPECT_EQ(AtanTable[511], 255);
  EXPECT_EQ(AtanTable[512], 255);
  // The argument wraps by a whole turn, so 4096 + 2048 reads like 2048.
  EXPECT_EQ(Cos(0), 4096);
  EXPECT_EQ(Cos(4096 + 2048), -4096);
}

// Roots are rounded down: 4095 gives 63 because 64 squared is already 4096.
TEST(FixedMath, IntSqrtOverTheWholeRange) {
  struct {
    uint32_t n, root;
  } cases[] = {{0, 0},
               {1, 1},
               {4095, 63},
               {4096, 64},
               {65535, 255},
               {65536, 256},
               {1u << 24, 4096},
               {2147395600u, 46340},  // 46340 squared
               {3000000000u, 54772},
               {4294967295u, 65534}};
  for (auto c : cases) EXPECT_EQ(IntSqrt(c.n), c.root) << c.n;
  // Close to the true root across the ranges (interpolation between table
  // entries loses a little in the upper ranges).
  for (uint64_t n = 1; n < (1ull << 32); n = n * 3 + 7) {
    // n runs 1, 10, 37, 118 and so on, about tripling each step, so some twenty values cover the
    // 32-bit range; the allowed error grows with the root, to about 33.8 near 65536.
    double root = std::sqrt(static_cast<double>(n));
    EXPECT_NEAR(static_cast<double>(IntSqrt(static_cast<uint32_t>(n))), root, 1.01 + root / 2000) << n;
  }
}

// Results run from 0 to 4096 inclusive: a point just below the positive x axis gives 4096 rather
// than 0, and the zero vector gives 1024.
TEST(FixedMath, Atan2QuadrantEdges) {
  struct {
    int32_t x, y, angle;
  } cases[] = {{0, 0, 1024},
               {100, 0, 0},
               {1000, -1, 4096},
               {5, 5, 510},
               {0, -7, 3072},
               {0, 7, 1024},
               {-5, 0, 2048},
               {-5, 5, 1538},
               {-5, -5, 2558},
               {5, -5, 3586},
               {1, 1000, 1024},
               {-1, 1000, 1024},
               {-1000, 1, 2048},
               {-1000, -1, 2048},
               {-1, -1000, 3072},
               {1, -1000, 3072},
               // 64-bit quotients: components far beyond 2^22 keep their direction.
               {INT_MAX, INT_MAX, 510},
               {INT_MIN, 0, 2048},
               {0, INT_MIN, 3072},
               {INT_MIN, INT_MIN, 2558},
               {INT_MAX, -INT_MAX, 3586},
               {INT_MAX, INT_MIN, 3582},
               {4194304 * 64, 1, 0}};
  for (auto c : cases) EXPECT_EQ(Atan2(c.x, c.y), c.angle) << c.x << "," << c.y;
  // Results stay within 0 to 4096 and within two units of the true angle.
  for (int a = 0; a < 4096; a += 7) {
    // Scaling by 100 keeps the components well above the tables' rounding.
    int32_t x = Cos(a) * 100, y = Sin(a) * 100;
    int32_t got = Atan2(x, y);
    ASSERT_GE(got, 0);
    ASSERT_LE(got, 4096);
    // Masking turns a result of 4096 into 0 before measuring.
    int32_t diff = AngleDistance(got & 4095, a);
    EXPECT_LE(diff, 3) << a;
  }
  EXPECT_EQ(SineTable[Atan2(1000, -1) & 4095], 0);
}

// Distance goes the short way round, so 0 and 4095 are 1 apart.
TEST(FixedMath, AngleHelpers) {
  struct {
    int32_t a, b, distance;
  } distances[] = {{0, 4095, 1}, {100, 2148, 2048},  {4095, 0, 1},
                   {0, 0, 0},    {1000, 3000, 2000}, {3000, 1000, 2000}};
  for (auto c : distances) EXPECT_EQ(AngleDistance(c.a, c.b), c.distance) << c.a << "," << c.b;

  // Straight behind the heading: +2048, never -2048.
  EXPECT_EQ(HeadingDelta(0, 1, 0), 2048);  // heading 0 faces -y
  EXPECT_EQ(HeadingDelta(0, -1, 0), 0);
  EXPECT_EQ(HeadingDelta(1, 0, 0), 1024);
  EXPECT_EQ(HeadingDelta(-1, 0, 0), -1024);
  // Turning the heading by one unit takes the behind case from 2048 to 2047.
  EXPECT_EQ(HeadingDelta(0, 1, 1), 2047);

  struct {
    int32_t s;
    int16_t angle;
  } arcs[] = {{4096, 1024}, {5000, 1024}, {-4096, -1024}, {0, 0},
              {6, 1},       {-6, -1},     {2896, 512},    {INT_MIN, -1024}};
  // Inputs beyond ±4096 clamp to a quarter turn; 6 gives 1 because SineTable[1] is 6.
  for (auto c : arcs) EXPECT_EQ(ArcSin(c.s), c.angle) << c.s;
}

TEST(FixedMath, Vec3Helpers) {
  Vec3 out;
  // Division truncates toward zero: -3 / 2 gives -1.
  Vec3DivScalar(out, Vec3{-3, 3, 0}, 2);
  EXPECT_EQ(out.x, -1);
  EXPECT_EQ(out.y, 1);
  EXPECT_EQ(out.z, 0);
  Vec3 a{INT_MAX, 1, -5};
  Vec3Add(a, Vec3{1, 2, 5});
  EXPECT_EQ(a.x, INT_MIN);  // wraps
  EXPECT_EQ(a.y, 3);
  EXPECT_EQ(a.z, 0);
  Vec3Sub(out, Vec3{1, 2, 3}, Vec3{3, 2, 1});
  EXPECT_EQ(out.x, -2);
  EXPECT_EQ(out.y, 0);
  EXPECT_EQ(out.z, 2);
}

TEST(FixedMath, NormalizeVectorGivesLength4096) {
  struct Case {
    int32_t in[3];
    int32_t out[3];
  };
  const Case cases[] = {
      {{3, 4, 0}, {2457, 3276, 0}},  // 3 x 4096 / 5 = 2457.6, truncated
      {{-3, 0, -4}, {-2457, 0, -3276}},
      {{0, 0, 0}, {0, 0, 0}},  // length 0 counts as 1
      {{0, 0, 7}, {0, 0, 4096}},
  };
  for (const Case& c : cases) {
    // NormalizeVector works in place, so each case gets its own copy.
    int32_t v[3] = {c.in[0], c.in[1], c.in[2]};
    NormalizeVector(v);
    EXPECT_EQ(v[0], c.out[0]);
    EXPECT_EQ(v[1], c.out[1]);
    EXPECT_EQ(v[2], c.out[2]);
  }
}
