/*
 * These tests check that CTexture loads texture records written by tools::WriteTextureRecord from
 * a memory stream or an archive entry. Every load takes texel and palette memory from a
 * fixture-owned buffer that is bound as the texture arenas, so arena offsets can be read and set
 * directly. The tests cover the result codes, the header fields, how packed texels are widened and
 * clamped to the colour count, and palette selection. They also check that arenas release like
 * stacks, that rejected loads leave the arenas unchanged, and how the default texture and short
 * records behave. Tests that load several textures call ResetTextureArenas between cases so each
 * case starts from empty arenas.
 */
#include "render/texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/data_stream.h"
#include "tests/render/memory_stream.h"
#include "tests/support/data_folder.h"
#include "tools/lzma_entry_writer.h"
#include "tools/texture_writer.h"

namespace {

class TextureTest : public ::testing::Test {
 protected:
  // Binding region_ before each test makes every allocation land in this fixture's buffer.
  // TearDown unbinds it because region_ is destroyed with the fixture.
  void SetUp() override { BindTextureArenas(region_.data()); }
  void TearDown() override { BindTextureArenas(nullptr); }

  // The stream is a local, so the record is written and fully consumed within this call. The
  // result is CTexture::Load's code unchanged.
  static int Load(CTexture& t, const tools::TextureRecord& r) {
    MemoryStream s{tools::WriteTextureRecord(r)};
    return t.Load(&s);
  }

  static tools::TextureRecord Record(uint16_t w, uint16_t h, uint8_t format, uint8_t colours,
                                     uint8_t palettes = 1) {
    tools::TextureRecord r;
    r.width = w;
    r.height = h;
    r.formatByte = format;
    r.coloursByte = colours;
    r.paletteCount = palettes;
    return r;
  }

  // The vector value-initialises, so the arenas start as zeros.
  std::vector<uint8_t> region_ = std::vector<uint8_t>(kTextureArenaBytes);
};

}  // namespace

// The table shows which sizes load. Widths 8 and 1024 load, while 4, 12, 0 and 2048 give -100.
// Heights behave the same way with -101. A colour byte of 3 gives -102, while 0, 2 and 16 load.
// Some sizes pass these checks yet give -1 at 512x512 or 512x256 with format 0.
TEST_F(TextureTest, LoadCodes) {
  struct {
    uint16_t w, h;
    uint8_t format, colours;
    int code;
  } cases[] = {{8, 1024, 0, 16, 0},    {1024, 8, 0, 16, 0}, {4, 8, 0, 16, -100},  {12, 8, 0, 16, -100},
               {2048, 8, 0, 16, -100}, {0, 8, 0, 16, -100}, {8, 4, 0, 16, -101},  {8, 24, 0, 16, -101},
               {8, 2048, 0, 16, -101}, {8, 8, 0, 3, -102},  {8, 8, 0, 2, 0},      {8, 8, 0, 0, 0},
               {512, 512, 0, 0, -1},   {512, 512, 2, 4, 0}, {512, 256, 3, 16, 0}, {256, 256, 1, 32, 0},
               {256, 256, 0, 0, 0},    {512, 256, 0, 0, -1}};
  for (auto c : cases) {
    // Without the reset, one case's arena use could make a later case fail with -1.
    ResetTextureArenas();
    CTexture t;
    EXPECT_EQ(Load(t, Record(c.w, c.h, c.format, c.colours)), c.code)
        << c.w << "x" << c.h << " format " << int(c.format);
    // The loaded flag is set only when the code is 0.
    EXPECT_EQ(t.loaded, c.code == 0 ? 1 : 0);
  }
}

TEST_F(TextureTest, HeaderFields) {
  CTexture t;
  // The format byte 0x81 yields TEXFMT_A3I5 with kTextureKeyed set, and a colour byte of 0 gives a
  // 512-byte palette stride. The log2 fields hold 6 for width 64 and 4 for height 16, and palette
  // starts at palette 0.
  ASSERT_EQ(Load(t, Record(64, 16, 0x81, 0, 3)), 0);
  EXPECT_EQ(t.format, TEXFMT_A3I5);
  EXPECT_EQ(t.flags, kTextureKeyed);
  EXPECT_EQ(t.paletteStride, 512);
  EXPECT_EQ(t.paletteCount, 3);
  EXPECT_EQ(t.log2Width, 6);
  EXPECT_EQ(t.log2Height, 4);
  EXPECT_EQ(t.palette, t.paletteBlock);

  CTexture plain;
  // Here 0x40 gives format 0 with no flags, so that bit is ignored.
  ASSERT_EQ(Load(plain, Record(8, 8, 0x40, 2)), 0);
  EXPECT_EQ(plain.format, 0);
  EXPECT_EQ(plain.flags, 0);

  // A texture has a single frame: frame 0 is the texture itself and frame 1 is null.
  EXPECT_EQ(t.GetFrame(0), &t);
  EXPECT_EQ(t.GetFrame(1), nullptr);
  EXPECT_EQ(t.GetTexture(), &t);
}

