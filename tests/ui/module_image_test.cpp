// The general blit routine of palette images: an image without a pixel of its
// key colour (index 0) goes through the opaque copy, one with key pixels
// through the keyed copy, and either way the frame gets the same bytes as
// the keyed copy gives, in every orientation and cut by every edge.
#include "ui/module_image.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/sprite_fixture.h"

namespace {

constexpr int kW = 23, kH = 17;  // not square, so that the turns show

// An image of random indices 1..255, with key pixels where `key` says.
std::vector<uint8_t> Image(unsigned seed, bool (*key)(int x, int y)) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> pixels(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) pixels[y * kW + x] = key(x, y) ? 0 : static_cast<uint8_t>(1 + rng() % 255);
  return pixels;
}

struct Case {
  const char* name;
  bool (*key)(int x, int y);
  bool hasKey;
};
const Case kCases[] = {
    {"no key pixel", [](int, int) { return false; }, false},
    {"key pixels scattered", [](int x, int y) { return (x * 7 + y * 3) % 5 == 0; }, true},
    {"one key pixel in the last corner", [](int x, int y) { return x == kW - 1 && y == kH - 1; }, true},
    {"all key", [](int, int) { return true; }, true},
};

// Places that draw the image whole and cut by each edge of the frame.
struct DrawPoint {
  int x, y;
};
std::vector<DrawPoint> Places(int frameW, int frameH) {
  return {{40, 30}, {-5, 20}, {frameW - 9, 25}, {60, -7}, {70, frameH - 4}, {-8, -6}};
}

// The frame after `draw`, started from noise so that every pixel left alone shows.
template <class Draw>
std::vector<uint16_t> Drawn(TestFrame& frame, Draw draw) {
  static const std::vector<uint16_t> noise = [&] {
    std::mt19937 rng(99);
    std::vector<uint16_t> pixels(frame.pixels.size());
    for (uint16_t& p : pixels) p = static_cast<uint16_t>(rng());
    return pixels;
  }();
  frame.pixels = noise;
  draw();
  return frame.pixels;
}

// An image of `pixels` (w x h) in `palette`, drawn into `frame`.
void MakeImage(CModuleImage& image, const uint8_t* pixels, int w, int h, const uint16_t* palette,
               TestFrame& frame) {
  image.Init();
  image.SetPixels(pixels, w, h);
  image.SetPalette(palette);
  CModuleImage::SetTarget(&frame.surface);
}

TEST(ModuleImageBlit, KeylessImagesDrawOpaqueAndKeyedOnesKeyedByteForByte) {
  TestFrame frame;
  std::vector<uint16_t> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(i * 0x0101 ^ 0x5A5A);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> pixels = Image(3, c.key);
    CModuleImage image;
    MakeImage(image, pixels.data(), kW, kH, palette.data(), frame);
    // Decided once, when the image is made.
    EXPECT_EQ(image.hasKey, c.hasKey ? 1 : 0);
    image.SelectBlit(0);
    ASSERT_EQ(image.blit, &CModuleImage::Blit);
    for (uint32_t orientation = 0; orientation < 16; ++orientation) {
      for (const DrawPoint& at : Places(frame.width, frame.height)) {
        SCOPED_TRACE("orientation " + std::to_string(orientation) + " at " + std::to_string(at.x) + ", " +
                     std::to_string(at.y));
        const auto general = Drawn(frame, [&] { image.Blit(1, 2, kW - 1, kH - 2, at.x, at.y, orientation); });
        const auto keyed =
            Drawn(frame, [&] { image.BlitKeyed(1, 2, kW - 1, kH - 2, at.x, at.y, orientation); });
        const auto opaque =
            Drawn(frame, [&] { image.BlitOpaque(1, 2, kW - 1, kH - 2, at.x, at.y, orientation); });
        ASSERT_EQ(general, keyed);
        // Without key pixels the opaque copy is the same picture; with them
        // it is not where a key pixel shows.
        if (!c.hasKey) ASSERT_EQ(general, opaque);
      }
    }
  }
}

