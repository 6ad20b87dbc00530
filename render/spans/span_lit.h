// Lit textured spans: every texel colour darkened channel by channel through
// the light tables, by levels interpolated across the triangle. Depth and
// light are held for blocks of four pixels; the texture is sampled at every
// pixel. All seven edge words move down a row.
#pragma once

#include "render/spans/light_tables.h"
#include "render/spans/span_groups.h"
#include "render/spans/span_rows.h"
#include "render/spans/span_units.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// The palette colours of a texture's texels, looked up texel then palette.
struct TexelPalette {
  const uint8_t* __restrict texels;
  const uint16_t* __restrict palette;
  uint16_t At(uint32_t i) const { return palette[texels[i]]; }
  template <int kLanes>
  [[gnu::always_inline]] grp::u16x8 Lanes(grp::u16x8 at) const {
    return grp::Gather<kLanes>(palette, grp::Gather<kLanes>(texels, at));
  }
};

// The same colours of a small texture, looked up once a call into a table
// of one colour a texel: a pixel then takes one lookup instead of two.
constexpr int kColourTableLog2 = 6;
template <int A, int B>
struct TexelColours {
  static_assert(A + B <= kColourTableLog2);
  uint16_t colour[1 << (A + B)];
  explicit TexelColours(const TexelPalette& t) {
    for (uint32_t i = 0; i < (1u << (A + B)); ++i) colour[i] = t.At(i);
  }
  uint16_t At(uint32_t i) const { return colour[i]; }
  template <int kLanes>
  [[gnu::always_inline]] grp::u16x8 Lanes(grp::u16x8 at) const {
    return grp::Gather<kLanes>(colour, at);
  }
};

#if defined(__x86_64__) || defined(__i386__)
// The same colours in a table of 64 words (the texels' first, the rest never
// read), from which the widest units' word permute picks the eight of a group
// at once. Only a routine taken on those units reads its lanes.
template <int A, int B>
struct TexelTable {
  static_assert(A + B <= kColourTableLog2);
  uint16_t colour[1 << kColourTableLog2];
  explicit TexelTable(const TexelPalette& t) {
    for (uint32_t i = 0; i < (1u << kColourTableLog2); ++i) colour[i] = i < (1u << (A + B)) ? t.At(i) : 0;
  }
  uint16_t At(uint32_t i) const { return colour[i]; }
  template <int kLanes>
  KARVESSA_WIDEST_UNITS grp::u16x8 Lanes(grp::u16x8 at) const {
    const __m512i low = _mm512_loadu_si512(colour), high = _mm512_loadu_si512(colour + 32);
    const grp::u16x8 lanes = grp::u16x8(
        _mm512_castsi512_si128(_mm512_permutex2var_epi16(low, _mm512_zextsi128_si512(__m128i(at)), high)));
    if constexpr (kLanes == 8) return lanes;
    return __builtin_shufflevector(lanes, grp::u16x8{}, 0, 1, 2, 3, 8, 8, 8, 8);
  }
};
#endif

template <int A, int B, class Texels>
inline void LitPixel(uint16_t* color, uint32_t* depth, uint32_t z, uint64_t uv, const LightRows& light,
                     const Texels& texels) {
  if (*depth < z) {
    *color = light.Light(texels.At(TexelIndex<A, B>(uv)));
    *depth = z;
  }
}

// Blocks of four, two at a time (eight pixels in the 16-bit lanes of one
// vector). A darkened channel, floor(x * level / 1024), is what the light
// tables hold; here it comes from one high-half product with level x 64 (a
// 16-bit value for levels up to 1023), the green and blue channels worked in
// their own bit places and cut back to five bits.
struct LitLevels {
  grp::u16x8 red, green, blue;  // level x 64, lanes 0-3 block one, 4-7 block two
};

