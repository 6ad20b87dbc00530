/*
 * Serializes one texture record: width and height as 16-bit values, then the format, colour and
 * palette-count bytes, then 16-bit palette entries, then texels packed according to the low six
 * bits of the format byte.
 */
#include "tools/texture_writer.h"

#include "tools/bar_writer.h"

namespace tools {

std::vector<uint8_t> WriteTextureRecord(const TextureRecord& r) {
  std::vector<uint8_t> out;
  PutU16(out, r.width);
  PutU16(out, r.height);
  out.push_back(r.formatByte);
  out.push_back(r.coloursByte);
  out.push_back(r.paletteCount);
  size_t colours = r.coloursByte == 0 ? 256 : r.coloursByte;
  size_t paletteEntries = colours * r.paletteCount;
  // Writes the larger of the expected and the given entry counts, zero-filling any shortfall; 16
  // colours in one palette give 16 entries.
  for (size_t i = 0; i < paletteEntries || i < r.palettes.size(); ++i) {
    PutU16(out, i < r.palettes.size() ? r.palettes[i] : 0);
  }
  size_t count = size_t{r.width} * r.height;
  // Odd leftovers are padded with texel 0. Format 2 packs four 2-bit texels per byte and format 3
  // two 4-bit texels, so an 8 x 8 texture in format 3 takes 32 bytes.
  if (r.texels.size() > count) count = r.texels.size();
  auto texel = [&r](size_t i) -> uint8_t { return i < r.texels.size() ? r.texels[i] : 0; };
  int format = r.formatByte & 63;
  if (format == 2) {
    for (size_t i = 0; i < count; i += 4) {
      out.push_back(static_cast<uint8_t>((texel(i) & 3) | (texel(i + 1) & 3) << 2 | (texel(i + 2) & 3) << 4 |
                                         (texel(i + 3) & 3) << 6));
    }
  } else if (format == 3) {
    for (size_t i = 0; i < count; i += 2) {
      out.push_back(static_cast<uint8_t>((texel(i) & 15) | (texel(i + 1) & 15) << 4));
    }
  } else {
    for (size_t i = 0; i < count; ++i) out.push_back(texel(i));
  }
  return out;
}

}  // namespace tools
