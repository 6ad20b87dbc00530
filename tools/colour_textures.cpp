/*
 * Turns 0xBBGGRR colours into 5-bit hues and brightnesses, maps hues to texture ids and back,
 * tints 15-bit palettes and lays an 8 x 8 texture out as a 4 x 4 atlas. One process-wide
 * ScopeState links the rest: the constructor resets and opens it, PaintMorphModel records hue
 * textures, AtlasCell hands out cells per texture, and AddColourTextures turns both into library
 * entries. That call must come before the scope's destructor wipes the state.
 */
#include "tools/colour_textures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace tools {

namespace {

constexpr int kAtlasSide = 4;  // cells across and down
constexpr int kAtlasCells = kAtlasSide * kAtlasSide;
constexpr int kCellPlaces = 1024 / kAtlasSide;  // a cell's width in texture coordinates
// A sixteenth of a texel of an atlas 32 texels wide: a face shows its cell's
// pattern nearly texel for texel as it showed the whole texture, and a
// coordinate that the triangle set-up rounds a little past its corner's still
// falls in the cell.
constexpr int kCellInset = 2;

// The set keeps hue ids unique and ascending; each cells list keeps hues in first-seen order, a
// hue's position being its cell.
struct ScopeState {
  bool open = false;
  uint16_t grey = 0;
  std::vector<AtlasAlias> aliases;
  std::set<uint16_t> hueTextures;
  std::map<uint16_t, std::vector<Hue>> cells;
};

ScopeState& State() {
  static ScopeState state;
  return state;
}

uint32_t Channel(uint32_t colour, int c) {
  return colour >> (8 * c) & 0xFF;
}

uint16_t Tint(uint16_t entry, const Hue& hue) {
  uint16_t out = entry & 0x8000;
  for (int c = 0; c < 3; ++c) {
    // Channel c (bits 5c to 5c + 4) times hue channel c over 31, rounded: 20 under hue 16 gives
    // (320 + 15) / 31 = 10.
    const uint32_t v = entry >> (5 * c) & 31;
    out = static_cast<uint16_t>(out | ((v * hue.rgb[static_cast<size_t>(c)] + 15) / 31) << (5 * c));
  }
  return out;
}

bool SameHue(const Hue& a, const Hue& b) {
  return a.rgb == b.rgb;
}

}  // namespace

uint32_t BrightnessOf(uint32_t colour) {
  return std::max({Channel(colour, 0), Channel(colour, 1), Channel(colour, 2)});
}

uint32_t GreyLightOf(uint32_t colour) {
  const uint32_t g = BrightnessOf(colour);
  return g | g << 8 | g << 16;
}

Hue HueOf(uint32_t colour) {
  Hue hue;
  const uint32_t m = BrightnessOf(colour);
  if (m == 0) return hue;
  for (int c = 0; c < 3; ++c)
    hue.rgb[static_cast<size_t>(c)] = static_cast<uint8_t>((Channel(colour, c) * 31 + m / 2) / m);
  return hue;
}

uint16_t HueTextureId(const Hue& hue) {
  int brightest = 0;
  while (brightest < 2 && hue.rgb[static_cast<size_t>(brightest)] != 31) ++brightest;
  int others[2], n = 0;
  for (int c = 0; c < 3; ++c) {
    if (c != brightest) others[n++] = hue.rgb[static_cast<size_t>(c)] & 31;
  }
  return static_cast<uint16_t>(kFirstHueTexture + brightest * 1024 + others[0] * 32 + others[1]);
}

Hue HueOfTexture(uint16_t id) {
  Hue hue;
  if (id < kFirstHueTexture || id > kLastHueTexture) return hue;
  // 1520 gives k = 520, brightest 0 and others 16 and 8.
  const int k = id - kFirstHueTexture, brightest = k / 1024;
  const uint8_t others[2] = {static_cast<uint8_t>(k / 32 % 32), static_cast<uint8_t>(k % 32)};
  int n = 0;
  for (int c = 0; c < 3; ++c) hue.rgb[static_cast<size_t>(c)] = c == brightest ? 31 : others[n++];
  return hue;
}

