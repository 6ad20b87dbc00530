// Gouraud spans: untextured rows with a colour interpolated across the
// triangle. SpanGouraud draws opaque pixels and writes depth; the blended form
// lays a quarter of the colour over three quarters of the frame and leaves
// depth alone. Both come in the frame's two pixel formats (F).
#pragma once

#include "render/pixel_format.h"
#include "render/spans/span_rows.h"
#include "render/spans/span_vector.h"

namespace spans {

// A colour word that has run below zero is drawn as 0. In the 15-bit frame
// it carries on from 0. In the 5-6-5 frame every drawn pixel sets the word
// to word & ~(word >> 17): a word below zero becomes a small one whose
// integer part is 0, one at or above zero keeps its integer part but may
// lose bits of its fraction; the word carries on from there.
template <pixel::Format F>
inline int32_t ClampColourWord(int32_t& word) {
  if constexpr (F == pixel::k565) {
    word &= ~(word >> 17);
  } else if (word < 0) {
    word = 0;
  }
  return word >> 16;
}

// One channel of the quarter-strength blend: 24/32 of the frame's five-bit
// value plus 1/32 of the 0-255 colour (a six-bit green: 12/16 of it plus
// 1/16 of the colour).
inline uint32_t QuarterBlend(uint32_t dst5, int32_t colour) {
  return ((24 * dst5 + uint32_t(colour)) >> 5) & 31;
}
inline uint32_t QuarterBlend6(uint32_t dst6, int32_t colour) {
  return ((12 * dst6 + uint32_t(colour)) >> 4) & 63;
}

// The opaque pixel of three integer colour parts (not negative).
template <pixel::Format F>
inline uint16_t PackGouraud(int32_t red, int32_t green, int32_t blue) {
  if constexpr (F == pixel::k565)
    return uint16_t((red << 8 & 0xF800) | (green << 3 & 0x07E0) | (blue >> 3 & 31));
  return Pack555(red, green, blue);
}

// The quarter-strength blend of three integer colour parts over pixel d.
template <pixel::Format F>
inline uint16_t QuarterOver(uint32_t d, int32_t red, int32_t green, int32_t blue) {
  if constexpr (F == pixel::k565)
    return uint16_t(QuarterBlend(d >> 11, red) << 11 | QuarterBlend6((d >> 5) & 63, green) << 5 |
                    QuarterBlend(d & 31, blue));
  return uint16_t(QuarterBlend(d & 31, red) | QuarterBlend((d >> 5) & 31, green) << 5 |
                  QuarterBlend((d >> 10) & 31, blue) << 10);
}

// One pixel, opaque (writes depth) or blended (leaves depth alone).
template <bool kBlended, pixel::Format F>
[[gnu::always_inline]] inline void GouraudPixel(uint16_t* color, uint32_t* depth, uint32_t z, int32_t& red,
                                                int32_t& green, int32_t& blue) {
  if (*depth < z) {
    const int32_t cr = ClampColourWord<F>(red);
    const int32_t cg = ClampColourWord<F>(green);
    const int32_t cb = ClampColourWord<F>(blue);
    if constexpr (kBlended) {
      *color = QuarterOver<F>(*color, cr, cg, cb);
    } else {
      *color = PackGouraud<F>(cr, cg, cb);
      *depth = z;
    }
  }
}

// Eight colour words of one channel (two vectors of four 32-bit lanes).
struct ColourLanes {
  vec::I32x4 lo, hi;
};
inline ColourLanes ChannelLanes(int32_t start, int32_t step) {
  return {start + vec::I32x4{0, 1, 2, 3} * step, start + vec::I32x4{4, 5, 6, 7} * step};
}
[[gnu::always_inline]] inline ColourLanes operator+(int32_t start, const ColourLanes& offsets) {
  return {start + offsets.lo, start + offsets.hi};
}

// The lane offsets of one call (the gradients do not change between rows):
// lane k takes k steps.
struct GouraudLanes {
  vec::Depth8 z;  // with the top bits flipped (see GouraudBlocks)
  ColourLanes red, green, blue;
  uint32_t dz;
  int32_t dr, dg, db;
};
inline GouraudLanes MakeGouraudLanes(uint32_t dz, int32_t dr, int32_t dg, int32_t db) {
  return {vec::Lanes32(0x80000000u, dz),
          ChannelLanes(0, dr),
          ChannelLanes(0, dg),
          ChannelLanes(0, db),
          dz,
          dr,
          dg,
          db};
}
// The integer parts (the high halves) of eight colour words.
[[gnu::always_inline]] inline vec::U16x8 IntegerParts(const ColourLanes& w) {
  return vec::U16x8(__builtin_shufflevector(vec::I16x8(w.lo), vec::I16x8(w.hi), 1, 3, 5, 7, 9, 11, 13, 15));
}

// Whether a colour word stays at or above zero (and inside 32 bits) over n
// pixels: then no pixel of the row clamps it.
inline bool NeverBelowZero(int32_t word, int32_t step, int32_t n) {
  const int64_t last = int64_t(word) + int64_t(step) * (n - 1);
  return word >= 0 && last >= 0 && last <= INT32_MAX;
}

// Blocks of eight pixels at the start of a row, every lane with its own
// depth test; their pixels are put together eight at a time. With kChecked
// (a row where some colour word may run below zero), a block in which a drawn
// pixel has a word below zero is drawn pixel by pixel instead, since the
// clamp changes the running word from there on. Hidden blocks move only the
// depths; the colour lanes are brought up to a block when it is drawn. Moves
// the pointers and the running words past the blocks.
template <bool kBlended, bool kChecked>
[[gnu::always_inline]] inline void GouraudBlocks(uint16_t*& color, uint32_t*& depth, int32_t blocks,
                                                 uint32_t& z, int32_t& red, int32_t& green, int32_t& blue,
                                                 const GouraudLanes& lanes) {
  using namespace vec;
  if (blocks <= 0) return;
  const uint32_t dz = lanes.dz;
  const int32_t dr = lanes.dr, dg = lanes.dg, db = lanes.db;
  Depth8 zb = {z + lanes.z.lo, z + lanes.z.hi};
  const U32x4 dz8 = U32x4{} + 8 * dz;
  const int32_t dr8 = 8 * dr, dg8 = 8 * dg, db8 = 8 * db;
  // The running words at pixel `base` (moved on by blocks drawn one by one).
  intptr_t base = 0;
  const intptr_t end = 8 * intptr_t(blocks);
  uint16_t* __restrict c = color;
  uint32_t* __restrict d = depth;
  // The colour lanes of a run of drawn blocks, brought up to its first block.
  ColourLanes rs, gs, bs;
  auto start = [&](intptr_t i) __attribute__((always_inline)) {
    const int32_t k = int32_t(i - base);
    rs = (red + k * dr) + lanes.red;
    gs = (green + k * dg) + lanes.green;
    bs = (blue + k * db) + lanes.blue;
  };
  auto step = [&]() __attribute__((always_inline)) {
    rs.lo += dr8;
    rs.hi += dr8;
    gs.lo += dg8;
    gs.hi += dg8;
    bs.lo += db8;
    bs.hi += db8;
  };
  auto block = [&](intptr_t i, I16x8 drawn, uint32_t lanesDrawn, const Depth8& stored)
      __attribute__((always_inline)) {
    if constexpr (kChecked) {
      const I32x4 words =
          ((rs.lo | gs.lo | bs.lo) & WidenLow(drawn)) | ((rs.hi | gs.hi | bs.hi) & WidenHigh(drawn));
      if (Any(I16x8(words < 0))) {
        int32_t r1 = rs.lo[0], g1 = gs.lo[0], b1 = bs.lo[0];
        uint32_t z1 = zb.lo[0] ^ kBias;
        for (int p = 0; p < 8; ++p, z1 += dz, r1 += dr, g1 += dg, b1 += db)
          GouraudPixel<kBlended, pixel::k555>(c + i + p, d + i + p, z1, r1, g1, b1);
        base = i + 8;
        red = r1;
        green = g1;
        blue = b1;
        rs = (r1 - dr8) + lanes.red;  // moved on by one block by step()
        gs = (g1 - dg8) + lanes.green;
        bs = (b1 - db8) + lanes.blue;
        return;
      }
    }
    const U16x8 r8 = IntegerParts(rs), g8 = IntegerParts(gs), b8 = IntegerParts(bs);
    if constexpr (kBlended) {
      const U16x8 old = Load<U16x8>(c + i);
      auto blend = [](U16x8 dst5, U16x8 colour) { return ((dst5 * 24 + colour) >> 5) & 31; };
      const U16x8 pixels =
          blend(old & 31, r8) | blend((old >> 5) & 31, g8) << 5 | blend((old >> 10) & 31, b8) << 10;
      Store(c + i, Select(drawn, pixels, old));
    } else {
      const U16x8 pixels = ((b8 << 7) & 0x7C00) | ((g8 << 2) & 0x03E0) | ((r8 >> 3) & 31);
      const Depth8 zs = {zb.lo ^ kBias, zb.hi ^ kBias};
      if (lanesDrawn == kAllLanes) {
        Store(c + i, pixels);
        Store(d + i, zs.lo);
        Store(d + i + 4, zs.hi);
      } else {
        StoreBlock(c + i, d + i, drawn, pixels, zs, stored);
      }
    }
  };
  WalkBlocks(d, end, zb, dz8, start, block, step);
  color = c + end;
  depth = d + end;
  z = zb.lo[0] ^ kBias;
  const int32_t k = int32_t(end - base);
  red += k * dr;
  green += k * dg;
  blue += k * db;
}

template <bool kBlended, pixel::Format F, class R, class E>
void GouraudRowsOf(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                   int32_t rightXStep) {
  const uint32_t dz = r.dzdx;
  const int32_t dr = r.drdx, dg = r.dgdx, db = r.dbdx;
  const GouraudLanes lanes = MakeGouraudLanes(dz, dr, dg, db);
  WalkRows<kEdgeRGB>(
      r, left, step, y, rows, rightX, rightXStep,
      [&](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        uint32_t z = edge.z;
        int32_t red = edge.red, green = edge.green, blue = edge.blue;
        if constexpr (F == pixel::k565) {
          // Each drawn pixel changes the words the next one starts from:
          // pixel by pixel.
          for (int32_t i = 0; i < n; ++i, z += dz, red += dr, green += dg, blue += db)
            GouraudPixel<kBlended, F>(color + i, depth + i, z, red, green, blue);
          return;
        }
        if (NeverBelowZero(red, dr, n) && NeverBelowZero(green, dg, n) && NeverBelowZero(blue, db, n))
          GouraudBlocks<kBlended, false>(color, depth, n >> 3, z, red, green, blue, lanes);
        else
          GouraudBlocks<kBlended, true>(color, depth, n >> 3, z, red, green, blue, lanes);
        for (int32_t i = 0; i < (n & 7); ++i, z += dz, red += dr, green += dg, blue += db)
          GouraudPixel<kBlended, F>(color + i, depth + i, z, red, green, blue);
      });
}

template <class R, class E, pixel::Format F = pixel::k555>
void GouraudRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  GouraudRowsOf<false, F>(r, left, step, y, rows, rightX, rightXStep);
}

template <class R, class E, pixel::Format F = pixel::k555>
void GouraudAlphaRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                      int32_t rightXStep) {
  GouraudRowsOf<true, F>(r, left, step, y, rows, rightX, rightXStep);
}

}  // namespace spans