// Each index is clamped to colours - 1 while any alpha bits are kept. For example, A3I5 0xFF with
// 8 colours keeps alpha 0xE0 and clamps index 31 to 7, giving 0xE7. A5I3 0xFF with 4 colours
// clamps index 7 to 3, giving 0xFB.
TEST_F(TextureTest, EveryFormatIsWidenedAndClampedToThePalette) {
  struct Case {
    uint8_t format, colours;
    std::vector<uint8_t> texels;    // as written (the writer packs them)
    std::vector<uint8_t> expected;  // first texels in memory
  } cases[] = {
      {TEXFMT_PAL4, 4, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {TEXFMT_PAL4, 2, {0, 1, 2, 3}, {0, 1, 1, 1}},
      {TEXFMT_PAL16, 16, {1, 2, 15, 0}, {1, 2, 15, 0}},
      {TEXFMT_PAL16, 8, {9, 7}, {7, 7}},
      {TEXFMT_A3I5, 32, {0xE5, 0x1F}, {0xE5, 0x1F}},
      {TEXFMT_A3I5, 8, {0xFF, 0x25}, {0xE7, 0x25}},
      {TEXFMT_A5I3, 8, {0xFF, 0x0B}, {0xFF, 0x0B}},
      {TEXFMT_A5I3, 4, {0xFF, 0x0B}, {0xFB, 0x0B}},
      {0, 0, {200, 255}, {200, 255}},
      {7, 16, {200, 15}, {15, 15}},
  };
  // Every case uses an 8x8 texture, so it has 64 texels.
  for (const Case& c : cases) {
    ResetTextureArenas();
    auto r = Record(8, 8, c.format, c.colours);
    r.texels = c.texels;
    CTexture t;
    ASSERT_EQ(Load(t, r), 0);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(t.texels[i], c.expected[i]) << "format " << int(c.format) << " texel " << i;
    }
    // The rest of the texture was written as zeros.
    for (size_t i = c.texels.size(); i < 64; ++i) ASSERT_EQ(t.texels[i], 0);
  }

  // A packed PAL4 byte 0xE4 widens to 0, 1, 2, 3.
  auto r = Record(8, 8, TEXFMT_PAL4, 4);
  std::vector<uint8_t> bytes = tools::WriteTextureRecord(r);
  // Four colours of 2 bytes each put the first texel byte at kTextureHeaderBytes + 8. Taking 0xE4
  // two bits at a time from the low end gives 0, 1, 2, 3.
  bytes[kTextureHeaderBytes + 8] = 0xE4;
  MemoryStream s{bytes};
  CTexture t;
  ASSERT_EQ(t.Load(&s), 0);
  EXPECT_EQ(std::vector<uint8_t>(t.texels, t.texels + 4), (std::vector<uint8_t>{0, 1, 2, 3}));
}

// Three palettes of 2 colours each use six entries. Selecting palette 2 moves palette to entries 4
// and 5, and selecting index 3 (not below the count) changes nothing.
TEST_F(TextureTest, PalettesAndSelection) {
  auto r = Record(8, 8, 0, 2, 3);
  r.palettes = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666};
  CTexture t;
  ASSERT_EQ(Load(t, r), 0);
  EXPECT_EQ(t.palette[1], 0x2222);
  t.SelectPalette(2);
  EXPECT_EQ(t.paletteIndex, 2);
  EXPECT_EQ(t.palette[0], 0x5555);
  t.SelectPalette(3);  // beyond the count: the palette stays
  EXPECT_EQ(t.paletteIndex, 2);
  EXPECT_EQ(t.palette[1], 0x6666);

  // A record without palettes still has a black one to draw with.
  ResetTextureArenas();
  // Filling the arenas with 0xAB means the zeros read back must have been written by the loader.
  std::fill(region_.begin(), region_.end(), 0xAB);
  CTexture none;
  ASSERT_EQ(Load(none, Record(8, 8, 0, 4, 0)), 0);
  EXPECT_EQ(none.paletteCount, 0);
  EXPECT_EQ(none.palette[0], 0);
  EXPECT_EQ(none.palette[3], 0);
}