TextureRecord TintTexture(const TextureRecord& base, const Hue& hue) {
  TextureRecord out = base;
  for (uint16_t& entry : out.palettes) entry = Tint(entry, hue);
  return out;
}

TextureRecord HueAtlas(const TextureRecord& base, const std::vector<Hue>& hues) {
  TextureRecord atlas;
  atlas.width = static_cast<uint16_t>(base.width * kAtlasSide);
  atlas.height = static_cast<uint16_t>(base.height * kAtlasSide);
  atlas.formatByte = 0;   // 8-bit texels
  atlas.coloursByte = 0;  // 256 colours
  atlas.paletteCount = 1;
  atlas.palettes.assign(256, 0);
  for (size_t k = 0; k < hues.size() && k < kAtlasCells; ++k) {
    for (size_t i = 0; i < 16 && i < base.palettes.size(); ++i)
      atlas.palettes[16 * k + i] = Tint(base.palettes[i], hues[k]);
  }
  for (int y = 0; y < atlas.height; ++y) {
    for (int x = 0; x < atlas.width; ++x) {
      // In an 8 x 8 base, atlas texel (19, 10) is cell 1 x 4 + 2 = 6 and base texel 19; adding 96
      // selects cell 6's palette block.
      const int cell = (y / base.height) * kAtlasSide + x / base.width;
      const size_t at =
          static_cast<size_t>(y % base.height) * base.width + static_cast<size_t>(x % base.width);
      const uint8_t texel = at < base.texels.size() ? base.texels[at] & 15 : 0;
      atlas.texels.push_back(static_cast<uint8_t>(16 * cell + texel));
    }
  }
  return atlas;
}

bool ReadTextureRecord(const Bytes& bytes, TextureRecord* out) {
  if (bytes.size() < 7) return false;
  const auto u16 = [&bytes](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  TextureRecord r;
  r.width = u16(0);
  r.height = u16(2);
  r.formatByte = bytes[4];
  r.coloursByte = bytes[5];
  r.paletteCount = bytes[6];
  // coloursByte 0 stands for 256; palette entries follow the 7-byte header as little-endian u16.
  const size_t entries = size_t{r.coloursByte == 0 ? 256u : r.coloursByte} * r.paletteCount;
  size_t at = 7;
  if (bytes.size() < at + 2 * entries) return false;
  for (size_t i = 0; i < entries; ++i, at += 2) r.palettes.push_back(u16(at));
  const size_t count = size_t{r.width} * r.height;
  const int format = r.formatByte & 63;
  // Format 2 packs four 2-bit texels a byte, 3 two 4-bit ones, lowest bits first: 0xA5 in format 3
  // gives 5, then 10.
  const size_t perByte = format == 2 ? 4 : format == 3 ? 2 : 1;
  if (bytes.size() < at + (count + perByte - 1) / perByte) return false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t b = bytes[at + i / perByte];
    const size_t shift = (i % perByte) * (8 / perByte);
    r.texels.push_back(perByte == 1 ? b : static_cast<uint8_t>(b >> shift & ((1 << (8 / perByte)) - 1)));
  }
  *out = std::move(r);
  return true;
}

uint16_t AtlasPlace(uint16_t place, int cell, bool vertical) {
  const int origin = (vertical ? cell / kAtlasSide : cell % kAtlasSide) * kCellPlaces;
  const int within = place > 1023 ? 1023 : place;
  // Place 512 in cell 6 gives 512 + 2 + 126 = 640 across and 256 + 2 + 126 = 384 down; 1023 ends
  // 253 into the cell.
  return static_cast<uint16_t>(origin + kCellInset + within * (kCellPlaces - 2 * kCellInset) / 1024);
}

ColourTextureScope::ColourTextureScope(uint16_t greyTexture, std::vector<AtlasAlias> aliases) {
  ScopeState& s = State();
  // Nothing gathered under an earlier scope carries over.
  s = ScopeState{};
  s.open = true;
  s.grey = greyTexture;
  s.aliases = std::move(aliases);
}

