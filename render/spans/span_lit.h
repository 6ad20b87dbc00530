// Lit textured spans: every texel colour darkened channel by channel through
// the light tables, by levels interpolated across the triangle. Depth and
// light are held for blocks of four pixels; the texture is sampled at every
// pixel. All seven edge words move down a row.
#pragma once

#include "render/spans/light_tables.h"
#include "render/spans/span_rows.h"

namespace spans {

// The light level of a 16.16 light word (light 255.0 is level 1020). Light
// that strays past the ends of an edge or a row is held to the tables' rows.
inline int32_t LightLevel(int32_t word) {
  const int32_t level = word >> 14;
  return level < 0 ? 0 : level > kLightLevels - 1 ? kLightLevels - 1 : level;
}

// The three table rows of one set of levels.
struct LightRows {
  const uint16_t* red;
  const uint16_t* green;
  const uint16_t* blue;
  LightRows(int32_t r, int32_t g, int32_t b)
      : red(g_lightTableRed + LightLevel(r) * kLightChannelValues),
        green(g_lightTableGreen + LightLevel(g) * kLightChannelValues),
        blue(g_lightTableBlue + LightLevel(b) * kLightChannelValues) {}
  uint16_t Light(uint32_t c) const { return red[c & 31] | green[(c >> 5) & 31] | blue[(c >> 10) & 31]; }
};

template <int A, int B>
inline void LitPixel(uint16_t* color, uint32_t* depth, uint32_t z, uint64_t uv, const LightRows& light,
                     const uint8_t* texels, const uint16_t* palette) {
  if (*depth < z) {
    *color = light.Light(palette[texels[TexelIndex<A, B>(uv)]]);
    *depth = z;
  }
}

template <int A, int B, class R, class E>
void TexLitRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx;
  const int32_t dr = r.drdx, dg = r.dgdx, db = r.dbdx;
  const uint64_t duv = PackUV(r.dudx, r.dvdx);
  WalkRows<kEdgeAll>(
      r, left, step, y, rows, rightX, rightXStep,
      [&](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z;
        uint64_t uv = PackUV(edge.u, edge.v);
        int32_t red = edge.red, green = edge.green, blue = edge.blue;
        for (int32_t b = n >> 2; b > 0; --b, color += 4, depth += 4) {
          const LightRows light(red, green, blue);
          for (int k = 0; k < 4; ++k, uv += duv)
            LitPixel<A, B>(color + k, depth + k, z, uv, light, texels, palette);
          z += 4 * dz;
          red += 4 * dr;
          green += 4 * dg;
          blue += 4 * db;
        }
        // The tail keeps the last depth and light; only u and v step.
        const LightRows light(red, green, blue);
        switch (n & 3) {
          case 3:
            LitPixel<A, B>(color + 2, depth + 2, z, uv + 2 * duv, light, texels, palette);
            [[fallthrough]];
          case 2:
            LitPixel<A, B>(color + 1, depth + 1, z, uv + duv, light, texels, palette);
            [[fallthrough]];
          case 1:
            LitPixel<A, B>(color, depth, z, uv, light, texels, palette);
            break;
          default:
            break;
        }
      });
}

template <int A, int B>
struct TexLitFamily {
  template <class R, class E>
  static void Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
    TexLitRows<A, B>(r, left, step, y, rows, rx, rxStep);
  }
};

}  // namespace spans
