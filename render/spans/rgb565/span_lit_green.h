// Lit textured spans of the 5-6-5 frame: one light intensity, the green
// light word >> 14 (0 to 1023 for light 0 to 255.99), scales all three
// channels of the texel's colour, (channel x L) >> 10 each. Depth and light
// are held for blocks of four pixels (and once for the last one to three);
// the texture is sampled at every pixel. All seven edge words move down a
// row, though only green is read. The light is not held to its range: the
// triangle set-up keeps it within 0 to 255.
#pragma once

#include "render/spans/span_rows.h"

namespace spans {

// A 5-6-5 colour scaled by intensity L.
inline uint16_t LightByGreen(uint32_t c, int32_t level) {
  const int32_t red = ((int32_t(c >> 11) * level) >> 10) & 31;
  const int32_t green = ((int32_t((c >> 5) & 63) * level) >> 10) & 63;
  const int32_t blue = ((int32_t(c & 31) * level) >> 10) & 31;
  return uint16_t(red << 11 | green << 5 | blue);
}

template <int A, int B>
[[gnu::always_inline]] inline void GreenLitPixel(uint16_t* color, uint32_t* depth, uint32_t z, uint64_t uv,
                                                 int32_t level, const uint8_t* __restrict texels,
                                                 const uint16_t* __restrict palette) {
  if (*depth < z) {
    *color = LightByGreen(palette[texels[TexelIndex<A, B>(uv)]], level);
    *depth = z;
  }
}

template <int A, int B, class R, class E>
void TexLitGreenRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                     int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx, dz4 = 4 * dz, dg4 = 4 * uint32_t(r.dgdx);
  const uint64_t duv = PackUV(r.dudx, r.dvdx);
  WalkRows<kEdgeAll>(
      r, left, step, y, rows, rightX, rightXStep,
      [=](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z;
        uint32_t green = uint32_t(edge.green);
        uint64_t uv = PackUV(edge.u, edge.v);
        for (; n >= 4; n -= 4, color += 4, depth += 4, z += dz4, green += dg4) {
          const int32_t level = int32_t(green) >> 14;
          GreenLitPixel<A, B>(color, depth, z, uv, level, texels, palette);
          GreenLitPixel<A, B>(color + 1, depth + 1, z, uv + duv, level, texels, palette);
          GreenLitPixel<A, B>(color + 2, depth + 2, z, uv + 2 * duv, level, texels, palette);
          GreenLitPixel<A, B>(color + 3, depth + 3, z, uv + 3 * duv, level, texels, palette);
          uv += 4 * duv;
        }
        const int32_t level = int32_t(green) >> 14;
        for (int32_t i = 0; i < n; ++i, uv += duv)
          GreenLitPixel<A, B>(color + i, depth + i, z, uv, level, texels, palette);
      });
}

// SpanTexLit_8x8 to SpanTexLit_256x256 of the 5-6-5 frame (see DispatchBySize).
template <int A, int B>
struct TexLitGreenFamily {
  template <class R, class E>
  static void Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
    TexLitGreenRows<A, B>(r, left, step, y, rows, rx, rxStep);
  }
};

}  // namespace spans
