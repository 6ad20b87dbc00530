// Square root and normalising in 16.16.
#include "world/collision/fixed_vector.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int64_t kOne = 65536;

// The exact root of v (16.16) rounded down, by bisection on 128 bits.
int64_t FloorRoot(int64_t v) {
  using Wide = unsigned __int128;
  const Wide target = static_cast<Wide>(v) << 16;
  uint64_t lo = 0;
  uint64_t hi = uint64_t{1} << 40;
  while (lo < hi) {
    const uint64_t mid = lo + (hi - lo + 1) / 2;
    if (static_cast<Wide>(mid) * mid <= target) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return static_cast<int64_t>(lo);
}

TEST(FixedSqrt, ExactRoots) {
  struct Case {
    int64_t v;
    int64_t root;
  };
  const Case cases[] = {
      {0, 0},
      {-5, 0},                         // no root of a negative value
      {kOne, kOne},                    // 1.0
      {2 * kOne, 92680},               // 1.41418: one 1/65536 below the rounded-down root 92681
      {4 * kOne, 2 * kOne},            // 2.0
      {100 * kOne, 10 * kOne},         // 10.0
      {400 * kOne, 20 * kOne},         // 20.0
      {kOne / 4, kOne / 2},            // 0.25 -> 0.5
      {409600, 163840},                // 6.25 -> 2.5
      {int64_t{1} << 30, 128 * kOne},  // 16384.0 -> 128.0, the top of the 32-bit loop's range
      // Past 16384.0, where the 32-bit loop overflows.
      {65536 * kOne, 256 * kOne},                                       // 65536.0 -> 256.0
      {1000000 * kOne, 1000 * kOne},                                    // 1,000,000.0 -> 1000.0
      {int64_t{40000} * 40000 * kOne, 40000 * kOne},                    // 1.6e9 -> 40000.0 (past 32 bits)
      {int64_t{1} << 62, int64_t{1} << 39},                             // 2^46 -> 2^23 metres
      {int64_t{11863283} * 11863283 * kOne, int64_t{11863283} * kOne},  // the largest square below 2^63
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(FixedSqrt(c.v), c.root);
  }
}

// Everywhere the root is the rounded-down one or one 1/65536 below it.
TEST(FixedSqrt, WithinOneOfTheRoundedDownRoot) {
  uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const int bits = 1 + static_cast<int>(state >> 58);  // 1 to 64
    const int64_t v = static_cast<int64_t>((state >> 1) >> (64 - bits));
    const int64_t want = FloorRoot(v);
    const int64_t got = FixedSqrt(v);
    ASSERT_TRUE(got == want || got == want - 1) << v << " gave " << got << ", root " << want;
  }
}

TEST(FixedNormalize, Table) {
  struct Case {
    FixedVec3 in;
    FixedVec3 out;
    int32_t length;
  };
  const Case cases[] = {
      // 5.0 long: k = (2^48 / 327680) >> 16 = 858993459 >> 16 = 13107.
      {{3 * 65536, 4 * 65536, 0}, {3 * 13107, 4 * 13107, 0}, 5 * 65536},
      {{0, -3 * 65536, 4 * 65536}, {0, -3 * 13107, 4 * 13107}, 5 * 65536},
      // Exactly 1.0 long: unchanged.
      {{65536, 0, 0}, {65536, 0, 0}, 65536},
      {{0, 0, -65536}, {0, 0, -65536}, 65536},
      // Length 0, also when the squares vanish below 1/65536: unchanged.
      {{0, 0, 0}, {0, 0, 0}, 0},
      {{255, 0, 0}, {255, 0, 0}, 0},
      // 2.0 long: k = 2^31 >> 16 = 32768, half of each component.
      {{0, 0, -2 * 65536}, {0, 0, -65536}, 2 * 65536},
      // 2.5 long: k = 1717986918 >> 16 = 26214, so the unit falls 1/65536 short.
      {{0, 0, -163840}, {0, 0, -65535}, 163840},
      // 20.0 long (the normal of a 3-4-5 slope): k = 214748364 >> 16 = 3276.
      {{-12 * 65536, 0, 16 * 65536}, {-12 * 3276, 0, 16 * 3276}, 20 * 65536},
  };
  for (const Case& c : cases) {
    FixedVec3 out;
    EXPECT_EQ(FixedNormalize(out, c.in), c.length);
    EXPECT_EQ(out.x, c.out.x);
    EXPECT_EQ(out.y, c.out.y);
    EXPECT_EQ(out.z, c.out.z);
  }
}

TEST(FixedNormalize, InPlaceAndLongVectors) {
  FixedVec3 v{3 * 65536, 4 * 65536, 0};
  EXPECT_EQ(FixedNormalize(v, v), 5 * 65536);
  EXPECT_EQ(v.x, 39321);
  EXPECT_EQ(v.y, 52428);
  // 1000 m along x: the squared length (10^6 m^2) is past the 32-bit loop.
  FixedVec3 far{1000 * 65536, 0, 0};
  FixedVec3 unit;
  EXPECT_EQ(FixedNormalize(unit, far), 1000 * 65536);
  // k = (2^48 / 65536000) >> 16 = 4294967 >> 16 = 65.
  EXPECT_EQ(unit.x, 65000);
}

}  // namespace

TEST(MatMulVecTransposed, WordsWorkedOutByHand) {
  struct Case {
    const char* what;
    int32_t words[9];
    FixedVec3 v, want;
  };
  const Case cases[] = {
      {"identity", {4096, 0, 0, 0, 4096, 0, 0, 0, 4096}, {1, -2, 3}, {1, -2, 3}},
      // Word 3 feeds y into x, word 7 feeds z into y, word 2 feeds x into z.
      {"a cycle of the axes", {0, 0, 4096, 4096, 0, 0, 0, 4096, 0}, {10, 20, 30}, {20, 30, 10}},
      {"halves and a sign", {2048, 0, 0, 0, -4096, 0, 0, 0, 2048}, {100, 7, -9}, {50, -7, -5}},
      // 300 m along x through 4096: the product passes 2^31 and still comes out right.
      {"long reach", {4096, 0, 0, 0, 4096, 0, 0, 0, 4096}, {300 * 65536, 0, 0}, {300 * 65536, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mat34 m;
    for (int i = 0; i < 9; ++i) m.m[i] = c.words[i];
    FixedVec3 out;
    MatMulVecTransposed(m, c.v, out);
    EXPECT_EQ(out.x, c.want.x);
    EXPECT_EQ(out.y, c.want.y);
    EXPECT_EQ(out.z, c.want.z);
    FixedVec3 same = c.v;  // in place
    MatMulVecTransposed(m, same, same);
    EXPECT_EQ(same.x, c.want.x);
  }
}