// The level words of two blocks, {red, green, blue, -} each. kClamp holds
// the levels to the tables' rows; rows whose light stays inside them skip it.
template <bool kClamp>
inline LitLevels BlockLevels(grp::i32x4 first, grp::i32x4 second) {
  using namespace grp;
  auto scaled = [](i32x4 words) {
    if constexpr (kClamp) {
      i32x4 level = words >> 14;
      level &= ~(level >> 31);
      const i32x4 over = level > (kLightLevels - 1);
      level = (level & ~over) | ((kLightLevels - 1) & over);
      return (u16x8)(level << 6);
    } else {
      return (u16x8)(((u32x4)words >> 8) & 0xFFC0u);
    }
  };
  const u16x8 a = scaled(first), b = scaled(second);
  return {__builtin_shufflevector(a, b, 0, 0, 0, 0, 8, 8, 8, 8),
          __builtin_shufflevector(a, b, 2, 2, 2, 2, 10, 10, 10, 10),
          __builtin_shufflevector(a, b, 4, 4, 4, 4, 12, 12, 12, 12)};
}

inline grp::u16x8 LightLanes(grp::u16x8 c, const LitLevels& l) {
  using grp::MulHi;
  return MulHi(c & 0x1F, l.red) | (MulHi(c & 0x3E0, l.green) & 0x3E0) | (MulHi(c & 0x7C00, l.blue) & 0x7C00);
}

// Whether the light of blocks 0 to blocks - 1 stays inside the tables' rows
// in every channel (the words move in a straight line along the row).
inline bool LightInTables(int32_t word, int32_t step, int32_t blocks) {
  constexpr uint64_t kEnd = uint64_t{kLightLevels} << 14;
  const int64_t last = int64_t{word} + int64_t{blocks - 1} * 4 * step;
  return uint64_t(uint32_t(word)) < kEnd && uint64_t(last) < kEnd;
}

// What the blocks of one call need: the steps of the pixels and of the light
// words.
struct LitSteps : grp::GroupSteps {
  grp::i32x4 light1, light4, light8;  // light words: one, four and eight pixels
  LitSteps(uint32_t z, uint32_t u, uint32_t v, int32_t r, int32_t g, int32_t b)
      : GroupSteps(z, u, v), light1{r, g, b, 0}, light4(light1 * 4), light8(light1 * 8) {}
};

// What steps with the groups of a lit row: the lanes of every row and the
// light words of the group's first block.
struct LitLanes : grp::GroupLanes {
  grp::i32x4 light;
  void Step(const LitSteps& k) {
    GroupLanes::Step(k);
    light += k.light8;
  }
  void Skip(const LitSteps& k, uint32_t pixels) {
    GroupLanes::Skip(k, pixels);
    light += k.light1 * int32_t(pixels);
  }
};

// The blocks of one row, from its first pixel.
template <int A, int B, bool kClamp, class Texels>
[[gnu::always_inline]] inline void LitBlocks(uint16_t* c, uint32_t* d, int32_t blocks, uint32_t z, uint32_t u,
                                             uint32_t v, grp::i32x4 light, const LitSteps& k,
                                             const Texels& texels) {
  using namespace grp;
  LitLanes lanes;
  // The depths of the two blocks of a group in every lane, biased.
  lanes.z0 = (i32x4)Splat32(z ^ kDepthBias);
  lanes.z1 = lanes.z0 + (i32x4)k.z4;
  // Draws the group (or half group) at c, d whose depth test passed in `pass`.
  auto draw = [&]<int kLanes>(i16x8 pass) __attribute__((always_inline)) {
    const u16x8 colours = texels.template Lanes<kLanes>(TexelAddresses<A, B>(lanes.u, lanes.v));
    const u16x8 lit = LightLanes(colours, BlockLevels<kClamp>(lanes.light, lanes.light + k.light4));
    StoreGroup<kLanes>(c, d, pass, lit, lanes.z0, lanes.z1);
  };
  // The texture and light lanes, made once a group is to be drawn.
  auto rest = [&](LitLanes & l, uint32_t pixels) __attribute__((always_inline)) {
    l.Texture(k, u, v, pixels);
    l.light = light + k.light1 * int32_t(pixels);
  };
  WalkGroups(c, d, blocks >> 1, (blocks & 1) != 0, lanes, k, rest, draw);
}

