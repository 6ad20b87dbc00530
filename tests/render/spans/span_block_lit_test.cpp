// The lit span families that light a block of four pixels alike, on small
// hand-made rows: the second build's (three multiplies a pixel, one light
// intensity a channel) and the 5-6-5 frame's (the green light's intensity
// over every channel); and each build's lit routines in its span table.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/build_settings.h"
#include "render/rasterizer.h"
#include "render/spans/light_tables.h"
#include "render/spans/rgb565/span_lit_green.h"
#include "render/spans/span_sizes.h"
#include "render/spans/wide/span_lit_multiplied.h"
#include "tests/render/spans/span_fixture.h"
#include "tests/render/spans/span_routines.h"

namespace {

using span_test::Edge;
using span_test::Fixed;
using span_test::OneRow;
using span_test::Scene;
using span_test::Target;

constexpr uint16_t Rgb15(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(r | g << 5 | b << 10);
}

void TexLit(Target& r, Edge& l, const Edge& s, int32_t y, int32_t n, int32_t& rx, int32_t rs) {
  span_test::Sized<spans::TexLitMultipliedFamily>(r, l, s, y, n, rx, rs);
}

// Scene whose texels are all 0 with palette entry 0 the given colour.
void OneColourTexture(Scene& s, uint16_t colour) {
  std::fill(s.texels.begin(), s.texels.end(), 0);
  std::fill(s.palette.begin(), s.palette.end(), 0);
  s.palette[0] = colour;
}

using Filler = void (*)(Target&, Edge&, const Edge&, int32_t, int32_t, int32_t&, int32_t);
const Filler kGreenLit = span_test::Sized<spans::TexLitGreenFamily>;

constexpr uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

TEST(SpanBlockLit, TheLightScalesTheTexelColour) {
  struct Case {
    const char* what;
    Filler fill;
    int32_t red, green, blue;
    uint16_t texel, want;
  };
  const Case cases[] = {
      // The second build: each channel by its own light. Light 255.0 is
      // intensity 1020: 31 x 1020 >> 10 = 30, 1 x 1020 >> 10 = 0.
      {"full light", TexLit, Fixed(255), Fixed(255), Fixed(255), Rgb15(31, 31, 31), Rgb15(30, 30, 30)},
      {"full light on 1", TexLit, Fixed(255), Fixed(255), Fixed(255), Rgb15(1, 31, 1), Rgb15(0, 30, 0)},
      // 255.99 is intensity 1023: 31 x 1023 >> 10 = 30.
      {"light 255.99", TexLit, Fixed(255) + 0xFFFF, Fixed(255) + 0xFFFF, Fixed(255) + 0xFFFF,
       Rgb15(31, 31, 31), Rgb15(30, 30, 30)},
      // 128.0 is intensity 512: 31 x 512 >> 10 = 15; 20 x 512 >> 10 = 10.
      {"half light", TexLit, Fixed(128), Fixed(128), Fixed(128), Rgb15(31, 20, 31), Rgb15(15, 10, 15)},
      // Red at 64.0 (256): 31 -> 7; green at 0 -> 0; blue at 192.0 (768): 17 -> 12.
      {"channel by channel", TexLit, Fixed(64), 0, Fixed(192), Rgb15(31, 31, 17), Rgb15(7, 0, 12)},
      {"bit 15 comes out clear", TexLit, Fixed(255), Fixed(255), Fixed(255), 0x8000 | Rgb15(31, 0, 31),
       Rgb15(30, 0, 30)},
      // The 5-6-5 frame: the green light alone; 63 x 1020 >> 10 = 62.
      {"5-6-5 full light", kGreenLit, Fixed(255), Fixed(255), Fixed(255), 0xFFFF, Rgb565(30, 62, 30)},
      {"5-6-5 half light", kGreenLit, Fixed(128), Fixed(128), Fixed(128), 0xFFFF, Rgb565(15, 31, 15)},
      {"5-6-5 a red light is black", kGreenLit, Fixed(255), 0, 0, 0xFFFF, 0},
      {"5-6-5 only green counts", kGreenLit, 0, Fixed(255), 0, Rgb565(31, 0, 17), Rgb565(30, 0, 16)},
      {"5-6-5 light 255.99", kGreenLit, Fixed(255) + 0xFFFF, Fixed(255) + 0xFFFF, Fixed(255) + 0xFFFF, 0xFFFF,
       Rgb565(30, 62, 30)},
  };
  for (const Case& c : cases) {
    Scene s(8, 1);
    OneColourTexture(s, c.texel);
    OneRow row(0, 5, 9);
    row.Colour(c.red, c.green, c.blue);
    row.Draw(s, c.fill);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(s.Pixel(x, 0), c.want) << c.what << " " << x;
    EXPECT_EQ(s.Depth(0, 0), 9u) << c.what;
  }
}

// The multiplies give what the plain build's light tables hold, for every
// intensity and channel value.
TEST(SpanBlockLit, ThreeMultipliesGiveWhatTheLightTablesHold) {
  BuildLightTables();
  for (int32_t level = 0; level < kLightLevels; ++level) {
    for (uint32_t x = 0; x < 32; ++x) {
      const int32_t at = level * kLightChannelValues + int32_t(x);
      const uint16_t tables = g_lightTableRed[at] | g_lightTableGreen[at] | g_lightTableBlue[at];
      ASSERT_EQ(spans::LightByChannel(Rgb15(x, x, x), level, level, level), tables) << level << " " << x;
    }
  }
}

// Both families lit a block at a time (the second build's and the 5-6-5
// frame's): depth and light step once per block of four, the rest keeps
// what the blocks reached, a stored depth equal to the block's is not drawn,
// and all seven edge words move down.
TEST(SpanBlockLit, BlocksShareDepthAndLightAndEqualDepthIsNotDrawn) {
  struct Family {
    const char* name;
    Filler fill;
    uint16_t texel;
    int32_t Target::*gradient;  // the light word that drops by 32 a pixel
    int32_t red, green;
    uint16_t lit[2];  // the block's colour and the rest's
  };
  // The light word at 255 (1020) for the block, 255 - 128 = 127 (508) for
  // the rest: 31 -> 30 and 15, 63 -> 62 and 31; a fixed 128 (512): 31 -> 15.
  const Family families[] = {
      {"multiplied",
       TexLit,
       Rgb15(31, 31, 31),
       &Target::drdx,
       Fixed(255),
       Fixed(128),
       {Rgb15(30, 15, 0), Rgb15(15, 15, 0)}},
      {"green", kGreenLit, 0xFFFF, &Target::dgdx, 0, Fixed(255), {Rgb565(30, 62, 30), Rgb565(15, 31, 15)}},
  };
  for (const Family& f : families) {
    Scene s(8, 1);
    OneColourTexture(s, f.texel);
    s.target.dzdx = 10;
    s.target.*f.gradient = -Fixed(32);
    s.Depth(2, 0) = 100;  // the block's depth: a tie, not drawn
    s.Depth(5, 0) = 139;  // one below the rest's depth: drawn
    OneRow row(0, 6, 100);
    row.Colour(f.red, f.green, 0);
    row.step.red = 7;
    row.step.blue = 3;
    row.Draw(s, f.fill);
    const uint32_t depthOf[6] = {100, 100, 100, 100, 140, 140};
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(s.Depth(x, 0), depthOf[x]) << f.name << " " << x;
      EXPECT_EQ(s.Pixel(x, 0), x == 2 ? 0 : f.lit[x / 4]) << f.name << " " << x;
    }
    EXPECT_EQ(row.left.red, f.red + 7) << f.name;
    EXPECT_EQ(row.left.blue, 3) << f.name;
  }
}

