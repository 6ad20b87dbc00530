// Frame presentation's pixel loops with the compiler's vector types (plain
// C++ with clang/GCC vector extensions): sixteen pixels at a time, as two
// halves of eight whose shuffles never cross from one half to the other, so
// that a machine with wide vector units does one step where a narrow one does
// two. Where the machine has 512-bit units with word shuffles across the
// whole vector, the upscalers take whole runs of 32 output pixels instead.
// Every routine gives exactly the picture of its plain twin in
// present_reference.cpp.
#include "platform/present_fast.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/present_pixels.h"
#include "render/spans/span_units.h"

// The wide vectors pass between inlined helpers only; no call across a
// boundary of the program depends on how they are passed.
#pragma clang diagnostic ignored "-Wpsabi"

namespace {

typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef uint16_t U16x16 __attribute__((vector_size(32)));
typedef uint32_t U32x8 __attribute__((vector_size(32)));
typedef uint64_t U64x4 __attribute__((vector_size(32)));

constexpr int kLanes = 8;  // pixels of one half

// The loops take sixteen columns and two pairs of rows at a time, the widest
// ones 64 columns: every frame they are given fits (FitsPresentation).
static_assert(kMinPresentedSide >= 4 * kLanes * 2, "the widest loops take 64 columns at a time");

[[gnu::always_inline]] inline U16x8 Load(const uint16_t* p) {
  U16x8 v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void Store(uint16_t* p, U16x8 v) {
  __builtin_memcpy(p, &v, sizeof v);
}

// FrameToScreen on a vector of pixels.
// The doubled pixel has lost the ignored bit: its top five bits are blue.
template <class Pixels>
[[gnu::always_inline]] inline Pixels ToScreen(Pixels p) {
  const Pixels doubled = p + p;
  return (doubled >> 11) | (doubled & 0x07C0) | (doubled << 10);
}

// Eight pixels from each of two places, in the two halves; with kConvert the
// frame's 15-bit pixels are turned to 5-6-5 on the way.
template <bool kConvert>
[[gnu::always_inline]] inline U16x16 Load2(const uint16_t* first, const uint16_t* second) {
  const U16x16 p = __builtin_shufflevector(Load(first), Load(second), 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                           12, 13, 14, 15);
  if constexpr (kConvert) return ToScreen(p);
  return p;
}
[[gnu::always_inline]] inline void Store2(uint16_t* first, uint16_t* second, U16x16 v) {
  Store(first, __builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7));
  Store(second, __builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15));
}

// --- the turn ----------------------------------------------------------------

// Two side-by-side blocks of eight rows of eight pixels turned a quarter
// clockwise: rows[k] holds frame row y + k at columns x to x + 7 (first half)
// and x + 8 to x + 15 (second half); out[j] becomes the staging runs of frame
// columns x + j and x + 8 + j, whose lane k is frame row y + 7 - k.
[[gnu::always_inline]] inline void Turn8x8(const U16x16 rows[8], U16x16 out[8]) {
  // Pairs of rows, bottom row first, interleaved pixel by pixel.
  U32x8 p[8];
  for (int k = 0; k < 4; ++k) {
    const U16x16 lower = rows[7 - 2 * k], upper = rows[6 - 2 * k];
    p[2 * k] = U32x8(
        __builtin_shufflevector(lower, upper, 0, 16, 1, 17, 2, 18, 3, 19, 8, 24, 9, 25, 10, 26, 11, 27));
    p[2 * k + 1] = U32x8(
        __builtin_shufflevector(lower, upper, 4, 20, 5, 21, 6, 22, 7, 23, 12, 28, 13, 29, 14, 30, 15, 31));
  }
  // Then the pairs by twos and by fours.
  U64x4 q[8];
  for (int k = 0; k < 2; ++k) {
    const U32x8 *a = p + 4 * k, *b = p + 4 * k + 2;
    q[4 * k + 0] = U64x4(__builtin_shufflevector(a[0], b[0], 0, 8, 1, 9, 4, 12, 5, 13));
    q[4 * k + 1] = U64x4(__builtin_shufflevector(a[0], b[0], 2, 10, 3, 11, 6, 14, 7, 15));
    q[4 * k + 2] = U64x4(__builtin_shufflevector(a[1], b[1], 0, 8, 1, 9, 4, 12, 5, 13));
    q[4 * k + 3] = U64x4(__builtin_shufflevector(a[1], b[1], 2, 10, 3, 11, 6, 14, 7, 15));
  }
  for (int j = 0; j < 4; ++j) {
    out[2 * j] = U16x16(__builtin_shufflevector(q[j], q[4 + j], 0, 4, 2, 6));
    out[2 * j + 1] = U16x16(__builtin_shufflevector(q[j], q[4 + j], 1, 5, 3, 7));
  }
}

// Frame pixel (x, y) goes to staging row x, column height-1-y. Strips of
// sixteen frame columns, each down the whole frame in blocks of eight rows,
// so that sixteen staging rows are written whole, one after another. The last
// strip and the last block overlap the ones before them where the frame is
// not a multiple of sixteen and eight.
[[gnu::always_inline]] inline void RotateRows(const uint16_t* frame, FrameSize size, uint16_t* staging) {
  const int width = size.width, height = size.height;
  const ptrdiff_t stride = size.stride;
  for (int x = 0;; x += 2 * kLanes) {
    if (x > width - 2 * kLanes) x = width - 2 * kLanes;
    for (int y = 0;; y += kLanes) {
      if (y > height - kLanes) y = height - kLanes;
      U16x16 rows[kLanes], runs[kLanes];
      for (int k = 0; k < kLanes; ++k) {
        const uint16_t* row = frame + (y + k) * stride + x;
        rows[k] = Load2<true>(row, row + kLanes);
      }
      Turn8x8(rows, runs);
      uint16_t* out = staging + ptrdiff_t(x) * height + (height - kLanes - y);
      for (int j = 0; j < kLanes; ++j)
        Store2(out + ptrdiff_t(j) * height, out + ptrdiff_t(j + kLanes) * height, runs[j]);
      if (y == height - kLanes) break;
    }
    if (x == width - 2 * kLanes) break;
  }
}

