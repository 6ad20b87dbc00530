// Frame presentation's pixel loops, eight pixels at a time with the compiler's
// vector types (plain C++ with clang/GCC vector extensions: whatever vector
// unit the target has, or none). Every routine gives exactly the picture of
// its plain twin in present_reference.cpp.
#include <cstddef>
#include <cstdint>

#include "platform/present.h"

namespace {

typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef uint32_t U32x4 __attribute__((vector_size(16)));
typedef uint64_t U64x2 __attribute__((vector_size(16)));

constexpr int kLanes = 8;

[[gnu::always_inline]] inline U16x8 Load(const uint16_t* p) {
  U16x8 v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void Store(uint16_t* p, U16x8 v) {
  __builtin_memcpy(p, &v, sizeof v);
}

// FrameToScreen on eight pixels.
[[gnu::always_inline]] inline U16x8 ToScreen(U16x8 p) {
  return ((p >> 10) & 0x001F) | ((p & 0x03E0) << 1) | (p << 11);
}

// Avg2 on eight pixel pairs, without a carry past 16 bits: the halved sum of
// the masked pixels x and y is (x & y) + ((x ^ y) >> 1).
[[gnu::always_inline]] inline U16x8 Avg2x8(U16x8 p, U16x8 q) {
  const U16x8 both = p & q, either = p ^ q;
  return ((both | either) & 0x0821) | ((both & 0xF7DF) + ((either & 0xF7DF) >> 1));
}

// Avg4 on eight pixel quads: the quartered sum of the masked pixels is the
// sum of their quarters plus the quartered sum of their two low bits.
[[gnu::always_inline]] inline U16x8 Avg4x8(U16x8 a, U16x8 b, U16x8 c, U16x8 d) {
  const U16x8 quarters =
      ((a >> 2) & 0x39E7) + ((b >> 2) & 0x39E7) + ((c >> 2) & 0x39E7) + ((d >> 2) & 0x39E7);
  const U16x8 lows = ((a & 3) + (b & 3) + (c & 3) + (d & 3)) >> 2;
  return ((a | b | c | d) & 0x1863) | (quarters + lows);
}

// --- the turn ----------------------------------------------------------------

// Eight rows of eight pixels turned a quarter clockwise: rows[k] is frame row
// y + k, and out[j] becomes the staging run of frame column x + j, whose
// lane k is frame row y + 7 - k.
[[gnu::always_inline]] inline void Turn8x8(const U16x8 rows[8], U16x8 out[8]) {
  // Pairs of rows, bottom row first, interleaved pixel by pixel.
  U32x4 p[8];
  for (int k = 0; k < 4; ++k) {
    const U16x8 lower = rows[7 - 2 * k], upper = rows[6 - 2 * k];
    p[2 * k] = U32x4(__builtin_shufflevector(lower, upper, 0, 8, 1, 9, 2, 10, 3, 11));
    p[2 * k + 1] = U32x4(__builtin_shufflevector(lower, upper, 4, 12, 5, 13, 6, 14, 7, 15));
  }
  // Then the pairs by twos and by fours.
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

// --- the upscalers ------------------------------------------------------------

// The columns of a pair's neighbours: lane 2k of `x` beside lane 2k + 1 and
// the other way round, so that a pixel averaged with it gives the pair's
// middle pixel on the inner lanes of every two pairs (1, 2, 5, 6) and the
// pixel itself on the outer ones (0, 3, 4, 7).
[[gnu::always_inline]] inline U16x8 Partners(U16x8 x) {
  return __builtin_shufflevector(x, x, 0, 0, 3, 3, 4, 4, 7, 7);
}

// The inner lanes of every two pairs (1, 2, 5, 6) from `inner`, the outer
// ones from `outer`.
[[gnu::always_inline]] inline U16x8 Inner(U16x8 inner, U16x8 outer) {
  const U16x8 lanes = {0, 0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0xFFFF, 0};
  return (inner & lanes) | (outer & ~lanes);
}

// One output row of eight blocks (pairs a b with middle pixels m, written
// a m b a m b ...), from words of two pixels: h0 and h1 hold, for each two
// pairs of the left and the right eight columns, a m, m b (as `Inner` gives
// them); the words of f0 at 0 and 2, and of f1 at 1 and 3, hold the b a that
// joins two pairs.
[[gnu::always_inline]] inline void Row3(U16x8 h0, U16x8 h1, U16x8 f0, U16x8 f1, uint16_t* out) {
  const U32x4 a = U32x4(h0), b = U32x4(h1), f = U32x4(f0), g = U32x4(f1);
  Store(out, U16x8(__builtin_shufflevector(a, f, 0, 4, 1, 2)));
  const U32x4 left = __builtin_shufflevector(f, a, 2, 7, 2, 7);
  const U32x4 right = __builtin_shufflevector(b, g, 0, 5, 0, 5);
  Store(out + 8, U16x8(__builtin_shufflevector(left, right, 0, 1, 4, 5)));
  Store(out + 16, U16x8(__builtin_shufflevector(b, g, 1, 2, 7, 3)));
}

// Sixteen columns of two source rows (eight 2 x 2 blocks) to 24 columns of
// three output rows.
[[gnu::always_inline]] inline void Blocks8(const uint16_t* upper, const uint16_t* lower, uint16_t* top,
                                           ptrdiff_t pitch) {
  const U16x8 u0 = Load(upper), u1 = Load(upper + kLanes);
  const U16x8 l0 = Load(lower), l1 = Load(lower + kLanes);
  const U16x8 pu0 = Partners(u0), pu1 = Partners(u1), pl0 = Partners(l0), pl1 = Partners(l1);
  // The joins b a of the source rows, read one and seven columns on.
  Row3(Avg2x8(u0, pu0), Avg2x8(u1, pu1), Load(upper + 1), Load(upper + kLanes - 1), top);
  const U16x8 v0 = Avg2x8(u0, l0), v1 = Avg2x8(u1, l1);
  Row3(Inner(Avg4x8(u0, pu0, l0, pl0), v0), Inner(Avg4x8(u1, pu1, l1, pl1), v1),
       __builtin_shufflevector(v0, v0, 1, 2, 3, 4, 5, 6, 7, 7),
       __builtin_shufflevector(v1, v1, 0, 0, 1, 2, 3, 4, 5, 6), top + pitch);
  Row3(Avg2x8(l0, pl0), Avg2x8(l1, pl1), Load(lower + 1), Load(lower + kLanes - 1), top + 2 * pitch);
}

// The 2 x 2 to 3 x 3 rule over a whole width x height image. A row whose
// width is not a multiple of sixteen ends with a group that overlaps the one
// before it and writes the same pixels again.
void Upscale(const uint16_t* staging, int width, int height, uint16_t* pixels) {
  const ptrdiff_t pitch = ptrdiff_t(width) * 3 / 2;
  const int lastGroup = width - 2 * kLanes;
  for (int pair = 0; pair < height / 2; ++pair) {
    const uint16_t* upper = staging + ptrdiff_t(2 * pair) * width;
    const uint16_t* lower = upper + width;
    uint16_t* top = pixels + ptrdiff_t(3 * pair) * pitch;
    for (int column = 0;; column += 2 * kLanes) {
      if (column > lastGroup) column = lastGroup;
      Blocks8(upper + column, lower + column, top + column / 2 * 3, pitch);
      if (column == lastGroup) break;
    }
  }
}

static_assert(kFrameW >= 2 * kLanes && kFrameH >= 2 * kLanes, "the upscalers take sixteen columns at a time");
static_assert(kFrameW >= kLanes && kFrameH >= kLanes, "the turn takes eight rows of eight at a time");

}  // namespace

void ConvertFrame(const uint16_t* frame, uint16_t* staging) {
  constexpr int kCount = kFrameW * kFrameH;
  int i = 0;
  for (; i + kLanes <= kCount; i += kLanes) Store(staging + i, ToScreen(Load(frame + i)));
  for (; i < kCount; ++i) staging[i] = FrameToScreen(frame[i]);
}

void RotateFrame(const uint16_t* frame, uint16_t* staging) {
  // Frame pixel (x, y) goes to staging row x, column kFrameH-1-y. Strips of
  // eight frame columns, each down the whole frame in blocks of eight rows, so
  // that eight staging rows are written whole, one after another. The last
  // strip and the last block overlap the ones before them where the frame is
  // not a multiple of eight.
  for (int x = 0;; x += kLanes) {
    if (x > kFrameW - kLanes) x = kFrameW - kLanes;
    for (int y = 0;; y += kLanes) {
      if (y > kFrameH - kLanes) y = kFrameH - kLanes;
      U16x8 rows[kLanes], runs[kLanes];
      for (int k = 0; k < kLanes; ++k) rows[k] = ToScreen(Load(frame + ptrdiff_t(y + k) * kFrameW + x));
      Turn8x8(rows, runs);
      uint16_t* out = staging + ptrdiff_t(x) * kFrameH + (kFrameH - kLanes - y);
      for (int j = 0; j < kLanes; ++j) Store(out + ptrdiff_t(j) * kFrameH, runs[j]);
      if (y == kFrameH - kLanes) break;
    }
    if (x == kFrameW - kLanes) break;
  }
}

void UpscaleLandscape(const uint16_t* staging, uint16_t* pixels) {
  Upscale(staging, kFrameW, kFrameH, pixels);
}

void UpscalePortrait(const uint16_t* staging, uint16_t* pixels) {
  Upscale(staging, kFrameH, kFrameW, pixels);
}
