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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace spans {

#if defined(__SSE2__)
// Blocks of four pixels at once. Lane k of a block takes depth z + o(k) dz
// and coordinates u + o(k) du, v + o(k) dv, with o = 0, 1, 2, 3 for pixels
// of their own or 0, 0, 2, 2 for pixel pairs; each lane has its own depth
// test against its own stored word, so the result is that of the pixels one
// by one. The four texels of a block are read once any lane has passed (a
// read that changes nothing); keyed lanes whose texel is 0 write nothing.
// Moves the pointers and z, u, v past the blocks.
// The lane offsets and block steps of one call (the gradients do not change
// between rows).
struct BlockSteps {
  __m128i z, u, v;      // lane k: o(k) times the pixel step
  __m128i z4, u4, v4;   // four pixels' steps
  uint32_t dz, du, dv;  // the pixel steps
};

template <bool kPaired>
inline BlockSteps MakeBlockSteps(uint32_t dz, uint32_t du, uint32_t dv) {
  constexpr uint32_t o1 = kPaired ? 0 : 1, o3 = kPaired ? 2 : 3;
  auto lanes = [](uint32_t step) {
    return _mm_set_epi32(int32_t(o3 * step), int32_t(2 * step), int32_t(o1 * step), 0);
  };
  return {lanes(dz),
          lanes(du << 16),
          lanes(dv << 16),
          _mm_set1_epi32(int32_t(4 * dz)),
          _mm_set1_epi32(int32_t(4 * (du << 16))),
          _mm_set1_epi32(int32_t(4 * (dv << 16))),
          dz,
          du,
          dv};
}

// The texels of a block's four lanes, u and v in the high halves of us, vs.
struct BlockTexels {
  uint32_t t0, t1, t2, t3;
};
template <int A, int B>
[[gnu::always_inline]] inline BlockTexels FetchBlockTexels(__m128i us, __m128i vs,
                                                           const uint8_t* __restrict texels) {
  const __m128i index =
      _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(vs, 32 - B), A), _mm_srli_epi32(us, 32 - A));
  const uint64_t low = uint64_t(_mm_cvtsi128_si64(index));
  const uint64_t high = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(index, index)));
  return {texels[uint32_t(low)], texels[low >> 32], texels[uint32_t(high)], texels[high >> 32]};
}

template <int A, int B, bool kKeyed, bool kPaired>
inline void TexBlocks(uint16_t*& color, uint32_t*& depth, int32_t blocks, uint32_t& z, uint32_t& u,
                      uint32_t& v, const BlockSteps& k, const uint8_t* __restrict texels,
                      const uint16_t* __restrict palette) {
  if (blocks <= 0) return;
  const __m128i bias = _mm_set1_epi32(int32_t(0x80000000u));
  // Depths are compared unsigned: both sides carry the top bit flipped.
  __m128i zs = _mm_add_epi32(_mm_set1_epi32(int32_t(z)), k.z);
  __m128i zb = _mm_xor_si128(zs, bias);
  __m128i us = _mm_add_epi32(_mm_set1_epi32(int32_t(u << 16)), k.u);
  __m128i vs = _mm_add_epi32(_mm_set1_epi32(int32_t(v << 16)), k.v);
  const __m128i dz4 = k.z4, du4 = k.u4, dv4 = k.v4;
  const uint32_t dz = k.dz, du = k.du, dv = k.dv;
  [[maybe_unused]] const __m128i zero = _mm_setzero_si128();
  // Writes the lanes of a block whose mask is set, keeping the others.
  auto blend = [](uint16_t* c, uint32_t* d, __m128i pass, __m128i colours, __m128i z, __m128i stored) {
    const __m128i pass16 = _mm_packs_epi32(pass, pass);
    const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(c));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(c),
                     _mm_or_si128(_mm_and_si128(pass16, colours), _mm_andnot_si128(pass16, old)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                     _mm_or_si128(_mm_and_si128(pass, z), _mm_andnot_si128(pass, stored)));
  };
  // One block of four at c, d with the current lanes (zb: the depths with
  // their top bit flipped, for the unsigned comparison).
  auto block = [&](uint16_t* c, uint32_t* d) {
    const __m128i stored = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    __m128i pass = _mm_cmpgt_epi32(zb, _mm_xor_si128(stored, bias));
    const int lanesDrawn = _mm_movemask_ps(_mm_castsi128_ps(pass));
    if (lanesDrawn == 0) return;
    const auto [t0, t1, t2, t3] = FetchBlockTexels<A, B>(us, vs, texels);
    __m128i colours = _mm_cvtsi32_si128(palette[t0]);
    colours = _mm_insert_epi16(colours, palette[t1], 1);
    colours = _mm_insert_epi16(colours, palette[t2], 2);
    colours = _mm_insert_epi16(colours, palette[t3], 3);
    if constexpr (kKeyed) {
      // A product of texels is 0 when one of them is (pairs share theirs).
      const uint32_t product = kPaired ? t0 * t2 : t0 * t1 * t2 * t3;
      if (product == 0) {
        __m128i held = _mm_cvtsi32_si128(int32_t(t0 | t1 << 16));
        held = _mm_insert_epi16(held, int32_t(t2), 2);
        held = _mm_insert_epi16(held, int32_t(t3), 3);
        const __m128i holes = _mm_cmpeq_epi16(held, zero);
        pass = _mm_andnot_si128(_mm_unpacklo_epi16(holes, holes), pass);
        if (_mm_movemask_ps(_mm_castsi128_ps(pass)) != 0) blend(c, d, pass, colours, zs, stored);
        return;
      }
    }
    if (lanesDrawn == 15) {  // the common case: no blend with what is there
      _mm_storel_epi64(reinterpret_cast<__m128i*>(c), colours);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), zs);
      return;
    }
    blend(c, d, pass, colours, zs, stored);
  };
  auto advance = [&] {
    zs = _mm_add_epi32(zs, dz4);
    zb = _mm_add_epi32(zb, dz4);
    us = _mm_add_epi32(us, du4);
    vs = _mm_add_epi32(vs, dv4);
  };
  uint16_t* c = color;
  uint32_t* d = depth;
  int32_t b = blocks;
  for (; b >= 2; b -= 2, c += 8, d += 8) {
    block(c, d);
    advance();
    block(c + 4, d + 4);
    advance();
  }
  if (b != 0) {
    block(c, d);
    c += 4;
    d += 4;
  }
  const uint32_t pixels = 4 * uint32_t(blocks);
  color = c;
  depth = d;
  z += pixels * dz;
  u += pixels * du;
  v += pixels * dv;
}
#endif

