// The row rule, the depth rule, texture addressing and the pixel rules of the
// Gouraud, opaque and paired-pixel spans, on small hand-made runs.
#include <gtest/gtest.h>

#include "render/spans/span_gouraud.h"
#include "render/spans/span_lit.h"
#include "render/spans/span_reference.h"
#include "render/spans/span_sizes.h"
#include "render/spans/span_textured.h"
#include "tests/render/spans/span_fixture.h"
#include "tests/render/spans/span_routines.h"

namespace {

using span_test::Edge;
using span_test::Fixed;
using span_test::OneRow;
using span_test::Scene;
using span_test::Target;

void Tex(Target& r, Edge& l, const Edge& s, int32_t y, int32_t n, int32_t& rx, int32_t rs) {
  span_test::Sized<spans::TexFamily>(r, l, s, y, n, rx, rs);
}
void TexKey(Target& r, Edge& l, const Edge& s, int32_t y, int32_t n, int32_t& rx, int32_t rs) {
  span_test::Sized<spans::TexKeyFamily>(r, l, s, y, n, rx, rs);
}
void TexKeyFast(Target& r, Edge& l, const Edge& s, int32_t y, int32_t n, int32_t& rx, int32_t rs) {
  span_test::Sized<spans::TexKeyFastFamily>(r, l, s, y, n, rx, rs);
}

TEST(SpanRows, ZeroRowsAndEmptyRowsLeaveTheFrameButEmptyRowsAdvance) {
  Scene s(16, 4);
  OneRow row(5, 5, 100);  // left column equals right column
  row.step.x = Fixed(1);
  row.step.u = 3;
  Edge before = row.left;
  row.Draw(s, Tex, 0);
  EXPECT_EQ(row.left, before);
  row.Draw(s, Tex, 2);
  EXPECT_EQ(row.left.x, Fixed(7));
  EXPECT_EQ(row.left.u, 6u);
  for (uint32_t d : s.depth) EXPECT_EQ(d, 0u);
}

TEST(SpanRows, RowCoversLeftToOneBeforeRightAndSkipsRowsPastTheTarget) {
  Scene s(16, 4);
  OneRow row(2, 6, 100);
  row.Draw(s, Tex);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(s.Depth(x, 0) != 0, x >= 2 && x < 6) << x;
  OneRow outside(16, 20, 100);  // left column at the target's width
  s.target.clipWidth = 16;
  outside.Draw(s, Tex);
  OneRow negative(-8, -1, 100);
  negative.Draw(s, Tex);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(s.Depth(x, 0) != 0, x >= 2 && x < 6) << x;
}

TEST(SpanRows, NearerDrawsAndEqualDepthDoesNot) {
  Scene s(8, 1);
  s.Depth(0, 0) = 100;
  s.Depth(1, 0) = 99;
  s.Pixel(0, 0) = 1;
  OneRow row(0, 2, 100);
  row.Draw(s, Tex);
  EXPECT_EQ(s.Pixel(0, 0), 1);
  EXPECT_EQ(s.Depth(1, 0), 100u);
  EXPECT_EQ(s.Pixel(1, 0), s.palette[s.texels[0]]);
}

TEST(SpanTexture, AddressTakesTopBitsAndWraps) {
  struct Case {
    int a, b;
    uint32_t u, v, dudx;
    uint32_t texels[2];  // of the first two pixels
  };
  const Case cases[] = {
      // u of 0xFFFF then a step of 1 comes back to column 0.
      {3, 3, 0xFFFF, 0, 1, {7, 0}},
      // 32x32: row = top 5 bits of v, column = top 5 bits of u.
      {5, 5, 0x0800, 0x1800, 0, {3 * 32 + 1, 3 * 32 + 1}},
      // 256x128: 7 bits of v, 8 bits of u; only the low 16 bits of u count.
      {8, 7, 0x30100, 0x0400, 0x100, {2 * 256 + 1, 2 * 256 + 2}},
  };
  for (const Case& c : cases) {
    Scene s(8, 1, c.a, c.b);
    for (size_t i = 0; i < s.texels.size(); ++i) s.texels[i] = uint8_t(i % 251 + 1);
    s.target.dudx = c.dudx;
    OneRow row(0, 2, 5);
    row.left.u = c.u;
    row.left.v = c.v;
    row.Draw(s, Tex);
    for (int p = 0; p < 2; ++p)
      EXPECT_EQ(s.Pixel(p, 0), s.palette[s.texels[c.texels[p]]]) << c.a << "x" << c.b << " " << p;
  }
}

TEST(SpanTexture, SizesWithoutARoutineDrawNothing) {
  const int sizes[][2] = {{3, 4}, {8, 6}, {9, 9}, {10, 3}, {2, 2}};
  for (auto& size : sizes) {
    Scene s(8, 1, size[0], size[1]);
    OneRow row(0, 8, 5);
    row.Draw(s, Tex);
    row.Draw(s, TexKeyFast);
    for (uint32_t d : s.depth) EXPECT_EQ(d, 0u);
    EXPECT_EQ(row.left.x, 0);  // not walked either
  }
  EXPECT_EQ(spans::SpanSizeIndex(3, 3), 0);
  EXPECT_EQ(spans::SpanSizeIndex(8, 8), 22);
  EXPECT_EQ(spans::SpanSizeIndex(7, 8), 20);
}

TEST(SpanTexture, KeyedHolesKeepColourAndDepthAndUnkeyedDrawsEntryZero) {
  for (auto fill : {Tex, TexKey, TexKeyFast}) {
    Scene s(8, 1);
    std::fill(s.texels.begin(), s.texels.end(), 0);
    std::fill(s.color.begin(), s.color.end(), 0x1234);
    OneRow row(0, 8, 5);
    row.Draw(s, fill);
    const bool keyed = fill != Tex;
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(s.Pixel(x, 0), keyed ? 0x1234 : s.palette[0]);
      EXPECT_EQ(s.Depth(x, 0), keyed ? 0u : 5u);
    }
  }
}

