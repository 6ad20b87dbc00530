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
#include "render/spans/span_vector.h"

namespace spans {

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

// Texel numbers of eight lanes whose u and v fractions sit in 16-bit lanes:
// the top B bits of v are the row, the top A bits of u the column (A + B is
// at most 16, so the number fits its lane).
template <int A, int B>
[[gnu::always_inline]] inline vec::U16x8 TexelIndices(vec::U16x8 us, vec::U16x8 vs) {
  static_assert(A + B <= 16);
  return vec::U16x8((vs >> (16 - B)) << A) | (us >> (16 - A));
}

// The lane offsets and block steps of one call (the gradients do not change
// between rows): lane k of a block of eight takes depth z + o(k) dz and
// coordinates u + o(k) du, v + o(k) dv, with o(k) = k, or 0, 0, 2, 2, 4, 4,
// 6, 6 for pixel pairs (two blocks of four of the paired rule).
struct BlockLanes {
  vec::Depth8 z;  // with the top bits flipped (see TexBlocks)
  vec::U16x8 u, v;
  vec::U32x4 dz8;  // eight pixels' steps
  vec::U16x8 du8, dv8;
  uint32_t du, dv;  // one pixel's steps
};
template <bool kPaired>
inline BlockLanes MakeBlockLanes(uint32_t dz, uint32_t du, uint32_t dv) {
  return {vec::Lanes32<kPaired>(vec::kBias, dz),
          vec::Lanes16<kPaired>(0, du),
          vec::Lanes16<kPaired>(0, dv),
          vec::U32x4{} + 8 * dz,
          vec::U16x8{} + uint16_t(8 * du),
          vec::U16x8{} + uint16_t(8 * dv),
          du,
          dv};
}

// Blocks of eight pixels at the start of a row. Each lane has its own depth
// test against its own stored word, so the result is that of the pixels one
// by one; the texels of a block are read once any lane has passed (a read
// that changes nothing). A block whose lanes are all drawn is written pixel
// by pixel; otherwise the lanes not drawn get back what was there. Moves the
// pointers and z, u, v past the blocks.
template <int A, int B, bool kKeyed, bool kPaired>
[[gnu::always_inline]] inline void TexBlocks(uint16_t*& color, uint32_t*& depth, int32_t blocks, uint32_t& z,
                                             uint32_t& u, uint32_t& v, const BlockLanes& lanes,
                                             const uint8_t* __restrict texels,
                                             const uint16_t* __restrict palette) {
  using namespace vec;
  if (blocks <= 0) return;
  Depth8 zb = {z + lanes.z.lo, z + lanes.z.hi};
  const U32x4 dz8 = lanes.dz8;
  // (A pointer-sized index: the addresses c + i + k need no sign extension.)
  const intptr_t end = 8 * intptr_t(blocks);
  uint16_t* __restrict c = color;
  uint32_t* __restrict d = depth;
  // The lanes of a run of drawn blocks, brought up to its first block.
  U16x8 us, vs;
  Depth8 zs;
  auto start = [&](intptr_t i) __attribute__((always_inline)) {
    us = uint16_t(u + uint32_t(i) * lanes.du) + lanes.u;
    vs = uint16_t(v + uint32_t(i) * lanes.dv) + lanes.v;
    zs = {zb.lo ^ kBias, zb.hi ^ kBias};
  };
  auto step = [&]() __attribute__((always_inline)) {
    zs.lo += dz8;
    zs.hi += dz8;
    us += lanes.du8;
    vs += lanes.dv8;
  };
  auto block = [&](intptr_t i, I16x8 drawn, uint32_t lanesDrawn, const Depth8& stored)
      __attribute__((always_inline)) {
    const U16x8 index = TexelIndices<A, B>(us, vs);
    constexpr int kTexels = kPaired ? 4 : 8, kStride = kPaired ? 2 : 1;
    if constexpr (!kKeyed) {
      if (lanesDrawn == kAllLanes) {
        for (int k = 0; k < kTexels; ++k) c[i + k] = palette[texels[index[k * kStride]]];
        Store(d + i, zs.lo);
        Store(d + i + 4, zs.hi);
        return;
      }
    }
    uint32_t t[kTexels];
    for (int k = 0; k < kTexels; ++k) t[k] = texels[index[k * kStride]];
    // A product of texels is 0 when one of them is (eight bytes fit in 64
    // bits).
    bool holes = false;
    if constexpr (kKeyed) {
      uint64_t product = uint64_t(t[0] * t[1]) * (t[2] * t[3]);
      if constexpr (!kPaired) product *= uint64_t(t[4] * t[5]) * (t[6] * t[7]);
      holes = product == 0;
      // A block that is all hole writes nothing.
      if (holes) {
        uint32_t any = 0;
        for (int k = 0; k < kTexels; ++k) any |= t[k];
        if (any == 0) return;
      }
    }
    if (!holes && lanesDrawn == kAllLanes) {
      if constexpr (kPaired) {
        for (int k = 0; k < kTexels; ++k) {
          const uint32_t pair = palette[t[k]] * 0x10001u;
          __builtin_memcpy(c + i + 2 * k, &pair, sizeof pair);
        }
      } else {
        for (int k = 0; k < kTexels; ++k) c[i + k] = palette[t[k]];
      }
      Store(d + i, zs.lo);
      Store(d + i + 4, zs.hi);
      return;
    }
    U16x8 colours;
    if constexpr (kPaired) {
      if constexpr (kKeyed) drawn &= ~I16x8(U32x4{t[0], t[1], t[2], t[3]} == 0);
      colours = U16x8(U32x4{palette[t[0]], palette[t[1]], palette[t[2]], palette[t[3]]} * 0x10001u);
    } else {
      if constexpr (kKeyed) {
        const U16x8 tv = {uint16_t(t[0]), uint16_t(t[1]), uint16_t(t[2]), uint16_t(t[3]),
                          uint16_t(t[4]), uint16_t(t[5]), uint16_t(t[6]), uint16_t(t[7])};
        drawn &= ~I16x8(tv == 0);
      }
      colours = U16x8{palette[t[0]], palette[t[1]], palette[t[2]], palette[t[3]],
                      palette[t[4]], palette[t[5]], palette[t[6]], palette[t[7]]};
    }
    StoreBlock(c + i, d + i, drawn, colours, zs, stored);
  };
  WalkBlocks(d, end, zb, dz8, start, block, step);
  // Where the next pixel starts (only the low 16 bits of u and v count).
  color = c + end;
  depth = d + end;
  z = zb.lo[0] ^ kBias;
  u += uint32_t(end) * lanes.du;
  v += uint32_t(end) * lanes.dv;
}

// SpanTex (kKeyed false) and SpanTexKey (kKeyed true). Without kVector the
// rows are drawn pixel by pixel (as the tests also check them).
template <int A, int B, bool kKeyed, class R, class E, bool kVector>
void OpaqueRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx, du = r.dudx, dv = r.dvdx;
  const uint64_t duv = PackUV(du, dv);
  [[maybe_unused]] const BlockLanes lanes = MakeBlockLanes<false>(dz, du, dv);
  WalkRows<kEdgeUV>(
      r, left, step, y, rows, rightX, rightXStep,
      [&](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z, u = edge.u, v = edge.v;
        if constexpr (kVector) {
          TexBlocks<A, B, kKeyed, false>(color, depth, n >> 3, z, u, v, lanes, texels, palette);
          n &= 7;
        }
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

template <int A, int B, class R, class E, bool kVector = true>
void TexRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  OpaqueRows<A, B, false, R, E, kVector>(r, left, step, y, rows, rightX, rightXStep);
}

template <int A, int B, class R, class E, bool kVector = true>
void TexKeyRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  OpaqueRows<A, B, true, R, E, kVector>(r, left, step, y, rows, rightX, rightXStep);
}

template <int A, int B, class R, class E, bool kVector = true>
void TexKeyFastRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                    int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx, du = r.dudx, dv = r.dvdx;
  const uint64_t duv = PackUV(du, dv);
  [[maybe_unused]] const BlockLanes lanes = MakeBlockLanes<true>(dz, du, dv);
  WalkRows<kEdgeUV>(
      r, left, step, y, rows, rightX, rightXStep,
      [&](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z, u = edge.u, v = edge.v;
        if constexpr (kVector) {
          TexBlocks<A, B, true, true>(color, depth, n >> 3, z, u, v, lanes, texels, palette);
          n &= 7;
        }
        uint64_t uv = PackUV(u, v);
        // Blocks of four, two pixel pairs each.
        for (; n >= 4; n -= 4, color += 4, depth += 4) {
          KeyedPair<A, B>(color, depth, z, uv, texels, palette);
          KeyedPair<A, B>(color + 2, depth + 2, z + 2 * dz, uv + 2 * duv, texels, palette);
          z += 4 * dz;
          uv += 4 * duv;
        }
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

// The same runs pixel by pixel (pairs by pairs), for the tests.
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
