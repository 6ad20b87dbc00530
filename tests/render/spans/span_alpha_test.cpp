// The translucent textured spans: texel alphas and the alpha factor, the blend,
// the zero-texel rule, the read-only depth buffer and the edge words that move.
#include "render/spans/span_alpha.h"

#include <gtest/gtest.h>

#include "render/spans/span_reference.h"
#include "tests/render/spans/span_fixture.h"
#include "tests/render/spans/span_routines.h"

namespace {

using span_test::Edge;
using span_test::Scene;
using span_test::Target;
using Filler = void (*)(Target&, Edge&, const Edge&, int32_t, int32_t, int32_t&, int32_t);

template <bool kKeyed, uint32_t kWords>
void Alpha(Target& r, Edge& left, const Edge& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
  span_test::Alpha<kKeyed, kWords>(r, left, step, y, rows, rx, rxStep);
}

struct Family {
  const char* name;
  Filler fill;
  bool keyed, coloured;
};
namespace ref = spans::reference;
const Family kFamilies[] = {
    {"SpanTexAlpha", Alpha<false, spans::kEdgeUV>, false, false},
    {"SpanTexAlphaKey", Alpha<true, spans::kEdgeUV>, true, false},
    {"SpanTexAlphaRGB", Alpha<false, spans::kEdgeAll>, false, true},
    {"SpanTexAlphaKeyRGB", Alpha<true, spans::kEdgeAll>, true, true},
    {"reference", ref::TexturedAlphaFill<false, false, Target, Edge>, false, false},
    {"reference keyed", ref::TexturedAlphaFill<true, true, Target, Edge>, true, true},
};

constexpr uint16_t Rgb(int r, int g, int b) {
  return uint16_t(b << 10 | g << 5 | r);
}
constexpr uint16_t kWhite = Rgb(31, 31, 31);

// Eleven pixels in a row (blocks of four and a tail), every texel the same.
TEST(SpanAlpha, TexelAlphasFactorsAndBlends) {
  struct Case {
    const char* what;
    uint8_t format, texel;
    uint32_t polygonAlpha;
    uint16_t frame, colour, expect;
    bool keyedSkips;
  };
  const Case cases[] = {
      {"A5I3 alpha 2 is skipped", 6, 2 << 3 | 1, 31, 0, kWhite, 0, false},
      {"A5I3 alpha 3 gives factor 2", 6, 3 << 3 | 1, 31, 0, kWhite, Rgb(1, 1, 1), false},
      {"A3I5 field 1 gives factor 3", 1, 1 << 5 | 1, 31, 0, kWhite, Rgb(2, 2, 2), false},
      {"A3I5 field 7 gives factor 27", 1, 7 << 5 | 1, 31, 0, kWhite, Rgb(26, 26, 26), false},
      {"8-bit black toward white", 0, 1, 31, 0, kWhite, Rgb(29, 29, 29), false},
      {"8-bit white toward black", 3, 1, 31, kWhite, 0, Rgb(1, 1, 1), false},
      {"red toward blue at factor 16", 6, 17 << 3 | 1, 31, Rgb(31, 0, 0), Rgb(0, 0, 31), Rgb(15, 0, 15),
       false},
      {"polygon alpha 0", 0, 1, 0, Rgb(3, 9, 27), kWhite, Rgb(3, 9, 27), false},
      {"8-bit texel 0", 0, 0, 31, 0, kWhite, Rgb(29, 29, 29), true},
      {"A5I3 texel 0", 6, 0, 31, 0, kWhite, 0, true},
      {"A3I5 texel 0", 1, 0, 31, 0, kWhite, 0, true},
      {"bit 15 of the frame is dropped", 0, 1, 31, 0x8000, 0, 0, false},
  };
  for (const Case& c : cases) {
    for (const Family& family : kFamilies) {
      Scene s(11, 1, 4, 3);
      s.texture.format = c.format;
      s.target.polygonAlpha = c.polygonAlpha;
      std::fill(s.texels.begin(), s.texels.end(), c.texel);
      std::fill(s.palette.begin(), s.palette.end(), uint16_t(0x1234));
      s.palette[c.texel & (c.format == 6 ? 7 : c.format == 1 ? 31 : 255)] = c.colour;
      std::fill(s.color.begin(), s.color.end(), c.frame);
      s.target.dudx = 0x1357;
      Edge left, step;
      left.x = 0;
      left.z = 10;
      int32_t rightX = 11 << 16;
      family.fill(s.target, left, step, 0, 1, rightX, 0);
      const uint16_t expect = family.keyed && c.keyedSkips ? c.frame : c.expect;
      for (int x = 0; x < 11; ++x)
        ASSERT_EQ(s.Pixel(x, 0), expect) << c.what << " " << family.name << " " << x;
    }
  }
}

// Nearer pixels blend, equal and farther ones do not, and the depth buffer is
// never written, so a second pass over the same pixels blends again.
TEST(SpanAlpha, DepthIsOnlyReadAndEqualDepthFails) {
  for (const Family& family : kFamilies) {
    Scene s(9, 1, 3, 3);
    std::fill(s.texels.begin(), s.texels.end(), 1);
    s.palette[1] = kWhite;
    const uint32_t depth[9] = {0, 50, 51, 49, 0, 0, 50, 0xFFFFFFFF, 0};
    std::copy(depth, depth + 9, s.depth.begin());
    Edge left, step;
    left.z = 50;
    int32_t rightX = 9 << 16;
    family.fill(s.target, left, step, 0, 1, rightX, 0);
    const int once = 29, twice = 29 + (2 * 30 >> 5);  // 29 toward 31 by 30/32
    const int expect[9] = {once, 0, 0, once, once, once, 0, 0, once};
    for (int x = 0; x < 9; ++x)
      EXPECT_EQ(s.Pixel(x, 0), Rgb(expect[x], expect[x], expect[x])) << family.name << x;
    for (int x = 0; x < 9; ++x) EXPECT_EQ(s.Depth(x, 0), depth[x]) << family.name << x;
    left.x = 0;
    rightX = 1 << 16;
    family.fill(s.target, left, step, 0, 1, rightX, 0);
    EXPECT_EQ(s.Pixel(0, 0), Rgb(twice, twice, twice)) << family.name;
  }
}

// Rows that draw nothing still move the edges; the coloured families move all
// seven words, the others leave the colour words alone. No rows move nothing.
TEST(SpanAlpha, EdgeWordsThatMoveDownARow) {
  for (const Family& family : kFamilies) {
    Scene s(8, 3);
    Edge left, step{1 << 16, 2, 3, 4, 5, 6, 7};
    left.x = 6 << 16;
    left.red = 100;
    int32_t rightX = 2 << 16;  // right of left: no row is drawn
    const Edge before = left;
    family.fill(s.target, left, step, 0, 0, rightX, 1);
    EXPECT_EQ(left, before);
    family.fill(s.target, left, step, 0, 2, rightX, 1 << 16);
    Edge expect{8 << 16, 4, 6, 8, 100, 0, 0};
    if (family.coloured) {
      expect.red += 10;
      expect.green = 12;
      expect.blue = 14;
    }
    EXPECT_EQ(left, expect) << family.name;
    EXPECT_EQ(rightX, 4 << 16);
    for (uint16_t c : s.color) EXPECT_EQ(c, 0);
  }
}

}  // namespace