// --- the upscalers ------------------------------------------------------------

// The upscalers take two pairs of source rows at once: the first half of a
// vector belongs to the upper pair of rows, the second half to the lower pair.

// Avg2 on vectors of pixel pairs, without a carry past 16 bits: the halved
// sum of the masked pixels x and y is (x & y) + ((x ^ y) >> 1).
template <class Pixels>
[[gnu::always_inline]] inline Pixels Avg2(Pixels p, Pixels q) {
  const Pixels both = p & q, either = p ^ q;
  return ((both | either) & 0x0821) | ((both & 0xF7DF) + ((either & 0xF7DF) >> 1));
}

// The columns of a pair's neighbours: lane 2k of `x` beside lane 2k + 1 and
// the other way round, so that a pixel averaged with it gives the pair's
// middle pixel on the inner lanes of every two pairs (1, 2, 5, 6 of each half)
// and the pixel itself on the outer ones (0, 3, 4, 7).
[[gnu::always_inline]] inline U16x16 Partners(U16x16 x) {
  return __builtin_shufflevector(x, x, 0, 0, 3, 3, 4, 4, 7, 7, 8, 8, 11, 11, 12, 12, 15, 15);
}

// The inner lanes of every two pairs from `inner`, the outer ones from `outer`.
[[gnu::always_inline]] inline U16x16 Inner(U16x16 inner, U16x16 outer) {
  const U16x16 lanes = {0, 0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0,
                        0, 0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0};
  return (inner & lanes) | (outer & ~lanes);
}

// Avg4 of every 2 x 2 block on the inner lanes of every two pairs (the
// lanes that Partners pairs), from its upper row u and lower row l: the
// quartered sum of the masked pixels is the sum of their quarters plus the
// quartered sum of their two low bits, both summed down the columns first and
// then across each pair (`partners` moves each pixel beside its partner).
template <class Pixels, class PartnersOf>
[[gnu::always_inline]] inline Pixels BlockMiddles(Pixels u, Pixels l, PartnersOf partners) {
  const Pixels quarters = ((u >> 2) & 0x39E7) + ((l >> 2) & 0x39E7);
  const Pixels lows = (u & 3) + (l & 3);
  const Pixels any = u | l;
  return ((any | partners(any)) & 0x1863) |
         ((quarters + partners(quarters)) + ((lows + partners(lows)) >> 2));
}
// The helpers that take vectors are all inlined, even unoptimised: an outlined
// one would be compiled for the plain machine and take the wide vectors of a
// caller compiled for wider units in other registers than it passes them.
// Hence named helpers and helper types here, never lambdas.
struct PartnersOfPairs {
  [[gnu::always_inline]] U16x16 operator()(U16x16 x) const { return Partners(x); }
};
[[gnu::always_inline]] inline U16x16 BlockMiddles(U16x16 u, U16x16 l) {
  return BlockMiddles(u, l, PartnersOfPairs());
}

// One output row of eight blocks (pairs a b with middle pixels m, written
// a m b a m b ...) in each half, from words of two pixels: h0 and h1 hold, for
// each two pairs of the left and the right eight columns, a m, m b (as `Inner`
// gives them); the words of f0 at 0 and 2, and of f1 at 1 and 3, hold the b a
// that joins two pairs. The upper half goes to `out`, the lower one to
// `other`.
[[gnu::always_inline]] inline void Row3(U16x16 h0, U16x16 h1, U16x16 f0, U16x16 f1, uint16_t* out,
                                        uint16_t* other) {
  const U32x8 a = U32x8(h0), b = U32x8(h1), f = U32x8(f0), g = U32x8(f1);
  Store2(out, other, U16x16(__builtin_shufflevector(a, f, 0, 8, 1, 2, 4, 12, 5, 6)));
  const U32x8 left = __builtin_shufflevector(f, a, 2, 11, 2, 11, 6, 15, 6, 15);
  const U32x8 right = __builtin_shufflevector(b, g, 0, 9, 0, 9, 4, 13, 4, 13);
  Store2(out + 8, other + 8, U16x16(__builtin_shufflevector(left, right, 0, 1, 8, 9, 4, 5, 12, 13)));
  Store2(out + 16, other + 16, U16x16(__builtin_shufflevector(b, g, 1, 2, 11, 3, 5, 6, 15, 7)));
}

// The joins b a of the source rows: pixels 1 2 and 5 6 of the left eight
// columns, 9 10 and 13 14 of the right eight, moved to where Row3 takes them.
[[gnu::always_inline]] inline U16x16 Joins(U16x16 x) {
  return __builtin_shufflevector(x, x, 1, 2, 1, 2, 5, 6, 5, 6, 9, 10, 9, 10, 13, 14, 13, 14);
}

