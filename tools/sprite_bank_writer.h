// Writes sprite banks (the decoded entries of "sprites.bar"), the bitmaps of
// "bbms.bar", both archives, and banks laid out as bitmap fonts.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

constexpr uint32_t kBankRecords4 = 0x2;        // module records carry a position
constexpr uint32_t kBankWidePositions = 0x20;  // positions are 16-bit
constexpr uint32_t kBankNoSheet = 1u << 24;    // clear: a sheet (positioned) bank

struct SpriteModule {
  uint16_t x = 0, y = 0;  // place in the sheet (positioned records only)
  uint8_t w = 0, h = 0;
  Bytes pixels;  // 8-bit palette indices written as the module's image; may be empty
};

struct SpriteFrameModule {
  uint16_t index = 0;  // module, or frame when flags bit 4 is set (0..1023)
  int16_t dx = 0, dy = 0;
  uint8_t flags = 0;  // bits 0-3 orientation, bit 4 nested frame
};

struct SpriteFrame {
  uint8_t count = 0;
  uint16_t first = 0;
  int8_t bx = 0, by = 0;
  uint8_t bw = 0, bh = 0;
};

struct SpriteAnimFrame {
  uint16_t frame = 0;  // 0..1023
  uint8_t duration = 1, dx = 0, dy = 0, flags = 0;
};

struct SpriteAnim {
  uint16_t count = 0, first = 0;
};

struct SpriteBank {
  uint32_t flags = kBankNoSheet;
  std::vector<SpriteModule> modules;
  std::vector<SpriteFrameModule> frameModules;
  std::vector<SpriteFrame> frames;
  std::vector<SpriteAnimFrame> animFrames;
  std::vector<SpriteAnim> anims;
  // 0x4444 (2-byte colours), 0x8888 (4-byte colours) or anything else (none
  // written). Each palette holds coloursPerPalette raw colour values.
  uint16_t paletteFormat = 0x8888;
  std::vector<std::vector<uint32_t>> palettes;
  int coloursPerPalette = 256;  // 256 is written as 0
  bool withImages = true;       // false for bitmap banks: sections up to the palettes
  uint16_t imageFormat = 0;
};

// The decoded bank entry.
Bytes BuildSpriteBankEntry(const SpriteBank& bank);

struct Bitmap {
  uint8_t bitsPerPixel = 32;
  uint16_t w = 0, h = 0;
  Bytes pixels;  // w x h x 4 bytes as stored (B, G, R, A; or B, G, R triples first for 24)
};

// The decoded "bbms.bar" entry.
Bytes BuildBitmapEntry(const Bitmap& bitmap);

// An archive of the decoded entries, each written as one LZMA entry.
Bytes BuildCompressedArchive(const std::vector<Bytes>& decodedEntries);

// A font: glyph g is module g (widths[g] x height, every pixel index 1 + g % 255,
// dx 0) and frame-module g of frame 0; palette 0 is TestPalette and palette 1
// the same with blue 0x40. A sheet font cuts its modules side by
// side from one sheet (SheetFontBitmap) instead of giving them images.
SpriteBank MakeFontBank(const std::vector<uint8_t>& widths, uint8_t height, bool sheet);
Bitmap SheetFontBitmap(const std::vector<uint8_t>& widths, uint8_t height);

// A 256-colour ARGB8888 palette of distinct opaque colours: colour i has red
// (i & 31) x 8, green (i >> 5) x 8 and blue 0x80.
std::vector<uint32_t> TestPalette();

}  // namespace tools
