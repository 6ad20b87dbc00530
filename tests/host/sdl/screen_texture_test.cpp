// 5-6-5 pixels widened to the 32-bit pixels of the renderers that take no
// 5-6-5 textures.
#include "host/sdl/screen_texture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::sdl::WidenRgb565;

TEST(WidenRgb565, ChannelsMoveToTheirBytesWithTheirTopBitsRepeatedBelow) {
  struct Case {
    uint16_t in;
    uint32_t redHigh, redLow;
  };
  const Case cases[] = {
      {0x0000, 0xFF000000, 0xFF000000},  // black stays black, alpha opaque
      {0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF},  // white stays white
      {0xF800, 0xFFFF0000, 0xFF0000FF},  // full red
      {0x07E0, 0xFF00FF00, 0xFF00FF00},  // full green
      {0x001F, 0xFF0000FF, 0xFFFF0000},  // full blue
      // The lowest bit of each channel: 1 of 31 is 8 of 255, 1 of 63 is 4.
      {0x0821, 0xFF080408, 0xFF080408},
      // The top bit alone: 0x80 with the top bits again below (0x04, 0x02).
      {0x8410, 0xFF848284, 0xFF848284},
      // Red 0x0F, green 0x1F, blue 0x0F: 0x78 | 0x03, 0x7C | 0x01.
      {0x7BEF, 0xFF7B7D7B, 0xFF7B7D7B},
      // Red 0x1F, green 0, blue 0x01.
      {0xF801, 0xFFFF0008, 0xFF0800FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    uint32_t out = 0;
    WidenRgb565(&c.in, &out, 1, false);
    EXPECT_EQ(out, c.redHigh);
    WidenRgb565(&c.in, &out, 1, true);
    EXPECT_EQ(out, c.redLow);
  }
}

// Every 5-6-5 value comes back from its widened pixel by keeping the top
// bits of each byte: a window read back in 5-6-5 shows what was presented.
TEST(WidenRgb565, EveryValueNarrowsBackToItself) {
  std::vector<uint16_t> all(65536);
  for (size_t i = 0; i < all.size(); ++i) all[i] = uint16_t(i);
  std::vector<uint32_t> wide(all.size());
  for (bool redLow : {false, true}) {
    WidenRgb565(all.data(), wide.data(), all.size(), redLow);
    const int redShift = redLow ? 3 : 19, blueShift = redLow ? 19 : 3;
    for (size_t i = 0; i < all.size(); ++i) {
      const uint32_t w = wide[i];
      const uint32_t back =
          ((w >> redShift) & 0x1F) << 11 | ((w >> 10) & 0x3F) << 5 | ((w >> blueShift) & 0x1F);
      ASSERT_EQ(back, all[i]) << "redLow " << redLow;
      ASSERT_EQ(w >> 24, 0xFFu);
    }
  }
}

// A run of any length at any place writes exactly its own pixels.
TEST(WidenRgb565, WritesOnlyTheRunAskedFor) {
  const uint16_t in[40] = {0xFFFF, 0x0000, 0xF800, 0x07E0, 0x001F, 0x0821, 0x8410, 0x7BEF};
  for (size_t count : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), size_t(17), size_t(37)}) {
    SCOPED_TRACE(count);
    std::vector<uint32_t> out(count + 2, 0x12345678);
    WidenRgb565(in + 3, out.data() + 1, count, false);
    EXPECT_EQ(out.front(), 0x12345678u);
    EXPECT_EQ(out.back(), 0x12345678u);
    for (size_t i = 0; i < count; ++i) {
      uint32_t one = 0;
      WidenRgb565(in + 3 + i, &one, 1, false);
      EXPECT_EQ(out[1 + i], one) << i;
    }
  }
}

}  // namespace