// Sixteen columns of two pairs of source rows (eight 2 x 2 blocks in each) to
// 24 columns of three output rows each. `rows` are the four source rows,
// `tops` the first output row of each pair.
template <bool kConvert>
[[gnu::always_inline]] inline void Blocks8(const uint16_t* const rows[4], uint16_t* const tops[2],
                                           ptrdiff_t column, ptrdiff_t pitch) {
  const uint16_t *upperA = rows[0] + column, *lowerA = rows[1] + column;
  const uint16_t *upperB = rows[2] + column, *lowerB = rows[3] + column;
  uint16_t *topA = tops[0] + column / 2 * 3, *topB = tops[1] + column / 2 * 3;
  const U16x16 u0 = Load2<kConvert>(upperA, upperB), u1 = Load2<kConvert>(upperA + kLanes, upperB + kLanes);
  const U16x16 l0 = Load2<kConvert>(lowerA, lowerB), l1 = Load2<kConvert>(lowerA + kLanes, lowerB + kLanes);
  const U16x16 pu0 = Partners(u0), pu1 = Partners(u1), pl0 = Partners(l0), pl1 = Partners(l1);
  Row3(Avg2(u0, pu0), Avg2(u1, pu1), Joins(u0), Joins(u1), topA, topB);
  const U16x16 v0 = Avg2(u0, l0), v1 = Avg2(u1, l1);
  Row3(Inner(BlockMiddles(u0, l0), v0), Inner(BlockMiddles(u1, l1), v1),
       __builtin_shufflevector(v0, v0, 1, 2, 3, 4, 5, 6, 7, 7, 9, 10, 11, 12, 13, 14, 15, 15),
       __builtin_shufflevector(v1, v1, 0, 0, 1, 2, 3, 4, 5, 6, 8, 8, 9, 10, 11, 12, 13, 14), topA + pitch,
       topB + pitch);
  Row3(Avg2(l0, pl0), Avg2(l1, pl1), Joins(l0), Joins(l1), topA + 2 * pitch, topB + 2 * pitch);
}

// The 2 x 2 to 3 x 3 rule over a whole width x height image (its rows
// `stride` pixels apart), two pairs of rows at a time. A row whose width is not a multiple of sixteen ends
// with a group that overlaps the one before it, and an odd count of row pairs ends with two pairs that
// overlap the two before them: both write the same pixels again. The wide units of the machine are used where
// it has them.
template <bool kConvert>
[[gnu::always_inline]] inline void UpscaleRows(const uint16_t* source, FrameSize size, uint16_t* pixels) {
  const int width = size.width;
  const ptrdiff_t stride = size.stride;
  const ptrdiff_t pitch = ptrdiff_t(width) * 3 / 2;
  const int lastGroup = width - 2 * kLanes;
  const int pairs = size.height / 2;
  for (int pair = 0;; pair += 2) {
    if (pair > pairs - 2) pair = pairs - 2;
    const uint16_t* upper = source + 2 * pair * stride;
    const uint16_t* const rows[4] = {upper, upper + stride, upper + 2 * stride, upper + 3 * stride};
    uint16_t* const tops[2] = {pixels + ptrdiff_t(3 * pair) * pitch,
                               pixels + ptrdiff_t(3 * pair + 3) * pitch};
    for (int column = 0;; column += 2 * kLanes) {
      if (column > lastGroup) column = lastGroup;
      Blocks8<kConvert>(rows, tops, column, pitch);
      if (column == lastGroup) break;
    }
    if (pair == pairs - 2) break;
  }
}

// --- the upscalers on the widest units ------------------------------------------

// Where the machine has 512-bit units with any-to-any word shuffles, one row
// pair at a time: 64 source columns of the pair give 96 columns of the three
// output rows, each output row as three whole runs of 32 pixels picked from
// a source run and its averages.

typedef uint16_t U16x32 __attribute__((vector_size(64)));
typedef uint32_t U32x16 __attribute__((vector_size(64)));

constexpr int kGroup = 64;  // source columns of one group

// The source column each run of 32 output pixels starts its picks from.
constexpr int kRunSource[3] = {0, 16, 32};

// Lane of output pixel `i` of run `run` among the source run (0-31) and its
// averages (32-63): of each pair a b with average m (on a's lane) the output
// is a m b.
constexpr int SpreadLane(int run, int i) {
  const int j = 32 * run + i, pair = j / 3, place = j % 3;
  const int lane = 2 * pair - kRunSource[run] + (place == 2 ? 1 : 0);
  return place == 1 ? 32 + lane : lane;
}

// Every pick lies in its run's 32 loaded columns, and every load in the group.
constexpr bool PicksInsideTheirRuns() {
  for (int run = 0; run < 3; ++run) {
    if (kRunSource[run] < 0 || kRunSource[run] + 32 > kGroup) return false;
    for (int i = 0; i < 32; ++i) {
      const int lane = SpreadLane(run, i), middle = (32 * run + i) % 3 == 1 ? 32 : 0;
      if (lane < middle || lane >= middle + 32) return false;
    }
  }
  return true;
}
static_assert(PicksInsideTheirRuns(), "a run of output pixels picks outside its source run");

template <int kRun, size_t... kI>
[[gnu::always_inline]] inline U16x32 Spread(U16x32 pixels, U16x32 middles, std::index_sequence<kI...>) {
  return __builtin_shufflevector(pixels, middles, SpreadLane(kRun, int(kI))...);
}

// Lane 2k + 1 on lane 2k (the odd lanes become 0): each pixel beside its
// pair's partner.
[[gnu::always_inline]] inline U16x32 Partner(U16x32 x) {
  return U16x32(U32x16(x) >> 16);
}

struct PartnerOfPair {
  [[gnu::always_inline]] U16x32 operator()(U16x32 x) const { return Partner(x); }
};
// Avg4 of each 2 x 2 block on the lane of its upper left pixel.
[[gnu::always_inline]] inline U16x32 Middles(U16x32 u, U16x32 l) {
  return BlockMiddles(u, l, PartnerOfPair());
}

template <bool kConvert>
[[gnu::always_inline]] inline U16x32 Load32(const uint16_t* p) {
  U16x32 v;
  __builtin_memcpy(&v, p, sizeof v);
  if constexpr (kConvert) return ToScreen(v);
  return v;
}
[[gnu::always_inline]] inline void Store32(uint16_t* p, U16x32 v) {
  __builtin_memcpy(p, &v, sizeof v);
}

