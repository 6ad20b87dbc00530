// The 5-6-5 frame's colour rules: the pixel of a colour, a texture palette
// entry, the fog colour and its fade, and the packed blend; the 15-bit forms
// stay as they were.
#include "render/pixel_format.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/rasterizer.h"
#include "render/surface.h"
#include "render/texture.h"
#include "tests/render/memory_stream.h"
#include "tools/texture_writer.h"
#include "ui/module_image.h"

namespace {

// The portrait build's settings in force for one test.
struct PortraitBuild {
  PortraitBuild() { build::Select(build::kPortrait); }
  ~PortraitBuild() { build::Select(build::kPlain); }
};

constexpr uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

TEST(PixelFormat, ThePortraitBuildDrawsFiveSixFive) {
  EXPECT_EQ(build::kPortrait.pixelFormat, pixel::k565);
  EXPECT_EQ(build::kPlain.pixelFormat, pixel::k555);
  EXPECT_EQ(build::kWide.pixelFormat, pixel::k555);
}

TEST(PixelFormat, ColoursAndPalettesBecomeFiveSixFivePixels) {
  struct Case {
    const char* what;
    uint16_t got, want;
  };
  const PortraitBuild portrait;
  CSurface surface{};
  auto setColor = [&](uint32_t c) {
    surface.SetColor(c);
    return surface.pixel;
  };
  const Case cases[] = {
      {"SetColor white", setColor(0xFFFFFF), 0xFFFF},
      {"SetColor grey 128", setColor(0x808080), Rgb565(16, 32, 16)},
      {"SetColor blue", setColor(0x0000FF), 0x001F},
      {"texture entry white", pixel::Rgb555To565(0x7FFF), Rgb565(31, 62, 31)},
      {"texture entry red", pixel::Rgb555To565(0x001F), 0xF800},
      {"texture entry with bit 15", pixel::Rgb555To565(0x801F), 0xF800},
      {"texture entry blue", pixel::Rgb555To565(0x7C00), 0x001F},
      {"texture entry green", pixel::Rgb555To565(0x03E0), Rgb565(0, 62, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_EQ(surface.colour, 0x0000FFu);
}

TEST(PixelFormat, TheFifteenBitSurfaceKeepsItsFlagBit) {
  CSurface surface{};
  surface.SetColor(0xFFFFFF);
  EXPECT_EQ(surface.pixel, 0xFFFF);
  surface.SetColor(0x0000FF);
  EXPECT_EQ(surface.pixel, 0x8000 | 31 << 10);
}

// The packed blend moves each channel d + floor((s - d) f / 32), carries kept
// inside the gaps of the spread form.
TEST(PixelFormat, PackedBlendWorksEachFiveSixFiveChannel) {
  struct Case {
    uint16_t d, s;
    uint32_t f;
    uint16_t want;
  };
  const Case cases[] = {
      {0, 0xFFFF, 16, Rgb565(15, 31, 15)},
      {0xFFFF, 0, 16, Rgb565(15, 31, 15)},  // floor(-31 / 2) = -16
      {0xFFFF, 0, 1, Rgb565(30, 61, 30)},
      {Rgb565(3, 40, 7), Rgb565(20, 1, 31), 32, Rgb565(20, 1, 31)},
      {Rgb565(3, 40, 7), Rgb565(20, 1, 31), 0, Rgb565(3, 40, 7)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pixel::BlendToward<pixel::k565>(c.d, c.s, c.f), c.want) << c.d << " " << c.s << " " << c.f;
  EXPECT_EQ(pixel::Spread<pixel::k565>(0xFFFF), 0x07E0F81Fu);
}

// The sprite blits: the weighted blend and the per-channel mix of bitmap
// pixels, with no flag bit in 5-6-5.
TEST(PixelFormat, SpriteBlendsWorkInFiveSixFive) {
  EXPECT_EQ(CModuleImage::Blend(pixel::k565, 0, 0xFFFF, 31), Rgb565(30, 61, 30));
  EXPECT_EQ(CModuleImage::Blend(pixel::k565, 0xFFFF, 0, 0), 0xFFFF);
  EXPECT_EQ(CModuleImage::Blend(pixel::k555, 0, 0x7FFF, 31), 0x8000 | 30 << 10 | 30 << 5 | 30);
  EXPECT_EQ(CModuleImage::Mix(pixel::k565, 0, 0xFFFF, 128), Rgb565(15, 31, 15));
  EXPECT_EQ(CModuleImage::Mix(pixel::k565, 0x1234, 0xFFFF, 255), 0xFFFF);
  EXPECT_EQ(CModuleImage::Mix(pixel::k565, 0x1234, 0xFFFF, 0), 0x1234);
  // Red 255, green 255, blue 0 as a bitmap pixel.
  EXPECT_EQ(pixel::FromChannels<pixel::k565>(255, 255, 0), Rgb565(31, 63, 0));
}

TEST(PixelFormat, FogColourTakesBothFiveSixFiveForms) {
  const PortraitBuild portrait;
  CRasterizer r;
  r.SetFogColor(0xFFFFFF);
  EXPECT_EQ(r.fogColor, 0xFFFF);
  EXPECT_EQ(r.fogColorPacked, 0x07E0F81Fu);
  r.SetFogColor(0xF08810);  // red 30, green 34, blue 2
  EXPECT_EQ(r.fogColor, Rgb565(30, 34, 2));
  EXPECT_EQ(r.fogColorPacked, 30u << 11 | 2u | 34u << 21);
}

TEST(PixelFormat, FogFadePassesQuartersOfRedThenStops) {
  const PortraitBuild portrait;
  CRasterizer r;
  r.fogColorStart = 0x000000;
  r.fogColorTarget = 0xFF0000;
  r.fogSteps = 4;
  const uint32_t reds[] = {63, 127, 191, 255};
  for (uint32_t red : reds) {
    r.StepFogFade();
    EXPECT_EQ(r.fogColor, pixel::FromColour<pixel::k565>(red << 16)) << red;
    EXPECT_EQ(r.fogColor >> 11, red >> 3);
  }
  EXPECT_EQ(r.fogColorStart, 0xFF0000);
  r.StepFogFade();  // the fade is over
  EXPECT_EQ(r.fogStep, 4);
  EXPECT_EQ(r.fogColor, 0xF800);

  CRasterizer still;
  still.fogColor = 0x1234;
  still.fogColorTarget = 0xFFFFFF;
  still.fogSteps = 0;  // no steps: nothing changes
  still.StepFogFade();
  EXPECT_EQ(still.fogColor, 0x1234);
  EXPECT_EQ(still.fogStep, 0);
}

// A full-range change over many steps still lands on its quarters: the
// products are worked in 64 bits.
TEST(PixelFormat, LongFogFadesDoNotWrap) {
  const PortraitBuild portrait;
  CRasterizer r;
  r.fogColorStart = 0xFF0000;
  r.fogColorTarget = 0x000000;
  r.fogSteps = 4000;
  for (int i = 0; i < 3000; ++i) r.StepFogFade();
  // 0xFF0000 - 0xFF0000 x 3000 / 4000 = 0x3FC000: red 63.
  EXPECT_EQ(r.fogColor >> 11, 63u >> 3);
}

class PaletteLoad : public ::testing::Test {
 protected:
  void SetUp() override { BindTextureArenas(region_.data()); }
  void TearDown() override { BindTextureArenas(nullptr); }
  std::vector<uint8_t> region_ = std::vector<uint8_t>(kTextureArenaBytes);
};

TEST_F(PaletteLoad, TexturePalettesAreConvertedOnceAtLoad) {
  tools::TextureRecord record;
  record.width = 8;
  record.height = 8;
  record.formatByte = 0;
  record.coloursByte = 4;
  record.paletteCount = 2;
  record.palettes = {0x7FFF, 0x001F, 0x801F, 0x7C00, 0x03E0, 0, 0x1234, 0xFFFF};
  const PortraitBuild portrait;
  MemoryStream stream{tools::WriteTextureRecord(record)};
  CTexture t;
  ASSERT_EQ(t.Load(&stream), 0);
  const uint16_t want[] = {
      Rgb565(31, 62, 31), 0xF800, 0xF800, 0x001F, Rgb565(0, 62, 0), 0, pixel::Rgb555To565(0x1234),
      Rgb565(31, 62, 31)};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.paletteBlock[i], want[i]) << i;
}

}  // namespace