// Loading a then b advances texels by 128 + 64 = 192 and palettes by 16 + 64 = 80. Destroying a
// texture rewinds both offsets to where that texture began.
TEST_F(TextureTest, ArenasBehaveAsStacks) {
  auto a = std::make_unique<CTexture>();
  auto b = std::make_unique<CTexture>();
  auto c = std::make_unique<CTexture>();
  ASSERT_EQ(Load(*a, Record(16, 8, 0, 4)), 0);     // 128 texel bytes, 16 palette bytes
  ASSERT_EQ(Load(*b, Record(8, 8, 3, 16, 2)), 0);  // 64 bytes, 64 palette bytes
  uint32_t texelsAfterB = g_textureArena.texelOffset, palettesAfterB = g_textureArena.paletteOffset;
  EXPECT_EQ(texelsAfterB, 192u);
  EXPECT_EQ(palettesAfterB, 80u);
  ASSERT_EQ(Load(*c, Record(8, 8, 0, 0)), 0);
  EXPECT_EQ(c->texels, region_.data() + 192);
  c.reset();
  EXPECT_EQ(g_textureArena.texelOffset, texelsAfterB);
  EXPECT_EQ(g_textureArena.paletteOffset, palettesAfterB);
  ASSERT_EQ(Load(*(c = std::make_unique<CTexture>()), Record(8, 8, 0, 0)), 0);
  a.reset();  // the first one releases everything after it too
  EXPECT_EQ(g_textureArena.texelOffset, 0u);
  EXPECT_EQ(g_textureArena.paletteOffset, 0u);
  b.reset();
  c.reset();
  EXPECT_EQ(g_textureArena.texelOffset, 0u);

  // A failed load is not loaded and gives nothing back.
  ASSERT_EQ(Load(*(a = std::make_unique<CTexture>()), Record(8, 8, 0, 4)), 0);
  // A failed load takes no memory, and destroying the failed texture rewinds nothing.
  uint32_t taken = g_textureArena.texelOffset;
  auto failed = std::make_unique<CTexture>();
  EXPECT_EQ(Load(*failed, Record(8, 8, 0, 3)), -102);
  failed.reset();
  EXPECT_EQ(g_textureArena.texelOffset, taken);
}

TEST_F(TextureTest, RejectedTexturesLeaveTheArenasUnchanged) {
  CTexture first;
  ASSERT_EQ(Load(first, Record(8, 8, 0, 4)), 0);
  uint32_t texels = g_textureArena.texelOffset, palettes = g_textureArena.paletteOffset;

  // Rejecting a texture as too large must not advance either offset.
  CTexture tooLarge;  // 512x512 at 8 bits: above the packed limit
  EXPECT_EQ(Load(tooLarge, Record(512, 512, 0, 0)), -1);
  EXPECT_EQ(g_textureArena.texelOffset, texels);
  EXPECT_EQ(g_textureArena.paletteOffset, palettes);

  // Fill the texel area until a 256x256 texture no longer fits.
  g_textureArena.texelOffset = kTexelArenaBytes - 65535;
  CTexture noRoom;
  EXPECT_EQ(Load(noRoom, Record(256, 256, 0, 0)), -1);
  EXPECT_EQ(g_textureArena.texelOffset, kTexelArenaBytes - 65535);
  EXPECT_EQ(g_textureArena.paletteOffset, palettes);
  g_textureArena.texelOffset = kTexelArenaBytes - 65536;
  EXPECT_EQ(Load(noRoom, Record(256, 256, 0, 0)), 0);
  EXPECT_EQ(g_textureArena.texelOffset, kTexelArenaBytes);

  // The palette area alike: 255 palettes of 256 colours do not fit 128,000 bytes.
  ResetTextureArenas();
  CTexture manyPalettes;
  // A colour byte of 0 means 256 colours, so 255 palettes take 255 × 512 = 130,560 bytes.
  EXPECT_EQ(Load(manyPalettes, Record(8, 8, 0, 0, 255)), -1);
  EXPECT_EQ(g_textureArena.texelOffset, 0u);
  EXPECT_EQ(g_textureArena.paletteOffset, 0u);

  // The default texture fails too when the arenas are full.
  g_textureArena.paletteOffset = kPaletteArenaBytes - 16;
  CTexture noDefault;
  EXPECT_EQ(noDefault.MakeDefault(), -1);
  EXPECT_EQ(noDefault.loaded, 0);
}