// One run of 32 pixels on each of the three output rows of a row pair.
template <bool kConvert, int kRun>
[[gnu::always_inline]] inline void Runs32(const uint16_t* upper, const uint16_t* lower, uint16_t* top,
                                          ptrdiff_t pitch) {
  const U16x32 u = Load32<kConvert>(upper + kRunSource[kRun]);
  const U16x32 l = Load32<kConvert>(lower + kRunSource[kRun]);
  const auto lanes = std::make_index_sequence<32>();
  uint16_t* out = top + 32 * kRun;
  Store32(out, Spread<kRun>(u, Avg2(u, Partner(u)), lanes));
  Store32(out + pitch, Spread<kRun>(Avg2(u, l), Middles(u, l), lanes));
  Store32(out + 2 * pitch, Spread<kRun>(l, Avg2(l, Partner(l)), lanes));
}

// The 2 x 2 to 3 x 3 rule over a whole width x height image (its rows
// `stride` pixels apart); a row whose
// width is not a multiple of 64 ends with a group that overlaps the one
// before it (and writes the same pixels again).
template <bool kConvert>
[[gnu::always_inline]] inline void UpscaleRows64(const uint16_t* source, FrameSize size, uint16_t* pixels) {
  const int width = size.width;
  const ptrdiff_t stride = size.stride;
  const ptrdiff_t pitch = ptrdiff_t(width) * 3 / 2;
  const int lastGroup = width - kGroup;
  for (int pair = 0; pair < size.height / 2; ++pair) {
    const uint16_t* upper = source + 2 * pair * stride;
    const uint16_t* lower = upper + stride;
    uint16_t* top = pixels + ptrdiff_t(3 * pair) * pitch;
    for (int column = 0;; column += kGroup) {
      if (column > lastGroup) column = lastGroup;
      uint16_t* out = top + column / 2 * 3;
      Runs32<kConvert, 0>(upper + column, lower + column, out, pitch);
      Runs32<kConvert, 1>(upper + column, lower + column, out, pitch);
      Runs32<kConvert, 2>(upper + column, lower + column, out, pitch);
      if (column == lastGroup) break;
    }
  }
}

// --- the conversion -------------------------------------------------------------

[[gnu::always_inline]] inline void ConvertRows(const uint16_t* frame, FrameSize size, uint16_t* staging) {
  for (int y = 0; y < size.height; ++y) {
    const uint16_t* in = frame + ptrdiff_t(y) * size.stride;
    uint16_t* out = staging + ptrdiff_t(y) * size.width;
    int i = 0;
    for (; i + 2 * kLanes <= size.width; i += 2 * kLanes)
      Store2(out + i, out + i + kLanes, Load2<true>(in + i, in + i + kLanes));
    for (; i < size.width; ++i) out[i] = FrameToScreen(in[i]);
  }
}

// --- the narrow units -----------------------------------------------------------

// On 128-bit units every step takes one vector of eight pixels: the loops above
// pair two such vectors into one that the narrow units hold in two registers,
// and their shuffles across the pair cost a move of every pixel.

typedef uint32_t U32x4 __attribute__((vector_size(16)));
typedef uint64_t U64x2 __attribute__((vector_size(16)));

template <bool kConvert>
[[gnu::always_inline]] inline U16x8 Load8(const uint16_t* p) {
  if constexpr (kConvert) return ToScreen(Load(p));
  return Load(p);
}

// (p + q + 1) / 2 of whole 16-bit words, without losing the carry: one
// instruction of every 128-bit unit of the family.
[[gnu::always_inline]] inline U16x8 Halve(U16x8 p, U16x8 q) {
#if defined(__x86_64__) || defined(__i386__)
  typedef short S16x8 __attribute__((vector_size(16)));
  return U16x8(__builtin_ia32_pavgw128(S16x8(p), S16x8(q)));
#else
  return __builtin_convertvector(
      (__builtin_convertvector(p, U32x8) + __builtin_convertvector(q, U32x8) + 1) >> 1, U16x8);
#endif
}

// Avg2 of screen pixels. The halved sum of the masked pixels p & M and q & M
// is rounded down where Halve rounds up, so it is taken from their
// complements within the mask, M - (p & M) = ~p & M: Halve of those is M
// less the halved sum, rounded down (M is odd). Two steps fewer than Avg2.
[[gnu::always_inline]] inline U16x8 Avg2Of8(U16x8 p, U16x8 q) {
  constexpr uint16_t kMask = 0xF7DF;
  const U16x8 mask = U16x8{} + kMask;
  return (mask - Halve(~p & mask, ~q & mask)) | ((p | q) & 0x0821);
}

// The even pixels (the left of each pair) of sixteen columns p0, p1 and their
// odd ones, each in order.
[[gnu::always_inline]] inline void Deal(U16x8 p0, U16x8 p1, U16x8& evens, U16x8& odds) {
  const U64x2 d0 = U64x2(__builtin_shufflevector(p0, p0, 0, 2, 4, 6, 1, 3, 5, 7));
  const U64x2 d1 = U64x2(__builtin_shufflevector(p1, p1, 0, 2, 4, 6, 1, 3, 5, 7));
  evens = U16x8(__builtin_shufflevector(d0, d1, 0, 2));
  odds = U16x8(__builtin_shufflevector(d0, d1, 1, 3));
}

// Avg2 of the pixels of each pair of the sixteen columns whose pixels are
// dealt into evens and odds, in pair order.
[[gnu::always_inline]] inline U16x8 PairMiddles(U16x8 evens, U16x8 odds) {
  return Avg2Of8(evens, odds);
}

