// Lit textured spans of the 5-6-5 frame: one light intensity, the green
// light word >> 14 (0 to 1023 for light 0 to 255.99), scales all three
// channels of the texel's colour, (channel x L) >> 10 each; the red and blue
// words move down the row but are not read.
#pragma once

#include "render/spans/span_lit_blocks.h"

namespace spans {

// A 5-6-5 colour scaled by intensity L.
inline uint16_t LightByGreen(uint32_t c, int32_t level) {
  const int32_t red = ((int32_t(c >> 11) * level) >> 10) & 31;
  const int32_t green = ((int32_t((c >> 5) & 63) * level) >> 10) & 63;
  const int32_t blue = ((int32_t(c & 31) * level) >> 10) & 31;
  return uint16_t(red << 11 | green << 5 | blue);
}

struct GreenLight {
  int32_t level;
  GreenLight(int32_t, int32_t green, int32_t) : level(green >> 14) {}
  uint16_t operator()(uint32_t c) const { return LightByGreen(c, level); }
};

// SpanTexLit_8x8 to SpanTexLit_256x256 of the 5-6-5 frame (see DispatchBySize).
template <int A, int B>
using TexLitGreenFamily = BlockLitFamily<GreenLight>::Size<A, B>;

}  // namespace spans