// A large keyless image is kept in its palette's colours and copied row by
// row: the picture stays the keyed copy's, byte for byte, whole and cut by
// the edges, after a palette entry changes, with another palette, with new
// pixels, and in the menu backdrop's mode.
TEST(ModuleImageBlit, LargeKeylessImagesCopyTheirColoursByteForByte) {
  TestFrame frame;
  constexpr int kBigW = 120, kBigH = 70;
  std::mt19937 rng(5);
  std::vector<uint8_t> pixels(kBigW * kBigH), others(kBigW * kBigH);
  for (uint8_t& p : pixels) p = static_cast<uint8_t>(1 + rng() % 200);
  for (uint8_t& p : others) p = static_cast<uint8_t>(1 + rng() % 255);
  std::vector<uint16_t> palette(256), second(256);
  for (int i = 0; i < 256; ++i) {
    palette[i] = static_cast<uint16_t>(i * 0x0203 ^ 0x1111);
    second[i] = static_cast<uint16_t>(i * 0x0301 ^ 0x2222);
  }
  CModuleImage image;
  MakeImage(image, pixels.data(), kBigW, kBigH, palette.data(), frame);
  ASSERT_EQ(image.hasKey, 0);
  const auto expectKeyedPicture = [&](const char* what) {
    SCOPED_TRACE(what);
    for (const DrawPoint& at : Places(frame.width, frame.height)) {
      for (uint32_t orientation : {0u, 1u, 5u}) {
        const auto general =
            Drawn(frame, [&] { image.Blit(3, 1, kBigW - 5, kBigH - 2, at.x, at.y, orientation); });
        const auto keyed =
            Drawn(frame, [&] { image.BlitKeyed(3, 1, kBigW - 5, kBigH - 2, at.x, at.y, orientation); });
        ASSERT_EQ(general, keyed) << "at " << at.x << ", " << at.y << ", orientation " << orientation;
      }
    }
  };
  expectKeyedPicture("first draw");
  EXPECT_NE(image.colours, nullptr);
  palette[pixels[kBigW + 7]] ^= 0x0F0F;  // a colour the image shows changes, as a font's colours do
  expectKeyedPicture("a palette entry changed");
  image.SetPalette(second.data());
  expectKeyedPicture("another palette");
  image.SetPixels(others.data(), kBigW, kBigH);
  expectKeyedPicture("new pixels");
  // The menu backdrop's mode: unturned, opaque.
  const auto mode2 = Drawn(frame, [&] { image.BlitMode2(0, 0, kBigW, kBigH, 5, 6, 5); });
  const auto keyed = Drawn(frame, [&] { image.BlitKeyed(0, 0, kBigW, kBigH, 5, 6, 0); });
  EXPECT_EQ(mode2, keyed);
  image.Release();
  EXPECT_EQ(image.colours, nullptr);
}

// The key pixel of an image with a single one keeps the frame's pixel under
// it; the rest is the palette's colours.
TEST(ModuleImageBlit, TheOnlyKeyPixelLeavesTheFrame) {
  TestFrame frame(0x1234);
  std::vector<uint16_t> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(0x4000 | i);
  const uint8_t pixels[6] = {1, 2, 3, 4, 5, 0};
  CModuleImage image;
  MakeImage(image, pixels, 3, 2, palette.data(), frame);
  EXPECT_EQ(image.hasKey, 1);
  image.Blit(0, 0, 3, 2, 10, 10, 0);
  EXPECT_EQ(frame.At(10, 10), 0x4001);
  EXPECT_EQ(frame.At(11, 11), 0x4005);
  EXPECT_EQ(frame.At(12, 11), 0x1234);
}

// Runs of key pixels and of colours of every length from one to seventeen,
// starting anywhere in a row and drawn from a source column that is not the
// first: a key pixel keeps the frame's pixel under it, every other pixel
// takes its palette colour.
TEST(ModuleImageBlit, KeyRunsOfEveryLengthKeepTheFrameUnderThem) {
  TestFrame frame(0x1234);
  std::vector<uint16_t> palette(256);
  for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(0x4000 | i);
  constexpr int kRowW = 61, kRows = 17;
  // Row r: key runs of 1 + r pixels and colour runs of 1 + (5 r) % 17, the
  // first run starting r pixels before the row.
  const auto isKey = [](int x, int r) {
    const int keyRun = 1 + r, colourRun = 1 + (5 * r) % 17;
    return (x + r) % (keyRun + colourRun) < keyRun;
  };
  std::vector<uint8_t> pixels(kRowW * kRows);
  for (int r = 0; r < kRows; ++r)
    for (int x = 0; x < kRowW; ++x)
      pixels[r * kRowW + x] = isKey(x, r) ? 0 : static_cast<uint8_t>(1 + (7 * x + r) % 255);
  CModuleImage image;
  MakeImage(image, pixels.data(), kRowW, kRows, palette.data(), frame);
  ASSERT_EQ(image.hasKey, 1);
  image.Blit(1, 0, kRowW - 1, kRows, 3, 4, 0);
  for (int r = 0; r < kRows; ++r) {
    for (int x = 1; x < kRowW; ++x) {
      const uint16_t expected = isKey(x, r) ? 0x1234 : static_cast<uint16_t>(0x4000 | pixels[r * kRowW + x]);
      ASSERT_EQ(frame.At(3 + x - 1, 4 + r), expected) << "source pixel " << x << ", " << r;
    }
  }
  EXPECT_EQ(frame.At(3 + kRowW - 1, 4), 0x1234);  // nothing past the row
}

}  // namespace
