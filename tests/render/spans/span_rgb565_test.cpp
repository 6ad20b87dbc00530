// The 5-6-5 frame's span rules on small hand-made rows: the Gouraud pair's
// packing and quarter blend, and the span table of the portrait build (the
// green-light lit routines: span_block_lit_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>

#include "render/rasterizer.h"
#include "render/spans/span_gouraud.h"
#include "render/spans/span_sizes.h"
#include "tests/render/spans/span_fixture.h"

namespace {

using span_test::Edge;
using span_test::Fixed;
using span_test::OneRow;
using span_test::Scene;
using span_test::Target;

constexpr uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

void Gouraud(Target& r, Edge& l, const Edge& s, int32_t y, int32_t n, int32_t& rx, int32_t rs) {
  spans::GouraudRows<Target, Edge, pixel::k565>(r, l, s, y, n, rx, rs);
}
void GouraudAlpha(Target& r, Edge& l, const Edge& s, int32_t y, int32_t n, int32_t& rx, int32_t rs) {
  spans::GouraudAlphaRows<Target, Edge, pixel::k565>(r, l, s, y, n, rx, rs);
}

TEST(Span565Gouraud, ColoursPackIntoFiveSixFive) {
  struct Case {
    int red, green, blue;
    uint16_t want;
  };
  const Case cases[] = {{255, 255, 255, 0xFFFF}, {128, 128, 128, Rgb565(16, 32, 16)},
                        {0, 0, 255, 0x001F},     {255, 0, 0, 0xF800},
                        {0, 255, 0, 0x07E0},     {-3, -1, -200, 0}};
  for (const Case& c : cases) {
    Scene s(4, 1);
    OneRow row(0, 1, 9);
    row.Colour(Fixed(c.red), Fixed(c.green), Fixed(c.blue));
    row.Draw(s, Gouraud);
    EXPECT_EQ(s.Pixel(0, 0), c.want) << c.red << " " << c.green << " " << c.blue;
    EXPECT_EQ(s.Depth(0, 0), 9u);
  }
}

TEST(Span565Gouraud, BlendIsThreeQuartersFrameOneQuarterColourAndKeepsDepth) {
  struct Case {
    uint16_t frame;
    int32_t red, green, blue;  // 16.16 words
    uint16_t want;
  };
  const Case cases[] = {
      // (24 x 31) >> 5 = 23, (12 x 63) >> 4 = 47.
      {0xFFFF, 0, 0, 0, Rgb565(23, 47, 23)},
      // Words below zero count as 0.
      {0xFFFF, -Fixed(5), -1, -Fixed(300), Rgb565(23, 47, 23)},
      {0xFFFF, Fixed(255), Fixed(255), Fixed(255), Rgb565(31, 63, 31)},
      {0, Fixed(255), Fixed(255), Fixed(255), Rgb565(7, 15, 7)},
      {Rgb565(10, 20, 30), Fixed(64), Fixed(32), Fixed(0),
       Rgb565((64 + 240) >> 5, (32 + 240) >> 4, 720 >> 5)},
  };
  for (const Case& c : cases) {
    Scene s(2, 1);
    s.Pixel(0, 0) = c.frame;
    s.Depth(0, 0) = 4;
    OneRow row(0, 1, 5);
    row.Colour(c.red, c.green, c.blue);
    row.Draw(s, GouraudAlpha);
    EXPECT_EQ(s.Pixel(0, 0), c.want) << c.frame << " " << c.red;
    EXPECT_EQ(s.Depth(0, 0), 4u);
  }
}

// A drawn pixel clamps its words in place to v & ~(v >> 17), a small word
// whose integer part is 0, and the word carries on from there: -3 + 1/65536
// becomes 1, so that after a step of 8 - 1/65536 the red part is 8, not 7.
TEST(Span565Gouraud, ClampedWordsCarryOnFromTheirClampedValue) {
  Scene s(4, 1);
  s.target.drdx = Fixed(8) - 1;
  OneRow row(0, 2, 7);
  row.Colour(-Fixed(3) + 1, 0, 0);
  row.Draw(s, Gouraud);
  EXPECT_EQ(s.Pixel(0, 0), 0);
  EXPECT_EQ(s.Pixel(1, 0), Rgb565(1, 0, 0));
}

// The portrait build's span table takes the 5-6-5 routines where the pixel
// format matters and shares the opaque textured ones.
TEST(Span565Table, ThePortraitBuildInstallsTheFiveSixFiveRoutines) {
  CRasterizer plain;
  plain.InstallSpanTable();
  ASSERT_TRUE(build::Select(build::kPortrait));
  CRasterizer portrait;
  portrait.InstallSpanTable();
  build::Select(build::kPlain);
  EXPECT_EQ(plain.spanTable[6].span, &SpanTexLit);
  EXPECT_EQ(portrait.spanTable[6].span, &rgb565::SpanTexLit);
  EXPECT_EQ(portrait.spanTable[8].span, &rgb565::SpanTexLit);
  EXPECT_EQ(portrait.spanTable[2].span, &rgb565::SpanGouraudAlpha);
  EXPECT_EQ(portrait.spanTable[4].span, &rgb565::SpanGouraud);
  EXPECT_EQ(portrait.spanTable[14].span, &rgb565::SpanTexAlphaRGB);
  EXPECT_EQ(portrait.spanTable[16].span, &rgb565::SpanTexAlphaKeyRGB);
  EXPECT_EQ(portrait.spanTable[18].span, &rgb565::SpanTexAlpha);
  EXPECT_EQ(portrait.spanTable[20].span, &rgb565::SpanTexAlphaKey);
  EXPECT_EQ(portrait.spanTable[7].span, &SpanTex);
  EXPECT_EQ(portrait.spanTable[11].span, &SpanTexKeyFast);
}

}  // namespace