// Rows of four and more share texels and depth between pixel pairs.
TEST(SpanTexKeyFast, PairsShareTexelAndDepthAndTheTailIsFullResolution) {
  Scene s(16, 1, 4, 3);  // 16x8: texel column = top 4 bits of u
  for (size_t i = 0; i < s.texels.size(); ++i) s.texels[i] = uint8_t(i + 1);
  s.target.dudx = 0x1000;  // one texel column a pixel
  s.target.dzdx = 10;
  OneRow row(0, 7, 100);
  s.Depth(3, 0) = 125;  // hides pixel 3 only (its pair's depth is 120)
  row.Draw(s, TexKeyFast);
  const int texelOf[7] = {0, 0, 2, -1, 4, 5, 6};
  const uint32_t depthOf[7] = {100, 100, 120, 125, 140, 150, 160};
  for (int x = 0; x < 7; ++x) {
    if (texelOf[x] >= 0) EXPECT_EQ(s.Pixel(x, 0), s.palette[s.texels[texelOf[x]]]) << x;
    EXPECT_EQ(s.Depth(x, 0), depthOf[x]) << x;
  }
  EXPECT_EQ(s.Pixel(3, 0), 0);
}

TEST(SpanTexKeyFast, ShortRowsDrawAsTheKeyedRoutine) {
  for (int n = 1; n <= 3; ++n) {
    Scene a(8, 1, 4, 4), b(8, 1, 4, 4);
    a.target.dudx = b.target.dudx = 0x1000;
    a.target.dzdx = b.target.dzdx = 3;
    OneRow ra(1, 1 + n, 9), rb(1, 1 + n, 9);
    ra.Draw(a, TexKeyFast);
    rb.Draw(b, TexKey);
    EXPECT_EQ(a.color, b.color) << n;
    EXPECT_EQ(a.depth, b.depth) << n;
  }
}

