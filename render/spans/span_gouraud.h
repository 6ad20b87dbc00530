// Gouraud spans: untextured rows with a colour interpolated across the
// triangle. SpanGouraud draws opaque pixels and writes depth; the blended form
// lays a quarter of the colour over three quarters of the frame and leaves
// depth alone.
#pragma once

#include "render/spans/span_rows.h"

namespace spans {

// A colour word that has run below zero is drawn as 0 and carries on from 0.
inline int32_t ClampColourWord(int32_t& word) {
  if (word < 0) word = 0;
  return word >> 16;
}

template <class R, class E>
void GouraudRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  const uint32_t dz = r.dzdx;
  const int32_t dr = r.drdx, dg = r.dgdx, db = r.dbdx;
  WalkRows<kEdgeRGB>(r, left, step, y, rows, rightX, rightXStep,
                     [&](uint16_t* __restrict color, uint32_t* __restrict depth, int32_t n, const E& edge) {
                       uint32_t z = edge.z;
                       int32_t red = edge.red, green = edge.green, blue = edge.blue;
                       for (int32_t i = 0; i < n; ++i) {
                         if (depth[i] < z) {
                           const int32_t cr = ClampColourWord(red);
                           const int32_t cg = ClampColourWord(green);
                           const int32_t cb = ClampColourWord(blue);
                           color[i] = Pack555(cr, cg, cb);
                           depth[i] = z;
                         }
                         z += dz;
                         red += dr;
                         green += dg;
                         blue += db;
                       }
                     });
}

// One channel of the quarter-strength blend: 24/32 of the frame's five-bit
// value plus 1/32 of the 0-255 colour.
inline uint32_t QuarterBlend(uint32_t dst5, int32_t colour) {
  return ((24 * dst5 + uint32_t(colour)) >> 5) & 31;
}

template <class R, class E>
void GouraudAlphaRows(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                      int32_t rightXStep) {
  const uint32_t dz = r.dzdx;
  const int32_t dr = r.drdx, dg = r.dgdx, db = r.dbdx;
  WalkRows<kEdgeRGB>(r, left, step, y, rows, rightX, rightXStep,
                     [&](uint16_t* __restrict color, uint32_t* __restrict depth, int32_t n, const E& edge) {
                       uint32_t z = edge.z;
                       int32_t red = edge.red, green = edge.green, blue = edge.blue;
                       for (int32_t i = 0; i < n; ++i) {
                         if (depth[i] < z) {
                           const int32_t cr = ClampColourWord(red);
                           const int32_t cg = ClampColourWord(green);
                           const int32_t cb = ClampColourWord(blue);
                           const uint32_t d = color[i];
                           color[i] =
                               uint16_t(QuarterBlend(d & 31, cr) | QuarterBlend((d >> 5) & 31, cg) << 5 |
                                        QuarterBlend((d >> 10) & 31, cb) << 10);
                         }
                         z += dz;
                         red += dr;
                         green += dg;
                         blue += db;
                       }
                     });
}

}  // namespace spans
