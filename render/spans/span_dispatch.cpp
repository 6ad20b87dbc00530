// The span routines the span table names: the Gouraud pair and the
// dispatchers that pick a routine of the opaque pipelines by texture size.
#include "render/rasterizer.h"
#include "render/spans/span_gouraud.h"
#include "render/spans/span_lit.h"
#include "render/spans/span_sizes.h"
#include "render/spans/span_textured.h"
#include "render/texture.h"

void SpanGouraud(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows,
                 int32_t& rightX, int32_t rightXStep) {
  spans::GouraudRows(r, left, step, y, rows, rightX, rightXStep);
}

void SpanGouraudAlpha(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows,
                      int32_t& rightX, int32_t rightXStep) {
  spans::GouraudAlphaRows(r, left, step, y, rows, rightX, rightXStep);
}

// A textured polygon drawn with no texture current draws nothing.
#define KARVESSA_SIZE_DISPATCHER(Name, Family)                                                              \
  void Name(CRasterizer& r, SpanEdge& left, const SpanEdge& step, int32_t y, int32_t rows, int32_t& rightX, \
            int32_t rightXStep) {                                                                           \
    if (!r.currentTexture) return;                                                                          \
    spans::DispatchBySize<spans::Family>(r, left, step, y, rows, rightX, rightXStep);                       \
  }
KARVESSA_SIZE_DISPATCHER(SpanTexLit, TexLitFamily)
KARVESSA_SIZE_DISPATCHER(SpanTex, TexFamily)
KARVESSA_SIZE_DISPATCHER(SpanTexKey, TexKeyFamily)
KARVESSA_SIZE_DISPATCHER(SpanTexKeyFast, TexKeyFastFamily)
#undef KARVESSA_SIZE_DISPATCHER

// Stand-ins until the translucent pipelines land: still lack all drawing
// (their triangles draw nothing).
#define KARVESSA_EMPTY_SPAN(name) \
  void name(CRasterizer&, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t) {}
KARVESSA_EMPTY_SPAN(SpanTexAlphaRGB)
KARVESSA_EMPTY_SPAN(SpanTexAlphaKeyRGB)
KARVESSA_EMPTY_SPAN(SpanTexAlpha)
KARVESSA_EMPTY_SPAN(SpanTexAlphaKey)
#undef KARVESSA_EMPTY_SPAN
