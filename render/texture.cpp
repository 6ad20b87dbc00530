#include "render/texture.h"

#include <cstring>

#include "render/pixel_format.h"

namespace {

// The texture arena of the game's resource arena: texel area, then palettes.
uint8_t g_textureMemory[kTextureArenaBytes];

}  // namespace

TextureArena g_textureArena{g_textureMemory, g_textureMemory + kTexelArenaBytes, 0, 0};

void BindTextureArenas(uint8_t* region) {
  if (!region) region = g_textureMemory;
  g_textureArena.texels = region;
  g_textureArena.palettes = region + kTexelArenaBytes;
  ResetTextureArenas();
}

void ResetTextureArenas() {
  g_textureArena.texelOffset = 0;
  g_textureArena.paletteOffset = 0;
}

namespace {

uint8_t* BumpAlloc(uint8_t* area, uint32_t& offset, uint32_t size, uint32_t bytes) {
  if (!area || bytes > size - offset) return nullptr;
  uint8_t* p = area + offset;
  offset += bytes;
  return p;
}

bool Fits(uint8_t* area, uint32_t offset, uint32_t size, uint32_t bytes) {
  return area && bytes <= size - offset;
}

// log2 of a power of two from 8 to 1024, or -1.
int SideLog2(uint32_t side) {
  if (side < 8 || side > 1024 || (side & (side - 1)) != 0) return -1;
  int n = 0;
  while ((side >> n) != 1) ++n;
  return n;
}

// Offset of p from an area's start, or a value no offset reaches when p lies
// before it.
uint32_t OffsetIn(const void* p, const uint8_t* area) {
  auto a = reinterpret_cast<uintptr_t>(area), q = reinterpret_cast<uintptr_t>(p);
  return q >= a && q - a <= 0xFFFFFFFFu ? static_cast<uint32_t>(q - a) : 0xFFFFFFFFu;
}

}  // namespace

uint8_t* TexelArenaAlloc(uint32_t bytes) {
  return BumpAlloc(g_textureArena.texels, g_textureArena.texelOffset, kTexelArenaBytes, bytes);
}

uint8_t* PaletteArenaAlloc(uint32_t bytes) {
  return BumpAlloc(g_textureArena.palettes, g_textureArena.paletteOffset, kPaletteArenaBytes, bytes);
}

CTexture::~CTexture() {
  Release();
}

void CTexture::Release() {
  if (loaded == 1) {
    uint32_t t = OffsetIn(texels, g_textureArena.texels);
    if (t < g_textureArena.texelOffset) g_textureArena.texelOffset = t;
    uint32_t p = OffsetIn(paletteBlock, g_textureArena.palettes);
    if (p < g_textureArena.paletteOffset) g_textureArena.paletteOffset = p;
  }
  log2Width = log2Height = 0;
  texels = nullptr;
  palette = paletteBlock = nullptr;
  flags = 0;
  paletteCount = 0;
  paletteStride = 0;
  paletteIndex = 0;
  loaded = 0;
  format = 0;
}

