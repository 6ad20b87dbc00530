// Opaque textured spans, one routine per texture size (A = log2 width,
// B = log2 height, both constants):
//   TexRows        every pixel that passes the depth test takes its texel's
//                  palette colour and its depth;
//   TexKeyRows     the same, but texel 0 is a hole (nothing written);
//   TexKeyFastRows keyed, at half horizontal texture resolution: in blocks of
//                  four, pixels 0-1 and 2-3 share one texel and one depth;
//                  the last one to three pixels of a row are drawn one by one.
#pragma once

#include "render/spans/span_groups.h"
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

// The steps of a call's groups. Paired pixels take the lane offsets 0, 0, 2,
// 2, 4, 4, 6, 6 (two blocks of four of the paired rule) instead of 0 to 7.
template <bool kPaired>
inline grp::GroupSteps OpaqueSteps(uint32_t dz, uint32_t du, uint32_t dv) {
  grp::GroupSteps k(dz, du, dv);
  if constexpr (kPaired) {
    const grp::u16x8 o = {0, 0, 2, 2, 4, 4, 6, 6};
    k.uLanes = o * grp::Splat16(du);
    k.vLanes = o * grp::Splat16(dv);
    k.zLanes = grp::u32x4{0, 0, 2, 2} * dz;
  }
  return k;
}

// Groups of eight pixels from the start of a row (then a half group of four
// when n & 4 is set). Each lane has its own depth test against its own stored
// word, so the result is that of the pixels one by one; the texels of a group
// are read once any lane has passed (a read that changes nothing). A group
// whose lanes are all drawn is written pixel by pixel; otherwise its colours
// are put together four to a 64-bit word and the lanes not drawn keep what
// was there. Paired pixels read one texel a pair.
template <int A, int B, bool kKeyed, bool kPaired>
[[gnu::always_inline]] inline void OpaqueGroups(uint16_t* c, uint32_t* d, int32_t n, uint32_t z, uint32_t u,
                                                uint32_t v, const grp::GroupSteps& k,
                                                const uint8_t* __restrict texels,
                                                const uint16_t* __restrict palette) {
  using namespace grp;
  GroupLanes lanes = GroupLanes::Depths(k, z);
  auto draw = [&]<int kLanes>(i16x8 pass) __attribute__((always_inline)) {
    constexpr int kStride = kPaired ? 2 : 1, kTexels = kLanes / kStride;
    // The texel addresses are taken out of the vector a 64-bit word at a
    // time and split with shifts (the integer unit has room for them; taking
    // lanes one by one out of the vector does not). The keyed routine takes
    // them lane by lane, which costs fewer instructions.
    const u16x8 addresses = TexelAddresses<A, B>(lanes.u, lanes.v);
    const u64x2 words = (u64x2)addresses;
    uint64_t w0 = words[0], w1 = kLanes == 8 ? words[1] : 0;
    constexpr bool kLanesOut = kKeyed && !kPaired;
    if constexpr (!kLanesOut) asm("" : "+r"(w0), "+r"(w1));
    auto at = [&](int i) __attribute__((always_inline)) {
      if constexpr (kLanesOut) return uint32_t(addresses[i]);
      // The two lanes of a pair hold the same address: the second lane of a
      // word's upper pair is its top 16 bits, one shift away.
      if (kPaired && (i & 3) == 2) ++i;
      return uint32_t((i < 4 ? w0 : w1) >> (16 * (i & 3))) & 0xFFFFu;
    };
    u16x8 colours;
    if constexpr (kKeyed) {
      // Texel 0 is a hole; the colours are read once a lane is left.
      uint32_t x[kTexels];
      for (int i = 0; i < kTexels; ++i) x[i] = texels[at(i * kStride)];
      // A product of texels is 0 when one of them is (eight bytes fit in 64
      // bits). A group without holes whose lanes all pass is written pixel by
      // pixel (pair by pair).
      uint64_t product = uint64_t(x[0] * x[1]);
      for (int i = 2; i < kTexels; i += 2) product *= uint64_t(x[i] * x[i + 1]);
      if (product != 0 && All<kLanes>(pass)) {
        for (int i = 0; i < kTexels; ++i) {
          if constexpr (kPaired) {
            c[2 * i] = c[2 * i + 1] = palette[x[i]];
          } else {
            c[i] = palette[x[i]];
          }
        }
        StoreGroupDepths<kLanes>(d, lanes.z0, lanes.z1);
        return;
      }
      // A group that is all hole writes nothing.
      if (product == 0) {
        uint32_t any = 0;
        for (int i = 0; i < kTexels; ++i) any |= x[i];
        if (any == 0) return;
      }
      pass &= (i16x8)(MakeLanes<kLanes>([&](int i) { return x[i / kStride]; }) != 0);
      if (!Any(pass)) return;
      colours = MakeLanes<kLanes>([&](int i) { return palette[x[i / kStride]]; });
    } else {
      if (All<kLanes>(pass)) {
        for (int i = 0; i < kLanes; ++i) c[i] = palette[texels[at(i)]];
        StoreGroupDepths<kLanes>(d, lanes.z0, lanes.z1);
        return;
      }
      colours = MakeLanes<kLanes>([&](int i) { return palette[texels[at(i)]]; });
    }
    StoreGroup<kLanes>(c, d, pass, colours, lanes.z0, lanes.z1);
  };
  WalkGroups(
      c, d, n >> 3, (n & 4) != 0, lanes,
      k, [&](GroupLanes & l, uint32_t pixels) __attribute__((always_inline)) { l.Texture(k, u, v, pixels); },
      draw);
}

// SpanTex (kKeyed false) and SpanTexKey (kKeyed true). Without kVector the
// rows are drawn pixel by pixel (as the tests also check them).
template <int A, int B, bool kKeyed, class R, class E, bool kVector>
void OpaqueRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx, du = r.dudx, dv = r.dvdx;
  const uint64_t duv = PackUV(du, dv);
  [[maybe_unused]] const grp::GroupSteps steps = OpaqueSteps<false>(dz, du, dv);
  WalkRows<kEdgeUV>(
      r, left, step, y, rows, rightX, rightXStep,
      [=](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z;
        uint64_t uv = PackUV(edge.u, edge.v);
        if constexpr (kVector) {
          OpaqueGroups<A, B, kKeyed, false>(color, depth, n, z, edge.u, edge.v, steps, texels, palette);
          if ((n & 3) == 0) return;
          // The last one to three pixels one by one.
          PastGroups(color, depth, n, z, uv, edge, dz, du, dv);
        }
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
  [[maybe_unused]] const grp::GroupSteps steps = OpaqueSteps<true>(dz, du, dv);
  WalkRows<kEdgeUV>(
      r, left, step, y, rows, rightX, rightXStep,
      [=](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z;
        uint64_t uv = PackUV(edge.u, edge.v);
        if constexpr (kVector) {
          OpaqueGroups<A, B, true, true>(color, depth, n, z, edge.u, edge.v, steps, texels, palette);
          if ((n & 3) == 0) return;
          PastGroups(color, depth, n, z, uv, edge, dz, du, dv);
        }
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