// Avg4 of each 2 x 2 block, in pair order, from the dealt upper and lower
// rows. With the two low bits of every channel cleared the sums are
// multiples of four, so that halving them twice loses nothing; the two low
// bits of blue, which Avg4 sums, add their quartered sum. That one comes from
// the whole sum of the four pixels (which may wrap): less four times the
// quartered masked sum it leaves the sum of every channel's two low bits,
// each channel's in its own bits, blue's in the lowest four, so that its
// quarter is bits 2 and 3 of the difference.
[[gnu::always_inline]] inline U16x8 BlockMiddles8(U16x8 upperEvens, U16x8 upperOdds, U16x8 lowerEvens,
                                                  U16x8 lowerOdds) {
  const U16x8 left = Halve(upperEvens & 0xE79C, lowerEvens & 0xE79C);
  const U16x8 right = Halve(upperOdds & 0xE79C, lowerOdds & 0xE79C);
  const U16x8 quarters = Halve(left, right);
  const U16x8 sums = (upperEvens + lowerEvens) + (upperOdds + lowerOdds);
  const U16x8 blueLows = ((sums >> 2) - quarters) & 3;
  return (((upperEvens | upperOdds) | (lowerEvens | lowerOdds)) & 0x1863) | (quarters + blueLows);
}

// One output row of sixteen source columns: the pixels p0 (columns 0-7) and
// p1 (8-15) and the middle pixel of each of their eight pairs in `middles`,
// written a m b for every pair (24 pixels). With kBlend each run of eight
// takes its middles in place from one shuffle of them that serves all three
// runs (m5 m0 m3 m6 m1 m4 m7 m2: the middles of the first run on lanes 1, 4
// and 7, of the second on 2 and 5, of the third on 0, 3 and 6), a blend of
// words where the unit has one; without it each run picks its middles itself.
template <bool kBlend>
[[gnu::always_inline]] inline void Row24(U16x8 p0, U16x8 p1, U16x8 middles, uint16_t* out) {
  // b2 a3 b3 a4 b4 a5 b5 a6, the pixels of the second run of eight.
  const U16x8 seam = __builtin_shufflevector(p0, p1, 5, 6, 7, 8, 9, 10, 11, 12);
  if constexpr (kBlend) {
    const U16x8 m = __builtin_shufflevector(middles, middles, 5, 0, 3, 6, 1, 4, 7, 2);
    const U16x8 first = __builtin_shufflevector(p0, p0, 0, -1, 1, 2, -1, 3, 4, -1);
    const U16x8 second = __builtin_shufflevector(seam, seam, 0, 1, -1, 2, 3, -1, 4, 5);
    const U16x8 third = __builtin_shufflevector(p1, p1, -1, 3, 4, -1, 5, 6, -1, 7);
    Store(out, __builtin_shufflevector(first, m, 0, 9, 2, 3, 12, 5, 6, 15));
    Store(out + 8, __builtin_shufflevector(second, m, 0, 1, 10, 3, 4, 13, 6, 7));
    Store(out + 16, __builtin_shufflevector(third, m, 8, 1, 2, 11, 4, 5, 14, 7));
  } else {
    Store(out, __builtin_shufflevector(p0, middles, 0, 8, 1, 2, 9, 3, 4, 10));
    Store(out + 8, __builtin_shufflevector(seam, middles, 0, 1, 11, 2, 3, 12, 4, 5));
    Store(out + 16, __builtin_shufflevector(p1, middles, 13, 3, 4, 14, 5, 6, 15, 7));
  }
}

// The 2 x 2 to 3 x 3 rule over a whole width x height image (its rows `stride`
// pixels apart), one pair of rows and sixteen columns at a time; a row whose
// width is not a multiple of sixteen ends with a group that overlaps the one
// before it (and writes the same pixels again).
template <bool kConvert, bool kBlend = false>
[[gnu::always_inline]] inline void UpscaleNarrowRows(const uint16_t* source, FrameSize size,
                                                     uint16_t* pixels) {
  const ptrdiff_t stride = size.stride;
  const ptrdiff_t pitch = ptrdiff_t(size.width) * 3 / 2;
  const int lastGroup = size.width - 2 * kLanes;
  for (int pair = 0; pair < size.height / 2; ++pair) {
    const uint16_t* upper = source + 2 * pair * stride;
    const uint16_t* lower = upper + stride;
    uint16_t* top = pixels + ptrdiff_t(3 * pair) * pitch;
    const auto group = [&](ptrdiff_t column) {
      const U16x8 u0 = Load8<kConvert>(upper + column), u1 = Load8<kConvert>(upper + column + kLanes);
      const U16x8 l0 = Load8<kConvert>(lower + column), l1 = Load8<kConvert>(lower + column + kLanes);
      U16x8 ue, uo, le, lo;
      Deal(u0, u1, ue, uo);
      Deal(l0, l1, le, lo);
      uint16_t* out = top + column / 2 * 3;
      Row24<kBlend>(u0, u1, PairMiddles(ue, uo), out);
      Row24<kBlend>(Avg2Of8(u0, l0), Avg2Of8(u1, l1), BlockMiddles8(ue, uo, le, lo), out + pitch);
      Row24<kBlend>(l0, l1, PairMiddles(le, lo), out + 2 * pitch);
    };
    // The loop counts whole groups only, so that its steps keep to adding to
    // the pointers; the last group follows it.
    for (ptrdiff_t column = 0; column < lastGroup; column += 2 * kLanes) group(column);
    group(lastGroup);
  }
}

// The same where the narrow unit blends words.
template <bool kConvert>
[[gnu::always_inline]] inline void UpscaleBlendingRows(const uint16_t* source, FrameSize size,
                                                       uint16_t* pixels) {
  UpscaleNarrowRows<kConvert, true>(source, size, pixels);
}