TEST_F(TextureTest, DefaultTextureAndShortRecords) {
  // The arenas are filled with 0xCD and rebound, so the zero texels and palette entries checked
  // below come from MakeDefault.
  std::fill(region_.begin(), region_.end(), 0xCD);
  BindTextureArenas(region_.data());
  CTexture d;
  ASSERT_EQ(d.MakeDefault(), 0);
  EXPECT_EQ(d.format, TEXFMT_PAL4);
  EXPECT_EQ(d.paletteCount, 4);
  EXPECT_EQ(d.paletteStride, 8);
  EXPECT_EQ(d.Width(), 8);
  EXPECT_EQ(d.Height(), 8);
  EXPECT_EQ(d.loaded, 1);
  EXPECT_EQ(g_textureArena.texelOffset, 128u);
  EXPECT_EQ(g_textureArena.paletteOffset, 32u);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(d.texels[i], 0);
  for (int i = 0; i < 16; ++i) ASSERT_EQ(d.paletteBlock[i], 0);

  // A record cut short still loads: the missing bytes read as zeros.
  auto r = Record(8, 8, 0, 4);
  r.palettes = {0x7FFF, 1, 2, 3};
  r.texels.assign(64, 3);
  std::vector<uint8_t> bytes = tools::WriteTextureRecord(r);
  // This keeps the header, 8 palette bytes and only 10 one-byte texels. Texel 9 therefore reads 3,
  // and texel 10 reads 0.
  bytes.resize(kTextureHeaderBytes + 8 + 10);
  MemoryStream s{bytes};
  CTexture t;
  ASSERT_EQ(t.Load(&s), 0);
  EXPECT_EQ(t.palette[0], 0x7FFF);
  EXPECT_EQ(t.texels[9], 3);
  EXPECT_EQ(t.texels[10], 0);
}

// A texture read the way the texture library reads it: one LZMA entry of a
// ".bar" archive, decoded through the data stream.
TEST_F(TextureTest, LoadsFromAnArchiveEntry) {
  // This is a keyed PAL16 texture with 2 palettes of 16 colours. Entry 3 of palette 1 is value
  // index 19, so it reads 19 × 1000 = 19000.
  auto r = Record(16, 8, 0x80 | TEXFMT_PAL16, 16, 2);
  for (int i = 0; i < 32; ++i) r.palettes.push_back(static_cast<uint16_t>(i * 1000));
  for (int i = 0; i < 128; ++i) r.texels.push_back(static_cast<uint8_t>(i % 16));
  TestDataFolder folder;
  // A throwaway first entry forces the stream to skip to entry 1.
  folder.Write("textures.bar",
               tools::BuildBarArchive({tools::EncodeLzmaEntry(tools::Bytes{9, 9}),
                                       tools::EncodeLzmaEntry(tools::WriteTextureRecord(r))}));
  CDataStream* stream = CDataStream::Open("textures.bar", 0);
  ASSERT_NE(stream, nullptr);
  BarIndex index;
  ASSERT_EQ(BarReadIndex(&index, stream, 0), 0);
  // Entry sizes come from the differences between consecutive index positions.
  stream->Skip(static_cast<int32_t>(index.positions[1] - index.positions[0]));
  ASSERT_EQ(
      stream->DecodeEntry(static_cast<int32_t>(index.positions[2] - index.positions[1]), 0, nullptr, true),
      0);
  CTexture t;
  EXPECT_EQ(t.Load(stream), 0);
  // EndEntry is called before Close, once the texture has read the decoded entry.
  stream->EndEntry();
  CDataStream::Close(&stream);
  EXPECT_EQ(t.flags, kTextureKeyed);
  EXPECT_EQ(t.format, TEXFMT_PAL16);
  EXPECT_EQ(t.paletteCount, 2);
  t.SelectPalette(1);
  EXPECT_EQ(t.palette[3], 19000);
  for (int i = 0; i < 128; ++i) ASSERT_EQ(t.texels[i], i % 16) << i;
}
