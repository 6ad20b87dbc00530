// Opaque textured spans, one routine per texture size (A = log2 width,
// B = log2 height, both constants):
//   TexRows        every pixel that passes the depth test takes its texel's
//                  palette colour and its depth;
//   TexKeyRows     the same, but texel 0 is a hole (nothing written);
//   TexKeyFastRows keyed, at half horizontal texture resolution: in blocks of
//                  four, pixels 0-1 and 2-3 share one texel and one depth;
//                  the last one to three pixels of a row are drawn one by one.
#pragma once

#include "render/spans/span_rows.h"

namespace spans {

template <int A, int B, class R, class E>
void TexRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
             int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx;
  const uint64_t duv = PackUV(r.dudx, r.dvdx);
  WalkRows<kEdgeUV>(r, left, step, y, rows, rightX, rightXStep,
                    [&](uint16_t* __restrict color, uint32_t* __restrict depth, int32_t n,
                        const E& edge) {
                      uint32_t z = edge.z;
                      uint64_t uv = PackUV(edge.u, edge.v);
                      for (int32_t i = 0; i < n; ++i) {
                        if (depth[i] < z) {
                          color[i] = palette[texels[TexelIndex<A, B>(uv)]];
                          depth[i] = z;
                        }
                        z += dz;
                        uv += duv;
                      }
                    });
}

// One keyed pixel: drawn when nearer than what is stored and its texel is not
// 0. The texel is fetched only after the depth test has passed.
template <int A, int B>
inline void KeyedPixel(uint16_t* color, uint32_t* depth, uint32_t z, uint64_t uv,
                       const uint8_t* texels, const uint16_t* palette) {
  if (*depth < z) {
    const uint32_t texel = texels[TexelIndex<A, B>(uv)];
    if (texel != 0) {
      *color = palette[texel];
      *depth = z;
    }
  }
}

template <int A, int B, class R, class E>
void TexKeyRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx;
  const uint64_t duv = PackUV(r.dudx, r.dvdx);
  WalkRows<kEdgeUV>(r, left, step, y, rows, rightX, rightXStep,
                    [&](uint16_t* __restrict color, uint32_t* __restrict depth, int32_t n,
                        const E& edge) {
                      uint32_t z = edge.z;
                      uint64_t uv = PackUV(edge.u, edge.v);
                      for (int32_t i = 0; i < n; ++i) {
                        KeyedPixel<A, B>(color + i, depth + i, z, uv, texels, palette);
                        z += dz;
                        uv += duv;
                      }
                    });
}

// Two neighbouring pixels sharing one depth and one texel; each has its own
// depth test, so either may be drawn alone.
template <int A, int B>
inline void KeyedPair(uint16_t* color, uint32_t* depth, uint32_t z, uint64_t uv,
                      const uint8_t* texels, const uint16_t* palette) {
  const bool first = depth[0] < z;
  const bool second = depth[1] < z;
  if (!(first | second)) return;
  const uint32_t texel = texels[TexelIndex<A, B>(uv)];
  if (texel == 0) return;
  const uint16_t c = palette[texel];
  if (first) {
    color[0] = c;
    depth[0] = z;
  }
  if (second) {
    color[1] = c;
    depth[1] = z;
  }
}

template <int A, int B, class R, class E>
void TexKeyFastRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                    int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx;
  const uint64_t duv = PackUV(r.dudx, r.dvdx);
  WalkRows<kEdgeUV>(r, left, step, y, rows, rightX, rightXStep,
                    [&](uint16_t* __restrict color, uint32_t* __restrict depth, int32_t n,
                        const E& edge) {
                      uint32_t z = edge.z;
                      uint64_t uv = PackUV(edge.u, edge.v);
                      for (int32_t b = n >> 2; b > 0; --b) {
                        KeyedPair<A, B>(color, depth, z, uv, texels, palette);
                        KeyedPair<A, B>(color + 2, depth + 2, z + 2 * dz, uv + 2 * duv, texels,
                                        palette);
                        z += 4 * dz;
                        uv += 4 * duv;
                        color += 4;
                        depth += 4;
                      }
                      // The tail, unrolled: up to three pixels at full resolution.
                      switch (n & 3) {
                        case 3:
                          KeyedPixel<A, B>(color + 2, depth + 2, z + 2 * dz, uv + 2 * duv, texels,
                                           palette);
                          [[fallthrough]];
                        case 2:
                          KeyedPixel<A, B>(color + 1, depth + 1, z + dz, uv + duv, texels, palette);
                          [[fallthrough]];
                        case 1:
                          KeyedPixel<A, B>(color, depth, z, uv, texels, palette);
                          break;
                        default:
                          break;
                      }
                    });
}

// The three runs, as families of one routine per size (see DispatchBySize).
#define KARVESSA_SPAN_FAMILY(Family, Rows)                                              \
  template <int A, int B>                                                               \
  struct Family {                                                                       \
    template <class R, class E>                                                         \
    static void Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rx, \
                     int32_t rxStep) {                                                  \
      Rows<A, B>(r, left, step, y, rows, rx, rxStep);                                   \
    }                                                                                   \
  };
KARVESSA_SPAN_FAMILY(TexFamily, TexRows)
KARVESSA_SPAN_FAMILY(TexKeyFamily, TexKeyRows)
KARVESSA_SPAN_FAMILY(TexKeyFastFamily, TexKeyFastRows)
#undef KARVESSA_SPAN_FAMILY

}  // namespace spans