template <int A, int B, class Texels, class R, class E>
void TexLitRowsOf(const Texels& texels, R& r, E& left, const E& step, int32_t y, int32_t rows,
                  int32_t& rightX, int32_t rightXStep) {
  using namespace grp;
  const uint32_t dz = r.dzdx, du = r.dudx, dv = r.dvdx;
  const int32_t dr = r.drdx, dg = r.dgdx, db = r.dbdx;
  const uint64_t duv = PackUV(du, dv);
  const LitSteps steps(dz, du, dv, dr, dg, db);
  WalkRows<kEdgeAll>(
      r, left, step, y, rows, rightX, rightXStep,
      [=](uint16_t * color, uint32_t * depth, int32_t n, const E& edge) __attribute__((always_inline)) {
        const int32_t blocks = n >> 2;
        if (blocks > 0) {
          const i32x4 light = {edge.red, edge.green, edge.blue, 0};
          if (LightInTables(edge.red, dr, blocks) && LightInTables(edge.green, dg, blocks) &&
              LightInTables(edge.blue, db, blocks)) {
            LitBlocks<A, B, false>(color, depth, blocks, edge.z, edge.u, edge.v, light, steps, texels);
          } else {
            LitBlocks<A, B, true>(color, depth, blocks, edge.z, edge.u, edge.v, light, steps, texels);
          }
        }
        const int32_t tail = n & 3;
        if (tail == 0) return;
        // The tail keeps the depth and light the blocks reached; only u and v
        // step.
        const uint32_t done = 4 * uint32_t(blocks);
        const uint32_t z = edge.z + done * dz;
        const LightRows light(edge.red + int32_t(done) * dr, edge.green + int32_t(done) * dg,
                              edge.blue + int32_t(done) * db);
        const uint64_t uv = PackUV(edge.u + done * du, edge.v + done * dv);
        color += done;
        depth += done;
        switch (tail) {
          case 3:
            LitPixel<A, B>(color + 2, depth + 2, z, uv + 2 * duv, light, texels);
            [[fallthrough]];
          case 2:
            LitPixel<A, B>(color + 1, depth + 1, z, uv + duv, light, texels);
            [[fallthrough]];
          default:
            LitPixel<A, B>(color, depth, z, uv, light, texels);
            break;
        }
      });
}

#if defined(__x86_64__) || defined(__i386__)
// The rows of a small texture on the widest units: the whole walk is taken
// into this routine, so that it runs on those units and each group's colours
// come from the permute.
template <int A, int B, class R, class E>
KARVESSA_WIDEST_UNITS [[gnu::flatten]] void TexLitRowsWidest(const TexelPalette& texels, R& r, E& left,
                                                             const E& step, int32_t y, int32_t rows,
                                                             int32_t& rightX, int32_t rightXStep) {
  TexLitRowsOf<A, B>(TexelTable<A, B>(texels), r, left, step, y, rows, rightX, rightXStep);
}
#endif

template <int A, int B, class R, class E>
void TexLitRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  const TexelPalette texels{r.currentTexture->texels, r.currentTexture->palette};
  if constexpr (A + B <= kColourTableLog2) {
    // The table reads every texel: only for a texture that has its texels
    // and palette, and rows to draw.
    if (rows > 0 && texels.texels && texels.palette) {
#if defined(__x86_64__) || defined(__i386__)
      if (WidestUnitsInUse()) {
        TexLitRowsWidest<A, B>(texels, r, left, step, y, rows, rightX, rightXStep);
        return;
      }
#endif
      TexLitRowsOf<A, B>(TexelColours<A, B>(texels), r, left, step, y, rows, rightX, rightXStep);
      return;
    }
  }
  TexLitRowsOf<A, B>(texels, r, left, step, y, rows, rightX, rightXStep);
}

template <int A, int B>
struct TexLitFamily {
  template <class R, class E>
  static void Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
    TexLitRows<A, B>(r, left, step, y, rows, rx, rxStep);
  }
};

}  // namespace spans
