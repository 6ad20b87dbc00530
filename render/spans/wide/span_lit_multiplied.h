// Lit textured spans of the second build: each channel of the texel's
// 15-bit colour is scaled by its own light intensity, the channel's light
// word >> 14 (0 to 1023 for light 0 to 255.99): (channel x L) >> 10, kept to
// five bits. Three multiplies a pixel take the place of the light tables and
// give what they hold; bit 15 comes out clear.
#pragma once

#include "render/spans/span_lit_blocks.h"

namespace spans {

// A 15-bit colour scaled channel by channel.
inline uint16_t LightByChannel(uint32_t c, int32_t red, int32_t green, int32_t blue) {
  const int32_t r = ((int32_t(c & 31) * red) >> 10) & 31;
  const int32_t g = ((int32_t((c >> 5) & 31) * green) >> 10) & 31;
  const int32_t b = ((int32_t((c >> 10) & 31) * blue) >> 10) & 31;
  return uint16_t(r | g << 5 | b << 10);
}

struct MultipliedLight {
  int32_t red, green, blue;
  MultipliedLight(int32_t r, int32_t g, int32_t b) : red(r >> 14), green(g >> 14), blue(b >> 14) {}
  uint16_t operator()(uint32_t c) const { return LightByChannel(c, red, green, blue); }
};

// SpanTexLit_8x8 to SpanTexLit_256x256 of the second build (see
// DispatchBySize).
template <int A, int B>
using TexLitMultipliedFamily = BlockLitFamily<MultipliedLight>::Size<A, B>;

}  // namespace spans
