// Texture records from arbitrary bytes: loads or fails, never touches memory
// outside the record, the arenas or the texture.
#include <cstdint>
#include <vector>

#include "render/texture.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/render/memory_stream.h"

KARVESSA_FUZZ_TARGET(texture_fuzz) {
  static std::vector<uint8_t> region(kTextureArenaBytes);
  BindTextureArenas(region.data());
  // Start part-way through the arenas so that running out of room is reached.
  if (size > 0) g_textureArena.texelOffset = (data[0] & 3) * 400000u;
  MemoryStream stream{std::vector<uint8_t>(data + (size > 0), data + size)};
  {
    CTexture texture;
    if (texture.Load(&stream) == 0) {
      uint32_t colours = texture.paletteStride / 2;
      size_t count = size_t{1} << (texture.log2Width + texture.log2Height);
      uint32_t sum = 0;
      for (size_t i = 0; i < count; ++i) {
        uint8_t texel = texture.texels[i];
        uint32_t index = texture.format == TEXFMT_A3I5   ? texel & 31
                         : texture.format == TEXFMT_A5I3 ? texel & 7
                                                         : texel;
        if (index >= colours) __builtin_trap();
        sum += texture.palette[index];
      }
      (void)sum;
    }
  }
  BindTextureArenas(nullptr);
  return 0;
}