// One keyed pixel: drawn when nearer than what is stored and its texel is not
// 0. The texel is fetched only after the depth test has passed.
template <int A, int B>
inline void KeyedPixel(uint16_t* color, uint32_t* depth, uint32_t z, uint64_t uv, const uint8_t* texels,
                       const uint16_t* palette) {
  if (*depth < z) {
    const uint32_t texel = texels[TexelIndex<A, B>(uv)];
    if (texel != 0) {
      *color = palette[texel];
      *depth = z;
    }
  }
}

// Two neighbouring pixels sharing one depth and one texel; each has its own
// depth test, so either may be drawn alone.
template <int A, int B>
inline void KeyedPair(uint16_t* color, uint32_t* depth, uint32_t z, uint64_t uv, const uint8_t* texels,
                      const uint16_t* palette) {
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

#if defined(__SSE2__)
inline constexpr bool kVectorBlocks = true;
#else
inline constexpr bool kVectorBlocks = false;
#endif

// The blocks of four at the start of a row, with the vector unit; without it
// (kVector false) only pixel pairs are walked here, and single pixels are left
// to the pixel loop (n stays as it is).
// What the blocks of one call need besides the row: the pixel steps, and
// with the vector unit the lane offsets.
template <bool kPaired, bool kVector>
struct RowSteps {
  RowSteps(uint32_t z, uint32_t u, uint32_t v) : dz(z), du(u), dv(v) {}
  uint32_t dz, du, dv;
};
#if defined(__SSE2__)
template <bool kPaired>
struct RowSteps<kPaired, true> {
  RowSteps(uint32_t z, uint32_t u, uint32_t v)
      : dz(z), du(u), dv(v), blocks(MakeBlockSteps<kPaired>(z, u, v)) {}
  uint32_t dz, du, dv;
  BlockSteps blocks;
};
#endif

template <int A, int B, bool kKeyed, bool kPaired, bool kVector>
[[gnu::always_inline]] inline void RowBlocks(uint16_t*& color, uint32_t*& depth, int32_t& n, uint32_t& z,
                                             uint32_t& u, uint32_t& v,
                                             const RowSteps<kPaired, kVector>& steps, const uint8_t* texels,
                                             const uint16_t* palette) {
#if defined(__SSE2__)
  if constexpr (kVector) {
    TexBlocks<A, B, kKeyed, kPaired>(color, depth, n >> 2, z, u, v, steps.blocks, texels, palette);
    n &= 3;
    return;
  }
#endif
  const uint32_t dz = steps.dz, du = steps.du, dv = steps.dv;
  if constexpr (kPaired) {
    uint64_t uv = PackUV(u, v);
    const uint64_t duv = PackUV(du, dv);
    for (int32_t b = n >> 2; b > 0; --b, color += 4, depth += 4) {
      KeyedPair<A, B>(color, depth, z, uv, texels, palette);
      KeyedPair<A, B>(color + 2, depth + 2, z + 2 * dz, uv + 2 * duv, texels, palette);
      z += 4 * dz;
      uv += 4 * duv;
    }
    const uint32_t pixels = 4 * uint32_t(n >> 2);
    u += pixels * du;
    v += pixels * dv;
    n &= 3;
  }
}

// SpanTex (kKeyed false) and SpanTexKey (kKeyed true).
template <int A, int B, bool kKeyed, class R, class E, bool kVector>
void OpaqueRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx, du = r.dudx, dv = r.dvdx;
  const uint64_t duv = PackUV(du, dv);
  const RowSteps<false, kVector> steps(dz, du, dv);
  WalkRows<kEdgeUV>(
      r, left, step, y, rows, rightX, rightXStep,
      [&](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z, u = edge.u, v = edge.v;
        RowBlocks<A, B, kKeyed, false, kVector>(color, depth, n, z, u, v, steps, texels, palette);
        uint64_t uv = PackUV(u, v);
        for (int32_t i = 0; i < n; ++i) {
          if constexpr (kKeyed) {
            KeyedPixel<A, B>(color + i, depth + i, z, uv, texels, palette);
          } else if (depth[i] < z) {
            color[i] = palette[texels[TexelIndex<A, B>(uv)]];
            depth[i] = z;
          }
          z += dz;
          uv += duv;
        }
      });
}

