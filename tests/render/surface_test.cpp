// The 2D primitives. The expected pictures (GoldenPrimitives and the
// clipping tests) are drawn by hand from the drawing rules and compared pixel
// for pixel: they are the checks of correctness. The file holds no checksum
// pasted from the code's own output.
#include "render/surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "core/build_settings.h"
#include "tests/support/plain_frame.h"

namespace {

class SurfaceTest : public ::testing::Test {
 protected:
  SurfaceTest() : frame(W * H, kBackground) {
    surface.Reset();
    surface.SetTarget(frame.data(), W, H);
    surface.SetColor(0xFFFFFF);
  }

  uint16_t At(int x, int y) const { return frame[y * W + x]; }

  // Pixels that no longer hold the background.
  int Written() const {
    int n = 0;
    for (uint16_t p : frame) n += p != kBackground;
    return n;
  }

  // The region as text: one letter per pixel from the legend, '.' for the
  // background, '?' for anything else.
  std::string Picture(int x0, int y0, int w, int h,
                      const std::vector<std::pair<char, uint16_t>>& legend) const {
    std::string out;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        char c = At(x, y) == kBackground ? '.' : '?';
        for (const auto& [letter, pixel] : legend)
          if (At(x, y) == pixel) c = letter;
        out += c;
      }
      out += '\n';
    }
    return out;
  }

  std::vector<uint16_t> frame;
  CSurface surface;
};

TEST(SurfaceColour, ChannelsTruncateToFiveBitsWithBit15) {
  struct Case {
    uint32_t rgb;
    uint16_t pixel;
  };
  const Case cases[] =
      {
          {0xFFFFFF, 0xFFFF}, {0x000000, 0x8000},   {0x0000FF, 0xFC00},
          {0xFF0000, 0x801F}, {0x00FF00, 0x83E0},   {0x070707, 0x8000},
          {0x080808, 0x8421}, {0xA0000000, 0x8000},  // the top byte plays no part in the pixel
      };
  CSurface s;
  s.Reset();
  for (const Case& c : cases) {
    s.SetColor(c.rgb);
    EXPECT_EQ(s.pixel, c.pixel) << std::hex << c.rgb;
    EXPECT_EQ(s.colour, c.rgb);
  }
}

TEST(SurfaceClip, TargetAndClipRectangle) {
  CSurface s;
  s.Reset();
  EXPECT_EQ(s.pixels, nullptr);
  EXPECT_EQ(s.clipX1, 0);
  std::vector<uint16_t> buffer(W * H);
  s.SetTarget(buffer.data(), W, H);
  EXPECT_EQ(s.clipX0, 0);
  EXPECT_EQ(s.clipY0, 0);
  EXPECT_EQ(s.clipX1, W);
  EXPECT_EQ(s.clipY1, H);
  EXPECT_EQ(s.clipW, W);
  EXPECT_EQ(s.clipH, H);

  s.SetClip(-10, -10, 30, 30);
  EXPECT_EQ(s.clipX0, 0);
  EXPECT_EQ(s.clipY0, 0);
  EXPECT_EQ(s.clipX1, 20);
  EXPECT_EQ(s.clipY1, 20);
  EXPECT_EQ(s.clipW, 20);
  EXPECT_EQ(s.clipH, 20);

  s.SetClip(W - 5, H - 2, 10, 10);
  EXPECT_EQ(s.clipX0, W - 5);
  EXPECT_EQ(s.clipX1, W);
  EXPECT_EQ(s.clipY1, H);
  EXPECT_EQ(s.clipH, 2);

  const auto allZero = [&] {
    return s.clipX0 == 0 && s.clipY0 == 0 && s.clipX1 == 0 && s.clipY1 == 0 && s.clipW == 0 && s.clipH == 0;
  };
  s.SetClip(W, 0, 10, 10);
  EXPECT_TRUE(allZero());
  // A huge size is cut at the buffer's edge like any other.
  s.SetClip(10, 20, INT_MAX, INT_MAX);
  EXPECT_EQ(s.clipX1, W);
  EXPECT_EQ(s.clipY1, H);
  EXPECT_EQ(s.clipW, W - 10);
  EXPECT_EQ(s.clipH, H - 20);
  s.SetClip(10, 10, 0, 5);
  EXPECT_TRUE(allZero());

  s.SetTarget(buffer.data(), 0, H);
  EXPECT_TRUE(allZero());
}

