// Blocks of four pixels with the SSE2 unit, as the lit and translucent runs
// draw them: the lane offsets and block steps of one call, and the texels of
// a block's four lanes. (The opaque runs draw eight at a time with the
// portable vector types of span_vector.h.)
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace spans {

#if defined(__SSE2__)
// Lane k of a block takes depth z + o(k) dz and coordinates u + o(k) du,
// v + o(k) dv, with o = 0, 1, 2, 3 for pixels of their own or 0, 0, 2, 2 for
// pixel pairs.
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

inline constexpr bool kVectorBlocks = true;
#else
inline constexpr bool kVectorBlocks = false;
#endif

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

}  // namespace spans
