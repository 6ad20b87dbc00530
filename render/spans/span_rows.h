// The frame every span routine shares: the walk down a run of rows, the row
// rule, the per-pixel blend helpers and the texel address of one texture size.
//
// The routines are templates over the render context (anything with the span
// fields of CRasterizer: pitch, colorOrigin, depthBuffer, clipWidth,
// currentTexture, the gradients and polygonAlpha) and over the edge record
// (seven words x, z, u, v, red, green, blue). The game instantiates them with
// CRasterizer and SpanEdge; the tests use small records of their own.
#pragma once

#include <cstdint>

namespace spans {

// Which words of the left edge a pipeline moves down a row (x and z always).
enum EdgeWords : uint32_t {
  kEdgeXZ = 0,
  kEdgeUV = 1,
  kEdgeRGB = 2,
  kEdgeAll = kEdgeUV | kEdgeRGB,
};

// The pixel column of a 16.16 word: its high half read as a signed 16-bit
// number.
inline int32_t Column(int32_t x) {
  return int16_t(uint32_t(x) >> 16);
}

template <uint32_t kWords, class E>
inline void StepEdge(E& left, const E& step) {
  left.x += step.x;
  left.z += step.z;
  if constexpr ((kWords & kEdgeUV) != 0) {
    left.u += step.u;
    left.v += step.v;
  }
  if constexpr ((kWords & kEdgeRGB) != 0) {
    left.red += step.red;
    left.green += step.green;
    left.blue += step.blue;
  }
}

// The colour words of an edge moved down `rows` rows at once: the words
// StepEdge would reach one row at a time (wrapping as they do).
template <class E>
inline void StepEdgeColours(E& left, const E& step, int32_t rows) {
  auto moved = [rows](auto word, auto by) {
    return decltype(word)(uint32_t(word) + uint32_t(rows) * uint32_t(by));
  };
  left.red = moved(left.red, step.red);
  left.green = moved(left.green, step.green);
  left.blue = moved(left.blue, step.blue);
}

// Walks `rows` rows from row y. For every row that the row rule lets through
// (right column not negative, left column inside the target and left of the
// right column) it calls row(colour, depth, n, left) with the row's first
// colour pixel and depth word and its pixel count; then both edges move down.
// The caller's edges are updated in place. Each routine has a walk of its
// own, taken into it (so that it runs on the vector units the routine was
// built for).
template <uint32_t kWords, class R, class E, class RowFn>
[[gnu::always_inline]] inline void WalkRows(R& r, E& left, const E& step, int32_t y, int32_t rows,
                                            int32_t& rightX, int32_t rightXStep, RowFn&& row) {
  if (rows <= 0) return;
  const int32_t pitch = r.pitch;
  const int32_t clipWidth = r.clipWidth;
  uint16_t* colorRow = r.colorOrigin + y * pitch;
  uint32_t* depthRow = r.depthBuffer + y * pitch;
  // The edges move in copies of their own, which the depth writes cannot
  // reach, so that they stay in registers instead of being stored and read
  // back around every row.
  E edge = left;
  const E edgeStep = step;
  int32_t right = rightX;
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t lo = Column(edge.x);
    const int32_t hi = Column(right);
    if (hi >= 0 && lo < clipWidth && lo < hi) row(colorRow + lo, depthRow + lo, hi - lo, edge);
    colorRow += pitch;
    depthRow += pitch;
    StepEdge<kWords>(edge, edgeStep);
    right += rightXStep;
  }
  left = edge;
  rightX = right;
}

// Texture coordinates held in one 64-bit word: the u fraction in bits 16-31,
// the v fraction in bits 48-63. One addition steps both; a carry out of the u
// half only reaches the v half's low 16 bits, which never take part in the
// address while a row has fewer than 65,536 pixels, so the texel picked is
// exactly the one of separate u and v words.
inline uint64_t PackUV(uint32_t u, uint32_t v) {
  return (uint64_t(v << 16) << 32) | uint32_t(u << 16);
}

// Moves the start of a row of n pixels past its groups (n & ~3 pixels),
// leaving n & 3 pixels.
template <class E>
[[gnu::always_inline]] inline void PastGroups(uint16_t*& color, uint32_t*& depth, int32_t& n, uint32_t& z,
                                              uint64_t& uv, const E& edge, uint32_t dz, uint32_t du,
                                              uint32_t dv) {
  const uint32_t done = uint32_t(n) & ~3u;
  color += done;
  depth += done;
  z += done * dz;
  uv = PackUV(edge.u + done * du, edge.v + done * dv);
  n &= 3;
}

// Texel index of a 2^A x 2^B texture at packed coordinates: the top B bits of
// v are the row, the top A bits of u the column; both wrap for free.
template <int A, int B>
inline uint32_t TexelIndex(uint64_t uv) {
  static_assert(A >= 1 && A <= 16 && B >= 1 && B <= 16);
  const uint32_t row = uint32_t(uv >> (64 - B));
  const uint32_t col = uint32_t(uv) >> (32 - A);
  return (row << A) | col;
}

// The 15-bit pixel of three 0-255 channels (each cut to five bits).
inline uint16_t Pack555(int32_t red, int32_t green, int32_t blue) {
  return uint16_t((((blue >> 3) & 31) << 10) | (((green >> 3) & 31) << 5) | ((red >> 3) & 31));
}

}  // namespace spans