// Both families: a row whose ends meet draws nothing and still moves the
// edges on; a row whose left end is at the drawing area's width is skipped.
TEST(SpanBlockLit, EmptyAndOutsideRowsDrawNothingAndStillAdvance) {
  for (const Filler fill : {TexLit, kGreenLit}) {
    Scene s(8, 2);
    OneColourTexture(s, 0xFFFF);
    OneRow row(3, 3, 100);
    row.step.x = Fixed(1);
    row.step.green = 5;
    row.step.u = 2;
    row.Draw(s, fill, 2);
    for (uint32_t d : s.depth) EXPECT_EQ(d, 0u);
    EXPECT_EQ(row.left.x, Fixed(5));
    EXPECT_EQ(row.left.green, 10);
    EXPECT_EQ(row.left.u, 4u);
    s.target.clipWidth = 4;
    OneRow outside(4, 8, 100);
    outside.Colour(Fixed(255), Fixed(255), Fixed(255));
    outside.Draw(s, fill);
    for (uint32_t d : s.depth) EXPECT_EQ(d, 0u);
  }
}

// u and v past one texture width or height, and below 0, wrap: an 8 x 8
// texture whose texel is its column, read at u = 1 + 3/8 and v = -1/8 (the
// last row) gives column 3, then 4 after one step of 1/8.
TEST(SpanBlockLit, TextureCoordinatesWrap) {
  Scene s(8, 1);
  for (int i = 0; i < 64; ++i) s.texels[i] = uint8_t(i % 8);
  for (int i = 0; i < 8; ++i) s.palette[i] = Rgb15(uint32_t(4 * i), 0, 0);
  s.target.dudx = 0x2000;  // 1/8
  OneRow row(0, 2, 9);
  row.left.u = 0x10000 + 3 * 0x2000;
  row.left.v = uint32_t(-0x2000);
  row.Colour(Fixed(255) + 0xFFFF, 0, 0);  // intensity 1023
  row.Draw(s, TexLit);
  // 12 x 1023 >> 10 = 11; 16 x 1023 >> 10 = 15.
  EXPECT_EQ(s.Pixel(0, 0), Rgb15(11, 0, 0));
  EXPECT_EQ(s.Pixel(1, 0), Rgb15(15, 0, 0));
}

// The landscape build's span table takes the multiplied lit routines; the
// plain build keeps the light tables' and the portrait build its green-light
// ones.
TEST(SpanBlockLit, EachBuildInstallsItsOwnLitRoutines) {
  struct Case {
    const build::Settings* settings;
    SpanFiller lit;
  };
  const Case cases[] = {{&build::kPlain, &SpanTexLit},
                        {&build::kWide, &wide::SpanTexLit},
                        {&build::kPortrait, &rgb565::SpanTexLit}};
  for (const Case& c : cases) {
    ASSERT_TRUE(build::Select(*c.settings));
    CRasterizer r;
    r.InstallSpanTable();
    build::Select(build::kPlain);
    EXPECT_EQ(r.spanTable[6].span, c.lit) << c.settings->programName;
    EXPECT_EQ(r.spanTable[8].span, c.lit) << c.settings->programName;
    EXPECT_EQ(r.spanTable[7].span, &SpanTex) << c.settings->programName;
  }
}

}  // namespace