// Eight rows of eight pixels turned a quarter clockwise: rows[k] holds frame
// row y + k at columns x to x + 7; out[j] becomes the staging run of frame
// column x + j, whose lane k is frame row y + 7 - k.
[[gnu::always_inline]] inline void Turn8(const U16x8 rows[8], U16x8 out[8]) {
  U32x4 p[8];
  for (int k = 0; k < 4; ++k) {
    const U16x8 lower = rows[7 - 2 * k], upper = rows[6 - 2 * k];
    p[2 * k] = U32x4(__builtin_shufflevector(lower, upper, 0, 8, 1, 9, 2, 10, 3, 11));
    p[2 * k + 1] = U32x4(__builtin_shufflevector(lower, upper, 4, 12, 5, 13, 6, 14, 7, 15));
  }
  U64x2 q[8];
  for (int k = 0; k < 2; ++k) {
    const U32x4 *a = p + 4 * k, *b = p + 4 * k + 2;
    q[4 * k + 0] = U64x2(__builtin_shufflevector(a[0], b[0], 0, 4, 1, 5));
    q[4 * k + 1] = U64x2(__builtin_shufflevector(a[0], b[0], 2, 6, 3, 7));
    q[4 * k + 2] = U64x2(__builtin_shufflevector(a[1], b[1], 0, 4, 1, 5));
    q[4 * k + 3] = U64x2(__builtin_shufflevector(a[1], b[1], 2, 6, 3, 7));
  }
  for (int j = 0; j < 4; ++j) {
    out[2 * j] = U16x8(__builtin_shufflevector(q[j], q[4 + j], 0, 2));
    out[2 * j + 1] = U16x8(__builtin_shufflevector(q[j], q[4 + j], 1, 3));
  }
}

// RotateRows one block of eight by eight pixels at a time, in strips of eight
// frame columns down the whole frame.
[[gnu::always_inline]] inline void RotateNarrowRows(const uint16_t* frame, FrameSize size,
                                                    uint16_t* staging) {
  const int width = size.width, height = size.height;
  const ptrdiff_t stride = size.stride;
  for (int x = 0;; x += kLanes) {
    if (x > width - kLanes) x = width - kLanes;
    const uint16_t* column = frame + x;
    uint16_t* lastRuns = staging + ptrdiff_t(x) * height + (height - kLanes);
    const auto block = [&](ptrdiff_t y) {
      U16x8 rows[kLanes], runs[kLanes];
      const uint16_t* in = column + y * stride;
      for (ptrdiff_t k = 0; k < kLanes; ++k) rows[k] = Load8<true>(in + k * stride);
      Turn8(rows, runs);
      uint16_t* out = lastRuns - y;
      for (ptrdiff_t j = 0; j < kLanes; ++j) Store(out + j * height, runs[j]);
    };
    // Whole blocks in the loop, whose steps keep to adding to the pointers;
    // the last block follows it.
    const ptrdiff_t lastBlock = height - kLanes;
    for (ptrdiff_t y = 0; y < lastBlock; y += kLanes) block(y);
    block(lastBlock);
    if (x == width - kLanes) break;
  }
}

// --- the plain loops -----------------------------------------------------------

// The same pictures one pixel at a time, for the units on which they are the
// faster form (each is compiled for every kind of units, so the compiler
// may still use the units' width where it can).

[[gnu::always_inline]] inline void ConvertPlainRows(const uint16_t* frame, FrameSize size, uint16_t* out) {
  for (int y = 0; y < size.height; ++y) {
    const uint16_t* in = frame + ptrdiff_t(y) * size.stride;
    uint16_t* row = out + ptrdiff_t(y) * size.width;
    for (int x = 0; x < size.width; ++x) row[x] = FrameToScreen(in[x]);
  }
}

// Frame pixel (x, y) to staging row x, column height-1-y, in squares whose
// rows read and written stay in the cache.
[[gnu::always_inline]] inline void RotatePlainRows(const uint16_t* frame, FrameSize size, uint16_t* staging) {
  constexpr int kTile = 20;  // every presented side is a multiple (FitsPresentation)
  const int width = size.width, height = size.height;
  for (int tileY = 0; tileY < height; tileY += kTile) {
    for (int x = 0; x < width; ++x) {
      const uint16_t* in = frame + ptrdiff_t(tileY) * size.stride + x;
      uint16_t* out = staging + ptrdiff_t(x) * height + (height - 1 - tileY);
      for (int n = 0; n < kTile; ++n) out[-n] = FrameToScreen(in[ptrdiff_t(n) * size.stride]);
    }
  }
}

template <bool kConvert>
[[gnu::always_inline]] inline void UpscalePlainRows(const uint16_t* source, FrameSize size,
                                                    uint16_t* pixels) {
  const ptrdiff_t pitch = ptrdiff_t(size.width) * 3 / 2;
  const auto take = [](uint32_t p) -> uint32_t { return kConvert ? FrameToScreen(p) : p; };
  for (int pair = 0; pair < size.height / 2; ++pair) {
    const uint16_t* upper = source + ptrdiff_t(2 * pair) * size.stride;
    const uint16_t* lower = upper + size.stride;
    uint16_t* top = pixels + ptrdiff_t(3 * pair) * pitch;
    for (int column = 0; column < size.width / 2; ++column) {
      const uint32_t a = take(upper[2 * column]), b = take(upper[2 * column + 1]);
      const uint32_t c = take(lower[2 * column]), d = take(lower[2 * column + 1]);
      UpscaleBlock(a, b, c, d, top + 3 * column, top + pitch + 3 * column, top + 2 * pitch + 3 * column);
    }
  }
}

// --- the turn and the portrait upscaler in one pass ------------------------------

// Frame columns turned at a time: whole cache lines of every frame row, and a
// turned band (kBand rows of the turned image) that stays in the cache until
// it is enlarged.
constexpr int kBand = 16;
static_assert(kMinPresentedSide >= kBand, "a band of columns fits in every frame");
alignas(64) uint16_t g_band[kBand * build::kMaxFrameHeight];

