// Colours moved from the light into the textures: a face's hue texture and
// grey light, the figures' atlases, and the library entries they add.
#include "tools/colour_textures.h"

#include <gtest/gtest.h>

#include <array>

#include "tools/synthetic_level.h"

namespace {

using tools::Hue;

struct HueCase {
  uint32_t colour;  // 0xBBGGRR
  std::array<uint8_t, 3> hue;
  uint32_t light;
  uint16_t texture;
};

// Worked by hand: the brightest channel m is the light's grey; each channel
// c becomes (c x 31 + m / 2) / m; the id is 1000 + brightest x 1024 + the
// other two channels x 32 and x 1.
TEST(ColourTextures, AColourSplitsIntoAHueTextureAndAGreyLight) {
  const HueCase cases[] = {
      // The grass: red 80, green 160, blue 80: (2480 + 80) / 160 = 16.
      {0x50A050, {16, 31, 16}, 0xA0A0A0, 1000 + 1024 + 16 * 32 + 16},
      // The hero's tunic: red 192, green 48, blue 32: 1584 / 192 = 8,
      // 1088 / 192 = 5.
      {0x2030C0, {31, 8, 5}, 0xC0C0C0, 1000 + 8 * 32 + 5},
      // A blue: red 32, green 112, blue 160: 1072 / 160 = 6, 3552 / 160 = 22.
      {0xA07020, {6, 22, 31}, 0xA0A0A0, 1000 + 2 * 1024 + 6 * 32 + 22},
      // A grey keeps a white hue; black too, under a black light.
      {0x707070, {31, 31, 31}, 0x707070, 1000 + 31 * 32 + 31},
      {0x000000, {31, 31, 31}, 0x000000, 1000 + 31 * 32 + 31},
  };
  for (const HueCase& c : cases) {
    const Hue hue = tools::HueOf(c.colour);
    EXPECT_EQ(hue.rgb, c.hue) << std::hex << c.colour;
    EXPECT_EQ(tools::GreyLightOf(c.colour), c.light) << std::hex << c.colour;
    EXPECT_EQ(tools::HueTextureId(hue), c.texture) << std::hex << c.colour;
    EXPECT_EQ(tools::HueOfTexture(c.texture).rgb, c.hue) << c.texture;
  }
  // Every id lies in the level's own range of the library (1000 to 29999).
  EXPECT_EQ(tools::kLastHueTexture, 4071);
}

// The grey texture's entry i (i in every channel) tinted by the grass's hue:
// red and blue (i x 16 + 15) / 31, green i. Lit by the grass's grey light
// (level 640 of 1024) a channel x gives x x 640 / 1024, as the light of the
// grass's own colour gave the grey texel (levels 320, 640, 320): the same
// picture within one step, now in every build.
TEST(ColourTextures, TintedTexelUnderGreyLightGivesBackTheFacesColour) {
  const tools::TextureRecord grey = tools::SyntheticTexture();
  const tools::TextureRecord grass = tools::TintTexture(grey, tools::HueOf(0x50A050));
  ASSERT_EQ(grass.palettes.size(), 16u);
  EXPECT_EQ(grass.texels, grey.texels);
  struct Entry {
    int i, r, g, b;
  };
  for (const Entry& e : {Entry{15, 8, 15, 8}, Entry{8, 4, 8, 4}, Entry{1, 1, 1, 1}, Entry{0, 0, 0, 0}}) {
    const uint16_t p = grass.palettes[static_cast<size_t>(e.i)];
    EXPECT_EQ(p, 0x8000 | e.b << 10 | e.g << 5 | e.r) << e.i;
  }
  for (int i = 0; i < 16; ++i) {
    const uint16_t p = grass.palettes[static_cast<size_t>(i)];
    const int lit[3] = {(p & 31) * 640 / 1024, (p >> 5 & 31) * 640 / 1024, (p >> 10 & 31) * 640 / 1024};
    const int old[3] = {i * 320 / 1024, i * 640 / 1024, i * 320 / 1024};
    for (int c = 0; c < 3; ++c) EXPECT_LE(std::abs(lit[c] - old[c]), 1) << i << " " << c;
  }
}

tools::MorphModelSpec OneFace(uint16_t texture, uint32_t colour) {
  tools::MorphModelSpec spec;
  tools::MorphNodeSpec node;
  node.vertexCount = 3;
  node.flags = 3;
  tools::MorphPolygonSpec polygon;
  polygon.textureId = texture;
  for (uint32_t& c : polygon.colour) c = colour;
  node.polygons = {polygon, polygon};
  node.polygons[1].colour[2] = 0x285028;  // a darker corner of the same hue
  spec.nodes.push_back(node);
  return spec;
}

TEST(ColourTextures, FacesOfTheGreyTextureTakeTheirHueOnlyWhileAScopeIsOpen) {
  const tools::MorphModelSpec grass = OneFace(1, 0x50A050), other = OneFace(7, 0x50A050);
  EXPECT_EQ(tools::PaintMorphModel(grass).nodes[0].polygons[0].textureId, 1);
  {
    const tools::ColourTextureScope scope(1, {});
    const tools::MorphModelSpec painted = tools::PaintMorphModel(grass);
    for (const tools::MorphPolygonSpec& p : painted.nodes[0].polygons) EXPECT_EQ(p.textureId, 2552);
    EXPECT_EQ(painted.nodes[0].polygons[0].colour[0], 0xA0A0A0u);
    EXPECT_EQ(painted.nodes[0].polygons[1].colour[2], 0x505050u);
    // Another texture keeps its face and its light.
    const tools::MorphModelSpec kept = tools::PaintMorphModel(other);
    EXPECT_EQ(kept.nodes[0].polygons[0].textureId, 7);
    EXPECT_EQ(kept.nodes[0].polygons[0].colour[0], 0x50A050u);
    // The library gains the grass's texture, after the ids below it.
    std::vector<uint16_t> ids = {1, 5000};
    std::vector<tools::Bytes> textures = {{1}, {2}};
    tools::AddColourTextures(tools::SyntheticTexture(), ids, textures);
    ASSERT_EQ(ids, (std::vector<uint16_t>{1, 2552, 5000}));
    EXPECT_EQ(textures[1], tools::WriteTextureRecord(
                               tools::TintTexture(tools::SyntheticTexture(), tools::HueOf(0x50A050))));
  }
  std::vector<uint16_t> ids = {1};
  std::vector<tools::Bytes> textures = {{1}};
  tools::AddColourTextures(tools::SyntheticTexture(), ids, textures);
  EXPECT_EQ(ids.size(), 1u);
}

// Cells lie four across and four down; a face that showed the whole texture
// (0 to 1023) shows its cell (256 wide), a sixteenth of a texel (2) inside
// its edges: origin + 2 + place x 252 / 1024.
TEST(ColourTextures, FigureBoxesShowTheirHuesCellOfTheAtlas) {
  EXPECT_EQ(tools::AtlasCell(2, 0x2030C0), -1);  // no scope
  const tools::ColourTextureScope scope(1, {{10, 2, {}}});
  EXPECT_EQ(tools::AtlasCell(2, 0x2030C0), 0);
  EXPECT_EQ(tools::AtlasCell(2, 0x603818), 1);
  EXPECT_EQ(tools::AtlasCell(2, 0x101860), 0);  // a darker red of the tunic's hue
  EXPECT_EQ(tools::AtlasCell(3, 0x603818), 0);  // each texture its own cells
  EXPECT_EQ(tools::AtlasPlace(0, 5, false), 256 + 2);
  EXPECT_EQ(tools::AtlasPlace(1023, 5, false), 256 + 2 + 251);
  EXPECT_EQ(tools::AtlasPlace(1023, 5, true), 256 + 2 + 251);
  EXPECT_EQ(tools::AtlasPlace(0, 14, true), 768 + 2);
  EXPECT_EQ(tools::AtlasPlace(0, 14, false), 512 + 2);
  EXPECT_EQ(tools::AtlasPlace(512, 0, false), 2 + 126);

  // The figure's texture and the one an appearance puts in its place become
  // 32 x 32 atlases: cell 1 (texels 8 to 15 of rows 0 to 7) holds the grey
  // texture's pattern in palette entries 16 to 31, tinted by the legs' hue.
  const tools::Bytes grey = tools::WriteTextureRecord(tools::SyntheticTexture());
  std::vector<uint16_t> ids = {2, 10, 11};
  std::vector<tools::Bytes> textures = {grey, grey, grey};
  tools::AddColourTextures(tools::SyntheticTexture(), ids, textures);
  EXPECT_EQ(textures[2], grey);
  for (int t = 0; t < 2; ++t) {
    tools::TextureRecord atlas;
    ASSERT_TRUE(tools::ReadTextureRecord(textures[static_cast<size_t>(t)], &atlas));
    EXPECT_EQ(atlas.width, 32);
    EXPECT_EQ(atlas.height, 32);
    EXPECT_EQ(atlas.formatByte, 0);
    ASSERT_EQ(atlas.palettes.size(), 256u);
    ASSERT_EQ(atlas.texels.size(), 1024u);
    const tools::TextureRecord legs = tools::TintTexture(tools::SyntheticTexture(), tools::HueOf(0x603818));
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(atlas.palettes[16 + static_cast<size_t>(i)], legs.palettes[static_cast<size_t>(i)]);
    EXPECT_EQ(atlas.palettes[32], 0);  // no third hue
    const tools::TextureRecord base = tools::SyntheticTexture();
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(atlas.texels[static_cast<size_t>(y * 32 + 8 + x)],
                  16 + base.texels[static_cast<size_t>(y * 8 + x)]);
        EXPECT_EQ(atlas.texels[static_cast<size_t>((24 + y) * 32 + 24 + x)],
                  240 + base.texels[static_cast<size_t>(y * 8 + x)]);
      }
    }
  }
}

