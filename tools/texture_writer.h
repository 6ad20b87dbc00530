// Writes texture records as they stand in the entries of "textureslib.bar":
// u16 width, u16 height, u8 format byte, u8 colours per palette (0 = 256),
// u8 palette count, the palettes (u16 colours), then the packed texels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tools {

struct TextureRecord {
  uint16_t width = 8;
  uint16_t height = 8;
  uint8_t formatByte = 0;   // bit 7: colour 0 transparent; bits 0-5: texel format
  uint8_t coloursByte = 0;  // colours per palette, 0 for 256
  uint8_t paletteCount = 1;
  std::vector<uint16_t> palettes;  // paletteCount x colours entries
  // One value a texel, rows from the top; packed by the format on writing
  // (format 2: four texels a byte, format 3: two texels a byte).
  std::vector<uint8_t> texels;
};

// The record's bytes. Palettes and texels shorter than the header says are
// padded with zeros (longer ones are written as they are).
std::vector<uint8_t> WriteTextureRecord(const TextureRecord& record);

}  // namespace tools