// RotateFrame and UpscalePortrait band by band: frame columns x to x + kBand - 1
// become rows x to x + kBand - 1 of the turned image (in g_band), which give
// output rows 3x / 2 on. A frame whose width is not a multiple of kBand ends
// with a band that overlaps the one before it (and writes the same pixels
// again; x stays even).
template <auto kRotate, auto kUpscale>
[[gnu::always_inline]] inline void RotateUpscaleBands(const uint16_t* frame, FrameSize size,
                                                      uint16_t* pixels) {
  const int width = size.width, height = size.height;
  const ptrdiff_t pitch = ptrdiff_t(height) * 3 / 2;
  for (int x = 0;; x += kBand) {
    if (x > width - kBand) x = width - kBand;
    kRotate(frame + x, FrameSize{kBand, height, size.stride}, g_band);
    kUpscale(g_band, FrameSize{height, kBand, height}, pixels + ptrdiff_t(x / 2 * 3) * pitch);
    if (x == width - kBand) break;
  }
}

// --- the machine's vector units -----------------------------------------------

// Each routine in both forms for each kind of units: the narrow vector unit
// every machine of the family has (128 bits), the wide units (256 bits) and
// the widest (512 bits with word shuffles across the whole vector) where the
// machine has them (looked up once). The narrow loops pick words with byte
// shuffles where the narrow unit has them (every such processor but the
// oldest); without them the same loops move the words one by one, at about
// half the speed. Where it also blends words in place (most of those), the
// upscalers put each output run together from one shuffle of its pixels and
// a blend of the middles, a tenth faster. A machine with AVX but not AVX2
// takes the same blending loops in AVX's three-operand encoding, which saves
// the register copies of the two-operand one.

using Routine = void (*)(const uint16_t* source, FrameSize size, uint16_t* out);

// One routine's two forms.
struct Forms {
  Routine vector, plain;
};