TEST_F(SurfaceTest, FillRectFillsOrDropsWhole) {
  surface.FillRect(0, 0, W, H);
  EXPECT_EQ(Written(), W * H);
  for (uint16_t p : frame) ASSERT_EQ(p, 0xFFFF);

  std::fill(frame.begin(), frame.end(), kBackground);
  const int dropped[][4] = {
      {0, 0, W + 1, 10}, {-1, 0, 10, 10}, {0, -1, 10, 10}, {0, 0, -1, 5},
      {0, H - 5, 10, 6}, {5, 5, 0, 10},   {5, 5, 10, 0},   {10, 10, INT_MAX, 2},
  };
  for (const auto& r : dropped) surface.FillRect(r[0], r[1], r[2], r[3]);
  EXPECT_EQ(Written(), 0);

  surface.FillRect(W - 3, H - 2, 3, 2);
  EXPECT_EQ(Written(), 6);
  EXPECT_EQ(At(W - 1, H - 1), 0xFFFF);
  EXPECT_EQ(At(W - 3, H - 2), 0xFFFF);
}

TEST_F(SurfaceTest, OutlineIncludesBothCorners) {
  surface.DrawRect(0, 0, 10, 5);
  // 11 x 6 pixels around, the inside untouched.
  EXPECT_EQ(Written(), 2 * 11 + 2 * 4);
  EXPECT_EQ(At(10, 5), 0xFFFF);
  EXPECT_EQ(At(10, 0), 0xFFFF);
  EXPECT_EQ(At(0, 5), 0xFFFF);
  EXPECT_EQ(At(5, 2), kBackground);
  EXPECT_EQ(At(11, 0), kBackground);
}

TEST_F(SurfaceTest, OutlineEdgesClipOneByOne) {
  // Only the bottom and right edges lie on the frame, from its edge.
  surface.DrawRect(-5, -5, 10, 10);
  EXPECT_EQ(Picture(0, 0, 8, 7, {{'#', 0xFFFF}}),
            ".....#..\n"
            ".....#..\n"
            ".....#..\n"
            ".....#..\n"
            ".....#..\n"
            "######..\n"
            "........\n");

  // A right edge at column W or beyond: top and bottom reach W-1, no right edge.
  std::fill(frame.begin(), frame.end(), kBackground);
  surface.DrawRect(W - 4, 2, 4, 3);
  EXPECT_EQ(Written(), 4 + 4 + 2);
  EXPECT_EQ(At(W - 1, 2), 0xFFFF);
  EXPECT_EQ(At(W - 1, 5), 0xFFFF);
  EXPECT_EQ(At(W - 1, 3), kBackground);

  // Wholly outside, or so large that its far edges wrap round: nothing.
  std::fill(frame.begin(), frame.end(), kBackground);
  surface.DrawRect(W, H, 5, 5);
  surface.DrawRect(-20, -20, 5, 5);
  EXPECT_EQ(Written(), 0);
  surface.DrawRect(INT_MAX - 2, INT_MAX - 2, INT_MAX, INT_MAX);
  surface.DrawRect(10, 10, INT_MAX, INT_MAX);
  surface.DrawRect(INT_MAX - 2, 5, 3, 3);  // its far edge wraps to the far left
  surface.DrawRect(5, INT_MAX - 2, 3, 3);
  EXPECT_EQ(Written(), 0);
}

TEST_F(SurfaceTest, LinesLeaveOutTheEndPixel) {
  surface.DrawLine(0, 0, 3, 0);
  EXPECT_EQ(Picture(0, 0, 4, 1, {{'#', 0xFFFF}}), "###.\n");
  surface.DrawLine(5, 5, 5, 5);
  EXPECT_EQ(Written(), 3);

  // Clamped to the frame: x from 0 up to, not including, 100.
  std::fill(frame.begin(), frame.end(), kBackground);
  surface.DrawLine(-100, 10, 100, 10);
  EXPECT_EQ(Written(), 100);
  EXPECT_EQ(At(0, 10), 0xFFFF);
  EXPECT_EQ(At(99, 10), 0xFFFF);

  std::fill(frame.begin(), frame.end(), kBackground);
  surface.DrawLine(-50, 10, -10, 200);     // wholly left
  surface.DrawLine(10, H, 300, H + 40);    // wholly below
  surface.DrawLine(W + 5, -5, W - 5, -1);  // above and right
  EXPECT_EQ(Written(), 0);
}

TEST_F(SurfaceTest, ClipLineHandlesEdgeCases) {
  struct Case {
    int in[4];
    int visible;
    int out[4];
  };
  const Case cases[] = {
      // Vertical and horizontal segments are clamped.
      {{10, -5, 10, H + 5}, 1, {10, 0, 10, H - 1}},
      {{-100, 10, 100, 10}, 1, {0, 10, 100, 10}},
      // A diagonal through the top-left corner region, clipped on both axes.
      {{-10, -20, 20, 40}, 1, {0, 0, 20, 40}},
      // Through the bottom-right corner region.
      {{W - 8, H + 2, W + 2, H - 8}, 1, {W - 5, H - 1, W - 1, H - 5}},
      // Both ends outside on one side.
      {{-5, 0, -1, 50}, 0, {}},
      // A segment that passes just above the frame's top-right corner: its
      // truncated slope would straighten it one row above the frame.
      {{-549, -1, 545, 0}, 0, {}},
  };
  for (const Case& c : cases) {
    int x0 = c.in[0], y0 = c.in[1], x1 = c.in[2], y1 = c.in[3];
    ASSERT_EQ(surface.ClipLine(x0, y0, x1, y1), c.visible) << c.in[0] << "," << c.in[1];
    if (c.visible) {
      EXPECT_EQ(x0, c.out[0]);
      EXPECT_EQ(y0, c.out[1]);
      EXPECT_EQ(x1, c.out[2]);
      EXPECT_EQ(y1, c.out[3]);
    }
  }
}