int CTexture::LoadFrom(TextureSource& source) {
  // A texture loads once; the fields start clear.
  log2Width = log2Height = 0;
  texels = nullptr;
  palette = paletteBlock = nullptr;
  flags = paletteCount = paletteStride = paletteIndex = 0;
  loaded = format = 0;

  uint8_t header[kTextureHeaderBytes];
  source.ReadBytes(header, sizeof header);
  uint32_t width = header[0] | (header[1] << 8);
  uint32_t height = header[2] | (header[3] << 8);
  int lw = SideLog2(width);
  if (lw < 0) return kTextureBadWidth;
  int lh = SideLog2(height);
  if (lh < 0) return kTextureBadHeight;
  flags = (header[4] & 0x80) ? kTextureKeyed : 0;
  format = header[4] & 63;
  uint32_t colours = header[5] == 0 ? 256 : header[5];
  if (colours & 1) return kTextureOddColours;
  paletteStride = static_cast<uint16_t>(colours * 2);
  paletteCount = header[6];
  paletteIndex = 0;
  log2Width = static_cast<uint8_t>(lw);
  log2Height = static_cast<uint8_t>(lh);

  uint32_t count = width * height;
  uint32_t packed = format == TEXFMT_PAL4 ? count / 4 : format == TEXFMT_PAL16 ? count / 2 : count;
  // Rejected records take no arena space: the size limit is checked first,
  // and a texture that does not fit the arenas fails whole.
  if (packed > kMaxPackedTexels) return kTextureTooLarge;
  uint32_t texelBytes = (count + 3) & ~3u;
  uint32_t paletteBytes = paletteStride * paletteCount;
  // A record without palettes still gets one (black), so that no drawn texel
  // reads beyond its palette block.
  uint32_t blockBytes = ((paletteCount ? paletteBytes : paletteStride) + 15) & ~15u;
  if (!Fits(g_textureArena.texels, g_textureArena.texelOffset, kTexelArenaBytes, texelBytes) ||
      !Fits(g_textureArena.palettes, g_textureArena.paletteOffset, kPaletteArenaBytes, blockBytes)) {
    return kTextureTooLarge;
  }
  texels = TexelArenaAlloc(texelBytes);
  paletteBlock = palette = reinterpret_cast<uint16_t*>(PaletteArenaAlloc(blockBytes));

  std::memset(paletteBlock, 0, blockBytes);
  source.ReadBytes(paletteBlock, paletteBytes);
  // The 5-6-5 frame takes its palettes converted once, here.
  if (pixel::Current() == pixel::k565) {
    for (uint32_t i = 0; i < paletteBytes / 2; ++i) paletteBlock[i] = pixel::Rgb555To565(paletteBlock[i]);
  }

  // The packed texels are read into the end of the texel block and widened
  // forward in place: a write never passes the next packed byte to read.
  uint8_t* packedAt = texels + (count - packed);
  source.ReadBytes(packedAt, packed);
  const uint8_t last = static_cast<uint8_t>(colours - 1);
  auto clamp = [last](uint32_t index) { return static_cast<uint8_t>(index > last ? last : index); };
  if (format == TEXFMT_PAL4) {
    for (uint32_t i = 0; i < packed; ++i) {
      uint8_t b = packedAt[i];
      for (int k = 0; k < 4; ++k) texels[4 * i + k] = clamp((b >> (2 * k)) & 3);
    }
  } else if (format == TEXFMT_PAL16) {
    for (uint32_t i = 0; i < packed; ++i) {
      uint8_t b = packedAt[i];
      texels[2 * i] = clamp(b & 15);
      texels[2 * i + 1] = clamp(b >> 4);
    }
  } else if (format == TEXFMT_A3I5) {
    for (uint32_t i = 0; i < count; ++i) texels[i] = (texels[i] & 0xE0) | clamp(texels[i] & 31);
  } else if (format == TEXFMT_A5I3) {
    for (uint32_t i = 0; i < count; ++i) texels[i] = (texels[i] & 0xF8) | clamp(texels[i] & 7);
  } else {
    for (uint32_t i = 0; i < count; ++i) texels[i] = clamp(texels[i]);
  }
  loaded = 1;
  return 0;
}

int CTexture::MakeDefault() {
  // Takes 128 texel and 32 palette bytes; -1 when the arenas cannot give them.
  if (!Fits(g_textureArena.texels, g_textureArena.texelOffset, kTexelArenaBytes, 128) ||
      !Fits(g_textureArena.palettes, g_textureArena.paletteOffset, kPaletteArenaBytes, 32)) {
    return -1;
  }
  format = TEXFMT_PAL4;
  paletteCount = 4;
  paletteStride = 8;
  log2Width = log2Height = 3;
  flags = 0;
  paletteIndex = 0;
  texels = TexelArenaAlloc(128);
  paletteBlock = palette = reinterpret_cast<uint16_t*>(PaletteArenaAlloc(32));
  std::memset(texels, 0, 128);
  std::memset(paletteBlock, 0, 32);  // all four palettes black
  loaded = 1;
  return 0;
}

void CTexture::SelectPalette(uint32_t index) {
  if (index < paletteCount) {
    paletteIndex = static_cast<uint16_t>(index);
    palette = paletteBlock + index * (paletteStride / 2);
  }
}