#define KARVESSA_FORMS(Units, Target, RotateLoop, UpscaleLoop)                           \
  Target void ConvertVector##Units(const uint16_t* s, FrameSize z, uint16_t* d) {        \
    ConvertRows(s, z, d);                                                                \
  }                                                                                      \
  Target void ConvertPlain##Units(const uint16_t* s, FrameSize z, uint16_t* d) {         \
    ConvertPlainRows(s, z, d);                                                           \
  }                                                                                      \
  Target void RotateVector##Units(const uint16_t* s, FrameSize z, uint16_t* d) {         \
    RotateLoop(s, z, d);                                                                 \
  }                                                                                      \
  Target void RotatePlain##Units(const uint16_t* s, FrameSize z, uint16_t* d) {          \
    RotatePlainRows(s, z, d);                                                            \
  }                                                                                      \
  Target void UpscaleVector##Units(const uint16_t* s, FrameSize z, uint16_t* d) {        \
    UpscaleLoop<false>(s, z, d);                                                         \
  }                                                                                      \
  Target void UpscalePlain##Units(const uint16_t* s, FrameSize z, uint16_t* d) {         \
    UpscalePlainRows<false>(s, z, d);                                                    \
  }                                                                                      \
  Target void ConvertUpscaleVector##Units(const uint16_t* s, FrameSize z, uint16_t* d) { \
    UpscaleLoop<true>(s, z, d);                                                          \
  }                                                                                      \
  Target void ConvertUpscalePlain##Units(const uint16_t* s, FrameSize z, uint16_t* d) {  \
    UpscalePlainRows<true>(s, z, d);                                                     \
  }                                                                                      \
  Target void RotateUpscaleVector##Units(const uint16_t* s, FrameSize z, uint16_t* d) {  \
    RotateUpscaleBands<RotateLoop, UpscaleLoop<false>>(s, z, d);                         \
  }                                                                                      \
  Target void RotateUpscalePlain##Units(const uint16_t* s, FrameSize z, uint16_t* d) {   \
    RotateUpscaleBands<RotatePlainRows, UpscalePlainRows<false>>(s, z, d);               \
  }                                                                                      \
  constexpr Forms k##Units##Forms[kPresentRoutines] = {                                  \
      {ConvertVector##Units, ConvertPlain##Units},                                       \
      {RotateVector##Units, RotatePlain##Units},                                         \
      {UpscaleVector##Units, UpscalePlain##Units},                                       \
      {UpscaleVector##Units, UpscalePlain##Units},                                       \
      {ConvertUpscaleVector##Units, ConvertUpscalePlain##Units},                         \
      {RotateUpscaleVector##Units, RotateUpscalePlain##Units},                           \
  };

#define KARVESSA_NARROW
KARVESSA_FORMS(Narrow, KARVESSA_NARROW, RotateNarrowRows, UpscaleNarrowRows)
#undef KARVESSA_NARROW

#if defined(__x86_64__) || defined(__i386__)
#define KARVESSA_WIDE [[gnu::target("avx2")]]
#define KARVESSA_WIDEST [[gnu::target("avx2,avx512f,avx512bw")]]
KARVESSA_FORMS(Wide, KARVESSA_WIDE, RotateRows, UpscaleRows)
KARVESSA_FORMS(Widest, KARVESSA_WIDEST, RotateRows, UpscaleRows64)
#define KARVESSA_SHUFFLING [[gnu::target("ssse3")]]
#define KARVESSA_BLENDING [[gnu::target("sse4.1")]]
#define KARVESSA_ENCODED [[gnu::target("avx")]]
KARVESSA_FORMS(Shuffling, KARVESSA_SHUFFLING, RotateNarrowRows, UpscaleNarrowRows)
KARVESSA_FORMS(Blending, KARVESSA_BLENDING, RotateNarrowRows, UpscaleBlendingRows)
KARVESSA_FORMS(Encoded, KARVESSA_ENCODED, RotateNarrowRows, UpscaleBlendingRows)
#undef KARVESSA_WIDE
#undef KARVESSA_WIDEST
#undef KARVESSA_SHUFFLING
#undef KARVESSA_BLENDING
#undef KARVESSA_ENCODED
NarrowInstructions MachineNarrowInstructions() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx")      ? NarrowInstructions::kAvx
         : __builtin_cpu_supports("sse4.1") ? NarrowInstructions::kWordBlends
         : __builtin_cpu_supports("ssse3")  ? NarrowInstructions::kByteShuffles
                                            : NarrowInstructions::kBase;
}
bool MachineHasWideUnits() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#else
constexpr const Forms* kWideForms = kNarrowForms;
constexpr const Forms* kWidestForms = kNarrowForms;
constexpr const Forms* kShufflingForms = kNarrowForms;
constexpr const Forms* kBlendingForms = kNarrowForms;
constexpr const Forms* kEncodedForms = kNarrowForms;
NarrowInstructions MachineNarrowInstructions() {
  return NarrowInstructions::kBase;
}
bool MachineHasWideUnits() {
  return false;
}
#endif
#undef KARVESSA_FORMS

// The narrow units' forms by the instructions they take (NarrowInstructions),
// then the wide and the widest units' forms.
const Forms* const kNarrowFormsTaking[4] = {kNarrowForms, kShufflingForms, kBlendingForms, kEncodedForms};
const Forms* const kWiderForms[3] = {nullptr, kWideForms, kWidestForms};

// The faster form of each routine on each kind of units, as karvessa_bench
// measures them side by side (BM_<routine>/<units>/1 and /2, the least of 201
// calls on one core, over several runs). The plain conversion is one the
// compiler widens well itself: on the widest units it takes 6.2 to 7.1 us
// against the vector loops' 7.6 to 10.2; on the wide units the vector loops
// take 6.5 to 6.8 against 7.0 to 8.8, on the narrow one 13.6 to 16.8 against
// 13.0 to 19.8.
constexpr bool kVector = false, kPlain = true;
constexpr bool kPlainIsFaster[3][kPresentRoutines] = {
    // ConvertFrame, RotateFrame, UpscaleLandscape, UpscalePortrait, ConvertUpscaleLandscape,
    // RotateUpscalePortrait
    {kVector, kVector, kVector, kVector, kVector, kVector},  // 128 bits
    {kVector, kVector, kVector, kVector, kVector, kVector},  // 256 bits
    {kPlain, kVector, kVector, kVector, kVector, kVector},   // 512 bits
};

// The units in use (0 narrow, 1 wide, 2 widest), the instructions of the
// narrow units' forms and each routine's form in use.
int g_units = 0;
NarrowInstructions g_narrow = NarrowInstructions::kBase;
Routine g_routines[kPresentRoutines];

int Choose(int widest, PresentForms forms, NarrowInstructions narrow) {
  g_units = widest <= 0 || !MachineHasWideUnits()            ? 0
            : widest == 1 || !spans::MachineHasWidestUnits() ? 1
                                                             : 2;
  g_narrow = std::min(narrow, MachineNarrowInstructions());
  const Forms* const inUse = g_units == 0 ? kNarrowFormsTaking[int(g_narrow)] : kWiderForms[g_units];
  for (int r = 0; r < kPresentRoutines; ++r) {
    const bool plain =
        forms == PresentForms::kPlain || (forms == PresentForms::kFaster && kPlainIsFaster[g_units][r]);
    const Forms& both = inUse[r];
    g_routines[r] = plain ? both.plain : both.vector;
  }
  return g_units;
}
[[maybe_unused]] const int g_chosenAtStart = Choose(2, PresentForms::kFaster, NarrowInstructions::kAvx);

void Run(PresentRoutine routine, const uint16_t* source, FrameSize size, uint16_t* out) {
  g_routines[int(routine)](source, size, out);
}

}  // namespace

void ConvertFrame(const uint16_t* frame, uint16_t* staging) {
  Run(PresentRoutine::kConvertFrame, frame, CurrentFrameSize(), staging);
}

void RotateFrame(const uint16_t* frame, uint16_t* staging) {
  Run(PresentRoutine::kRotateFrame, frame, CurrentFrameSize(), staging);
}

void UpscaleLandscape(const uint16_t* staging, uint16_t* pixels) {
  const FrameSize size = CurrentFrameSize();
  Run(PresentRoutine::kUpscaleLandscape, staging, {size.width, size.height, size.width}, pixels);
}

void UpscalePortrait(const uint16_t* staging, uint16_t* pixels) {
  const FrameSize size = CurrentFrameSize();
  Run(PresentRoutine::kUpscalePortrait, staging, {size.height, size.width, size.height}, pixels);
}

void ConvertUpscaleLandscape(const uint16_t* frame, uint16_t* pixels) {
  Run(PresentRoutine::kConvertUpscaleLandscape, frame, CurrentFrameSize(), pixels);
}

void RotateUpscalePortrait(const uint16_t* frame, uint16_t* pixels) {
  Run(PresentRoutine::kRotateUpscalePortrait, frame, CurrentFrameSize(), pixels);
}

bool UseWideVectorUnits(bool wanted) {
  return UseVectorUnits(wanted ? 2 : 0) != 0;
}

int UseVectorUnits(int widest, PresentForms forms, NarrowInstructions narrow) {
  return Choose(widest, forms, narrow);
}

NarrowInstructions NarrowInstructionsInUse() {
  return g_narrow;
}

bool PresentTakesPlain(PresentRoutine routine, int units) {
  return kPlainIsFaster[std::clamp(units, 0, 2)][int(routine)];
}
