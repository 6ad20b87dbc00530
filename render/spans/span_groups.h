// Eight pixels at a time for the lit and translucent spans, written with the
// compiler's generic vector types (16-byte vectors of 16-bit or 32-bit
// lanes), so that any target with a vector unit gets the same code.
//
// A group is eight pixels: colours, texture coordinates and texel addresses in
// the eight 16-bit lanes of one vector, depths in two vectors of four 32-bit
// lanes. A half group (the last four pixels of a row) uses the low four lanes
// and reads and writes only its own four pixels.
#pragma once

#include <cstdint>
#include <cstring>

#include "render/spans/span_vector.h"

namespace spans::grp {

// The vector types, loads, stores, mask tests and lane choice of the
// Gouraud blocks (span_vector.h), under the names used here.
using u16x8 = vec::U16x8;
using i16x8 = vec::I16x8;
using u32x4 = vec::U32x4;
using i32x4 = vec::I32x4;
typedef uint64_t u64x2 __attribute__((vector_size(16)));
typedef uint32_t u32x8 __attribute__((vector_size(32)));
using vec::Any;
using vec::Load;
using vec::Select;
using vec::Store;

// Depths are compared unsigned; both sides carry the top bit flipped so that
// a signed lane comparison does it.
constexpr uint32_t kDepthBias = vec::kBias;

// Whether the first kLanes lanes of a mask are all set, from one bit a byte
// of the mask.
template <int kLanes>
inline bool All(i16x8 m) {
  constexpr uint32_t kBits = kLanes == 8 ? 0xFFFFu : 0xFFu;
  return (vec::MaskBits(m) & kBits) == kBits;
}

// One value in every lane.
inline u16x8 Splat16(uint32_t x) {
  const uint16_t s = uint16_t(x);
  return u16x8{s, s, s, s, s, s, s, s};
}
inline u32x4 Splat32(uint32_t x) {
  return u32x4{x, x, x, x};
}

// The colours of kLanes pixels (8 or 4) in the low lanes.
template <int kLanes>
inline u16x8 LoadColours(const uint16_t* p) {
  if constexpr (kLanes == 8) return Load<u16x8>(p);
  uint64_t low;
  std::memcpy(&low, p, sizeof low);
  return (u16x8)(u64x2){low, 0};
}
template <int kLanes>
inline void StoreColours(uint16_t* p, u16x8 c) {
  if constexpr (kLanes == 8) {
    Store(p, c);
  } else {
    const uint64_t low = ((u64x2)c)[0];
    std::memcpy(p, &low, sizeof low);
  }
}

// The depth test of a group: one 16-bit lane a pixel, all ones where the
// stored depth is below the pixel's (z0 for pixels 0-3, z1 for 4-7, both
// biased), else 0.
template <int kLanes>
inline i16x8 TestDepth(const uint32_t* depth, i32x4 z0, i32x4 z1) {
  const i32x4 pass0 = (i32x4)(Load<u32x4>(depth) ^ kDepthBias) < z0;
  i32x4 pass1 = {0, 0, 0, 0};
  if constexpr (kLanes == 8) pass1 = (i32x4)(Load<u32x4>(depth + 4) ^ kDepthBias) < z1;
  return vec::Narrow(pass0, pass1);
}

// Writes depth z (unbiased) to the lanes of pixels 0-3 (kHalf 0) or 4-7
// (kHalf 1) of a group whose test passed in `pass`, keeping the others.
template <int kHalf>
inline void StoreDepths(uint32_t* depth, i16x8 pass, u32x4 z) {
  constexpr int o = 4 * kHalf;
  const i32x4 mask = kHalf == 0 ? vec::WidenLow(pass) : vec::WidenHigh(pass);
  Store(depth + o, Select(mask, z, Load<u32x4>(depth + o)));
}

// Writes the depths z0, z1 (biased) of every pixel of a group (or half
// group).
template <int kLanes>
[[gnu::always_inline]] inline void StoreGroupDepths(uint32_t* d, i32x4 z0, i32x4 z1) {
  Store(d, (u32x4)z0 ^ kDepthBias);
  if constexpr (kLanes == 8) Store(d + 4, (u32x4)z1 ^ kDepthBias);
}

// Writes the colours and depths (biased) of the pixels of a group (or half
// group) whose depth test passed in `pass`; the others keep what was there.
template <int kLanes>
[[gnu::always_inline]] inline void StoreGroup(uint16_t* c, uint32_t* d, i16x8 pass, u16x8 colours, i32x4 z0,
                                              i32x4 z1) {
  if (All<kLanes>(pass)) {
    StoreColours<kLanes>(c, colours);
    StoreGroupDepths<kLanes>(d, z0, z1);
    return;
  }
  StoreColours<kLanes>(c, Select(pass, colours, LoadColours<kLanes>(c)));
  StoreDepths<0>(d, pass, (u32x4)z0 ^ kDepthBias);
  if constexpr (kLanes == 8) StoreDepths<1>(d, pass, (u32x4)z1 ^ kDepthBias);
}

// How many groups of eight, from the first and at most `groups`, are hidden
// whole: every stored depth at or above its pixel's (z0 for pixels 0-3, z1 for
// 4-7, biased; z8 the step of a group). A stored depth is at or above z when
// it is above z - 1; for z = 0 this says "not hidden", which only ends the
// run early.
inline int32_t HiddenGroups(const uint32_t* depth, int32_t groups, i32x4 z0, i32x4 z1, i32x4 z8) {
  z0 -= 1;
  z1 -= 1;
  // All ones in the lanes whose stored depth hides the pixel.
  auto hidden = [&](const uint32_t* at) __attribute__((always_inline)) {
    const i32x4 m =
        ((i32x4)(Load<u32x4>(at) ^ kDepthBias) > z0) & ((i32x4)(Load<u32x4>(at + 4) ^ kDepthBias) > z1);
    z0 += z8;
    z1 += z8;
    return m;
  };
  auto whole = [](i32x4 m) __attribute__((always_inline)) {
    return vec::MaskBits((i16x8)m) == vec::kAllLanes;
  };
  // Four groups a step (the step that ends the run finds its group), then
  // the last one to three one by one.
  int32_t k = 0;
  for (; k + 4 <= groups; k += 4, depth += 32) {
    const i32x4 a = hidden(depth), b = hidden(depth + 8), c = hidden(depth + 16), d = hidden(depth + 24);
    if (!whole(a & b & c & d)) return k + (!whole(a) ? 0 : !whole(b) ? 1 : !whole(c) ? 2 : 3);
  }
  for (; k < groups; ++k, depth += 8)
    if (!whole(hidden(depth))) break;
  return k;
}

// Tests and draws `groups` groups of eight from c, d, then a half group when
// `half` is set: draw.template operator()<kLanes>(pass) draws the group (or
// half group) at c, d with the current lanes (a GroupLanes, or one with words
// of its own, stepped by k); c and d move with the groups, since draw reads
// them. On the way in only the depth lanes are set: rest(lanes, pixels) makes
// the others for the pixel that many from the start, once something is to be
// drawn, so that a row hidden from its start costs the depth tests alone. A
// run of groups hidden whole only moves the depth; the other lanes catch up
// after it, unless nothing is left to draw.
template <class Lanes, class Steps, class Rest, class Draw>
[[gnu::always_inline]] inline void WalkGroups(uint16_t*& c, uint32_t*& d, int32_t groups, bool half,
                                              Lanes& lanes, const Steps& k, Rest&& rest, Draw&& draw);

// The high halves of the 32-bit products of 16-bit lanes.
inline u16x8 MulHi(u16x8 a, u16x8 b) {
  return __builtin_convertvector(
      (__builtin_convertvector(a, u32x8) * __builtin_convertvector(b, u32x8)) >> 16, u16x8);
}

// The steps of the pixels of a group, worked out once a call (the gradients
// do not change between rows). Texture coordinates are held as their low 16
// bits, lane k at u + k du (the texture repeats, so 16-bit lanes wrap for
// free).
struct GroupSteps {
  uint32_t dz, du, dv;
  u16x8 uLanes, vLanes;  // lane k: k du, k dv
  u16x8 u8, v8;          // eight pixels
  u32x4 zLanes;          // lane k: k dz (pixels 0-3)
  u32x4 z4, z8;          // four and eight pixels
  GroupSteps(uint32_t z, uint32_t u, uint32_t v) : dz(z), du(u), dv(v) {
    const u16x8 k = {0, 1, 2, 3, 4, 5, 6, 7};
    uLanes = k * Splat16(u);
    vLanes = k * Splat16(v);
    u8 = Splat16(8 * u);
    v8 = Splat16(8 * v);
    zLanes = u32x4{0, 1, 2, 3} * z;
    z4 = Splat32(4 * z);
    z8 = Splat32(8 * z);
  }
};

// What steps with the groups of a row: the texture coordinates and the
// biased depths of pixels 0-3 and 4-7.
struct GroupLanes {
  u16x8 u, v;
  i32x4 z0, z1;
  // The depth lanes of a group starting at depth z, biased for the unsigned
  // comparison (the texture lanes are left for Texture).
  static GroupLanes Depths(const GroupSteps& k, uint32_t z) {
    GroupLanes lanes;
    lanes.z0 = (i32x4)(Splat32(z ^ kDepthBias) + k.zLanes);
    lanes.z1 = lanes.z0 + (i32x4)k.z4;
    return lanes;
  }
  // The texture lanes of the group `pixels` from a row starting at (u, v).
  void Texture(const GroupSteps& k, uint32_t u0, uint32_t v0, uint32_t pixels) {
    u = Splat16(u0 + pixels * k.du) + k.uLanes;
    v = Splat16(v0 + pixels * k.dv) + k.vLanes;
  }
  void Step(const GroupSteps& k) {
    u += k.u8;
    v += k.v8;
    z0 += (i32x4)k.z8;
    z1 += (i32x4)k.z8;
  }
  void Skip(const GroupSteps& k, uint32_t pixels) {
    u += Splat16(pixels * k.du);
    v += Splat16(pixels * k.dv);
    SkipDepths(k, pixels);
  }
  // Moves the depth lanes alone `pixels` on.
  void SkipDepths(const GroupSteps& k, uint32_t pixels) {
    z0 += (i32x4)Splat32(pixels * k.dz);
    z1 += (i32x4)Splat32(pixels * k.dz);
  }
};

// Texel addresses of a 2^A x 2^B texture: the top B bits of v are the row,
// the top A bits of u the column.
template <int A, int B>
inline u16x8 TexelAddresses(u16x8 u, u16x8 v) {
  static_assert(A >= 1 && B >= 1 && A + B <= 16);
  return ((v >> (16 - B)) << A) | (u >> (16 - A));
}

// A vector of lane(k) for the first kLanes lanes (the others are 0). Each
// four lanes are put together in a 64-bit word, which keeps the vector unit's
// shuffles to three a group.
template <int kLanes, class Lane>
[[gnu::always_inline]] inline u16x8 MakeLanes(Lane&& lane) {
  uint64_t half[2] = {0, 0};
  for (int h = 0; h < kLanes / 4; ++h)
    for (int k = 0; k < 4; ++k) half[h] |= uint64_t{uint16_t(lane(4 * h + k))} << (16 * k);
  return (u16x8)(u64x2){half[0], half[1]};
}

// table[at[k]] for the first kLanes lanes (the others are 0).
template <int kLanes, class T>
inline u16x8 Gather(const T* __restrict table, u16x8 at) {
  const u64x2 words = (u64x2)at;
  uint64_t w[2] = {words[0], kLanes == 8 ? words[1] : 0};
  return MakeLanes<kLanes>([&](int k) { return table[uint16_t(w[k / 4] >> (16 * (k % 4)))]; });
}

template <class Lanes, class Steps, class Rest, class Draw>
[[gnu::always_inline]] inline void WalkGroups(uint16_t*& c, uint32_t*& d, int32_t groups, bool half,
                                              Lanes& lanes, const Steps& steps, Rest&& rest, Draw&& draw) {
  const i32x4 z8 = (i32x4)steps.z8;
  // Skips the run of groups hidden whole from the group at d (hidden):
  // move(pixels) brings the lanes past it. False when nothing is left to draw.
  auto skipHidden = [&](auto&& move) __attribute__((always_inline)) {
    const int32_t hidden = 1 + HiddenGroups(d + 8, groups - 1, lanes.z0 + z8, lanes.z1 + z8, z8);
    if (hidden == groups && !half) return false;
    const uint32_t pixels = 8 * uint32_t(hidden);
    move(pixels);
    groups -= hidden;
    c += pixels;
    d += pixels;
    return true;
  };
  if (groups > 0) {
    const i16x8 pass = TestDepth<8>(d, lanes.z0, lanes.z1);
    if (Any(pass)) {
      rest(lanes, 0u);
      draw.template operator()<8>(pass);
      lanes.Step(steps);
      --groups;
      c += 8;
      d += 8;
    } else if (!skipHidden([&](uint32_t pixels) __attribute__((always_inline)) {
                 lanes.SkipDepths(steps, pixels);
                 rest(lanes, pixels);
               })) {
      return;
    }
  } else {
    rest(lanes, 0u);
  }
  if (groups > 0) {
    // A copy of the steps, which the colour and depth writes cannot reach,
    // so that they stay in registers instead of being read again after every
    // write (made only when groups are left: short rows and rows hidden
    // whole do without it).
    const Steps k = steps;
    for (;;) {
      // The run of groups to draw, up to the first hidden whole.
      const uint32_t* const end = d + 8 * groups;
      for (; d != end; c += 8, d += 8) {
        const i16x8 pass = TestDepth<8>(d, lanes.z0, lanes.z1);
        if (!Any(pass)) break;
        draw.template operator()<8>(pass);
        lanes.Step(k);
      }
      groups = int32_t(end - d) / 8;
      if (groups == 0) break;
      if (!skipHidden([&](uint32_t pixels) __attribute__((always_inline)) { lanes.Skip(k, pixels); })) return;
    }
  }
  if (half) {
    const i16x8 pass = TestDepth<4>(d, lanes.z0, lanes.z0);
    if (Any(pass)) draw.template operator()<4>(pass);
  }
}

}  // namespace spans::grp
