/*
 * Serializes a sprite bank in fixed order: modules, frame modules, frame headers, frame boxes,
 * animation frames, animations, palettes, and optionally module images. It also serializes bitmaps
 * and LZMA-encodes each decoded entry into a .bar archive. The test helpers build a palette, font
 * banks and a sheet bitmap. MakeFontBank and SheetFontBitmap lay glyphs side by side in the same
 * order, so each module's x matches its columns in the sheet.
 */
#include "tools/sprite_bank_writer.h"

#include <algorithm>
#include <stdexcept>

#include "tools/lzma_entry_writer.h"

namespace tools {

Bytes BuildSpriteBankEntry(const SpriteBank& bank) {
  Bytes out;
  PutU16(out, 1);  // version
  PutU32(out, bank.flags);
  // Either flag alone gives 4 (8-bit x and y), both give 6 (16-bit x and y), and neither gives 2
  // (w and h only).
  const int recordSize = ((bank.flags & kBankRecords4) ? 4 : 2) + ((bank.flags & kBankWidePositions) ? 2 : 0);
  PutU16(out, static_cast<uint32_t>(bank.modules.size()));
  for (const SpriteModule& m : bank.modules) {
    if (recordSize == 6) {
      PutU16(out, m.x);
      PutU16(out, m.y);
    } else if (recordSize == 4) {
      PutU8(out, m.x);
      PutU8(out, m.y);
    }
    PutU8(out, m.w);
    PutU8(out, m.h);
  }
  if (bank.modules.empty()) {
    // The module section ends at its count.
  }
  PutU16(out, static_cast<uint32_t>(bank.frameModules.size()));
  for (const SpriteFrameModule& fm : bank.frameModules) {
    PutU8(out, fm.index & 0xFF);
    PutU16(out, static_cast<uint16_t>(fm.dx));
    PutU16(out, static_cast<uint16_t>(fm.dy));
    // Packs the low six flag bits with index bits 8-9 in the top two bits; index 0x2A5 writes 0xA5
    // first and flags | 0x80 here.
    PutU8(out, (fm.flags & 0x3F) | ((fm.index >> 8) & 3) << 6);
  }
  PutU16(out, static_cast<uint32_t>(bank.frames.size()));
  for (const SpriteFrame& f : bank.frames) {
    PutU8(out, f.count);
    PutU8(out, 0);
    PutU16(out, f.first);
  }
  // Boxes come in a second pass, after every header, forming a parallel table of the same length.
  for (const SpriteFrame& f : bank.frames) {
    PutU8(out, static_cast<uint8_t>(f.bx));
    PutU8(out, static_cast<uint8_t>(f.by));
    PutU8(out, f.bw);
    PutU8(out, f.bh);
  }
  PutU16(out, static_cast<uint32_t>(bank.animFrames.size()));
  for (const SpriteAnimFrame& a : bank.animFrames) {
    PutU8(out, a.frame & 0xFF);
    PutU8(out, a.duration);
    PutU8(out, a.dx);
    PutU8(out, a.dy);
    // Keeps four flag bits; bits 4-5 stay zero and frame bits 8-9 go to bits 6-7.
    PutU8(out, (a.flags & 15) | ((a.frame >> 8) & 3) << 6);
  }
  PutU16(out, static_cast<uint32_t>(bank.anims.size()));
  for (const SpriteAnim& a : bank.anims) {
    PutU16(out, a.count);
    PutU16(out, a.first);
  }
  PutU16(out, bank.paletteFormat);
  PutU8(out, static_cast<uint32_t>(bank.palettes.size()));
  // One byte each, so 256 colours are stored as 0.
  PutU8(out, bank.coloursPerPalette & 0xFF);
  const int colourBytes = bank.paletteFormat == 0x4444 ? 2 : bank.paletteFormat == 0x8888 ? 4 : 0;
  for (const std::vector<uint32_t>& palette : bank.palettes) {
    for (int i = 0; i < bank.coloursPerPalette && colourBytes != 0; ++i) {
      // Short palettes are padded with colour 0; extra colours are dropped.
      const uint32_t c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
      if (colourBytes == 2)
        PutU16(out, c);
      else
        PutU32(out, c);
    }
  }
  // Banks without images end after the palettes; otherwise each module's pixels follow with a
  // 16-bit length, in module order.
  if (!bank.withImages) return out;
  PutU16(out, bank.imageFormat);
  for (const SpriteModule& m : bank.modules) {
    PutU16(out, static_cast<uint32_t>(m.pixels.size()));
    PutBytes(out, m.pixels);
  }
  return out;
}

Bytes BuildBitmapEntry(const Bitmap& bitmap) {
  Bytes out = {'B', 'M', 'P'};
  PutU8(out, bitmap.bitsPerPixel);
  PutU8(out, 0);
  PutU16(out, bitmap.w);
  PutU16(out, bitmap.h);
  PutBytes(out, bitmap.pixels);
  return out;
}

Bytes BuildCompressedArchive(const std::vector<Bytes>& decodedEntries) {
  std::vector<Bytes> entries;
  entries.reserve(decodedEntries.size());
  for (const Bytes& entry : decodedEntries) entries.push_back(EncodeLzmaEntry(entry));
  return BuildBarArchive(entries);
}

std::vector<uint32_t> TestPalette() {
  std::vector<uint32_t> colours(256);
  // Colour 37 (red 5, green 1) gives 0xFF280880.
  for (uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000080u | (i & 31) << 19 | (i >> 5) << 11;
  return colours;
}

SpriteBank MakeFontBank(const std::vector<uint8_t>& widths, uint8_t height, bool sheet) {
  SpriteBank bank;
  bank.flags = sheet ? kBankRecords4 | kBankWidePositions : kBankNoSheet;
  bank.palettes = {TestPalette(), TestPalette()};
  // Blue 0x80 XOR 0xC0 leaves 0x40.
  for (uint32_t& colour : bank.palettes[1]) colour ^= 0xC0;  // blue 0x40 in the second palette
  uint16_t x = 0;
  for (size_t g = 0; g < widths.size(); ++g) {
    SpriteModule m;
    m.x = x;
    m.w = widths[g];
    m.h = height;
    // Index 1 + g % 255 is never 0; glyph 255 wraps back to 1.
    if (!sheet) m.pixels.assign(size_t{m.w} * m.h, static_cast<uint8_t>(1 + g % 255));
    x = static_cast<uint16_t>(x + widths[g]);
    bank.modules.push_back(m);
    bank.frameModules.push_back({static_cast<uint16_t>(g), 0, 0, 0});
  }
  // One frame uses frame modules from 0, with its count capped at 255.
  bank.frames.push_back({static_cast<uint8_t>(std::min<size_t>(widths.size(), 255)), 0, 0, 0, 0, 0});
  bank.withImages = !sheet;
  return bank;
}

Bitmap SheetFontBitmap(const std::vector<uint8_t>& widths, uint8_t height) {
  Bitmap bitmap;
  uint32_t total = 0;
  for (uint8_t w : widths) total += w;
  // The width must fit 16 bits; an empty font still gets a one-pixel-wide sheet.
  if (total > 0xFFFF) throw std::runtime_error("sheet too wide");
  bitmap.w = static_cast<uint16_t>(std::max<uint32_t>(total, 1));
  bitmap.h = height;
  bitmap.pixels.resize(size_t{bitmap.w} * height * 4);
  uint32_t x0 = 0;
  for (size_t g = 0; g < widths.size(); ++g) {
    for (uint32_t y = 0; y < height; ++y)
      for (uint32_t x = x0; x < x0 + widths[g]; ++x) {
        uint8_t* p = &bitmap.pixels[(size_t{y} * bitmap.w + x) * 4];
        // Blue holds the glyph number (low 8 bits), so each glyph's columns can be told apart.
        p[0] = static_cast<uint8_t>(g);  // B
        p[1] = 0x80;                     // G
        p[2] = 0x40;                     // R
        p[3] = 255;                      // A
      }
    x0 += widths[g];
  }
  return bitmap;
}

}  // namespace tools
