// Translucent textured spans, one routine per texel format, texture size and
// zero-texel rule:
//   SpanTexAlpha / SpanTexAlphaKey        only x, z, u and v move down a row;
//   SpanTexAlphaRGB / SpanTexAlphaKeyRGB  all seven edge words move down (the
//                                         source is the palette colour as it
//                                         stands, not darkened by the corners).
// Every pixel nearer than what is stored moves toward its texel's palette
// colour by f = (polygon alpha x texel alpha) >> 5; texel alphas of 2 or less
// leave the pixel alone, keyed routines also skip texel 0. The depth buffer
// is only read. The blend follows the frame's pixel format (F).
#pragma once

#include "render/pixel_format.h"
#include "render/spans/span_groups.h"
#include "render/spans/span_rows.h"
#include "render/spans/span_sizes.h"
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

// One pixel; the texel is read only once the depth test has passed.
template <int A, int B, int kTexels, bool kKeyed, pixel::Format F>
inline void AlphaPixel(uint16_t* color, const uint32_t* depth, uint32_t z, uint64_t uv, uint32_t alpha,
                       const uint8_t* texels, const uint16_t* palette) {
  if (!(*depth < z)) return;
  const uint32_t t = texels[TexelIndex<A, B>(uv)];
  if (kKeyed && t == 0) return;
  const uint32_t a = TexelAlpha<kTexels>(t);
  if (a <= 2) return;
  *color = pixel::BlendToward<F>(*color, palette[TexelColour<kTexels>(t)], (alpha * a) >> 5);
}

// Groups of eight pixels. Each lane has its own depth test; the texels are
// read once any lane of the group has passed. The alpha factor is worked out
// for every lane (one product for all eight, cheaper than asking whether the
// alpha changed). The blend works each channel in 16-bit lanes, in the bit
// places where the product of a channel difference and the factor fits.
template <pixel::Format F>
inline grp::u16x8 BlendLanes(grp::u16x8 d, grp::u16x8 s, grp::u16x8 f) {
  using namespace grp;
  const i16x8 fs = (i16x8)f;
  // Red and blue (and the 5-6-5 green) as values in the low bits:
  // d + floor((s - d) f / 32).
  auto low = [fs](u16x8 d5, u16x8 s5) { return d5 + (u16x8)(((i16x8)(s5 - d5) * fs) >> 5); };
  if constexpr (F == pixel::k565)
    return low(d >> 11, s >> 11) << 11 | low((d >> 5) & 63, (s >> 5) & 63) << 5 | low(d & 31, s & 31);
  const u16x8 red = low(d & 0x1F, s & 0x1F);
  const u16x8 blue = low((d >> 10) & 0x1F, (s >> 10) & 0x1F);
  // Green in place, five bits up: the product is (s - d) f exactly, and
  // clearing its low five bits floors it.
  const u16x8 dg = d & 0x3E0;
  const u16x8 green = dg + ((u16x8)(((i16x8)((s & 0x3E0) - dg) * fs) >> 5) & 0xFFE0);
  return red | green | (blue << 10);
}

// What the groups of one call need besides the row.
struct AlphaSteps : grp::GroupSteps {
  grp::u16x8 alpha;   // polygon alpha
  grp::u16x8 opaque;  // the factor of texel alpha 31
  AlphaSteps(uint32_t dz, uint32_t du, uint32_t dv, uint32_t a)
      : GroupSteps(dz, du, dv), alpha(grp::Splat16(a)), opaque(grp::Splat16((a * 31) >> 5)) {}
};

template <int A, int B, int kTexels, bool kKeyed, pixel::Format F>
[[gnu::always_inline]] inline void AlphaGroups(uint16_t* c, uint32_t* d, int32_t n, uint32_t z, uint32_t u,
                                               uint32_t v, const AlphaSteps& k,
                                               const uint8_t* __restrict texels,
                                               const uint16_t* __restrict palette) {
  using namespace grp;
  GroupLanes lanes = GroupLanes::Depths(k, z);
  // Draws the group (or half group) at c whose depth test passed in `pass`.
  auto draw = [&]<int kLanes>(i16x8 pass) __attribute__((always_inline)) {
    const u16x8 at = TexelAddresses<A, B>(lanes.u, lanes.v);
    u16x8 s, f = k.opaque;
    if constexpr (kTexels == kAlphaI8 && !kKeyed) {
      s = Gather<kLanes>(palette, Gather<kLanes>(texels, at));
    } else if constexpr (kTexels == kAlphaI8) {
      // Texel 0 is a hole; the colours are read once a lane is left.
      uint8_t x[kLanes];
      for (int i = 0; i < kLanes; ++i) x[i] = texels[at[i]];
      pass &= (i16x8)(MakeLanes<kLanes>([&](int i) { return x[i]; }) != 0);
      if (!Any(pass)) return;
      s = MakeLanes<kLanes>([&](int i) { return palette[x[i]]; });
    } else {
      // A5I3 and A3I5: texel 0 has alpha 0 and fails the alpha test, so the
      // keyed routines need no test of their own.
      const u16x8 t = Gather<kLanes>(texels, at);
      // f = (polygon alpha x texel alpha) >> 5.
      if constexpr (kTexels == kAlphaA5I3) {
        pass &= (i16x8)t > 23;  // texel alpha above 2
        f = ((t >> 3) * k.alpha) >> 5;
      } else if constexpr (kTexels == kAlphaA3I5) {
        pass &= (i16x8)t > 31;  // alpha field not 0
        f = (((t >> 5) << 2) * k.alpha) >> 5;
      }
      if (!Any(pass)) return;
      s = Gather<kLanes>(palette, t & uint16_t(kTexels == kAlphaA5I3 ? 7 : kTexels == kAlphaA3I5 ? 31 : 255));
    }
    const u16x8 old = LoadColours<kLanes>(c);
    StoreColours<kLanes>(c, Select(pass, BlendLanes<F>(old, s, f), old));
  };
  WalkGroups(
      c, d, n >> 3, (n & 4) != 0, lanes,
      k, [&](GroupLanes & l, uint32_t pixels) __attribute__((always_inline)) { l.Texture(k, u, v, pixels); },
      draw);
}

