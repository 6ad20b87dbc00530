// Lit textured spans that light every pixel of a block of four alike: the
// depth and the light words are taken once a block (and once for the last one
// to three pixels, with what the blocks reached), the texture is sampled at
// every pixel, and the light is worked out by multiplying, without tables.
// All seven edge words move down a row. The light words are not held to their
// range: the triangle set-up keeps them within 0 to 255.
//
// Light is the form of one family: Light(red, green, blue) takes the three
// 16.16 light words of a block, and light(c) lights palette colour c.
#pragma once

#include "render/spans/span_rows.h"

namespace spans {

template <int A, int B, class Light>
[[gnu::always_inline]] inline void BlockLitPixel(uint16_t* color, uint32_t* depth, uint32_t z, uint64_t uv,
                                                 const Light& light, const uint8_t* __restrict texels,
                                                 const uint16_t* __restrict palette) {
  if (*depth < z) {
    *color = light(palette[texels[TexelIndex<A, B>(uv)]]);
    *depth = z;
  }
}

template <int A, int B, class Light, class R, class E>
void BlockLitRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                  int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz4 = 4 * r.dzdx;
  const uint32_t dr4 = 4 * uint32_t(r.drdx), dg4 = 4 * uint32_t(r.dgdx), db4 = 4 * uint32_t(r.dbdx);
  const uint64_t duv = PackUV(r.dudx, r.dvdx);
  WalkRows<kEdgeAll>(
      r, left, step, y, rows, rightX, rightXStep,
      [=](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z;
        uint32_t red = uint32_t(edge.red), green = uint32_t(edge.green), blue = uint32_t(edge.blue);
        uint64_t uv = PackUV(edge.u, edge.v);
        for (; n >= 4; n -= 4, color += 4, depth += 4, z += dz4, red += dr4, green += dg4, blue += db4) {
          const Light light{int32_t(red), int32_t(green), int32_t(blue)};
          BlockLitPixel<A, B>(color, depth, z, uv, light, texels, palette);
          BlockLitPixel<A, B>(color + 1, depth + 1, z, uv + duv, light, texels, palette);
          BlockLitPixel<A, B>(color + 2, depth + 2, z, uv + 2 * duv, light, texels, palette);
          BlockLitPixel<A, B>(color + 3, depth + 3, z, uv + 3 * duv, light, texels, palette);
          uv += 4 * duv;
        }
        const Light light{int32_t(red), int32_t(green), int32_t(blue)};
        for (int32_t i = 0; i < n; ++i, uv += duv)
          BlockLitPixel<A, B>(color + i, depth + i, z, uv, light, texels, palette);
      });
}

// The routine of one texture size of a family lit by Light.
template <class Light>
struct BlockLitFamily {
  template <int A, int B>
  struct Size {
    template <class R, class E>
    static void Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
      BlockLitRows<A, B, Light>(r, left, step, y, rows, rx, rxStep);
    }
  };
};

}  // namespace spans