// A texture put in place of a figure's may show some of its boxes in other
// hues: the figure's cells, each box's colour named in its recolours shown
// in the hue of the other colour (the tunic's kept, the legs' now teal).
TEST(ColourTextures, AnAliasShowsTheColoursItNamesInOtherHues) {
  const tools::ColourTextureScope scope(1, {{10, 2, {{0x603818, 0x907020}}}});
  EXPECT_EQ(tools::AtlasCell(2, 0x2030C0), 0);
  EXPECT_EQ(tools::AtlasCell(2, 0x603818), 1);
  const tools::Bytes grey = tools::WriteTextureRecord(tools::SyntheticTexture());
  std::vector<uint16_t> ids = {2, 10};
  std::vector<tools::Bytes> textures = {grey, grey};
  tools::AddColourTextures(tools::SyntheticTexture(), ids, textures);
  const struct {
    size_t texture;
    uint32_t first, second;  // the hues of cells 0 and 1
  } cases[] = {{0, 0x2030C0, 0x603818}, {1, 0x2030C0, 0x907020}};
  for (const auto& c : cases) {
    tools::TextureRecord atlas;
    ASSERT_TRUE(tools::ReadTextureRecord(textures[c.texture], &atlas));
    ASSERT_EQ(atlas.palettes.size(), 256u);
    const tools::TextureRecord first = tools::TintTexture(tools::SyntheticTexture(), tools::HueOf(c.first)),
                               second = tools::TintTexture(tools::SyntheticTexture(), tools::HueOf(c.second));
    for (size_t i = 0; i < 16; ++i) {
      EXPECT_EQ(atlas.palettes[i], first.palettes[i]) << c.texture;
      EXPECT_EQ(atlas.palettes[16 + i], second.palettes[i]) << c.texture;
    }
  }
}

TEST(ColourTextures, ATextureRecordReadsBackAsWritten) {
  // 16 x 8 texels of four colours, two palettes.
  tools::TextureRecord r{.width = 16,
                         .height = 8,
                         .formatByte = 2,
                         .coloursByte = 4,
                         .paletteCount = 2,
                         .palettes = {1, 2, 3, 4, 5, 6, 7, 8}};
  for (int i = 0; i < 128; ++i) r.texels.push_back(static_cast<uint8_t>(i % 4));
  tools::TextureRecord back;
  const tools::Bytes bytes = tools::WriteTextureRecord(r);
  ASSERT_TRUE(tools::ReadTextureRecord(bytes, &back));
  EXPECT_EQ(back.width, 16);
  EXPECT_EQ(back.palettes, r.palettes);
  EXPECT_EQ(back.texels, r.texels);
  // A record cut short of its texels is refused.
  EXPECT_FALSE(tools::ReadTextureRecord(tools::Bytes(bytes.begin(), bytes.end() - 1), &back));
  EXPECT_FALSE(tools::ReadTextureRecord(tools::Bytes(bytes.begin(), bytes.begin() + 6), &back));
}

}  // namespace