// kVector false draws every pixel one by one (the plain form the tests also
// hold to the reference).
template <int A, int B, int kTexels, bool kKeyed, uint32_t kWords, class R, class E, bool kVector = true,
          pixel::Format F = pixel::k555>
void AlphaRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  const uint8_t* __restrict texels = r.currentTexture->texels;
  const uint16_t* __restrict palette = r.currentTexture->palette;
  const uint32_t dz = r.dzdx, du = r.dudx, dv = r.dvdx;
  const uint32_t alpha = r.polygonAlpha;
  const uint64_t duv = PackUV(du, dv);
  const AlphaSteps steps(dz, du, dv, alpha);
  WalkRows<kWords>(
      r, left, step, y, rows, rightX, rightXStep,
      [=](uint16_t * color, uint32_t * depthRow, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t* depth = depthRow;
        uint32_t z = edge.z;
        uint64_t uv = PackUV(edge.u, edge.v);
        if constexpr (kVector) {
          AlphaGroups<A, B, kTexels, kKeyed, F>(color, depth, n, z, edge.u, edge.v, steps, texels, palette);
          if ((n & 3) == 0) return;
          // The last one to three pixels one by one.
          PastGroups(color, depth, n, z, uv, edge, dz, du, dv);
        }
        for (int32_t i = 0; i < n; ++i, z += dz, uv += duv)
          AlphaPixel<A, B, kTexels, kKeyed, F>(color + i, depth + i, z, uv, alpha, texels, palette);
      });
}

// The families: one routine per size for each texel format, keyed or not,
// with or without the colour words (see DispatchBySize).
template <int kTexels, bool kKeyed, uint32_t kWords, bool kVector = true, pixel::Format F = pixel::k555>
struct AlphaFamilies {
  template <int A, int B>
  struct Family {
    template <class R, class E>
    static void Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
      AlphaRows<A, B, kTexels, kKeyed, kWords, R, E, kVector, F>(r, left, step, y, rows, rx, rxStep);
    }
  };
};

// Picks the routine by the current texture's format and size. Two kinds of
// routine are the same as others, and only those others are compiled:
// - texel 0 of the A5I3 and A3I5 formats has alpha 0 and fails the alpha
//   test, so their keyed routines draw as the plain ones;
// - the colour words of the edge take no part in the pixels: a routine that
//   moves them down draws as the one that does not, and the words are moved
//   afterwards over the rows walked (none when no routine serves the size).
template <bool kKeyed, uint32_t kWords, bool kVector = true, pixel::Format F = pixel::k555, class R, class E>
void DispatchAlpha(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                   int32_t rightXStep) {
  if constexpr ((kWords & kEdgeRGB) != 0) {
    DispatchAlpha<kKeyed, kWords & ~kEdgeRGB, kVector, F>(r, left, step, y, rows, rightX, rightXStep);
    if (rows > 0 && LookUpSize(r.currentTexture->log2Width, r.currentTexture->log2Height) >= 0)
      StepEdgeColours(left, step, rows);
    return;
  }
  switch (r.currentTexture->format) {
    case TEXFMT_A5I3:
      DispatchBySize<AlphaFamilies<kAlphaA5I3, false, kWords, kVector, F>::template Family>(
          r, left, step, y, rows, rightX, rightXStep);
      break;
    case TEXFMT_A3I5:
      DispatchBySize<AlphaFamilies<kAlphaA3I5, false, kWords, kVector, F>::template Family>(
          r, left, step, y, rows, rightX, rightXStep);
      break;
    default:
      DispatchBySize<AlphaFamilies<kAlphaI8, kKeyed, kWords, kVector, F>::template Family>(
          r, left, step, y, rows, rightX, rightXStep);
      break;
  }
}

}  // namespace spans
