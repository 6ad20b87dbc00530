// Translucent textured spans, one routine per texel format, texture size and
// zero-texel rule:
//   SpanTexAlpha / SpanTexAlphaKey        only x, z, u and v move down a row;
//   SpanTexAlphaRGB / SpanTexAlphaKeyRGB  all seven edge words move down (the
//                                         source is the palette colour as it
//                                         stands, not darkened by the corners).
// Every pixel nearer than what is stored moves toward its texel's palette
// colour by f = (polygon alpha x texel alpha) >> 5; texel alphas of 2 or less
// leave the pixel alone, keyed routines also skip texel 0. The depth buffer
// is only read.
#pragma once

#include "platform/build_config.h"
#include "render/spans/span_rows.h"
#include "render/spans/span_sizes.h"
#include "render/spans/span_textured.h"
#include "render/texture.h"

namespace spans {

// How a texel byte splits into alpha and palette index.
enum AlphaTexels { kAlphaA5I3, kAlphaA3I5, kAlphaI8 };

template <int kTexels>
inline uint32_t TexelAlpha(uint32_t t) {
  if constexpr (kTexels == kAlphaA5I3) return t >> 3;
  if constexpr (kTexels == kAlphaA3I5) return (t >> 5) << 2;
  return 31;
}

template <int kTexels>
inline uint32_t TexelColour(uint32_t t) {
  if constexpr (kTexels == kAlphaA5I3) return t & 7;
  if constexpr (kTexels == kAlphaA3I5) return t & 31;
  return t;
}

// Moves the 15-bit pixel d toward s by f/32, three channels at once: each
// channel becomes d + floor((s - d) f / 32).
inline uint16_t BlendToward(uint32_t d, uint32_t s, uint32_t f) {
  constexpr uint32_t kMask = build::kBlendSpreadMask;
  const uint32_t D = (d | d << 16) & kMask;
  const uint32_t S = (s | s << 16) & kMask;
  const uint32_t r = (D + (((S - D) * f) >> 5)) & kMask;
  return uint16_t(r | r >> 16);
}

// One pixel; the texel is read only once the depth test has passed.
template <int A, int B, int kTexels, bool kKeyed>
inline void AlphaPixel(uint16_t* color, const uint32_t* depth, uint32_t z, uint64_t uv, uint32_t alpha,
                       const uint8_t* texels, const uint16_t* palette) {
  if (!(*depth < z)) return;
  const uint32_t t = texels[TexelIndex<A, B>(uv)];
  if (kKeyed && t == 0) return;
  const uint32_t a = TexelAlpha<kTexels>(t);
  if (a <= 2) return;
  *color = BlendToward(*color, palette[TexelColour<kTexels>(t)], (alpha * a) >> 5);
}

#if defined(__SSE2__)
// Blocks of four pixels with the vector unit. Each lane has its own depth
// test; the texels are read once any lane has passed. The alpha factor is
// worked out for every lane (one multiplication for all four, cheaper than
// asking whether the alpha changed). The blend runs in 32-bit lanes on the
// spread colours; the 32-bit product (S - D) f is put together from 16-bit
// halves, f being below 32.
template <int A, int B, int kTexels, bool kKeyed>
inline void AlphaBlocks(uint16_t*& color, const uint32_t*& depth, int32_t blocks, uint32_t& z, uint32_t& u,
                        uint32_t& v, const BlockSteps& k, uint32_t alpha, const uint8_t* __restrict texels,
                        const uint16_t* __restrict palette) {
  if (blocks <= 0) return;
  const __m128i bias = _mm_set1_epi32(int32_t(0x80000000u));
  const __m128i mask = _mm_set1_epi32(int32_t(build::kBlendSpreadMask));
  const __m128i ones = _mm_set1_epi16(1);
  const __m128i zero = _mm_setzero_si128();
  [[maybe_unused]] const __m128i two = _mm_set1_epi16(2);
  const __m128i alpha16 = _mm_set1_epi16(int16_t(alpha));
  [[maybe_unused]] const __m128i alpha16x4 = _mm_set1_epi16(int16_t(alpha * 4));
  const uint32_t opaqueFactor = (alpha * 31) >> 5;
  const __m128i factorI8 = _mm_set1_epi32(int32_t(opaqueFactor | opaqueFactor << 16));
  // Depths with the top bit flipped, for the unsigned comparison.
  __m128i zb = _mm_add_epi32(_mm_set1_epi32(int32_t(z ^ 0x80000000u)), k.z);
  __m128i us = _mm_add_epi32(_mm_set1_epi32(int32_t(u << 16)), k.u);
  __m128i vs = _mm_add_epi32(_mm_set1_epi32(int32_t(v << 16)), k.v);
  uint16_t* c = color;
  const uint32_t* d = depth;
  for (int32_t b = blocks; b > 0; --b, c += 4, d += 4) {
    const __m128i stored = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i pass = _mm_cmpgt_epi32(zb, _mm_xor_si128(stored, bias));
    if (_mm_movemask_ps(_mm_castsi128_ps(pass)) != 0) {
      const auto [t0, t1, t2, t3] = FetchBlockTexels<A, B>(us, vs, texels);
      __m128i s = _mm_cvtsi32_si128(palette[TexelColour<kTexels>(t0)]);
      s = _mm_insert_epi16(s, palette[TexelColour<kTexels>(t1)], 1);
      s = _mm_insert_epi16(s, palette[TexelColour<kTexels>(t2)], 2);
      s = _mm_insert_epi16(s, palette[TexelColour<kTexels>(t3)], 3);
      // Lanes to write, one 16-bit lane a pixel.
      __m128i pass16 = _mm_packs_epi32(pass, pass);
      __m128i factor = factorI8;
      if constexpr (kTexels != kAlphaI8 || kKeyed) {
        __m128i t = _mm_cvtsi32_si128(int32_t(t0 | t1 << 16));
        t = _mm_insert_epi16(t, int32_t(t2), 2);
        t = _mm_insert_epi16(t, int32_t(t3), 3);
        if constexpr (kTexels == kAlphaA5I3) {
          const __m128i a = _mm_srli_epi16(t, 3);
          const __m128i f = _mm_srli_epi16(_mm_mullo_epi16(a, alpha16), 5);
          factor = _mm_unpacklo_epi16(f, f);
          pass16 = _mm_and_si128(pass16, _mm_cmpgt_epi16(a, two));  // also false for texel 0
        } else if constexpr (kTexels == kAlphaA3I5) {
          // Alpha is the field times 4; it is above 2 whenever the field is
          // not 0.
          const __m128i field = _mm_srli_epi16(t, 5);
          const __m128i f = _mm_srli_epi16(_mm_mullo_epi16(field, alpha16x4), 5);
          factor = _mm_unpacklo_epi16(f, f);
          pass16 = _mm_and_si128(pass16, _mm_cmpgt_epi16(field, zero));
        } else {
          pass16 = _mm_andnot_si128(_mm_cmpeq_epi16(t, zero), pass16);
        }
      }
      // Spread colours: each pixel twice in its 32-bit lane, masked.
      const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c));
      const __m128i D = _mm_and_si128(_mm_unpacklo_epi16(old, old), mask);
      const __m128i S = _mm_and_si128(_mm_unpacklo_epi16(s, s), mask);
      const __m128i x = _mm_sub_epi32(S, D);
      const __m128i p =
          _mm_add_epi32(_mm_mullo_epi16(x, factor), _mm_slli_epi32(_mm_mulhi_epu16(x, factor), 16));
      const __m128i r = _mm_and_si128(_mm_add_epi32(D, _mm_srli_epi32(p, 5)), mask);
      // The halves of a spread colour share no bits and stay below 0x8000:
      // their sum is the pixel.
      const __m128i mixed = _mm_madd_epi16(r, ones);
      const __m128i out = _mm_packs_epi32(mixed, mixed);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(c),
                       _mm_or_si128(_mm_and_si128(pass16, out), _mm_andnot_si128(pass16, old)));
    }
    zb = _mm_add_epi32(zb, k.z4);
    us = _mm_add_epi32(us, k.u4);
    vs = _mm_add_epi32(vs, k.v4);
  }
  const uint32_t pixels = 4 * uint32_t(blocks);
  color = c;
  depth = d;
  z += pixels * k.dz;
  u += pixels * k.du;
  v += pixels * k.dv;
}
#endif