TEST_F(SurfaceTest, ClippedLinesStayOnTheFrame) {
  // Any segment, however far off, settles on the frame or is dropped.
  std::mt19937 rng(7);
  for (int range : {W, 4 * W, 20000, INT_MAX}) {
    std::uniform_int_distribution<int> d(-range, range);
    for (int i = 0; i < 20000; ++i) {
      int x0 = d(rng), y0 = d(rng), x1 = d(rng), y1 = d(rng);
      if (!surface.ClipLine(x0, y0, x1, y1)) continue;
      ASSERT_TRUE(x0 >= 0 && x0 < W && x1 >= 0 && x1 < W) << x0 << " " << x1;
      ASSERT_TRUE(y0 >= 0 && y0 < H && y1 >= 0 && y1 < H) << y0 << " " << y1;
    }
  }
  // Drawing them writes only inside the frame (the sanitiser watches).
  for (int i = 0; i < 2000; ++i) {
    std::uniform_int_distribution<int> d(-3 * W, 3 * W);
    surface.DrawLine(d(rng), d(rng), d(rng), d(rng));
  }
}

TEST(SurfaceUnbound, DrawsNothingWithoutAWholeFrame) {
  CSurface s;
  s.Reset();
  s.SetColor(0xFFFFFF);
  s.FillRect(0, 0, 10, 10);
  s.DrawRect(0, 0, 10, 10);
  s.DrawLine(0, 0, 10, 10);

  // A buffer smaller than the frame is not drawn into either.
  std::vector<uint16_t> small(16 * 16, kBackground);
  s.SetTarget(small.data(), 16, 16);
  s.FillRect(0, 0, 100, 100);
  s.DrawRect(0, 0, 100, 100);
  s.DrawLine(0, 0, 100, 100);
  for (uint16_t p : small) EXPECT_EQ(p, kBackground);
}

TEST_F(SurfaceTest, GoldenPrimitives) {
  const uint16_t red = CSurface::ColorToPixel(0xFF0000);
  const uint16_t green = CSurface::ColorToPixel(0x00FF00);
  const uint16_t blue = CSurface::ColorToPixel(0x0000FF);
  const uint16_t white = CSurface::ColorToPixel(0xFFFFFF);
  const uint16_t yellow = CSurface::ColorToPixel(0xFFFF00);
  const uint16_t magenta = CSurface::ColorToPixel(0xFF00FF);
  const std::vector<std::pair<char, uint16_t>> legend = {{'R', red},   {'G', green},  {'B', blue},
                                                         {'W', white}, {'Y', yellow}, {'M', magenta}};

  surface.SetColor(0xFF0000);
  surface.FillRect(1, 1, 3, 2);
  surface.SetColor(0x00FF00);
  surface.DrawRect(6, 0, 4, 3);
  surface.SetColor(0x0000FF);
  surface.DrawLine(0, 9, 8, 5);  // shallow, rising
  surface.SetColor(0xFFFFFF);
  surface.DrawLine(12, 0, 14, 6);  // steep, falling
  EXPECT_EQ(Picture(0, 0, 16, 10, legend),
            "......GGGGG.W...\n"
            ".RRR..G...G.W...\n"
            ".RRR..G...G..W..\n"
            "......GGGGG..W..\n"
            ".............W..\n"
            "..............W.\n"
            "......BB........\n"
            "....BB..........\n"
            "..BB............\n"
            "BB..............\n");

  // Bottom-right corner: an outline cut by both frame edges, then a diagonal
  // clipped on both axes.
  surface.SetColor(0xFFFF00);
  surface.DrawRect(W - 3, H - 3, 5, 5);
  surface.SetColor(0xFF00FF);
  surface.DrawLine(W - 8, H + 2, W + 2, H - 8);
  EXPECT_EQ(Picture(W - 8, H - 6, 8, 6, legend),
            "........\n"
            "........\n"
            "......M.\n"
            ".....MYY\n"
            "....MY..\n"
            "...M.Y..\n");
  EXPECT_EQ(Written(), 6 + 14 + 8 + 6 + 5 + 3);  // one magenta pixel covers the yellow corner
}

}  // namespace