TEST(SpanGouraud, ColourBelowZeroClampsWhereDrawnAndAboveRangeWraps) {
  struct Case {
    bool hideFirst;
    int32_t red;
    uint16_t expect[3];  // red channel of pixels 0 to 2 (hidden pixels keep 0x7C00)
  };
  // red steps by 8 a pixel from -16: drawn from pixel 0 it climbs 0, 8, 16;
  // hidden at pixel 0 it is -8 at pixel 1 (clamped), then climbs from 0.
  const Case cases[] = {
      {false, -16, {0, 1, 2}},
      {true, -16, {0x7C00, 0, 1}},
      {false, 256, {0, 1, 2}},  // 256 wraps to 0 within the channel
  };
  for (const Case& c : cases) {
    Scene s(4, 1);
    std::fill(s.color.begin(), s.color.end(), 0x7C00);
    if (c.hideFirst) s.Depth(0, 0) = 0xFFFFFFFF;
    s.target.drdx = Fixed(8);
    OneRow row(0, 3, 7);
    row.left.red = Fixed(c.red);
    row.left.green = Fixed(255);
    row.step.red = 1;
    row.step.u = 5;
    row.Draw(s, spans::GouraudRows<Target, Edge>);
    for (int x = 0; x < 3; ++x) {
      const uint16_t want = c.expect[x] == 0x7C00 ? 0x7C00 : uint16_t(c.expect[x] | 31 << 5);
      EXPECT_EQ(s.Pixel(x, 0), want) << c.red << " " << x;
    }
    EXPECT_EQ(row.left.red, Fixed(c.red) + 1);
    EXPECT_EQ(row.left.u, 0u);  // Gouraud rows leave u and v alone
  }
}

TEST(SpanGouraud, BlendIsThreeQuartersFrameOneQuarterColourAndKeepsDepth) {
  struct Case {
    uint16_t frame;
    int colour;
    uint16_t expect;
  };
  const Case cases[] = {{31, 255, 31}, {0, 0, 0}, {31, 0, 23}, {31 << 10 | 31 << 5, 0, 23 << 10 | 23 << 5}};
  for (const Case& c : cases) {
    Scene s(2, 1);
    s.Pixel(0, 0) = c.frame;
    s.Depth(0, 0) = 4;
    OneRow row(0, 1, 5);
    row.left.red = Fixed(c.colour);  // green and blue colour 0
    row.Draw(s, spans::GouraudAlphaRows<Target, Edge>);
    EXPECT_EQ(s.Pixel(0, 0), c.expect) << c.frame << " " << c.colour;
    EXPECT_EQ(s.Depth(0, 0), 4u);
  }
}

TEST(SpanLit, LightTablesDarkenEachChannelInItsPlace) {
  BuildLightTables();
  struct Case {
    int level, x, expect;
  };
  const Case cases[] = {{1020, 31, 30}, {1020, 1, 0}, {1023, 31, 30}, {1020, 17, 16},
                        {512, 31, 15},  {512, 1, 0},  {0, 31, 0},     {1023, 0, 0}};
  for (const Case& c : cases) {
    const int at = c.level * 32 + c.x;
    EXPECT_EQ(g_lightTableRed[at], c.expect) << c.level << " " << c.x;
    EXPECT_EQ(g_lightTableGreen[at], c.expect << 5);
    EXPECT_EQ(g_lightTableBlue[at], c.expect << 10);
  }
}

void TexLit(Target& r, Edge& l, const Edge& s, int32_t y, int32_t n, int32_t& rx, int32_t rs) {
  span_test::Sized<spans::TexLitFamily>(r, l, s, y, n, rx, rs);
}

// Depth and light step once per block of four; the tail keeps them.
TEST(SpanLit, BlocksShareDepthAndLightAndTexelZeroIsLit) {
  BuildLightTables();
  Scene s(8, 1, 3, 3);
  std::fill(s.texels.begin(), s.texels.end(), 0);
  std::fill(s.palette.begin(), s.palette.end(), 0);
  s.palette[0] = 31 | 31 << 5 | 31 << 10;  // texel 0, white
  s.target.dzdx = 10;
  s.target.drdx = Fixed(-32);  // red light drops by 32 a pixel
  s.Depth(2, 0) = 1000;        // hides pixel 2 only
  OneRow row(0, 6, 100);
  row.left.red = row.left.green = row.left.blue = Fixed(255);
  row.step.red = 7;
  row.Draw(s, TexLit);
  const uint32_t depthOf[6] = {100, 100, 1000, 100, 140, 140};
  const int redOf[6] = {30, 30, -1, 30, 15, 15};  // level 1020, then (255 - 128) << 2 = 508
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(s.Depth(x, 0), depthOf[x]) << x;
    if (redOf[x] >= 0) EXPECT_EQ(s.Pixel(x, 0), redOf[x] | 30 << 5 | 30 << 10) << x;
  }
  EXPECT_EQ(row.left.red, Fixed(255) + 7);  // all seven words move down
}

}  // namespace
