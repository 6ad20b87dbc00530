// Eight pixels at a time with the compiler's vector types (plain C++ with
// clang/GCC vector extensions: whatever vector unit the target has, or none).
// The Gouraud spans work in blocks of eight: eight depth words in two vectors
// of four, eight colour pixels in one vector of 16-bit lanes. A mask lane is
// all ones (drawn) or all zeros.
#pragma once

#include <cstdint>

namespace spans::vec {

typedef uint32_t U32x4 __attribute__((vector_size(16)));
typedef int32_t I32x4 __attribute__((vector_size(16)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef int16_t I16x8 __attribute__((vector_size(16)));

// Loads and stores at any alignment.
template <class V, class T>
[[gnu::always_inline]] inline V Load(const T* p) {
  V v;
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
template <class V, class T>
[[gnu::always_inline]] inline void Store(T* p, V v) {
  __builtin_memcpy(p, &v, sizeof v);
}

// Eight masks of 32-bit lanes (two vectors) as eight 16-bit lanes, and back.
[[gnu::always_inline]] inline I16x8 Narrow(I32x4 lo, I32x4 hi) {
  return __builtin_shufflevector(I16x8(lo), I16x8(hi), 0, 2, 4, 6, 8, 10, 12, 14);
}
[[gnu::always_inline]] inline I32x4 WidenLow(I16x8 m) {
  return I32x4(__builtin_shufflevector(m, m, 0, 0, 1, 1, 2, 2, 3, 3));
}
[[gnu::always_inline]] inline I32x4 WidenHigh(I16x8 m) {
  return I32x4(__builtin_shufflevector(m, m, 4, 4, 5, 5, 6, 6, 7, 7));
}

// One bit a byte of a mask (bit 2k and 2k + 1 for 16-bit lane k): 0 when no
// lane is set, 0xFFFF when all are.
[[gnu::always_inline]] inline uint32_t MaskBits(I16x8 m) {
#if defined(__SSE2__)
  typedef char Bytes __attribute__((vector_size(16)));
  return uint32_t(__builtin_ia32_pmovmskb128(Bytes(m)));
#else
  uint32_t bits = 0;
  for (int k = 0; k < 8; ++k) bits |= (m[k] != 0 ? 3u : 0u) << (2 * k);
  return bits;
#endif
}
inline constexpr uint32_t kAllLanes = 0xFFFF;

[[gnu::always_inline]] inline bool Any(I16x8 m) {
  return MaskBits(m) != 0;
}

// The lanes of m from a, the others from b.
template <class V, class M>
[[gnu::always_inline]] inline V Select(M m, V a, V b) {
  return V((M(a) & m) | (M(b) & ~m));
}

// Depth test of eight pixels: lanes whose stored word is below z (unsigned).
// The running depths are kept with their top bits flipped (zb = z ^ kBias),
// so that the test is a signed comparison.
struct Depth8 {
  U32x4 lo, hi;
};
inline constexpr uint32_t kBias = 0x80000000u;
[[gnu::always_inline]] inline I16x8 Nearer(const Depth8& stored, const Depth8& zb) {
  return Narrow(I32x4(stored.lo ^ kBias) < I32x4(zb.lo), I32x4(stored.hi ^ kBias) < I32x4(zb.hi));
}
[[gnu::always_inline]] inline Depth8 LoadDepth(const uint32_t* d) {
  return {Load<U32x4>(d), Load<U32x4>(d + 4)};
}
// Skips blocks of sixteen pixels that are hidden from d + i on (before
// `end`), moving the flipped depths zb (steps of eight pixels dz8) along;
// returns where the skip stopped.
[[gnu::always_inline]] inline intptr_t SkipHidden(const uint32_t* d, intptr_t i, intptr_t end, Depth8& zb,
                                                  U32x4 dz8) {
  const U32x4 dz16 = dz8 + dz8;
  while (end - i >= 16) {
    const Depth8 next = {zb.lo + dz8, zb.hi + dz8};
    if (MaskBits(Nearer(LoadDepth(d + i), zb) | Nearer(LoadDepth(d + i + 8), next)) != 0) break;
    i += 16;
    zb.lo += dz16;
    zb.hi += dz16;
  }
  return i;
}

// Walks the blocks of eight pixels of a row, d + 0 to d + end, with the
// flipped depths zb of its first block (dz8: eight pixels' step). Hidden
// blocks (no lane nearer than what is stored) move only the depths. Each run
// of blocks with lanes to draw calls start(i) at its first block, then
// block(i, drawn, lanesDrawn, stored) for every block of the run, with
// step() between them; zb holds the depths of the block in hand. After the
// walk zb holds the depths of pixel end.
template <class Start, class Block, class Step>
[[gnu::always_inline]] inline void WalkBlocks(const uint32_t* d, intptr_t end, Depth8& zb, U32x4 dz8,
                                              Start&& start, Block&& block, Step&& step) {
  Depth8 stored;
  I16x8 drawn;
  auto test = [&](intptr_t i) __attribute__((always_inline)) {
    stored = LoadDepth(d + i);
    drawn = Nearer(stored, zb);
    return MaskBits(drawn);
  };
  intptr_t i = 0;
  while (i < end) {
    uint32_t lanesDrawn = test(i);
    if (lanesDrawn != 0) {
      start(i);
      for (;;) {
        block(i, drawn, lanesDrawn, stored);
        i += 8;
        zb.lo += dz8;
        zb.hi += dz8;
        if (i >= end) return;
        lanesDrawn = test(i);
        if (lanesDrawn == 0) break;
        step();
      }
    }
    // Block i is hidden.
    i += 8;
    zb.lo += dz8;
    zb.hi += dz8;
    i = SkipHidden(d, i, end, zb, dz8);
  }
}

// Writes z in the drawn lanes and puts the stored words back in the others.
[[gnu::always_inline]] inline void StoreDepth(uint32_t* d, I16x8 drawn, const Depth8& z,
                                              const Depth8& stored) {
  Store(d, Select(WidenLow(drawn), z.lo, stored.lo));
  Store(d + 4, Select(WidenHigh(drawn), z.hi, stored.hi));
}

// Writes a block of eight: colours and depths z in the drawn lanes, what was
// there (the colours at c, the stored depths) in the others.
[[gnu::always_inline]] inline void StoreBlock(uint16_t* c, uint32_t* d, I16x8 drawn, U16x8 colours,
                                              const Depth8& z, const Depth8& stored) {
  Store(c, Select(drawn, colours, Load<U16x8>(c)));
  StoreDepth(d, drawn, z, stored);
}

// Running values of eight lanes: lane k at start + k step.
[[gnu::always_inline]] inline Depth8 Lanes32(uint32_t start, uint32_t step) {
  return {start + U32x4{0, 1, 2, 3} * step, start + U32x4{4, 5, 6, 7} * step};
}

}  // namespace spans::vec