template <int A, int B, int kTexels, bool kKeyed, uint32_t kWords, class R, class E,
          bool kVector = kVectorBlocks>
void AlphaRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx, du = r.dudx, dv = r.dvdx;
  const uint32_t alpha = r.polygonAlpha;
  const uint64_t duv = PackUV(du, dv);
  [[maybe_unused]] const RowSteps<false, kVector> steps(dz, du, dv);
  WalkRows<kWords>(
      r, left, step, y, rows, rightX, rightXStep,
      [&](uint16_t * color, uint32_t * depthRow, int32_t n, const E& edge) __attribute__((always_inline)) {
        const uint32_t* depth = depthRow;
        uint32_t z = edge.z, u = edge.u, v = edge.v;
#if defined(__SSE2__)
        if constexpr (kVector) {
          AlphaBlocks<A, B, kTexels, kKeyed>(color, depth, n >> 2, z, u, v, steps.blocks, alpha, texels,
                                             palette);
          n &= 3;
        }
#endif
        uint64_t uv = PackUV(u, v);
        for (int32_t i = 0; i < n; ++i, z += dz, uv += duv)
          AlphaPixel<A, B, kTexels, kKeyed>(color + i, depth + i, z, uv, alpha, texels, palette);
      });
}

// The families: one routine per size for each texel format, keyed or not,
// with or without the colour words (see DispatchBySize).
template <int kTexels, bool kKeyed, uint32_t kWords, bool kVector = kVectorBlocks>
struct AlphaFamilies {
  template <int A, int B>
  struct Family {
    template <class R, class E>
    static void Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
      AlphaRows<A, B, kTexels, kKeyed, kWords, R, E, kVector>(r, left, step, y, rows, rx, rxStep);
    }
  };
};

// Picks the routine by the current texture's format and size.
template <bool kKeyed, uint32_t kWords, bool kVector = kVectorBlocks, class R, class E>
void DispatchAlpha(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                   int32_t rightXStep) {
  switch (r.currentTexture->format) {
    case TEXFMT_A5I3:
      DispatchBySize<AlphaFamilies<kAlphaA5I3, kKeyed, kWords, kVector>::template Family>(
          r, left, step, y, rows, rightX, rightXStep);
      break;
    case TEXFMT_A3I5:
      DispatchBySize<AlphaFamilies<kAlphaA3I5, kKeyed, kWords, kVector>::template Family>(
          r, left, step, y, rows, rightX, rightXStep);
      break;
    default:
      DispatchBySize<AlphaFamilies<kAlphaI8, kKeyed, kWords, kVector>::template Family>(
          r, left, step, y, rows, rightX, rightXStep);
      break;
  }
}

}  // namespace spans