template <int A, int B, class R, class E, bool kVector = kVectorBlocks>
void TexRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  OpaqueRows<A, B, false, R, E, kVector>(r, left, step, y, rows, rightX, rightXStep);
}

template <int A, int B, class R, class E, bool kVector = kVectorBlocks>
void TexKeyRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  OpaqueRows<A, B, true, R, E, kVector>(r, left, step, y, rows, rightX, rightXStep);
}

template <int A, int B, class R, class E, bool kVector = kVectorBlocks>
void TexKeyFastRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                    int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx, du = r.dudx, dv = r.dvdx;
  const uint64_t duv = PackUV(du, dv);
  const RowSteps<true, kVector> steps(dz, du, dv);
  WalkRows<kEdgeUV>(
      r, left, step, y, rows, rightX, rightXStep,
      [&](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z, u = edge.u, v = edge.v;
        RowBlocks<A, B, true, true, kVector>(color, depth, n, z, u, v, steps, texels, palette);
        const uint64_t uv = PackUV(u, v);
        // The tail, unrolled: up to three pixels at full resolution.
        switch (n) {
          case 3:
            KeyedPixel<A, B>(color + 2, depth + 2, z + 2 * dz, uv + 2 * duv, texels, palette);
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
#define KARVESSA_SPAN_FAMILY(Family, Rows)                                                                 \
  template <int A, int B>                                                                                  \
  struct Family {                                                                                          \
    template <class R, class E>                                                                            \
    static void Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) { \
      Rows<A, B>(r, left, step, y, rows, rx, rxStep);                                                      \
    }                                                                                                      \
  };
KARVESSA_SPAN_FAMILY(TexFamily, TexRows)
KARVESSA_SPAN_FAMILY(TexKeyFamily, TexKeyRows)
KARVESSA_SPAN_FAMILY(TexKeyFastFamily, TexKeyFastRows)
#undef KARVESSA_SPAN_FAMILY

// The same runs without the vector unit, as a machine without one draws them.
#define KARVESSA_SPAN_FAMILY(Family, Rows)                                                                 \
  template <int A, int B>                                                                                  \
  struct Family {                                                                                          \
    template <class R, class E>                                                                            \
    static void Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) { \
      Rows<A, B, R, E, false>(r, left, step, y, rows, rx, rxStep);                                         \
    }                                                                                                      \
  };
KARVESSA_SPAN_FAMILY(TexScalarFamily, TexRows)
KARVESSA_SPAN_FAMILY(TexKeyScalarFamily, TexKeyRows)
KARVESSA_SPAN_FAMILY(TexKeyFastScalarFamily, TexKeyFastRows)
#undef KARVESSA_SPAN_FAMILY

}  // namespace spans
