// Lit textured spans: every texel colour darkened channel by channel through
// the light tables, by levels interpolated across the triangle. Depth and
// light are held for blocks of four pixels; the texture is sampled at every
// pixel. All seven edge words move down a row.
#pragma once

#include "render/spans/light_tables.h"
#include "render/spans/span_rows.h"
#include "render/spans/span_textured.h"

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

#if defined(__SSE2__)
// Blocks of four with the vector unit. The darkened channel is worked out as
// (x * level) >> 10 in 16-bit lanes (x below 32 and level below 1024 keep the
// product inside 16 bits), which is exactly the light tables' entry.
template <int A, int B>
inline void LitBlocks(uint16_t*& color, uint32_t*& depth, int32_t blocks, uint32_t& z, uint32_t& u,
                      uint32_t& v, int32_t& red, int32_t& green, int32_t& blue, const BlockSteps& k,
                      int32_t dr, int32_t dg, int32_t db, const uint8_t* __restrict texels,
                      const uint16_t* __restrict palette) {
  if (blocks <= 0) return;
  const __m128i bias = _mm_set1_epi32(int32_t(0x80000000u));
  const __m128i five = _mm_set1_epi16(31);
  const __m128i maxLevel = _mm_set1_epi16(kLightLevels - 1);
  __m128i us = _mm_add_epi32(_mm_set1_epi32(int32_t(u << 16)), k.u);
  __m128i vs = _mm_add_epi32(_mm_set1_epi32(int32_t(v << 16)), k.v);
  __m128i light = _mm_set_epi32(0, blue, green, red);
  const __m128i light4 = _mm_set_epi32(0, 4 * db, 4 * dg, 4 * dr);
  uint32_t zb = z ^ 0x80000000u;
  const uint32_t dz4 = 4 * k.dz;
  uint16_t* c = color;
  uint32_t* d = depth;
  for (int32_t b = blocks; b > 0; --b, c += 4, d += 4) {
    const __m128i stored = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i pass = _mm_cmpgt_epi32(_mm_set1_epi32(int32_t(zb)), _mm_xor_si128(stored, bias));
    const int lanesDrawn = _mm_movemask_ps(_mm_castsi128_ps(pass));
    if (lanesDrawn != 0) {
      const __m128i index =
          _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(vs, 32 - B), A), _mm_srli_epi32(us, 32 - A));
      const uint64_t low = uint64_t(_mm_cvtsi128_si64(index));
      const uint64_t high = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(index, index)));
      __m128i texel = _mm_cvtsi32_si128(palette[texels[uint32_t(low)]]);
      texel = _mm_insert_epi16(texel, palette[texels[low >> 32]], 1);
      texel = _mm_insert_epi16(texel, palette[texels[uint32_t(high)]], 2);
      texel = _mm_insert_epi16(texel, palette[texels[high >> 32]], 3);
      // Levels: light words >> 14, held to 0 to 1023, one channel a lane.
      __m128i levels = _mm_srai_epi32(light, 14);
      levels = _mm_packs_epi32(levels, levels);
      levels = _mm_min_epi16(_mm_max_epi16(levels, _mm_setzero_si128()), maxLevel);
      const __m128i lr = _mm_shufflelo_epi16(levels, 0x00);
      const __m128i lg = _mm_shufflelo_epi16(levels, 0x55);
      const __m128i lb = _mm_shufflelo_epi16(levels, 0xAA);
      const __m128i r5 = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(texel, five), lr), 10);
      const __m128i g5 =
          _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(texel, 5), five), lg), 10);
      const __m128i b5 =
          _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(texel, 10), five), lb), 10);
      const __m128i lit = _mm_or_si128(_mm_or_si128(r5, _mm_slli_epi16(g5, 5)), _mm_slli_epi16(b5, 10));
      const __m128i zs = _mm_set1_epi32(int32_t(zb ^ 0x80000000u));
      if (lanesDrawn == 15) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(c), lit);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), zs);
      } else {
        const __m128i pass16 = _mm_packs_epi32(pass, pass);
        const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(c),
                         _mm_or_si128(_mm_and_si128(pass16, lit), _mm_andnot_si128(pass16, old)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                         _mm_or_si128(_mm_and_si128(pass, zs), _mm_andnot_si128(pass, stored)));
      }
    }
    zb += dz4;
    us = _mm_add_epi32(us, k.u4);
    vs = _mm_add_epi32(vs, k.v4);
    light = _mm_add_epi32(light, light4);
  }
  const uint32_t pixels = 4 * uint32_t(blocks);
  color = c;
  depth = d;
  z += pixels * k.dz;
  u += pixels * k.du;
  v += pixels * k.dv;
  red += int32_t(pixels) * dr;
  green += int32_t(pixels) * dg;
  blue += int32_t(pixels) * db;
}
#endif

template <int A, int B, class R, class E>
void TexLitRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx;
  const int32_t dr = r.drdx, dg = r.dgdx, db = r.dbdx;
  const uint64_t duv = PackUV(r.dudx, r.dvdx);
#if defined(__SSE2__)
  const BlockSteps steps = MakeBlockSteps<false>(dz, r.dudx, r.dvdx);
#endif
  WalkRows<kEdgeAll>(
      r, left, step, y, rows, rightX, rightXStep,
      [&](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z;
        int32_t red = edge.red, green = edge.green, blue = edge.blue;
#if defined(__SSE2__)
        uint32_t u = edge.u, v = edge.v;
        LitBlocks<A, B>(color, depth, n >> 2, z, u, v, red, green, blue, steps, dr, dg, db, texels, palette);
        n &= 3;
        uint64_t uv = PackUV(u, v);
#else
        uint64_t uv = PackUV(edge.u, edge.v);
#endif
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