ColourTextureScope::~ColourTextureScope() {
  State() = ScopeState{};
}

MorphModelSpec PaintMorphModel(const MorphModelSpec& spec) {
  ScopeState& s = State();
  if (!s.open) return spec;
  MorphModelSpec out = spec;
  for (MorphNodeSpec& node : out.nodes) {
    // In nodes with bit 1 the corner colours are light and give the hue; otherwise the face counts
    // as white.
    if ((node.flags & 1) == 0) continue;
    const bool coloured = (node.flags & 2) != 0;
    for (MorphPolygonSpec& polygon : node.polygons) {
      if (polygon.textureId != s.grey) continue;
      uint32_t brightest = coloured ? polygon.colour[0] : 0xFFFFFF;
      for (uint32_t c : polygon.colour) {
        // Strict comparison: among equally bright corners the first wins.
        if (coloured && BrightnessOf(c) > BrightnessOf(brightest)) brightest = c;
      }
      polygon.textureId = HueTextureId(HueOf(brightest));
      s.hueTextures.insert(polygon.textureId);
      if (coloured) {
        for (uint32_t& c : polygon.colour) c = GreyLightOf(c);
      }
    }
  }
  return out;
}

int AtlasCell(uint16_t texture, uint32_t colour) {
  ScopeState& s = State();
  if (!s.open) return -1;
  const Hue hue = HueOf(colour);
  // The same hue returns its earlier cell, so 0x204080 and 0x102040 share one.
  std::vector<Hue>& hues = s.cells[texture];
  for (size_t k = 0; k < hues.size(); ++k) {
    if (SameHue(hues[k], hue)) return static_cast<int>(k);
  }
  if (hues.size() >= kAtlasCells) {
    std::fprintf(stderr, "texture %u: more than %d hues for one atlas\n", texture, kAtlasCells);
    std::abort();
  }
  hues.push_back(hue);
  return static_cast<int>(hues.size() - 1);
}

void AddColourTextures(const TextureRecord& grey, std::vector<uint16_t>& ids, std::vector<Bytes>& textures) {
  const ScopeState& s = State();
  if (!s.open) return;
  for (uint16_t id : s.hueTextures) {
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id) continue;
    // The entry goes in first: ids.insert invalidates at, which gives the shared position.
    textures.insert(textures.begin() + (at - ids.begin()),
                    WriteTextureRecord(TintTexture(grey, HueOfTexture(id))));
    ids.insert(at, id);
  }
  std::vector<AtlasAlias> atlases;  // each texture, the atlas whose hues it takes
  // Aliases read their source's hues from cells, not from its entry, so a source already turned
  // into an atlas still serves.
  for (const auto& [id, hues] : s.cells) atlases.push_back({id, id, {}});
  atlases.insert(atlases.end(), s.aliases.begin(), s.aliases.end());
  for (const auto& [id, source, recolours] : atlases) {
    const auto hues = s.cells.find(source);
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (hues == s.cells.end() || at == ids.end() || *at != id) continue;
    Bytes& entry = textures[static_cast<size_t>(at - ids.begin())];
    TextureRecord base;
    // Only a plain 8 x 8 texture of at most 16 colours makes a drawable
    // atlas (32 x 32); the boxes already point into its cells.
    if (!ReadTextureRecord(entry, &base) || base.width != 8 || base.height != 8 ||
        (base.formatByte & 0x80) != 0 || base.coloursByte == 0 || base.coloursByte > 16) {
      std::fprintf(stderr, "texture %u: no 8 x 8 texture of 16 colours to make an atlas of\n", id);
      std::abort();
    }
    std::vector<Hue> shown = hues->second;
    // Pairs apply in order over a copy, so a later pair can recolour an earlier pair's result.
    for (const auto& [from, to] : recolours) {
      for (Hue& hue : shown) {
        if (SameHue(hue, HueOf(from))) hue = HueOf(to);
      }
    }
    entry = WriteTextureRecord(HueAtlas(base, shown));
  }
}

}  // namespace tools
